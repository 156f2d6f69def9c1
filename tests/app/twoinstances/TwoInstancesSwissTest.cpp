// Two program windows on one file whose class plays a running Swiss stage:
// B enters a late player into the class after the question that the draw must
// then be brought up to date; the stage's status is cleared. A still lists the
// unplayed games of round 1 (the callable list holds every game with both
// sides and neither table nor result), but its table cell refuses the call
// once, saying that the draw is not finished, and no table is taken.
//
// B's late entry runs the class assignment the participants list's class
// command runs, in B's process; the command's class chooser has no step here.

#include "TwoInstances.h"

#include "app/tournament/TourneyFixture.h"
#include "lib/foundation/net/NetTestUtil.h"

#include "drawview/DrawBoard.h"
#include "games/ui/MatchesView.h"
#include "drawview/RoundCountRequest.h"
#include "foundation/vocab/Kinds.h"
#include "stringids/drawview.h"
#include "support/RawSql.h"
#include "support/TextLiteral.h"
#include "support/TournamentBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace twoinstances;
using daythrough::DayDriver;
using zortest::Expect;

constexpr long kLatePerson = 9;
constexpr long kClass = 1;

// Class 1 "Herren" with eight players and its singles Swiss stage of three
// rounds; player 9 is in class 2 so far; four tables.
QString swissSql()
{
    QString sql = QStringLiteral(
        "INSERT INTO Classes (ID, Name, SingleCompetition, DoubleCompetition, MixedCompetition) VALUES "
        "(1, 'Herren', -1, 0, 0), (2, 'Senioren', -1, 0, 0);"
        "INSERT INTO Clubs (ID, Name) VALUES (1, 'TTC Ort1'), (2, 'TTC Ort2'), (3, 'TTC Ort3'), (4, 'TTC Ort4');"
        "INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES "
        "(1, NULL, 0, 0), (2, NULL, 0, 0), (3, NULL, 0, 0), (4, NULL, 0, 0);");
    for (int i = 1; i <= 9; ++i)
        sql += QStringLiteral("INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID, Present, PlaysSingle) "
                              "VALUES (%1, 'Spieler%2', 'A', %3, %4, -1, -1);")
                   .arg(QString::number(i), QString::number(100 + i).mid(1), QString::number(1 + i % 4),
                        QString::number(i == kLatePerson ? 2 : kClass));
    sql += QStringLiteral("INSERT INTO Competitions (ID, Name, CompType, ClassID, PlayMode, WinSets, RoundCnt, "
                          "CommonName) VALUES (1, 'Herren Einzel', %1, 1, %2, 3, 3, 'Herren Einzel');")
               .arg(QString::number(COMP_TYPE_SINGLES), QString::number(PLAY_MODE_SWISS));
    return sql;
}

class TwoInstancesSwiss : public ::testing::Test
{
protected:
    void SetUp() override
    {
        day.Start();
        channel.ports = nettest::FreePorts(2);
        ASSERT_NO_FATAL_FAILURE(JoinChannel(day, channel));
        // Round 1 drawn and taken over on the draw board, as the draw view does it.
        port.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { r.value = 3; });
        port.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
        path = zortest::TournamentBuilder(QStringLiteral("Schweizer System.zorx"))
                   .Write([](CZorDoc& doc) { tourneytest::WriteTourney(doc, tourneytest::TourneyData()); })
                   .Sql(swissSql())
                   .Write([](CZorDoc& doc) {
                       zor::drawview::CDrawBoard board(&doc);
                       ASSERT_TRUE(board.SelectCompetition({1}));
                       board.StartDraw();
                       board.TakeOver();
                   })
                   .Build();
        ASSERT_FALSE(path.isEmpty());
        port.VerifyAllUsed();
        ASSERT_EQ(status(), QString::number(COMP_STATUS_STARTED)) << "the stage runs";
        ASSERT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT COUNT(*) FROM Games WHERE Round = 1 And "
                                                             "RefID1 Is Not Null And RefID2 Is Not Null")),
                  QStringLiteral("4"))
            << "round 1 is drawn";
        ASSERT_NO_FATAL_FAILURE(OpenGameLists(day, port, path));
        ChannelSetup b = channel;
        b.computer = 2;
        other = std::make_unique<SecondInstance>(b);
        other->Step({QStringLiteral("open"), path});
    }
    void TearDown() override
    {
        other.reset();
        day.Quit();
        port.VerifyAllUsed();
    }
    QString stored(const QString& sql) { return zortest::QueryRawText(path, sql); }
    QString status() { return stored(QStringLiteral("SELECT Status FROM Competitions WHERE ID = 1")); }
    long gameOfRound1(int matchNum)
    {
        return stored(QStringLiteral("SELECT ID FROM Games WHERE Round = 1 And MatchNum = %1").arg(matchNum)).toLong();
    }

    zortest::ScriptedUiPort port;
    DayDriver day{port};
    ChannelSetup channel;
    std::unique_ptr<SecondInstance> other;
    QString path;
};

TEST_F(TwoInstancesSwiss, ALateEntryInBStopsTheStageAndARefusesToCallItsGame)
{
    const long game = gameOfRound1(1);
    ASSERT_GT(game, 0);
    ListsSeen seen;
    ASSERT_TRUE(WaitForLists(
        day, [game](const ListsSeen& s) { return s.callable.contains(game); }, &seen))
        << "A lists the drawn game as callable:\n"
        << seen.Text().toStdString();

    // B: player 9 joins the class; the question says the draw must then be brought up to date.
    other->Step({QStringLiteral("answeryes"), QStringLiteral("muss anschließend die Auslosung")});
    other->Step({QStringLiteral("setclass"), QString::number(kLatePerson), QString::number(kClass)});
    other->Step({QStringLiteral("verify")});
    ASSERT_EQ(stored(QStringLiteral("SELECT ClassID FROM Persons WHERE ID = %1").arg(kLatePerson)),
              QString::number(kClass));
    EXPECT_TRUE(status().isEmpty()) << "the stage must be drawn again";

    // A: the game's table cell does not open; the call is refused once.
    CMatchesView* callable = GameList(day, gamelist::Callable);
    ASSERT_NE(callable, nullptr);
    const int row = int(callable->RowIDs().indexOf(game));
    ASSERT_GE(row, 0) << "A still lists the game";
    const int column = callable->GetVisibleColumnPos(gamelist::ColTable1);
    ASSERT_GE(column, 0);
    port.ExpectBox(Expect::Text(zortest::u("Spiele des Wettbewerbs 'Herren Einzel' können nicht aufgerufen werden, "
                                           "weil die Auslosung noch nicht abgeschlossen ist.")));
    day.EditCell(callable->GetList(), row, column);
    port.VerifyAllUsed();
    EXPECT_FALSE(callable->GetList()->IsEditing()) << "no table cell opens";
    EXPECT_TRUE(stored(QStringLiteral("SELECT Table1 FROM Games WHERE ID = %1").arg(game)).isEmpty())
        << "no table is taken";
}

}  // namespace
