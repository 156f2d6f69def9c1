// A late entry into a class whose Swiss stage is running: the question says
// the player joins with the next round and that nothing of the draw has to be
// changed; the stage keeps running, so a result of a game already drawn is
// stored; and the next round drawn enters the late entrant into the stage. A player who
// leaves the class still stops the stage as before.

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"
#include "drawview/DrawBoardRounds.h"
#include "drawview/RoundCountRequest.h"
#include "games/CompFilter.h"
#include "games/CurrentListEdits.h"
#include "games/GameCellChecks.h"
#include "players/ClassClubAssignment.h"

#include "drawfields/CompField.h"
#include "support/TextLiteral.h"
#include "stringids/drawview.h"

using namespace entriestest;
using namespace zor::drawview;
using zortest::Expect;

namespace {

class LateSwissEntryTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        Class(2, "Senioren");
        for (long c = 1; c <= 4; ++c)
            Club(c, qPrintable(QStringLiteral("TTC Ort%1").arg(c)));
        for (int i = 1; i <= 8; ++i)
            Person(i, qPrintable(QStringLiteral("Spieler%1").arg(i, 3, 10, QLatin1Char('0'))), "A", 1 + i % 4, 1);
        // The late one, in another class so far.
        Person(9, "Nachzügler", "Nick", 1, 2);
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(PLAY_MODE_SWISS)},
              {"WinSets", S(3)},
              {"RoundCnt", S(3)},
              {"CommonName", T("Herren Einzel")}});
    }
    // Round 1 drawn and taken over on the board.
    void drawFirstRound(CDrawBoard& board)
    {
        ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { r.value = 3; });
        ASSERT_TRUE(board.SelectCompetition({1}));
        ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
        board.StartDraw();
        board.TakeOver();
        ASSERT_EQ(GetLong("Competitions", 1, "Status"), COMP_STATUS_STARTED);
        ASSERT_EQ(CountRows(db, "Games", QStringLiteral("Round = 1 And RefID1 Is Not Null And RefID2 Is Not Null")), 4);
    }
    long gameOfRound1(int matchNum)
    {
        return FieldOf(db, "Games", QStringLiteral("Round = 1 And MatchNum = %1").arg(matchNum), "ID").ToLong();
    }
    long entryOf(long person)
    {
        return FieldOf(db, "CompPlayers", QStringLiteral("CompID = 1 And PartID1 = %1").arg(person), "ID").ToLong();
    }
};

TEST_F(LateSwissEntryTest, TheStageKeepsRunningAndTheNextRoundTakesTheLateEntrantIn)
{
    CDrawBoard board(doc.get());
    ASSERT_NO_FATAL_FAILURE(drawFirstRound(board));

    ui.Answer(IDYES, Expect::Text(QStringLiteral("Mindestens ein Wettbewerb der selektierten Klasse")));
    CClassClubAssignment(doc.get()).SetClass({9}, 1);
    ui.VerifyAllUsed();
    ASSERT_FALSE(ui.Boxes().isEmpty());
    const QString asked = ui.Boxes().last().text;
    EXPECT_TRUE(asked.contains(zortest::u("ab der nächsten Runde mit"))) << asked.toStdString();
    EXPECT_FALSE(asked.contains(QStringLiteral("aktualisiert werden"))) << asked.toStdString();
    EXPECT_EQ(GetLong("Persons", 9, "ClassID"), 1);
    EXPECT_EQ(GetLong("Competitions", 1, "Status"), COMP_STATUS_STARTED) << "the stage keeps running";

    // The games drawn stay playable: none is refused, and a result typed as in the current list is stored.
    for (int m = 1; m <= 4; ++m)
        EXPECT_EQ(gamelist::RefuseReasons(doc.get(), gameOfRound1(m), gamelist::Callable), 0u) << m;
    CCurrentListEdits edits(doc.get());
    EXPECT_EQ(edits.EnterResult(
                  gameOfRound1(1), QStringLiteral("3:1"),
                  {QStringLiteral("11:5"), QStringLiteral("11:7"), QStringLiteral("5:11"), QStringLiteral("11:9")}),
              CCurrentListEdits::Edit::Stored);
    EXPECT_EQ(GetLong("Games", gameOfRound1(1), "ResultWon"), 3);
    // The rest of round 1 played.
    for (int m = 2; m <= 4; ++m)
        Set("Games", gameOfRound1(m), {{"ResultWon", S(3)}, {"ResultLost", S(0)}});

    // Round 2, drawn on the board, enters him into the stage. (Pairing him into that round is not done yet.)
    ASSERT_TRUE(CDrawBoardRounds(board).SelectRound(2));
    board.StartDraw();
    board.TakeOver();
    const long late = entryOf(9);
    ASSERT_GT(late, 0) << "the late entrant has his row";
    EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 9);
    EXPECT_EQ(CountRows(db, "Games", QStringLiteral("Round = 1 And (RefID1 = %1 Or RefID2 = %1)").arg(late)), 0)
        << "round 1 stays as it was played";
}

TEST_F(LateSwissEntryTest, APlayerLeavingTheRunningStageStillStopsIt)
{
    CDrawBoard board(doc.get());
    ASSERT_NO_FATAL_FAILURE(drawFirstRound(board));
    ui.Answer(IDYES, Expect::Text(QStringLiteral("Mindestens ein Wettbewerb der bisherigen Klasse")));
    // His drawn row stays where it is, as the players list says.
    ui.ExpectBox(Expect::Text(zortest::u("wurden nicht geändert")));
    CClassClubAssignment(doc.get()).SetClass({8}, 2);
    ui.VerifyAllUsed();
    EXPECT_TRUE(Get("Competitions", 1, "Status").IsNull()) << "the draw has to be made again";
}

}  // namespace
