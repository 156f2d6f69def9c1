// The draw board taking over the first draw of a Swiss stage in groups: the
// groups, the places and the round-1 games are one operation, so a game that
// cannot be written leaves none of them behind.

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"
#include "drawview/RoundCountRequest.h"

#include "drawfields/CompField.h"
#include "stringids/drawview.h"
#include "support/CommitCounter.h"
#include "support/RawSql.h"

using namespace entriestest;
using namespace zor::drawview;
using zortest::Expect;

namespace {

class SwissGroupsBoardTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        ClubsAndPlayers(21);
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(PLAY_MODE_SWISS)},
              {"NextPlayMode", S(PLAY_MODE_KO)},
              {"WinSets", S(3)},
              {"GroupCnt", S(2)},
              {"RoundCnt", S(3)},
              {"CommonName", T("Herren Einzel")}});
    }
    long Count(const char* table, const QString& criteria = QString()) { return CountRows(db, table, criteria); }
    // Selects competition 1 and draws it (no seeding list).
    void Draw(CDrawBoard& board)
    {
        ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest&) {});
        ASSERT_TRUE(board.SelectCompetition({1}));
        ASSERT_EQ(board.Stage().fieldClass, FieldClass::SwissGroups);
        ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
        board.StartDraw();
        ASSERT_EQ(board.Entrants().GetItemCount(), 0);
    }
};

TEST_F(SwissGroupsBoardTest, TheFirstDrawWritesGroupsPlacesAndAllRoundRows)
{
    CDrawBoard board(doc.get());
    Draw(board);
    board.TakeOver();
    EXPECT_EQ(Count("SubCompetitions", QStringLiteral("CompID = 1")), 2);
    EXPECT_EQ(Count("CompPlayers", QStringLiteral("Position Is Null Or SubCompID Is Null")), 0);
    // 11 + 10 entrants: 6 + 5 games in each round (6 rounds by default for
    // groups of this size), round 1 paired.
    EXPECT_EQ(Count("Games"), 6 * 11);
    EXPECT_EQ(Count("Games", QStringLiteral("Round = 1 And RefID1 Is Not Null")), 11);
}

TEST_F(SwissGroupsBoardTest, AGameThatCannotBeWrittenLeavesNoGroupsAndNoPlaces)
{
    zortest::ExecRaw(path, QStringLiteral("CREATE TRIGGER NoNewGames BEFORE INSERT ON Games "
                                          "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    CDrawBoard board(doc.get());
    Draw(board);
    EXPECT_ANY_THROW(board.TakeOver());
    EXPECT_EQ(Count("SubCompetitions"), 0);
    EXPECT_EQ(Count("CompPlayers", QStringLiteral("Position Is Not Null Or SubCompID Is Not Null")), 0);
    EXPECT_EQ(Count("Games"), 0);
}

TEST_F(SwissGroupsBoardTest, TheDrawOfARoundFollowsTheGroupWithTheFewestRounds)
{
    {
        CDrawBoard board(doc.get());
        Draw(board);
        board.TakeOver();
    }
    // Both groups stand at round 3 (rounds 1 and 2 played, 3 paired), but
    // the first group plays 2 rounds only, the second 4; the competition
    // holds 3 (not its largest group's count, which loading must not write).
    zortest::ExecRaw(
        path,
        QStringLiteral(
            "UPDATE SubCompetitions SET RoundCnt = CASE GroupNum WHEN 1 THEN 2 ELSE 4 END WHERE CompID = 1;"
            "UPDATE Competitions SET RoundCnt = 3 WHERE ID = 1;"
            "UPDATE Games SET RefID1 = (SELECT r.RefID1 FROM Games r WHERE r.SubCompID = Games.SubCompID And "
            "r.Round = 1 And r.MatchNum = Games.MatchNum), RefID2 = (SELECT r.RefID2 FROM Games r WHERE "
            "r.SubCompID = Games.SubCompID And r.Round = 1 And r.MatchNum = Games.MatchNum) WHERE Round In (2, 3);"
            "UPDATE Games SET ResultWon = 3, ResultLost = 1 WHERE Round <= 2;"
            "DELETE FROM Games WHERE Round > 4;"));
    const quint32 counter = zortest::FileChangeCounter(path);
    {
        zortest::CommitCounter commits(db);
        CDrawBoard board(doc.get());
        ASSERT_TRUE(board.SelectCompetition({1}));
        EXPECT_EQ(board.State().ShownRound(), 3);
        EXPECT_EQ(board.State().CurrentRound(), 3);
        // Round 3 lies past the first group's last round: neither drawn nor taken over.
        const CommandState st = board.Commands();
        EXPECT_FALSE(st.start);
        EXPECT_FALSE(st.takeOver);
        EXPECT_EQ(commits.Commits(), 0) << "loading the stage writes nothing";
    }
    EXPECT_EQ(zortest::FileChangeCounter(path), counter);
    EXPECT_EQ(Count("Competitions", QStringLiteral("ID = 1 And RoundCnt = 3")), 1);
}

}  // namespace
