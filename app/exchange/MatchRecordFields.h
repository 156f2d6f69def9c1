#pragma once
// Fields of a match record (games and team matches alike) that the match
// imports of our own files write.

#include <QString>

#include <array>
#include <utility>

class CMatchesSet;
class CZorDocument;

namespace zor {

// The record set is adding: a fresh identifier (returned), the
// sub-competition and the round; the caller fills the rest and updates.
long AddNewMatch(CMatchesSet& set, long sub, int round);
// The same with its number (none when 0 or less) and both entries (null when 0).
long AddMatchBetween(CMatchesSet& set, long sub, int round, int nr, long a, long b);
// The match of entries a and b in sub with these flags; byRound (a double
// elimination meets twice) also by the round.
QString MatchBetweenCriteria(long sub, long a, long b, bool onlyForTourney, bool takenOver, bool byRound, int round);
// A result only for the tournament outside round 0 marks the loser of the
// stored match as given up.
void MarkLoserGivenUp(CZorDocument* doc, CMatchesSet& match, bool onlyForTourney, int round);
// Round, number (null when 0 or less) and result of the record being edited.
void SetMatchRound(CMatchesSet& set, int round, int nr, int won, int lost);
// The seven sets' won and lost fields, in order.
std::array<std::pair<short*, short*>, 7> MatchSetFields(CMatchesSet& set);
// Every result field: the result, the seven sets, then the sets' totals (won before lost).
std::array<short*, 18> MatchResultFields(CMatchesSet& set);

}  // namespace zor
