// Keys after a message box: the program's own boxes (not the scripted port's
// answers) raised from a list of the call view while a table is typed into a
// row, answered by the test as a user would. When a box closes, the focus is
// back in that list, and the keys typed next go there, never into the
// tournament form (its fields and its record stay as they were).

#include "CallListsFixture.h"
#include "support/RealBoxes.h"
#include "app/progress/ProgressTestUtil.h"

#include "games/CallFromList.h"
#include "games/ui/MatchesView.h"
#include "tournament/ui/TourneyView.h"

#include "foundation/sets/TourneySet.h"
#include "runtime/Program.h"
#include "ui/QtUiPort.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

namespace {

using namespace gamelist;

using zortest::BoxClicker;

enum class Before {
    Nothing,
    CalledElsewhere,  // the other computer calls the game meanwhile: the row's editors close
};

struct BoxCase
{
    const char* name;
    const char* kind;  // question, refusal or notice
    long game;
    const char* table;
    Before before;
    const char* button;
    const char* told;
    bool refused;  // the commit refused: the row stays open and takes the focus back
};

void PrintTo(const BoxCase& c, std::ostream* os)
{
    *os << c.name;
}

const BoxCase kBoxes[] = {
    {"OccupiedTableNo", "question", 1003, "3", Before::Nothing, "&Nein", "Tisch 3 ist bereits (oder noch) belegt.",
     true},
    {"BlockedTableOk", "refusal", 1003, "4", Before::Nothing, "OK", "Tisch 4 ist gesperrt.", true},
    {"CalledElsewhereOk", "notice", 1003, "2", Before::CalledElsewhere, "OK",
     "Das Spiel ist inzwischen an einem anderen Computer aufgerufen", false},
};

class FocusAfterBox : public gamelisttest::CallListsFixture, public ::testing::WithParamInterface<BoxCase>
{
protected:
    FocusAfterBox() : CallListsFixture("Fokus.zorx") {}

    CTourneyView* tourneyView() const { return doc->GetView<CTourneyView>(); }
    QStringList formTexts() const
    {
        QStringList texts;
        for (QLineEdit* line : tourneyView()->findChildren<QLineEdit*>())
            texts << line->text();
        return texts;
    }
    QString storedSubtitle() const
    {
        return zortest::QueryRawText(path, QStringLiteral("SELECT TourneySubTitle FROM Configuration"));
    }
};

TEST_P(FocusAfterBox, TheFocusIsBackInTheListAndKeysGoThere)
{
    const BoxCase& c = GetParam();
    ASSERT_NE(tourneyView(), nullptr) << "the tournament form is open beside the lists";
    const QStringList formBefore = formTexts();
    const QString subtitleBefore = storedSubtitle();

    callable->Pane().Activate();
    const int row = rowOf(callable, c.game);
    ASSERT_GE(row, 0);
    callable->SelectGames({c.game});
    CRepListCtrl* list = callable->GetList();
    list->CreateEditCtrls(row);
    ASSERT_TRUE(list->IsEditing());
    QLineEdit* table = list->GetEditCtrl(callable->GetVisibleColumnPos(ColTable1));
    ASSERT_NE(table, nullptr);
    table->setFocus();
    QTest::keyClicks(table, QString::fromLatin1(c.table));
    QCoreApplication::processEvents();
    ASSERT_TRUE(callable->isAncestorOf(QApplication::focusWidget()));

    if (c.before == Before::CalledElsewhere) {
        progresstest::TestDocument other;
        ASSERT_TRUE(other.OpenDatabase(path));
        other.OpenTourneySet();
        EXPECT_EQ(CCallFromList(&other).CallTyped(c.game, QStringLiteral("6")), CCallFromList::Typed::Called);
        other.CloseDatabase();
    }

    {
        // The program's own boxes, answered by a click as the user would.
        zor::QtUiPort realBoxes;
        zor::ProgramPart<zor::IUiPort> inFront(&realBoxes);
        BoxClicker clicker(QString::fromUtf8(c.button));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_EQ(clicker.texts.size(), 1) << c.kind;
        EXPECT_TRUE(clicker.texts.first().startsWith(QString::fromUtf8(c.told))) << clicker.texts.first().toStdString();
    }

    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << c.kind;
    EXPECT_TRUE(focus == callable || callable->isAncestorOf(focus))
        << c.kind << ": the focus is in " << focus->metaObject()->className();
    EXPECT_FALSE(tourneyView()->isAncestorOf(focus)) << c.kind;

    // The next table number and Return, as the user typed them.
    QTest::keyClicks(focus, QStringLiteral("2"));
    QCoreApplication::processEvents();
    EXPECT_EQ(formTexts(), formBefore) << "no key reached the tournament form";
    if (list->IsEditing())
        list->DeleteEditCtrls(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(storedSubtitle(), subtitleBefore);
}

INSTANTIATE_TEST_SUITE_P(Boxes, FocusAfterBox, ::testing::ValuesIn(kBoxes),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// The same boxes raised from the list when its window is no longer in front:
// the windows side by side, the user clicks from the typed row into the
// tournament form's title, which commits the row. A refused commit keeps the
// row open and pulls the focus back into it, its window in front; otherwise the
// form's window stays in front with the focus in the field clicked, and the
// key typed next goes there, not into the list behind it.
class FocusAfterBoxBehind : public FocusAfterBox
{
protected:
    static CMDIChildWnd* windowOf(QWidget* w)
    {
        for (; w; w = w->parentWidget())
            if (auto* child = qobject_cast<CMDIChildWnd*>(w))
                return child;
        return nullptr;
    }
};

TEST_P(FocusAfterBoxBehind, TheWindowClickedStaysInFrontWithTheFocus)
{
    const BoxCase& c = GetParam();
    CTourneyView* form = tourneyView();
    ASSERT_NE(form, nullptr);
    for (QMdiSubWindow* w : frame->MdiArea()->subWindowList())
        w->showNormal();
    frame->MdiArea()->tileSubWindows();
    QCoreApplication::processEvents();
    CMDIChildWnd* formWindow = windowOf(form);
    ASSERT_NE(formWindow, nullptr);
    ASSERT_NE(windowOf(callable), formWindow);
    const QString subtitleBefore = storedSubtitle();

    callable->Pane().Activate();
    QCoreApplication::processEvents();
    const int row = rowOf(callable, c.game);
    ASSERT_GE(row, 0);
    callable->SelectGames({c.game});
    CRepListCtrl* list = callable->GetList();
    list->CreateEditCtrls(row);
    QLineEdit* table = list->GetEditCtrl(callable->GetVisibleColumnPos(ColTable1));
    ASSERT_NE(table, nullptr);
    table->setFocus();
    QTest::keyClicks(table, QString::fromLatin1(c.table));
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->MDIGetActive(), windowOf(callable));

    if (c.before == Before::CalledElsewhere) {
        progresstest::TestDocument other;
        ASSERT_TRUE(other.OpenDatabase(path));
        other.OpenTourneySet();
        EXPECT_EQ(CCallFromList(&other).CallTyped(c.game, QStringLiteral("6")), CCallFromList::Typed::Called);
        other.CloseDatabase();
    }

    const QList<QLineEdit*> fields = form->findChildren<QLineEdit*>();
    ASSERT_FALSE(fields.isEmpty());
    QLineEdit* title = fields.first();
    const QString titleBefore = title->text();
    {
        zor::QtUiPort realBoxes;
        zor::ProgramPart<zor::IUiPort> inFront(&realBoxes);
        BoxClicker clicker(QString::fromUtf8(c.button));
        QTest::mouseClick(title, Qt::LeftButton, Qt::NoModifier, title->rect().center());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_EQ(clicker.texts.size(), 1) << c.kind;
        EXPECT_TRUE(clicker.texts.first().startsWith(QString::fromUtf8(c.told))) << clicker.texts.first().toStdString();
    }

    if (c.refused) {
        // A refused commit keeps the row open and pulls the focus back into it, wherever the user went.
        ASSERT_TRUE(list->IsEditing()) << c.kind;
        EXPECT_EQ(frame->MDIGetActive(), windowOf(callable)) << c.kind << ": the list's window is in front again";
        EXPECT_EQ(QApplication::focusWidget(), table) << c.kind << ": the focus is back in the row";
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Z"));
        QCoreApplication::processEvents();
        EXPECT_EQ(title->text(), titleBefore) << c.kind << ": no key reached the form";
        EXPECT_EQ(table->text(), QString::fromLatin1(c.table) + QStringLiteral("Z")) << c.kind;
        list->DeleteEditCtrls(true);
        QCoreApplication::processEvents();
        EXPECT_EQ(storedSubtitle(), subtitleBefore);
        return;
    }
    EXPECT_EQ(frame->MDIGetActive(), formWindow) << c.kind << ": the window clicked is in front";
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << c.kind;
    EXPECT_EQ(focus, title) << c.kind << ": the focus is in " << focus->metaObject()->className();
    EXPECT_EQ(windowOf(focus), frame->MDIGetActive()) << c.kind << ": the focus is in the window in front";

    const QString tableTyped = list->IsEditing() ? table->text() : QString();
    QTest::keyClicks(focus, QStringLiteral("Z"));
    QCoreApplication::processEvents();
    EXPECT_EQ(title->text().size(), titleBefore.size() + 1) << c.kind << ": the key went into the field clicked";
    if (list->IsEditing()) {
        EXPECT_EQ(table->text(), tableTyped) << c.kind << ": no key reached the list behind";
    }
    // Escape takes the form's edit back.
    QTest::keyClick(title, Qt::Key_Escape);
    QCoreApplication::processEvents();
    if (list->IsEditing())
        list->DeleteEditCtrls(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(storedSubtitle(), subtitleBefore);
}

INSTANTIATE_TEST_SUITE_P(Boxes, FocusAfterBoxBehind, ::testing::ValuesIn(kBoxes),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

}  // namespace
