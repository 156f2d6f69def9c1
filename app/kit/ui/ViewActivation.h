#pragma once
// Activation of the MDI window a view sits in.

#include "ui/UiOnly.h"

#include <QList>
#include <QMdiSubWindow>

#include <functional>

// Calls onActivate(true) when the sub-window holding `view` becomes the active one and onActivate(false) when
// another does; returns that sub-window, or nullptr when the view is not (yet) in one.
QMdiSubWindow* ConnectMdiActivation(QWidget* view, std::function<void(bool)> onActivate);

class CCmdTarget;
class CView;

// As ConnectMdiActivation for a view that may share its window with others (a pane of a split
// window): active while its window is the active one and it is that window's active view; told
// again each time the window's active view changes.
QMdiSubWindow* ConnectPaneActivation(CView* view, std::function<void(bool)> onActivate);

namespace zor::kit {

// The command route of the view's window (the view first), whichever window is active: for a
// context menu of the view (CommandRouter::ExecPopup). Asked each time, it follows the view
// while it lives and the active window after.
std::function<QList<CCmdTarget*>()> ViewRoute(CView* view);
// Makes the window holding the view the active one.
void BringToFront(CView* view);

}  // namespace zor::kit

class QAction;
class QMenu;
class QPoint;

namespace zor::kit {

// Opens a context menu of the view (filled from the main router) on the view's route; the action
// chosen, null when none.
QAction* ExecViewPopup(QMenu* menu, const QPoint& globalPos, CView* view);

}  // namespace zor::kit
