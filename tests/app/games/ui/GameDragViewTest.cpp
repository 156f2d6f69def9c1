// Drag and drop between the three game lists with the mouse, the list menu,
// the free-table rows of the current list and the cell check when the cursor
// leaves a cell, in the program window. With ZOR_SCREENSHOT_DIR set, pictures
// of the list menu and of the lists during a simulated tournament are written.

#include "CallListsFixture.h"
#include "app/games/GameListFixture.h"
#include "ResourceIds.h"
#include "app/tournament/TourneyFixture.h"

#include "games/GameListCommandIds.h"
#include "games/ui/MatchesView.h"

#include "kit/ListViewTypes.h"
#include "kit/ShellCommandIds.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/Registry.h"
#include "support/RawSql.h"
#include "support/ProgramFixture.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"
#include "ui/CommandRouter.h"
#include "stringids/gamecmds.h"
#include "stringids/listcalls.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using namespace gamelist;
using zortest::Expect;

using zortest::u;

class GameDragView : public gamelisttest::CallListsFixture
{
protected:
    GameDragView() : CallListsFixture("Ziehen.zorx") {}
    // The free tables show beside the lists.
    void StartSettings() override
    {
        CRegistry().WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("ShowFreeTables"), 1);
    }
    // The window settles before the drags.
    void SetUp() override
    {
        CallListsFixture::SetUp();
        if (!HasFatalFailure())
            QCoreApplication::processEvents();
    }
    // The middle of a cell of the row (viewport coordinates).
    QPoint cellPoint(CMatchesView* view, int row, int column)
    {
        const QRect r =
            view->GetList()->visualRect(view->GetList()->model()->index(row, view->GetVisibleColumnPos(column)));
        return r.center();
    }
    // Below the last row: the list's free area.
    QPoint freePoint(CMatchesView* view) { return QPoint(40, view->GetList()->viewport()->height() - 5); }
    void mouse(QWidget* viewport, QEvent::Type type, const QPoint& local, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(local), QPointF(viewport->mapToGlobal(local)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &e);
    }
    // Presses on the row's side 1, chooses the games, drags and lets go over the target point.
    void drag(CMatchesView* source, long fromGame, const QList<long>& games, CMatchesView* target, const QPoint& to)
    {
        source->Pane().Activate();
        QWidget* from = source->GetList()->viewport();
        const QPoint start = cellPoint(source, rowOf(source, fromGame), ColSide1);
        mouse(from, QEvent::MouseButtonPress, start, Qt::LeftButton);
        if (source->GetList()->IsEditing())
            source->GetList()->DeleteEditCtrls(true);
        source->SelectGames(games);
        mouse(from, QEvent::MouseMove, start + QPoint(30, 10), Qt::LeftButton);
        const QPoint end = from->mapFromGlobal(target->GetList()->viewport()->mapToGlobal(to));
        mouse(from, QEvent::MouseMove, end, Qt::LeftButton);
        mouse(from, QEvent::MouseButtonRelease, end, Qt::NoButton);
        QCoreApplication::processEvents();
    }

    zortest::ScriptedUiPort& ui = port;  // this file's name for the scripted port
};

TEST_F(GameDragView, FreeTablesAreRowsOfTheCurrentList)
{
    QStringList tables;
    for (int row = 0; row < current->GetList()->GetItemCount(); ++row)
        tables << current->CellOf(row, ColTable1);
    // Table 5 holds a game with a result, which shows no table: it stays last.
    EXPECT_EQ(tables, (QStringList{"1", "2", "3", "4", "6", "7", "8", ""})) << "games and free tables by number";
    const int blocked = tables.indexOf(QStringLiteral("4"));
    EXPECT_EQ(current->GetList()->GetItemData(blocked), 0u);
    EXPECT_EQ(current->GetList()->CellBackground(blocked, current->GetVisibleColumnPos(ColSide1)), QColor(255, 0, 0));
    EXPECT_FALSE(current->GetList()->CellBackground(tables.indexOf(QStringLiteral("2")), 2).isValid());
    EXPECT_EQ(current->RowIDs().count(0), 5) << "no game behind a free table";
}

TEST_F(GameDragView, LockingAFreeTablesRowTurnsItRed)
{
    int freeRow = -1;
    for (int row = 0; row < current->GetList()->GetItemCount(); ++row)
        if (current->CellOf(row, ColTable1) == QStringLiteral("6"))
            freeRow = row;
    ASSERT_GE(freeRow, 0);
    current->Pane().Activate();
    current->GetList()->SetItemState(freeRow, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(frame->Router()->Execute(ID_GL_BLOCK_TABLES));
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT Blocked FROM Tables WHERE TableNum = 6")),
              QStringLiteral("-1"));
    int row6 = -1;
    for (int row = 0; row < current->GetList()->GetItemCount(); ++row)
        if (current->CellOf(row, ColTable1) == QStringLiteral("6"))
            row6 = row;
    ASSERT_GE(row6, 0);
    EXPECT_EQ(current->GetList()->CellBackground(row6, current->GetVisibleColumnPos(ColSide2)), QColor(255, 0, 0));
}

TEST_F(GameDragView, ThreeCallableGamesDraggedIntoTheFreeAreaWithTwoFreeTables)
{
    zortest::ExecRaw(path, QStringLiteral("UPDATE Tables SET Blocked = -1 WHERE TableNum IN (6, 7);"));
    current->Refresh().OnRefreshAll();
    ui.ExpectBox(Expect::Id(IDS_LC_PARTIAL_CALL));
    const QList<long> dragged = {1001, 1003, 1013};
    // Called in the order of the rows: the first of them gets table 2.
    QList<long> inRowOrder;
    for (long id : callable->RowIDs())
        if (dragged.contains(id))
            inRowOrder << id;
    // The free area of the current list lies below its rows.
    drag(callable, 1001, dragged, current, freePoint(current));
    EXPECT_EQ(game(inRowOrder.at(0), "Table1"), QStringLiteral("2"));
    EXPECT_EQ(game(inRowOrder.at(1), "Table1"), QStringLiteral("8"));
    EXPECT_EQ(game(inRowOrder.at(2), "Table1"), QString()) << "no table left for the third game";
    EXPECT_TRUE(callable->RowIDs().contains(inRowOrder.at(2)));
    EXPECT_EQ(current->SelectedRecordIDs(), inRowOrder.mid(0, 2)) << "the called games are chosen in the current list";
}

TEST_F(GameDragView, ACurrentGameDroppedOnAFreeTablesRowMovesThere)
{
    ui.Answer(IDYES, Expect::Text(u("Soll der Tisch gewechselt werden?")));
    int freeRow = -1;
    for (int row = 0; row < current->GetList()->GetItemCount(); ++row)
        if (current->CellOf(row, ColTable1) == QStringLiteral("6"))
            freeRow = row;
    ASSERT_GE(freeRow, 0);
    drag(current, 1004, {1004}, current, cellPoint(current, freeRow, ColSide1));
    EXPECT_EQ(game(1004, "Table1"), QStringLiteral("6"));
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT MatchID FROM Tables WHERE TableNum = 3")), QString());
    EXPECT_EQ(current->CellOf(rowOf(current, 1004), ColTable1), QStringLiteral("6"));
}

TEST_F(GameDragView, CurrentGamesDraggedOntoTheCallableListAreTakenBack)
{
    ui.Answer(IDNO, Expect::Id(IDS_LC_TAKE_BACK_SEVERAL));
    drag(current, 1004, {1004, 1005}, callable, freePoint(callable));
    EXPECT_EQ(game(1004, "Table1"), QStringLiteral("3"));
    ui.Answer(IDYES, Expect::Id(IDS_LC_TAKE_BACK_SEVERAL));
    drag(current, 1004, {1004, 1005}, callable, freePoint(callable));
    EXPECT_EQ(game(1004, "Table1"), QString());
    EXPECT_EQ(game(1005, "Table1"), QString());
    EXPECT_TRUE(callable->RowIDs().contains(1004));
}

TEST_F(GameDragView, DraggingAboveOrBelowAListScrollsItRowByRow)
{
    // Forty more callable games in a third group of "Herren Einzel": the callable list scrolls, and
    // each of them may swap rounds (so it may be dropped on its own list).
    QString sql = QStringLiteral("INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, Status, "
                                 "FirstPlace) VALUES (205, 100, 'Gruppe 3', 3, 8, 2, 1);");
    for (int i = 0; i < 40; ++i)
        sql += QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Priority, "
                              "OnlyForTourney, OnlyForClickTT, ExchangeTeamAB, ResultTakenOver, Printed) VALUES "
                              "(%1, 205, %2, %3, 301, 302, 0, 0, 0, 0, 0, 0);")
                   .arg(2000 + i)
                   .arg(1 + i / 4)
                   .arg(1 + i % 4);
    zortest::ExecRaw(path, sql);
    doc->AnnounceChange(hint::Games);
    CRepListCtrl* list = callable->GetList();
    ASSERT_EQ(list->GetItemCount(), 44);
    ASSERT_LT(list->Geometry().GetCountPerPage(), 30) << "the list must scroll for this test";
    callable->Pane().Activate();
    list->Geometry().EnsureVisible(list->GetItemCount() - 1, false);
    list->Geometry().EnsureVisible(20, false);
    const int startTop = list->Geometry().GetTopIndex();
    ASSERT_GT(startTop, 3);
    const long pressed = long(list->GetItemData(startTop));
    ASSERT_GE(pressed, 2000) << "a game of the third group";

    QWidget* from = list->viewport();
    const QPoint start = cellPoint(callable, startTop, ColSide1);
    mouse(from, QEvent::MouseButtonPress, start, Qt::LeftButton);
    if (list->IsEditing())
        list->DeleteEditCtrls(true);
    callable->SelectGames({pressed});
    mouse(from, QEvent::MouseMove, start + QPoint(30, 10), Qt::LeftButton);
    // Above the list (over its heading): one row up per move.
    mouse(from, QEvent::MouseMove, QPoint(60, -60), Qt::LeftButton);
    EXPECT_EQ(list->Geometry().GetTopIndex(), startTop - 1);
    mouse(from, QEvent::MouseMove, QPoint(62, -60), Qt::LeftButton);
    EXPECT_EQ(list->Geometry().GetTopIndex(), startTop - 2);
    // On its own rows nothing moves.
    mouse(from, QEvent::MouseMove, cellPoint(callable, startTop, ColSide1), Qt::LeftButton);
    EXPECT_EQ(list->Geometry().GetTopIndex(), startTop - 2);
    // Between the two lists (below the callable list, above the current one): the callable list scrolls down.
    const int currentTop = current->GetList()->Geometry().GetTopIndex();
    mouse(from, QEvent::MouseMove, QPoint(60, from->height() + 12), Qt::LeftButton);
    EXPECT_EQ(list->Geometry().GetTopIndex(), startTop - 1);
    EXPECT_EQ(current->GetList()->Geometry().GetTopIndex(), currentTop) << "the current list is at its top already";
    // Onto a row of the current list: the callable list goes back to where the drag began.
    const QPoint onCurrent =
        from->mapFromGlobal(current->GetList()->viewport()->mapToGlobal(cellPoint(current, 1, ColSide1)));
    mouse(from, QEvent::MouseMove, onCurrent - QPoint(12, 8), Qt::LeftButton);
    EXPECT_EQ(list->Geometry().GetTopIndex(), startTop);
    // Escape ends the drag; nothing was dropped.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &escape);
    mouse(from, QEvent::MouseButtonRelease, onCurrent, Qt::NoButton);
    EXPECT_TRUE(callable->RowIDs().contains(pressed));
    EXPECT_EQ(game(pressed, "Table1"), QString());
}

TEST_F(GameDragView, TheListMenuOpensOnRowsOnly)
{
    EXPECT_FALSE(current->RowMenu().ShowListMenu(freePoint(current), false)) << "no menu below the last row";
    EXPECT_TRUE(current->RowMenu().ShowListMenu(cellPoint(current, rowOf(current, 1004), ColSide2), false));
    EXPECT_EQ(current->RowMenu().ClickedColumn(), ColSide2);
    // The picture of the menu, taken while it is open.
    QTimer::singleShot(50, [this] {
        // The menu is a window of its own: the screen is taken.
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (!dir.isEmpty() && QGuiApplication::primaryScreen())
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QDir(dir).filePath(QStringLiteral("gamelist-row-menu.png")));
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    current->RowMenu().ShowListMenu(cellPoint(current, rowOf(current, 1004), ColSide2), true);
}

TEST_F(GameDragView, OnlyTheLastShownSetColumnCanBeHiddenFromTheListMenu)
{
    // The shown columns are the list's columns, in logical order.
    const int shown = current->GetList()->GetColumnCount();
    int last = -1;
    for (int pos = 0; pos < shown; ++pos)
        last = std::max(last, current->GetColumnFromVisiblePos(pos));
    ASSERT_GT(last, ColSet1);
    const int row = rowOf(current, 1004);
    ASSERT_TRUE(current->RowMenu().ShowListMenu(cellPoint(current, row, ColSet1), false));
    EXPECT_EQ(current->SelectedRecordIDs(), QList<long>{1004}) << "the right click chose the row";
    EXPECT_FALSE(frame->Router()->Execute(ID_GL_HIDE_COLUMN)) << "set 1 while set 2 is shown";
    ASSERT_TRUE(current->RowMenu().ShowListMenu(cellPoint(current, row, last), false));
    EXPECT_TRUE(frame->Router()->Execute(ID_GL_HIDE_COLUMN));
    QCoreApplication::processEvents();
    EXPECT_EQ(current->GetList()->GetColumnCount(), shown - 1);
    EXPECT_EQ(finished->GetList()->GetColumnCount(), shown - 1) << "the finished list follows";
    ASSERT_TRUE(current->RowMenu().ShowListMenu(cellPoint(current, row, ColSide1), false));
    EXPECT_FALSE(frame->Router()->Execute(ID_GL_HIDE_COLUMN)) << "a side is always shown";
}

TEST_F(GameDragView, ASetCellIsCheckedWhenTheCursorLeavesIt)
{
    current->Pane().Activate();
    current->SelectGames({1004});
    current->GetList()->CreateEditCtrls(rowOf(current, 1004));
    ASSERT_TRUE(current->GetList()->IsEditing());
    const int pos = current->GetVisibleColumnPos(ColSet1);
    QLineEdit* edit = current->GetList()->GetEditCtrl(pos);
    ASSERT_NE(edit, nullptr);
    const unsigned id = listview::kCellEditorBaseId + unsigned(pos);
    edit->setText(QStringLiteral("10:8"));
    // The message quotes what was typed, and the refused cell keeps it.
    ui.ExpectBox(Expect::Text(u("Ungültiger 1. Satz: '10:8'")));
    EXPECT_EQ(current->OnCellCheck(current->GetList(), id, edit), -1);
    EXPECT_EQ(edit->text(), QStringLiteral("10:8"));
    edit->setText(QStringLiteral("-9"));
    EXPECT_EQ(current->OnCellCheck(current->GetList(), id, edit), 0);
    EXPECT_EQ(edit->text(), QStringLiteral("9 : 11"));
    current->GetList()->DeleteEditCtrls(true);
}

TEST_F(GameDragView, PicturesOfASimulatedTournament)
{
    ui.Answer(IDYES, Expect::Id(IDS_GC_SIMULATE_QUESTION));
    current->Pane().Activate();
    current->SelectGames({1004, 1005});
    current->RowMenu().OnSimulateResults();
    QCoreApplication::processEvents();
    EXPECT_FALSE(game(1004, "ResultWon").isEmpty());
    EXPECT_TRUE(finished->RowIDs().contains(1004));
    EXPECT_EQ(finished->SelectedRecordIDs().size(), 2);
    picture("gamelists-simulated.png");
}

}  // namespace

namespace {

// The free-table rows take their red from the list's one cell-colour function:
// the same-club marks of the current games stay beside them.
TEST_F(GameDragView, FreeTableRowsKeepTheSameClubMarksOfTheGames)
{
    // The game on table 3 between two players of one club.
    zortest::ExecRaw(path, QString::fromUtf8("UPDATE CompPlayers SET Name = 'Wolf, Ben (TTC Grün)' WHERE ID = 303;"));
    current->Pane().Activate();
    ASSERT_TRUE(frame->Router()->Execute(ID_VIEW_REFRESH));
    QCoreApplication::processEvents();
    CRepListCtrl* list = current->GetList();
    const int side = current->GetVisibleColumnPos(ColSide1);
    int marked = 0;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        const long id = long(list->GetItemData(row));
        if (id == 0 || !current->Shown().SameClub().Marked(id))
            continue;
        ++marked;
        EXPECT_TRUE(list->CellBackground(row, side).isValid()) << id;
        EXPECT_NE(list->CellBackground(row, side), QColor(255, 0, 0)) << id;
    }
    ASSERT_GT(marked, 0) << "the fixture has a current game of two players of one club";
    EXPECT_GT(current->RowIDs().count(0), 0) << "with free-table rows shown";
}

}  // namespace
