#pragma once
// The pairing logic of a Swiss round, on plain data: which pairs have met,
// the bounded search for a pairing in which nobody meets an opponent again
// (nor gets a second bye), the order of the games, the layout of score
// groups and the pairing by ranking. Nothing here reads the database; the
// Swiss field (SwitzerField.h) feeds it from the games and standings.
//
// Positions 2k and 2k+1 (0-based) form game k. A position holds an entry
// (ID above 0) or the bye (zor::draw::kJoker); the bye counts as an
// opponent, so one who had a bye has "met" the bye.

#include <QList>
#include <QSet>

#include <functional>

namespace zor::swiss {

// One position of a round being paired.
struct Slot
{
    long participant = 0;  // entry ID, or kJoker for the bye
    int score = 0;         // won games before this round
    long rank = 0;         // standings rank, 0 when none
};

// The pairs that have met in earlier rounds, built once per draw.
class CMetPairs
{
public:
    void Add(long a, long b);
    bool Met(long a, long b) const;
    int Size() const { return int(m_pairs.size()); }
    // Every pair added, each once, the smaller ID first.
    template <class F> void ForEachPair(F&& f) const
    {
        for (quint64 key : m_pairs)
            f(long(qint32(quint32(key >> 32))), long(qint32(quint32(key))));
    }

private:
    static quint64 Key(long a, long b);
    QSet<quint64> m_pairs;
};

// Bounds of one search.
struct SearchLimits
{
    long maxLoop = 100000;    // complete pairings examined
    qint64 maxMillis = 5000;  // wall time of the whole pairing, preparation included
    long checkEvery = 4096;   // steps between two looks at the clock
    // Milliseconds since the pairing began; empty: a steady clock started at
    // the call (tests count looks instead).
    std::function<qint64()> elapsedMs;
};

enum class PairingOutcome {
    Found,  // a pairing without repeats is in positions
    NoRepeatFreeRound,
};

struct SearchResult
{
    PairingOutcome outcome = PairingOutcome::NoRepeatFreeRound;
    QList<Slot> positions;      // the pairing found, ordered (OrderPairings)
    long completePairings = 0;  // complete pairings the search examined
    long steps = 0;             // pairs placed by the search
    bool cutByLimit = false;    // a bound ended the search
    bool fromMatching = false;  // the bound cut the search before any complete
                                // pairing; the feasibility matching was taken
};

// One ranked entry for the layouts below: rank order is list order.
struct Ranked
{
    long id = 0;
    int wins = 0;
};

class CSwissPairing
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

}  // namespace zor::swiss
