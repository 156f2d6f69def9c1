// Two computers on one file, in the program window: a game is changed on the
// other computer (a second document with its own database connection) while
// this window's lists still show it as it was. What is then typed into its
// row is refused: the editors close and the lists show what the file holds.
// A result replaces the other computer's only after a question whose default
// is No; a call is not made.

#include "CallListsFixture.h"
#include "app/progress/ProgressTestUtil.h"

#include "games/CallFromList.h"
#include "games/CurrentListEdits.h"
#include "games/ui/MatchesView.h"
#include "stringids/listcalls.h"
#include "stringids/meanwhile.h"
#include "support/ProgramFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <optional>
#include <ostream>

#include <gtest/gtest.h>

namespace {

using namespace gamelist;
using zortest::Expect;

class StaleRowView : public gamelisttest::CallListsFixture
{
protected:
    StaleRowView() : CallListsFixture("Veraltet.zorx") {}
    // The game's row opened for typing, with these cells (logical columns) typed.
    void openRow(CMatchesView* view, long id, const QList<QPair<int, QString>>& cells)
    {
        view->Pane().Activate();
        const int row = rowOf(view, id);
        ASSERT_GE(row, 0) << id;
        view->SelectGames({id});
        CRepListCtrl* list = view->GetList();
        list->CreateEditCtrls(row);
        ASSERT_TRUE(list->IsEditing());
        for (const auto& [column, text] : cells) {
            QLineEdit* edit = list->GetEditCtrl(view->GetVisibleColumnPos(column));
            ASSERT_NE(edit, nullptr) << column;
            edit->setFocus();
            edit->setText(text);
        }
        // The first cell typed has the focus, as when the user goes back to it for Return.
        list->GetEditCtrl(view->GetVisibleColumnPos(cells.first().first))->setFocus();
        QCoreApplication::processEvents();
    }
    // The other computer's write, on a document of its own over the same file.
    void onOtherComputer(const std::function<void(CZorDocument&)>& write)
    {
        progresstest::TestDocument other;
        ASSERT_TRUE(other.OpenDatabase(path));
        other.OpenTourneySet();
        write(other);
        other.CloseDatabase();
    }
    void pressReturn()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The key's commit, then what the list does once the commit is over.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    CMatchesView* listOf(ListKind kind) { return kind == Current ? current : kind == Finished ? finished : callable; }
};

struct StaleResult
{
    const char* name;
    ListKind list;  // the list typed into: Current (a running game) or Finished (a correction)
    long game;
    const char* otherResult;  // what the other computer stores
    const char* otherSets[4];
    const char* typed[4];       // result, sets 1 to 3
    std::optional<int> answer;  // to the question; none: its default button
    const char* fileAfter;
    const char* rowAfter;  // the finished list's result cell
};

void PrintTo(const StaleResult& c, std::ostream* os)
{
    *os << c.name;
}

const StaleResult kStaleResults[] = {
    {"ReturnKeepsTheOtherComputersResult",
     Current,
     1004,
     "3:0",
     {"11:5", "11:5", "11:5", ""},
     {"0:3", "5:11", "5:11", "5:11"},
     std::nullopt,
     "3:0",
     "3 : 0"},
    {"YesReplacesIt",
     Current,
     1004,
     "3:0",
     {"11:5", "11:5", "11:5", ""},
     {"0:3", "5:11", "5:11", "5:11"},
     IDYES,
     "0:3",
     "0 : 3"},
    {"NoKeepsACorrectionMadeElsewhere",
     Finished,
     1009,
     "3:1",
     {"11:2", "5:11", "11:9", "11:8"},
     {"3:0", "11:2", "11:5", "11:9"},
     IDNO,
     "3:1",
     "3 : 1"},
};

class StaleResultRow : public StaleRowView, public ::testing::WithParamInterface<StaleResult>
{};

TEST_P(StaleResultRow, ShowsWhatTheFileHoldsAndReplacesItOnlyAfterYes)
{
    const StaleResult& c = GetParam();
    CMatchesView* view = listOf(c.list);
    QList<QPair<int, QString>> cells;
    for (int i = 0; i < 4; ++i)
        cells << qMakePair(i == 0 ? int(ColResult) : ColSet1 + i - 1, QString::fromUtf8(c.typed[i]));
    openRow(view, c.game, cells);
    ASSERT_FALSE(HasFatalFailure());

    onOtherComputer([&](CZorDocument& other) {
        QStringList sets;
        for (const char* set : c.otherSets)
            sets << QString::fromUtf8(set);
        CCurrentListEdits edits(&other);
        const QString result = QString::fromUtf8(c.otherResult);
        EXPECT_EQ(c.list == Current ? edits.EnterResult(c.game, result, sets)
                                    : edits.CorrectResult(c.game, result, sets),
                  CCurrentListEdits::Edit::Stored);
    });
    ASSERT_EQ(game(c.game, "ResultWon || ':' || ResultLost"), QString::fromUtf8(c.otherResult));
    ASSERT_TRUE(view->RowIDs().contains(c.game)) << "this window has not heard of it";

    if (c.answer)
        port.Answer(*c.answer, Expect::Id(IDS_MW_REPLACE_STORED_RESULT));
    else
        port.ExpectBox(Expect::Id(IDS_MW_REPLACE_STORED_RESULT));
    pressReturn();
    port.VerifyAllUsed();
    ASSERT_FALSE(port.Boxes().isEmpty());
    const zortest::ScriptedUiPort::Box& question = port.Boxes().last();
    const QString stored =
        QStringLiteral("'%1'").arg(QString::fromUtf8(c.otherResult).replace(QLatin1Char(':'), QStringLiteral(" : ")));
    EXPECT_TRUE(question.text.contains(stored)) << question.text.toStdString();
    EXPECT_EQ(question.type & MB_TYPEMASK, unsigned(MB_YESNO));
    EXPECT_EQ(question.type & MB_DEFMASK, unsigned(MB_DEFBUTTON2)) << "No is the default";
    picture("list-result-stale-row.png");

    EXPECT_EQ(game(c.game, "ResultWon || ':' || ResultLost"), QString::fromUtf8(c.fileAfter));
    EXPECT_FALSE(view->GetList()->IsEditing()) << "what was typed is gone with the editors";
    EXPECT_EQ(current->RowIDs().contains(c.game), false) << "finished, on either computer";
    const int row = rowOf(finished, c.game);
    ASSERT_GE(row, 0);
    EXPECT_EQ(finished->CellOf(row, ColResult), QString::fromUtf8(c.rowAfter));
    EXPECT_EQ(finished->SelectedRecordIDs(), QList<long>{c.game}) << "the finished list shows the game";

    // One more Return writes nothing: at most it opens a row with what the file holds. (A game gone from the
    // current list hands its selection to the row now at its place; that game is not this test's.)
    current->SelectGames({});
    pressReturn();
    EXPECT_EQ(game(c.game, "ResultWon || ':' || ResultLost"), QString::fromUtf8(c.fileAfter));
    for (CMatchesView* list : {current, finished})
        if (list->GetList()->IsEditing())
            list->GetList()->DeleteEditCtrls(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(game(c.game, "ResultWon || ':' || ResultLost"), QString::fromUtf8(c.fileAfter));
}

INSTANTIATE_TEST_SUITE_P(Races, StaleResultRow, ::testing::ValuesIn(kStaleResults),
                         [](const ::testing::TestParamInfo<StaleResult>& info) {
                             return std::string(info.param.name);
                         });

// A table typed into the callable row of a game the other computer has called
// meanwhile: told, not called here; the row's editors close and the current
// list shows the game at the other computer's table.
TEST_F(StaleRowView, ATableTypedIntoAGameCalledElsewhereClosesTheRow)
{
    openRow(callable, 1003, {{ColTable1, QStringLiteral("2")}});
    ASSERT_FALSE(HasFatalFailure());
    onOtherComputer([](CZorDocument& other) {
        EXPECT_EQ(CCallFromList(&other).CallTyped(1003, QStringLiteral("6")), CCallFromList::Typed::Called);
    });
    ASSERT_TRUE(callable->RowIDs().contains(1003)) << "this window has not heard of it";

    port.ExpectBox(Expect::Id(IDS_LC_ALREADY_CALLED));
    pressReturn();
    port.VerifyAllUsed();
    EXPECT_FALSE(callable->GetList()->IsEditing()) << "the typed table is gone with the editors";
    EXPECT_FALSE(callable->RowIDs().contains(1003));
    const int row = rowOf(current, 1003);
    ASSERT_GE(row, 0);
    EXPECT_EQ(current->CellOf(row, ColTable1), QStringLiteral("6"));
    EXPECT_EQ(current->SelectedRecordIDs(), QList<long>{1003});
    EXPECT_EQ(game(1003, "Table1"), QStringLiteral("6"));
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT MatchID FROM Tables WHERE TableNum = 2")), QString());
}

}  // namespace
