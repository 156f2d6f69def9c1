// The pairing before its last speed-up (see SwissPairingBefore.h).

#include "SwissPairingBefore.h"

#include "drawfields/FieldTypes.h"
#include "runtime/Random.h"

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace zor::swiss::before {

using zor::draw::kJoker;

namespace {

// Draws a Swiss round without repeated opponents and with small score differences. A layout, by
// score groups or by ranking, fills the list of slots, and FindPairings then reads positions 2k
// and 2k+1 as the given games. It builds the graph of possible opponents, proves with a maximum
// matching that a complete pairing exists, and backtracks over candidates sorted by score
// distance. That matching is kept as the answer for a search cut off before its first complete
// pairing. Either way the result goes through OrderPairings and FirstRepeat before it counts as
// found.
int Distance(const QList<Slot>& positions, int p, int q)
{
    return std::abs(positions[p].score - positions[q].score);
}

// Possible opponents of every position, in index order.
std::vector<std::vector<int>> PossiblePairs(const QList<Slot>& positions, const CMetPairs& met)
{
    const int n = int(positions.size());
    std::vector<std::vector<int>> g(n);
    for (int p = 0; p < n; ++p)
        for (int q = p + 1; q < n; ++q)
            if (!met.Met(positions[p].participant, positions[q].participant)) {
                // Each pair is entered on both sides. The search relies on this symmetry when it
                // counts the opponents a position has left.
                g[p].push_back(q);
                g[q].push_back(p);
            }
    // SortCandidates keeps equal distances in their incoming order, so index order here decides
    // ties in the search.
    for (auto& list : g)
        std::sort(list.begin(), list.end());
    return g;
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
        // A greedy pass first gives each vertex its first free neighbour, which leaves fewer
        // vertices for the costly path search below.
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
            // FindPath returns the free end of an augmenting path. Walking back over the parents,
            // each vertex is matched to its parent, and the parent's former partner is the next
            // one to rematch. The root had no partner, so ppv is -1 there and the walk ends with
            // one more matched pair.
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
    // Finds the base where the tree paths of two outer vertices join. The first loop marks the
    // bases from a up to the root, the only one without a partner; the second climbs from b to the
    // first marked base. Both must lie in the same search tree, or the second climb would not meet
    // a mark.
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

    // Walks from v down to the blossom's base b and marks the bases on the way. Setting
    // m_parent[v] to child gives outer vertices a parent across the closing edge, so that an
    // augmenting path can later run round the odd cycle in either direction. FindPath calls it
    // once for each side of the cycle.
    void MarkPath(int v, int b, int child)
    {
        while (m_base[v] != b) {
            m_blossom[m_base[v]] = m_blossom[m_base[m_match[v]]] = 1;
            m_parent[v] = child;
            child = m_match[v];
            v = m_parent[m_match[v]];
        }
    }

    // Breadth-first search for an augmenting path from an unmatched root. The queue holds outer
    // vertices, those at an even distance from the root; inner ones get only a parent. Returns the
    // unmatched vertex reached, or -1 when there is none.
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
                // Skips edges inside an already contracted blossom and the matched edge that leads
                // back to the partner.
                if (m_base[v] == m_base[to] || m_match[v] == to)
                    continue;
                // True when to is itself an outer vertex: the root, or a vertex whose partner was
                // reached as an inner one. An edge between two outer vertices closes an odd cycle,
                // which is contracted to the common base.
                if (to == root || (m_match[to] >= 0 && m_parent[m_match[to]] >= 0)) {
                    const int cur = Lca(v, to);
                    m_blossom.assign(m_n, 0);
                    MarkPath(v, cur, to);
                    MarkPath(to, cur, v);
                    for (int i = 0; i < m_n; ++i)
                        if (m_blossom[m_base[i]]) {
                            m_base[i] = cur;
                            // Inner vertices of the cycle become outer by the contraction, so
                            // their edges have to be scanned as well.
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

    // Held by reference: the graph must outlive the matching object.
    const std::vector<std::vector<int>>& m_g;
    int m_n;
    std::vector<int> m_match, m_parent, m_base;
    std::vector<char> m_used, m_blossom;
};

// Reads order as consecutive pairs. Scores 2, 2, 1, 0 in the order 0, 1, 2, 3 give the distances 0
// and 1, hence largest 1 and sum 1. Writing k + 1 < size also copes with an empty order, where
// size - 1 would wrap round.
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

void CSwissPairingBefore::SortCandidates(int p, QList<int>& list, const QList<Slot>& positions)
{
    std::stable_sort(list.begin(), list.end(),
                     [&](int a, int b) { return Distance(positions, p, a) < Distance(positions, p, b); });
}

bool CSwissPairingBefore::HasRepeatFreePairing(const QList<Slot>& positions, const CMetPairs& met, QList<int>* pairing)
{
    const auto g = PossiblePairs(positions, met);
    const std::vector<int> match = CMatching(g).Run();
    // Written even when the answer is false; unmatched positions then hold -1.
    if (pairing)
        *pairing = QList<int>(match.begin(), match.end());
    // The matching is maximum, so a single unmatched position proves that no complete pairing
    // exists. An empty list answers true.
    return std::all_of(match.begin(), match.end(), [](int m) { return m >= 0; });
}

// --- The search ------------------------------------------------------------------------------

namespace {

// The result holding the pairing best (position indexes, pair by pair), ordered.
SearchResult Completed(const QList<Slot>& positions, const CMetPairs& met, const std::vector<int>& best,
                       SearchResult result)
{
    for (int idx : best)
        result.positions.append(positions[idx]);
    CSwissPairingBefore::OrderPairings(result.positions);
    // On a repeat the positions are emptied and the outcome is not set to Found.
    if (CSwissPairingBefore::FirstRepeat(result.positions, met) >= 0) {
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
    // Taking only partners with a higher index lists each pair once: the matching 2, 3, 0, 1
    // becomes 0, 2, 1, 3.
    for (int i = 0; i < int(matching.size()); ++i)
        if (matching[i] > i) {
            best.push_back(i);
            best.push_back(matching[i]);
        }
    result.fromMatching = true;
    return Completed(positions, met, best, result);
}

}  // namespace

SearchResult CSwissPairingBefore::FindPairings(const QList<Slot>& positions, const CMetPairs& met,
                                               const SearchLimits& limits)
{
    SearchResult result;
    const int n = int(positions.size());
    if (n < 2 || n % 2)
        return result;

    // Started before the graph and the matching are built, so their time counts against the bound.
    // A clock supplied in the limits replaces it.
    QElapsedTimer timer;
    timer.start();
    auto elapsed = [&]() -> qint64 { return limits.elapsedMs ? limits.elapsedMs() : timer.elapsed(); };

    const auto possible = PossiblePairs(positions, met);
    for (int p = 0; p < n; ++p)
        if (possible[p].empty())
            return result;  // nobody left to play against
    QList<int> matching;
    if (!HasRepeatFreePairing(positions, met, &matching))
        return result;

    std::vector<std::vector<int>> cand(n);
    for (int p = 0; p < n; ++p) {
        QList<int> list(possible[p].begin(), possible[p].end());
        SortCandidates(p, list, positions);
        cand[p].assign(list.begin(), list.end());
        // The matching is known to be complete here, so stopping still yields a full round. The
        // comparison is strict: a clock that answers 1, 2, 3 and so on under a bound of 150 stops
        // at the 151st position.
        if (elapsed() > limits.maxMillis) {
            result.cutByLimit = true;
            return TakeMatching(positions, met, matching, result);
        }
    }

    std::vector<int> given(n);
    for (int i = 0; i < n; ++i)
        given[i] = i;
    // The given pairing sets the targets even if it contains repeats. For the scores 1, 1, 1, 0,
    // 0, 0 they are largest 1 and sum 1, from the middle game.
    int targetMax = 0, targetSum = 0;
    Measure(positions, given, targetMax, targetSum);

    std::vector<char> placed(n, 0);
    // Next candidate to try for each position. It survives unplace, so backtracking resumes after
    // the partner tried last.
    std::vector<int> cursor(n, 0);
    // Unplaced possible opponents of each position: a placed pair that
    // leaves some position with none cannot lead to a complete pairing.
    std::vector<int> avail(n);
    for (int p = 0; p < n; ++p)
        avail[p] = int(cand[p].size());
    std::vector<int> stack;
    stack.reserve(n);
    std::vector<int> best;
    // Starting at INT_MAX makes the first complete pairing the best so far, whatever its
    // differences.
    int bestMax = INT_MAX, bestSum = INT_MAX;
    const int half = n / 2;

    // Adjusts the counts of all neighbours of v, placed ones included, so that the same call with
    // the opposite sign restores them exactly.
    auto take = [&](int v, int delta) {
        for (int x : cand[v])
            avail[x] += delta;
    };
    auto place = [&](int a, int b) {
        placed[a] = placed[b] = 1;
        take(a, -1);
        take(b, -1);
        stack.push_back(a);
        stack.push_back(b);
    };
    auto unplace = [&]() {
        const int b = stack.back();
        stack.pop_back();
        const int a = stack.back();
        stack.pop_back();
        placed[a] = placed[b] = 0;
        take(a, 1);
        take(b, 1);
    };
    // Only neighbours of a and b lost an opponent by this placement, so only they can have dropped
    // to zero.
    auto deadEnd = [&](int a, int b) {
        for (int v : {a, b})
            for (int x : cand[v])
                if (!placed[x] && avail[x] == 0)
                    return true;
        return false;
    };

    bool stop = false;
    while (!stop) {
        // Always extending the first unplaced position means the same set of games is not visited
        // again in another order.
        int f = 0;
        while (f < n && placed[f])
            ++f;
        const auto& list = cand[f];
        int c = cursor[f];
        while (c < int(list.size()) && placed[list[c]])
            ++c;
        if (c >= int(list.size())) {
            if (stack.empty())
                break;  // every combination tried
            // Positions from f on will be reached again under different earlier games and must
            // start with their nearest candidate. Cursors before f stay, or the search would
            // repeat itself.
            for (int i = f; i < n; ++i)
                cursor[i] = 0;
            unplace();
            continue;
        }
        const int q = list[c];
        // Saved before placing, so that after unplace the loop continues with the next candidate.
        cursor[f] = c + 1;
        place(f, q);
        ++result.steps;
        // Between complete pairings the clock is read only every checkEvery steps; zero or less
        // switches this look off, not the one after each complete pairing.
        if (limits.checkEvery > 0 && result.steps % limits.checkEvery == 0 && elapsed() > limits.maxMillis) {
            result.cutByLimit = true;
            break;
        }
        if (deadEnd(f, q)) {
            unplace();
            continue;
        }
        if (int(stack.size()) / 2 < half)
            continue;

        ++result.completePairings;
        int m = 0, u = 0;
        Measure(positions, stack, m, u);
        if (m < bestMax || (m == bestMax && u < bestSum)) {
            bestMax = m;
            bestSum = u;
            best = stack;
            // Meeting both targets ends the search without marking it as cut.
            if (m == targetMax && u == targetSum)
                break;
        }
        if (result.completePairings >= limits.maxLoop || elapsed() > limits.maxMillis) {
            result.cutByLimit = true;
            break;
        }
        unplace();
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

void CSwissPairingBefore::OrderPairings(QList<Slot>& positions)
{
    // An odd last slot belongs to no game and stays at the end.
    const int n = int(positions.size()) / 2 * 2;
    int games = n / 2;
    for (int k = 0; k < games; ++k) {
        Slot& a = positions[2 * k];
        Slot& b = positions[2 * k + 1];
        if (a.participant != kJoker && b.participant != kJoker)
            continue;
        // Copies, because remove below invalidates the references a and b.
        Slot entry = a.participant == kJoker ? b : a;
        Slot bye = a.participant == kJoker ? a : b;
        positions.remove(2 * k, 2);
        positions.insert(n - 2, entry);
        positions.insert(n - 1, bye);
        // Leaves the bye game, now last, out of the sorting below.
        --games;
        break;
    }
    // Slots without a rank compare as the worst. Games 4-2, 3-6 and unranked 7 against 1 become
    // 1-7, 2-4, 3-6.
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

int CSwissPairingBefore::FirstRepeat(const QList<Slot>& positions, const CMetPairs& met)
{
    for (int k = 0; 2 * k + 1 < positions.size(); ++k) {
        const long a = positions[2 * k].participant;
        const long b = positions[2 * k + 1].participant;
        // Games in which neither id is above zero are passed over.
        if ((a > 0 || b > 0) && met.Met(a, b))
            return k;
    }
    return -1;
}

// --- Layouts ---------------------------------------------------------------------------------

bool CSwissPairingBefore::PlaceAtRandom(const QList<long>& ids, int first, int end, QList<Slot>& positions)
{
    for (long id : ids) {
        // Rebuilt for every id, since the previous one has taken a place. If the range runs full,
        // the ids placed so far remain in positions.
        QList<int> free;
        for (int i = first; i < end && i < positions.size(); ++i)
            if (positions[i].participant == zor::draw::kEmpty)
                free.append(i);
        if (free.isEmpty())
            return false;
        // Scales the draw to an index below free.size(): a value halfway through the range with 4
        // free places picks index 2.
        const int pick = int((long long)zor::Rand() * free.size() / (zor::kRandMax + 1));
        positions[free[pick]].participant = id;
    }
    return true;
}

bool CSwissPairingBefore::LayOutScoreGroups(const QList<Ranked>& ranked, int positionCount, const PlaceFn& place,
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
            // Starts at group rather than start, so an entry floating down keeps the score of its
            // own group.
            for (int i = group; i < count && i < positionCount; ++i)
                positions[i].score = w;
        }
        group = count;
        // With groups of 2, 3, 1 and 1 entries the ranges are 0-2, 2-5, 4-6 and 6-7, ends
        // excluded. The third starts at 4 because five entries were placed by then and the last
        // has no partner yet.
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

bool CSwissPairingBefore::PairByRanking(const QList<Ranked>& ranked, int round, int positionCount, const CMetPairs& met,
                                        QList<Slot>& positions)
{
    positions = QList<Slot>(positionCount);
    const int total = int(ranked.size());
    // Ranks are taken from the full list, before the bye entry is removed, so the others keep
    // theirs.
    QHash<long, long> rankOf;
    for (int i = 0; i < total; ++i)
        rankOf.insert(ranked[i].id, i + 1);
    auto slotOf = [&](const Ranked& r) { return Slot{r.id, r.wins, rankOf.value(r.id)}; };

    QList<Ranked> list = ranked;
    if (total % 2 && total < positionCount) {
        // The bye is offered from the middle downwards, then upwards from the middle: with 7
        // entries to ranks 4, 5, 6, 7, 3, 2, 1. An earlier bye shows as a met pair with kJoker.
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
    // Appends the unpaired entries after the games already written; its false is passed on as the
    // method's answer.
    auto fallBack = [&](const QList<Ranked>& rest) {
        for (const Ranked& r : rest)
            positions[next++] = slotOf(r);
        return false;
    };

    // From round 5 on score groups are ignored: the top entry takes the next one below it that it
    // has not met. If 1 and 2 have met, four entries give 1-3 and 2-4.
    if (round > 4) {
        while (!list.isEmpty()) {
            int j = 1;
            while (j < list.size() && met.Met(list[0].id, list[j].id))
                ++j;
            if (j >= list.size())
                return fallBack(list);
            write(list[0], list[j]);
            // The higher index goes first; removing 0 before it would shift j.
            list.removeAt(j);
            list.removeAt(0);
        }
        return true;
    }

    QList<QList<Ranked>> groups;
    // Only neighbours in the list are compared, so ranked must come ordered by wins for each score
    // to form one group.
    for (const Ranked& r : std::as_const(list)) {
        if (groups.isEmpty() || groups.last().last().wins != r.wins)
            groups.append(QList<Ranked>());
        groups.last().append(r);
    }
    // An odd group takes the first entry of the next one. Going from top to bottom carries the
    // change along: sizes 3, 2, 3 become 4, 2, 2.
    for (int g = 0; g + 1 < groups.size(); ++g)
        if (groups[g].size() % 2 && !groups[g + 1].isEmpty())
            groups[g].append(groups[g + 1].takeFirst());

    // Looks for a partner for the first entry of group g: in its own group from the last upwards,
    // then in the lower groups from their top. The group must not be empty.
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
        // If the first entry of a group finds nobody, it waits while the next group is tried.
        // After each game the scan restarts at the top.
        for (int h = g; h < groups.size() && !paired; ++h) {
            if (groups[h].isEmpty())
                continue;
            int pg = 0, pi = 0;
            if (!partnerOf(h, pg, pi))
                continue;
            const Ranked a = groups[h].first();
            const Ranked b = groups[pg][pi];
            write(a, b);
            // Within one group pi is at least 1, so removing it first leaves the entry at index 0
            // in place.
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

}  // namespace zor::swiss::before
