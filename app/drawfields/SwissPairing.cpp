#include "drawfields/SwissPairing.h"

#include "drawfields/FieldTypes.h"
#include "runtime/Random.h"

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdlib>
#include <vector>

namespace zor::swiss {

using zor::draw::kJoker;

// --- Met pairs ------------------------------------------------------------------------------

quint64 CMetPairs::Key(long a, long b)
{
    if (a > b)
        std::swap(a, b);
    return (quint64(quint32(qint32(a))) << 32) | quint64(quint32(qint32(b)));
}

void CMetPairs::Add(long a, long b)
{
    m_pairs.insert(Key(a, b));
}

bool CMetPairs::Met(long a, long b) const
{
    // Two byes never form a game.
    if (a == kJoker && b == kJoker)
        return true;
    return m_pairs.contains(Key(a, b));
}

namespace {

int Distance(const QList<Slot>& positions, int p, int q)
{
    return std::abs(positions[p].score - positions[q].score);
}

// The possible pairs: every other position but the met ones. Only the met
// positions are held (a list per position, one look-up per met pair), so the
// memory grows with the pairs that met, not with the square of the positions;
// the possible opponents of a position are read in index order by marking its
// met positions and walking the others.
class CPossiblePairs
{
public:
    CPossiblePairs(const QList<Slot>& positions, const CMetPairs& met)
        : m_n(int(positions.size())), m_metOf(size_t(m_n)), m_stamp(size_t(m_n), 0)
    {
        QHash<long, std::vector<int>> at;  // participant -> its positions
        for (int p = 0; p < m_n; ++p)
            at[positions[p].participant].push_back(p);
        std::vector<std::vector<int>> metAt(static_cast<size_t>(m_n));
        auto markPair = [&](long a, long b) {
            const auto ia = at.constFind(a), ib = at.constFind(b);
            if (ia == at.constEnd() || ib == at.constEnd())
                return;
            for (int p : *ia)
                for (int q : *ib) {
                    metAt[size_t(p)].push_back(q);
                    metAt[size_t(q)].push_back(p);
                }
        };
        met.ForEachPair(markPair);
        if (met.Met(kJoker, kJoker))
            markPair(kJoker, kJoker);
        // Each position's other met positions, once each, in the order first met.
        for (int p = 0; p < m_n; ++p) {
            Mark(p);
            for (int q : metAt[size_t(p)])
                if (Possible(q)) {
                    m_stamp[size_t(q)] = m_mark;
                    m_metOf[size_t(p)].push_back(q);
                }
        }
    }

    int Size() const { return m_n; }
    // Per position its other positions that are no possible opponent.
    const std::vector<std::vector<int>>& MetOf() const { return m_metOf; }
    int Count(int p) const { return m_n - 1 - int(m_metOf[size_t(p)].size()); }

    // Makes Possible answer for p until the next Mark.
    void Mark(int p)
    {
        if (++m_mark == 0) {
            std::fill(m_stamp.begin(), m_stamp.end(), 0);
            m_mark = 1;
        }
        m_stamp[size_t(p)] = m_mark;
        for (int q : m_metOf[size_t(p)])
            m_stamp[size_t(q)] = m_mark;
    }
    // Whether q may play the position marked last.
    bool Possible(int q) const { return m_stamp[size_t(q)] != m_mark; }

private:
    int m_n;
    std::vector<std::vector<int>> m_metOf;
    std::vector<unsigned> m_stamp;
    unsigned m_mark = 0;
};

// The list ordered by score distance from p, equal distances keeping their
// order: a counting sort over the distances, which are small. score holds
// every position's score; out is scratch space.
void OrderByDistance(const std::vector<int>& score, int p, std::vector<int>& list, std::vector<int>& out)
{
    const int sp = score[size_t(p)];
    int largest = 0;
    for (int q : list)
        largest = std::max(largest, std::abs(score[size_t(q)] - sp));
    if (largest > 4 * int(list.size()) + 64) {
        std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
            return std::abs(score[size_t(a)] - sp) < std::abs(score[size_t(b)] - sp);
        });
        return;
    }
    std::vector<int> start(size_t(largest) + 2, 0);
    for (int q : list)
        ++start[size_t(std::abs(score[size_t(q)] - sp)) + 1];
    for (size_t d = 1; d < start.size(); ++d)
        start[d] += start[d - 1];
    out.resize(list.size());
    for (int q : list)
        out[size_t(start[size_t(std::abs(score[size_t(q)] - sp))]++)] = q;
    list.swap(out);
}

// The possible opponents of each position in the order OrderByDistance gives
// them (score distance, then position), read one after the other as the search
// asks, skipping the placed ones. Nothing is listed per position: the
// positions are grouped by score, a position walks the groups outwards from
// its own (the two groups of one distance merged by index), and a walk keeps
// only the last position it passed. The unplaced positions of each group are
// bits, so a walk passes a run of placed positions a word at a time; a list
// per position would grow with the square of the positions when the first
// positions are paired among themselves.
class CNearestFirst
{
public:
    CNearestFirst(const std::vector<int>& score, const std::vector<std::vector<int>>& metOf)
        : m_score(score), m_metOf(metOf), m_walks(score.size()), m_local(score.size())
    {
        m_levels = score;
        std::sort(m_levels.begin(), m_levels.end());
        m_levels.erase(std::unique(m_levels.begin(), m_levels.end()), m_levels.end());
        m_groups.resize(m_levels.size());
        m_free.resize(m_levels.size());
        for (size_t p = 0; p < score.size(); ++p) {
            std::vector<int>& group = m_groups[Level(score[p])];
            m_local[p] = int(group.size());
            group.push_back(int(p));
        }
        for (size_t g = 0; g < m_groups.size(); ++g)
            m_free[g].assign((m_groups[g].size() + 63) / 64, ~quint64(0));
    }

    // Makes p walk from its first candidate again; cheap, so a clock can be
    // looked at per position.
    void Start(int p)
    {
        Walk& w = m_walks[size_t(p)];
        const int own = int(Level(m_score[size_t(p)]));
        w.lower = own - 1;
        w.upper = own + 1;
        w.a = own;
        w.b = -1;
        w.last = -1;
    }

    void SetPlaced(int p, bool placed)
    {
        const size_t g = Level(m_score[size_t(p)]);
        const int k = m_local[size_t(p)];
        const quint64 bit = quint64(1) << (k % 64);
        if (placed)
            m_free[g][size_t(k / 64)] &= ~bit;
        else
            m_free[g][size_t(k / 64)] |= bit;
    }

    // p's next candidate that is not placed, after the one given last; -1
    // when p has no more.
    int Next(int p)
    {
        Walk& w = m_walks[size_t(p)];
        const std::vector<int>& notPossible = m_metOf[size_t(p)];
        for (;;) {
            for (;;) {
                const int q = std::min(NextFree(w.a, w.last), NextFree(w.b, w.last));
                if (q == INT_MAX)
                    break;
                w.last = q;
                if (q != p && std::find(notPossible.begin(), notPossible.end(), q) == notPossible.end())
                    return q;
            }
            if (!NextDistance(p, w))
                return -1;
        }
    }

private:
    struct Walk
    {
        int lower = -1;  // next group below (by score index), -1 when none
        int upper = 0;   // next group above, the count when none
        int a = -1;      // the groups of the present distance, -1 when none
        int b = -1;
        int last = -1;  // the position passed last in them
    };

    size_t Level(int score) const
    {
        return size_t(std::lower_bound(m_levels.begin(), m_levels.end(), score) - m_levels.begin());
    }

    // The first unplaced position of group g above after; INT_MAX when none.
    int NextFree(int g, int after) const
    {
        if (g < 0)
            return INT_MAX;
        const std::vector<int>& group = m_groups[size_t(g)];
        const std::vector<quint64>& bits = m_free[size_t(g)];
        const size_t k = size_t(std::upper_bound(group.begin(), group.end(), after) - group.begin());
        if (k >= group.size())
            return INT_MAX;
        size_t word = k / 64;
        quint64 w = bits[word] & (~quint64(0) << (k % 64));
        while (!w) {
            if (++word == bits.size())
                return INT_MAX;
            w = bits[word];
        }
        const size_t at = word * 64 + size_t(std::countr_zero(w));
        return at < group.size() ? group[at] : INT_MAX;
    }

    // Moves the walk to the groups of the next larger distance; false when
    // there are none.
    bool NextDistance(int p, Walk& w) const
    {
        const int sp = m_score[size_t(p)];
        const int levels = int(m_levels.size());
        const bool hasLower = w.lower >= 0, hasUpper = w.upper < levels;
        w.a = w.b = -1;
        w.last = -1;
        if (!hasLower && !hasUpper)
            return false;
        const long long down = hasLower ? (long long)sp - m_levels[size_t(w.lower)] : LLONG_MAX;
        const long long up = hasUpper ? (long long)m_levels[size_t(w.upper)] - sp : LLONG_MAX;
        if (down <= up)
            w.a = w.lower--;
        if (up <= down)
            w.b = w.upper++;
        return true;
    }

    const std::vector<int>& m_score;
    const std::vector<std::vector<int>>& m_metOf;
    std::vector<int> m_levels;                 // the scores that occur, ascending
    std::vector<std::vector<int>> m_groups;    // positions per score, ascending
    std::vector<std::vector<quint64>> m_free;  // per group: bit k set while its k-th position is unplaced
    std::vector<Walk> m_walks;
    std::vector<int> m_local;  // each position's place in its group
};

std::vector<int> ScoresOf(const QList<Slot>& positions)
{
    std::vector<int> score(size_t(positions.size()));
    for (qsizetype p = 0; p < positions.size(); ++p)
        score[size_t(p)] = positions[p].score;
    return score;
}

// Maximum matching on a general graph (Edmonds' blossoms), O(n^3). Every
// walk over a vertex's neighbours goes in index order.
class CMatching
{
public:
    explicit CMatching(CPossiblePairs& g) : m_g(g), m_n(g.Size()) {}

    // Partner per vertex, -1 when unmatched.
    std::vector<int> Run()
    {
        m_match.assign(m_n, -1);
        // Greedy first: each vertex takes its first unmatched neighbour. The
        // vertices below the lowest unmatched one are all matched, so the walk
        // starts there.
        int low = 0;
        for (int v = 0; v < m_n; ++v) {
            if (m_match[v] >= 0)
                continue;
            while (m_match[low] >= 0)
                ++low;
            m_g.Mark(v);
            for (int to = low; to < m_n; ++to)
                if (m_g.Possible(to) && m_match[to] < 0) {
                    m_match[to] = v;
                    m_match[v] = to;
                    break;
                }
        }
        for (int v = 0; v < m_n; ++v) {
            if (m_match[v] >= 0)
                continue;
            int u = FindPath(v);
            while (u >= 0) {
                const int pv = m_parent[u];
                const int ppv = m_match[pv];
                m_match[u] = pv;
                m_match[pv] = u;
                u = ppv;
            }
        }
        return m_match;
    }

private:
    int Lca(int a, int b)
    {
        std::vector<char> seen(m_n, 0);
        for (;;) {
            a = m_base[a];
            seen[a] = 1;
            if (m_match[a] < 0)
                break;
            a = m_parent[m_match[a]];
        }
        for (;;) {
            b = m_base[b];
            if (seen[b])
                return b;
            b = m_parent[m_match[b]];
        }
    }

    void MarkPath(int v, int b, int child)
    {
        while (m_base[v] != b) {
            m_blossom[m_base[v]] = m_blossom[m_base[m_match[v]]] = 1;
            m_parent[v] = child;
            child = m_match[v];
            v = m_parent[m_match[v]];
        }
    }

    int FindPath(int root)
    {
        m_used.assign(m_n, 0);
        m_parent.assign(m_n, -1);
        m_base.resize(m_n);
        for (int i = 0; i < m_n; ++i)
            m_base[i] = i;
        m_used[root] = 1;
        std::vector<int> queue{root};
        for (size_t head = 0; head < queue.size(); ++head) {
            const int v = queue[head];
            m_g.Mark(v);
            for (int to = 0; to < m_n; ++to) {
                if (!m_g.Possible(to) || m_base[v] == m_base[to] || m_match[v] == to)
                    continue;
                if (to == root || (m_match[to] >= 0 && m_parent[m_match[to]] >= 0)) {
                    const int cur = Lca(v, to);
                    m_blossom.assign(m_n, 0);
                    MarkPath(v, cur, to);
                    MarkPath(to, cur, v);
                    for (int i = 0; i < m_n; ++i)
                        if (m_blossom[m_base[i]]) {
                            m_base[i] = cur;
                            if (!m_used[i]) {
                                m_used[i] = 1;
                                queue.push_back(i);
                            }
                        }
                } else if (m_parent[to] < 0) {
                    m_parent[to] = v;
                    if (m_match[to] < 0)
                        return to;
                    m_used[m_match[to]] = 1;
                    queue.push_back(m_match[to]);
                }
            }
        }
        return -1;
    }

    CPossiblePairs& m_g;
    int m_n;
    std::vector<int> m_match, m_parent, m_base;
    std::vector<char> m_used, m_blossom;
};

void Measure(const QList<Slot>& positions, const std::vector<int>& order, int& largest, int& sum)
{
    largest = 0;
    sum = 0;
    for (size_t k = 0; k + 1 < order.size(); k += 2) {
        const int d = Distance(positions, order[k], order[k + 1]);
        largest = std::max(largest, d);
        sum += d;
    }
}

}  // namespace

// --- Candidates and feasibility ------------------------------------------------------------

void CSwissPairing::SortCandidates(int p, QList<int>& list, const QList<Slot>& positions)
{
    std::vector<int> v(list.begin(), list.end()), scratch;
    OrderByDistance(ScoresOf(positions), p, v, scratch);
    list = QList<int>(v.begin(), v.end());
}

namespace {

bool RepeatFreeOn(CPossiblePairs& g, QList<int>* pairing)
{
    const std::vector<int> match = CMatching(g).Run();
    if (pairing)
        *pairing = QList<int>(match.begin(), match.end());
    return std::all_of(match.begin(), match.end(), [](int m) { return m >= 0; });
}

}  // namespace

bool CSwissPairing::HasRepeatFreePairing(const QList<Slot>& positions, const CMetPairs& met, QList<int>* pairing)
{
    CPossiblePairs g(positions, met);
    return RepeatFreeOn(g, pairing);
}

// --- The search ------------------------------------------------------------------------------

namespace {

// The result holding the pairing best (position indexes, pair by pair), ordered.
SearchResult Completed(const QList<Slot>& positions, const CMetPairs& met, const std::vector<int>& best,
                       SearchResult result)
{
    for (int idx : best)
        result.positions.append(positions[idx]);
    CSwissPairing::OrderPairings(result.positions);
    if (CSwissPairing::FirstRepeat(result.positions, met) >= 0) {
        result.positions.clear();
        return result;
    }
    result.outcome = PairingOutcome::Found;
    return result;
}

// The result holding the feasibility matching (partner per position).
SearchResult TakeMatching(const QList<Slot>& positions, const CMetPairs& met, const QList<int>& matching,
                          SearchResult result)
{
    std::vector<int> best;
    for (int i = 0; i < int(matching.size()); ++i)
        if (matching[i] > i) {
            best.push_back(i);
            best.push_back(matching[i]);
        }
    result.fromMatching = true;
    return Completed(positions, met, best, result);
}

// The positions placed so far, pair by pair, and what tells a dead end
// early. A placed pair that leaves some unplaced position without an unplaced
// possible opponent cannot lead to a complete pairing. Almost every pair is
// possible, so such a position is one whose met positions are all the others
// left: counted per position (unplaced met positions) instead of walking the
// candidates of each placed position.
class CPlacedPairs
{
public:
    CPlacedPairs(const std::vector<std::vector<int>>& metOf, CNearestFirst& candidates)
        : m_metOf(metOf), m_candidates(candidates), m_n(int(metOf.size())), m_unplaced(m_n), m_placed(m_n, 0),
          m_metUnplaced(m_n)
    {
        for (int p = 0; p < m_n; ++p) {
            m_metUnplaced[p] = int(metOf[p].size());
            m_mostMet = std::max(m_mostMet, m_metUnplaced[p]);
        }
        m_stack.reserve(m_n);
    }

    // The first unplaced position: it only moves forward while pairs are
    // placed and back to the lower of a pair taken off.
    int First()
    {
        while (m_first < m_n && m_placed[m_first])
            ++m_first;
        return m_first;
    }
    void Place(int a, int b)
    {
        m_placed[a] = m_placed[b] = 1;
        m_candidates.SetPlaced(a, true);
        m_candidates.SetPlaced(b, true);
        m_unplaced -= 2;
        take(a, -1);
        take(b, -1);
        m_stack.push_back(a);
        m_stack.push_back(b);
    }
    void Unplace()
    {
        const int b = m_stack.back();
        m_stack.pop_back();
        const int a = m_stack.back();
        m_stack.pop_back();
        m_placed[a] = m_placed[b] = 0;
        m_candidates.SetPlaced(a, false);
        m_candidates.SetPlaced(b, false);
        m_unplaced += 2;
        m_first = std::min({m_first, a, b});
        take(a, 1);
        take(b, 1);
    }
    // Every unplaced position had an opponent left before the latest place
    // (else that place was taken back), so only that place can have left one
    // with none: one whose met positions are all the others left.
    bool DeadEnd() const
    {
        if (m_unplaced == 0 || m_unplaced - 1 > m_mostMet)
            return false;
        for (int x = m_first; x < m_n; ++x)
            if (!m_placed[x] && m_metUnplaced[x] == m_unplaced - 1)
                return true;
        return false;
    }
    bool Empty() const { return m_stack.empty(); }
    bool Complete() const { return int(m_stack.size()) == m_n; }
    // Position indexes, pair by pair.
    const std::vector<int>& Pairs() const { return m_stack; }

private:
    void take(int v, int delta)
    {
        for (int x : m_metOf[v])
            m_metUnplaced[x] += delta;
    }

    const std::vector<std::vector<int>>& m_metOf;
    CNearestFirst& m_candidates;
    int m_n;
    int m_unplaced;
    int m_mostMet = 0;
    int m_first = 0;
    std::vector<char> m_placed;
    std::vector<int> m_metUnplaced;
    std::vector<int> m_stack;
};

// The spread of the positions' own order: the best a pairing can reach.
void MeasureGivenOrder(const QList<Slot>& positions, int& largest, int& sum)
{
    std::vector<int> given(positions.size());
    for (size_t i = 0; i < given.size(); ++i)
        given[i] = int(i);
    Measure(positions, given, largest, sum);
}

}  // namespace

SearchResult CSwissPairing::FindPairings(const QList<Slot>& positions, const CMetPairs& met, const SearchLimits& limits)
{
    SearchResult result;
    const int n = int(positions.size());
    if (n < 2 || n % 2)
        return result;

    QElapsedTimer timer;
    timer.start();
    auto elapsed = [&]() -> qint64 { return limits.elapsedMs ? limits.elapsedMs() : timer.elapsed(); };

    CPossiblePairs possible(positions, met);
    for (int p = 0; p < n; ++p)
        if (possible.Count(p) == 0)
            return result;  // nobody left to play against
    QList<int> matching;
    if (!RepeatFreeOn(possible, &matching))
        return result;
    const std::vector<std::vector<int>>& metOf = possible.MetOf();

    // The possible opponents become the candidates, nearest score first.
    const std::vector<int> score = ScoresOf(positions);
    CNearestFirst candidates(score, metOf);
    for (int p = 0; p < n; ++p) {
        candidates.Start(p);
        if (elapsed() > limits.maxMillis) {
            result.cutByLimit = true;
            return TakeMatching(positions, met, matching, result);
        }
    }
    int targetMax = 0, targetSum = 0;
    MeasureGivenOrder(positions, targetMax, targetSum);

    CPlacedPairs placed(metOf, candidates);
    std::vector<int> best;
    int bestMax = INT_MAX, bestSum = INT_MAX;
    for (;;) {
        const int f = placed.First();
        const int q = candidates.Next(f);
        if (q < 0) {
            if (placed.Empty())
                break;  // every combination tried
            for (int i = f; i < n; ++i)
                candidates.Start(i);
            placed.Unplace();
            continue;
        }
        placed.Place(f, q);
        ++result.steps;
        if (limits.checkEvery > 0 && result.steps % limits.checkEvery == 0 && elapsed() > limits.maxMillis) {
            result.cutByLimit = true;
            break;
        }
        if (placed.DeadEnd()) {
            placed.Unplace();
            continue;
        }
        if (!placed.Complete())
            continue;

        ++result.completePairings;
        int m = 0, u = 0;
        Measure(positions, placed.Pairs(), m, u);
        if (m < bestMax || (m == bestMax && u < bestSum)) {
            bestMax = m;
            bestSum = u;
            best = placed.Pairs();
            if (m == targetMax && u == targetSum)
                break;
        }
        if (result.completePairings >= limits.maxLoop || elapsed() > limits.maxMillis) {
            result.cutByLimit = true;
            break;
        }
        placed.Unplace();
    }

    if (best.empty()) {
        if (!result.cutByLimit)
            return result;
        // The bound came before any complete pairing; a repeat-free one
        // exists (the matching), so the round is not lost.
        return TakeMatching(positions, met, matching, result);
    }
    return Completed(positions, met, best, result);
}

// --- Order and checks --------------------------------------------------------------------------

void CSwissPairing::OrderPairings(QList<Slot>& positions)
{
    const int n = int(positions.size()) / 2 * 2;
    int games = n / 2;
    for (int k = 0; k < games; ++k) {
        Slot& a = positions[2 * k];
        Slot& b = positions[2 * k + 1];
        if (a.participant != kJoker && b.participant != kJoker)
            continue;
        Slot entry = a.participant == kJoker ? b : a;
        Slot bye = a.participant == kJoker ? a : b;
        positions.remove(2 * k, 2);
        positions.insert(n - 2, entry);
        positions.insert(n - 1, bye);
        --games;
        break;
    }
    auto key = [](const Slot& s) { return s.rank > 0 ? s.rank : LONG_MAX; };
    QList<std::pair<Slot, Slot>> pairs;
    for (int k = 0; k < games; ++k) {
        Slot a = positions[2 * k];
        Slot b = positions[2 * k + 1];
        if (key(b) < key(a))
            std::swap(a, b);
        pairs.append({a, b});
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [&](const auto& x, const auto& y) { return key(x.first) < key(y.first); });
    for (int k = 0; k < games; ++k) {
        positions[2 * k] = pairs[k].first;
        positions[2 * k + 1] = pairs[k].second;
    }
}

int CSwissPairing::FirstRepeat(const QList<Slot>& positions, const CMetPairs& met)
{
    for (int k = 0; 2 * k + 1 < positions.size(); ++k) {
        const long a = positions[2 * k].participant;
        const long b = positions[2 * k + 1].participant;
        if ((a > 0 || b > 0) && met.Met(a, b))
            return k;
    }
    return -1;
}

// --- Layouts ---------------------------------------------------------------------------------

bool CSwissPairing::PlaceAtRandom(const QList<long>& ids, int first, int end, QList<Slot>& positions)
{
    for (long id : ids) {
        QList<int> free;
        for (int i = first; i < end && i < positions.size(); ++i)
            if (positions[i].participant == zor::draw::kEmpty)
                free.append(i);
        if (free.isEmpty())
            return false;
        const int pick = int((long long)zor::Rand() * free.size() / (zor::kRandMax + 1));
        positions[free[pick]].participant = id;
    }
    return true;
}

bool CSwissPairing::LayOutScoreGroups(const QList<Ranked>& ranked, int positionCount, const PlaceFn& place,
                                      QList<Slot>& positions)
{
    positions = QList<Slot>(positionCount);
    int most = 0;
    for (const Ranked& r : ranked)
        most = std::max(most, r.wins);
    int start = 0, group = 0, count = 0;
    for (int w = most; w >= 0; --w) {
        QList<long> ids;
        for (const Ranked& r : ranked)
            if (r.wins == w)
                ids.append(r.id);
        count += int(ids.size());
        if (!ids.isEmpty() && start < positionCount) {
            if (!place(ids, start, std::min(count, positionCount), positions))
                return false;
            for (int i = group; i < count && i < positionCount; ++i)
                positions[i].score = w;
        }
        group = count;
        start = count % 2 ? count - 1 : count;
    }
    const int lastScore = count > 0 && count <= positionCount ? positions[count - 1].score : 0;
    for (int i = 0; i < positionCount; ++i)
        if (positions[i].participant == zor::draw::kEmpty) {
            positions[i].participant = kJoker;
            positions[i].score = i >= count ? lastScore : positions[i].score;
        }
    return true;
}

bool CSwissPairing::PairByRanking(const QList<Ranked>& ranked, int round, int positionCount, const CMetPairs& met,
                                  QList<Slot>& positions)
{
    positions = QList<Slot>(positionCount);
    const int total = int(ranked.size());
    QHash<long, long> rankOf;
    for (int i = 0; i < total; ++i)
        rankOf.insert(ranked[i].id, i + 1);
    auto slotOf = [&](const Ranked& r) { return Slot{r.id, r.wins, rankOf.value(r.id)}; };

    QList<Ranked> list = ranked;
    if (total % 2 && total < positionCount) {
        QList<int> order;
        for (int i = total / 2; i < total; ++i)
            order.append(i);
        for (int i = total / 2 - 1; i >= 0; --i)
            order.append(i);
        int chosen = order.first();  // everybody had a bye: the middle one again
        for (int i : std::as_const(order))
            if (!met.Met(ranked[i].id, kJoker)) {
                chosen = i;
                break;
            }
        positions[total - 1] = slotOf(ranked[chosen]);
        positions[total] = Slot{kJoker, 0, 0};
        list.removeAt(chosen);
    }

    int next = 0;
    auto write = [&](const Ranked& a, const Ranked& b) {
        positions[next++] = slotOf(a);
        positions[next++] = slotOf(b);
    };
    auto fallBack = [&](const QList<Ranked>& rest) {
        for (const Ranked& r : rest)
            positions[next++] = slotOf(r);
        return false;
    };

    if (round > 4) {
        while (!list.isEmpty()) {
            int j = 1;
            while (j < list.size() && met.Met(list[0].id, list[j].id))
                ++j;
            if (j >= list.size())
                return fallBack(list);
            write(list[0], list[j]);
            list.removeAt(j);
            list.removeAt(0);
        }
        return true;
    }

    QList<QList<Ranked>> groups;
    for (const Ranked& r : std::as_const(list)) {
        if (groups.isEmpty() || groups.last().last().wins != r.wins)
            groups.append(QList<Ranked>());
        groups.last().append(r);
    }
    for (int g = 0; g + 1 < groups.size(); ++g)
        if (groups[g].size() % 2 && !groups[g + 1].isEmpty())
            groups[g].append(groups[g + 1].takeFirst());

    auto partnerOf = [&](int g, int& pg, int& pi) {
        const long a = groups[g].first().id;
        for (int i = int(groups[g].size()) - 1; i >= 1; --i)
            if (!met.Met(a, groups[g][i].id)) {
                pg = g;
                pi = i;
                return true;
            }
        for (int h = g + 1; h < groups.size(); ++h)
            for (int i = 0; i < groups[h].size(); ++i)
                if (!met.Met(a, groups[h][i].id)) {
                    pg = h;
                    pi = i;
                    return true;
                }
        return false;
    };
    for (;;) {
        int g = 0;
        while (g < groups.size() && groups[g].isEmpty())
            ++g;
        if (g >= groups.size())
            return true;
        bool paired = false;
        for (int h = g; h < groups.size() && !paired; ++h) {
            if (groups[h].isEmpty())
                continue;
            int pg = 0, pi = 0;
            if (!partnerOf(h, pg, pi))
                continue;
            const Ranked a = groups[h].first();
            const Ranked b = groups[pg][pi];
            write(a, b);
            groups[pg].removeAt(pi);
            groups[h].removeAt(0);
            paired = true;
        }
        if (!paired) {
            QList<Ranked> rest;
            for (const auto& grp : std::as_const(groups))
                rest += grp;
            return fallBack(rest);
        }
    }
}

}  // namespace zor::swiss
