// The order of a group's games and its adaptations.

#include "drawfields/GroupMatchOrder.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

CMatchSequArray Standard(int n, bool inverted = false)
{
    CMatchSequArray order;
    CGroupMatchOrder::GetMatchSequence(n, order, inverted);
    return order;
}

// Games keep their list order, so first() and last() on the result are the round's first and last
// stored games. A round without games gives an empty list.
CMatchSequArray OfRound(const CMatchSequArray& order, int r)
{
    CMatchSequArray games;
    for (const MatchSequ& m : order)
        if (m.round == r)
            games << m;
    return games;
}

// The stored games of a group whose place gone has left, places above it moved down.
CMatchSequArray Without(const CMatchSequArray& order, int gone)
{
    CMatchSequArray games;
    // Each game is taken by value because its places are rewritten below while the caller's order
    // stays as it is.
    for (MatchSequ m : order) {
        if (m.posA == gone || m.posB == gone)
            continue;
        // With place 3 gone, game 2-5 becomes 2-4. Round and match number are left alone, so a
        // dropped game can leave a gap in its round's numbering.
        m.posA -= m.posA > gone ? 1 : 0;
        m.posB -= m.posB > gone ? 1 : 0;
        games << m;
    }
    return games;
}

TEST(GroupMatchOrderTest, EveryGroupSizeGetsAFullRoundRobin)
{
    for (int n = 3; n <= 18; ++n) {
        for (bool inverted : {false, true}) {
            SCOPED_TRACE(testing::Message() << n << (inverted ? " inverted" : ""));
            const CMatchSequArray order = Standard(n, inverted);
            EXPECT_TRUE(CGrpMatchSequence::IsRoundRobin(n, order));
            // Reading the round count off the last game also requires the list to end with the
            // highest round.
            EXPECT_EQ(order.last().round, CGrpMatchSequence::GetRoundCount(n));
            if (inverted) {
                // Inversion may rearrange later rounds, but round 1 must be the same either way.
                EXPECT_EQ(OfRound(order, 1), OfRound(Standard(n), 1));
            }
        }
    }
}

TEST(GroupMatchOrderTest, OneMoreInAnOddGroupAddsTheSittersGames)
{
    for (bool inverted : {false, true}) {
        const CMatchSequArray stored = Standard(5, inverted);
        CMatchSequArray order;
        CGroupMatchOrder::AdaptOrderToLargerGroup(6, stored, inverted, order);
        EXPECT_TRUE(CGrpMatchSequence::IsRoundRobin(6, order));
        // The whole stored game has to reappear, with its round and number and not just its
        // pairing.
        for (const MatchSequ& m : stored)
            EXPECT_TRUE(order.contains(m)) << m.round << "/" << m.matchNum;
        for (int r = 1; r <= 5; ++r) {
            const CMatchSequArray games = OfRound(order, r);
            // Five places give 10 games and six give 15, so each of the five rounds grows from two
            // games to three. The assertion stops the test before last() could run on an empty
            // list.
            ASSERT_EQ(games.size(), 3);
            EXPECT_EQ(games.last().matchNum, 3);
            EXPECT_TRUE(games.last().posA == 6 || games.last().posB == 6);
        }
    }
}

TEST(GroupMatchOrderTest, OneMoreInAnEvenGroupKeepsTheFirstRound)
{
    const CMatchSequArray stored = Standard(4);
    CMatchSequArray order;
    // Four places need three rounds and five need five, so the stored rounds cannot simply be
    // topped up with one game each.
    CGroupMatchOrder::AdaptOrderToLargerGroup(5, stored, true, order);
    EXPECT_TRUE(CGrpMatchSequence::IsRoundRobin(5, order));
    EXPECT_EQ(OfRound(order, 1), OfRound(stored, 1));
    EXPECT_EQ(CGroupMatchOrder::FindFreePosition(5, 1, order), 5);  // the new entrant sits out
}

TEST(GroupMatchOrderTest, OneLessKeepsWhatStillMeets)
{
    // 5 to 4: the first round's pairings stay, the rest follows the order of 4.
    const CMatchSequArray five = Without(Standard(5, true), 3);
    CMatchSequArray order;
    CGroupMatchOrder::AdaptOrderToSmallerGroup(4, five, true, order);
    EXPECT_TRUE(CGrpMatchSequence::IsRoundRobin(4, order));
    for (const MatchSequ& m : OfRound(five, 1)) {
        // The match number is left out of the comparison because removing place 3 may have changed
        // what number a game should carry. The sides must still match.
        const bool kept = std::any_of(order.begin(), order.end(), [&](const MatchSequ& g) {
            return g.round == 1 && g.posA == m.posA && g.posB == m.posB;
        });
        EXPECT_TRUE(kept) << m.posA << "-" << m.posB;
    }

    // 6 to 5: every remaining game stays in its round, numbered anew.
    const CMatchSequArray six = Without(Standard(6), 2);
    // The order still holds the group of 4 from above, so the call has to replace its contents;
    // appended games would break the size check below.
    CGroupMatchOrder::AdaptOrderToSmallerGroup(5, six, true, order);
    EXPECT_TRUE(CGrpMatchSequence::IsRoundRobin(5, order));
    // Both lists are walked by the same index next, so equal length is a precondition.
    ASSERT_EQ(order.size(), six.size());
    for (int i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i].round, six[i].round);
        EXPECT_EQ(order[i].posA, six[i].posA);
    }
}

TEST(GroupMatchOrderTest, ReverseRoundsKeepsTakenOverGamesFirst)
{
    // Each entry is round, match number, then the two places. Rounds 1 to 3 become 3 to 1 and the
    // list is sorted by round again, while games within a round keep their order and numbers.
    CMatchSequArray order = {{0, 1, 1, 2}, {1, 1, 1, 3}, {1, 2, 2, 4}, {2, 1, 1, 4}, {3, 1, 3, 4}};
    CGroupMatchOrder::ReverseRounds(order);
    const CMatchSequArray expected = {{0, 1, 1, 2}, {1, 1, 3, 4}, {2, 1, 1, 4}, {3, 1, 1, 3}, {3, 2, 2, 4}};
    EXPECT_EQ(order, expected);
}

TEST(GroupMatchOrderTest, SeedGameMovesToTheLastRoundUnlessAClubGameIsInTheWay)
{
    const CMatchSequArray standard = Standard(6, true);
    // The seeds are the first pair of round 2; the round holds two more games.
    const MatchSequ seeds = OfRound(standard, 2).first();
    const int a = seeds.posA, b = seeds.posB;
    // Either side order counts, so the check still finds the game if its sides are exchanged.
    const auto isSeedGame = [&](const MatchSequ& m) {
        return (m.posA == a && m.posB == b) || (m.posA == b && m.posB == a);
    };

    CMatchSequArray order = standard;
    EXPECT_TRUE(CGroupMatchOrder::MoveSeedGameToEnd(a, b, order, {}, false));
    EXPECT_TRUE(CGrpMatchSequence::IsRoundRobin(6, order));
    const CMatchSequArray last = OfRound(order, 5);
    EXPECT_TRUE(std::any_of(last.begin(), last.end(), isSeedGame));
    EXPECT_EQ(OfRound(order, 2).first().posA, OfRound(standard, 3).first().posA);  // later rounds moved up

    // A club-internal game in the seeds' round: refused, nothing moved.
    const MatchSequ other = OfRound(standard, 2).last();
    const auto clubGame = [&](int x, int y) { return x == other.posA && y == other.posB; };
    // The assignment resets the order and passes that same object on, so the comparison below sees
    // what the call did to it.
    EXPECT_FALSE(CGroupMatchOrder::MoveSeedGameToEnd(a, b, order = standard, clubGame, false));
    EXPECT_EQ(order, standard);

    // Seeds of one club when club games come first: stays.
    EXPECT_TRUE(CGroupMatchOrder::MoveSeedGameToEnd(a, b, order, {}, true));
    EXPECT_EQ(order, standard);
}

TEST(GroupMatchOrderTest, RoundRangeAndSitOutGame)
{
    const CMatchSequArray order = {{1, 1, 1, 2}, {1, 2, 3, 4}, {2, 1, 1, 3}, {3, 1, 1, 4}};
    struct Case
    {
        int r, m;
        bool found;
        int first, last;
    };
    // The second value limits how many entries are searched: round 3 exists at index 3, yet a
    // limit of 3 covers only indexes 0 to 2 and it is not found.
    const Case cases[] = {{1, 4, true, 0, 1}, {2, 4, true, 2, 2}, {3, 3, false, 3, -1}, {4, 4, false, 4, -1}};
    for (const Case& c : cases) {
        int first = 0, last = 0;
        EXPECT_EQ(CGroupMatchOrder::FindRoundRange(c.r, c.m, order, first, last), c.found) << c.r;
        // The bounds are compared only when a range was found.
        if (c.found) {
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(last, c.last);
        }
    }
    CMatchSequArray games = {{2, 1, 1, 3}};
    int index = 1;
    // The index is both input and output: it gives the insertion point, here behind the single
    // game, and comes back one past the new game.
    CGroupMatchOrder::InsertSitOutGame(4, 2, 2, index, games);
    EXPECT_EQ(index, 2);
    // The parentheses keep the macro from splitting the braced values at their commas.
    EXPECT_EQ(games.last(), (MatchSequ{2, 2, 4, 2}));  // even round: the higher place first
}

}  // namespace
