#pragma once
#include "ui/UiOnly.h"
// Commands of menus, tool bars, accelerators and dialog bars. There is one
// QAction per command identifier; triggering it routes the command along the
// route the frame sets (active view, its document, the frame, the
// application), and before a menu opens, on idle, and before a command runs,
// each action asks the same route for its state (enabled, checked, text).
// A command nobody handles is disabled.

#include "ui/ResourceScript.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

class CCmdTarget;
class QAction;
class QMenu;
class QMenuBar;
class QPoint;
class QTimer;
class QWidget;

namespace zor {

class CommandRouter : public QObject
{
    Q_OBJECT
public:
    using Route = std::function<QList<CCmdTarget*>()>;

    explicit CommandRouter(QObject* parent = nullptr);
    ~CommandRouter() override;

    // The targets asked, in order; null entries are skipped.
    void SetRoute(Route route) { m_route = std::move(route); }
    // Run by Execute before the route is asked to carry out an enabled
    // command: an error of the database layer it throws ends the command
    // as one from the command itself does.
    using Check = std::function<void(unsigned id, const QList<CCmdTarget*>& route)>;
    void SetBeforeCommand(Check check) { m_beforeCommand = std::move(check); }
    QList<CCmdTarget*> CurrentRoute() const;

    // A context menu of a window, which need not be the active one (a right click may reach a
    // window before the window system makes it active): while the menu is open, its items'
    // states, the idle updates and the command chosen follow route, the route of that window
    // (asked each time: a command may close windows). The action chosen, null when none.
    QAction* ExecPopup(QMenu* menu, const QPoint& globalPos, Route route);

    // The action of a command, made on first use.
    QAction* Action(unsigned id);
    QAction* FindAction(unsigned id) const { return m_actions.value(id); }

    // Menus from a template; popups update their actions before they open.
    // The actions are shared, so before a popup opens each of its items gets
    // back the text its own template gives, unless code or an update handler
    // gave it a text of its own (one no template has).
    void FillMenuBar(QMenuBar* bar, const MenuTemplate& menu);
    void FillMenu(QMenu* menu, const QList<MenuItemTemplate>& items);
    // The keys of an accelerator table become the shortcuts of the actions.
    void LoadAccelerators(const AcceleratorTable& table);
    // The window whose keys reach the actions (their shortcuts work there).
    void AttachTo(QWidget* window);
    // A control that carries a command identifier (a dialog bar's): its state
    // follows the route too; a push button nobody handles is disabled.
    void AddControl(QWidget* control);

    // Carries out the command along the route unless its state says disabled;
    // true when a target handled it. An error of the database layer ends the
    // command with a message (zor::RunCommand), not the program.
    bool Execute(unsigned id, unsigned code = 0);
    // Asks the route for the state of every action and control.
    void UpdateAll();
    void UpdateAction(QAction* action);
    // Updates everything intervalMs after anything happened, and again every intervalMs while things
    // happen (0 stops). Anything is an event of the program's thread but a quiet timer's
    // (runtime/QuietTimer.h), or NoteActivity: a program left alone asks no state and its timer sleeps.
    void StartIdleUpdates(int intervalMs);
    // Something happened that the command states may show, with no event of its own.
    void NoteActivity();
    // Whether the idle timer runs: something happened since the last update, or the last has yet to find
    // that nothing did. False while the program sleeps.
    bool IdleUpdatePending() const;

    // The main window's router, which commands from anywhere reach: the one the
    // main window handed to the program (ProgramPart<CommandRouter>; no other
    // router is handed in).
    static CommandRouter* Main();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    Route m_route;
    Check m_beforeCommand;
    Route m_popupRoute;
    QHash<unsigned, QAction*> m_actions;
    // Per command, the texts menu templates give it.
    QHash<unsigned, QSet<QString>> m_templateTexts;
    QList<QPointer<QWidget>> m_controls;
    QPointer<QWidget> m_window;
    QTimer* m_idle = nullptr;
    bool m_activity = false;  // since the last idle update
};

}  // namespace zor
