// Two tournaments open, one of them closed in any state and any way: the
// other one's commands, tool bar and window list are as they were. A new
// file whose form is unfinished locks the views of its own tournament only;
// closing it must not leave another tournament locked.

#include "kit/ShellCommandIds.h"
#include "shell/WindowList.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "document/ZorDoc.h"
#include "foundation/controls/FixToolBar.h"
#include "ui/CommandRouter.h"
#include "ui/MDIChildWnd.h"
#include "support/ProgramFixture.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"
#include "support/TournamentBuilder.h"
#include "support/TwoDayTournament.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace shellcmd;

enum class SecondTournament {
    NewUnfinished,  // "Strg+N": a new file, its form not filled in
    Finished,       // a second finished tournament opened by "Datei/Öffnen"
};

enum class CloseWay {
    Menu,        // "Datei/Schließen"
    CloseBox,    // the close button on the window's title bar
    WindowList,  // back and forth through the "Fenster" menu's list, then "Datei/Schließen"
};

struct KeepCase
{
    const char* name;
    SecondTournament second;
    CloseWay by;
};

QString menuText(QString text)
{
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    return text.trimmed();
}

// What the main window shows of the active tournament.
struct Shown
{
    QStringList commands;  // the "Turnierleitung" items, "text: an/aus"
    unsigned toolBar = 0;
    QStringList buttons;  // the tool bar's buttons, "id: an/aus"
    QStringList windows;  // the window list, "text: an/aus", the active one marked with "*"
};

class OtherTournamentKeepsItsState : public zortest::ProgramFixture, public ::testing::WithParamInterface<KeepCase>
{
protected:
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QThread::msleep(2);
        }
    }

    static QString onOff(const QAction* a) { return a->isEnabled() ? QStringLiteral("an") : QStringLiteral("aus"); }

    QMenu* topMenu(const QString& title)
    {
        for (QAction* a : frame->menuBar()->actions())
            if (a->menu() && a->isVisible() && menuText(a->text()) == title)
                return a->menu();
        return nullptr;
    }

    // The menu as the user opens it; its items' states as they are then.
    QMenu* openMenu(const QString& top)
    {
        QMenu* menu = topMenu(top);
        if (!menu)
            return nullptr;
        frame->Router()->UpdateAll();
        menu->popup(frame->mapToGlobal(QPoint(40, 30)));
        settle();
        return menu;
    }

    // The item chosen with the keys; false when it is missing or greyed.
    bool choose(const QString& top, const QString& item)
    {
        QMenu* menu = openMenu(top);
        if (!menu)
            return false;
        QAction* found = nullptr;
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->isVisible() && menuText(a->text()) == item)
                found = a;
        if (!found || !found->isEnabled()) {
            menu->hide();
            settle();
            return false;
        }
        menu->setActiveAction(found);
        QTest::keyClick(menu, Qt::Key_Return);
        settle();
        return true;
    }

    // The window list's entry of the tournament's window that was used last.
    QString windowOf(const QString& file)
    {
        const QList<QMdiSubWindow*> used = frame->MdiArea()->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = used.crbegin(); it != used.crend(); ++it)
            if (auto* child = qobject_cast<CMDIChildWnd*>(*it);
                child && child->GetActiveDocument() && child->GetActiveDocument()->GetPathName().endsWith(file)) {
                const int index = int(frame->GetChildFrames().indexOf(child));
                return zor::shell::WindowListEntry(index, child->windowTitle(), child->GetActiveDocument()->GetTitle())
                    .remove(QLatin1Char('&'));
            }
        return QString();
    }

    Shown shown()
    {
        Shown s;
        if (QMenu* menu = openMenu(QStringLiteral("Turnierleitung"))) {
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && a->isVisible())
                    s.commands << menuText(a->text()) + QStringLiteral(": ") + onOff(a);
            menu->hide();
        }
        s.toolBar = frame->GetToolBarId();
        for (QAction* a : frame->GetToolBar()->actions())
            if (!a->isSeparator())
                s.buttons << QString::number(a->data().toUInt()) + QStringLiteral(": ") + onOff(a);
        if (QMenu* menu = openMenu(QStringLiteral("Fenster"))) {
            for (QAction* a : menu->actions()) {
                const unsigned id = a->data().toUInt();
                if (a->isVisible() && id >= ID_WINDOW_LIST_FIRST && id <= ID_WINDOW_LIST_LAST)
                    s.windows << menuText(a->text()) + QStringLiteral(": ") + onOff(a) +
                                     (a->isChecked() ? QStringLiteral(" *") : QString());
            }
            menu->hide();
        }
        settle();
        return s;
    }

    // A click on the close button of the active window's title bar.
    void clickCloseBox()
    {
        QMdiSubWindow* window = frame->MdiArea()->activeSubWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(window->isMaximized());
        QStyleOptionTitleBar option;
        option.initFrom(window);
        option.titleBarFlags = window->windowFlags();
        option.titleBarState = int(window->windowState());
        option.subControls = QStyle::SC_All;
        option.rect =
            QRect(0, 0, window->width(), window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, window));
        const QRect box =
            window->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, window);
        ASSERT_TRUE(box.isValid());
        // The window marks the button under the mouse before it takes the click:
        // the mouse moves onto it first (sent straight to the window, as a moved
        // cursor's event would arrive only later on some platforms).
        QMouseEvent move(QEvent::MouseMove, QPointF(box.center()), QPointF(window->mapToGlobal(box.center())),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, box.center());
        settle();
    }

    // "Strg+N" and the new file's name: the new tournament on its form.
    void newFile(const QString& path)
    {
        port.AnswerFile(path, zortest::Expect::Text(QStringLiteral("Neu")));
        keyToWindow(Qt::Key_N, Qt::ControlModifier);
    }

    // A key typed where the main window has the focus.
    void keyToWindow(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        frame->activateWindow();
        QApplication::setActiveWindow(frame);
        settle();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : frame, key, modifiers);
        settle();
    }
};

bool operator==(const Shown& a, const Shown& b)
{
    return a.commands == b.commands && a.toolBar == b.toolBar && a.buttons == b.buttons && a.windows == b.windows;
}

void PrintTo(const Shown& s, std::ostream* os)
{
    *os << "\n  Turnierleitung: " << s.commands.join(QStringLiteral(", ")).toStdString() << "\n  tool bar " << s.toolBar
        << ": " << s.buttons.join(QStringLiteral(", ")).toStdString()
        << "\n  Fenster: " << s.windows.join(QStringLiteral(", ")).toStdString();
}

TEST_P(OtherTournamentKeepsItsState, ClosingTheOtherTournamentLeavesCommandsToolBarAndWindowList)
{
    const KeepCase& c = GetParam();
    CZorDoc* kept = openFile(zortest::TournamentBuilder(QStringLiteral("Bezirk.zorx")).Sql(zortest::TwoDaysSql()));
    ASSERT_NE(kept, nullptr);
    ASSERT_TRUE(choose(QStringLiteral("Turnierleitung"), QStringLiteral("Spiele verwalten")));
    const Shown before = shown();
    ASSERT_TRUE(before.commands.contains(QStringLiteral("Spiele verwalten: an"))) << ::testing::PrintToString(before);
    ASSERT_EQ(before.windows.size(), 2) << ::testing::PrintToString(before);

    // The second tournament, its window the active one.
    const QString secondFile =
        c.second == SecondTournament::NewUnfinished ? QStringLiteral("Neu.zorx") : QStringLiteral("Kreis.zorx");
    if (c.second == SecondTournament::NewUnfinished) {
        newFile(QDir(zortest::TempRoot()).filePath(secondFile));
    } else {
        const QString path = zortest::TournamentBuilder(secondFile).Sql(zortest::TwoDaysSql()).Build();
        ASSERT_FALSE(path.isEmpty());
        port.AnswerFile(path, zortest::Expect::Text(QStringLiteral("Datei öffnen")));
        keyToWindow(Qt::Key_O, Qt::ControlModifier);
    }
    CZorDoc* second = frame->GetActiveChildDocument();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, kept);
    ASSERT_TRUE(second->GetPathName().endsWith(secondFile));
    QPointer<CZorDoc> watch(second);

    switch (c.by) {
    case CloseWay::Menu: ASSERT_TRUE(choose(QStringLiteral("Datei"), QStringLiteral("Schließen"))); break;
    case CloseWay::CloseBox: clickCloseBox(); break;
    case CloseWay::WindowList: {
        if (c.second == SecondTournament::NewUnfinished) {
            // The unfinished form locks its own tournament's views and windows only.
            const Shown locked = shown();
            EXPECT_TRUE(locked.commands.contains(QStringLiteral("Spiele verwalten: aus")))
                << ::testing::PrintToString(locked);
            EXPECT_EQ(locked.windows, (QStringList{QStringLiteral("1 Bezirk.zorx - Turnier: an"),
                                                   QStringLiteral("2 Bezirk.zorx - Spiele: an"),
                                                   QStringLiteral("3 Neu.zorx - Turnier: aus *")}));
        }
        // Over to the kept tournament's lists and back, each through the window list.
        const QString lists = windowOf(QStringLiteral("Bezirk.zorx"));
        ASSERT_TRUE(choose(QStringLiteral("Fenster"), lists)) << lists.toStdString() << " in the window list";
        ASSERT_EQ(frame->GetActiveChildDocument(), kept);
        const Shown meanwhile = shown();
        EXPECT_EQ(meanwhile.commands, before.commands) << "the kept tournament's commands, with the other one open";
        EXPECT_EQ(meanwhile.buttons, before.buttons);
        EXPECT_EQ(meanwhile.windows.mid(0, before.windows.size()), before.windows);
        const QString other = windowOf(secondFile);
        ASSERT_TRUE(choose(QStringLiteral("Fenster"), other)) << other.toStdString() << " in the window list";
        ASSERT_EQ(frame->GetActiveChildDocument(), second);
        ASSERT_TRUE(choose(QStringLiteral("Datei"), QStringLiteral("Schließen")));
        break;
    }
    }
    ASSERT_TRUE(watch.isNull()) << "the second tournament closed";
    ASSERT_EQ(frame->GetActiveChildDocument(), kept);
    const std::string shot = std::string("other-tournament-") + c.name + ".png";
    picture(shot.c_str());
    EXPECT_EQ(shown(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Closing, OtherTournamentKeepsItsState,
    ::testing::Values(KeepCase{"NewUnfinishedByMenu", SecondTournament::NewUnfinished, CloseWay::Menu},
                      KeepCase{"NewUnfinishedByCloseBox", SecondTournament::NewUnfinished, CloseWay::CloseBox},
                      KeepCase{"NewUnfinishedByWindowList", SecondTournament::NewUnfinished, CloseWay::WindowList},
                      KeepCase{"FinishedByMenu", SecondTournament::Finished, CloseWay::Menu},
                      KeepCase{"FinishedByCloseBox", SecondTournament::Finished, CloseWay::CloseBox},
                      KeepCase{"FinishedByWindowList", SecondTournament::Finished, CloseWay::WindowList}),
    [](const ::testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

}  // namespace
