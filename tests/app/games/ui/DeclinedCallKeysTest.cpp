// Keys after a declined call, in the program window with its own message
// boxes answered by clicks: a table typed into a callable row whose player is
// busy, Return, "Nein" to the question; the row stays open and keeps the focus.
// Then the user clicks into the current list: leaving the row commits it
// again, the question comes again, "Nein" keeps the row open and pulls the
// focus back into its table cell. Escape gives the row up; the result typed
// into the current list is then stored for that game, and the declined game
// is never called.

#include "CallListsFixture.h"
#include "support/RealBoxes.h"

#include "games/ui/MatchesView.h"

#include "foundation/controls/RepListCtrl.h"
#include "runtime/Program.h"
#include "support/RawSql.h"
#include "support/TextLiteral.h"
#include "ui/QtUiPort.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace gamelist;
using zortest::BoxClicker;
using zortest::u;

class DeclinedCallKeys : public gamelisttest::CallListsFixture
{
protected:
    DeclinedCallKeys() : CallListsFixture("Abgelehnt.zorx") {}
    void SetUp() override
    {
        CallListsFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // Meier (game 1001 in the callable list) plays on table 3 (game 1004).
        zortest::ExecRaw(path, QStringLiteral("INSERT INTO Persons (ID, Name, PreName, Active) "
                                              "VALUES (1, 'Meier', 'Jan', 1);"
                                              "UPDATE CompPlayers SET PartID1 = 1 WHERE ID = 301;"));
        callable->GetList()->SetClock([this] { return now; });
        current->GetList()->SetClock([this] { return now; });
    }
    // A click into the cell of a game's row as the user clicks: on an open editor where one covers it.
    void clickCell(CMatchesView* view, long id, int column)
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
        now += 5000;  // the next click is no double click's second half
    }
    // Keys as typed, each to the widget that has the focus then ('\t' moves to the next cell), then Return.
    void typeHere(const QString& keys)
    {
        for (const QChar c : keys) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            if (c == QLatin1Char('\t'))
                QTest::keyClick(focus, Qt::Key_Tab);
            else
                QTest::keyClicks(focus, QString(c));
            QCoreApplication::processEvents();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    qint64 now = 1000000;
};

TEST_F(DeclinedCallKeys, AResultTypedAfterADeclinedCallIsStoredWhereTyped)
{
    zor::QtUiPort realBoxes;
    zor::ProgramPart<zor::IUiPort> inFront(&realBoxes);
    BoxClicker no(QStringLiteral("&Nein"));
    BoxClicker ok(QStringLiteral("OK"));  // a message no step should bring

    // The table typed into the callable row of 1001; Return; "Nein".
    callable->Pane().Activate();
    clickCell(callable, 1001, ColTable1);
    clickCell(callable, 1001, ColTable1);
    CRepListCtrl* calls = callable->GetList();
    ASSERT_TRUE(calls->IsEditing());
    QLineEdit* table = calls->GetEditCtrl(callable->GetVisibleColumnPos(ColTable1));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), table);
    table->selectAll();
    typeHere(QStringLiteral("2"));
    ASSERT_EQ(no.texts.size(), 1);
    EXPECT_TRUE(no.texts.first().startsWith(u("Teilnehmer 'Meier, Jan' ist bereits aktiv!")))
        << no.texts.first().toStdString();
    EXPECT_EQ(game(1001, "Table1"), QString()) << "declined: not called";
    ASSERT_TRUE(calls->IsEditing()) << "the row stays open with the table typed";
    EXPECT_EQ(table->text(), QStringLiteral("2"));
    EXPECT_EQ(QApplication::focusWidget(), table) << "the open row keeps the focus";
    picture("declined-call-row-open.png");

    // The current list clicked: the row is committed again, asked again, kept open with the focus.
    clickCell(current, 1004, ColResult);
    EXPECT_EQ(no.texts.size(), 2) << no.texts.join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(calls->IsEditing()) << "refused again: the row stays open";
    EXPECT_EQ(table->window()->focusWidget(), table) << "the focus is pulled back into the row";
    EXPECT_EQ(game(1001, "Table1"), QString());

    // Escape gives the row up; the result cell of 1004 in the current list: chosen, opened, typed.
    QTest::keyClick(table, Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_FALSE(calls->IsEditing());
    clickCell(current, 1004, ColResult);
    clickCell(current, 1004, ColResult);
    CRepListCtrl* results = current->GetList();
    ASSERT_TRUE(results->IsEditing());
    QLineEdit* result = results->GetEditCtrl(current->GetVisibleColumnPos(ColResult));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), result) << "the keys go where the user clicked";
    typeHere(QStringLiteral("3:1\t5\t7\t-9\t9"));
    picture("declined-call-result-typed.png");

    EXPECT_EQ(no.texts.size(), 2) << "no question more: " << no.texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(ok.texts, QStringList()) << "no message: " << ok.texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(game(1004, "ResultWon"), QStringLiteral("3")) << "stored where typed";
    EXPECT_EQ(game(1004, "ResultLost"), QStringLiteral("1"));
    EXPECT_EQ(game(1001, "Table1"), QString()) << "declined: never called later";
    EXPECT_FALSE(calls->IsEditing());
    EXPECT_EQ(callable->CellOf(rowOf(callable, 1001), ColTable1), QString());
}

}  // namespace
