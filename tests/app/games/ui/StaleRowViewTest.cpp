// Two computers on one file, in the program window: the game at table 3 is
// finished on the other computer (a second document with its own database
// connection) while this window's current list still shows it running. A
// result typed into that row is refused with what the other computer stored,
// and the file keeps it.

#include "CallListsFixture.h"
#include "app/progress/ProgressTestUtil.h"

#include "games/CurrentListEdits.h"
#include "games/ui/MatchesView.h"
#include "stringids/waiting.h"
#include "support/ProgramFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace gamelist;
using zortest::Expect;

class StaleRowView : public gamelisttest::CallListsFixture
{
protected:
    StaleRowView() : CallListsFixture("Veraltet.zorx") {}
    // A real click into the cell of a game's row (logical column).
    void clickCell(CMatchesView* view, long id, int column)
    {
        CRepListCtrl* list = view->GetList();
        const int row = rowOf(view, id);
        ASSERT_GE(row, 0) << id;
        const int listColumn = view->GetVisibleColumnPos(column);
        list->scrollTo(list->model()->index(row, listColumn));
        QCoreApplication::processEvents();
        QRect cell;
        ASSERT_TRUE(list->GetSubItemRect(row, listColumn, LVIR_BOUNDS, &cell));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
    }
};

TEST_F(StaleRowView, AResultTypedIntoAStaleRowKeepsTheOtherComputersResult)
{
    qint64 now = 1000000;
    current->GetList()->SetClock([&now] { return now; });
    current->Activate();
    CRepListCtrl* list = current->GetList();
    // A click on a row not chosen before chooses it; one more (not a double click) opens its cells.
    clickCell(current, 1004, ColResult);
    if (!list->IsEditing()) {
        now += 5000;
        clickCell(current, 1004, ColResult);
    }
    ASSERT_TRUE(list->IsEditing());
    ASSERT_EQ(long(list->GetItemData(list->GetEditItem())), 1004);

    {
        progresstest::TestDocument other;
        ASSERT_TRUE(other.OpenDatabase(path));
        other.OpenTourneySet();
        const QStringList sets = {QStringLiteral("11:5"), QStringLiteral("11:5"), QStringLiteral("11:5")};
        EXPECT_EQ(CCurrentListEdits(&other).EnterResult(1004, QStringLiteral("3:0"), sets),
                  CCurrentListEdits::Edit::Stored);
        other.CloseDatabase();
    }
    ASSERT_EQ(game(1004, "ResultWon || ':' || ResultLost"), QStringLiteral("3:0"));
    ASSERT_TRUE(current->RowIDs().contains(1004)) << "this window has not heard of it";

    const QList<QPair<int, QString>> typed = {{ColResult, QStringLiteral("0:3")},
                                              {ColSet1, QStringLiteral("5:11")},
                                              {ColSet1 + 1, QStringLiteral("5:11")},
                                              {ColSet1 + 2, QStringLiteral("5:11")}};
    for (const auto& [column, text] : typed) {
        QLineEdit* edit = list->GetEditCtrl(current->GetVisibleColumnPos(column));
        ASSERT_NE(edit, nullptr) << column;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    QLineEdit* result = list->GetEditCtrl(current->GetVisibleColumnPos(ColResult));
    result->setFocus();
    QCoreApplication::processEvents();
    port.ExpectBox(Expect::Id(IDS_RESULT_STORED_MEANWHILE));
    QTest::keyClick(result, Qt::Key_Return);
    QCoreApplication::processEvents();
    port.VerifyAllUsed();
    ASSERT_FALSE(port.Texts().isEmpty());
    EXPECT_TRUE(port.Texts().last().contains(QStringLiteral("'3 : 0'"))) << port.Texts().last().toStdString();
    EXPECT_TRUE(list->IsEditing()) << "what was typed stays in the row";
    EXPECT_EQ(game(1004, "ResultWon || ':' || ResultLost || ' ' || Set1Won || ':' || Set1Lost"),
              QStringLiteral("3:0 11:5"));
    picture("list-result-stale-row.png");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(game(1004, "ResultWon || ':' || ResultLost"), QStringLiteral("3:0"));
}

}  // namespace
