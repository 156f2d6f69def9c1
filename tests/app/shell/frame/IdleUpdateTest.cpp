// The main window asks the commands of the active view for their state every
// quarter second. That update decides from what the views hold and from facts
// the change announcements keep current: the rows the engine steps for it do
// not grow with the tournament, whichever view is in front, and once a view has
// settled, idling reads no rows at all, neither the engine's nor a list's.

#include "ResourceIds.h"
#include "app/games/GameListFixture.h"
#include "app/tournament/TourneyFixture.h"
#include "shell/ui/MainFrame.h"

#include "dao/DaoConnection.h"
#include "document/ZorDoc.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/vocab/Kinds.h"
#include "kit/ui/ColumnListView.h"
#include "support/ProgramFixture.h"
#include "support/QtPrinters.h"
#include "support/RawSql.h"
#include "support/TextLiteral.h"
#include "ui/CommandRouter.h"
#include "ui/ListCtrl.h"
#include "ui/ListRowsRead.h"
#include "ui/MDIChildWnd.h"
#include "ui/View.h"

#include <QCoreApplication>

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using zortest::u;

struct ViewCase
{
    const char* name;
    int tourneyKind;
    unsigned command;  // the view command, then for the game lists the pane command
    unsigned pane;
    ViewKind kind;
};

const ViewCase kViews[] = {
    {"tournament", TOURNEY_KIND_INDIVIDUAL, ID_VIEW_TOURNEY, 0, ViewKind::Tourney},
    {"overview", TOURNEY_KIND_INDIVIDUAL, ID_VIEW_OVERVIEW, 0, ViewKind::TourneyOverview},
    {"participants", TOURNEY_KIND_INDIVIDUAL, ID_VIEW_PARTICIPANTS, 0, ViewKind::IndivPlayers},
    {"team players", TOURNEY_KIND_TEAM, ID_VIEW_PARTICIPANTS, 0, ViewKind::TeamPlayers},
    {"teams", TOURNEY_KIND_TEAM, ID_VIEW_TEAMS, 0, ViewKind::Teams},
    {"draw", TOURNEY_KIND_INDIVIDUAL, ID_VIEW_DRAW, 0, ViewKind::Evaluation},
    {"time plan", TOURNEY_KIND_INDIVIDUAL, ID_VIEW_TIMEPLAN, 0, ViewKind::TimePlan},
    {"callable games", TOURNEY_KIND_INDIVIDUAL, ID_VIEW_CALLGAMES, ID_GL_PANE_CALLABLE, ViewKind::CallGames},
    {"current games", TOURNEY_KIND_INDIVIDUAL, ID_VIEW_CALLGAMES, ID_GL_PANE_CURRENT, ViewKind::CurrGames},
    {"finished games", TOURNEY_KIND_INDIVIDUAL, ID_VIEW_CALLGAMES, ID_GL_PANE_FINISHED, ViewKind::ResultGames},
    {"callable team matches", TOURNEY_KIND_TEAM, ID_VIEW_CALLGAMES, ID_GL_PANE_CALLABLE, ViewKind::CallTeamMatches},
    {"current team matches", TOURNEY_KIND_TEAM, ID_VIEW_CALLGAMES, ID_GL_PANE_CURRENT, ViewKind::CurrTeamMatches},
    {"finished team matches", TOURNEY_KIND_TEAM, ID_VIEW_CALLGAMES, ID_GL_PANE_FINISHED, ViewKind::ResultTeamMatches},
    {"draw sheets", TOURNEY_KIND_INDIVIDUAL, ID_VIEW_MATCHPLANS, 0, ViewKind::MatchPlanDisplay},
    {"results", TOURNEY_KIND_INDIVIDUAL, ID_VIEW_RESULTS, 0, ViewKind::Results},
    {"clubs", TOURNEY_KIND_INDIVIDUAL, ID_VIEW_CLUBS, 0, ViewKind::Clubs},
    {"winner list", TOURNEY_KIND_INDIVIDUAL, ID_VIEW_WINNERLISTS, 0, ViewKind::WinnerList},
    {"classes", TOURNEY_KIND_INDIVIDUAL, ID_VIEW_CLASSES, 0, ViewKind::Classes},
    {"competitions", TOURNEY_KIND_INDIVIDUAL, ID_VIEW_COMPETITIONS, 0, ViewKind::Competitions},
    {"certificate form", TOURNEY_KIND_INDIVIDUAL, ID_VIEW_CERTIFICATE, 0, ViewKind::DocumentForm},
    {"receipt form", TOURNEY_KIND_INDIVIDUAL, ID_VIEW_RECEIPT, 0, ViewKind::EntryFeeForm},
};

// Games beyond the dozen of the game lists' file: two of three callable (a third
// of those printed), the rest finished; and five persons and one more for every five games.
QString MoreGamesSql(int games)
{
    return QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
               "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, Priority, "
               "OnlyForTourney, OnlyForClickTT, ExchangeTeamAB, ResultTakenOver, Printed) "
               "SELECT 5000 + i, 202, 1, 100 + i, 301 + i % 4, 305 + i % 4, CASE WHEN i % 3 = 0 THEN 3 END, "
               "CASE WHEN i % 3 = 0 THEN 1 END, 0, 0, 0, 0, 0, CASE WHEN i % 3 = 1 THEN -1 ELSE 0 END FROM n;"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
               "INSERT INTO Persons (ID, Name, PreName, ClubID, TTRValue) "
               "SELECT 20000 + i, 'Spieler' || i, 'Vorname' || i, 90, 1000 + i FROM n;")
        .arg(games)
        .arg(5 + games / 5);
}

class IdleUpdate : public zortest::ProgramFixture
{
protected:
    IdleUpdate() : ProgramFixture(QSize(1280, 800)) {}

    CZorDoc* open(int tourneyKind, int moreGames)
    {
        const QString path = gamelisttest::MakeGamesFile(u("Leerlauf.zorx"), tourneyKind);
        zortest::ExecRaw(path, QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (90, 'TTC Neustadt');") +
                                   MoreGamesSql(moreGames));
        return openFile(zortest::TournamentBuilder::FromFile(path).Write([&](CZorDoc& prep) {
            tourneytest::TourneyData data;
            data.kind = tourneyKind;
            tourneytest::WriteTourney(prep, data);
        }));
    }
    // Until the engine rests: a list filled in portions or a deferred refresh
    // (timers) ends first, however busy the machine is.
    void settle()
    {
        quint64 last = zor::dao::EngineWorkDone().vmSteps;
        for (int quiet = 0, round = 0; quiet < 3 && round < 200; ++round) {
            QTest::qWait(20);
            const quint64 now = zor::dao::EngineWorkDone().vmSteps;
            quiet = now == last ? quiet + 1 : 0;
            last = now;
        }
    }
    CView* activeView() const
    {
        CMDIChildWnd* child = frame->MDIGetActive();
        return child ? child->GetActiveView() : nullptr;
    }
    // The engine's steps for one update of every command's state.
    quint64 stepsOfOneUpdate()
    {
        const zor::dao::EngineWork before = zor::dao::EngineWorkDone();
        frame->Router()->UpdateAll();
        return zor::dao::EngineWorkDone().vmSteps - before.vmSteps;
    }
    struct Steps
    {
        quint64 first = 0, again = 0, selected = 0;
    };
    // Opens the view over a file with moreGames games more and counts the steps of
    // its idle updates: the first, the next, and one with the first row selected.
    Steps measure(const ViewCase& c, int moreGames)
    {
        Steps steps;
        // Only the updates counted here run: the timer's would take a first look
        // after a selection at a moment the machine's load decides.
        frame->Router()->StartIdleUpdates(0);
        CZorDoc* doc = open(c.tourneyKind, moreGames);
        EXPECT_TRUE(doc) << c.name;
        if (!doc)
            return steps;
        frame->Router()->Execute(c.command);
        settle();
        if (c.pane)
            frame->Router()->Execute(c.pane);
        settle();
        CView* view = activeView();
        EXPECT_TRUE(view && view->GetViewKind() == c.kind) << c.name << ": the view did not open";
        steps.first = stepsOfOneUpdate();
        steps.again = stepsOfOneUpdate();
        if (auto* list = dynamic_cast<CColumnListView*>(view); list && list->GetList()->GetItemCount() > 0) {
            list->GetList()->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            settle();
            steps.selected = stepsOfOneUpdate();
        }
        frame->Router()->Execute(ID_FILE_CLOSE);
        settle();
        frame->Router()->StartIdleUpdates(250);
        return steps;
    }
};

// Every view of a tournament kind open at once, each brought to the front in
// turn with the window's timers running: after its first second, a second of
// idling steps no row of the engine and reads no row of any list.
TEST_F(IdleUpdate, IdlingWithAnyViewInFrontReadsNoRows)
{
    for (const int tourneyKind : {TOURNEY_KIND_INDIVIDUAL, TOURNEY_KIND_TEAM}) {
        CZorDoc* doc = open(tourneyKind, 300);
        ASSERT_TRUE(doc);
        for (const ViewCase& c : kViews) {
            if (c.tourneyKind != tourneyKind)
                continue;
            frame->Router()->Execute(c.command);
            settle();
            if (c.pane)
                frame->Router()->Execute(c.pane);
            CView* view = activeView();
            ASSERT_TRUE(view && view->GetViewKind() == c.kind) << c.name << ": the view did not open";
            QElapsedTimer first;
            first.start();
            settle();
            QTest::qWait(int(qMax<qint64>(0, 1000 - first.elapsed())));
            const quint64 steps = zor::dao::EngineWorkDone().steps;
            const quint64 listRows = zor::ui::ListRowsRead();
            QTest::qWait(1000);
            EXPECT_EQ(zor::dao::EngineWorkDone().steps - steps, 0u) << c.name << ": rows the engine stepped";
            EXPECT_EQ(zor::ui::ListRowsRead() - listRows, 0u) << c.name << ": rows read from the lists";
        }
        frame->Router()->Execute(ID_FILE_CLOSE);
        settle();
    }
}

TEST_F(IdleUpdate, TheStepsOfOneUpdateDoNotGrowWithTheGamesInAnyView)
{
    for (const ViewCase& c : kViews) {
        const Steps small = measure(c, 10);
        const Steps large = measure(c, 1000);
        EXPECT_EQ(small.first, large.first) << c.name << ": the first update after opening";
        EXPECT_EQ(small.again, large.again) << c.name << ": the next update";
        EXPECT_EQ(small.selected, large.selected) << c.name << ": an update with the first row selected";
        EXPECT_EQ(large.again, 0u) << c.name << ": an update with nothing changed since the last";
    }
}

}  // namespace
