// An error of the database engine inside a user's operation on the game
// lists, in the program window: the file refuses every write to [Games] and
// [Tables] (a trigger, as a full disk, an I/O error or a damaged page would),
// and each operation is started the way the user starts it (a menu command,
// a dialog's OK, a list's committed edit, a drop). The German message is
// shown, the file is as it was, no transaction stays open, the lists show
// what they showed, and the program takes the next command.

#include "CallListsFixture.h"
#include "ResourceIds.h"

#include "dao/DaoDatabase.h"
#include "games/GameListCommandIds.h"
#include "games/results/ui/GameDialogs.h"
#include "games/ui/GameListRowMenu.h"
#include "games/ui/MatchesView.h"
#include "shell/ui/MainFrame.h"
#include "support/CommitCounter.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TextLiteral.h"
#include "stringids/gamecmds.h"
#include "stringids/listcalls.h"
#include "stringids/results.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace gamelist;
using zortest::Expect;

// SQLite fires a trigger once for each row touched, so a statement that matches no row passes
// without an error. RAISE(ABORT) takes back only the statement that failed and leaves an open
// transaction open. Ending that transaction is therefore up to the program, and this is what the
// test looks at afterwards.
constexpr const char* kFaults = R"(
CREATE TRIGGER fault_games_update BEFORE UPDATE ON Games BEGIN SELECT RAISE(ABORT, 'Testfehler'); END;
CREATE TRIGGER fault_games_insert BEFORE INSERT ON Games BEGIN SELECT RAISE(ABORT, 'Testfehler'); END;
CREATE TRIGGER fault_games_delete BEFORE DELETE ON Games BEGIN SELECT RAISE(ABORT, 'Testfehler'); END;
CREATE TRIGGER fault_tables_update BEFORE UPDATE ON Tables BEGIN SELECT RAISE(ABORT, 'Testfehler'); END;
)";
// Each trigger made by kFaults is dropped here by name. One left over would refuse the call that
// the test makes at its end, so a trigger added there needs its DROP here.
constexpr const char* kMended = R"(
DROP TRIGGER fault_games_update; DROP TRIGGER fault_games_insert; DROP TRIGGER fault_games_delete;
DROP TRIGGER fault_tables_update;
)";

// Declared ahead because the two types need each other: Operation's functions take the fixture,
// and the fixture has Operation as its test parameter.
class EngineErrorView;

// One user operation, started as the user starts it; questions scripts what it asks before it writes.
struct Operation
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::function<void(EngineErrorView&)> run;
    // Stays empty for an operation that asks nothing. The test checks for that first, since
    // calling an empty std::function throws.
    std::function<void(zortest::ScriptedUiPort&)> questions = {};
};

// googletest finds this by argument lookup, so it has to stay in the namespace of Operation.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const Operation& operation, std::ostream* os)
{
    *os << operation.name;
}

// The operations are lambdas outside the class, so whatever they use must be public here,
// including the members taken over from the base fixtures.
class EngineErrorView : public gamelisttest::CallListsFixture, public ::testing::WithParamInterface<Operation>
{
public:
    EngineErrorView() : CallListsFixture("Schreibfehler.zorx") {}
    // What the operations of the table below reach.
    using CallListsFixture::callable;
    using CallListsFixture::current;
    using CallListsFixture::doc;
    using CallListsFixture::finished;
    using ProgramFixture::frame;

    bool run(unsigned command)
    {
        const bool ran = frame->Router()->Execute(command);
        // Handles what the command has posted, so that the caller sees the lists after their
        // update.
        QCoreApplication::processEvents();
        return ran;
    }
    void select(CMatchesView* view, const QList<long>& ids)
    {
        // The command goes to the frame's router without naming a view, so the pane meant has to
        // be the active one beforehand.
        view->Pane().Activate();
        view->SelectGames(ids);
    }
    // The game's row opened in its list, the cells (logical columns) typed into.
    void openRow(CMatchesView* view, long id, const QList<QPair<int, QString>>& cells)
    {
        select(view, {id});
        view->GetList()->CreateEditCtrls(rowOf(view, id));
        // An ASSERT leaves only this function, and the calling operation runs on. The test catches
        // the failure with HasFatalFailure() once the operation has returned.
        ASSERT_TRUE(view->GetList()->IsEditing());
        for (const auto& [column, text] : cells) {
            // Callers name logical columns, while the list counts only the shown ones, so the
            // column is translated first.
            QLineEdit* edit = view->GetList()->GetEditCtrl(view->GetVisibleColumnPos(column));
            ASSERT_NE(edit, nullptr) << column;
            edit->setText(text);
        }
    }
    // Presses on the game's row, drags and lets go over the target list's free area.
    void drag(CMatchesView* source, long fromGame, const QList<long>& games, CMatchesView* target)
    {
        source->Pane().Activate();
        QWidget* from = source->GetList()->viewport();
        const QRect cell = source->GetList()->visualRect(
            source->GetList()->model()->index(rowOf(source, fromGame), source->GetVisibleColumnPos(ColSide1)));
        mouse(from, QEvent::MouseButtonPress, cell.center(), Qt::LeftButton);
        // If the press has opened the row's editors, they are closed so that the moves that follow
        // are a drag and not work in a cell.
        if (source->GetList()->IsEditing())
            source->GetList()->DeleteEditCtrls(true);
        // Chosen after the press, so that the press cannot change the choice, and before the first
        // move, which starts the drag with these games.
        source->SelectGames(games);
        mouse(from, QEvent::MouseMove, cell.center() + QPoint(30, 10), Qt::LeftButton);
        // Five pixels above the lower edge is free area only while the target's rows do not fill
        // its viewport.
        const QPoint free(40, target->GetList()->viewport()->height() - 5);
        // Qt sends all mouse events between press and release to the widget pressed. The target
        // point is therefore expressed in the source's coordinates, by way of the screen, and may
        // lie outside the source.
        const QPoint end = from->mapFromGlobal(target->GetList()->viewport()->mapToGlobal(free));
        mouse(from, QEvent::MouseMove, end, Qt::LeftButton);
        // The buttons of a release are those still held after it, hence none.
        mouse(from, QEvent::MouseButtonRelease, end, Qt::NoButton);
        QCoreApplication::processEvents();
    }

    static void mouse(QWidget* viewport, QEvent::Type type, const QPoint& local, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(local), QPointF(viewport->mapToGlobal(local)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        // sendEvent delivers before it returns and does not take ownership, so the event can live
        // on the stack.
        QCoreApplication::sendEvent(viewport, &e);
    }

    // What the file holds of games and tables, and its change counter (bytes 24-27 of the header).
    QString fileRows() const
    {
        // In SQL, joining text with NULL gives NULL, and group_concat leaves NULL out, so without
        // IFNULL a game with no table or result would vanish from the text. With it, a game 9 in
        // round 1 with nothing else set reads "9:1:::::".
        return zortest::QueryRawText(
                   path, QStringLiteral("SELECT group_concat(ID || ':' || Round || ':' || IFNULL(Table1, '') || ':' || "
                                        "IFNULL(ResultWon, '') || ':' || IFNULL(ResultLost, '') || ':' || "
                                        "IFNULL(Set1Won, '') || ':' || IFNULL(Set1Lost, ''), ' ') FROM Games")) +
               QStringLiteral(" / ") +
               zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(TableNum || ':' || IFNULL(MatchID, '') "
                                                          "|| ':' || Blocked, ' ') FROM Tables"));
    }
    // Catches what fileRows() cannot: a commit that changed another table or column, or that wrote
    // the rows back as they were.
    quint32 changeCounter() const { return zortest::FileChangeCounter(path); }
    QList<QList<long>> shownRows() const
    {
        QList<QList<long>> rows;
        for (CMatchesView* view : {callable, current, finished}) {
            // Sorted, so the comparison is about which games each list holds and not about their
            // order.
            QList<long> ids = view->RowIDs();
            std::sort(ids.begin(), ids.end());
            rows << ids;
        }
        return rows;
    }

    zortest::ScriptedUiPort& ui = port;
};

const Operation kOperations[] = {
    {"CallCommand",
     [](EngineErrorView& t) {
         t.select(t.callable, {1003});
         t.run(ID_GL_CALL);
     }},
    {"CallingDialog",
     [](EngineErrorView& t) {
         CGameCallingDlg dlg(t.doc, t.current, t.frame);
         ASSERT_TRUE(dlg.Load(1004, false));
         ASSERT_TRUE(dlg.ProposeTable());
         ASSERT_TRUE(dlg.Create());
         // Replaces the table proposed. Table 6 is free, so no question about an occupied or
         // blocked table comes before the write.
         dlg.SetDlgItemText(IDC_GAME_TABLE, QStringLiteral("6"));
         dlg.SendNotify(IDOK, BN_CLICKED);
         EXPECT_EQ(dlg.result(), 0) << "the dialog stays open with the table typed";
         EXPECT_EQ(dlg.GetDlgItemText(IDC_GAME_TABLE), QStringLiteral("6"));
     }},
    {"ResultDialog",
     [](EngineErrorView& t) {
         CGameResultDlg dlg(t.doc, t.current, t.frame);
         ASSERT_TRUE(dlg.Load(1004, false));
         ASSERT_TRUE(dlg.Create());
         dlg.SetDlgItemText(IDC_GAME_RESULT, QStringLiteral("3:0"));
         // Three sets at 11:5 agree with the 3:0 above, so the entry is valid and the error comes
         // from the file. The loop needs the set fields' ids to be consecutive.
         for (int i = 0; i < 3; ++i)
             dlg.SetDlgItemText(IDC_GAME_SET1 + i, QStringLiteral("11:5"));
         dlg.SendNotify(IDOK, BN_CLICKED);
         EXPECT_EQ(dlg.result(), 0) << "the dialog stays open with the result typed";
     }},
    {"ResultTypedIntoTheCurrentList",
     [](EngineErrorView& t) {
         t.openRow(t.current, 1004,
                   {{ColResult, QStringLiteral("3:0")},
                    {ColSet1, QStringLiteral("11:5")},
                    {ColSet1 + 1, QStringLiteral("11:5")},
                    {ColSet1 + 2, QStringLiteral("11:5")}});
         // False means that the commit was refused; the row must then still be open with its text.
         EXPECT_FALSE(t.current->GetList()->UpdateItem());
         QCoreApplication::processEvents();
         CRepListCtrl* list = t.current->GetList();
         ASSERT_TRUE(list->IsEditing()) << "what was typed stays in the row";
         EXPECT_EQ(list->GetEditCtrl(t.current->GetVisibleColumnPos(ColResult))->text(), QStringLiteral("3:0"));
         // The row is closed here, so that the test compares the lists and runs its next command
         // with no edit pending.
         list->DeleteEditCtrls(true);
         QCoreApplication::processEvents();
     }},
    {"TableTypedIntoTheCallableList",
     [](EngineErrorView& t) {
         t.openRow(t.callable, 1003, {{ColTable1, QStringLiteral("6")}});
         EXPECT_FALSE(t.callable->GetList()->UpdateItem());
         QCoreApplication::processEvents();
         EXPECT_TRUE(t.callable->GetList()->IsEditing());
         t.callable->GetList()->DeleteEditCtrls(true);
         QCoreApplication::processEvents();
     }},
    {"DeleteResultCommand",
     [](EngineErrorView& t) {
         t.select(t.finished, {1007});
         t.run(ID_GL_DELETE_RESULTS);
     },
     [](zortest::ScriptedUiPort& ui) { ui.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE)); }},
    {"DeleteKeyInTheFinishedList",
     [](EngineErrorView& t) {
         // The same deletion as by the command above, with the same question, but reached through
         // the list's key handling.
         t.select(t.finished, {1007});
         t.finished->GetList()->setFocus();
         QTest::keyClick(t.finished->GetList(), Qt::Key_Delete);
         QCoreApplication::processEvents();
     },
     [](zortest::ScriptedUiPort& ui) { ui.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE)); }},
    {"DeleteKeyInTheCurrentList",
     [](EngineErrorView& t) {
         t.select(t.current, {1004});
         t.current->GetList()->setFocus();
         QTest::keyClick(t.current->GetList(), Qt::Key_Delete);
         QCoreApplication::processEvents();
     },
     [](zortest::ScriptedUiPort& ui) { ui.Answer(IDYES); }},
    {"ResultDroppedOntoTheCallableList", [](EngineErrorView& t) { t.drag(t.finished, 1007, {1007}, t.callable); },
     [](zortest::ScriptedUiPort& ui) { ui.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE)); }},
    {"GamesDroppedBackOntoTheCallableList",
     [](EngineErrorView& t) {
         // The press is on 1004 but both games are chosen, so the question is the one for several
         // games.
         t.drag(t.current, 1004, {1004, 1005}, t.callable);
     },
     [](zortest::ScriptedUiPort& ui) { ui.Answer(IDYES, Expect::Id(IDS_LC_TAKE_BACK_SEVERAL)); }},
    {"GiveUpCommand",
     [](EngineErrorView& t) {
         t.select(t.callable, {1001});
         // Stands in for the right click on side 2, since the command itself carries no column.
         // The question must then name the player expected below.
         t.callable->RowMenu().SetClickedColumn(ColSide2);
         t.run(ID_GL_GIVE_UP);
     },
     [](zortest::ScriptedUiPort& ui) { ui.Answer(IDYES, Expect::Text(zortest::u("Schulz, Tom"))); }},
};

}  // namespace

TEST_P(EngineErrorView, TheOperationIsUndoneAndToldAndTheProgramGoesOn)
{
    zortest::ExecRaw(path, QString::fromLatin1(kFaults));
    QCoreApplication::processEvents();
    const QString rows = fileRows();
    // Read after the triggers are created, because creating them is itself a commit that raises
    // the counter.
    const quint32 counter = changeCounter();
    const QList<QList<long>> shown = shownRows();

    if (GetParam().questions)
        GetParam().questions(ui);
    // Scripted after the operation's own questions, as the error comes only once they are
    // answered. The text after the colon is the one the triggers raise.
    ui.ExpectBox(Expect::Text(zortest::u("Unerwarteter Fehler im Datenbankmodul: Testfehler")));
    GetParam().run(*this);
    ASSERT_FALSE(HasFatalFailure());
    // An error box left unused would mean that the operation never reached a write, and the checks
    // below would then prove nothing.
    ui.VerifyAllUsed();

    EXPECT_FALSE(doc->GetDatabase()->InTransaction());
    EXPECT_EQ(changeCounter(), counter) << "nothing was committed";
    EXPECT_EQ(fileRows(), rows);
    EXPECT_EQ(shownRows(), shown) << "the lists show what the file holds";

    // The file takes writes again: the next command runs.
    zortest::ExecRaw(path, QString::fromLatin1(kMended));
    // Game 1002 is the target of none of the operations, so this call starts from a game they did
    // not work on.
    select(callable, {1002});
    ASSERT_TRUE(run(ID_GL_CALL));
    EXPECT_EQ(game(1002, "Table1"), QStringLiteral("7"));
    EXPECT_TRUE(current->RowIDs().contains(1002));
}

INSTANTIATE_TEST_SUITE_P(Operations, EngineErrorView, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& info) { return std::string(info.param.name); });
