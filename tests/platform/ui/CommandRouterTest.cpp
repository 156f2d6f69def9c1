#include "docview/CmdTarget.h"
#include "docview/CmdUI.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"
#include "ui/ResourceScript.h"
#include "runtime/QuietTimer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <unistd.h>

namespace {

// A target that records what reached it.
class Target : public CCmdTarget
{
public:
    explicit Target(QString name, QStringList* log) : m_name(std::move(name)), m_log(log) {}
    void Handle(unsigned id)
    {
        MapCommand(id, [this, id] { *m_log << QStringLiteral("%1:%2").arg(m_name, QString::number(id)); });
    }
    using CCmdTarget::MapCommandRange;
    using CCmdTarget::MapNotify;
    using CCmdTarget::MapUpdate;

private:
    QString m_name;
    QStringList* m_log;
};

struct Route
{
    QStringList log;
    Target view{QStringLiteral("view"), &log};
    Target doc{QStringLiteral("doc"), &log};
    Target frame{QStringLiteral("frame"), &log};
    Target app{QStringLiteral("app"), &log};
    zor::CommandRouter router;
    Route()
    {
        router.SetRoute([this] { return QList<CCmdTarget*>{&view, &doc, nullptr, &frame, &app}; });
    }
};

}  // namespace

TEST(CommandRouter, TheFirstTargetOfTheRouteCarriesTheCommandOut)
{
    Route r;
    r.app.Handle(100);
    r.frame.Handle(100);
    r.doc.Handle(100);
    r.doc.Handle(101);
    r.app.Handle(102);
    EXPECT_TRUE(r.router.Execute(100));
    EXPECT_TRUE(r.router.Execute(101));
    EXPECT_TRUE(r.router.Execute(102));
    EXPECT_FALSE(r.router.Execute(103));
    EXPECT_EQ(r.log, (QStringList{"doc:100", "doc:101", "app:102"}));
}

TEST(CommandRouter, StatesComeFromTheRoute)
{
    Route r;
    r.app.Handle(100);
    r.frame.Handle(101);
    r.view.MapUpdate(101, [](CCmdUI* ui) { ui->Enable(false); });
    r.frame.Handle(102);
    r.view.MapUpdate(102, [](CCmdUI* ui) {
        ui->SetCheck(1);
        ui->SetText(QStringLiteral("An"));
    });
    // The view passes the question on; the document answers.
    r.view.MapUpdate(103, [](CCmdUI* ui) { ui->ContinueRouting(); });
    r.doc.MapUpdate(103, [](CCmdUI* ui) { ui->Enable(true); });
    r.doc.Handle(103);
    QAction* handled = r.router.Action(100);
    QAction* refused = r.router.Action(101);
    QAction* checked = r.router.Action(102);
    QAction* passed = r.router.Action(103);
    QAction* orphan = r.router.Action(104);
    r.router.UpdateAll();
    EXPECT_TRUE(handled->isEnabled());
    EXPECT_FALSE(refused->isEnabled());
    EXPECT_TRUE(checked->isChecked());
    EXPECT_EQ(checked->text(), QStringLiteral("An"));
    EXPECT_TRUE(passed->isEnabled());
    EXPECT_FALSE(orphan->isEnabled());  // nobody handles it
    // A disabled command is not carried out, whatever triggers it.
    EXPECT_FALSE(r.router.Execute(101));
    refused->trigger();
    EXPECT_TRUE(r.log.isEmpty());
    passed->trigger();
    EXPECT_EQ(r.log, QStringList{"doc:103"});
}

TEST(CommandRouter, RangesAndNotifications)
{
    Route r;
    QList<unsigned> got;
    r.frame.MapCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, [&](unsigned id) { got << id; });
    int changes = 0;
    r.view.MapNotify(2001, CBN_SELCHANGE, [&] { ++changes; });
    EXPECT_TRUE(r.router.Execute(ID_FILE_MRU_FILE1 + 2));
    EXPECT_TRUE(r.router.Execute(2001, CBN_SELCHANGE));
    EXPECT_FALSE(r.router.Execute(2001, CBN_EDITCHANGE));
    EXPECT_FALSE(r.router.Execute(2001));
    EXPECT_EQ(got, QList<unsigned>{ID_FILE_MRU_FILE1 + 2});
    EXPECT_EQ(changes, 1);
}

TEST(CommandRouter, MenusAndAcceleratorsFromTheScripts)
{
    zor::ResourceScript rs;
    ASSERT_TRUE(
        rs.Parse(QStringLiteral("1 MENU\nBEGIN\n POPUP \"&Datei\"\n BEGIN\n  MENUITEM \"&Neu\\tStrg+N\", "
                                "ID_FILE_NEW\n  MENUITEM SEPARATOR\n  MENUITEM \"&Beenden\", ID_APP_EXIT\n "
                                "END\nEND\n1 ACCELERATORS\nBEGIN\n \"N\", ID_FILE_NEW, VIRTKEY, CONTROL\nEND\n"),
                 QStringLiteral("menu.rc")));
    Route r;
    r.app.Handle(ID_FILE_NEW);
    QMainWindow window;
    r.router.FillMenuBar(window.menuBar(), *rs.FindMenu(1));
    r.router.LoadAccelerators(*rs.FindAccelerators(1));
    r.router.AttachTo(&window);
    ASSERT_EQ(window.menuBar()->actions().size(), 1);
    QMenu* file = window.menuBar()->actions().first()->menu();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->actions().size(), 3);
    EXPECT_EQ(file->actions()[0], r.router.FindAction(ID_FILE_NEW));
    EXPECT_EQ(file->actions()[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_TRUE(file->actions()[1]->isSeparator());
    EXPECT_TRUE(window.actions().contains(r.router.FindAction(ID_FILE_NEW)));
    // Opening the menu asks for the states.
    emit file->aboutToShow();
    EXPECT_TRUE(r.router.FindAction(ID_FILE_NEW)->isEnabled());
    EXPECT_FALSE(r.router.FindAction(ID_APP_EXIT)->isEnabled());
}

// Menus share one action per command, yet each names it with its own
// template's words when it opens, whichever was filled first; a text that
// code gave the action (no template's) stays.
TEST(CommandRouter, EachMenuNamesASharedCommandWithItsOwnText)
{
    Route r;
    r.app.Handle(100);
    r.app.Handle(101);
    zor::MenuItemTemplate add;
    add.id = 100;
    add.text = QStringLiteral("Teilnehmer &hinzufügen");
    zor::MenuItemTemplate other;
    other.id = 101;
    other.text = QStringLiteral("Spieler gibt auf");
    QMenu column;
    r.router.FillMenu(&column, {add, other});
    add.text = QStringLiteral("&Hinzufügen");
    QMenu edit;
    r.router.FillMenu(&edit, {add, other});
    QAction* shared = r.router.FindAction(100);
    emit edit.aboutToShow();
    EXPECT_EQ(shared->text(), QStringLiteral("&Hinzufügen"));
    emit column.aboutToShow();
    EXPECT_EQ(shared->text(), QStringLiteral("Teilnehmer &hinzufügen"));
    r.router.FindAction(101)->setText(QStringLiteral("Mannschaft gibt auf"));
    emit edit.aboutToShow();
    EXPECT_EQ(shared->text(), QStringLiteral("&Hinzufügen"));
    EXPECT_EQ(r.router.FindAction(101)->text(), QStringLiteral("Mannschaft gibt auf"));
}

// A context menu of a window that is not the active one: while it is open its
// items' states (also on an idle update) and the command chosen follow the
// route it was opened with; afterwards the active window's route again.
TEST(CommandRouter, AContextMenuFollowsTheRouteOfItsWindow)
{
    Route r;
    QStringList otherLog;
    Target other{QStringLiteral("other"), &otherLog};
    other.Handle(200);
    zor::MenuItemTemplate item;
    item.id = 200;
    item.text = QStringLiteral("Anzeigen");
    QMenu menu;
    r.router.FillMenu(&menu, {item});
    QAction* action = r.router.Action(200);
    bool enabledWhileOpen = false;
    QTimer::singleShot(0, &menu, [&] {
        r.router.UpdateAll();
        enabledWhileOpen = action->isEnabled();
        menu.close();
        action->trigger();
    });
    r.router.ExecPopup(&menu, QPoint(10, 10), [&] { return QList<CCmdTarget*>{&other, &r.app}; });
    EXPECT_TRUE(enabledWhileOpen);
    EXPECT_EQ(otherLog, QStringList{"other:200"});
    EXPECT_TRUE(r.log.isEmpty());
    r.router.UpdateAction(action);
    EXPECT_FALSE(action->isEnabled()) << "the active window's route has no handler";
    EXPECT_FALSE(r.router.Execute(200));
}

// The idle updates ask the states after something happened and sleep once an update finds that nothing did since
// the last: a program left alone asks nothing and is not woken by its own quiet timers; any other event, another
// timer or a noted change wakes them.
TEST(CommandRouter, IdleUpdatesAskOnlyAfterSomethingHappened)
{
    Route r;
    int asked = 0;
    r.app.Handle(100);
    r.view.MapUpdate(100, [&asked](CCmdUI* ui) {
        ++asked;
        ui->ContinueRouting();
    });
    r.router.Action(100);
    QWidget window;
    window.resize(120, 80);
    window.show();
    // Until the updates sleep (a generous bound: a loaded machine delays the timer, nothing is timed here).
    const auto sleepAgain = [&r] {
        for (int i = 0; i < 2000 && r.router.IdleUpdatePending(); ++i)
            QTest::qWait(5);
        return !r.router.IdleUpdatePending();
    };
    // Timers that fire once and do nothing, one marked quiet (before the updates sleep: the mark is an event).
    QTimer quietTimer, otherTimer;
    zor::MarkQuietTimer(quietTimer);
    const auto fireTimer = [&](bool quiet) {
        QTimer& timer = quiet ? quietTimer : otherTimer;
        timer.setSingleShot(true);
        bool fired = false;
        const auto connection = QObject::connect(&timer, &QTimer::timeout, [&fired] { fired = true; });
        timer.start(1);
        for (int i = 0; i < 2000 && !fired; ++i)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QObject::disconnect(connection);
        EXPECT_TRUE(fired);
    };
    // Socket notifiers on a pipe, the same way: one quiet (a channel's wake-up for a datagram), one not.
    int pipeEnds[2] = {-1, -1};
    ASSERT_EQ(::pipe(pipeEnds), 0);
    QSocketNotifier quietNotifier(pipeEnds[0], QSocketNotifier::Read),
        otherNotifier(pipeEnds[0], QSocketNotifier::Read);
    quietNotifier.setEnabled(false);
    otherNotifier.setEnabled(false);
    zor::MarkQuietTimer(quietNotifier);
    const auto fireNotifier = [&](bool quiet) {
        QSocketNotifier& notifier = quiet ? quietNotifier : otherNotifier;
        bool fired = false;
        const auto connection = QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
            char byte = 0;
            EXPECT_EQ(::read(pipeEnds[0], &byte, 1), 1);
            notifier.setEnabled(false);
            fired = true;
        });
        notifier.setEnabled(true);
        ASSERT_EQ(::write(pipeEnds[1], "x", 1), 1);
        for (int i = 0; i < 2000 && !fired; ++i)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QObject::disconnect(connection);
        EXPECT_TRUE(fired);
    };
    const struct
    {
        const char* what;
        std::function<void()> happen;
        bool asks;
    } cases[] = {
        {"nothing", [] {}, false},
        {"a quiet timer fires", [&] { fireTimer(true); }, false},
        {"another timer fires", [&] { fireTimer(false); }, true},
        {"a quiet socket notifier fires", [&] { fireNotifier(true); }, false},
        {"another socket notifier fires", [&] { fireNotifier(false); }, true},
        {"a key pressed", [&] { QTest::keyClick(&window, Qt::Key_A); }, true},
        {"a call posted",
         [&] {
             QMetaObject::invokeMethod(
                 &window, [] {}, Qt::QueuedConnection);
         },
         true},
        {"a repaint", [&] { window.update(); }, true},
        {"a change noted", [&] { r.router.NoteActivity(); }, true},
    };
    r.router.StartIdleUpdates(10);
    ASSERT_TRUE(sleepAgain());
    EXPECT_GE(asked, 1) << "the first update after the start";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(sleepAgain());
        const int before = asked;
        c.happen();
        // What the happening posted (a repaint) is delivered before the updates are looked at.
        QCoreApplication::processEvents();
        EXPECT_TRUE(sleepAgain());
        EXPECT_EQ(asked > before, c.asks) << asked - before << " updates";
    }
    r.router.StartIdleUpdates(0);
    EXPECT_FALSE(r.router.IdleUpdatePending());
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}
