// A first stage drawn on the board and not taken over leaves the tournament
// file as it was, to the byte, whatever road the board takes: the reload an
// entries' change asks for, F5, the draw started, deleted, started again and
// left with "Nein", the stage chosen again. Taken over at the end, the draw is
// written. A table over the play modes.

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"
#include "drawview/DrawSeeding.h"
#include "drawview/RoundCountRequest.h"
#include "drawview/SettingListRequest.h"
#include "players/ClassClubAssignment.h"

#include "competitions/CompEntries.h"

#include "drawfields/CompField.h"
#include "stringids/drawview.h"

#include <QFile>

#include <functional>

using namespace entriestest;
using namespace zor::drawview;
using zortest::Expect;

namespace {

class DrawNotTakenOverTest : public EntriesTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        ClubsAndPlayers(10);
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(GetParam())}, {"WinSets", S(3)}, {"RoundCnt", S(3)}, {"CommonName", T("Herren Einzel")}});
    }
    QByteArray bytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void noSeedingList() { ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST)); }
    void TearDown() override
    {
        board.reset();
        EntriesTest::TearDown();
    }
    // The class's players are entered (10 rows); then a class assignment brings player 11 from class 2.
    void bringLateEntrant()
    {
        Class(2, "Senioren");
        Person(11, "Nachzügler", "Nick", 1, 2);
        ASSERT_TRUE(CCompEntries(doc.get()).EnterParticipants(1, COMP_TYPE_SINGLES, 1, 0, false, nullptr));
        ASSERT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 10);
        CClassClubAssignment(doc.get()).SetClass({11}, 1);
        ui.VerifyAllUsed();
    }
    long rowOf11() { return CountRows(db, "CompPlayers", QStringLiteral("CompID = 1 And PartID1 = 11")); }
    void chooseStage()
    {
        if (GetParam() == PLAY_MODE_SWISS)
            ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest&) {});
        ASSERT_TRUE(board->SelectCompetition({1}));
    }
    std::unique_ptr<CDrawBoard> board;
};

TEST_P(DrawNotTakenOverTest, NoRoadOfTheBoardWritesBeforeTheTakeOver)
{
    CDrawBoard board(doc.get());
    if (GetParam() == PLAY_MODE_SWISS)
        ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { EXPECT_EQ(r.value, 4); });
    // The first choice enters the class's players (the entries are the file's from then on).
    ASSERT_TRUE(board.SelectCompetition({1}));
    ASSERT_EQ(board.Entrants().GetItemCount(), 10);
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());
    const struct
    {
        const char* road;
        std::function<void()> run;
    } roads[] = {
        {"the reload on an entries' change", [&] { board.EntriesChanged(); }},
        {"F5", [&] { board.Refresh(); }},
        {"drawn",
         [&] {
             noSeedingList();
             board.StartDraw();
             ASSERT_EQ(board.Entrants().GetItemCount(), 0);
             ASSERT_EQ(board.State().Unsaved(), UnsavedDraw::Unsaved);
         }},
        {"the draw deleted",
         [&] {
             board.DeleteDraw();
             ASSERT_TRUE(board.State().IsEmpty());
         }},
        {"drawn again, the stage chosen again and the draw not kept",
         [&] {
             noSeedingList();
             board.StartDraw();
             ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_UNSAVED));
             // A Swiss stage without a round asks its count again: confirmed as it stands, the file keeps its bytes.
             if (GetParam() == PLAY_MODE_SWISS)
                 ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { EXPECT_EQ(r.value, 4); });
             ASSERT_TRUE(board.SelectCompetition({1}));
         }},
        {"drawn, left undecided, then F5",
         [&] {
             noSeedingList();
             board.StartDraw();
             ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_UNSAVED));
             board.OnDeactivate();
             board.Refresh();
         }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        r.run();
        ui.VerifyAllUsed();
        EXPECT_EQ(CountRows(db, "Games"), 0);
        EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("Position Is Not Null")), 0);
        EXPECT_TRUE(bytes() == before) << "the file changed";
    }

    noSeedingList();
    board.StartDraw();
    board.TakeOver();
    EXPECT_GT(CountRows(db, "Games"), 0);
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("Position Is Not Null")), 10);
}

// A late entrant (player 11, assigned to the class after its players were
// entered): choosing the stage, drawing it with him and leaving the draw
// writes nothing: he has no row and the count stays 10 until the take-over
// writes both with the draw.
TEST_P(DrawNotTakenOverTest, ALateEntrantOfAFirstStageIsWrittenOnlyWithTheTakeOver)
{
    ASSERT_NO_FATAL_FAILURE(bringLateEntrant());
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());
    board = std::make_unique<CDrawBoard>(doc.get());
    const struct
    {
        const char* road;
        std::function<void()> run;
    } roads[] = {
        {"the stage chosen",
         [&] {
             chooseStage();
             ASSERT_EQ(board->Entrants().GetItemCount(), 11);
         }},
        {"the reload on an entries' change", [&] { board->EntriesChanged(); }},
        {"the region columns shown",
         [&] {
             board->AreaColumns().ShowAreaColumn(zor::draw::COL_REGION, true);
             ASSERT_EQ(board->Entrants().GetItemCount(), 11);
         }},
        {"F5",
         [&] {
             board->Refresh();
             ASSERT_EQ(board->Entrants().GetItemCount(), 11);
         }},
        {"drawn",
         [&] {
             noSeedingList();
             board->StartDraw();
             ASSERT_EQ(board->Entrants().GetItemCount(), 0);
             int placed = 0;
             for (const auto& p : board->Field()->Positions())
                 placed += p.participant > 0 ? 1 : 0;
             EXPECT_EQ(placed, 11) << "the late entrant is drawn too";
         }},
        {"the draw deleted",
         [&] {
             board->DeleteDraw();
             ASSERT_EQ(board->Entrants().GetItemCount(), 11);
         }},
        {"drawn again and left with the stage chosen again",
         [&] {
             noSeedingList();
             board->StartDraw();
             ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_UNSAVED));
             chooseStage();
         }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        r.run();
        ui.VerifyAllUsed();
        EXPECT_EQ(rowOf11(), 0) << "no row for the late entrant";
        EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 10);
        EXPECT_TRUE(bytes() == before) << "the file changed";
    }

    noSeedingList();
    board->StartDraw();
    board->TakeOver();
    ui.VerifyAllUsed();
    EXPECT_EQ(rowOf11(), 1);
    EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 11);
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("CompID = 1 And Position Is Not Null")), 11);
    EXPECT_GT(CountRows(db, "Games"), 0);
    EXPECT_EQ(board->State().Unsaved(), UnsavedDraw::None);
}

// A seeding list names entries: stored with the late entrant as the first
// seed, it writes his entry (and the count) first.
TEST_P(DrawNotTakenOverTest, ASeedingListStoredWithALateEntrantWritesHisEntryFirst)
{
    ASSERT_NO_FATAL_FAILURE(bringLateEntrant());
    board = std::make_unique<CDrawBoard>(doc.get());
    ASSERT_NO_FATAL_FAILURE(chooseStage());
    ui.AnswerDialog<SettingListRequest>(IDOK, [&](SettingListRequest& r) {
        r.count = 1;
        const QList<long> late = Ids("CompPlayers", QStringLiteral("CompID = 1 And PartID1 = 11"));
        ASSERT_EQ(late.size(), 1) << "his entry is in the file when the list is asked";
        r.ids = {late.first()};
    });
    ASSERT_TRUE(CDrawSeeding(*board).OpenSettingListDialog());
    ui.VerifyAllUsed();
    EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 11);
    const QList<long> late = Ids("CompPlayers", QStringLiteral("CompID = 1 And PartID1 = 11"));
    ASSERT_EQ(late.size(), 1);
    EXPECT_EQ(GetLong("CompPlayers", late.first(), "SetPosition"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    PlayModes, DrawNotTakenOverTest, ::testing::Values(PLAY_MODE_KO, PLAY_MODE_GROUPS, PLAY_MODE_SWISS),
    [](const ::testing::TestParamInfo<int>& info) {
        return std::string(info.param == PLAY_MODE_KO ? "Ko" : info.param == PLAY_MODE_GROUPS ? "Groups" : "Swiss");
    });

}  // namespace
