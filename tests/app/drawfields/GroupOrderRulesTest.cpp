// The rules that rearrange one group's order: games taken over from the
// previous stage into round 0 with the rest packed anew, and club-internal
// games into the first rounds.

#include "drawfields/GroupMatchOrder.h"
#include "drawfields/GroupOrderRules.h"

#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

namespace grouprulestest {

// Positions 1..n holding entrants 1..n with the given clubs ("" none) and previous groups.
QList<FieldElem> Group(const QStringList& clubs, const QList<long>& prevGroups = {})
{
    QList<FieldElem> positions;
    for (int i = 0; i < clubs.size(); ++i) {
        FieldElem e;
        e.position = i + 1;
        e.participant = i + 1;
        e.club = clubs.at(i).isEmpty() ? QStringLiteral("0") : clubs.at(i);
        e.prevGroup = i < prevGroups.size() ? prevGroups.at(i) : 0;
        positions << e;
    }
    return positions;
}

// Every pair once, nobody twice in a round, rounds and numbers from 0 or 1 without gaps.
void ExpectRoundRobin(int n, const CMatchSequArray& order)
{
    QSet<int> pairs;
    QMap<int, QSet<int>> busy;
    QMap<int, int> lastNumber;
    for (const MatchSequ& m : order) {
        ASSERT_TRUE(m.posA >= 1 && m.posA <= n && m.posB >= 1 && m.posB <= n && m.posA != m.posB);
        const int key = std::min(m.posA, m.posB) * 100 + std::max(m.posA, m.posB);
        EXPECT_FALSE(pairs.contains(key)) << "pair " << key << " twice";
        pairs << key;
        // Round 0 is the block of taken-over games, not a round played.
        EXPECT_FALSE(m.round > 0 && (busy[m.round].contains(m.posA) || busy[m.round].contains(m.posB)))
            << "round " << m.round << " has " << m.posA << " or " << m.posB << " twice";
        busy[m.round] << m.posA << m.posB;
        EXPECT_EQ(m.matchNum, lastNumber.value(m.round) + 1) << "round " << m.round;
        lastNumber[m.round] = m.matchNum;
    }
    EXPECT_EQ(pairs.size(), n * (n - 1) / 2);
}

int RoundOf(const CMatchSequArray& order, int a, int b)
{
    for (const MatchSequ& m : order)
        if ((m.posA == a && m.posB == b) || (m.posA == b && m.posB == a))
            return m.round;
    return -1;
}

TEST(GroupOrderRulesTest, GamesOfOnePreviousGroupGoIntoRoundZero)
{
    const struct
    {
        QList<long> prevGroups;
        int roundZero;
        int maxRounds;  // the others fit into so many rounds (not always the fewest)
    } cases[] = {
        {{1, 1, 2, 2}, 2, 2},
        {{1, 2, 1, 2}, 2, 2},
        {{1, 1, 1, 2, 2}, 4, 3},
        {{1, 1, 2, 2, 3, 3}, 3, 5},
        {{1, 1, 1, 2, 2, 2}, 6, 3},
        {{1, 2, 3, 4, 5, 6}, 0, 6},
        {{1, 1, 2, 2, 3, 3, 4, 4}, 4, 7},
        {{1, 1, 1, 2, 2, 2, 3, 3, 3}, 9, 7},
    };
    for (const auto& c : cases) {
        const int n = int(c.prevGroups.size());
        SCOPED_TRACE(n);
        const QList<FieldElem> positions = Group(QStringList(n, QString()), c.prevGroups);
        CMatchSequArray order;
        CGroupMatchOrder::GetMatchSequence(n, order, false);
        CGroupOrderRules::ArrangeTakenOverGames(positions, order);
        ExpectRoundRobin(n, order);
        int zero = 0, rounds = 0;
        for (const MatchSequ& m : order) {
            const bool sameGroup = c.prevGroups.at(m.posA - 1) == c.prevGroups.at(m.posB - 1);
            EXPECT_EQ(m.round == 0, sameGroup) << m.posA << "-" << m.posB;
            zero += m.round == 0 ? 1 : 0;
            rounds = std::max(rounds, m.round);
        }
        EXPECT_EQ(zero, c.roundZero);
        EXPECT_LE(rounds, c.maxRounds);
        // The round-0 block comes first.
        for (int i = 0; i < zero; ++i)
            EXPECT_EQ(order.at(i).round, 0);
    }
}

// The games not taken over fill planned rounds in list order; a round that
// cannot be full lowers the target of the rounds after it, and the last
// planned round takes what fits, a further round the rest.
TEST(GroupOrderRulesTest, TheRestFillsPlannedRoundsWithAFallingTarget)
{
    const struct
    {
        QList<long> prevGroups;
        QList<int> gamesPerRound;  // rounds 1, 2, ...
    } cases[] = {
        {{1, 1, 1, 1, 1, 2, 3}, {2, 2, 2, 2, 1, 2}},
        {{1, 1, 1, 1, 1, 1, 2, 2, 3}, {3, 3, 3, 3, 3, 2, 2, 1}},
        {{1, 1, 2, 2}, {2, 2}},
    };
    for (const auto& c : cases) {
        const int n = int(c.prevGroups.size());
        SCOPED_TRACE(n);
        const QList<FieldElem> positions = Group(QStringList(n, QString()), c.prevGroups);
        CMatchSequArray order;
        CGroupMatchOrder::GetMatchSequence(n, order, false);
        CGroupOrderRules::ArrangeTakenOverGames(positions, order);
        ExpectRoundRobin(n, order);
        QMap<int, int> games;
        for (const MatchSequ& m : order)
            if (m.round > 0)
                ++games[m.round];
        EXPECT_EQ(games.values(), c.gamesPerRound);
    }
}

// A group whose planned packing would search on for long still gets every
// game once, nobody twice in a round.
TEST(GroupOrderRulesTest, ALargeGroupOfFewPreviousGroupsIsPackedAllTheSame)
{
    QList<long> prevGroups;
    for (int i = 0; i < 18; ++i)
        prevGroups << (i < 10 ? 1 : i < 14 ? 2 : 3);
    const QList<FieldElem> positions = Group(QStringList(18, QString()), prevGroups);
    CMatchSequArray order;
    CGroupMatchOrder::GetMatchSequence(18, order, false);
    CGroupOrderRules::ArrangeTakenOverGames(positions, order);
    ExpectRoundRobin(18, order);
}

TEST(GroupOrderRulesTest, InAnOddGroupNobodySitsOutTwice)
{
    const QList<long> prevGroups = {1, 1, 1, 2, 2, 3, 3};
    const QList<FieldElem> positions = Group(QStringList(7, QString()), prevGroups);
    CMatchSequArray order;
    CGroupMatchOrder::GetMatchSequence(7, order, false);
    CGroupOrderRules::ArrangeTakenOverGames(positions, order);
    ExpectRoundRobin(7, order);
    QMap<int, QSet<int>> playing;
    QMap<int, int> games;
    for (const MatchSequ& m : order)
        if (m.round > 0) {
            playing[m.round] << m.posA << m.posB;
            ++games[m.round];
        }
    QList<int> sitters;
    for (auto it = games.cbegin(); it != games.cend(); ++it) {
        if (it.value() != 3)
            continue;  // only full rounds leave exactly one out
        for (int p = 1; p <= 7; ++p)
            if (!playing[it.key()].contains(p))
                sitters << p;
    }
    EXPECT_EQ(QSet<int>(sitters.begin(), sitters.end()).size(), sitters.size()) << "someone sat out twice";
}

TEST(GroupOrderRulesTest, ClubMatesMeetInTheFirstRounds)
{
    const struct
    {
        QStringList clubs;
        QList<QPair<int, int>> mates;  // club-internal games and the last round they may be in
        QList<int> latest;
    } cases[] = {
        {{"1", "2", "3", "1"}, {{1, 4}}, {1}},
        {{"1", "2", "3", "4", "1"}, {{1, 5}}, {1}},
        {{"7", "", "", "", "", "7"}, {{1, 6}}, {1}},
        // Three of one club need three rounds for their games.
        {{"1", "2", "1", "3", "4", "1"}, {{1, 3}, {1, 6}, {3, 6}}, {3, 3, 3}},
        // Two clubs of two: both meet in round 1.
        {{"1", "2", "3", "1", "2", "4"}, {{1, 4}, {2, 5}}, {1, 1}},
    };
    for (const auto& c : cases) {
        const int n = int(c.clubs.size());
        SCOPED_TRACE(c.clubs.join(u',').toStdString());
        const QList<FieldElem> positions = Group(c.clubs);
        CMatchSequArray order;
        CGroupMatchOrder::GetMatchSequence(n, order, false);
        CGroupOrderRules::ArrangeClubGames(positions, order, {});
        ExpectRoundRobin(n, order);
        for (int k = 0; k < c.mates.size(); ++k) {
            const int r = RoundOf(order, c.mates.at(k).first, c.mates.at(k).second);
            EXPECT_GE(r, 1);
            EXPECT_LE(r, c.latest.at(k)) << c.mates.at(k).first << "-" << c.mates.at(k).second;
        }
        // Within its round a club-internal game comes before the others.
        for (int i = 1; i < order.size(); ++i)
            if (order.at(i).round == order.at(i - 1).round) {
                EXPECT_FALSE(CGroupOrderRules::SameClub(positions, order.at(i).posA, order.at(i).posB) &&
                             !CGroupOrderRules::SameClub(positions, order.at(i - 1).posA, order.at(i - 1).posB));
            }
    }
}

TEST(GroupOrderRulesTest, WithoutClubMatesTheOrderStays)
{
    const QList<FieldElem> positions = Group({"1", "2", "3", "", ""});
    CMatchSequArray order, standard;
    CGroupMatchOrder::GetMatchSequence(5, standard, true);
    order = standard;
    int asked = 0;
    CGroupOrderRules::ArrangeClubGames(positions, order, [&](const char*, int, CMatchSequArray&) {
        ++asked;
        return false;
    });
    EXPECT_EQ(order, standard);
    EXPECT_EQ(asked, 0);
}

TEST(GroupOrderRulesTest, AlternativeOrdersAreTriedOnlyWhenNeededAndForLargeGroups)
{
    // Four of one club in a group of n: the standard order may not give
    // them the first three rounds; the alternatives are asked in turn.
    for (int n : {6, 12}) {
        SCOPED_TRACE(n);
        QStringList clubs(n, QString());
        for (int p : {0, 1, 2, 3})
            clubs[p] = QStringLiteral("1");
        clubs[4] = clubs[5] = QStringLiteral("2");  // a second club that must meet in round 1 too
        const QList<FieldElem> positions = Group(clubs);
        CMatchSequArray order;
        CGroupMatchOrder::GetMatchSequence(n, order, false);
        QStringList asked;
        CGroupOrderRules::ArrangeClubGames(positions, order, [&](const char* name, int, CMatchSequArray&) {
            asked << QString::fromLatin1(name);
            return false;  // a file that cannot be read ends the search
        });
        ExpectRoundRobin(n, order);
        EXPECT_LE(asked.size(), 1) << "the search ends at the first unreadable file";
    }
}

TEST(GroupOrderRulesTest, AfterATakeOverClubMatesStillMeetFirst)
{
    // Two previous groups of three; 1 and 4 (different previous groups) share a club.
    const QList<FieldElem> positions = Group({"9", "2", "3", "9", "5", "6"}, {1, 1, 1, 2, 2, 2});
    CMatchSequArray order;
    CGroupMatchOrder::GetMatchSequence(6, order, false);
    CGroupOrderRules::ArrangeTakenOverGames(positions, order);
    CGroupOrderRules::ArrangeClubGamesTakenOver(positions, order);
    ExpectRoundRobin(6, order);
    EXPECT_EQ(RoundOf(order, 1, 4), 1);
    for (const MatchSequ& m : order)
        EXPECT_EQ(m.round == 0, positions.at(m.posA - 1).prevGroup == positions.at(m.posB - 1).prevGroup);
}

// The search after a take-over: single swaps run over the pairs of one
// previous group and different clubs in order; a double swap starts them
// again on a base that keeps its two exchanges, so the swaps add up.
TEST(GroupOrderRulesTest, TheSwapsAfterATakeOverRunInOrderAndAddUp)
{
    const QList<FieldElem> positions = Group({"A", "B", "C", "A", "B", "C"}, {1, 1, 1, 2, 2, 2});
    QList<int> base{1, 2, 3, 4, 5, 6};
    int i = 0, j = 0, p = -1, q = 0;
    QList<int> result;
    const QList<QList<int>> singles = {{2, 1, 3, 4, 5, 6}, {3, 2, 1, 4, 5, 6}, {1, 3, 2, 4, 5, 6},
                                       {1, 2, 3, 5, 4, 6}, {1, 2, 3, 6, 5, 4}, {1, 2, 3, 4, 6, 5}};
    for (const QList<int>& expected : singles) {
        ASSERT_TRUE(CGroupOrderRules::NextSingleSwap(i, j, positions, base, result));
        EXPECT_EQ(result, expected);
    }
    EXPECT_FALSE(CGroupOrderRules::NextSingleSwap(i, j, positions, base, result));
    // Entries 0 and 1, then 1 and 2, exchanged in the base itself.
    ASSERT_TRUE(CGroupOrderRules::NextDoubleSwap(i, j, p, q, positions, base, result));
    EXPECT_EQ(result, (QList<int>{2, 3, 1, 4, 5, 6}));
    EXPECT_EQ(base, result);
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(0, 0));
    ASSERT_TRUE(CGroupOrderRules::NextSingleSwap(i, j, positions, base, result));
    EXPECT_EQ(result, (QList<int>{3, 2, 1, 4, 5, 6}));
    // Entry 2 finds no partner of its previous group further on.
    EXPECT_FALSE(CGroupOrderRules::NextDoubleSwap(i, j, p, q, positions, base, result));
    // Club mates of one previous group never change places.
    const QList<FieldElem> mates = Group({"A", "A", "B", "B"}, {1, 1, 2, 2});
    QList<int> four{1, 2, 3, 4};
    i = j = 0;
    EXPECT_FALSE(CGroupOrderRules::NextSingleSwap(i, j, mates, four, result));
}

}  // namespace grouprulestest
