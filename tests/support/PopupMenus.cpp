/*
 * Answers a menu from inside the event loop it waits in. A timer is started before open runs,
 * because open may not return until the menu closes; the timer's slot finds the menu, asks pick
 * and clicks the item or presses Escape, which lets open go on. The variant with texts wraps the
 * one with items, while the menu bar lookup opens nothing.
 */
#include "support/PopupMenus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace zortest {

QStringList AnswerPopupMenu(const std::function<void()>& open, const std::function<int(const QStringList&)>& pick,
                            bool* shown)
{
    return AnswerPopupMenuItems(
        open,
        [&pick](const QList<QAction*>& items) {
            QStringList texts;
            for (const QAction* a : items)
                texts << a->text();
            return pick(texts);
        },
        shown);
}

QStringList AnswerPopupMenuItems(const std::function<void()>& open,
                                 const std::function<int(const QList<QAction*>&)>& pick, bool* shown)
{
    QStringList texts;
    bool up = false;
    // Looks for the menu until it is up (for a while), then answers it once.
    QTimer poll;
    int tries = 0;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            // At 10 ms a try the search ends after about three seconds; a menu that comes up later
            // gets no answer.
            if (++tries > 300)
                poll.stop();
            return;
        }
        // Stopped before pick and the click, which may run events themselves, so the menu is not
        // answered twice.
        poll.stop();
        up = true;
        QList<QAction*> items;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) {
                items << a;
                texts << a->text();
            }
        const int chosen = pick(items);
        // Any index outside the list closes the menu, not only -1, so open is not left waiting.
        if (chosen < 0 || chosen >= items.size()) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        // The index counts without separators, so the place to click comes from the action itself,
        // not from its position in the menu.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(items.at(chosen)).center());
    });
    poll.start();
    open();
    QCoreApplication::processEvents();
    if (shown)
        *shown = up;
    return texts;
}

QAction* MenuBarItem(const QMenuBar* bar, const QString& menuTitle, unsigned id)
{
    for (QAction* top : bar->actions()) {
        if (!top->menu() || top->text() != menuTitle)
            continue;
        // Slots connected to the signal can fill the menu or update its items before they are
        // searched.
        QMetaObject::invokeMethod(top->menu(), "aboutToShow");
        // Submenus are passed over and not searched. An item without data reads as id 0.
        for (QAction* a : top->menu()->actions())
            if (!a->menu() && a->data().toUInt() == id)
                return a;
    }
    return nullptr;
}

}  // namespace zortest
