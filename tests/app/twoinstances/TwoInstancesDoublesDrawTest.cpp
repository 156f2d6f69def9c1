// Two program windows on one file: A draws the Swiss stage of a doubles
// competition in the draw view and does not take it over yet; B unticks
// "Doppel" of one partner in the participants list, which dissolves the pair.
// A's "Übernehmen" then refuses once, naming the pair, and writes no game: no
// game may name an entry row that no longer stands for a pair.

#include "TwoInstances.h"

#include "app/tournament/TourneyFixture.h"
#include "lib/foundation/net/NetTestUtil.h"

#include "drawview/RoundCountRequest.h"
#include "drawview/ui/EvaluationView.h"
#include "foundation/vocab/Kinds.h"
#include "stringids/drawview.h"
#include "support/RawSql.h"
#include "support/TournamentBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace twoinstances;
using daythrough::DayDriver;
using zortest::Expect;

constexpr long kLeaving = 5;  // his pair is 5 / 6

// Class 1 "Herren" with twelve pairs (persons 2k-1 and 2k) and its doubles Swiss stage of three rounds.
QString doublesSql()
{
    QString sql = QStringLiteral(
        "INSERT INTO Classes (ID, Name, SingleCompetition, DoubleCompetition, MixedCompetition) VALUES "
        "(1, 'Herren', 0, -1, 0);"
        "INSERT INTO Clubs (ID, Name) VALUES (1, 'TTC Ort1'), (2, 'TTC Ort2'), (3, 'TTC Ort3'), (4, 'TTC Ort4');"
        "INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (1, NULL, 0, 0), (2, NULL, 0, 0);");
    for (int i = 1; i <= 24; ++i)
        sql += QStringLiteral("INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID, Present, PlaysDouble, "
                              "DoubleClassID) VALUES (%1, 'Spieler%2', 'A', %3, 1, -1, -1, 1);")
                   .arg(QString::number(i), QString::number(1000 + i).mid(1), QString::number(1 + i % 4));
    // Partners once both exist.
    for (int i = 1; i <= 24; ++i)
        sql += QStringLiteral("UPDATE Persons SET DoublePartnerID = %1 WHERE ID = %2;")
                   .arg(QString::number(i % 2 ? i + 1 : i - 1), QString::number(i));
    sql += QStringLiteral("INSERT INTO Competitions (ID, Name, CompType, ClassID, PlayMode, WinSets, RoundCnt, "
                          "CommonName) VALUES (1, 'Herren Doppel', %1, 1, %2, 3, 3, 'Herren Doppel');")
               .arg(QString::number(COMP_TYPE_DOUBLES), QString::number(PLAY_MODE_SWISS));
    return sql;
}

class TwoInstancesDoublesDraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        day.Start();
        channel.ports = nettest::FreePorts(2);
        ASSERT_NO_FATAL_FAILURE(JoinChannel(day, channel));
        path = zortest::TournamentBuilder(QStringLiteral("Doppel Schweizer System.zorx"))
                   .Write([](CZorDoc& doc) { tourneytest::WriteTourney(doc, tourneytest::TourneyData()); })
                   .Sql(doublesSql())
                   .Build();
        ASSERT_FALSE(path.isEmpty());
        ASSERT_NO_FATAL_FAILURE(OpenGameLists(day, port, path));
        ChannelSetup b = channel;
        b.computer = 2;
        other = std::make_unique<SecondInstance>(b);
        other->Step({QStringLiteral("participants"), path});
    }
    void TearDown() override
    {
        other.reset();
        day.Quit();
        port.VerifyAllUsed();
    }
    QString stored(const QString& sql) { return zortest::QueryRawText(path, sql); }

    zortest::ScriptedUiPort port;
    DayDriver day{port};
    ChannelSetup channel;
    std::unique_ptr<SecondInstance> other;
    QString path;
};

TEST_F(TwoInstancesDoublesDraw, APairDissolvedElsewhereStopsTheTakeOverOfTheDraw)
{
    // A: the draw view, the doubles stage chosen (three rounds) and drawn, not taken over.
    port.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { r.value = 3; });
    ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Auslosung")));
    auto* draw = day.ActiveView<CEvaluationView>();
    ASSERT_NE(draw, nullptr);
    day.Pick(draw->CompetitionBox(), QStringLiteral("Herren Doppel"));
    ASSERT_EQ(draw->EntrantList()->GetItemCount(), 12) << "twelve pairs wait for the draw";
    port.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
    ASSERT_TRUE(day.Menu(QStringLiteral("Auslosung"), QStringLiteral("Starten")));
    ASSERT_EQ(draw->EntrantList()->GetItemCount(), 0) << "every pair placed";
    port.VerifyAllUsed();
    const QString pairRow = stored(
        QStringLiteral("SELECT ID FROM CompPlayers WHERE CompID = 1 And (PartID1 = %1 Or PartID2 = %1)").arg(kLeaving));
    EXPECT_FALSE(pairRow.isEmpty()) << "loading the first stage enters its pairs";

    // B: "Doppel" of player 5 unticked in his row, stored with Return: the pair is dissolved.
    other->Step({QStringLiteral("tick"), QString::number(kLeaving), QStringLiteral("Doppel")});
    other->Step({QStringLiteral("return")});
    other->Step({QStringLiteral("verify")});
    ASSERT_EQ(stored(QStringLiteral("SELECT ifnull(DoublePartnerID, 0) FROM Persons WHERE ID = %1").arg(kLeaving)),
              QStringLiteral("0"))
        << "the pair is dissolved; plays doubles: "
        << stored(QStringLiteral("SELECT PlaysDouble FROM Persons WHERE ID = %1").arg(kLeaving)).toStdString();

    // A: "Übernehmen" refuses once, naming the pair, and writes no game.
    port.ExpectBox(Expect::Id(IDS_DRAWVIEW_CHANGED_MEANWHILE));
    const qsizetype boxes = port.Boxes().size();
    ASSERT_TRUE(day.Menu(QStringLiteral("Auslosung"), QStringLiteral("Übernehmen")));
    port.VerifyAllUsed();
    ASSERT_EQ(port.Boxes().size(), boxes + 1) << "told once";
    const QString told = port.Boxes().last().text;
    EXPECT_TRUE(told.contains(QStringLiteral("Spieler005"))) << told.toStdString();
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM Games WHERE RefID1 Is Not Null Or RefID2 Is Not Null")),
              QStringLiteral("0"))
        << "no game is written";
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM Games g WHERE (g.RefID1 Is Not Null And g.RefID1 Not In "
                                    "(SELECT ID FROM CompPlayers)) Or (g.RefID2 Is Not Null And g.RefID2 Not In "
                                    "(SELECT ID FROM CompPlayers))")),
              QStringLiteral("0"))
        << "no game against an entry that is gone";
    EXPECT_NE(stored(QStringLiteral("SELECT ifnull(Status, 0) FROM Competitions WHERE ID = 1")),
              QString::number(COMP_STATUS_STARTED))
        << "the stage does not run";
    ListsSeen seen = SeeLists(day);
    EXPECT_TRUE(seen.callable.isEmpty()) << "nothing to call:\n" << seen.Text().toStdString();
}

}  // namespace
