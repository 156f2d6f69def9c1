#pragma once
// The standings as computed before the look-up maps and the sort of large tie
// groups: every game walked for every entry, tie groups ordered by exchange.
// Kept here only to hold the present computation to the same results.

#include "matchadmin/Standings.h"

namespace zor::standings::before {

using namespace zor::standings;

class CStandingsBefore
{
public:
    // entries and games of one sub-competition, both in ID order.
    CStandingsBefore(std::vector<Entry> entries, std::vector<Game> games, Context context);

    // Whether the game counts for the sums: decided, main rounds only in
    // elimination modes, below the round limit.
    bool CountsForSums(const Game& game) const;
    // Sums of the entry over the games that count, seen from its side.
    Sums SumsOf(long entry) const;
    // Stores the sums of one entry (and empties its rank fields); false when
    // the entry is not in the sub-competition.
    bool StoreSums(long entry);
    // Buchholz and (by the rules) fine Buchholz numbers of every entry; false
    // when a game names an opponent who is no entry of the sub-competition.
    bool CalcBuchholz();
    // Rank order of a group or Swiss stage with its tie-breaks; false when a
    // tie could not be broken (its members then share the first rank).
    bool CalcSequence();
    // Sums, Buchholz numbers and rank order of every entry; false when a
    // tie-break failed or a Buchholz number is incomplete.
    bool CalcAll();

    // Direct comparison of a finished group's tie group (members in their
    // present order); ranks from rank on. False, nothing written, when a
    // member is missing or two members never met.
    bool CalcSpecialSequence(const std::vector<long>& members, int rank);
    // Swiss cascade of a tie group by the rules. False, nothing written, when
    // a member is missing.
    bool CalcDirComparison(const std::vector<long>& members, int rank, int rules);
    // Every member gets the first rank; the tie-break fields are emptied.
    void IgnoreSpecialSequence(const std::vector<long>& members, int rank);

    const std::vector<Entry>& Entries() const { return m_entries; }
    const std::vector<Game>& Games() const { return m_games; }
    Entry* Find(long id);

private:
    struct Member;
    // Balls of a game from side 1: set points up to the first set without
    // both scores (individual) or sets (team); team balls from set points.
    void BallsOf(const Game& game, int& own, int& other, int& teamOwn, int& teamOther) const;
    const Game* GameBetween(long a, long b) const;
    // Draws a code for every member without one, then redraws the later
    // member of each equal pair until the codes are unique.
    void EnsureUniqueCodes(std::vector<Member>& members) const;
    bool CalcGroupSequence();
    bool CalcSwissSequence();
    // Overall sums of an entry over all its games (sets or team games).
    void OverallBalls(long entry, int& won, int& lost, bool teamBalls) const;

    std::vector<Entry> m_entries;
    std::vector<Game> m_games;
    Context m_ctx;
};

}  // namespace zor::standings::before
