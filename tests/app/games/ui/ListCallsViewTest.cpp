// Calling and result entry in the rows of the three game lists, in the
// program window: a table typed into a callable row, a refused table, a
// result typed into a current row, a correction in the finished list, and
// each of the lists' commands once through the menu. With ZOR_SCREENSHOT_DIR
// set, pictures of a call and of a result edit are written there.

#include "CallListsFixture.h"
#include "app/games/GameListFixture.h"
#include "ResourceIds.h"
#include "app/tournament/TourneyFixture.h"

#include "games/CompChoiceRequest.h"
#include "games/GameListCommandIds.h"
#include "games/results/GameDialogRequests.h"
#include "games/ui/MatchesView.h"
#include "drawsheets/ui/MatchPlanDisplayView.h"
#include "ui/MDIChildWnd.h"
#include "shell/ui/SplitMatchesFrame.h"

#include "competitions/choosers/ui/CompetitionsDlg.h"
#include "drawfields/RoundExchange.h"
#include "kit/ListViewTypes.h"
#include "kit/ShellCommandIds.h"
#include "kit/ui/MainFrameAccess.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/Registry.h"
#include "foundation/sets/TypedWrite.h"
#include "dao/DaoDatabase.h"
#include "support/RawSql.h"
#include "support/PopupMenus.h"
#include "support/ProgramFixture.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"
#include "ui/CommandRouter.h"
#include "ui/WindowUtil.h"
#include "stringids/listcalls.h"
#include "stringids/progress.h"
#include "stringids/results.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMenu>
#include <QContextMenuEvent>
#include <QMdiSubWindow>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

namespace {

using namespace gamelist;
using zortest::Expect;

using zortest::u;

class ListCallsView : public gamelisttest::CallListsFixture
{
protected:
    ListCallsView() : CallListsFixture("Aufrufe.zorx") {}
    // Opens the game's row and types into its cells (logical columns).
    void openRow(CMatchesView* view, long id, const QList<QPair<int, QString>>& cells)
    {
        view->Pane().Activate();
        const int row = rowOf(view, id);
        ASSERT_GE(row, 0) << id;
        view->SelectGames({id});
        view->GetList()->CreateEditCtrls(row);
        ASSERT_TRUE(view->GetList()->IsEditing());
        for (const auto& cell : cells) {
            QLineEdit* edit = view->GetList()->GetEditCtrl(view->GetVisibleColumnPos(cell.first));
            ASSERT_NE(edit, nullptr) << cell.first;
            edit->setText(cell.second);
        }
    }
    bool commitRow(CMatchesView* view)
    {
        const bool done = view->GetList()->UpdateItem();
        QCoreApplication::processEvents();
        return done;
    }
    void select(CMatchesView* view, const QList<long>& ids)
    {
        view->Pane().Activate();
        view->SelectGames(ids);
    }
    bool run(unsigned command)
    {
        const bool ran = frame->Router()->Execute(command);
        QCoreApplication::processEvents();
        return ran;
    }
    QList<long> selectedIn(CMatchesView* view) { return view->SelectedRecordIDs(); }
    // A real click into the cell of a game's row (logical column), scrolled into view first.
    void clickCell(CMatchesView* view, long id, int column)
    {
        CRepListCtrl* list = view->GetList();
        const int row = rowOf(view, id);
        ASSERT_GE(row, 0) << id;
        const int listColumn = view->GetVisibleColumnPos(column);
        list->scrollTo(list->model()->index(row, listColumn));
        QCoreApplication::processEvents();
        QRect cell;
        ASSERT_TRUE(list->Geometry().GetSubItemRect(row, listColumn, LVIR_BOUNDS, &cell));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
    }
    // A click where a user's click lands: on an open cell editor when one covers the point.
    void clickAt(CMatchesView* view, long id, int column)
    {
        CRepListCtrl* list = view->GetList();
        const int row = rowOf(view, id);
        ASSERT_GE(row, 0) << id;
        QRect cell;
        ASSERT_TRUE(list->Geometry().GetSubItemRect(row, view->GetVisibleColumnPos(column), LVIR_BOUNDS, &cell));
        QWidget* target = list->viewport();
        QPoint at = cell.center();
        if (QWidget* child = target->childAt(at)) {
            at = child->mapFrom(target, at);
            target = child;
        }
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    void clickHeader(CMatchesView* view, int column)
    {
        QHeaderView* header = view->GetList()->header();
        const int section = view->GetVisibleColumnPos(column);
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2));
        QCoreApplication::processEvents();
    }
    // A right click on the game's row, then a click on the row menu's item.
    void fromRowMenu(CMatchesView* view, long id, const QString& item, int column = ColSide1)
    {
        view->Pane().Activate();
        CRepListCtrl* list = view->GetList();
        const int row = rowOf(view, id);
        ASSERT_GE(row, 0) << id;
        const QPoint at = list->visualRect(list->model()->index(row, view->GetVisibleColumnPos(column))).center();
        bool clicked = false;
        zortest::AnswerPopupMenu(
            [&] {
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
                QCoreApplication::sendEvent(list->viewport(), &event);
            },
            [&](const QStringList& texts) {
                for (int i = 0; i < texts.size(); ++i)
                    if (QString(texts[i]).remove(QLatin1Char('&')) == item) {
                        clicked = true;
                        return i;
                    }
                return -1;
            });
        EXPECT_TRUE(clicked) << "the row menu offers " << item.toStdString();
    }
    // The free-table rows of the current list: table number and whether the row is red.
    QMap<long, bool> freeTableRows()
    {
        QMap<long, bool> rows;
        CRepListCtrl* list = current->GetList();
        const int tablePos = current->GetVisibleColumnPos(ColTable1);
        const int sidePos = current->GetVisibleColumnPos(ColSide1);
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemData(row) == 0)
                rows.insert(list->GetItemText(row, tablePos).toLong(),
                            list->CellBackground(row, sidePos) == QColor(255, 0, 0));
        return rows;
    }

    zortest::ScriptedUiPort& ui = port;  // this file's name for the scripted port
};

TEST_F(ListCallsView, ATableTypedIntoACallableRowCallsTheGame)
{
    openRow(callable, 1001, {{ColTable1, QStringLiteral("2")}});
    picture("list-call-editing.png");
    ASSERT_TRUE(commitRow(callable));
    EXPECT_EQ(game(1001, "Table1"), QStringLiteral("2"));
    EXPECT_FALSE(callable->RowIDs().contains(1001));
    EXPECT_EQ(selectedIn(current), QList<long>{1001}) << "the called game is chosen in the current list";
    EXPECT_EQ(current->CellOf(rowOf(current, 1001), ColTable1), QStringLiteral("2"));
    picture("list-call-done.png");
}

TEST_F(ListCallsView, ARefusedTableKeepsTheGameCallableAndTheRowOpen)
{
    struct Case
    {
        const char* typed;
        int answer;  // 0: the message's OK
        Expect box;
    };
    const QList<Case> cases = {
        {"3", IDNO, Expect::Text(u("Tisch 3 ist bereits (oder noch) belegt."))},
        {"4", 0, Expect::Text(u("Tisch 4 ist gesperrt."))},
        {"0", 0, Expect::Text(u("Ungültige Tisch-Nummer: '0'"))},
        {"12", 0, Expect::Text(u("Ungültige Tisch-Nummer: '12'"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        openRow(callable, 1003, {{ColTable1, QString::fromUtf8(c.typed)}});
        if (c.answer)
            ui.Answer(c.answer, c.box);
        else
            ui.ExpectBox(c.box);
        EXPECT_FALSE(commitRow(callable));
        EXPECT_TRUE(callable->GetList()->IsEditing()) << "the editors stay open";
        ui.VerifyAllUsed();
        callable->GetList()->DeleteEditCtrls(true);
        QCoreApplication::processEvents();
        EXPECT_EQ(game(1003, "Table1"), QString());
        EXPECT_TRUE(callable->RowIDs().contains(1003));
        EXPECT_EQ(game(1004, "Table1"), QStringLiteral("3")) << "the occupied table keeps its game";
    }
}

TEST_F(ListCallsView, AResultTypedIntoACurrentRowMovesTheGameToTheFinishedList)
{
    openRow(current, 1004,
            {{ColResult, QStringLiteral("3:1")},
             {ColSet1, QStringLiteral("11:5")},
             {ColSet1 + 1, QStringLiteral("11:7")},
             {ColSet1 + 2, QStringLiteral("5:11")},
             {ColSet1 + 3, QStringLiteral("11:9")}});
    picture("list-result-editing.png");
    ASSERT_TRUE(commitRow(current));
    EXPECT_EQ(game(1004, "ResultWon || ':' || ResultLost || ' ' || Set4Won || ':' || Set4Lost"),
              QStringLiteral("3:1 11:9"));
    EXPECT_EQ(game(1004, "Table1"), QString());
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT MatchID FROM Tables WHERE TableNum = 3")), QString());
    EXPECT_FALSE(current->RowIDs().contains(1004));
    ASSERT_FALSE(finished->RowIDs().isEmpty());
    EXPECT_EQ(finished->RowIDs().first(), 1004) << "the latest result comes first";
    EXPECT_EQ(selectedIn(finished), QList<long>{1004});
    EXPECT_EQ(finished->CellOf(0, ColResult), QStringLiteral("3 : 1"));
    picture("list-result-done.png");
}

// Another computer holds the file's write lock (the hold_write_lock child of
// ResultWaitTest.cpp) while a result is typed into a current row: Enter asks
// whether to try again; "Abbrechen" keeps the row in edit with everything
// typed and stores nothing, and Enter once the other computer is done stores it.
TEST_F(ListCallsView, AResultHeldUpByAnotherComputerStaysTypedInItsRowAfterCancel)
{
    doc->GetDatabase()->SetTransactionWait(200);
    current->Pane().Activate();
    const int row = rowOf(current, 1004);
    ASSERT_GE(row, 0);
    current->SelectGames({1004});
    CRepListCtrl* list = current->GetList();
    list->CreateEditCtrls(row);
    ASSERT_TRUE(list->IsEditing());
    const QList<QPair<int, QString>> typed = {{ColResult, QStringLiteral("3:1")},
                                              {ColSet1, QStringLiteral("11:5")},
                                              {ColSet1 + 1, QStringLiteral("11:7")},
                                              {ColSet1 + 2, QStringLiteral("5:11")},
                                              {ColSet1 + 3, QStringLiteral("11:9")}};
    for (const auto& [column, text] : typed) {
        QLineEdit* edit = list->GetEditCtrl(current->GetVisibleColumnPos(column));
        ASSERT_NE(edit, nullptr) << column;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    QLineEdit* result = list->GetEditCtrl(current->GetVisibleColumnPos(ColResult));
    // The last set's cell shows its normal form once it loses the focus.
    result->setFocus();
    QCoreApplication::processEvents();
    QStringList before;
    for (const auto& cell : typed)
        before << list->GetEditCtrl(current->GetVisibleColumnPos(cell.first))->text();

    const QString go = zortest::TempRoot() + QStringLiteral("/cells.go");
    for (const QString& f : {go, go + QStringLiteral(".ready")})
        QFile::remove(f);
    zortest::ChildProcess other(QStringLiteral("hold_write_lock"), QStringList{path, go});
    for (int i = 0; i < 12000 && !QFile::exists(go + QStringLiteral(".ready")); ++i)
        QThread::msleep(5);
    ASSERT_TRUE(QFile::exists(go + QStringLiteral(".ready"))) << other.Output().toStdString();

    ui.AnswerDialog<OtherComputerWritingRequest>(IDCANCEL, [](OtherComputerWritingRequest& r) {
        EXPECT_TRUE(r.text.contains(QStringLiteral("'3 : 1'"))) << r.text.toStdString();
    });
    // Enter in the cell commits the row: the list acts on it once, though the
    // window hands Enter on to every control.
    QTest::keyClick(result, Qt::Key_Return);
    QCoreApplication::processEvents();
    ui.VerifyAllUsed();
    EXPECT_EQ(ui.Asked<OtherComputerWritingRequest>().size(), 1) << "asked once; Abbrechen is not asked again";
    ASSERT_TRUE(list->IsEditing()) << "the row stays in edit";
    EXPECT_EQ(long(list->GetItemData(list->GetEditItem())), 1004);
    QStringList after;
    for (const auto& cell : typed)
        after << list->GetEditCtrl(current->GetVisibleColumnPos(cell.first))->text();
    EXPECT_EQ(after, before) << "what was typed is still there";
    EXPECT_EQ(game(1004, "ResultWon"), QString());
    EXPECT_EQ(game(1004, "Table1"), QStringLiteral("3"));

    QFile(go).open(QIODevice::WriteOnly);
    EXPECT_EQ(other.Wait(), 0) << other.Output().toStdString();
    EXPECT_TRUE(commitRow(current));
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(game(1004, "ResultWon || ':' || ResultLost || ' ' || Set4Won || ':' || Set4Lost"),
              QStringLiteral("3:1 11:9"));
}

TEST_F(ListCallsView, ADoubleClickOnARunningGameOpensItsResultDialog)
{
    current->Pane().Activate();
    CRepListCtrl* list = current->GetList();
    const int row = rowOf(current, 1004);
    ASSERT_GE(row, 0);
    QRect cell;
    ASSERT_TRUE(list->Geometry().GetSubItemRect(row, current->GetVisibleColumnPos(ColSide1), LVIR_BOUNDS, &cell));
    ui.AnswerDialog<ResultDialogRequest>(IDCANCEL, [](ResultDialogRequest& r) {
        EXPECT_EQ(r.gameID, 1004L);
        EXPECT_FALSE(r.giveUpMode);
    });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(game(1004, "Table1"), QStringLiteral("3")) << "a cancelled dialog changes nothing";
}

TEST_F(ListCallsView, ABadResultKeepsTheCurrentRowOpenAndStoresNothing)
{
    openRow(current, 1004, {{ColResult, QStringLiteral("3:1")}});
    ui.ExpectBox(Expect::Text(u("1. Satz fehlt")));
    EXPECT_FALSE(commitRow(current));
    EXPECT_TRUE(current->GetList()->IsEditing());
    EXPECT_EQ(game(1004, "ResultWon"), QString());
    EXPECT_EQ(game(1004, "Table1"), QStringLiteral("3"));
}

TEST_F(ListCallsView, ACorrectionInTheFinishedList)
{
    // 1009 (3:2) becomes 3:1; an emptied result is refused.
    openRow(finished, 1009, {{ColResult, QString()}});
    ui.ExpectBox(Expect::Id(IDS_INVALID_RESULT));
    EXPECT_FALSE(commitRow(finished));
    finished->GetList()->DeleteEditCtrls(true);
    openRow(finished, 1009,
            {{ColResult, QStringLiteral("3:1")},
             {ColSet1, QStringLiteral("11:2")},
             {ColSet1 + 1, QStringLiteral("5:11")},
             {ColSet1 + 2, QStringLiteral("11:9")},
             {ColSet1 + 3, QStringLiteral("11:8")},
             {ColSet1 + 4, QString()}});
    ASSERT_TRUE(commitRow(finished));
    EXPECT_EQ(game(1009, "ResultWon || ':' || ResultLost"), QStringLiteral("3:1"));
    EXPECT_EQ(finished->CellOf(rowOf(finished, 1009), ColResult), QStringLiteral("3 : 1"));
}

TEST_F(ListCallsView, EachCommandOfTheListsOnce)
{
    // "Spiele aufrufen": the lowest free table. The callable list selects the row now at the called game's place.
    select(callable, {1003});
    const int place = rowOf(callable, 1003);
    const QList<long> before = callable->RowIDs();
    ASSERT_TRUE(run(ID_GL_CALL));
    EXPECT_EQ(game(1003, "Table1"), QStringLiteral("2"));
    EXPECT_EQ(selectedIn(current), QList<long>{1003});
    ASSERT_LT(place + 1, before.size());
    EXPECT_EQ(selectedIn(callable), QList<long>{before.at(place + 1)});

    // "Spiele zurücknehmen".
    select(current, {1003});
    ui.Answer(IDYES, Expect::Id(IDS_RESULTS_TAKE_BACK_CALL));
    ASSERT_TRUE(run(ID_GL_TAKE_BACK));
    EXPECT_EQ(game(1003, "Table1"), QString());
    EXPECT_EQ(selectedIn(callable), QList<long>{1003});

    // "Tischwechsel...": the calling dialog for the chosen game.
    select(current, {1004});
    ui.AnswerDialog<CallingDialogRequest>(IDOK);
    ASSERT_TRUE(run(ID_GL_CHANGE_TABLE));
    ASSERT_EQ(ui.Asked<CallingDialogRequest>().size(), 1);
    EXPECT_EQ(ui.Asked<CallingDialogRequest>().first().gameID, 1004);

    // "Tische sperren".
    select(current, {1004});
    ASSERT_TRUE(run(ID_GL_BLOCK_TABLES));
    EXPECT_NE(zortest::QueryRawInt(path, QStringLiteral("SELECT Blocked FROM Tables WHERE TableNum = 3")), 0);

    // "Spielrunden vertauschen...": rounds 1 and 2 of group 2.
    select(callable, {1002});
    ui.AnswerDialog<ExchangeRoundsRequest>(IDOK, [](ExchangeRoundsRequest& r) { r.secondRound = 2; });
    ASSERT_TRUE(run(ID_GL_SWAP_ROUNDS));
    EXPECT_EQ(game(1002, "Round"), QStringLiteral("2"));
    EXPECT_EQ(game(1013, "Round"), QStringLiteral("1"));

    // "Nur aktuelle Runde": round 2 of group 2 leaves the list while round 1 is open.
    ASSERT_TRUE(callable->RowIDs().contains(1002));
    callable->Pane().Activate();
    ASSERT_TRUE(run(ID_GL_CURRENT_ROUND));
    EXPECT_FALSE(callable->RowIDs().contains(1002));
    EXPECT_TRUE(callable->RowIDs().contains(1013));
    EXPECT_TRUE(callable->RowIDs().contains(1003)) << "elimination games stay";
    ASSERT_TRUE(run(ID_GL_CURRENT_ROUND));
    EXPECT_TRUE(callable->RowIDs().contains(1002));

    // "Ergebnisse löschen": the group game is callable again and chosen there.
    select(finished, {1007});
    ui.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE));
    ASSERT_TRUE(run(ID_GL_DELETE_RESULTS));
    EXPECT_EQ(game(1007, "ResultWon"), QString());
    EXPECT_FALSE(finished->RowIDs().contains(1007));
    EXPECT_EQ(selectedIn(callable), QList<long>{1007});

    // "Aufgabe zurücknehmen" asks about the player under the click (who has given up).
    zortest::ExecRaw(path, QStringLiteral("UPDATE CompPlayers SET HasGivenUp = -1 WHERE ID = 304;"));
    select(finished, {1009});
    finished->RowMenu().SetClickedColumn(ColSide2);
    ui.Answer(IDNO, Expect::Text(u("Koch, Max")));
    ASSERT_TRUE(run(ID_GL_UNDO_RETIREMENT));
    EXPECT_EQ(game(1009, "ResultWon"), QStringLiteral("3"));

    // "Kampflose Spiele".
    finished->Pane().Activate();
    ASSERT_TRUE(run(ID_GL_WALKOVERS));
    QList<long> walkOvers = finished->RowIDs();
    std::sort(walkOvers.begin(), walkOvers.end());
    EXPECT_EQ(walkOvers, (QList<long>{1008, 1012})) << "decided without play, or kept for the federation";
    ASSERT_TRUE(run(ID_GL_WALKOVERS));

    // "Ergebnisliste abspeichern...": every competition chosen, then the file.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ergebnisse.txt"));
    ui.AnswerFile(file, Expect::Id(IDS_RESULTS_FILE_TITLE));
    ui.AnswerDialog<CompetitionChoiceRequest>(IDOK, [](CompetitionChoiceRequest& r) {
        r.SetChosen({{u("Herren Einzel"), 100},
                     {u("Damen Einzel"), 101},
                     {u("Kids' Cup (Endrunde)"), 102},
                     {u("Kids' Cup (Vorrunde)"), 103}});
    });
    finished->Pane().Activate();
    ASSERT_TRUE(run(ID_GL_SAVE_RESULTS));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(written.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Vereinsmeisterschaften"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Damen Einzel"))) << text.toStdString();
}

TEST_F(ListCallsView, CommandsOfOtherListsAreDisabledHere)
{
    select(current, {1004});
    EXPECT_FALSE(run(ID_GL_CALL));
    EXPECT_FALSE(run(ID_GL_DELETE_RESULTS));
    select(callable, {1001});
    EXPECT_FALSE(run(ID_GL_TAKE_BACK));
    EXPECT_FALSE(run(ID_GL_CHANGE_TABLE));
    // Group 1 has a game at a table: its rounds stay as drawn.
    EXPECT_FALSE(run(ID_GL_SWAP_ROUNDS));
    EXPECT_EQ(game(1001, "Table1"), QString());
}

// "Aufgabe zurücknehmen" only on the side of a participant who has given up; "Tisch(e) sperren" not while a
// table of a chosen game is blocked.
TEST_F(ListCallsView, TakingBackARetirementAndLockingTablesFollowTheirState)
{
    zortest::ExecRaw(path, QStringLiteral("UPDATE CompPlayers SET HasGivenUp = -1 WHERE ID = 304;"));
    select(finished, {1009});
    finished->RowMenu().SetClickedColumn(ColSide1);
    EXPECT_FALSE(run(ID_GL_UNDO_RETIREMENT)) << "Lang, Eva has not given up";
    finished->RowMenu().SetClickedColumn(ColSide2);
    ui.Answer(IDNO, Expect::Text(u("Koch, Max")));
    EXPECT_TRUE(run(ID_GL_UNDO_RETIREMENT));
    ui.VerifyAllUsed();

    select(current, {1004});
    ASSERT_TRUE(run(ID_GL_BLOCK_TABLES));
    EXPECT_NE(zortest::QueryRawInt(path, QStringLiteral("SELECT Blocked FROM Tables WHERE TableNum = 3")), 0);
    EXPECT_FALSE(run(ID_GL_BLOCK_TABLES)) << "table 3 is blocked already";
}

// Leaving an empty first table cell of a callable row is refused without a word: the cursor stays there.
TEST_F(ListCallsView, AnEmptyFirstTableCellKeepsTheCursor)
{
    qint64 now = 1000000;
    CRepListCtrl* calls = callable->GetList();
    calls->SetClock([&now] { return now; });
    callable->Pane().Activate();
    clickCell(callable, 1001, ColTable1);
    now += 5000;
    clickCell(callable, 1001, ColTable1);
    ASSERT_TRUE(calls->IsEditing());
    QLineEdit* table = calls->GetEditCtrl(callable->GetVisibleColumnPos(ColTable1));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), table);
    table->clear();
    QTest::keyClick(table, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), table) << "refused: the cursor stays in table 1";
    EXPECT_TRUE(calls->IsEditing());
    calls->DeleteEditCtrls(true);
    ui.VerifyAllUsed();
    EXPECT_EQ(game(1001, "Table1"), QString());
}

// The rows' state colours: a game that cannot be called now (a player at a table, or entered twice and busy
// under the other entry) has "ColorNotCallable" behind every cell of the callable list and is not "Aufrufbar";
// "Nur aufrufbare Spiele" leaves both out. A finished game that counts only for the tournament has
// "ColorNotValued" from the second cell on. Each colour only while its "Mark..." option is on; a changed option
// reaches the rows with its announcement. A result taken over is grey from the second cell on.
TEST_F(ListCallsView, RowsShowWhetherTheirGameCanBeCalledOrCounts)
{
    zortest::ExecRaw(path, QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (9701, 'TTC Grün Neudorf');"
                                          "INSERT INTO Persons (ID, Name, PreName, ClubID, Active, MultiStart) VALUES "
                                          "(9001, 'Meier', 'Jan', 9701, 1, 0), (9003, 'Lang', 'Eva', 9701, 0, -1),"
                                          "(9004, 'Lang', 'Eva', 9701, 1, -1);"
                                          "UPDATE CompPlayers SET PartID1 = 9001 WHERE ID = 301;"
                                          "UPDATE CompPlayers SET PartID1 = 9003 WHERE ID = 305;"));
    struct Marks
    {
        const char* what;
        int markNotCallable;  // -1: as installed (nothing written)
        int colorNotCallable;
        int markNotValued;
        int colorNotValued;
        QColor notCallable;  // invalid: no colour
        QColor notValued;
    };
    const QColor red(0xFF, 0x80, 0x80);
    const Marks marks[] = {
        {"as installed", -1, -1, -1, -1, red, red},
        {"other colours", 1, 0x00C000, 1, 0xC00000, QColor(0, 0xC0, 0), QColor(0, 0, 0xC0)},
        {"marks off", 0, 0x00C000, 0, 0xC00000, QColor(), QColor()},
    };
    CRepListCtrl* list = callable->GetList();
    CRepListCtrl* results = finished->GetList();
    finished->Pane().Activate();
    ASSERT_TRUE(run(ID_GL_WALKOVERS));
    for (const Marks& m : marks) {
        SCOPED_TRACE(m.what);
        CRegistry reg;
        const QString section = QStringLiteral("ViewMatches");
        for (const auto& [name, value] : {std::pair{"MarkNotCallable", m.markNotCallable},
                                          {"ColorNotCallable", m.colorNotCallable},
                                          {"MarkNotValued", m.markNotValued},
                                          {"ColorNotValued", m.colorNotValued}})
            if (value >= 0)
                reg.WriteProfileInt(section, QString::fromLatin1(name), value);
        // As the options page announces them.
        doc->AnnounceChange(hint::CallableList | hint::FinishedList);
        QCoreApplication::processEvents();
        for (const long id : {1001L, 1002L, 1003L}) {
            SCOPED_TRACE(id);
            const int row = rowOf(callable, id);
            ASSERT_GE(row, 0);
            const bool callableNow = id == 1002;  // 1001: Meier at a table; 1003: Lang busy as her namesake
            EXPECT_EQ(callable->CellOf(row, ColCallable), callableNow ? QStringLiteral("1") : QStringLiteral("0"));
            for (int pos = 0; pos < list->GetColumnCount(); ++pos) {
                // Same-club cells keep their own colour.
                if (callable->Shown().SameClub().Marked(id) &&
                    gamelist::CSameClubMarks::ColouredColumn(callable->GetColumnFromVisiblePos(pos)))
                    continue;
                EXPECT_EQ(list->CellBackground(row, pos), callableNow ? QColor() : m.notCallable) << "position " << pos;
            }
        }
        const int walkOver = rowOf(finished, 1008);
        ASSERT_GE(walkOver, 0);
        EXPECT_FALSE(results->CellBackground(walkOver, 0).isValid()) << "the first cell stays";
        for (int pos = 1; pos < results->GetColumnCount(); ++pos)
            EXPECT_EQ(results->CellBackground(walkOver, pos), m.notValued) << "position " << pos;
    }
    ASSERT_TRUE(run(ID_GL_WALKOVERS));

    callable->Pane().Activate();
    ASSERT_TRUE(run(ID_GL_ONLY_CALLABLE));
    EXPECT_TRUE(callable->RowIDs().contains(1002));
    EXPECT_FALSE(callable->RowIDs().contains(1001));
    EXPECT_FALSE(callable->RowIDs().contains(1003)) << "busy under her other entry";
    ASSERT_TRUE(run(ID_GL_ONLY_CALLABLE));

    // A result taken over from the stage before is grey from the second cell on.
    finished->Pane().Activate();
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultTakenOver = -1 WHERE ID = 1007;"));
    ASSERT_TRUE(run(ID_VIEW_REFRESH));
    const int takenOver = rowOf(finished, 1007);
    ASSERT_GE(takenOver, 0);
    EXPECT_FALSE(results->CellTextColour(takenOver, 0).isValid());
    for (int pos = 1; pos < results->GetColumnCount(); ++pos)
        EXPECT_EQ(results->CellTextColour(takenOver, pos), QColor(0x80, 0x80, 0x80)) << "position " << pos;
}

TEST_F(ListCallsView, DeletingRowsIsEachListsOwnDeletion)
{
    // The callable list deletes nothing; the current list takes calls back, the finished one deletes results.
    select(callable, {1001});
    EXPECT_FALSE(run(ID_RECORD_DELETE));
    EXPECT_TRUE(callable->RowIDs().contains(1001));

    // After the run the row now at the removed row's index is selected and focused (the last row when the
    // index is past the end).
    const auto selectedRow = [](CMatchesView* list) {
        const int row = list->GetList()->GetNextItem(-1, LVNI_SELECTED);
        EXPECT_EQ(list->GetList()->GetNextItem(row, LVNI_SELECTED), -1) << "one row";
        EXPECT_EQ(list->GetList()->GetNextItem(-1, LVNI_FOCUSED), row) << "and focused";
        return row;
    };
    select(current, {1004});
    int index = rowOf(current, 1004);
    ui.Answer(IDYES, Expect::Id(IDS_RESULTS_TAKE_BACK_CALL));
    ASSERT_TRUE(run(ID_RECORD_DELETE));
    EXPECT_EQ(game(1004, "Table1"), QString());
    EXPECT_EQ(selectedRow(current), qMin(index, current->GetList()->GetItemCount() - 1));

    select(finished, {1007});
    index = rowOf(finished, 1007);
    ui.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE));
    ASSERT_TRUE(run(ID_RECORD_DELETE));
    EXPECT_EQ(game(1007, "ResultWon"), QString());
    ASSERT_LT(index, finished->GetList()->GetItemCount());
    EXPECT_EQ(selectedRow(finished), index);

    const QList<long> rows = finished->RowIDs();
    select(finished, {rows.last()});
    ui.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE));
    ASSERT_TRUE(run(ID_RECORD_DELETE));
    EXPECT_EQ(selectedRow(finished), int(rows.size()) - 2) << "the row before it";
}

// The game clicked is the game opened, also after the rows were sorted anew
// while it was selected: a click into the first set's cell of the game on
// table 1 opens that game with the first set's editor, and set scores typed
// cell by cell become those sets.
TEST_F(ListCallsView, TheClickedCellOfTheCurrentListOpensItsGameAfterASort)
{
    qint64 now = 1000000;
    current->GetList()->SetClock([&now] { return now; });
    current->Pane().Activate();
    clickCell(current, 1005, ColSet1);
    ASSERT_EQ(selectedIn(current), QList<long>{1005});
    const int before = rowOf(current, 1005);
    // Sorted by table, then the other way round.
    clickHeader(current, ColTable1);
    if (rowOf(current, 1005) == before)
        clickHeader(current, ColTable1);
    ASSERT_NE(rowOf(current, 1005), before) << "the sort moved the game";
    ASSERT_EQ(selectedIn(current), QList<long>{1005});
    now += 5000;
    clickCell(current, 1005, ColSet1);
    CRepListCtrl* list = current->GetList();
    ASSERT_TRUE(list->IsEditing());
    EXPECT_EQ(long(list->GetItemData(list->GetEditItem())), 1005);
    QLineEdit* set1 = list->GetEditCtrl(current->GetVisibleColumnPos(ColSet1));
    QLineEdit* set2 = list->GetEditCtrl(current->GetVisibleColumnPos(ColSet1 + 1));
    ASSERT_NE(set1, nullptr);
    ASSERT_NE(set2, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), set1) << "the clicked cell has the focus";
    QTest::keyClicks(set1, QStringLiteral("5"));
    QTest::keyClick(set1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), set2);
    QTest::keyClicks(set2, QStringLiteral("7"));
    QTest::keyClick(set2, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(set1->text(), QStringLiteral("11 : 5"));
    EXPECT_EQ(set2->text(), QStringLiteral("11 : 7"));
    EXPECT_EQ(list->GetEditCtrl(current->GetVisibleColumnPos(ColResult))->text(), QString())
        << "nothing typed went into the result";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(game(1005, "Set1Won"), QString());
}

// Games "Spiele aufrufen" left selected in the current list: the list's current
// row (the one that became selected last, the lower of them) opens for typing
// when it is clicked again after the double-click time (0.6 s), its set cell
// twice or its name first and then its set cell; the first set's editor has
// the focus. Two clicks within the double-click time are a double click and
// open nothing, whichever cells they hit.
TEST_F(ListCallsView, AGameJustCalledOpensForTypingWhenItsSetCellIsClicked)
{
    qint64 now = 1000000;
    CRepListCtrl* list = current->GetList();
    list->SetClock([&now] { return now; });
    struct Case
    {
        const char* what;
        int firstClick;  // logical column
        qint64 pause;    // milliseconds before the set cell's click
        bool opens;
    };
    const Case cases[] = {
        {"the set cell twice", ColSet1, 600, true},
        {"the name, then the set cell", ColSide1, 600, true},
        {"the name, then the set cell at once", ColSide1, 150, false},
        {"the set cell twice at once", ColSet1, 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(callable, {1001, 1003});
        ASSERT_TRUE(run(ID_GL_CALL));
        ASSERT_EQ(selectedIn(current).size(), 2);
        const long last = rowOf(current, 1001) > rowOf(current, 1003) ? 1001 : 1003;
        now += 5000;
        clickAt(current, last, c.firstClick);
        now += c.pause;
        clickAt(current, last, ColSet1);
        ASSERT_EQ(list->IsEditing(), c.opens);
        if (c.opens) {
            EXPECT_EQ(long(list->GetItemData(list->GetEditItem())), last);
            QLineEdit* set1 = list->GetEditCtrl(current->GetVisibleColumnPos(ColSet1));
            ASSERT_NE(set1, nullptr);
            EXPECT_EQ(QApplication::focusWidget(), set1);
            picture("list-called-game-open.png");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_FALSE(list->IsEditing());
        }
        // Both back for the next case.
        select(current, {1001, 1003});
        ui.Answer(IDYES, Expect::Id(IDS_LC_TAKE_BACK_SEVERAL));
        ASSERT_TRUE(run(ID_GL_TAKE_BACK));
        ASSERT_EQ(game(1001, "Table1"), QString());
    }
}

// A result given by its sets alone, typed into a running game's set cells
// and confirmed with Return: sets that decide the game store it with the
// result they give; sets that do not decide are told "Ergebnis fehlt" and
// the row stays open with them.
// Sets typed without the result are refused by the result check, also where they would decide the game.
TEST_F(ListCallsView, SetsTypedAloneAreRefusedForTheMissingResult)
{
    qint64 now = 1000000;
    CRepListCtrl* list = current->GetList();
    list->SetClock([&now] { return now; });
    struct Case
    {
        const char* what;
        long game;
        QStringList typed;  // set cells from the first on
        const char* message;
        const char* stored;
        const char* secondSet;  // the second set's editor after the refusal
    };
    const Case cases[] = {
        {"three sets that would decide",
         1004,
         {QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("9")},
         "Ergebnis fehlt",
         ":",
         "11 : 7"},
        {"two sets do not", 1005, {QStringLiteral("5"), QStringLiteral("-7")}, "Ergebnis fehlt", ":", "7 : 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        current->Pane().Activate();
        now += 5000;
        clickAt(current, c.game, ColSet1);
        now += 5000;
        clickAt(current, c.game, ColSet1);
        ASSERT_TRUE(list->IsEditing());
        for (const QString& set : c.typed) {
            QTest::keyClicks(QApplication::focusWidget(), set);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        picture(c.message ? "list-sets-alone-undecided.png" : "list-sets-alone.png");
        if (c.message)
            ui.ExpectBox(Expect::Text(u(c.message)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        ui.VerifyAllUsed();
        EXPECT_EQ(game(c.game, "IfNull(ResultWon, '') || ':' || IfNull(ResultLost, '') || "
                               "IfNull(' ' || Set3Won || ':' || Set3Lost, '')"),
                  QString::fromUtf8(c.stored));
        EXPECT_EQ(list->IsEditing(), c.message != nullptr) << "a refused row stays open";
        if (c.message) {
            EXPECT_EQ(list->GetEditCtrl(current->GetVisibleColumnPos(ColSet1 + 1))->text(),
                      QString::fromUtf8(c.secondSet));
            list->DeleteEditCtrls(true);
        }
    }
}

// "Spielplan anzeigen..." on a game's competition cell opens the draw-sheet
// view on that game's competition, also when the view is open already.
TEST_F(ListCallsView, TheRowMenuShowsTheGamesCompetitionInTheDrawSheet)
{
    struct Case
    {
        bool inCurrent;  // else the callable list
        long game;
        long comp;
        const char* shown;
    };
    const Case cases[] = {
        {true, gamelisttest::ids::AtTable, 100, "Herren Einzel"},
        {false, gamelisttest::ids::CallKo, 101, "Damen Einzel"},
        {true, gamelisttest::ids::AtTable, 100, "Herren Einzel"},
    };
    // While the view commands are off the command does nothing, and says nothing.
    zor::kit::EnableViewCommands(doc, false);
    fromRowMenu(callable, gamelisttest::ids::CallKo, QStringLiteral("Spielplan anzeigen..."), ColCompetition);
    EXPECT_EQ(doc->GetView<CMatchPlanDisplayView>(), nullptr);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    zor::kit::EnableViewCommands(doc, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        CMatchesView* view = c.inCurrent ? current : callable;
        // The lists' window in front, as the user clicks into it.
        for (QWidget* w = view->parentWidget(); w; w = w->parentWidget())
            if (auto* child = qobject_cast<CMDIChildWnd*>(w)) {
                frame->MDIActivate(child);
                break;
            }
        QCoreApplication::processEvents();
        fromRowMenu(view, c.game, QStringLiteral("Spielplan anzeigen..."), ColCompetition);
        auto* sheet = doc->GetView<CMatchPlanDisplayView>();
        ASSERT_NE(sheet, nullptr) << "the draw-sheet view is open";
        EXPECT_EQ(sheet->Data().facts.m_CompID, c.comp);
        EXPECT_EQ(sheet->CompetitionBox()->currentText(), QString::fromUtf8(c.shown));
    }
    picture("list-show-drawsheet.png");
}

// The draw-sheet window in front and the lists' window behind it: a real
// right click on a game's competition cell offers "Spielplan anzeigen..."
// enabled (the menu's states are those of the list clicked, not of the
// window in front), and choosing it shows that game's competition in the
// draw-sheet window already open, without a second one.
TEST_F(ListCallsView, TheRowMenuOfAListBehindTheDrawSheetShowsTheGameThere)
{
    ASSERT_TRUE(run(ID_VIEW_MATCHPLANS));
    auto* sheet = doc->GetView<CMatchPlanDisplayView>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->ShowCompetition(101));
    QCoreApplication::processEvents();
    CMDIChildWnd* sheetWindow = nullptr;
    for (QWidget* w = sheet->parentWidget(); w && !sheetWindow; w = w->parentWidget())
        sheetWindow = qobject_cast<CMDIChildWnd*>(w);
    ASSERT_NE(sheetWindow, nullptr);
    // Both windows side by side, the draw sheet active.
    for (QMdiSubWindow* w : frame->MdiArea()->subWindowList())
        w->showNormal();
    frame->MdiArea()->tileSubWindows();
    frame->MDIActivate(sheetWindow);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->MDIGetActive(), sheetWindow) << "the draw sheet is in front";
    // Another program's window has the focus: the window system hands the main window the
    // right click before it makes the main window active.
    QWidget other;
    other.setGeometry(900, 500, 200, 100);
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_FALSE(frame->isActiveWindow());
    ASSERT_EQ(frame->MDIGetActive(), sheetWindow) << "the draw sheet is in front";

    const long game = gamelisttest::ids::AtTable;
    CRepListCtrl* list = current->GetList();
    const int row = rowOf(current, game);
    ASSERT_GE(row, 0);
    const QModelIndex cell = list->model()->index(row, current->GetVisibleColumnPos(ColCompetition));
    list->scrollTo(cell);
    const QPoint at = list->visualRect(cell).center();
    ASSERT_TRUE(list->viewport()->rect().contains(at));
    bool shown = false;
    bool enabled = false;
    zortest::AnswerPopupMenuItems(
        [&] {
            // The right button as the window system delivers it: the press, the context menu, the release.
            QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(list->viewport(), &event);
            QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
        },
        [&](const QList<QAction*>& items) {
            // The idle updates of the commands' states run while the menu is open.
            QTest::qWait(300);
            for (int i = 0; i < items.size(); ++i)
                if (items[i]->text().remove(QLatin1Char('&')) == QStringLiteral("Spielplan anzeigen...")) {
                    enabled = items[i]->isEnabled();
                    return enabled ? i : -1;
                }
            return -1;
        },
        &shown);
    ASSERT_TRUE(shown) << "the row menu came up";
    EXPECT_TRUE(enabled) << "Spielplan anzeigen... is enabled";
    QList<CMatchPlanDisplayView*> sheets;
    for (CViewBase* v : doc->GetViews())
        if (auto* s = dynamic_cast<CMatchPlanDisplayView*>(v))
            sheets << s;
    ASSERT_EQ(sheets, QList<CMatchPlanDisplayView*>{sheet}) << "no second draw-sheet window";
    EXPECT_EQ(sheet->Data().facts.m_CompID, 100);
    EXPECT_EQ(sheet->CompetitionBox()->currentText(), QStringLiteral("Herren Einzel"));
    EXPECT_EQ(frame->MDIGetActive(), sheetWindow) << "the draw sheet comes to the front";
    picture("list-behind-drawsheet-shown.png");
}

}  // namespace

// A file without playing tables (a new one) gets the tables the games options
// show (1 to 12 unless set otherwise) when the lists open or a game is
// called, instead of "Alle Tische sind belegt."; a game already standing at
// a table keeps it. Called through the row menu of the callable list.
TEST_F(ListCallsView, TheRowMenuCallsAGameOnAFileWithoutTablesToTheTablesTheOptionsShow)
{
    zortest::ExecRaw(path, QStringLiteral("DELETE FROM Tables;"));
    fromRowMenu(callable, 1003, QStringLiteral("Spiele aufrufen"));
    EXPECT_EQ(game(1003, "Table1"), QStringLiteral("2")) << "1 holds game 1005";
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Tables")), 12);
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT MatchID FROM Tables WHERE TableNum = 3")), 1004);
    EXPECT_EQ(selectedIn(current), QList<long>{1003});
}

// What the current list shows as free tables is what a call finds: a table
// whose row is not red is called to, a red (blocked) one is not, and a table
// whose block flag was never set counts as not blocked in both.
TEST_F(ListCallsView, FreeTableRowsAndTheTableSearchAgree)
{
    CRegistry().WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("ShowFreeTables"), 1);
    struct Case
    {
        const char* name;
        const char* sql;
        QMap<long, bool> rows;  // free table -> red
        QString called;         // table of game 1003 after the call
    };
    const QList<Case> cases = {
        {"flags as stored by the program", "", {{2, false}, {4, true}, {6, false}, {7, false}, {8, false}}, "2"},
        {"block flags never set",
         "UPDATE Tables SET Blocked = NULL WHERE TableNum <> 4;",
         {{2, false}, {4, true}, {6, false}, {7, false}, {8, false}},
         "2"},
        {"every free table blocked",
         "UPDATE Tables SET Blocked = -1 WHERE MatchID IS NULL;",
         {{2, true}, {4, true}, {6, true}, {7, true}, {8, true}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zortest::ExecRaw(path,
                         QStringLiteral("UPDATE Tables SET MatchID = NULL, Blocked = 0 WHERE TableNum IN (2, 6, 7, 8);"
                                        "UPDATE Tables SET Blocked = -1 WHERE TableNum = 4;"
                                        "UPDATE Games SET Table1 = NULL WHERE ID = 1003;") +
                             QString::fromUtf8(c.sql));
        // "Aktualisieren": the tables' occupation and the players' busy counters are rebuilt.
        current->Pane().Activate();
        ASSERT_TRUE(run(ID_VIEW_REFRESH));
        EXPECT_EQ(freeTableRows(), c.rows);
        if (c.called.isEmpty())
            ui.ExpectBox(Expect::Id(IDS_LC_ALL_TABLES_OCCUPIED));
        fromRowMenu(callable, 1003, QStringLiteral("Spiele aufrufen"));
        EXPECT_EQ(game(1003, "Table1"), c.called);
        ui.VerifyAllUsed();
    }
}
