// The group division dialog, the step dialog and the draw options page as
// widgets: Cancel after changes leaves the group field as it was, OK stores
// the edited division and moves the placed entrants into it, the step
// dialog ticks the steps the view reports done and ends with "Schließen",
// the options page keeps its couplings. With ZOR_SCREENSHOT_DIR set,
// pictures of the three are written there.

#include "ResourceIds.h"
#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"
#include "drawview/HandPlacing.h"
#include "drawview/DrawOptions.h"
#include "drawview/GroupDivisionCommand.h"
#include "drawview/GroupsRequest.h"
#include "drawview/ui/EvaluationPage.h"
#include "drawview/ui/EvaluationStepsDlg.h"
#include "drawview/ui/GroupsDlg.h"
#include "kit/ui/OptionsPageRegistry.h"

#include "drawfields/GroupField.h"
#include "foundation/vocab/Kinds.h"
#include "stringids/drawsteps.h"
#include "support/RawSql.h"
#include "support/TestEnv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

using namespace entriestest;
using namespace zor::drawview;
using zortest::Expect;

namespace {

// The result of save is not checked, so a picture that cannot be written has no effect on the test
// that asked for it.
void Picture(QWidget* w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    // Pending layout and paint events run first, so the grab shows the widget after the latest
    // changes.
    QApplication::processEvents();
    w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
}

// Fixture for all tests here: class 1, clubs 1 to 8 and clean settings. Each test adds its own
// entrants and competition 1 through Stage before it selects that competition on a board.
class GroupsDlgTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        // The settings are reset before the base set-up and again after the base tear-down, so
        // stored options neither reach a test from outside nor pass on to the next one.
        zortest::ResetSettings();
        EntriesTest::SetUp();
        Class(1, "Herren");
        // Eight clubs, because Stage deals the players out over club ids 1 to 8.
        for (long c = 1; c <= 8; ++c)
            Club(c, qPrintable(QStringLiteral("TTC Ort%1").arg(c)));
    }
    void TearDown() override
    {
        EntriesTest::TearDown();
        zortest::ResetSettings();
    }
    // Writes players with ids 1 to the given count and one singles competition with group play,
    // followed by a knockout stage. Values in more are set once the row exists, so they replace
    // the ones given here, such as NextPlayMode.
    void Stage(int players, int groups, Values more = {})
    {
        // Clubs repeat after eight players: i = 7 gives Spieler008 in club 8, i = 8 gives
        // Spieler009 in club 1 again.
        for (int i = 0; i < players; ++i)
            Person(1 + i, qPrintable(QStringLiteral("Spieler%1").arg(1 + i, 3, 10, QLatin1Char('0'))), "A", 1 + i % 8,
                   1);
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(PLAY_MODE_GROUPS)},
              {"WinSets", S(3)},
              {"CommonName", T("Herren Einzel")},
              {"GroupCnt", S(groups)},
              {"NextPlayMode", S(PLAY_MODE_KO)}});
        if (more.size())
            Set("Competitions", 1, more);
    }
    QList<int> Sizes(const CGroupField& f)
    {
        QList<int> out;
        for (const GroupData& g : f.Groups())
            out << g.size;
        return out;
    }
    // Ids of the entrants that hold a position; free positions have no participant above 0 and are
    // skipped. Sorting makes two results comparable when the same entrants stand in other places,
    // and an entrant placed twice would still show up twice.
    QList<long> Placed(const CGroupField& f)
    {
        QList<long> out;
        for (const FieldElem& p : f.Positions())
            if (p.participant > 0)
                out << p.participant;
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(GroupsDlgTest, CancelAfterChangesLeavesTheFieldAsItWas)
{
    Stage(13, 3);
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    // The cast gives null if the board holds another kind of field, and the assertion then ends
    // the test before the pointer is used.
    auto* field = dynamic_cast<CGroupField*>(board.Field());
    ASSERT_NE(field, nullptr);
    // Copies taken before the dialog opens; the field's own lists are compared with them
    // afterwards.
    const QList<GroupData> groups = field->Groups();
    const QList<FieldElem> positions = field->Positions();
    const int nextGroups = field->NextGroupCount();

    CGroupsDlg dlg;
    dlg.SetField(field);
    dlg.SetFinalRound(PLAY_MODE_KO, false, -1, 0);
    // DoModal blocks until the dialog ends, so the input is queued beforehand and runs from the
    // dialog's event loop. This lambda has to end the dialog itself, otherwise DoModal would not
    // return.
    QTimer::singleShot(0, &dlg, [&] {
        dlg.TypeValue(2481, 4);  // four groups
        ui.ExpectBox(Expect::Id(IDS_GROUPS_WINNERS_NOT_SPREAD));
        dlg.TypeValue(2482, 10);
        dlg.ClickButton(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(field->GetGroupCount(), 3);
    // The size is asserted, not just expected, because the loop indexes both lists up to the old
    // size.
    ASSERT_EQ(field->Groups().size(), groups.size());
    for (int i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(field->Groups()[i].size, groups[i].size);
        EXPECT_EQ(field->Groups()[i].winners, groups[i].winners);
    }
    ASSERT_EQ(field->Positions().size(), positions.size());
    for (int i = 0; i < positions.size(); ++i)
        EXPECT_EQ(field->Positions()[i].participant, positions[i].participant);
    EXPECT_EQ(field->NextGroupCount(), nextGroups);
}

TEST_F(GroupsDlgTest, OkStoresTheDivisionAndKeepsThePlacedEntrants)
{
    Stage(16, 4);
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    auto* field = dynamic_cast<CGroupField*>(board.Field());
    ASSERT_NE(field, nullptr);
    // Two entrants placed by hand.
    for (int k = 0; k < 2; ++k) {
        board.Entrants().Select(0);
        // Rows 0 and 4 are one group size apart, as 16 entrants in 4 groups make groups of four.
        board.Positions().Select(k * 4);
        ASSERT_TRUE(CHandPlacing(board).PlaceSelected());
    }
    const QList<long> placed = Placed(*field);
    // Without two placed entrants the comparison after the dialog could pass on two empty lists.
    ASSERT_EQ(placed.size(), 2);

    CGroupsDlg dlg;
    dlg.SetField(field);
    dlg.SetFinalRound(PLAY_MODE_KO, false, -1, 0);
    QTimer::singleShot(0, &dlg, [&] {
        dlg.TypeValue(2481, 2);  // two groups of eight
        EXPECT_EQ(dlg.Editor().GroupCount(), 2);
        Picture(&dlg, "group-dialog.png");
        dlg.ClickButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Sizes(*field), (QList<int>{8, 8}));
    EXPECT_EQ(field->GetPosCount(), 16);
    // Both lists are sorted, so this checks who is placed, not on which position.
    EXPECT_EQ(Placed(*field), placed) << "the placed entrants moved into the new groups";
}

TEST_F(GroupsDlgTest, LoserRoundsAndAFollowingGroupStageShowTheirControls)
{
    // Replaces the knockout stage that Stage sets by default and turns the loser rounds on.
    Stage(22, 5, {{"NextPlayMode", S(PLAY_MODE_GROUPS)}, {"LooserRounds", Yes(true)}});
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    auto* field = dynamic_cast<CGroupField*>(board.Field());
    ASSERT_NE(field, nullptr);
    CGroupsDlg dlg;
    dlg.SetField(field);
    // The following play mode is passed by hand and has to match the one staged above; in the
    // command test the request carries it.
    dlg.SetFinalRound(PLAY_MODE_GROUPS, false, -1, 0);
    QTimer::singleShot(0, &dlg, [&] {
        EXPECT_TRUE(dlg.Editor().ShowsLoserRounds());
        // A child widget counts as visible only while its window is shown, so these checks have to
        // run inside the open dialog.
        EXPECT_TRUE(dlg.GetDlgItem(IDC_GD_TOTAL_L1)->isVisible()) << "loser totals";
        EXPECT_TRUE(dlg.GetDlgItem(IDC_GD_PREV_GROUPS)->isVisible()) << "preview group count";
        EXPECT_FALSE(dlg.GetDlgItem(IDC_GD_PREV_ROUNDS)->isVisible()) << "no round count before groups";
        // The second row must be visible exactly when the editor has two rows or more, so the
        // check holds for either outcome of dividing 22 by 5.
        EXPECT_EQ(dlg.GetDlgItem(IDC_GD_ROW2_SIZE)->isVisible(), dlg.Editor().RowCount() >= 2);
        EXPECT_GT(dlg.PreviewList()->GetItemCount(), 0);
        Picture(&dlg, "group-dialog-losers.png");
        dlg.ClickButton(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(GroupsDlgTest, CommandWritesTheGroupCountAfterOk)
{
    Stage(12, 4);
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    // No widget opens here: the handler plays the dialog's part, edits the division through the
    // request's field and stores it, and the command then goes on with IDOK.
    ui.AnswerDialog<GroupsRequest>(IDOK, [](GroupsRequest& r) {
        // A failed assertion leaves only this handler; the test body carries on after Run.
        ASSERT_NE(r.field, nullptr);
        EXPECT_EQ(r.nextPlayMode, PLAY_MODE_KO);
        CGroupsEditor editor;
        // The editor gets its divisions through this callback: the field divides itself and its
        // groups are copied back. It is set before Load so that it is in place for every later
        // step.
        editor.divide = [&](int n, int k, QList<GroupData>& g) {
            r.field->DivideIntoGroups(n, k);
            g = r.field->Groups();
        };
        editor.Load(CGroupDivisionCommand::SetupOf(*r.field, r.nextPlayMode, r.takeOver, r.nextMatchesForRanks));
        editor.SetGroupCount(3);
        CGroupDivisionCommand::StoreDivision(*r.field, editor, false, false);
    });
    CGroupDivisionCommand(board).Run();
    // Read straight from the file, so the count must have been written and not merely changed in
    // the board.
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT GroupCnt FROM Competitions WHERE ID = 1")), 3);
    EXPECT_EQ(board.Positions().GetItemCount(), 12);

    // The second run is cancelled, and the stored count stays at the 3 from the first run.
    ui.AnswerDialog<GroupsRequest>(IDCANCEL);
    CGroupDivisionCommand(board).Run();
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT GroupCnt FROM Competitions WHERE ID = 1")), 3);
}

TEST_F(GroupsDlgTest, RegardJokersIsRememberedOnlyWhenAnEliminationStageFollows)
{
    Stage(12, 3);
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    auto* field = dynamic_cast<CGroupField*>(board.Field());
    ASSERT_NE(field, nullptr);
    // The joker bit is set together with a second bit, 0x400, to show that clearing the one keeps
    // the other.
    zortest::ExecRaw(
        path,
        QStringLiteral("UPDATE Configuration SET Flags1 = %1").arg(CGroupDivisionCommand::kFlags1RegardJokers | 0x400));
    // The raw update went past the document's record set, which has to be read again to hold the
    // new flags.
    doc->GetTourneySet()->Requery();
    CGroupsEditor editor;
    editor.Load(CGroupDivisionCommand::SetupOf(*field, PLAY_MODE_KO, false, -1));
    // With a knockout stage following, the false in the last argument clears the joker bit and
    // leaves 0x400.
    ASSERT_TRUE(CGroupDivisionCommand::StoreDivision(*field, editor, true, false));
    EXPECT_FALSE(CGroupDivisionCommand::ReadRegardJokers());
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT Flags1 FROM Configuration")), 0x400);

    editor.Load(CGroupDivisionCommand::SetupOf(*field, PLAY_MODE_GROUPS, false, -1));
    // Now the last argument is true while the bit is off, so a store that ignored the following
    // group stage would show up as a changed value.
    ASSERT_TRUE(CGroupDivisionCommand::StoreDivision(*field, editor, true, true));
    EXPECT_FALSE(CGroupDivisionCommand::ReadRegardJokers()) << "a group stage following touches neither";
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT Flags1 FROM Configuration")), 0x400);
}

TEST_F(GroupsDlgTest, StepDialogTicksDoneStepsAndEndsWithClose)
{
    StepInputs in;
    in.seeded = 3;
    in.participants = 8;
    CEvaluationStepsDlg dlg;
    QList<QPair<int, int>> asked;
    // The callback captures this by reference, so changing it between clicks changes what the view
    // seems to report.
    int answer = 0;
    dlg.onStep = [&](int mode, int step) {
        asked << qMakePair(mode, step);
        return answer;
    };
    dlg.SetSteps(StepPlanFor(in));
    // The dialog is shown without a blocking loop, so the test can click directly and needs no
    // timer.
    dlg.ShowSteps();
    Picture(&dlg, "step-dialog.png");
    answer = -1;  // the view could not do it: nothing changes
    dlg.ClickOk();
    EXPECT_EQ(dlg.Steps().CurrentStep(), 1);
    answer = 0;
    dlg.ClickOk();
    dlg.ClickOk();
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
    dlg.ClickOk();
    // One pair per click on OK: step 1 is asked twice because the first answer was -1, then step
    // 2, then 99 as the last one.
    EXPECT_EQ(asked, (QList<QPair<int, int>>{{1, 1}, {1, 1}, {1, 2}, {1, 99}}));
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
    EXPECT_EQ(dlg.GetDlgItemText(IDCANCEL), QStringLiteral("Schließen"));
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(dlg.List()->GetCheck(r)) << r;
    Picture(&dlg, "step-dialog-done.png");
    dlg.ClickCancel();
    // Closing goes through the same callback, with mode 0 and step 0.
    EXPECT_EQ(asked.last(), qMakePair(0, 0));
    EXPECT_FALSE(dlg.isVisible());
}

// The options sheet's tab "Auslosung" has this page for every tournament, one without a kind too.
TEST_F(GroupsDlgTest, TheDrawOptionsTabHasItsPageForEveryTournamentKind)
{
    // The page has to be registered before CreateOptionsPage can find it for the tab.
    RegisterEvaluationPage();
    for (const int kind : {TOURNEY_KIND_NONE, TOURNEY_KIND_INDIVIDUAL, TOURNEY_KIND_TEAM}) {
        std::unique_ptr<COptionsPage> page(
            zor::shell::CreateOptionsPage(CEvaluationPage::kOptionsTab, kind, doc.get(), nullptr));
        // The cast yields null both for a page of another type and for no page at all, so either
        // one fails here.
        EXPECT_NE(dynamic_cast<CEvaluationPage*>(page.get()), nullptr) << "kind " << kind;
    }
}

TEST_F(GroupsDlgTest, OptionsPageCouplingsAndWhatItSaves)
{
    QWidget host;
    host.resize(760, 420);
    auto* created = new CEvaluationPage(doc.get(), nullptr);  // the host owns it
    CEvaluationPage& page = *created;
    ASSERT_TRUE(page.CreatePage(&host));
    host.show();
    Picture(&host, "draw-options-page.png");
    // This relies on the settings reset in SetUp.
    EXPECT_EQ(page.Shown(), DrawOptions{}) << "the defaults without stored values";
    // TTR off: the final seeding by TTR gives way to the group position.
    page.CheckDlgButton(IDC_EP_TTR, 0);
    // The box is set first and the notification sent after it, so the page's handler finds the new
    // state; the later changes follow the same order.
    page.SendNotify(IDC_EP_TTR, 0);
    EXPECT_EQ(page.Shown().setModeFinalKO, 1);
    EXPECT_FALSE(page.GetDlgItem(IDC_EP_FINAL_TTR)->isEnabled());
    // Group heads drawn: both seeding radios cleared and disabled.
    page.CheckDlgButton(IDC_EP_HEADS_DRAWN, 1);
    page.SendNotify(IDC_EP_HEADS_DRAWN, 0);
    // -1 stands for neither of the two radios being chosen.
    EXPECT_EQ(page.Shown().setModeGroups, -1);
    EXPECT_FALSE(page.GetDlgItem(IDC_EP_HEADS_ALTERNATE)->isEnabled());
    // The club-internal boxes exclude each other.
    page.CheckDlgButton(IDC_EP_CLUB_LATE, 1);
    page.SendNotify(IDC_EP_CLUB_LATE, 0);
    EXPECT_EQ(page.Shown().clubMatchAtFirst, 2);
    ASSERT_TRUE(page.SaveOptions());
    // Read back from the stored profile, not from the page, so the values must have passed through
    // SaveOptions.
    const DrawOptions stored = CDrawOptions::FromProfile(DrawOptionsContext{});
    EXPECT_EQ(stored.regardTTR, 0);
    EXPECT_EQ(stored.evalEquiv, 1);
    EXPECT_EQ(stored.clubMatchAtFirst, 2);
}

}  // namespace
