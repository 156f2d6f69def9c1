// The three game lists in the program window: opened from the menu in one
// frame, each showing the games of its state; sorting, search, the
// competition filter shared by the lists, a hint during an edit, column
// settings kept over closing, and the menu of each tournament kind. With
// ZOR_SCREENSHOT_DIR set, pictures of the lists are written there.

#include "app/games/GameListFixture.h"
#include "ResourceIds.h"
#include "app/tournament/TourneyFixture.h"

#include "games/CompChoiceRequest.h"
#include "games/GameListCommandIds.h"
#include "games/GamePrinting.h"
#include "games/lineups/LineupRequests.h"
#include "games/teammatch/MatchSheetRequest.h"
#include "kit/ui/SortDlg.h"
#include "games/ui/GameListFilterBar.h"
#include "games/ui/MatchesView.h"
#include "kit/ui/ViewToolBar.h"
#include "shell/ui/SplitMatchesFrame.h"
#include "kit/PrintFunctions.h"
#include "printing/PrintRequests.h"
#include "printing/PrinterTable.h"
#include "printing/ui/PrinterParamList.h"
#include "printing/ui/ViewPrinting.h"
#include "printing/ui/ZorPrintPreview.h"

#include "kit/ShellCommandIds.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "document/ZorDoc.h"
#include "foundation/appbase/ZorLibApp.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/Registry.h"
#include "support/PdfFiles.h"
#include "support/RawSql.h"
#include "support/ProgramFixture.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"
#include "ui/CommandRouter.h"
#include "ui/ResourceScript.h"
#include "stringids/games.h"
#include "stringids/shell-frame.h"

#include <QAction>
#include <QToolBar>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QHeaderView>
#include <QEvent>
#include <QMouseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace gamelist;
using zortest::Expect;

using zortest::u;

QList<long> sorted(QList<long> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

class GameListViewTest : public zortest::ProgramFixture
{
protected:
    GameListViewTest() : ProgramFixture(QSize(1280, 800)) {}
    CZorDoc* openTournament(int kind = TOURNEY_KIND_INDIVIDUAL, const QString& moreSql = QString())
    {
        path = gamelisttest::MakeGamesFile(kind == TOURNEY_KIND_TEAM ? QStringLiteral("Mannschaftsturnier.zorx")
                                                                     : QStringLiteral("Vereinsmeisterschaften.zorx"),
                                           kind);
        if (!moreSql.isEmpty())
            zortest::ExecRaw(path, moreSql);
        // Complete tournament data: the view commands are enabled.
        return openFile(zortest::TournamentBuilder::FromFile(path).Write([&](CZorDoc& prep) {
            tourneytest::TourneyData data;
            data.kind = kind;
            tourneytest::WriteTourney(prep, data);
        }));
    }
    bool openLists(CZorDoc* doc)
    {
        frame->Router()->Execute(ID_VIEW_CALLGAMES);
        QCoreApplication::processEvents();
        auto listOf = [doc](ListKind kind) -> CMatchesView* {
            for (CViewBase* v : doc->GetViews())
                if (auto* list = dynamic_cast<CMatchesView*>(v); list && list->Kind() == kind)
                    return list;
            return nullptr;
        };
        callable = listOf(Callable);
        current = listOf(Current);
        finished = listOf(Finished);
        return callable && current && finished;
    }
    void closeLists()
    {
        for (QMdiSubWindow* w : frame->MdiArea()->subWindowList())
            if (qobject_cast<CSplitMatchesFrame*>(w))
                w->close();
        QCoreApplication::processEvents();
        callable = nullptr;
        current = nullptr;
        finished = nullptr;
    }
    int rowOf(CMatchesView* view, long id) { return view->RowIDs().indexOf(id); }

    zortest::ScriptedUiPort& ui = port;  // this file's name for the scripted port
    QString path;
    CMatchesView* callable = nullptr;
    CMatchesView* current = nullptr;
    CMatchesView* finished = nullptr;
};

TEST_F(GameListViewTest, TheMenuOpensThreeListsEachWithTheGamesOfItsState)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    EXPECT_EQ(frame->GetMenuId(), 147u);
    EXPECT_EQ(sorted(callable->RowIDs()), sorted(gamelisttest::Callable()));
    EXPECT_EQ(sorted(current->RowIDs()), sorted(gamelisttest::Current()));
    EXPECT_EQ(sorted(finished->RowIDs()), sorted(gamelisttest::Finished()));
    // The finished list shows the latest result first; the current list by table.
    EXPECT_EQ(finished->RowIDs().first(), gamelisttest::ids::DoneLoserRound);
    EXPECT_EQ(current->RowIDs().first(), gamelisttest::ids::AtTableFinal);
    EXPECT_EQ(callable->CellOf(rowOf(callable, 1002), ColTable1), u("7"));
    EXPECT_EQ(finished->CellOf(rowOf(finished, 1007), ColResult), u("3 : 1"));
    EXPECT_EQ(finished->CellOf(rowOf(finished, 1007), ColSet1 + 1), u("11 : 13"));
    // The same command again brings the open lists forward instead of a second window.
    frame->Router()->Execute(ID_VIEW_CALLGAMES);
    QCoreApplication::processEvents();
    int frames = 0;
    for (QMdiSubWindow* w : frame->MdiArea()->subWindowList())
        frames += qobject_cast<CSplitMatchesFrame*>(w) ? 1 : 0;
    EXPECT_EQ(frames, 1);
    if (QMdiSubWindow* child = frame->MdiArea()->activeSubWindow())
        child->showMaximized();
    current->Pane().Activate();
    picture(frame, "game-lists.png");
}

TEST_F(GameListViewTest, AStoredChangeRefillsEveryListButWaitsForAnOpenEdit)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    // Game 1001 goes to table 9.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET Table1 = 9 WHERE ID = 1001"));
    QString text;
    bool setText = false;
    callable->OnBeginLabelEdit(callable->GetList(), 0, callable->GetList()->GetItemData(0), text, setText);
    doc->AnnounceChange(hint::Games);
    EXPECT_TRUE(callable->Refresh().RefreshNeeded());
    EXPECT_TRUE(callable->RowIDs().contains(1001)) << "the rows stay while the editor is open";
    EXPECT_TRUE(current->RowIDs().contains(1001)) << "a list without an editor refills at once";
    callable->OnCancelLabelEdit(callable->GetList(), 0, callable->GetList()->GetItemData(0));
    EXPECT_FALSE(callable->Refresh().RefreshNeeded());
    EXPECT_FALSE(callable->RowIDs().contains(1001)) << "the edit ended: the waiting refill ran";
    // A hint that concerns no game leaves the rows as they are.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET Table1 = NULL WHERE ID = 1001"));
    doc->AnnounceChange(hint::Classes);
    EXPECT_FALSE(callable->RowIDs().contains(1001));
}

// What a refill did to the rows of a list: rows inserted, removed or reset, and the rows whose texts changed.
struct RowChanges
{
    explicit RowChanges(QAbstractItemModel* model)
    {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &guard,
                         [this](auto, int f, int l) { inserted += l - f + 1; });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &guard,
                         [this](auto, int f, int l) { removed += l - f + 1; });
        QObject::connect(model, &QAbstractItemModel::modelReset, &guard, [this] { ++resets; });
        QObject::connect(model, &QAbstractItemModel::dataChanged, &guard,
                         [this](const QModelIndex& a, const QModelIndex& b) {
                             for (int r = a.row(); r <= b.row(); ++r)
                                 changed.insert(r);
                         });
    }
    QObject guard;
    int inserted = 0, removed = 0, resets = 0;
    QSet<int> changed;
};

TEST_F(GameListViewTest, ARefreshRewritesRowsInPlaceAndFollowsInsertedAndRemovedGames)
{
    using namespace gamelisttest::ids;
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    ASSERT_TRUE(finished->Sort().entries.isEmpty()) << "the finished list shows the file's order";
    ASSERT_EQ(finished->RowIDs(), (QList<long>{DoneLoserRound, DoneGroup, DoneKo}));
    CRepListCtrl* list = finished->GetList();
    finished->SelectGames({DoneGroup});
    list->SetItemState(rowOf(finished, DoneGroup), LVIS_FOCUSED, LVIS_FOCUSED);
    auto selectedIDs = [&] {
        QList<long> ids;
        for (int row = list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list->GetNextItem(row, LVNI_SELECTED))
            ids << long(list->GetItemData(row));
        return ids;
    };
    auto focusedID = [&] { return long(list->GetItemData(list->GetNextItem(-1, LVNI_FOCUSED))); };

    // One game's result corrected: exactly its row changes, nothing is inserted or removed.
    {
        RowChanges changes(list->model());
        zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 0 WHERE ID = 1009"));
        doc->AnnounceChange(hint::Results);
        EXPECT_EQ(changes.inserted + changes.removed + changes.resets, 0);
        EXPECT_EQ(changes.changed, QSet<int>{rowOf(finished, DoneKo)});
        EXPECT_EQ(finished->CellOf(rowOf(finished, DoneKo), ColResult), u("3 : 0"));
        EXPECT_EQ(finished->RowIDs(), (QList<long>{DoneLoserRound, DoneGroup, DoneKo}));
        EXPECT_EQ(selectedIDs(), QList<long>{DoneGroup});
        EXPECT_EQ(focusedID(), DoneGroup);
    }
    // A game finished now comes first (latest result); the kept rows stay as they were.
    {
        RowChanges changes(list->model());
        zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET Table1 = NULL, Priority = 9 WHERE ID = 1006"));
        doc->AnnounceChange(hint::Results | hint::Games);
        EXPECT_EQ(finished->RowIDs(), (QList<long>{AtTableWithResult, DoneLoserRound, DoneGroup, DoneKo}));
        EXPECT_EQ(changes.inserted, 1);
        EXPECT_EQ(changes.removed + changes.resets, 0);
        EXPECT_EQ(finished->CellOf(0, ColResult), u("3 : 1"));
        EXPECT_EQ(selectedIDs(), QList<long>{DoneGroup});
        EXPECT_EQ(focusedID(), DoneGroup);
        EXPECT_FALSE(current->RowIDs().contains(AtTableWithResult));
    }
    // A deleted result takes its row away; the others keep their order and texts.
    {
        const QString groupResult = finished->CellOf(rowOf(finished, DoneGroup), ColResult);
        RowChanges changes(list->model());
        zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = NULL, ResultLost = NULL WHERE ID = 1008"));
        doc->AnnounceChange(hint::Results);
        EXPECT_EQ(finished->RowIDs(), (QList<long>{AtTableWithResult, DoneGroup, DoneKo}));
        EXPECT_EQ(changes.removed, 1);
        EXPECT_EQ(changes.inserted + changes.resets, 0);
        EXPECT_EQ(finished->CellOf(rowOf(finished, DoneGroup), ColResult), groupResult);
        EXPECT_EQ(selectedIDs(), QList<long>{DoneGroup});
        EXPECT_TRUE(callable->RowIDs().contains(DoneLoserRound));
    }
    // A changed order in the file moves the kept rows; selection and focus go with their game.
    {
        zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET Priority = 20 WHERE ID = 1009"));
        doc->AnnounceChange(hint::Results);
        EXPECT_EQ(finished->RowIDs(), (QList<long>{DoneKo, AtTableWithResult, DoneGroup}));
        EXPECT_EQ(selectedIDs(), QList<long>{DoneGroup});
        EXPECT_EQ(focusedID(), DoneGroup);
    }
}

TEST_F(GameListViewTest, ColumnSettingsSurviveClosingTheLists)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    ASSERT_FALSE(callable->Columns().IsShown(ColMatchNum));
    callable->ColumnSetup().ToggleColumn(ColMatchNum, true);
    EXPECT_TRUE(callable->Columns().IsShown(ColMatchNum));
    EXPECT_TRUE(current->Columns().IsShown(ColMatchNum)) << "the lists share their column choice";
    EXPECT_EQ(callable->CellOf(rowOf(callable, 1002), ColMatchNum), u("2"));
    callable->ColumnSetup().ToggleColumn(ColPrinted, false);
    callable->GetList()->SetColumnWidth(callable->Columns().VisiblePos(ColSide1), 180);
    finished->ColumnSetup().OnSetColumns(3);
    EXPECT_EQ(finished->Columns().Hidden() & kSetColumns, 0xF0000u);
    EXPECT_EQ(current->Columns().Hidden() & kSetColumns, 0xF0000u);
    closeLists();
    ASSERT_TRUE(openLists(doc));
    EXPECT_TRUE(callable->Columns().IsShown(ColMatchNum));
    EXPECT_FALSE(callable->Columns().IsShown(ColPrinted));
    EXPECT_EQ(callable->GetList()->GetColumnWidth(callable->Columns().VisiblePos(ColSide1)), 180);
    EXPECT_EQ(finished->Columns().Hidden() & kSetColumns, 0xF0000u);
    // "5 Sätze" twice: first sets 1 to 5, then no set column.
    finished->ColumnSetup().OnSetColumns(5);
    EXPECT_EQ(finished->Columns().Hidden() & kSetColumns, 0xC0000u);
    finished->ColumnSetup().OnSetColumns(5);
    EXPECT_EQ(finished->Columns().Hidden() & kSetColumns, kSetColumns);
}

// A column set of the view menu goes to the sibling lists with "SyncColumns" on: the shared columns as shown, the
// set columns of the current and finished lists by their own set of the same kind.
TEST_F(GameListViewTest, AColumnSetOfTheViewMenuGoesToTheSiblingLists)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    callable->Pane().Activate();
    ASSERT_TRUE(frame->Router()->Execute(ID_VIEW_ALL_COLUMNS));
    for (CMatchesView* sibling : {current, finished}) {
        SCOPED_TRACE(int(sibling->Kind()));
        for (Column column : {ColGroup, ColRound, ColMatchNum, ColStartTime, ColSet1, ColSet7})
            EXPECT_TRUE(sibling->Columns().IsShown(column)) << column;
    }
    ASSERT_TRUE(frame->Router()->Execute(ID_VIEW_IMPORTANT_COLUMNS));
    for (CMatchesView* sibling : {current, finished}) {
        SCOPED_TRACE(int(sibling->Kind()));
        for (int column : {ColGroup, ColRound, ColMatchNum, ColStartTime})
            EXPECT_FALSE(sibling->Columns().IsShown(column)) << column;
        EXPECT_EQ(sibling->Columns().Shown() & kSetColumns, sibling->Columns().Important() & kSetColumns);
    }
}

// Options changed while the lists are open are followed on the options page's hint: "SyncColumns" switched on
// gives the active list's columns and order to the others; a competition with fewer winning sets takes the set
// columns it does not need out of the current list's standard set; the team lists show or hide the second
// table column as the tables per match change.
TEST_F(GameListViewTest, OptionsChangedWhileTheListsAreOpenAreFollowed)
{
    CRegistry reg;
    reg.WriteProfileInt(u("ViewMatches"), u("SyncColumns"), 0);
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    callable->Pane().Activate();
    callable->ColumnSetup().ToggleColumn(ColMatchNum, true);
    QList<int> order = callable->Columns().Order();
    order.swapItemsAt(order.indexOf(ColRound), order.indexOf(ColMatchNum));
    callable->ApplyChooserResult(order, callable->Columns().Hidden(), CColumnModel::SetChoice::None);
    ASSERT_TRUE(callable->Columns().IsShown(ColMatchNum));
    ASSERT_FALSE(current->Columns().IsShown(ColMatchNum)) << "not shared while SyncColumns is off";
    reg.WriteProfileInt(u("ViewMatches"), u("SyncColumns"), 1);
    doc->AnnounceChange(hint::GameLists);
    for (CMatchesView* sibling : {current, finished}) {
        EXPECT_TRUE(sibling->Columns().IsShown(ColMatchNum)) << int(sibling->Kind());
        const QList<int>& taken = sibling->Columns().Order();
        EXPECT_LT(taken.indexOf(ColMatchNum), taken.indexOf(ColRound)) << int(sibling->Kind());
    }

    // "SyncCompetitions" switched on: the active list's competition filter goes to the others.
    reg.WriteProfileInt(u("ViewMatches"), u("SyncCompetitions"), 0);
    doc->AnnounceChange(hint::GameLists);
    QComboBox* box = callable->FilterBar().CompetitionBox();
    const int herren = box->findText(u("Herren Einzel"));
    ASSERT_GE(herren, 2);
    callable->FilterBar().OnSelectCompetition(herren);
    ASSERT_EQ(sorted(callable->RowIDs()), QList<long>({1001, 1002}));
    ASSERT_EQ(finished->FilterBar().CompetitionBox()->currentIndex(), 0) << "not shared while it is off";
    reg.WriteProfileInt(u("ViewMatches"), u("SyncCompetitions"), 1);
    doc->AnnounceChange(hint::GameLists);
    EXPECT_EQ(finished->FilterBar().CompetitionBox()->currentIndex(), herren);
    EXPECT_EQ(current->RowIDs(), QList<long>({1004}));
    EXPECT_EQ(finished->RowIDs(), QList<long>({1007}));
    callable->FilterBar().OnAllGames();

    // Every competition now plays two winning sets at most: sets 4 to 7 leave the standard and important sets.
    ASSERT_EQ(current->Columns().Standard() & kSetColumns, 0x3E000u) << "three winning sets: five set columns";
    zortest::ExecRaw(path, QStringLiteral("UPDATE Competitions SET WinSets = 2, DevWinSetsCnt = NULL"));
    doc->AnnounceChange(hint::Competitions);
    for (CMatchesView* list : {current, finished}) {
        EXPECT_EQ(list->Columns().Standard() & kSetColumns, 0xE000u) << int(list->Kind());
        EXPECT_EQ(list->Columns().Important() & kSetColumns, 0xE000u) << int(list->Kind());
    }
}

TEST_F(GameListViewTest, TheTeamListsFollowTheTablesPerMatch)
{
    CZorDoc* doc = openTournament(TOURNEY_KIND_TEAM);
    ASSERT_NE(doc, nullptr);
    doc->SetTablesPerMatch(1);
    ASSERT_TRUE(openLists(doc));
    ASSERT_FALSE(callable->Columns().IsShown(ColTable2));
    for (const int tables : {2, 1}) {
        SCOPED_TRACE(tables);
        doc->SetTablesPerMatch(tables);
        doc->AnnounceChange(hint::Tables);
        EXPECT_EQ(callable->Columns().IsShown(ColTable2), tables == 1) << "a hint with tables alone only reallocates";
        doc->AnnounceChange(hint::GameLists | hint::Tables);
        for (CMatchesView* list : {callable, current, finished})
            EXPECT_EQ(list->Columns().IsShown(ColTable2), tables == 2) << int(list->Kind());
        EXPECT_EQ(callable->GetList()->GetColumnCount(), callable->Columns().ShownCount());
    }
}

// The choice of papers and the options box's own box survive the lists: the callable list stores them as it closes.
TEST_F(GameListViewTest, ThePrintOptionsChoiceIsStoredWhenTheListsClose)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    callable->SelectGames({1001});
    ui.AnswerDialog<gameprint::PrintOptionsRequest>(IDOK, [](gameprint::PrintOptionsRequest& r) {
        r.printSelected = gameprint::SelectedCallable;
        r.showOptionsDialog = false;
    });
    ASSERT_TRUE(current->Printing().OnPrintOptions(false));
    CRegistry reg;
    EXPECT_EQ(reg.GetProfileInt(u("ViewMatches"), u("PrintSelected"), -1), -1) << "stored when the lists close";
    closeLists();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(reg.GetProfileInt(u("ViewMatches"), u("PrintSelected"), -1), 1);
    EXPECT_EQ(reg.GetProfileInt(u("ViewMatches"), u("ShowPrintOptDlg"), -1), 0);
    ASSERT_TRUE(openLists(doc));
    EXPECT_EQ(current->Printing().PrintSettings().printSelected, int(gameprint::SelectedCallable));
    EXPECT_FALSE(current->Printing().PrintSettings().showOptionsDialog);
}

// Each list's own tool bar (competition, part competition, "Alle") is docked right of the main tool bar while the
// list is active, hidden while another list is, and follows "Symbolleiste" together with the main tool bar.
TEST_F(GameListViewTest, EachListsToolBarIsDockedBesideTheMainToolBarWhileTheListIsActive)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    QToolBar* tools = frame->findChild<QToolBar*>(QStringLiteral("MainToolBar"));
    ASSERT_NE(tools, nullptr);
    const auto shownBars = [&] {
        QList<int> shown;
        for (CMatchesView* list : {callable, current, finished})
            if (list->FilterBar().Bar().Bar()->isVisible())
                shown << int(list->Kind());
        return shown;
    };
    for (CMatchesView* active : {current, callable, finished}) {
        SCOPED_TRACE(int(active->Kind()));
        active->Pane().Activate();
        QCoreApplication::processEvents();
        EXPECT_EQ(shownBars(), QList<int>{int(active->Kind())});
        QToolBar* bar = active->FilterBar().Bar().Bar();
        EXPECT_EQ(frame->toolBarArea(bar), Qt::TopToolBarArea);
        EXPECT_EQ(bar->y(), tools->y()) << "on the main tool bar's row";
        EXPECT_GE(bar->x(), tools->x() + tools->width()) << "right of it";
        EXPECT_TRUE(bar->isAncestorOf(active->FilterBar().CompetitionBox()));
    }
    picture(frame, "game-list-tool-bar.png");
    ASSERT_TRUE(frame->Router()->Execute(shellcmd::ID_VIEW_TOOLBAR));
    QCoreApplication::processEvents();
    EXPECT_TRUE(shownBars().isEmpty()) << "hidden with the main tool bar";
    ASSERT_TRUE(frame->Router()->Execute(shellcmd::ID_VIEW_TOOLBAR));
    QCoreApplication::processEvents();
    EXPECT_EQ(shownBars(), QList<int>{int(finished->Kind())});
}

// The column dialog's "Als Standard" in the callable list gives the set to the current and finished lists, which
// keep their result and set columns; "Zurücksetzen" of the standard set resets theirs too.
TEST_F(GameListViewTest, TheColumnDialogsSetsGoToTheSiblingLists)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    const unsigned currentSets = current->Columns().Standard() & 0xFF000u;
    const unsigned hidden = callable->Columns().Hidden() & ~listview::ColumnBit(ColMatchNum);
    callable->ApplyChooserResult(callable->Columns().Order(), hidden, CColumnModel::SetChoice::AsStandard);
    const unsigned standard = callable->Columns().Standard();
    EXPECT_TRUE(standard & listview::ColumnBit(ColMatchNum));
    for (CMatchesView* sibling : {current, finished}) {
        EXPECT_EQ(sibling->Columns().Standard(), (standard & ~0xC00u) | currentSets) << int(sibling->Kind());
        EXPECT_EQ(CRegistry().GetProfileInt(sibling->Columns().Section(), QStringLiteral("StandardColumns"), -1),
                  int(sibling->Columns().Standard()));
    }
    callable->ApplyChooserResult(callable->Columns().Order(), callable->Columns().Hidden(),
                                 CColumnModel::SetChoice::ResetStandard);
    for (CMatchesView* list : {callable, current, finished}) {
        EXPECT_EQ(list->Columns().Standard(), list->Columns().DefaultStandard()) << int(list->Kind());
        EXPECT_EQ(CRegistry().GetProfileInt(list->Columns().Section(), QStringLiteral("StandardColumns"), -1), -1);
    }
}

// F5 in any list shows what another computer changed without a word in all three lists at once, also when the
// refresh before found the file unchanged; in the rollback-journal mode the program sets and in WAL mode (another
// program holding the file open so, whose commits leave the file's change counter as it was).
TEST_F(GameListViewTest, F5ShowsWhatAnotherConnectionChangedInEveryList)
{
    using namespace gamelisttest::ids;
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    auto pressF5 = [](CMatchesView* list) {
        list->Pane().Activate();
        list->GetList()->setFocus();
        QTest::keyClick(list->GetList(), Qt::Key_F5);
        QCoreApplication::processEvents();
    };
    int round = 0;
    std::optional<zortest::WalHolder> holder;
    for (CMatchesView* front : {callable, current, finished, callable, current, callable, current, finished}) {
        ++round;
        SCOPED_TRACE(round);
        // From the sixth round on another program holds the file open in WAL mode.
        if (round == 6) {
            holder.emplace(path);
            ASSERT_TRUE(holder->InWal());
        }
        pressF5(front);
        // Another computer: a planned table, a result corrected at a table and one after the game, and a
        // callable game finished (or its result deleted again).
        const bool done = round % 2 == 1;
        const QString lost = QString::number(round % 3);
        zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET PlannedTable1 = ") + QString::number(10 + round) +
                                   QStringLiteral(" WHERE ID = 1002; UPDATE Games SET ResultLost = ") + lost +
                                   QStringLiteral(" WHERE ID IN (1006, 1009);") +
                                   (done ? QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 0, "
                                                          "Priority = 9 WHERE ID = 1003;")
                                         : QStringLiteral("UPDATE Games SET ResultWon = NULL, ResultLost = NULL, "
                                                          "Priority = 0 WHERE ID = 1003;")));
        pressF5(front);
        EXPECT_EQ(callable->CellOf(rowOf(callable, CallGroup2), ColTable1), QString::number(10 + round));
        EXPECT_EQ(current->CellOf(rowOf(current, AtTableWithResult), ColResult), u("3 : ") + lost);
        EXPECT_EQ(finished->CellOf(rowOf(finished, DoneKo), ColResult), u("3 : ") + lost);
        EXPECT_EQ(callable->RowIDs().contains(CallKo), !done);
        EXPECT_EQ(finished->RowIDs().contains(CallKo), done);
    }
}

TEST_F(GameListViewTest, DraggingAHeadingDividerTakesTheOtherListsAlongUnlessColumnsAreNotShared)
{
    for (const bool sync : {true, false}) {
        SCOPED_TRACE(sync ? "SyncColumns on" : "SyncColumns off");
        CRegistry().WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("SyncColumns"), sync ? 1 : 0);
        CZorDoc* doc = openTournament();
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(openLists(doc));
        auto width = [](CMatchesView* v, int column) {
            return v->GetList()->GetColumnWidth(v->Columns().VisiblePos(column));
        };
        const int side2 = width(finished, ColSide2);
        const int result = width(finished, ColResult);
        // A width set by the program is not the user's: nothing follows.
        current->GetList()->SetColumnWidth(current->Columns().VisiblePos(ColSide1), 111);
        EXPECT_EQ(width(finished, ColSide2), side2);

        // The user drags the right divider of the callable list's side 1 by 40 pixels.
        QHeaderView* header = callable->GetList()->GetHeaderCtrl();
        const int section = callable->Columns().VisiblePos(ColSide1);
        const int before = header->sectionSize(section);
        const int partner = width(callable, ColSide2);
        const QPoint grip(header->sectionViewportPosition(section) + before - 1, header->height() / 2);
        auto send = [&](QEvent::Type type, const QPoint& p, Qt::MouseButtons buttons) {
            QMouseEvent e(type, QPointF(p), QPointF(header->viewport()->mapToGlobal(p)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(header->viewport(), &e);
        };
        send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
        send(QEvent::MouseMove, grip + QPoint(20, 0), Qt::LeftButton);
        send(QEvent::MouseMove, grip + QPoint(40, 0), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, grip + QPoint(40, 0), Qt::NoButton);
        ASSERT_EQ(width(callable, ColSide1), before + 40) << "the heading was dragged";
        EXPECT_EQ(width(callable, ColSide2), sync ? before + 40 : partner) << "its partner";
        EXPECT_EQ(width(current, ColSide1), sync ? before + 40 : 111);
        EXPECT_EQ(width(finished, ColSide2), sync ? before + 40 : side2);
        EXPECT_EQ(width(finished, ColResult), result) << "a column the callable list does not have";
        // A fresh program for the next round (the lists read "SyncColumns" when they open).
        TearDown();
        SetUp();
    }
}

TEST_F(GameListViewTest, HeaderClicksSortAndTheSearchFindsGameAfterGame)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    const int roundPos = finished->Columns().VisiblePos(ColRound);
    finished->OnColumnClick(roundPos);
    // Rounds: 1, 1 (by competition), then T1 of double elimination.
    EXPECT_EQ(finished->RowIDs().last(), gamelisttest::ids::DoneLoserRound);
    finished->OnColumnClick(roundPos);
    EXPECT_EQ(finished->RowIDs().first(), gamelisttest::ids::DoneLoserRound) << "the second click reverses";

    SearchTexts texts;
    texts.player = u("tsv rot");
    finished->Search().SetSearchTexts(texts);
    finished->Search().OnFindNext();
    const int first = finished->Search().CurrentRow();
    ASSERT_GE(first, 0);
    EXPECT_TRUE(finished->CellOf(first, ColSide2).contains(u("TSV Rot")));
    finished->Search().OnFindNext();
    EXPECT_GT(finished->Search().CurrentRow(), first);
    ui.ExpectBox(Expect::Id(IDS_GL_SEARCH_DONE));
    finished->Search().OnFindNext();
    EXPECT_EQ(finished->Search().CurrentRow(), -1);
    finished->Search().OnFindNext();
    EXPECT_EQ(finished->Search().CurrentRow(), first) << "after the end the search starts at the top";
}

TEST_F(GameListViewTest, EachSortColumnGivesItsOrderAndARefreshKeepsIt)
{
    using namespace gamelisttest::ids;
    struct Case
    {
        ListKind kind;
        int column;
        QList<long> first, second;  // after the first header click, after the second
    };
    // The orders the lists gave before the comparisons remembered names and a
    // refresh skipped rows already in order.
    const QList<Case> cases{
        {Callable, ColCompetition, {CallKo, CallGroup1, CallGroup2}, {CallGroup2, CallGroup1, CallKo}},
        {Callable, ColGroup, {CallKo, CallGroup1, CallGroup2}, {CallGroup2, CallGroup1, CallKo}},
        {Callable, ColRound, {CallKo, CallGroup1, CallGroup2}, {CallGroup2, CallGroup1, CallKo}},
        {Callable, ColSide1, {CallKo, CallGroup1, CallGroup2}, {CallGroup2, CallGroup1, CallKo}},
        {Callable, ColSide2, {CallKo, CallGroup2, CallGroup1}, {CallGroup1, CallGroup2, CallKo}},
        {Callable, ColTable1, {CallGroup1, CallKo, CallGroup2}, {CallGroup2, CallGroup1, CallKo}},
        {Current,
         ColCompetition,
         {AtTableWithResult, AtTable, AtTableFinal},
         {AtTableFinal, AtTable, AtTableWithResult}},
        {Current, ColRound, {AtTableWithResult, AtTable, AtTableFinal}, {AtTableFinal, AtTable, AtTableWithResult}},
        {Current, ColSide1, {AtTableFinal, AtTableWithResult, AtTable}, {AtTable, AtTableWithResult, AtTableFinal}},
        {Current, ColTable1, {AtTableWithResult, AtTableFinal, AtTable}, {AtTable, AtTableFinal, AtTableWithResult}},
        {Finished, ColCompetition, {DoneKo, DoneGroup, DoneLoserRound}, {DoneLoserRound, DoneGroup, DoneKo}},
        {Finished, ColGroup, {DoneKo, DoneLoserRound, DoneGroup}, {DoneGroup, DoneLoserRound, DoneKo}},
        {Finished, ColSide2, {DoneKo, DoneGroup, DoneLoserRound}, {DoneLoserRound, DoneGroup, DoneKo}},
        {Finished, ColResult, {DoneLoserRound, DoneGroup, DoneKo}, {DoneKo, DoneGroup, DoneLoserRound}},
        {Finished, ColMatchNum, {DoneLoserRound, DoneKo, DoneGroup}, {DoneGroup, DoneKo, DoneLoserRound}},
    };
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    for (const Case& c : cases) {
        CMatchesView* view = c.kind == Callable ? callable : c.kind == Current ? current : finished;
        const int pos = view->Columns().VisiblePos(c.column);
        ASSERT_GE(pos, 0) << c.column;
        view->OnColumnClick(pos);
        EXPECT_EQ(view->RowIDs(), c.first) << "list " << c.kind << ", column " << c.column;
        view->Refresh().OnRefreshAll();
        EXPECT_EQ(view->RowIDs(), c.first) << "a refresh keeps the order: list " << c.kind << ", column " << c.column;
        view->OnColumnClick(pos);
        EXPECT_EQ(view->RowIDs(), c.second) << "list " << c.kind << ", column " << c.column << " again";
        view->Refresh().OnRefreshAll();
        EXPECT_EQ(view->RowIDs(), c.second) << "list " << c.kind << ", column " << c.column << " again";
    }
}

TEST_F(GameListViewTest, AnEventChosenInOneListFiltersAllThree)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    QComboBox* box = callable->FilterBar().CompetitionBox();
    const int herren = box->findText(u("Herren Einzel"));
    ASSERT_GE(herren, 2);
    callable->FilterBar().OnSelectCompetition(herren);
    EXPECT_EQ(sorted(callable->RowIDs()), QList<long>({1001, 1002}));
    EXPECT_EQ(current->RowIDs(), QList<long>({1004}));
    EXPECT_EQ(finished->RowIDs(), QList<long>({1007}));
    EXPECT_EQ(finished->FilterBar().CompetitionBox()->currentIndex(), herren);
    EXPECT_TRUE(callable->FilterBar().PartBox()->isEnabled()) << "Herren Einzel has a part competition";
    finished->FilterBar().OnAllGames();
    EXPECT_EQ(sorted(callable->RowIDs()), sorted(gamelisttest::Callable()));
    EXPECT_EQ(sorted(finished->RowIDs()), sorted(gamelisttest::Finished()));
    EXPECT_TRUE(finished->Criteria().endsWith(u(" And (OnlyForClickTT = No)")));
    EXPECT_EQ(callable->FilterBar().CompetitionBox()->currentIndex(), 0);
}

TEST_F(GameListViewTest, TheCompetitionFilterCommandAsksTheChooserThroughThePort)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    callable->Pane().Activate();
    // Cancelled: the lists stay as they were.
    ui.AnswerDialog<CompetitionChoiceRequest>(IDCANCEL);
    ASSERT_TRUE(frame->Router()->Execute(ID_GL_COMP_FILTER));
    EXPECT_EQ(sorted(callable->RowIDs()), sorted(gamelisttest::Callable()));
    ASSERT_EQ(ui.Asked<CompetitionChoiceRequest>().size(), 1);
    EXPECT_EQ(ui.Asked<CompetitionChoiceRequest>().back().doc, doc);
    EXPECT_TRUE(ui.Asked<CompetitionChoiceRequest>().back().texts.isEmpty());

    ui.AnswerDialog<CompetitionChoiceRequest>(IDOK, [](CompetitionChoiceRequest& r) {
        r.SetChosen({{u("Damen Einzel"), 101}});
    });
    ASSERT_TRUE(frame->Router()->Execute(ID_GL_COMP_FILTER));
    EXPECT_EQ(callable->RowIDs(), QList<long>({1003}));
    EXPECT_EQ(current->RowIDs(), QList<long>({1006}));
    EXPECT_EQ(finished->RowIDs(), QList<long>({1009}));
    EXPECT_EQ(callable->FilterBar().CompetitionBox()->currentText(), u("Damen Einzel"));

    // The next choice starts from the competitions chosen last.
    ui.AnswerDialog<CompetitionChoiceRequest>(IDCANCEL);
    ASSERT_TRUE(frame->Router()->Execute(ID_GL_COMP_FILTER));
    EXPECT_EQ(ui.Asked<CompetitionChoiceRequest>().back().ids, QList<int>({101}));
}

// The referee papers of unprinted callable games: the commands' states keep what
// they learnt of the file until a change is announced, here the printed marks.
TEST_F(GameListViewTest, ThePrintCommandFollowsThePrintedMarksOfTheCallableGames)
{
    CRegistry reg;
    reg.WriteProfileInt(u("ViewMatches"), u("ShowPrintOptDlg"), 0);
    reg.WriteProfileInt(u("ViewMatches"), u("PrintSelected"), 0);
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    callable->Pane().Activate();
    QAction* print = frame->Router()->Action(ID_GL_PRINT_REFEREE);
    frame->Router()->UpdateAll();
    EXPECT_TRUE(print->isEnabled()) << "1001 and 1003 are not printed";

    callable->SelectGames({1001, 1003});
    ASSERT_TRUE(frame->Router()->Execute(ID_GL_MARK_PRINTED));
    callable->SelectGames({});
    frame->Router()->UpdateAll();
    EXPECT_FALSE(print->isEnabled()) << "every callable game is printed now";
    EXPECT_EQ(callable->CellOf(callable->RowIDs().indexOf(1003), gamelist::ColPrinted), u("1"))
        << "the list shows the mark";

    // Another computer takes a mark back: its announcement reaches the lists.
    zortest::ExecRaw(path, u("UPDATE Games SET Printed = 0 WHERE ID = 1003;"));
    doc->AnnounceChange(hint::GameLists);
    frame->Router()->UpdateAll();
    EXPECT_TRUE(print->isEnabled());
}

TEST_F(GameListViewTest, PrintCommandsChooseTheirList)
{
    // Without the options dialog, mode 1 (selected callable games) needs a selection.
    CRegistry reg;
    reg.WriteProfileInt(u("ViewMatches"), u("ShowPrintOptDlg"), 0);
    reg.WriteProfileInt(u("ViewMatches"), u("PrintSelected"), 1);
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    current->Pane().Activate();
    EXPECT_FALSE(frame->Router()->Execute(ID_GL_PRINT_REFEREE));
    callable->SelectGames({1001});
    {
        // Referee papers go to the printing subsystem, which finds no printer here.
        zor::printing::PrinterSource none;
        none.names = [] { return QStringList(); };
        none.defaultName = [] { return QString(); };
        none.make = [](const PrinterParam&) { return std::unique_ptr<QPrinter>(); };
        const zor::printing::PrinterSourceScope noPrinters(none);
        CPrinterParamList().Load();
        ui.ExpectBox(Expect::Id(IDS_NO_PRINTER));
        EXPECT_TRUE(frame->Router()->Execute(ID_GL_PRINT_REFEREE));
    }
    EXPECT_EQ(current->Printing().PrintView(), callable)
        << "referee papers of callable games print through the callable list";
    EXPECT_FALSE(frame->Router()->Execute(ID_GL_PRINT_SHEETS)) << "match sheets are for team tournaments";

    // The game list prints through the callable list, whatever list asks, on
    // the print function's printer (here a PDF file).
    const QString pdf = QDir(zortest::TempRoot()).filePath(u("spielliste.pdf"));
    QFile::remove(pdf);
    const zortest::PdfPrinters printers([pdf] { return pdf; });
    finished->Pane().Activate();
    ui.AnswerDialog<CompetitionChoiceRequest>(IDOK, [](CompetitionChoiceRequest& r) {
        r.SetChosen({{u("Damen Einzel"), 101}});
    });
    ui.AnswerDialog<zor::printing::PrintSetupRequest>(IDOK, [](zor::printing::PrintSetupRequest& r) {
        EXPECT_EQ(r.key, u("PrintMatchLists"));
        EXPECT_EQ(r.pages, 1);
    });
    EXPECT_TRUE(frame->Router()->Execute(ID_GL_PRINT_GAMELIST));
    EXPECT_EQ(finished->Printing().PrintView(), callable);
    ASSERT_TRUE(callable->Printing().ListPrintout());
    EXPECT_EQ(callable->Printing().ListPrintout()->GetClassName(), u("CMatchesListPrint"));
    EXPECT_EQ(callable->Printing().ListPrintout()->Games().size(), 4);
    GetZorLibApp()->SetPrinter(nullptr);  // finishes the file
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(GameListViewTest, TheGameListOpensInThePreviewFromTheFileMenu)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    const zortest::PdfPrinters printers([] { return QDir(zortest::TempRoot()).filePath(u("vorschau.pdf")); });
    finished->Pane().Activate();
    ui.AnswerDialog<CompetitionChoiceRequest>(IDOK, [](CompetitionChoiceRequest& r) {
        r.SetChosen({{u("Damen Einzel"), 101}});
    });
    ui.AnswerDialog<zor::printing::PageSetupRequest>(IDOK, [](zor::printing::PageSetupRequest& r) {
        EXPECT_EQ(r.key, u("PrintMatchLists"));
        r.skipDialog = 1;
    });
    QAction* item = frame->Router()->Action(ID_GL_PREVIEW_GAMELIST);
    ASSERT_NE(item, nullptr);
    const zor::printing::ModelessPreviews modeless;
    item->trigger();
    EXPECT_EQ(finished->Printing().PrintView(), callable) << "the game list is previewed through the callable list";
    zor::printing::CZorPrintPreview* preview = zor::printing::LastPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Widget()->pageCount(), 1);
    preview->RunCommand(zor::printing::CZorPrintPreview::Close);
}

TEST_F(GameListViewTest, TheMenuLeavesOutTheOtherTournamentKindsItems)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    callable->Pane().Activate();
    zor::CommandRouter* router = frame->Router();
    EXPECT_FALSE(router->Action(ID_GL_PRINT_SHEETS)->isVisible());
    EXPECT_FALSE(router->Action(ID_GL_ENTER_RESULT)->isVisible());
    EXPECT_TRUE(router->Action(ID_GL_PRINT_REFEREE)->isVisible());
    EXPECT_TRUE(router->Action(ID_GL_SETS5)->isVisible());
    closeLists();

    CZorDoc* team = openTournament(TOURNEY_KIND_TEAM);
    ASSERT_NE(team, nullptr);
    ASSERT_TRUE(openLists(team));
    callable->Pane().Activate();
    EXPECT_FALSE(router->Action(ID_GL_PRINT_REFEREE)->isVisible());
    EXPECT_FALSE(router->Action(ID_GL_SETS5)->isVisible());
    EXPECT_TRUE(router->Action(ID_GL_PRINT_SHEETS)->isVisible());
    EXPECT_EQ(current->Columns().Columns(), 14) << "team matches have one sets column";
    EXPECT_STREQ(callable->GetRuntimeClassName(), "CCallTeamMatchesView");
    // The command finds the open lists of a team tournament by their class.
    frame->Router()->Execute(ID_VIEW_CALLGAMES);
    QCoreApplication::processEvents();
    int lists = 0;
    for (CViewBase* v : team->GetViews())
        lists += dynamic_cast<CMatchesView*>(v) ? 1 : 0;
    EXPECT_EQ(lists, 3);
}

TEST_F(GameListViewTest, TheSortDialogRewritesTheOrderOfItsList)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    SortInfo& sort = callable->Sort();
    SetDefaultSortOrder(sort, listview::form::CallGames, ColRound);
    CSortDlg dlg(frame);
    dlg.m_pSortInfo = &sort;
    dlg.m_columnMask = ColumnsOf(Callable, false).sortable;
    for (int c = 0; c < callable->Columns().Columns(); ++c)
        dlg.m_titles << LookOf(c, Callable, false, false).title;
    dlg.m_defaultOrder = [](SortInfo& info, int column) {
        SetDefaultSortOrder(info, listview::form::CallGames, column);
    };
    ASSERT_TRUE(dlg.Create(frame));
    // The entries of shown columns first (the match number is hidden), then the other shown columns.
    QList<int> columns;
    for (const SortLine& l : dlg.Lines())
        columns << l.column;
    ASSERT_GE(columns.size(), 4);
    EXPECT_EQ(columns.mid(0, 3), QList<int>({ColRound, ColCompetition, ColGroup}));
    EXPECT_FALSE(columns.contains(ColMatchNum));
    EXPECT_FALSE(columns.contains(ColSeparator)) << "the separator does not sort";
    dlg.List().SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    dlg.MoveSelected(-1);
    dlg.ToggleInverse(0);
    dlg.show();
    picture(&dlg, "game-lists-sort.png");
    dlg.OnOK();
    EXPECT_EQ(sort.entries, QList<int>({~ColCompetition, ColRound, ColGroup}));
    callable->SortList();
    EXPECT_EQ(callable->RowIDs(), QList<long>({1001, 1002, 1003})) << "Herren before Damen, then by group";
}

// The list's sort command: with no order yet it offers the list's own default (the current list by table,
// the others by competition); OK sorts the rows by what the dialog shows and "Speichern" keeps that order
// under the list's first column; Cancel leaves the rows as they were.
TEST_F(GameListViewTest, TheSortCommandOffersTheListsDefaultAndSortsOnlyWhenConfirmed)
{
    struct Case
    {
        const char* name;
        ListKind kind;
        int offeredFirst;  // the first line of the dialog
        bool descending;   // "Absteigend" chosen
        bool save;
        bool ok;
        QList<long> rows;  // the list's games afterwards
    };
    const QList<Case> cases = {
        // Herren (group 2 before group 1) before Damen.
        {"callable, descending, kept", Callable, ColCompetition, true, true, true, {1002, 1001, 1003}},
        // Table 3, table 1, then the game without a table.
        {"current, descending", Current, ColTable1, true, false, true, {1004, 1005, 1006}},
        // The file's order stays (by competition it would be 1009, 1007, 1008).
        {"finished, cancelled", Finished, ColCompetition, false, true, false, {}},
    };
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMatchesView* list = c.kind == Callable ? callable : c.kind == Current ? current : finished;
        list->Sort().entries.clear();
        const QList<long> before = list->RowIDs();
        const QString section = list->Columns().Section();
        const QString key = QStringLiteral("SortSequence[%1]").arg(c.offeredFirst);
        QList<int> offered;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CSortDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            for (const SortLine& l : dlg->Lines())
                offered << l.column;
            if (c.descending)
                QTest::mouseClick(dlg->GetDlgItem(IDC_SORT_DESC), Qt::LeftButton);
            if (c.save)
                QTest::mouseClick(dlg->GetDlgItem(IDC_SORT_SAVE), Qt::LeftButton);
            QTest::mouseClick(dlg->GetDlgItem(c.ok ? IDOK : IDCANCEL), Qt::LeftButton);
        });
        ASSERT_TRUE(list->OnCmdMsg(ID_VIEW_SORT, 0, nullptr));
        ASSERT_FALSE(offered.isEmpty()) << "the dialog showed";
        EXPECT_EQ(offered.first(), c.offeredFirst);
        EXPECT_EQ(list->RowIDs(), c.ok ? c.rows : before);
        EXPECT_EQ(CRegistry().GetProfileString(section, key).isEmpty(), !(c.ok && c.save));
    }
}

TEST_F(GameListViewTest, TheSearchDialogKeepsItsTextsAndFindsInItsList)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    callable->Pane().Activate();
    callable->Search().OnSearch();
    CSearchMatchDlg* search = callable->Search().SearchDialog();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->windowTitle(), u("Aufrufbare Spiele suchen"));
    search->m_strPlayer = u("wolf");
    search->UpdateData(false);
    search->OnOK();
    ASSERT_GE(callable->Search().CurrentRow(), 0);
    EXPECT_EQ(callable->RowIDs().at(callable->Search().CurrentRow()), 1002);
    EXPECT_EQ(search->PlayerHistory().Entries(), QStringList({u("wolf")}));
    EXPECT_TRUE(search->isVisible()) << "the dialog stays open";
    picture(search, "game-lists-search.png");
    search->OnCancel();
    EXPECT_FALSE(search->isVisible());
    EXPECT_EQ(search->m_strPlayer, u("wolf")) << "closing only hides it";
}

}  // namespace

// Two teams with line-ups meet in team match 2001 (play system 8: four singles, two doubles).
QString teamSheetSql()
{
    return QStringLiteral(
        "INSERT INTO Teams (ID, Name, Active) VALUES (1, 'TTC Eins', 0), (2, 'TSV Zwei', 0);"
        "INSERT INTO Persons (ID, Name, PreName, TeamID, Active) VALUES (11, 'Adam', 'A', 1, 0), (12, 'Bauer', 'B', 1, "
        "0),"
        "  (13, 'Clas', 'C', 1, 0), (14, 'Dorn', 'D', 1, 0), (15, 'Eber', 'E', 2, 0), (16, 'Fink', 'F', 2, 0),"
        "  (17, 'Graf', 'G', 2, 0), (18, 'Hahn', 'H', 2, 0);"
        "INSERT INTO Competitions (ID, Name, CommonName, CompType, PlayMode, TeamPlaySystem, WinSets, GroupCnt, Status)"
        "  VALUES (1, 'Herren', 'Herren', 3, 1, 8, 3, 1, 2);"
        "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, Status) VALUES (10, 'Gruppe', 1, 1, 2, "
        "2);"
        "INSERT INTO CompTeams (ID, Name, PartID1, CompID, SubCompID) VALUES (21, 'TTC Eins', 1, 1, 10),"
        "  (22, 'TSV Zwei', 2, 1, 10);"
        "INSERT INTO TeamSelections (ID, Single1_ID, Single2_ID, Single3_ID, Single4_ID, Double1_ID1, Double1_ID2,"
        "  Double2_ID1, Double2_ID2, TeamID) VALUES (31, 11, 12, 13, 14, 11, 12, 13, 14, 1),"
        "  (32, 15, 16, 17, 18, 15, 16, 17, 18, 2);"
        "INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, TeamSelectionID1, TeamSelectionID2,"
        "  OnlyForTourney, OnlyForClickTT, ExchangeTeamAB, ResultTakenOver, Printed) VALUES"
        "  (2001, 10, 1, 1, 21, 22, 31, 32, 0, 0, 0, 0, 0);");
}

TEST_F(GameListViewTest, TeamMatchSheetsPrintFromTheListsAndMarkWhatWasPrinted)
{
    const QString teams = teamSheetSql();
    CRegistry reg;
    reg.WriteProfileInt(u("ViewMatches"), u("ShowPrintOptDlg"), 0);
    reg.WriteProfileInt(u("ViewMatches"), u("PrintSelected"), 1);
    CZorDoc* doc = openTournament(TOURNEY_KIND_TEAM, teams);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    ASSERT_GE(rowOf(callable, 2001), 0);

    const QString pdf = QDir(zortest::TempRoot()).filePath(QStringLiteral("list-sheets.pdf"));
    QFile::remove(pdf);
    const zortest::PdfPrinters printers([pdf] { return pdf; });
    const auto printed = [this] {
        return zortest::QueryRawText(path, QStringLiteral("SELECT Printed FROM TeamMatches WHERE ID = 2001"));
    };

    // Cancelled in the print dialog: nothing printed, nothing marked.
    callable->SelectGames({2001});
    ui.AnswerDialog<zor::printing::PrintSetupRequest>(IDCANCEL);
    EXPECT_TRUE(frame->Router()->Execute(ID_GL_PRINT_SHEETS));
    EXPECT_EQ(printed(), QStringLiteral("0"));

    ui.AnswerDialog<zor::printing::PrintSetupRequest>(IDOK, [](zor::printing::PrintSetupRequest& r) {
        EXPECT_EQ(r.key, QStringLiteral("PrintMatchSheet"));
        EXPECT_EQ(r.pages, 1);
    });
    EXPECT_TRUE(frame->Router()->Execute(ID_GL_PRINT_SHEETS));
    GetZorLibApp()->SetPrinter(nullptr);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    text.waitForFinished(30000);
    const QString sheet = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    EXPECT_TRUE(sheet.contains(QStringLiteral("TTC Eins - TSV Zwei"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("Eber, E / Fink, F")));
    EXPECT_EQ(printed(), QStringLiteral("-1"));

    // "Spielbogen drucken" in the call dialog prints the called match's sheet.
    QFile::remove(pdf);
    callable->SelectGames({2001});
    ui.AnswerDialog<TeamMatchCallRequest>(IDOK, [](TeamMatchCallRequest& r) {
        EXPECT_EQ(r.teamMatchID, 2001);
        r.printSheet = true;
    });
    ui.AnswerDialog<zor::printing::PrintSetupRequest>(
        IDOK, [](zor::printing::PrintSetupRequest& r) { EXPECT_EQ(r.key, QStringLiteral("PrintMatchSheet")); });
    callable->setFocus();
    EXPECT_TRUE(frame->Router()->Execute(ID_GL_CALL));
    GetZorLibApp()->SetPrinter(nullptr);
    EXPECT_TRUE(QFile::exists(pdf));
}

// A match sheet closed with "Merken" and its print box ticked prints in the current list, not in the finished one;
// the finished list's own menu prints the sheets of its selected matches.
TEST_F(GameListViewTest, MatchSheetsPrintAfterMerkenInTheCurrentListAndFromTheFinishedListsMenu)
{
    // Match 2001 at table 1 (current), match 2002 finished 6:3.
    const QString state = QStringLiteral(
        "INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (1, 2001, 0, 0);"
        "UPDATE TeamMatches SET Table1 = 1 WHERE ID = 2001;"
        "INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, TeamSelectionID1, TeamSelectionID2,"
        "  ResultWon, ResultLost, OnlyForTourney, OnlyForClickTT, ExchangeTeamAB, ResultTakenOver, Printed) VALUES"
        "  (2002, 10, 2, 1, 22, 21, 32, 31, 6, 3, 0, 0, 0, 0, 0);");
    CZorDoc* doc = openTournament(TOURNEY_KIND_TEAM, teamSheetSql() + state);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(openLists(doc));
    struct Case
    {
        const char* what;
        CMatchesView* list;
        long match;
        int end;
        bool printed;
    };
    const Case cases[] = {
        {"current, Merken", current, 2001, MatchSheetRequest::Keep, true},
        {"current, cancelled", current, 2001, IDCANCEL, false},
        {"finished, Merken", finished, 2002, MatchSheetRequest::Keep, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GE(rowOf(c.list, c.match), 0);
        const QString pdf = QDir(zortest::TempRoot()).filePath(QStringLiteral("kept-sheet.pdf"));
        QFile::remove(pdf);
        const zortest::PdfPrinters printers([pdf] { return pdf; });
        c.list->Pane().Activate();
        c.list->SelectGames({c.match});
        ui.AnswerDialog<MatchSheetRequest>(c.end, [](MatchSheetRequest& r) { r.printSheet = true; });
        if (c.printed)
            ui.AnswerDialog<zor::printing::PrintSetupRequest>(IDOK);
        EXPECT_TRUE(frame->Router()->Execute(ID_GL_ENTER_RESULT));
        GetZorLibApp()->SetPrinter(nullptr);
        EXPECT_EQ(QFile::exists(pdf), c.printed);
        ui.VerifyAllUsed();
        ui.Clear();
    }
    // The finished list's menu prints the selected finished match's sheet; the options' choice of papers is kept
    // in the profile first.
    const QString pdf = QDir(zortest::TempRoot()).filePath(QStringLiteral("finished-sheet.pdf"));
    QFile::remove(pdf);
    const zortest::PdfPrinters printers([pdf] { return pdf; });
    finished->Pane().Activate();
    finished->SelectGames({2002});
    ui.AnswerDialog<zor::printing::PrintSetupRequest>(IDOK);
    QTimer::singleShot(0, [] {
        zor::CommandRouter::Main()->Action(ID_GL_PRINT_SHEETS)->trigger();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    QRect cell;
    ASSERT_TRUE(finished->GetList()->Geometry().GetSubItemRect(rowOf(finished, 2002), 2, LVIR_BOUNDS, &cell));
    ASSERT_TRUE(finished->RowMenu().ShowListMenu(cell.center(), true));
    GetZorLibApp()->SetPrinter(nullptr);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(CRegistry().GetProfileInt(u("ViewMatches"), u("PrintSelected"), -1), 0);
    ui.VerifyAllUsed();
}

// The lists' parts bring their commands to the list: every game-list command of the frame menu, the pane
// heading's menu and the list menu has a handler in each list that offers it, in both tournament kinds.
TEST_F(GameListViewTest, EveryCommandOfTheListMenusHasAHandlerInItsList)
{
    const zor::MenuTemplate* frameMenu = zor::Resources().FindMenu(IDR_GAMELISTS);
    const zor::MenuTemplate* titleMenu = zor::Resources().FindMenu(IDR_GAMELIST_TITLE);
    const zor::MenuTemplate* rowMenu = zor::Resources().FindMenu(IDR_GAMELIST_ROWS);
    ASSERT_TRUE(frameMenu && titleMenu && rowMenu);
    const std::function<void(const QList<zor::MenuItemTemplate>&, QList<unsigned>&)> collect =
        [&collect](const QList<zor::MenuItemTemplate>& items, QList<unsigned>& ids) {
            for (const zor::MenuItemTemplate& item : items)
                if (item.popup)
                    collect(item.items, ids);
                else if (!item.separator)
                    ids << item.id;
        };
    QList<unsigned> frameIDs;
    collect(frameMenu->items, frameIDs);
    // The frame menu shows the delete key beside both commands that the key gives.
    const std::function<QString(const QList<zor::MenuItemTemplate>&, unsigned)> textOf =
        [&textOf](const QList<zor::MenuItemTemplate>& items, unsigned id) {
            for (const zor::MenuItemTemplate& item : items) {
                const QString text = item.popup ? textOf(item.items, id) : item.id == id ? item.text : QString();
                if (!text.isEmpty())
                    return text;
            }
            return QString();
        };
    EXPECT_EQ(textOf(frameMenu->items, ID_GL_TAKE_BACK), u("Spiele &zurücknehmen\tEntf"));
    EXPECT_EQ(textOf(frameMenu->items, ID_GL_DELETE_RESULTS), u("Ergebnisse &löschen\tEntf"));
    // The finished list's menu prints the sheet of each selected match.
    EXPECT_EQ(textOf(rowMenu->items.at(Finished).items, ID_GL_PRINT_SHEETS), u("Spielbogen drucken..."));
    EXPECT_EQ(textOf(rowMenu->items.at(Finished).items, ID_GL_PREVIEW_SHEETS), u("Druckvorschau des Spielbogens..."));
    for (int kind : {TOURNEY_KIND_INDIVIDUAL, TOURNEY_KIND_TEAM}) {
        CZorDoc* doc = openTournament(kind);
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(openLists(doc));
        const bool team = kind == TOURNEY_KIND_TEAM;
        // Of a team tournament's list menu the referee papers are not offered, of an individual one the
        // match sheets, line-ups and the result dialog; both lists open these with a double click.
        const QList<unsigned> notOffered =
            team ? QList<unsigned>{ID_GL_PRINT_REFEREE, ID_GL_PREVIEW_REFEREE}
                 : QList<unsigned>{ID_GL_DELETE_LINEUPS, ID_GL_ENTER_RESULT, ID_GL_PRINT_SHEETS, ID_GL_PREVIEW_SHEETS};
        for (CMatchesView* list : {callable, current, finished}) {
            QList<unsigned> ids = {ID_GL_FIND_NEXT, ID_VIEW_SORT, ID_VIEW_REFRESH};
            // The lists' own commands in the frame menu; the result dialog and the line-ups belong to some lists.
            for (unsigned id : frameIDs)
                if (id >= ID_GL_ALL_GAMES && id <= ID_GL_PREVIEW_GAMELIST && id != ID_GL_ENTER_RESULT &&
                    id != ID_GL_DELETE_LINEUPS)
                    ids << id;
            collect(titleMenu->items.at(list->Kind()).items, ids);
            QList<unsigned> rows;
            collect(rowMenu->items.at(list->Kind()).items, rows);
            for (unsigned id : rows)
                if (!notOffered.contains(id))
                    ids << id;
            for (unsigned id : ids)
                EXPECT_TRUE(list->HasHandler(id, 0))
                    << "tournament kind " << kind << ", list " << list->Kind() << ", command " << id;
        }
        closeLists();
    }
}
