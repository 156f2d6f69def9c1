// Seeds placed by the draw view on real files: the two best of an
// elimination stage on their own places and the next range drawn among the
// following seed positions, group heads one per group and then layers, Swiss
// seeds pairing the best with the weakest seeded, and the step-by-step draw
// run one step at a time through the board.

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"
#include "drawview/DrawSteps.h"
#include "drawview/RoundCountRequest.h"
#include "drawview/SettingListRequest.h"

#include "competitions/CompEntries.h"
#include "drawfields/CompField.h"
#include "drawfields/GroupField.h"
#include "drawfields/KoField.h"
#include "stringids/drawview.h"
#include "support/RawSql.h"

using namespace entriestest;
using namespace zor::drawview;
using namespace zor::draw;
using zortest::Expect;

namespace {

// Fixture for draws run in steps: a test adds players, enters them into competition 1, creates the
// board and lets Load write the seeds and read them back. Every RunStep call goes to a fresh
// CDrawSteps on the same board, so what one step leaves for the next must be reachable through the
// board. The checks then look up each player's position on the board's field.
class SeedStepsTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        // Club IDs 1 to 8 must exist before Players runs, since it deals its players out over
        // exactly these.
        for (long c = 1; c <= 8; ++c)
            Club(c, qPrintable(QStringLiteral("TTC Ort%1").arg(c)));
    }
    void Players(int n)
    {
        // Player IDs run from 1 and the zero-padded names sort in the same order. Clubs repeat
        // after eight: player 9 (i = 8) gets club 1 again, like player 1.
        for (int i = 0; i < n; ++i)
            Person(1 + i, qPrintable(QStringLiteral("Spieler%1").arg(1 + i, 3, 10, QLatin1Char('0'))), "A", 1 + i % 8,
                   1);
    }
    void Competition(int playMode, Values more = {})
    {
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(playMode)}, {"WinSets", S(3)}, {"CommonName", T("Herren Einzel")}});
        if (more.size())
            Set("Competitions", 1, more);
        // The file holds the class's entries (the board enters a stage without any only with its take-over).
        CCompEntries(doc.get()).EnterParticipants(1, COMP_TYPE_SINGLES, 1, 0, false, nullptr);
    }
    // Players 1..n become the seeds 1..n of competition 1.
    void Seeds(int n)
    {
        // Both %1 take the same k, so player 3 gets SetPosition 3. The statement goes to the file
        // directly, past the board, which therefore has to load again to see it.
        for (int k = 1; k <= n; ++k)
            zortest::ExecRaw(
                path,
                QStringLiteral("UPDATE CompPlayers SET SetPosition = %1 WHERE CompID = 1 And PartID1 = %1").arg(k));
    }
    // The index of the position holding the participant row of player p.
    int PositionOf(CDrawBoard& board, long player)
    {
        // The field stores IDs of CompPlayers rows, not player IDs, so the player is translated
        // first.
        const long row = zortest::QueryRawInt(
            path, QStringLiteral("SELECT ID FROM CompPlayers WHERE CompID = 1 And PartID1 = %1").arg(player));
        for (int i = 0; i < board.Field()->GetPosCount(); ++i)
            if (board.Field()->Position(i).participant == row)
                return i;
        // -1 means the player stands nowhere on the field; the tests use it to show that a later
        // seed has not been placed too early.
        return -1;
    }
    // Loads competition 1 with n seeds (the loaded list is checked again).
    void Load(CDrawBoard& board, int seeds)
    {
        ASSERT_TRUE(board.SelectCompetition({1}));
        Seeds(seeds);
        ASSERT_TRUE(board.LoadCompetition(0));
    }
};

TEST_F(SeedStepsTest, EliminationStepsSetTheTwoBestAndDrawTheThirdOntoSeedPlaces)
{
    Players(8);
    Competition(PLAY_MODE_KO);
    CDrawBoard board(doc.get());
    Load(board, 3);
    const StepPlan plan = CDrawSteps(board).Begin();
    ASSERT_EQ(plan.mode, kStepsKoFirst);
    EXPECT_EQ(plan.texts.size(), 3);
    EXPECT_FALSE(board.Commands().start) << "the view's commands wait for the step dialog";

    // The first step settles seeds 1 and 2 only. GetSeedPosition counts seeds from 0, so seed 1 is
    // index 0 in the field of 8.
    ASSERT_EQ(CDrawSteps(board).RunStep(kStepsKoFirst, 1), 0);
    EXPECT_EQ(PositionOf(board, 1), CKoField::GetSeedPosition(0, 8));
    EXPECT_EQ(PositionOf(board, 2), CKoField::GetSeedPosition(1, 8));
    EXPECT_EQ(PositionOf(board, 3), -1);
    ASSERT_EQ(CDrawSteps(board).RunStep(kStepsKoFirst, 2), 0);
    const int third = PositionOf(board, 3);
    // The third seed is drawn between the places of seed indexes 2 and 3, so either one is right
    // and the test must accept both.
    EXPECT_TRUE(third == CKoField::GetSeedPosition(2, 8) || third == CKoField::GetSeedPosition(3, 8)) << third;
    EXPECT_EQ(PositionOf(board, 4), -1) << "the fourth entrant stays unseeded";
    // Three of the eight entrants are placed, which leaves five in the list.
    EXPECT_EQ(board.Entrants().GetItemCount(), 5);

    ASSERT_EQ(CDrawSteps(board).RunStep(kStepsKoFirst, kStepRest), 0);
    EXPECT_EQ(board.Entrants().GetItemCount(), 0);
    EXPECT_EQ(board.State().Unsaved(), UnsavedDraw::Unsaved);
    // RunStep(0, 0) closes the run. Only after it does the test expect the take-over command to be
    // open.
    ASSERT_EQ(CDrawSteps(board).RunStep(0, 0), 0);
    EXPECT_TRUE(board.Commands().takeOver);
}

TEST_F(SeedStepsTest, GroupHeadsOnePerGroupThenLayers)
{
    // Four groups, ten seeds: heads, a layer of four, a layer of two.
    Players(16);
    Competition(PLAY_MODE_GROUPS, {{"GroupCnt", S(4)}});
    CDrawBoard board(doc.get());
    Load(board, 10);
    auto* groups = dynamic_cast<CGroupField*>(board.Field());
    ASSERT_NE(groups, nullptr);
    ASSERT_EQ(groups->GetGroupCount(), 4);
    const StepPlan plan = CDrawSteps(board).Begin();
    ASSERT_EQ(plan.mode, kStepsGroupsFirst);
    // Ten seeds over four groups fill 4 + 4 + 2 places, hence three steps.
    EXPECT_EQ(plan.last, 3);

    ASSERT_EQ(CDrawSteps(board).RunStep(kStepsGroupsFirst, 1), 0);
    // The parentheses matter: this is four zeros, while braces would make a list of the two values
    // 4 and 0.
    QList<int> headsPerGroup(4, 0);
    for (long p = 1; p <= 4; ++p) {
        const int pos = PositionOf(board, p);
        ASSERT_GE(pos, 0) << p;
        int first = 0, end = 0;
        for (int g = 1; g <= 4; ++g) {
            // Groups are numbered from 1 and the counters from 0. Counting per group also catches
            // two heads landing in the same group, which would give a 2 and a 0.
            groups->GetGroupRange(g, first, end);
            if (pos == first)
                ++headsPerGroup[g - 1];
        }
    }
    EXPECT_EQ(headsPerGroup, (QList<int>{1, 1, 1, 1})) << "each head on the first place of its own group";
    EXPECT_EQ(PositionOf(board, 5), -1);

    ASSERT_EQ(CDrawSteps(board).RunStep(kStepsGroupsFirst, 2), 0);
    for (long p = 5; p <= 8; ++p)
        EXPECT_GE(PositionOf(board, p), 0) << p;
    EXPECT_EQ(PositionOf(board, 9), -1);
    ASSERT_EQ(CDrawSteps(board).RunStep(kStepsGroupsFirst, 3), 0);
    EXPECT_GE(PositionOf(board, 9), 0);
    EXPECT_GE(PositionOf(board, 10), 0);
    EXPECT_EQ(board.Entrants().GetItemCount(), 6);
    CDrawSteps(board).RunStep(0, 0);
}

TEST_F(SeedStepsTest, SwissSeedsPairTheBestWithTheWeakestSeeded)
{
    Players(7);
    Competition(PLAY_MODE_SWISS, {{"RoundCnt", S(3)}});
    CDrawBoard board(doc.get());
    // The answer is queued before Load so that it is ready when the stage asks for its round
    // count.
    ui.AnswerDialog<RoundCountRequest>(IDOK);
    Load(board, 7);
    const StepPlan plan = CDrawSteps(board).Begin();
    ASSERT_EQ(plan.mode, kStepsSwiss);
    ASSERT_EQ(CDrawSteps(board).RunStep(kStepsSwiss, 1), 0);
    QList<int> positions;
    for (long p = 1; p <= 7; ++p)
        positions << PositionOf(board, p);
    // Neighbouring positions form a pairing: seeds 1 and 7 take 0 and 1, seeds 2 and 6 take 2 and
    // 3, seeds 3 and 5 take 4 and 5. Seed 4 is left at 6 without an opponent.
    EXPECT_EQ(positions, (QList<int>{0, 2, 4, 6, 5, 3, 1}));
    CDrawSteps(board).RunStep(0, 0);
}

TEST_F(SeedStepsTest, StartPlacesGroupHeadsWithoutMissingService)
{
    Players(12);
    Competition(PLAY_MODE_GROUPS, {{"GroupCnt", S(3)}});
    CDrawBoard board(doc.get());
    Load(board, 3);
    // StartDraw runs the whole draw in one call, so no entrant may remain afterwards, seeded or
    // not.
    board.StartDraw();
    EXPECT_EQ(board.Entrants().GetItemCount(), 0);
    auto* groups = dynamic_cast<CGroupField*>(board.Field());
    ASSERT_NE(groups, nullptr);
    for (long p = 1; p <= 3; ++p) {
        const int pos = PositionOf(board, p);
        bool head = false;
        for (int g = 1; g <= 3; ++g) {
            int first = 0, end = 0;
            groups->GetGroupRange(g, first, end);
            head = head || pos == first;
        }
        EXPECT_TRUE(head) << p;
    }
}

TEST_F(SeedStepsTest, NoSeedingListAsksBeforeTheSteps)
{
    Players(8);
    Competition(PLAY_MODE_KO);
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    // No seeds were written here, so Begin has to ask; cancelling yields kStepsNone.
    ui.Answer(IDCANCEL, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
    EXPECT_EQ(CDrawSteps(board).Begin().mode, kStepsNone);
    EXPECT_TRUE(board.Commands().start) << "nothing started: the commands stay";

    // OK makes a list through the seeding dialog; the steps then start with it.
    ui.Answer(IDOK, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
    // The answer names CompPlayers rows in seed order, so player 1 becomes seed 1 and player 2
    // seed 2.
    ui.AnswerDialog<SettingListRequest>(IDOK, [&](SettingListRequest& r) {
        r.count = 2;
        r.ids = {
            zortest::QueryRawInt(path, QStringLiteral("SELECT ID FROM CompPlayers WHERE CompID = 1 And PartID1 = 1")),
            zortest::QueryRawInt(path, QStringLiteral("SELECT ID FROM CompPlayers WHERE CompID = 1 And PartID1 = 2"))};
    });
    EXPECT_EQ(CDrawSteps(board).Begin().mode, kStepsKoFirst);
    // Reading the file itself shows that the dialog's list was stored, with exactly two seeded
    // rows.
    EXPECT_EQ(zortest::QueryRawInt(
                  path, QStringLiteral("SELECT count(*) FROM CompPlayers WHERE CompID = 1 And SetPosition > 0")),
              2);
}

}  // namespace
