// The Swiss pairing search as it was before it stopped listing every
// position's possible opponents (n - 1 each) and growing a candidate list per
// position: kept for the benchmark only, as the baseline of the same run.

#include "support/SwissPairingFormer.h"

#include "drawfields/FieldTypes.h"

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace zorbench {

using namespace zor::swiss;
using zor::draw::kJoker;

namespace {

int Distance(const QList<Slot>& positions, int p, int q)
{
    return std::abs(positions[p].score - positions[q].score);
}

// Possible opponents of every position, in index order. The pairs that met
// are marked per position first (a look-up per met pair, not per pair of
// positions); the lists come out sorted. metOf (when given) gets each
// position's other positions that are no possible opponent, once each.
std::vector<std::vector<int>> PossiblePairs(const QList<Slot>& positions, const CMetPairs& met,
                                            std::vector<std::vector<int>>* metOf = nullptr)
{
    const int n = int(positions.size());
    QHash<long, std::vector<int>> at;  // participant -> its positions
    for (int p = 0; p < n; ++p)
        at[positions[p].participant].push_back(p);
    std::vector<std::vector<int>> metAt(n);
    auto markPair = [&](long a, long b) {
        const auto ia = at.constFind(a), ib = at.constFind(b);
        if (ia == at.constEnd() || ib == at.constEnd())
            return;
        for (int p : *ia)
            for (int q : *ib) {
                metAt[p].push_back(q);
                metAt[q].push_back(p);
            }
    };
    met.ForEachPair(markPair);
    if (met.Met(kJoker, kJoker))
        markPair(kJoker, kJoker);
    std::vector<std::vector<int>> g(n);
    std::vector<char> marked(n, 0);
    if (metOf)
        metOf->assign(n, {});
    for (int p = 0; p < n; ++p) {
        int others = 0;
        for (int q : metAt[p])
            if (q != p && !marked[q]) {
                marked[q] = 1;
                ++others;
                if (metOf)
                    (*metOf)[p].push_back(q);
            }
        std::vector<int>& list = g[p];
        list.resize(size_t(n - 1 - others));
        size_t k = 0;
        for (int q = 0; q < n; ++q)
            if (q != p && !marked[q])
                list[k++] = q;
        for (int q : metAt[p])
            marked[q] = 0;
    }
    return g;
}

// The possible opponents of each position in the order OrderByDistance gives
// them (score distance, then position), made as the search reads them: the
// search mostly succeeds at its first descent and reads a few candidates of
// each position, so ordering all n - 1 of every position was most of the
// time of a large round. The positions are grouped by score; a position walks
// the groups outwards from its own, merging the two groups of one distance.
class CNearestFirst
{
public:
    CNearestFirst(const std::vector<int>& score, const std::vector<std::vector<int>>& metOf)
        : m_score(score), m_metOf(metOf), m_walks(score.size())
    {
        m_levels = score;
        std::sort(m_levels.begin(), m_levels.end());
        m_levels.erase(std::unique(m_levels.begin(), m_levels.end()), m_levels.end());
        m_groups.resize(m_levels.size());
        for (size_t p = 0; p < score.size(); ++p)
            m_groups[Level(score[p])].push_back(int(p));
    }

    // Makes p ready to walk; cheap, so a clock can be looked at per position.
    void Start(int p)
    {
        Walk& w = m_walks[size_t(p)];
        const int own = int(Level(m_score[size_t(p)]));
        w.lower = own - 1;
        w.upper = own + 1;
        SetGroups(w, &m_groups[size_t(own)], nullptr);
    }

    // The k-th candidate of p (from 0), made with those before it when not
    // made yet; -1 when p has no more.
    int At(int p, size_t k)
    {
        Walk& w = m_walks[size_t(p)];
        while (k >= w.made.size())
            if (!More(p, w))
                return -1;
        return w.made[k];
    }

private:
    struct Walk
    {
        int lower = -1;  // next group below (by score index), -1 when none
        int upper = 0;   // next group above, the count when none
        const std::vector<int>* a = nullptr;
        const std::vector<int>* b = nullptr;
        size_t ia = 0, ib = 0;
        std::vector<int> made;
    };

    size_t Level(int score) const
    {
        return size_t(std::lower_bound(m_levels.begin(), m_levels.end(), score) - m_levels.begin());
    }

    static void SetGroups(Walk& w, const std::vector<int>* a, const std::vector<int>* b)
    {
        w.a = a;
        w.b = b;
        w.ia = w.ib = 0;
    }

    // The next position of the groups of the present distance, in position
    // order; false when they are used up.
    bool NextOfGroups(Walk& w, int& q)
    {
        const bool hasA = w.a && w.ia < w.a->size();
        const bool hasB = w.b && w.ib < w.b->size();
        if (!hasA && !hasB)
            return false;
        if (hasA && (!hasB || (*w.a)[w.ia] < (*w.b)[w.ib]))
            q = (*w.a)[w.ia++];
        else
            q = (*w.b)[w.ib++];
        return true;
    }

    // Appends p's next candidate; false when there is none.
    bool More(int p, Walk& w)
    {
        const std::vector<int>& notPossible = m_metOf[size_t(p)];
        const int sp = m_score[size_t(p)];
        const int levels = int(m_levels.size());
        for (;;) {
            int q = 0;
            while (NextOfGroups(w, q)) {
                if (q == p || std::find(notPossible.begin(), notPossible.end(), q) != notPossible.end())
                    continue;
                w.made.push_back(q);
                return true;
            }
            const bool hasLower = w.lower >= 0, hasUpper = w.upper < levels;
            if (!hasLower && !hasUpper)
                return false;
            const long long down = hasLower ? (long long)sp - m_levels[size_t(w.lower)] : LLONG_MAX;
            const long long up = hasUpper ? (long long)m_levels[size_t(w.upper)] - sp : LLONG_MAX;
            if (down == up) {
                SetGroups(w, &m_groups[size_t(w.lower--)], &m_groups[size_t(w.upper++)]);
            } else if (down < up) {
                SetGroups(w, &m_groups[size_t(w.lower--)], nullptr);
            } else {
                SetGroups(w, &m_groups[size_t(w.upper++)], nullptr);
            }
        }
    }

    const std::vector<int>& m_score;
    const std::vector<std::vector<int>>& m_metOf;
    std::vector<int> m_levels;               // the scores that occur, ascending
    std::vector<std::vector<int>> m_groups;  // positions per score, ascending
    std::vector<Walk> m_walks;
};

std::vector<int> ScoresOf(const QList<Slot>& positions)
{
    std::vector<int> score(size_t(positions.size()));
    for (qsizetype p = 0; p < positions.size(); ++p)
        score[size_t(p)] = positions[p].score;
    return score;
}

// Maximum matching on a general graph (Edmonds' blossoms), O(n^3).
class CMatching
{
public:
    explicit CMatching(const std::vector<std::vector<int>>& g) : m_g(g), m_n(int(g.size())) {}

    // Partner per vertex, -1 when unmatched.
    std::vector<int> Run()
    {
        m_match.assign(m_n, -1);
        for (int v = 0; v < m_n; ++v)
            if (m_match[v] < 0)
                for (int to : m_g[v])
                    if (m_match[to] < 0) {
                        m_match[to] = v;
                        m_match[v] = to;
                        break;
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
            for (int to : m_g[v]) {
                if (m_base[v] == m_base[to] || m_match[v] == to)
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

    const std::vector<std::vector<int>>& m_g;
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

namespace {

bool RepeatFreeOn(const std::vector<std::vector<int>>& g, QList<int>* pairing)
{
    const std::vector<int> match = CMatching(g).Run();
    if (pairing)
        *pairing = QList<int>(match.begin(), match.end());
    return std::all_of(match.begin(), match.end(), [](int m) { return m >= 0; });
}

}  // namespace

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

// The positions placed so far, pair by pair, with a cursor per position into
// its candidates and what tells a dead end early. A placed pair that leaves
// some unplaced position without an unplaced possible opponent cannot lead to
// a complete pairing. Almost every pair is possible, so such a position is one
// whose met positions are all the others left: counted per position (unplaced
// met positions) instead of walking the candidates of each placed position.
class CFormerPlacedPairs
{
public:
    explicit CFormerPlacedPairs(const std::vector<std::vector<int>>& metOf)
        : m_metOf(metOf), m_n(int(metOf.size())), m_unplaced(m_n), m_placed(m_n, 0), m_cursor(m_n, 0),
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
    // The next unplaced candidate of f after its cursor (the cursor moves past
    // it); -1 when none is left.
    int NextCandidate(CNearestFirst& candidates, int f)
    {
        int c = m_cursor[f];
        int q = candidates.At(f, size_t(c));
        while (q >= 0 && m_placed[q])
            q = candidates.At(f, size_t(++c));
        if (q >= 0)
            m_cursor[f] = c + 1;
        return q;
    }
    // The cursors of f and every later position start again.
    void Rewind(int f)
    {
        for (int i = f; i < m_n; ++i)
            m_cursor[i] = 0;
    }
    void Place(int a, int b)
    {
        m_placed[a] = m_placed[b] = 1;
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
    const std::vector<int>& Pairs() const { return m_stack; }

private:
    void take(int v, int delta)
    {
        for (int x : m_metOf[v])
            m_metUnplaced[x] += delta;
    }

    const std::vector<std::vector<int>>& m_metOf;
    int m_n;
    int m_unplaced;
    int m_mostMet = 0;
    int m_first = 0;
    std::vector<char> m_placed;
    std::vector<int> m_cursor;
    std::vector<int> m_metUnplaced;
    std::vector<int> m_stack;
};

// The spread of the positions' own order: the best a pairing can reach.
void FormerMeasureGivenOrder(const QList<Slot>& positions, int& largest, int& sum)
{
    std::vector<int> given(positions.size());
    for (size_t i = 0; i < given.size(); ++i)
        given[i] = int(i);
    Measure(positions, given, largest, sum);
}

}  // namespace

SearchResult FormerFindPairings(const QList<Slot>& positions, const CMetPairs& met, const SearchLimits& limits)
{
    SearchResult result;
    const int n = int(positions.size());
    if (n < 2 || n % 2)
        return result;

    QElapsedTimer timer;
    timer.start();
    auto elapsed = [&]() -> qint64 { return limits.elapsedMs ? limits.elapsedMs() : timer.elapsed(); };

    std::vector<std::vector<int>> metOf;
    std::vector<std::vector<int>> cand = PossiblePairs(positions, met, &metOf);
    for (int p = 0; p < n; ++p)
        if (cand[p].empty())
            return result;  // nobody left to play against
    QList<int> matching;
    if (!RepeatFreeOn(cand, &matching))
        return result;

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
    FormerMeasureGivenOrder(positions, targetMax, targetSum);

    CFormerPlacedPairs placed(metOf);
    std::vector<int> best;
    int bestMax = INT_MAX, bestSum = INT_MAX;
    for (;;) {
        const int f = placed.First();
        const int q = placed.NextCandidate(candidates, f);
        if (q < 0) {
            if (placed.Empty())
                break;  // every combination tried
            placed.Rewind(f);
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

}  // namespace zorbench
