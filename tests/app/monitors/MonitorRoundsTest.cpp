// "Nur aktuelle Runde" on a monitor: which rounds of a sub-competition the
// pairings page shows. A double elimination shows its current loser round
// beside the current main round.

#include "document/ZorDoc.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/vocab/Kinds.h"
#include "monitors/MonitorRounds.h"
#include "strings/Sprintf.h"
#include "support/ProgramFixture.h"
#include "support/TournamentBuilder.h"
#include "support/TwoDayTournament.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(MonitorRoundFilter, EachPlayModeAndTheFinals)
{
    const struct
    {
        int playMode, main, loser;
        const char* filter;
    } cases[] = {
        {PLAY_MODE_KO, 2, 0, "(Round = 2 Or Round = -1)"},
        {PLAY_MODE_GROUPS, 3, 0, "Round = 3"},
        {PLAY_MODE_SWISS, 4, 0, "Round = 4"},
        {PLAY_MODE_DOUBLE_KO, 2, -3, "(Round = 2 Or Round = -3 Or Round <= -101)"},
        {PLAY_MODE_DOUBLE_KO, 101, -5, "(Round >= 101 Or Round <= -101 Or Round = -5 Or Round = -4)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMonitorRounds::RoundFilter(c.playMode, c.main, c.loser), QString::fromLatin1(c.filter))
            << c.playMode << " " << c.main << " " << c.loser;
}

// A double elimination of eight (competition 900, sub-competition 901) in its
// second main round: game 2 of it is at a table, the loser side has played its
// first round and half of its second. finalReached: the first final is at a table too.
QString DoubleKoSql(bool finalReached)
{
    QStringList sql{zortest::TwoDaysSql()};
    sql << QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, PlayMode, GroupCnt, ParticipCnt, Status) "
                          "VALUES (900, 'Doppel-KO', 'Doppel-KO', 2, 1, 8, 1);");
    sql << QStringLiteral("INSERT INTO SubCompetitions (ID, CompID, Name, ParticipCnt, FirstPlace) "
                          "VALUES (901, 900, '1', 8, 1);");
    for (int i = 1; i <= 8; ++i)
        sql << QStringLiteral("INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position) "
                              "VALUES (%1, 'S%2', %2, 900, 901, %2);")
                   .arg(910 + i)
                   .arg(i);
    // (round, match, entrant 1, entrant 2 (0: none yet), result given, table)
    struct G
    {
        int round, match, a, b;
        bool result;
        int table;
    };
    QList<G> games{{1, 1, 1, 2, true, 0},    {1, 2, 3, 4, true, 0},  {1, 3, 5, 6, true, 0},   {1, 4, 7, 8, true, 0},
                   {2, 1, 1, 3, true, 0},    {2, 2, 5, 7, false, 5}, {3, 1, 1, 0, false, 0},  {-1, 1, 2, 4, true, 0},
                   {-1, 2, 6, 8, true, 0},   {-2, 1, 2, 3, true, 0}, {-2, 2, 6, 0, false, 0}, {-3, 1, 0, 0, false, 0},
                   {-101, 1, 4, 8, false, 0}};
    games << (finalReached ? G{101, 1, 1, 7, false, 3} : G{101, 1, 0, 0, false, 0});
    QStringList rows;
    int id = 920;
    for (const G& g : games)
        rows << QStringLiteral("(%1, 901, %2, %3, %4, %5, %6, %7, %8, 0, 0)")
                    .arg(id++)
                    .arg(g.round)
                    .arg(g.match)
                    .arg(g.a ? QString::number(910 + g.a) : QStringLiteral("NULL"),
                         g.b ? QString::number(910 + g.b) : QStringLiteral("NULL"),
                         g.result ? QStringLiteral("3") : QStringLiteral("NULL"),
                         g.result ? QStringLiteral("1") : QStringLiteral("NULL"),
                         g.table ? QString::number(g.table) : QStringLiteral("NULL"));
    sql << QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, "
                          "Table1, OnlyForClickTT, ResultTakenOver) VALUES %1;")
               .arg(rows.join(QLatin1Char(',')));
    return sql.join(QLatin1Char('\n'));
}

class MonitorRounds : public zortest::ProgramFixture
{
protected:
    void Build(bool finalReached = false)
    {
        doc = openFile(zortest::TournamentBuilder(QStringLiteral("Runden.zorx")).Sql(DoubleKoSql(finalReached)));
        ASSERT_TRUE(doc);
    }

    // The rounds of the games of the sub-competition the filter lets through, in order.
    QList<int> Shown(long sub, const QString& filter)
    {
        CMatches2Set games(doc, doc->GetDatabase());
        games.m_strFilter = zor::Sprintf(QStringLiteral("SubCompID = %ld And "), sub) + filter;
        games.Open();
        QList<int> rounds;
        for (; !games.IsEOF(); games.MoveNext())
            rounds << games.m_Round;
        std::sort(rounds.begin(), rounds.end());
        return rounds;
    }

    CZorDoc* doc = nullptr;
    const long comp = 900;
    const long sub = 901;
};

TEST_F(MonitorRounds, ADoubleEliminationShowsItsCurrentLoserRoundToo)
{
    Build();
    const CMonitorRounds rounds(doc);
    EXPECT_EQ(rounds.CurrentRound(comp, sub, false), 2);
    EXPECT_EQ(rounds.CurrentRound(comp, sub, true), -2);
    // The second main round, the second loser round (both games, one still
    // without its second entrant) and the placement game.
    EXPECT_EQ(Shown(sub, rounds.Filter(comp, sub, PLAY_MODE_DOUBLE_KO)), (QList<int>{-101, -2, -2, 2, 2}));
}

TEST_F(MonitorRounds, OnceTheFinalIsReachedTheFinalsAndTheLastLoserRoundsShow)
{
    Build(true);
    const CMonitorRounds rounds(doc);
    EXPECT_EQ(rounds.CurrentRound(comp, sub, false), 101);
    EXPECT_EQ(Shown(sub, rounds.Filter(comp, sub, PLAY_MODE_DOUBLE_KO)), (QList<int>{-101, -2, -2, -1, -1, 101}));
}

TEST_F(MonitorRounds, WithoutAnyResultTheFirstOpenRoundIsCurrent)
{
    Build();
    // The bracket of sixteen (competition 102, sub-competition 203) has no result yet.
    const CMonitorRounds rounds(doc);
    EXPECT_EQ(rounds.CurrentRound(102, 203, false), 1);
    EXPECT_EQ(rounds.CurrentRound(102, 203, true), 0);
    EXPECT_EQ(Shown(203, rounds.Filter(102, 203, PLAY_MODE_KO)), QList<int>(8, 1));
}

}  // namespace
