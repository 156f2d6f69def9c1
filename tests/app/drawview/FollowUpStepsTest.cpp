// Elimination follow-up stages drawn by the draw view on real files: after
// four groups whose first two advance, the group winners take the seed
// places and each runner-up goes into the half away from its group's
// winner, whether by "Starten", by "Setzliste anwenden", step by step or by
// the older single-step commands.

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"
#include "drawview/DrawSeeding.h"
#include "drawview/DrawSteps.h"
#include "drawview/OlderDrawCommands.h"

#include "drawfields/CompField.h"
#include "drawfields/KoField.h"
#include "stringids/drawview2.h"
#include "stringids/progress.h"
#include "support/RawSql.h"

#include <set>

using namespace entriestest;
using namespace zor::drawview;
using namespace zor::draw;
using zortest::Expect;

namespace {

// Builds a small tournament file for each test, loads one of its stages into a draw board and, for
// the final, checks where the eight qualifiers land. The fixture writes the qualifiers as
// CompPlayers rows 201 to 208, and the field's positions hold those row ids, so the helpers look
// placements up by row and not by player. The seeding, step and command objects live for a single
// call and work on the test's one board, which links one action to the next. Tests of the final
// call Load first and check the winners before the runners-up, because the second check relies on
// the first.
constexpr long kFinal = 2;
constexpr int kGroups = 4;

class FollowUpStepsTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        for (long c = 1; c <= 8; ++c)
            Club(c, qPrintable(QStringLiteral("TTC Ort%1").arg(c)));
        // Players 1 to 8 each have a club of their own and 9 to 16 get club 0. The finalists are
        // players 1 to 8, so no two of them share a club and the group is what ties a runner-up to
        // a winner.
        for (long p = 1; p <= 16; ++p)
            Person(p, qPrintable(QStringLiteral("Spieler%1").arg(p, 2, 10, QLatin1Char('0'))), "A", p <= 8 ? p : 0, 1,
                   {{"TTRValue", S(2000 - int(p) * 10)}});
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(PLAY_MODE_GROUPS)},
              {"GroupCnt", S(kGroups)},
              {"WinSets", S(3)},
              {"CommonName", T("Herren Einzel")}});
        Comp(kFinal, "Herren Einzel Endrunde", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(PLAY_MODE_KO)},
              {"WinSets", S(3)},
              {"CommonName", T("Herren Einzel")},
              {"ParticipCnt", S(2 * kGroups)}});
        // Links the groups to the final. OlderCommandsOfAFirstStage clears this value again to get
        // a stage without a successor.
        Set("Competitions", 1, {{"NextCompID", L(kFinal)}});
        // Group g (1..4): winner player g, runner-up player 4 + g; the winners are seeds 1..4.
        for (long g = 1; g <= kGroups; ++g) {
            Row("CompPlayers", 200 + g, kFinal, g, 0,
                {{"PrevGroupRank", S(1)},
                 {"PrevGroupNum", S(int(g))},
                 {"PrevRankOffset", S(0)},
                 {"SetPosition", S(int(g))},
                 {"TTRValue", S(2000 - int(g) * 10)},
                 {"OnWaitingList", Yes(false)}});
            // A runner-up gets no SetPosition. Its value matches the player's own: for group 1,
            // 1960 - 10 = 1950, which is also 2000 - 5 * 10 for player 5.
            Row("CompPlayers", 204 + g, kFinal, 4 + g, 0,
                {{"PrevGroupRank", S(2)},
                 {"PrevGroupNum", S(int(g))},
                 {"PrevRankOffset", S(0)},
                 {"TTRValue", S(1960 - int(g) * 10)},
                 {"OnWaitingList", Yes(false)}});
        }
    }
    // Takes the CompPlayers row id, such as 201 for the winner of group 1, and returns the
    // zero-based field position, or -1 while the row is not placed.
    int PositionOf(const CDrawBoard& board, long row) const
    {
        for (int i = 0; i < board.Field()->GetPosCount(); ++i)
            if (board.Field()->Position(i).participant == row)
                return i;
        return -1;
    }
    // Every winner on a seed place, seeds 1 and 2 on their own.
    void ExpectWinnersSeeded(const CDrawBoard& board)
    {
        // Seeds 3 and 4 may come out in either order, so winners 3 and 4 are only required to
        // stand on one of the four seed places. Seed numbers count from 0 here.
        std::set<int> seedPlaces;
        for (int k = 0; k < kGroups; ++k)
            seedPlaces.insert(CKoField::GetSeedPosition(k, 2 * kGroups));
        EXPECT_EQ(PositionOf(board, 201), CKoField::GetSeedPosition(0, 2 * kGroups));
        EXPECT_EQ(PositionOf(board, 202), CKoField::GetSeedPosition(1, 2 * kGroups));
        for (long g = 1; g <= kGroups; ++g)
            EXPECT_TRUE(seedPlaces.count(PositionOf(board, 200 + g))) << "winner of group " << g;
    }
    // Every runner-up placed in the other half than its group's winner.
    void ExpectRunnersUpAway(const CDrawBoard& board)
    {
        // The field has 2 * kGroups = 8 places, so positions 0 to 3 are one half and 4 to 7 the
        // other. A winner at 0 needs its runner-up at 4 or higher.
        const int half = kGroups;
        for (long g = 1; g <= kGroups; ++g) {
            // A winner that is not placed would give -1 and count as the first half, hence
            // ExpectWinnersSeeded has to run before this helper.
            const int winner = PositionOf(board, 200 + g);
            const int second = PositionOf(board, 204 + g);
            ASSERT_GE(second, 0) << "runner-up of group " << g;
            EXPECT_NE(winner < half, second < half) << "group " << g << ": " << winner << " / " << second;
        }
    }
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but still runs
    // on.
    void Load(CDrawBoard& board)
    {
        ASSERT_TRUE(board.SelectCompetition({kFinal}));
        ASSERT_TRUE(board.Stage().followUp);
        ASSERT_EQ(board.Stage().fieldClass, FieldClass::Ko);
        ASSERT_EQ(board.Entrants().GetItemCount(), 2 * kGroups);
    }
};

TEST_F(FollowUpStepsTest, StartSeedsTheWinnersAndSendsRunnersUpIntoTheOtherHalf)
{
    CDrawBoard board(doc.get());
    Load(board);
    board.StartDraw();
    EXPECT_EQ(board.Entrants().GetItemCount(), 0);
    ExpectWinnersSeeded(board);
    ExpectRunnersUpAway(board);
    EXPECT_EQ(board.State().Unsaved(), UnsavedDraw::Unsaved);
}

TEST_F(FollowUpStepsTest, ApplyingTheListPlacesTheWholeFirstRankOnly)
{
    CDrawBoard board(doc.get());
    Load(board);
    CDrawSeeding(board).ApplySettingList();
    ExpectWinnersSeeded(board);
    // Applying the list is not a full draw: rows 205 to 208 stay unplaced and are the four
    // entrants still listed below.
    for (long g = 1; g <= kGroups; ++g)
        EXPECT_EQ(PositionOf(board, 204 + g), -1) << "runners-up are no seeds";
    EXPECT_EQ(board.Entrants().GetItemCount(), kGroups);
}

TEST_F(FollowUpStepsTest, StepByStepRunsTheRanksInTurnAndRefusesAMissingRank)
{
    CDrawBoard board(doc.get());
    Load(board);
    // The plan has one step per group rank, 1 for the winners and 2 for the runners-up, with one
    // text for each.
    const StepPlan plan = CDrawSteps(board).Begin();
    ASSERT_EQ(plan.mode, kStepsKoWinners);
    EXPECT_EQ(plan.first, 1);
    EXPECT_EQ(plan.last, 2);
    EXPECT_EQ(plan.texts.size(), 2);

    // RunStep returns 0 on success and -1 on failure. Each call uses a new CDrawSteps, so step 2
    // cannot rely on members set by step 1.
    ASSERT_EQ(CDrawSteps(board).RunStep(kStepsKoWinners, 1), 0);
    ExpectWinnersSeeded(board);
    EXPECT_EQ(board.Entrants().GetItemCount(), kGroups);
    ASSERT_EQ(CDrawSteps(board).RunStep(kStepsKoWinners, 2), 0);
    ExpectRunnersUpAway(board);
    EXPECT_EQ(board.State().Unsaved(), UnsavedDraw::Unsaved);

    // Rank 2 is placed: running it again fails with the draw's message, nothing moves.
    const QList<FieldElem> before = board.Field()->Positions();
    // The answer must be scripted before the call, since the box appears while the step runs.
    ui.Answer(IDOK, Expect::Id(IDS_SWISS_DRAW_FAILED));
    EXPECT_EQ(CDrawSteps(board).RunStep(kStepsKoWinners, 2), -1);
    for (int i = 0; i < before.size(); ++i)
        EXPECT_EQ(board.Field()->Position(i).participant, before[i].participant) << i;
    CDrawSteps(board).RunStep(0, 0);
}

TEST_F(FollowUpStepsTest, OlderCommandsNameTheirRankAndRunOneAtATime)
{
    CDrawBoard board(doc.get());
    Load(board);
    EXPECT_FALSE(COlderDrawCommands(board).DirectQualifiersCommand().enabled) << "no directly qualified in this stage";
    COlderDrawCommands::OlderCommand winners = COlderDrawCommands(board).GroupWinnersCommand();
    EXPECT_EQ(winners.text, unsigned(IDS_DRAWVIEW_OLD_GROUP_WINNERS));
    EXPECT_TRUE(winners.enabled);
    COlderDrawCommands::OlderCommand second = COlderDrawCommands(board).RunnersUpCommand();
    EXPECT_EQ(second.text, unsigned(IDS_DRAWVIEW_OLD_RUNNERS_UP));
    EXPECT_FALSE(second.enabled) << "the winners come first";

    COlderDrawCommands(board).PlaceGroupWinnersNow();
    ExpectWinnersSeeded(board);
    // A command is a snapshot of the moment it was asked for, so it is fetched again after placing
    // instead of reusing the earlier variables.
    EXPECT_FALSE(COlderDrawCommands(board).GroupWinnersCommand().enabled);
    ASSERT_TRUE(COlderDrawCommands(board).RunnersUpCommand().enabled);
    COlderDrawCommands(board).PlaceRunnersUpNow();
    ExpectRunnersUpAway(board);
    EXPECT_FALSE(COlderDrawCommands(board).RunnersUpCommand().enabled);
}

TEST_F(FollowUpStepsTest, OlderCommandsOfAFirstStage)
{
    struct Case
    {
        const char* what;
        int playMode;
        unsigned winnersText;
        unsigned runnersText;
    };
    const Case cases[] = {
        {"groups", PLAY_MODE_GROUPS, IDS_DRAWVIEW_OLD_GROUP_HEADS, IDS_DRAWVIEW_OLD_SECOND_BEST},
        {"elimination", PLAY_MODE_KO, IDS_DRAWVIEW_OLD_BEST, IDS_DRAWVIEW_OLD_SECOND_BEST},
    };
    for (const Case& c : cases) {
        // The row is changed before the board is built, so each case loads its own play mode.
        Set("Competitions", 1, {{"PlayMode", S(c.playMode)}, {"NextCompID", N()}});
        CDrawBoard board(doc.get());
        ASSERT_TRUE(board.SelectCompetition({1})) << c.what;
        EXPECT_EQ(COlderDrawCommands(board).GroupWinnersCommand().text, c.winnersText) << c.what;
        EXPECT_EQ(COlderDrawCommands(board).RunnersUpCommand().text, c.runnersText) << c.what;
        EXPECT_FALSE(COlderDrawCommands(board).RunnersUpCommand().enabled) << c.what << ": nothing placed yet";
        // Only the group stage offers its first command at this point; for elimination it is named
        // but disabled.
        EXPECT_EQ(COlderDrawCommands(board).GroupWinnersCommand().enabled, c.playMode == PLAY_MODE_GROUPS) << c.what;
    }
}

}  // namespace
