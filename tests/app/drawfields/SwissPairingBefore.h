#pragma once
// The Swiss pairing as it was before the possible pairs were made from the
// met pairs and the candidates ordered by a counting sort. Kept here only to
// hold the present pairing to the same results.

#include "drawfields/SwissPairing.h"

namespace zor::swiss::before {

using namespace zor::swiss;

class CSwissPairingBefore
{
public:
    // Index list of p's possible opponents ordered by score distance,
    // equal distances keeping their order (a stable sort).
    static void SortCandidates(int p, QList<int>& list, const QList<Slot>& positions);

    // Whether every position can be given an opponent it has not met (a
    // maximum matching on the graph of possible pairs). pairing receives
    // one such pairing (partner index per position) when asked.
    static bool HasRepeatFreePairing(const QList<Slot>& positions, const CMetPairs& met, QList<int>* pairing = nullptr);

    // The pairing of the positions that keeps score differences smallest
    // (largest difference first, then their sum), without repeats. It starts
    // from the given pairing's differences as targets and stops at the first
    // pairing that reaches them. Answers "no repeat-free round" at once when
    // a position has no possible opponent or no repeat-free pairing exists;
    // otherwise examines at most limits.maxLoop complete pairings and looks
    // at the clock every limits.checkEvery steps. limits.maxMillis bounds the
    // whole call: the time of the feasibility matching counts, the ordering of
    // every position's candidates looks at the clock after each position, and
    // a bound reached before any complete pairing takes the matching.
    static SearchResult FindPairings(const QList<Slot>& positions, const CMetPairs& met,
                                     const SearchLimits& limits = SearchLimits());

    // A pairing with a bye goes last (entry first); in every other pairing
    // the better-ranked entry comes first, and the pairings are sorted by
    // that entry's rank, so game 1 holds the best-ranked entry. Positions
    // without rank sort after those with one.
    static void OrderPairings(QList<Slot>& positions);

    // Index of the first game whose two sides have met; -1 when none.
    static int FirstRepeat(const QList<Slot>& positions, const CMetPairs& met);

    // Score groups: the entries, most wins first, are cut into groups of
    // equal wins; each group is handed to place (ids, first, end: the range
    // of position indexes to drop them into), then positions first..end-1
    // get the group's score. When a group ends on an odd position, the last
    // entry placed stays there and the next group's range starts at him, so
    // he floats down into it. Afterwards the positions hold the layout;
    // empty places become the bye with the lowest score. False when place
    // fails. The largest number of wins starts the cascade, so nobody is
    // left out when rank 1 does not hold the most wins.
    using PlaceFn = std::function<bool(const QList<long>& ids, int first, int end, QList<Slot>& positions)>;
    static bool LayOutScoreGroups(const QList<Ranked>& ranked, int positionCount, const PlaceFn& place,
                                  QList<Slot>& positions);
    // place for LayOutScoreGroups without separation: random order into the
    // empty positions of the range (zor::Rand).
    static bool PlaceAtRandom(const QList<long>& ids, int first, int end, QList<Slot>& positions);

    // Pairing by ranking. hadBye tells whether an entry had a bye before.
    // Returns true when every entry could be paired by the rules; false
    // when the rules ran out, and positions then hold the remaining entries
    // in list order for the search.
    static bool PairByRanking(const QList<Ranked>& ranked, int round, int positionCount, const CMetPairs& met,
                              QList<Slot>& positions);
};

}  // namespace zor::swiss::before
