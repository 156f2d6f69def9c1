#include "ui/CommandRouter.h"

#include "docview/CmdTarget.h"
#include "docview/CmdUI.h"
#include "runtime/QuietTimer.h"
#include "ui/CommandGuard.h"
#include "ui/WidgetCmdUI.h"
#include "ui/WindowStyles.h"
#include "ui/WindowUtil.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace zor {

CommandRouter::CommandRouter(QObject* parent) : QObject(parent)
{}

CommandRouter::~CommandRouter() = default;

CommandRouter* CommandRouter::Main()
{
    return CProgram::Current().Find<CommandRouter>();
}

QList<CCmdTarget*> CommandRouter::CurrentRoute() const
{
    if (m_popupRoute)
        return m_popupRoute();
    return m_route ? m_route() : QList<CCmdTarget*>();
}

QAction* CommandRouter::ExecPopup(QMenu* menu, const QPoint& globalPos, Route route)
{
    Route outer = std::exchange(m_popupRoute, std::move(route));
    const QPointer<CommandRouter> self(this);
    QAction* chosen = menu->exec(globalPos);
    if (self)
        m_popupRoute = std::move(outer);
    return chosen;
}

QAction* CommandRouter::Action(unsigned id)
{
    QAction*& a = m_actions[id];
    if (!a) {
        a = new QAction(this);
        a->setData(id);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this, id] { Execute(id); });
        if (m_window)
            m_window->addAction(a);
    }
    return a;
}

void CommandRouter::FillMenuBar(QMenuBar* bar, const MenuTemplate& menu)
{
    for (const MenuItemTemplate& item : menu.items) {
        if (item.popup) {
            QMenu* m = bar->addMenu(item.text);
            FillMenu(m, item.items);
        } else if (!item.separator) {
            QAction* a = Action(item.id);
            if (a->text().isEmpty())
                a->setText(item.text);
            bar->addAction(a);
        }
    }
}

void CommandRouter::FillMenu(QMenu* menu, const QList<MenuItemTemplate>& items)
{
    QHash<QAction*, QString> ownTexts;
    for (const MenuItemTemplate& item : items) {
        if (item.separator) {
            menu->addSeparator();
        } else if (item.popup) {
            FillMenu(menu->addMenu(item.text), item.items);
        } else {
            QAction* a = Action(item.id);
            if (a->text().isEmpty())
                a->setText(item.text);
            if (!item.text.isEmpty()) {
                ownTexts.insert(a, item.text);
                m_templateTexts[item.id].insert(item.text);
            }
            if (item.checked) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            menu->addAction(a);
        }
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu, ownTexts] {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || a->menu())
                continue;
            const auto own = ownTexts.constFind(a);
            if (own != ownTexts.constEnd() && m_templateTexts.value(a->data().toUInt()).contains(a->text()))
                a->setText(*own);
            UpdateAction(a);
        }
    });
}

void CommandRouter::LoadAccelerators(const AcceleratorTable& table)
{
    for (const AcceleratorTemplate& acc : table.entries) {
        QAction* a = Action(acc.id);
        QList<QKeySequence> keys = a->shortcuts();
        if (!keys.contains(acc.key))
            keys << acc.key;
        a->setShortcuts(keys);
    }
}

void CommandRouter::AttachTo(QWidget* window)
{
    m_window = window;
    for (QAction* a : std::as_const(m_actions))
        window->addAction(a);
}

void CommandRouter::AddControl(QWidget* control)
{
    m_controls << control;
}

bool CommandRouter::Execute(unsigned id, unsigned code)
{
    const QList<CCmdTarget*> route = CurrentRoute();
    if (code == 0) {
        // The state decides, as the user sees it: a disabled command does nothing.
        CCmdUI state(id);
        state.DoUpdate(route, true);
        if (!state.m_bEnabled)
            return false;
    }
    bool handled = false;
    // Every menu, tool-bar, accelerator and dialog-bar command passes here: the one place their
    // database errors end as a message instead of ending the program.
    if (!RunCommand([&] {
            if (m_beforeCommand)
                m_beforeCommand(id, route);
            handled = RouteCmdMsg(route, id, code, nullptr);
        }))
        return true;
    return handled;
}

void CommandRouter::UpdateAction(QAction* action)
{
    CWidgetCmdUI ui(action->data().toUInt(), action);
    ui.DoUpdate(CurrentRoute(), true);
}

void CommandRouter::UpdateAll()
{
    const QList<CCmdTarget*> route = CurrentRoute();
    for (QAction* a : std::as_const(m_actions)) {
        CWidgetCmdUI ui(a->data().toUInt(), a);
        ui.DoUpdate(route, true);
    }
    m_controls.removeAll(nullptr);
    for (const QPointer<QWidget>& c : std::as_const(m_controls)) {
        const int id = GetDlgCtrlID(c);
        if (id <= 0)
            continue;
        // Only push buttons are disabled for want of a handler; other controls
        // have handlers for their notifications, not for the command.
        const unsigned kind = GetWindowStyle(c) & BS_TYPEMASK;
        const bool push = qobject_cast<QPushButton*>(c) && kind != BS_AUTOCHECKBOX && kind != BS_AUTO3STATE &&
                          kind != BS_AUTORADIOBUTTON && kind != BS_GROUPBOX;
        CWidgetCmdUI ui(unsigned(id), nullptr, c);
        ui.DoUpdate(route, push);
    }
}

void CommandRouter::StartIdleUpdates(int intervalMs)
{
    if (intervalMs <= 0) {
        if (m_idle && QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(this);
        delete m_idle;
        m_idle = nullptr;
        return;
    }
    if (!m_idle) {
        m_idle = new QTimer(this);
        connect(m_idle, &QTimer::timeout, this, [this] {
            // Nothing happened since the last update: every state is as it was asked then.
            if (!std::exchange(m_activity, false)) {
                m_idle->stop();
                return;
            }
            UpdateAll();
        });
        if (QCoreApplication::instance())
            QCoreApplication::instance()->installEventFilter(this);
    }
    m_idle->setInterval(intervalMs);
    NoteActivity();
}

void CommandRouter::NoteActivity()
{
    m_activity = true;
    if (m_idle && !m_idle->isActive())
        m_idle->start();
}

bool CommandRouter::IdleUpdatePending() const
{
    return m_idle && m_idle->isActive();
}

bool CommandRouter::eventFilter(QObject* watched, QEvent* event)
{
    // The idle timer's own event and a quiet timer's change nothing by themselves (what their work changes
    // shows as events of its own), so a program left alone is not woken by them; anything else may change a state.
    if (!m_idle || m_activity)
        return QObject::eventFilter(watched, event);
    const bool wakeUp = event->type() == QEvent::Timer || event->type() == QEvent::SockAct;
    if (!wakeUp || (watched != m_idle && !zor::IsQuietTimer(watched)))
        NoteActivity();
    return QObject::eventFilter(watched, event);
}

}  // namespace zor
