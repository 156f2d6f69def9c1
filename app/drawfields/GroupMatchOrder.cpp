/*
 * Builds and reshapes the game list of a single group purely in memory. A fresh order comes from
 * CGrpMatchSequence; when a group has gained or lost one entrant, either the stored order is kept
 * and patched, or only its first-round pairings survive inside a fresh order, depending on whether
 * the new size is even. Reversing rounds and moving the seeded game shift whole rounds and
 * renumber them to match their new places. Several steps find round boundaries by comparing
 * neighbours, so the lists must arrive sorted by round.
 */
#include "drawfields/GroupMatchOrder.h"

#include <QSet>

#include <algorithm>

void CGroupMatchOrder::GetMatchSequence(int n, CMatchSequArray& order, bool inverted)
{
    order.clear();
    CGrpMatchSequence::MatchSequence(n, order);
    if (inverted)
        CGrpMatchSequence::InvertMatchSequence(n, order);
}

int CGroupMatchOrder::FindFreePosition(int n, int r, const CMatchSequArray& order)
{
    QSet<int> playing;
    for (const MatchSequ& m : order)
        if (m.round == r)
            playing << m.posA << m.posB;
    for (int p = 1; p <= n; ++p)
        if (!playing.contains(p))
            return p;
    return 0;
}

// Scans backwards and relies on ascending rounds. For rounds 1,1,2,2,3 with r = 2 and m = 5 it
// yields first 2 and last 3. Without a game of round r, last stays -1 while first still tells
// where such a game would belong.
bool CGroupMatchOrder::FindRoundRange(int r, int m, const CMatchSequArray& order, int& first, int& last)
{
    m = std::min<int>(m, int(order.size()));
    last = -1;
    first = 0;
    for (int i = m - 1; i >= 0; --i) {
        const int round = order.at(i).round;
        if (round == r && last < 0)
            last = i;
        if (round < r) {
            first = i + 1;
            break;
        }
    }
    return last >= first;
}

void CGroupMatchOrder::InsertSitOutGame(int n, int r, int number, int& index, CMatchSequArray& order)
{
    const int c = FindFreePosition(n, r, order);
    if (c == 0)
        return;
    int c2 = 0;
    {
        QSet<int> playing;
        for (const MatchSequ& m : order)
            if (m.round == r)
                playing << m.posA << m.posB;
        for (int p = c + 1; p <= n && c2 == 0; ++p)
            if (!playing.contains(p))
                c2 = p;
    }
    if (c2 == 0)
        return;  // nobody else sits out: no game to add
    order.insert(index, r % 2 == 1 ? MatchSequ{r, number, c, c2} : MatchSequ{r, number, c2, c});
    ++index;
}

void CGroupMatchOrder::MapOntoStoredFirstRound(int n, const CMatchSequArray& stored, bool inverted, bool freeForNew,
                                               CMatchSequArray& order)
{
    CMatchSequArray first;
    for (const MatchSequ& m : stored)
        if (m.round == 1)
            first << m;
    GetMatchSequence(n, order, inverted);
    // perm[i] is the position that plays place i + 1 of the new order; 0 marks a place still open.
    QList<int> perm(n, 0);
    int next = 0;
    for (const MatchSequ& m : order) {
        // Games are matched by number from the front. The first differing number or the end of
        // either round 1 stops the mapping, and the places left open are filled below.
        if (m.round != 1 || next >= first.size() || m.matchNum != first.at(next).matchNum)
            break;
        perm[m.posA - 1] = first.at(next).posA;
        perm[m.posB - 1] = first.at(next).posB;
        ++next;
    }
    QSet<int> used;
    for (int p : perm)
        if (p > 0)
            used << p;
    bool newPlaced = !freeForNew;
    for (int i = 0; i < n; ++i) {
        if (perm.at(i) != 0)
            continue;
        // In a grown group the first open place goes to whoever has no stored first-round game:
        // from 4 to 5 entrants, with all four playing round 1, that is position 5.
        int p = newPlaced ? 0 : FindFreePosition(n, 1, first);
        newPlaced = true;
        if (p == 0 || used.contains(p)) {  // more than one place unmapped: the smallest unused
            p = 1;
            while (used.contains(p))
                ++p;
        }
        perm[i] = p;
        used << p;
    }
    for (MatchSequ& m : order) {
        if (m.round > 0) {
            m.posA = perm.at(m.posA - 1);
            m.posB = perm.at(m.posB - 1);
        }
    }
}

void CGroupMatchOrder::AdaptOrderToLargerGroup(int n, const CMatchSequArray& stored, bool inverted,
                                               CMatchSequArray& order)
{
    // A round robin of 4 has three rounds and one of 5 has five, so the stored rounds cannot
    // simply be extended. From 3 to 4 the three rounds stay and each gains a game.
    if (n % 2 == 1) {
        MapOntoStoredFirstRound(n, stored, inverted, true, order);
        return;
    }
    order = stored;
    // After the last game of every round the one who sat out meets the new entrant.
    for (int i = 0; i < order.size(); ++i) {
        const MatchSequ game = order.at(i);
        if (i + 1 < order.size() && order.at(i + 1).round == game.round)
            continue;
        // Growing from 3 to 4, the stored rounds 1-2, 1-3 and 2-3 gain 3-4, 4-2 and 1-4.
        int index = i + 1;
        InsertSitOutGame(n, game.round, game.matchNum + 1, index, order);
        // index now stands past the inserted game, so the loop goes on with the next round;
        // without an insertion i keeps its value.
        i = index - 1;
    }
}

void CGroupMatchOrder::AdaptOrderToSmallerGroup(int n, const CMatchSequArray& stored, bool inverted,
                                                CMatchSequArray& order)
{
    if (n % 2 == 0) {
        MapOntoStoredFirstRound(n, stored, inverted, false, order);
        return;
    }
    // The number of rounds stays the same when an even group loses one entrant, so only the
    // numbers within each round have to close up.
    order = stored;
    int round = -1, number = 0;
    for (MatchSequ& m : order) {
        if (m.round != round) {
            round = m.round;
            number = 0;
        }
        m.matchNum = ++number;
    }
}

void CGroupMatchOrder::ReverseRounds(CMatchSequArray& order)
{
    CMatchSequArray result;
    int maxRound = 0;
    for (const MatchSequ& m : order) {
        if (m.round == 0)
            result << m;
        maxRound = std::max(maxRound, m.round);
    }
    for (int r = maxRound; r >= 1; --r) {
        for (MatchSequ m : order) {
            if (m.round == r) {
                m.round = maxRound + 1 - r;
                result << m;
            }
        }
    }
    order = result;
}

bool CGroupMatchOrder::MoveSeedGameToEnd(int seedA, int seedB, CMatchSequArray& order,
                                         const std::function<bool(int, int)>& clubGame, bool keepClubSeeds)
{
    if (seedA <= 0 || seedB <= 0 || order.isEmpty())
        return true;
    const int last = order.last().round;
    int d = -1;
    for (int i = int(order.size()) - 1; i >= 0; --i) {
        const MatchSequ& m = order.at(i);
        if ((m.posA == seedA && m.posB == seedB) || (m.posA == seedB && m.posB == seedA)) {
            d = m.round;
            break;
        }
    }
    if (d <= 0 || d == last || keepClubSeeds)
        return true;
    CMatchSequArray moved, rest;
    for (const MatchSequ& m : order) {
        if (m.round == d) {
            // Tested before order is changed, so a refusal leaves the caller's list as it was.
            if (clubGame && clubGame(m.posA, m.posB))
                return false;
            moved << m;
        } else
            rest << m;
    }
    // With five rounds and the seeded game in round 2, rounds 3, 4 and 5 become 2, 3 and 4, and
    // the moved round becomes 5.
    for (MatchSequ& m : rest)
        if (m.round > d)
            --m.round;
    for (MatchSequ& m : moved)
        m.round = last;
    order = rest + moved;
    return true;
}
