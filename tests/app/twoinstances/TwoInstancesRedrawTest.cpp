// Two program windows on one file: A re-draws a group stage whose games B
// has begun to play. A's "Übernehmen" asks whether the results of the
// pairings that do not meet again may go; while that question stands, B types
// the result of another game in its current list. A's "Ja" then writes
// nothing and says so once: no result typed at B is lost, and A's board shows
// the stored groups again, as the word says.

#include "TwoInstances.h"

#include "app/tournament/TourneyFixture.h"
#include "lib/foundation/net/NetTestUtil.h"

#include "drawfields/CompField.h"
#include "drawview/DrawBoard.h"
#include "drawview/ui/EvaluationView.h"
#include "foundation/vocab/Kinds.h"
#include "runtime/Random.h"
#include "stringids/drawview.h"
#include "stringids/meanwhile.h"
#include "support/RawSql.h"
#include "support/TournamentBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace twoinstances;
using daythrough::DayDriver;
using zortest::Expect;

// Class 1 "Herren" with eight players and its singles in two groups.
QString groupsSql()
{
    QString sql = QStringLiteral(
        "INSERT INTO Classes (ID, Name, SingleCompetition, DoubleCompetition, MixedCompetition) VALUES "
        "(1, 'Herren', -1, 0, 0);"
        "INSERT INTO Clubs (ID, Name) VALUES (1, 'TTC Ort1'), (2, 'TTC Ort2'), (3, 'TTC Ort3'), (4, 'TTC Ort4');"
        "INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (1, NULL, 0, 0), (2, NULL, 0, 0), "
        "(3, NULL, 0, 0), (4, NULL, 0, 0);");
    for (int i = 1; i <= 8; ++i)
        sql += QStringLiteral("INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID, Present, PlaysSingle) "
                              "VALUES (%1, 'Spieler%2', 'A', %3, 1, -1, -1);")
                   .arg(QString::number(i), QString::number(1000 + i).mid(1), QString::number(1 + i % 4));
    sql +=
        QStringLiteral("INSERT INTO Competitions (ID, Name, CompType, ClassID, PlayMode, NextPlayMode, GroupCnt, "
                       "WinSets, CommonName) VALUES (1, 'Herren Einzel', %1, 1, %2, %3, 2, 3, 'Herren Einzel');")
            .arg(QString::number(COMP_TYPE_SINGLES), QString::number(PLAY_MODE_GROUPS), QString::number(PLAY_MODE_KO));
    return sql;
}

class TwoInstancesRedraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        day.Start();
        channel.ports = nettest::FreePorts(2);
        ASSERT_NO_FATAL_FAILURE(JoinChannel(day, channel));
        path = zortest::TournamentBuilder(QStringLiteral("Gruppen neu ausgelost.zorx"))
                   .Write([](CZorDoc& doc) { tourneytest::WriteTourney(doc, tourneytest::TourneyData()); })
                   .Sql(groupsSql())
                   .Build();
        ASSERT_FALSE(path.isEmpty());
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
    // B calls the game to a table and types 3:1 into its result cell.
    void playAtB(const QString& game, int table)
    {
        other->Step({QStringLiteral("call"), game, QString::number(table)});
        other->Step({QStringLiteral("result"), game, QStringLiteral("3:1"), QStringLiteral("5,7,-5,9")});
        other->Step({QStringLiteral("verify")});
    }
    // A: "Starten" with "Nein" to the seeding list, every entrant placed.
    void startAtA(CEvaluationView* draw, unsigned seed)
    {
        zor::SRand(seed);
        port.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
        ASSERT_TRUE(day.Menu(QStringLiteral("Auslosung"), QStringLiteral("Starten")));
        ASSERT_EQ(draw->EntrantList()->GetItemCount(), 0) << "every player placed";
    }

    zortest::ScriptedUiPort port;
    DayDriver day{port};
    ChannelSetup channel;
    std::unique_ptr<SecondInstance> other;
    QString path;
};

TEST_F(TwoInstancesRedraw, AResultTypedAtBWhileARedrawsQuestionStandsIsNotLost)
{
    // A: the groups drawn and taken over.
    ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Auslosung")));
    auto* draw = day.ActiveView<CEvaluationView>();
    ASSERT_NE(draw, nullptr);
    day.Pick(draw->CompetitionBox(), QStringLiteral("Herren Einzel"));
    ASSERT_EQ(draw->EntrantList()->GetItemCount(), 8);
    ASSERT_NO_FATAL_FAILURE(startAtA(draw, 1));
    ASSERT_TRUE(day.Menu(QStringLiteral("Auslosung"), QStringLiteral("Übernehmen")));
    port.VerifyAllUsed();
    const QStringList games =
        stored(QStringLiteral("SELECT group_concat(ID) FROM (SELECT ID FROM Games WHERE RefID1 Is Not Null And "
                              "RefID2 Is Not Null ORDER BY ID)"))
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    ASSERT_EQ(games.size(), 12) << "two groups of four";

    // B plays three games of each group, once its lists show the draw.
    ASSERT_TRUE(other->WaitForLists([&](const ListsSeen& seen) { return seen.callable.size() == 12; }));
    for (int i : {0, 1, 2, 6, 7, 8})
        ASSERT_NO_FATAL_FAILURE(playAtB(games[i], 1));
    const QString results = QStringLiteral("SELECT count(*) FROM Games WHERE ResultWon Is Not Null");
    ASSERT_EQ(stored(results), QStringLiteral("6"));

    // A: the draw deleted and made anew; while the question about the results stands, B plays another game.
    ASSERT_TRUE(day.Menu(QStringLiteral("Auslosung"), QStringLiteral("Löschen")));
    ASSERT_NO_FATAL_FAILURE(startAtA(draw, 4711));
    const QString played = stored(QStringLiteral("SELECT group_concat(ID || ':' || ResultWon || ':' || ResultLost) "
                                                 "FROM (SELECT * FROM Games ORDER BY ID)"));
    port.AnswerAfter(IDYES, Expect::Id(IDS_DRAWVIEW_REDRAW_RESULTS), [&] { playAtB(games[3], 2); });
    port.ExpectBox(Expect::Id(IDS_MW_RECORD_CHANGED_NAMELESS));
    const qsizetype boxes = port.Boxes().size();
    ASSERT_TRUE(day.Menu(QStringLiteral("Auslosung"), QStringLiteral("Übernehmen")));
    port.VerifyAllUsed();
    EXPECT_EQ(port.Boxes().size(), boxes + 2) << "the question, then told once";
    EXPECT_EQ(stored(results), QStringLiteral("7")) << "no result is lost";
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM Games WHERE ID In (%1) And ResultWon Is Not Null")
                         .arg(QStringList(games.mid(0, 4) + games.mid(6, 3)).join(QLatin1Char(',')))),
              QStringLiteral("7"))
        << "the games B played keep their results; before the question: " << played.toStdString();
    // The word says the window shows what is stored: A's board holds the stored groups, not the refused draw,
    // and leaving the window asks nothing.
    EXPECT_FALSE(draw->Board()->HoldsDrawNotTakenOver());
    QStringList board;
    for (const FieldElem& p : draw->Board()->Field()->Positions())
        board << QStringLiteral("%1/%2=%3").arg(p.group).arg(p.position).arg(p.participant);
    board.sort();
    QStringList file = stored(QStringLiteral("SELECT group_concat(s.GroupNum || '/' || c.Position || '=' || c.ID) "
                                             "FROM CompPlayers c JOIN SubCompetitions s ON s.ID = c.SubCompID "
                                             "WHERE c.CompID = 1"))
                           .split(QLatin1Char(','));
    file.sort();
    EXPECT_EQ(board, file) << "the board's groups are the file's";
}

}  // namespace
