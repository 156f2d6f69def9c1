/*
 * Rearranges a group's games for two situations: entrants who already met in a previous group, and
 * entrants of the same club. Games already played go into round 0, and the others are packed into
 * new rounds by a backtracking search, with a bounded one as fallback. For clubs, entrants are
 * exchanged between the places of the order until the club-internal games fill as few leading
 * rounds as needed, and the best attempt is kept when none succeeds fully. The club arrangements
 * set round 0 aside first, because sorting the rounds renumbers them from 1, and put it back in
 * front at the end.
 */
#include "drawfields/GroupOrderRules.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace grouporder {

// Used for sorting only. Clubs differing just in case tie here and keep their order, while the
// comparisons that decide on a common club are case-sensitive.
bool clubBefore(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// Both parts keep the relative order of the games. They are cleared first, so neither may be the
// list passed as order.
void splitRoundZero(const CMatchSequArray& order, CMatchSequArray& block, CMatchSequArray& rest)
{
    block.clear();
    rest.clear();
    for (const MatchSequ& m : order)
        (m.round == 0 ? block : rest) << m;
}

void sortByRound(CMatchSequArray& order)
{
    std::stable_sort(order.begin(), order.end(), [](const MatchSequ& a, const MatchSequ& b) {
        return a.round != b.round ? a.round < b.round : a.matchNum < b.matchNum;
    });
}

// Search budget of one round's packing; beyond it a smaller round is tried.
constexpr int kPackingSteps = 20000;

// Steps of the planned packing of one group. Its search grows
// exponentially: a group of 18 from previous groups of 10, 4 and 4 needs
// some 30 million; beyond this the packing that bounds each round takes over.
constexpr long kPlannedSteps = 50000000;

// The games not taken over packed into rounds in list order: planned rounds,
// a target that falls when no full round is left, a taken game that goes
// back when the list runs out. False when it does not end within its steps
// or leaves a round empty.
bool packPlanned(CMatchSequArray rest, int n, QList<int> sitFirst, CMatchSequArray& out)
{
    // The most games one round can hold: 2 for a group of 4 or 5.
    const int full = n / 2;
    const int total = int(rest.size());
    if (full < 1)
        return false;
    int target = full;
    // The fewest rounds that can hold all games, rounded up: 3 games at 2 per round give 2 rounds.
    int planned = (total + full - 1) / full;
    int placed = 0;
    long steps = 0;
    QSet<int> satOut;
    struct Taken
    {
        MatchSequ game;
        // Where the game stood in rest when it was taken. Games go back in reverse order of
        // taking, so this index restores the list exactly.
        int index;
    };
    for (int round = 1; !rest.isEmpty(); ++round) {
        // Games left after the last planned round open a further one.
        planned = std::max(planned, round);
        QList<Taken> taken;
        QSet<int> busy;
        int from = 0;
        // Undoes the latest choice and resumes the search behind it, so the same game is not tried
        // again at this depth.
        const auto goBack = [&] {
            const Taken t = taken.takeLast();
            rest.insert(t.index, t.game);
            busy.remove(t.game.posA);
            busy.remove(t.game.posB);
            from = t.index + 1;
        };
        for (;;) {
            if (++steps > kPlannedSteps)
                return false;
            if (taken.size() == target) {
                // A full round of an odd group leaves out one entrant.
                if (n % 2 == 1 && target == full) {
                    int sitter = 1;
                    while (busy.contains(sitter))
                        ++sitter;
                    // A second sit-out is refused, and as long as preferred sitters remain, only
                    // one of them may sit out. The round then looks for another last game.
                    if (satOut.contains(sitter) || (!sitFirst.isEmpty() && !sitFirst.contains(sitter))) {
                        goBack();
                        continue;
                    }
                    satOut << sitter;
                    sitFirst.removeOne(sitter);
                }
                break;
            }
            int k = from;
            while (k < rest.size() && (busy.contains(rest.at(k).posA) || busy.contains(rest.at(k).posB)))
                ++k;
            // Taking the game moves its successor to index k, so the search continues at k and not
            // at k + 1.
            if (k < rest.size()) {
                const MatchSequ m = rest.takeAt(k);
                taken.append({m, k});
                busy << m.posA << m.posB;
                from = k;
                continue;
            }
            if (round == planned)
                break;  // the last planned round ends with the games it has
            if (!taken.isEmpty()) {
                goBack();
                continue;
            }
            // Every choice tried from the first remaining game: a smaller round.
            if (--target < 1)
                return false;
            // A smaller target may no longer fit the planned rounds. If entrants 1 to 3 have met
            // and only their games against 4 remain, no two fit together: the target falls from 2
            // to 1, and 1 * 2 + 0 < 3 raises the plan from 2 to 3 rounds. The target is not raised
            // again in later rounds.
            if (target * (planned - round + 1) + placed < total)
                ++planned;
            from = 0;
        }
        // An empty round would make no progress. On a false return, out may already hold earlier
        // rounds, so the caller has to replace it.
        if (taken.isEmpty())
            return false;
        for (int s = 0; s < taken.size(); ++s)
            out << MatchSequ{round, s + 1, taken.at(s).game.posA, taken.at(s).game.posB};
        placed += int(taken.size());
    }
    return true;
}

// Each round as large as a search within a budget finds it, in list order;
// the packing when the planned one does not end.
CMatchSequArray packWithinBudget(CMatchSequArray rest, int n, QList<int> sitFirst)
{
    CMatchSequArray result;
    QSet<int> satOut;
    const int full = n / 2;
    for (int round = 1; !rest.isEmpty(); ++round) {
        QList<int> chosen;
        int steps = 0;
        // Games in list order, nobody twice; a full round of an odd group
        // leaves out one entrant who may sit out.
        std::function<bool(int, int, QSet<int>&)> pick = [&](int from, int target, QSet<int>& busy) -> bool {
            if (chosen.size() == target) {
                if (n % 2 == 0 || target != full)
                    return true;
                int sitter = 1;
                while (busy.contains(sitter))
                    ++sitter;
                if (satOut.contains(sitter))
                    return false;
                return sitFirst.isEmpty() || sitFirst.contains(sitter);
            }
            for (int i = from; i < rest.size(); ++i) {
                // Once the budget is spent, each outer level stops at its own next step as well,
                // so the whole search unwinds with chosen empty.
                if (++steps > kPackingSteps)
                    return false;
                const MatchSequ& m = rest.at(i);
                if (busy.contains(m.posA) || busy.contains(m.posB))
                    continue;
                busy << m.posA << m.posB;
                chosen << i;
                if (pick(i + 1, target, busy))
                    return true;
                chosen.removeLast();
                busy.remove(m.posA);
                busy.remove(m.posB);
            }
            return false;
        };
        // Each target size gets its own budget, and the first size that succeeds ends the loop, so
        // the round is as large as the search could find.
        for (int target = std::min<int>(full, int(rest.size())); target >= 1; --target) {
            QSet<int> busy;
            chosen.clear();
            steps = 0;
            if (pick(0, target, busy))
                break;
        }
        if (chosen.isEmpty())
            chosen << 0;  // cannot happen: one game always fits an empty round
        QSet<int> playing;
        for (int k = 0; k < chosen.size(); ++k) {
            const MatchSequ& m = rest.at(chosen.at(k));
            result << MatchSequ{round, k + 1, m.posA, m.posB};
            playing << m.posA << m.posB;
        }
        // Only a full round is recorded as a sit-out; in smaller rounds several entrants pause and
        // none of them is charged with it.
        if (n % 2 == 1 && chosen.size() == full) {
            int sitter = 1;
            while (playing.contains(sitter))
                ++sitter;
            satOut << sitter;
            sitFirst.removeOne(sitter);
        }
        // Removal runs from the highest index down so that the lower ones stay valid.
        for (int k = int(chosen.size()) - 1; k >= 0; --k)
            rest.removeAt(chosen.at(k));
    }
    return result;
}

}  // namespace grouporder
using namespace grouporder;

// An empty place, a missing club and the club "0" all give an empty string, which the callers
// treat as belonging to no club.
QString CGroupOrderRules::ClubOf(const FieldElem& e)
{
    if (e.participant <= 0 || e.club.isEmpty() || e.club == QLatin1String("0"))
        return QString();
    return e.club;
}

// Positions outside the group give false, and so do two entrants without a club; otherwise they
// would count as clubmates.
bool CGroupOrderRules::SameClub(const QList<FieldElem>& positions, int a, int b)
{
    if (a < 1 || b < 1 || a > positions.size() || b > positions.size())
        return false;
    const QString club = ClubOf(positions.at(a - 1));
    return !club.isEmpty() && club == ClubOf(positions.at(b - 1));
}

// --- Taken-over games -------------------------------------------------------------------------

void CGroupOrderRules::ArrangeTakenOverGames(const QList<FieldElem>& positions, CMatchSequArray& order)
{
    const int n = int(positions.size());
    if (n < 2)
        return;
    // A cohort is the set of entrants who come from the same previous group. An entrant without
    // one counts as a cohort of 1.
    QHash<long, int> cohortSize;
    for (const FieldElem& e : positions)
        if (e.prevGroup > 0)
            ++cohortSize[e.prevGroup];
    const auto cohortOf = [&](int place) {
        const long g = positions.at(place - 1).prevGroup;
        return g > 0 ? cohortSize.value(g) : 1;
    };
    // Role i + 1 of the order is played by place perm[i]: smallest cohorts first.
    QList<int> perm;
    for (int p = 1; p <= n; ++p)
        perm << p;
    // With previous groups 7,7,7,9 on places 1 to 4 the cohort sizes are 3,3,3,1, so perm becomes
    // 4,1,2,3: role 1 is played by place 4. The stable sort keeps equal cohorts in place order.
    std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) { return cohortOf(a) < cohortOf(b); });
    const auto groupOfRole = [&](int role) {
        return role >= 1 && role <= n ? positions.at(perm.at(role - 1) - 1).prevGroup : 0;
    };

    CMatchSequArray result, rest;
    int number = 0;
    // The incoming positions are read as roles. In the example above the game 2-3 belongs to
    // places 1 and 2, who have met, so it goes to round 0; the incoming round numbers are dropped.
    for (const MatchSequ& m : std::as_const(order)) {
        const long g = groupOfRole(m.posA);
        if (g > 0 && g == groupOfRole(m.posB))
            result << MatchSequ{0, ++number, m.posA, m.posB};
        else
            rest << m;
    }
    // In odd groups the entrants of the largest cohorts sit out first.
    QList<int> sitFirst;
    // Entrants of a large cohort have fewer new games. In a group of 5 from cohorts of 3 and 2,
    // six games make three rounds: the two have three games each and must play every round, while
    // the three have two each and sit out once.
    if (n % 2 == 1) {
        int largest = 0;
        for (int r = 1; r <= n; ++r)
            largest = std::max(largest, cohortOf(perm.at(r - 1)));
        for (int r = 1; r <= n; ++r)
            if (cohortOf(perm.at(r - 1)) == largest)
                sitFirst << r;
    }
    CMatchSequArray packed;
    // Packing and sitFirst both work with roles, so the translation into places has to wait until
    // the rounds are fixed.
    if (!packPlanned(rest, n, sitFirst, packed))
        packed = packWithinBudget(rest, n, sitFirst);
    result += packed;
    for (MatchSequ& m : result) {
        m.posA = perm.at(m.posA - 1);
        m.posB = perm.at(m.posB - 1);
    }
    sortByRound(result);
    order = result;
}

// --- Club-internal games ------------------------------------------------------------------------

int CGroupOrderRules::CountClubGames(const QList<FieldElem>& positions, const CMatchSequArray& order,
                                     QList<ClubCnt>& clubs)
{
    clubs.clear();
    for (const MatchSequ& m : order) {
        if (!SameClub(positions, m.posA, m.posB))
            continue;
        const QString club = ClubOf(positions.at(m.posA - 1));
        auto it = std::find_if(clubs.begin(), clubs.end(), [&](const ClubCnt& c) { return c.club == club; });
        if (it == clubs.end())
            clubs.append({club, 1, 0});
        else
            ++it->games;
    }
    std::stable_sort(clubs.begin(), clubs.end(), [](const ClubCnt& a, const ClubCnt& b) {
        return a.games != b.games ? a.games > b.games : clubBefore(a.club, b.club);
    });
    // Counts every member in the group, not just those with a game in order, because the number of
    // rounds a club needs is worked out from its members.
    for (ClubCnt& c : clubs)
        for (const FieldElem& e : positions)
            c.players += ClubOf(e) == c.club ? 1 : 0;
    return int(clubs.size());
}

// Members are collected in ascending position order and clubs sorted by size, which lets the
// placement below stop at the first club with a single member.
void CGroupOrderRules::CountClubPlayers(const QList<FieldElem>& positions, QList<PlayerCnt>& players)
{
    players.clear();
    for (int p = 1; p <= positions.size(); ++p) {
        const QString club = ClubOf(positions.at(p - 1));
        if (club.isEmpty())
            continue;
        auto it = std::find_if(players.begin(), players.end(), [&](const PlayerCnt& c) { return c.club == club; });
        if (it == players.end()) {
            players.append({club, 1, {p}});
        } else {
            ++it->count;
            it->positions << p;
        }
    }
    std::stable_sort(players.begin(), players.end(), [](const PlayerCnt& a, const PlayerCnt& b) {
        return a.count != b.count ? a.count > b.count : clubBefore(a.club, b.club);
    });
}

// Expects no round 0, since it would be renumbered like the others. If rounds 1, 2 and 3 hold 0, 2
// and 1 club games, they are played in the order 2, 3, 1 and renumbered, and the result is 2.
// Match numbers within a round stay.
int CGroupOrderRules::SortRoundsByClubGames(CMatchSequArray& order, const QList<FieldElem>& positions,
                                            const QList<int>& permutation)
{
    // A missing or zero entry leaves the position as it is.
    const auto through = [&](int p) {
        return p >= 1 && p <= permutation.size() && permutation.at(p - 1) > 0 ? permutation.at(p - 1) : p;
    };
    QList<int> rounds;
    QHash<int, int> clubGames;
    for (const MatchSequ& m : std::as_const(order)) {
        if (!rounds.contains(m.round))
            rounds << m.round;
        if (SameClub(positions, through(m.posA), through(m.posB)))
            ++clubGames[m.round];
    }
    std::stable_sort(rounds.begin(), rounds.end(), [&](int a, int b) {
        const int ca = clubGames.value(a), cb = clubGames.value(b);
        return ca != cb ? ca > cb : a < b;
    });
    CMatchSequArray sorted;
    int withClubGames = 0;
    for (int k = 0; k < rounds.size(); ++k) {
        withClubGames += clubGames.value(rounds.at(k)) > 0 ? 1 : 0;
        for (const MatchSequ& m : std::as_const(order))
            if (m.round == rounds.at(k))
                sorted << MatchSequ{k + 1, m.matchNum, through(m.posA), through(m.posB)};
    }
    order = sorted;
    return withClubGames;
}

// Starts at the second club: the callers already compare the number of rounds with club games
// against the need of the first one, which has the most club games. Each other club must have a
// game of its own in every one of its first RoundsFor rounds.
bool CGroupOrderRules::CheckClubRounds(const QList<ClubCnt>& clubs, const QList<FieldElem>& positions,
                                       const CMatchSequArray& order)
{
    for (int c = 1; c < clubs.size(); ++c) {
        const int rounds = RoundsFor(clubs.at(c).players);
        for (int r = 1; r <= rounds; ++r) {
            const bool met = std::any_of(order.begin(), order.end(), [&](const MatchSequ& m) {
                return m.round == r && SameClub(positions, m.posA, m.posB) &&
                       ClubOf(positions.at(m.posA - 1)) == clubs.at(c).club;
            });
            if (!met)
                return false;
        }
    }
    return true;
}

// The result maps each place of the order to the entrant who plays it. Clubmates are set against
// each other in the first-round games, the biggest clubs first, because a pairing there shapes
// where their other games fall.
void CGroupOrderRules::PlaceClubsInFirstRound(const QList<PlayerCnt>& players, int variant, int n,
                                              const CMatchSequArray& order, QList<int>& permutation)
{
    permutation = QList<int>(n, 0);
    CMatchSequArray first;
    for (const MatchSequ& m : order) {
        // Stops at the first later round, so the games must be sorted by round.
        if (m.round >= 2)
            break;
        if (m.round == 1)
            first << m;
    }
    int game = 0;
    for (const PlayerCnt& club : players) {
        if (club.count < 2 || game >= first.size())
            break;
        // Take a club at positions 2, 5 and 6 and a first round starting 1-6, 2-5. Variant 1 also
        // seats the odd member and gives places 1, 6 and 2 to entrants 2, 5 and 6; variant 2 seats
        // just the pair 2 and 5 and leaves entrant 6 to the filling below.
        const int take = variant == 2 ? club.count / 2 * 2 : club.count;
        for (int k = 0; k < take && game < first.size(); k += 2, ++game) {
            const MatchSequ& m = first.at(game);
            if (m.posA >= 1 && m.posA <= n)
                permutation[m.posA - 1] = club.positions.at(k);
            if (k + 1 < take && m.posB >= 1 && m.posB <= n)
                permutation[m.posB - 1] = club.positions.at(k + 1);
        }
    }
    QSet<int> used;
    for (int p : std::as_const(permutation))
        if (p > 0)
            used << p;
    // Open places take the unused entrants in ascending order, so the result is a full
    // permutation. The example with variant 1 and n = 6 ends as 2,6,1,3,4,5.
    int next = 1;
    for (int& p : permutation) {
        if (p != 0)
            continue;
        while (used.contains(next))
            ++next;
        p = next;
        used << next;
    }
}

// Compares neighbours at even and odd offsets in turn until a pass changes nothing. Each swap
// brings a club game one slot forward, so it ends. Only the pairings move; round and match number
// stay with the slot, which keeps the list sorted.
void CGroupOrderRules::MoveClubGamesFirstInRound(const QList<FieldElem>& positions, CMatchSequArray& order)
{
    bool changed = true;
    while (changed) {
        changed = false;
        for (int offset = 0; offset < 2; ++offset) {
            for (int i = offset; i + 1 < order.size(); i += 2) {
                MatchSequ& a = order[i];
                MatchSequ& b = order[i + 1];
                if (a.round <= 0 || a.round != b.round)
                    continue;
                if (!SameClub(positions, a.posA, a.posB) && SameClub(positions, b.posA, b.posB)) {
                    std::swap(a.posA, b.posA);
                    std::swap(a.posB, b.posB);
                    changed = true;
                }
            }
        }
    }
}

void CGroupOrderRules::ArrangeClubGames(const QList<FieldElem>& positions, CMatchSequArray& order,
                                        const AlternativeReader& readAlternative)
{
    const int n = int(positions.size());
    CMatchSequArray block, copy;
    splitRoundZero(order, block, copy);
    QList<ClubCnt> clubs;
    // No club-internal game outside round 0 means nothing to arrange, and order stays untouched.
    if (CountClubGames(positions, copy, clubs) == 0)
        return;
    const int needed = RoundsFor(clubs.first().players);
    QList<PlayerCnt> players;
    CountClubPlayers(positions, players);
    CMatchSequArray best = copy;
    int bestValue = 999;
    // Tries both placements on one base order. Without a full success the attempt with the fewest
    // club rounds stays in best, and a tie keeps the earlier one; a success replaces it regardless
    // of the value and ends the search.
    const auto tryBase = [&](const CMatchSequArray& base) {
        for (int variant = 1; variant <= 2; ++variant) {
            QList<int> perm;
            PlaceClubsInFirstRound(players, variant, n, base, perm);
            CMatchSequArray work = base;
            const int value = SortRoundsByClubGames(work, positions, perm);
            const bool success = value == needed && CheckClubRounds(clubs, positions, work);
            if (success || value < bestValue) {
                best = work;
                bestValue = value;
            }
            if (success)
                return true;
        }
        return false;
    };
    if (!tryBase(copy) && readAlternative) {
        CMatchSequArray alternative;
        // The second alternative is asked for only from 11 entrants on, and only after the first
        // was read and did not succeed either.
        if (readAlternative("Alternative1Sequence", n, alternative) && !tryBase(alternative) && n >= 11) {
            alternative.clear();
            if (readAlternative("Alternative2Sequence", n, alternative))
                tryBase(alternative);
        }
    }
    MoveClubGamesFirstInRound(positions, best);
    order = block + best;
}

// Two entries of a permutation whose entrants may change places: of one
// previous group, of different clubs.
bool CGroupOrderRules::MaySwap(const QList<FieldElem>& positions, const QList<int>& base, int i, int j)
{
    const auto at = [&](int k) -> const FieldElem* {
        const int p = base.at(k);
        return p >= 1 && p <= positions.size() ? &positions.at(p - 1) : nullptr;
    };
    const FieldElem* a = at(i);
    const FieldElem* b = at(j);
    return a && b && a->prevGroup == b->prevGroup && ClubOf(*a) != ClubOf(*b);
}

// Steps through the pairs i < j and keeps its place in i and j between calls. Started at 0, 0 with
// three entries it visits 0-1, 0-2 and 1-2. Each result differs from base by one swap, and base
// itself is not changed.
bool CGroupOrderRules::NextSingleSwap(int& i, int& j, const QList<FieldElem>& positions, const QList<int>& base,
                                      QList<int>& result)
{
    const int n = int(base.size());
    for (;;) {
        if (++j >= n) {
            ++i;
            j = i + 1;
        }
        if (i >= n || j >= n)
            return false;
        if (MaySwap(positions, base, i, j)) {
            result = base;
            std::swap(result[i], result[j]);
            return true;
        }
    }
}

// Moves base itself on by two swaps and resets i and j, so the single swaps start over from the
// new base. With four swappable entrants, 1,2,3,4 becomes 2,1,3,4 and then 2,3,1,4.
bool CGroupOrderRules::NextDoubleSwap(int& i, int& j, int& p, int& q, const QList<FieldElem>& positions,
                                      QList<int>& base, QList<int>& result)
{
    const int n = int(base.size());
    i = 0;
    j = 0;
    for (int k = 0; k < 2; ++k) {
        ++p;
        q = p + 1;
        while (q < n && !MaySwap(positions, base, p, q))
            ++q;
        // The first p without a partner ends the search. base may then already hold the first of
        // the two swaps, so it should not be used after a false return.
        if (q >= n)
            return false;
        std::swap(base[p], base[q]);
    }
    result = base;
    return true;
}

void CGroupOrderRules::ArrangeClubGamesTakenOver(const QList<FieldElem>& positions, CMatchSequArray& order)
{
    const int n = int(positions.size());
    CMatchSequArray block, copy;
    splitRoundZero(order, block, copy);
    QList<ClubCnt> clubs;
    if (CountClubGames(positions, copy, clubs) == 0)
        return;
    const int needed = RoundsFor(clubs.first().players);
    CMatchSequArray best = copy;
    int bestValue = 999;
    // Each try starts from the games as they came; only places of one previous
    // group change entrants, so the round-0 block stays what it is.
    const auto tryPermutation = [&](const QList<int>& perm) {
        CMatchSequArray work = copy;
        const int value = SortRoundsByClubGames(work, positions, perm);
        const bool success = value == needed && CheckClubRounds(clubs, positions, work);
        if (success || value < bestValue) {
            best = work;
            bestValue = value;
        }
        return success;
    };
    QList<int> base;
    for (int k = 1; k <= n; ++k)
        base << k;
    // p starts at -1 because the double swap advances it before use; j starts at 0 because the
    // single swap does the same.
    int i = 0, j = 0, p = -1, q = 0;
    QList<int> perm = base;
    bool success = tryPermutation(perm);
    // The unchanged order is tried first, then all single swaps, then a new base. p grows by two
    // per new base, which bounds the loop: 10 entrants allow at most five bases of 45 single swaps
    // each.
    while (!success) {
        if (NextSingleSwap(i, j, positions, base, perm))
            success = tryPermutation(perm);
        else if (NextDoubleSwap(i, j, p, q, positions, base, perm))
            success = tryPermutation(perm);
        else
            break;
    }
    MoveClubGamesFirstInRound(positions, best);
    order = block + best;
}
