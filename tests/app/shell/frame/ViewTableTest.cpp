// The view table through the program window: every view command opens the
// window of its kind, a second time raises that window instead of a second
// one, a kind whose view is not built says so, and every part of the program
// registers its dialogs and views with its one call.

#include "../../tournament/TourneyFixture.h"

#include "assistant/ClassSplitRequest.h"
#include "assistant/PutTogetherRequest.h"
#include "competitions/classes/ClassCompConfRequest.h"
#include "competitions/view/EntryFeeRequest.h"
#include "drawfields/RoundExchange.h"
#include "drawview/RoundCountRequest.h"
#include "games/lineups/LineupRequests.h"
#include "games/results/GameDialogRequests.h"
#include "players/PlayersFilterRequest.h"
#include "printing/PrintRequests.h"
#include "kit/MsgBoxRequest.h"
#include "kit/OptionsRequest.h"
#include "kit/ShellCommandIds.h"
#include "shell/ViewCommands.h"
#include "shell/ViewTable.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ShellRegistration.h"
#include "shell/ui/ZorApp.h"
#include "tournament/TourneyRequests.h"

#include "document/ZorDoc.h"
#include "foundation/document/ViewKinds.h"
#include "ui/CommandRouter.h"
#include "ui/DocTemplate.h"
#include "ui/MDIChildWnd.h"
#include "ui/QtUiPort.h"
#include "ui/UiRegistry.h"
#include "ui/View.h"
#include "support/ProgramFixture.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace shellcmd;

// Drives the real program window through its commands and compares what opens with the view table.
// openTournament() loads a tournament, choose() triggers a command as a menu would, and
// frameOfKind() finds the window that holds the resulting view. The parameterized test walks the
// whole command list once for each tournament kind; the others cover the options sheet, closing by
// keyboard and the registration of dialogs and views. The registration test needs no window and
// fills two registries of its own.
class ProgramWindow : public zortest::ProgramFixture
{
protected:
    ProgramWindow() : ProgramFixture(QSize(1200, 800)) {}

    // The kind is written into the file before it is opened, because it decides which views the
    // commands lead to. Null if the file does not open.
    CZorDoc* openTournament(int tourneyKind)
    {
        CZorDoc* doc = openFile(zortest::TournamentBuilder(QStringLiteral("Ansichten.zorx")).Write([&](CZorDoc& prep) {
            tourneytest::TourneyData data;
            data.kind = tourneyKind;
            tourneytest::WriteTourney(prep, data);
        }));
        QCoreApplication::processEvents();  // the user chooses after the window has settled
        return doc;
    }

    // The command as the user chooses it: its menu entry or button, enabled or not.
    void choose(unsigned id)
    {
        // The states are refreshed first, as the enabled check would otherwise read what was valid
        // for the window active before.
        frame->Router()->UpdateAll();
        QAction* action = frame->Router()->Action(id);
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
        QCoreApplication::processEvents();
    }

    // Finds a view of this kind and climbs its parent widgets up to the child window, since the
    // view may lie deeper inside the frame, as in a split one. Null when no view of the kind has
    // such a window above it.
    CMDIChildWnd* frameOfKind(CZorDoc* doc, ViewKind kind)
    {
        for (CViewBase* v : doc->GetViews())
            if (v->GetViewKind() == kind)
                for (QWidget* w = dynamic_cast<CView*>(v); w; w = w->parentWidget())
                    if (auto* child = qobject_cast<CMDIChildWnd*>(w))
                        return child;
        return nullptr;
    }
};

// The parameter is the tournament kind; deriving from ProgramWindow gives the parameterized test
// the same helpers as the plain ones.
class ViewTableTest : public ProgramWindow, public ::testing::WithParamInterface<int>
{};

TEST_P(ViewTableTest, EveryViewCommandOpensItsKindOnceAndRaisesItAfterwards)
{
    const int tourneyKind = GetParam();
    CZorDoc* doc = openTournament(tourneyKind);
    ASSERT_NE(doc, nullptr);
    // The window that opens with the document. It serves below as the "other" window from which an
    // open view is raised.
    CMDIChildWnd* tourneyFrame = frame->MDIGetActive();
    ASSERT_NE(tourneyFrame, nullptr);

    // Filled in the order of the command list, each kind at most once in built. The comparison at
    // the end therefore checks the order as well as the contents.
    QList<ViewKind> built, notBuilt;
    for (const CViewCommands::Command& c : CViewCommands::All()) {
        const ViewKind kind = CViewCommands::KindFor(c.id, tourneyKind);
        // The monitor opens after its dialog (tests/app/monitors).
        if (kind == ViewKind::None || kind == ViewKind::MatchPlanMonitor)
            continue;
        SCOPED_TRACE(testing::Message() << "command " << c.id << ", kind " << int(kind));
        CMultiDocTemplate* tmpl = app->GetTemplate(kind);
        ASSERT_NE(tmpl, nullptr) << "every kind a command opens has its row";
        EXPECT_EQ(tmpl->GetResourceId(), CViewTable::Find(kind)->resourceId);
        // Counted before the command runs, as the base for both later checks. With only the
        // tournament's window open it is 1: a first opening makes 2, and the second choice of the
        // command must leave it at 2.
        const qsizetype windows = frame->GetChildFrames().size();

        if (!tmpl->IsBuilt()) {
            // Has to exist before the command is chosen, so that it catches the message. It ends
            // with this branch and does not cover the commands that follow.
            zortest::ExpectNotBuilt said;
            choose(c.id);
            ASSERT_EQ(said.Calls().size(), 1) << "a view not built yet says so";
            EXPECT_FALSE(said.Calls()[0].isEmpty());
            EXPECT_EQ(frame->GetChildFrames().size(), windows);
            notBuilt << kind;
            continue;
        }
        // The first time the window opens (the tournament view's is open from the start; the
        // clubs view has two commands, "Vereine" and "Ortsnamen", and opens once).
        const bool opens = kind != ViewKind::Tourney && !built.contains(kind);
        // The first choice opens the window, or raises it if an earlier command has opened this
        // kind already; in both cases it must end up active.
        choose(c.id);
        CMDIChildWnd* opened = frameOfKind(doc, kind);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(frame->MDIGetActive(), opened);
        EXPECT_EQ(frame->GetChildFrames().size(), opens ? windows + 1 : windows);

        // From another window, the command raises the open one.
        CMDIChildWnd* other = opened == tourneyFrame ? frame->GetChildFrames().last() : tourneyFrame;
        // Another window is made active first, otherwise the second choice would prove nothing:
        // the view's window would be in front anyway. For the tournament's own window the last
        // child window serves; if that is the same one, the check of the switch is skipped.
        frame->MDIActivate(other);
        if (other != opened) {
            ASSERT_EQ(frame->MDIGetActive(), other);
        }
        // The view count is compared besides the window count, because a second view could also be
        // attached to the document without a new window.
        const int views = doc->GetViewCount();
        choose(c.id);
        EXPECT_EQ(frame->MDIGetActive(), opened) << "the open window is raised";
        EXPECT_EQ(frame->GetChildFrames().size(), opens ? windows + 1 : windows);
        EXPECT_EQ(doc->GetViewCount(), views) << "no second view";
        // A kind reached by two commands, such as the clubs, is listed once. On its second command
        // the entry also makes "opens" false, so no new window is expected.
        if (!built.contains(kind))
            built << kind;
    }
    // What is built today; a newly built view moves from one list to the other.
    const QList<ViewKind> expected =
        tourneyKind == TOURNEY_KIND_TEAM
            ? QList<ViewKind>{ViewKind::TourneyOverview,  ViewKind::TeamPlayers,  ViewKind::Teams,
                              ViewKind::Evaluation,       ViewKind::TimePlan,     ViewKind::CallTeamMatches,
                              ViewKind::MatchPlanDisplay, ViewKind::Results,      ViewKind::Clubs,
                              ViewKind::WinnerList,       ViewKind::Tourney,      ViewKind::Classes,
                              ViewKind::Competitions,     ViewKind::DocumentForm, ViewKind::EntryFeeForm}
            : QList<ViewKind>{ViewKind::TourneyOverview, ViewKind::IndivPlayers, ViewKind::Evaluation,
                              ViewKind::TimePlan,        ViewKind::CallGames,    ViewKind::MatchPlanDisplay,
                              ViewKind::Results,         ViewKind::Clubs,        ViewKind::WinnerList,
                              ViewKind::Tourney,         ViewKind::Classes,      ViewKind::Competitions,
                              ViewKind::DocumentForm,    ViewKind::EntryFeeForm};
    EXPECT_EQ(built, expected);
    // The comparison above looks only at built, so a kind that landed in notBuilt would not show
    // there by itself.
    EXPECT_FALSE(notBuilt.contains(ViewKind::Teams));
}

INSTANTIATE_TEST_SUITE_P(Tournaments, ViewTableTest, ::testing::Values(TOURNEY_KIND_INDIVIDUAL, TOURNEY_KIND_TEAM),
                         [](const testing::TestParamInfo<int>& info) {
                             // Turns the parameter into a readable test name, so a run can be
                             // filtered by "Team" or "Individual" instead of by index.
                             return info.param == TOURNEY_KIND_TEAM ? std::string("Team") : std::string("Individual");
                         });

TEST_F(ProgramWindow, TheOptionsSheetOpensOnThePageOfTheActiveViewsKind)
{
    ASSERT_NE(openTournament(TOURNEY_KIND_INDIVIDUAL), nullptr);
    choose(ID_VIEW_DRAW);
    // Each opening of the sheet gets its own answer, queued before the command runs. Cancel is
    // enough, as only the page asked for is of interest.
    port.AnswerDialog<OptionsRequest>(IDCANCEL);
    frame->Router()->Execute(ID_DOC_OPTIONS);
    choose(ID_VIEW_PARTICIPANTS);
    port.AnswerDialog<OptionsRequest>(IDCANCEL);
    frame->Router()->Execute(ID_DOC_OPTIONS);
    // The requests come in the order they were made: entry 0 was asked with the draw in front,
    // entry 1 with the participants. The count is asserted first, so the index access below stays
    // in range.
    const QList<OptionsRequest> asked = port.Asked<OptionsRequest>();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].startPage, 1) << "the draw's page";
    EXPECT_EQ(asked[1].startPage, 0) << "the participants' page";
}

// Runs the same registration call with a dialog port and without one and compares the two
// registries.
TEST(UiRegistration, EveryPartRegistersItsDialogsOnTheProgramsPortOnly)
{
    // Declared before the registry that holds its address, so it is destroyed after it.
    zor::QtUiPort qt;
    CUiRegistry withPort(&qt);
    zor::shell::RegisterProgramUi(withPort);
    // Samples from the different parts of the program, not the full list of dialogs. A part whose
    // registration is left out shows up here by the name of its dialog.
    const QStringList dialogs = {
        zor::DialogName<MsgBoxRequest>(),
        zor::DialogName<OptionsRequest>(),
        zor::DialogName<TourneyKindRequest>(),
        zor::DialogName<PlayersFilterRequest>(),
        zor::DialogName<ClassCompConfRequest>(),
        zor::DialogName<EnterEntryFeeRequest>(),
        zor::DialogName<ExchangeRoundsRequest>(),
        zor::DialogName<RoundCountRequest>(),
        zor::DialogName<ResultDialogRequest>(),
        zor::DialogName<TeamLineupRequest>(),
        zor::DialogName<zor::printing::PageSetupRequest>(),
        zor::DialogName<PutTogetherRequest>(),
        zor::DialogName<ClassSplitRequest>(),
    };
    for (const QString& name : dialogs)
        EXPECT_TRUE(qt.HasDialog(name)) << name.toStdString();

    // Where every answer is scripted there is no port for dialogs; the views are the same.
    CUiRegistry without(nullptr);
    zor::shell::RegisterProgramUi(without);
    EXPECT_FALSE(without.HasDialogPort());
    // Only equality is asked for: a row without a view or frame passes as long as it is empty in
    // both registries. The message gives the kind as a number.
    for (const CViewTable::Row& row : CViewTable::Rows()) {
        EXPECT_EQ(bool(without.View(row.kind)), bool(withPort.View(row.kind))) << int(row.kind);
        EXPECT_EQ(bool(without.Frame(row.kind)), bool(withPort.Frame(row.kind))) << int(row.kind);
    }
    // The loop above would also pass if both registries were empty, so these two entries are
    // required outright.
    EXPECT_TRUE(without.View(ViewKind::TeamPlayersSub)) << "the lower row of the teams frame";
    EXPECT_TRUE(without.Frame(ViewKind::Teams)) << "the teams frame with the teams view above";
}

}  // namespace

// Ctrl+F4 closes the active window as its close button does: first the
// classes window, then the tournament's own, which takes the tournament along.
TEST_F(ProgramWindow, CtrlF4ClosesTheActiveWindowOnly)
{
    CZorDoc* doc = openTournament(TOURNEY_KIND_INDIVIDUAL);
    ASSERT_NE(doc, nullptr);
    CMDIChildWnd* tourneyFrame = frame->MDIGetActive();
    ASSERT_NE(tourneyFrame, nullptr);
    choose(ID_VIEW_CLASSES);
    CMDIChildWnd* classes = frameOfKind(doc, ViewKind::Classes);
    ASSERT_NE(classes, nullptr);
    ASSERT_EQ(frame->MDIGetActive(), classes);

    // A QPointer turns null when its object is deleted, so the window can be asked about after the
    // key press without touching freed memory.
    QPointer<CMDIChildWnd> watch(classes);
    // The key goes to the widget with the focus, as from a real keyboard, and to the window itself
    // when nothing has the focus.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : classes;
    QTest::keyClick(focus, Qt::Key_F4, Qt::ControlModifier);
    // Deletions asked for with deleteLater() are not reliably carried out by processEvents()
    // outside a running event loop, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // Closed may mean deleted or only hidden; both count. The next check makes sure that the
    // tournament's window is the only one left.
    EXPECT_TRUE(watch.isNull() || !watch->isVisible()) << "the classes window closed";
    EXPECT_EQ(frame->GetChildFrames(), QList<CMDIChildWnd*>{tourneyFrame});

    QPointer<CZorDoc> watchDoc(doc);
    // Looked up again, because the widget used before may have gone with the classes window.
    focus = QApplication::focusWidget() ? QApplication::focusWidget() : tourneyFrame;
    QTest::keyClick(focus, Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->GetChildFrames().isEmpty());
    // Unlike the window above, the document must really be deleted, so doc may not be used from
    // here on.
    EXPECT_TRUE(watchDoc.isNull()) << "the tournament closed with its last window";
}
