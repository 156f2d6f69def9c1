#pragma once
#include "ui/UiOnly.h"
// The players views share one main menu and one column context menu; each
// view shows what its tournament uses: in a mini championship the club
// column holds the place, so the place's items replace the club's; a team
// tournament has teams instead of entry flags, types, waiting lists and
// partners. Popups are hidden in the menu bar only; single items are the
// router's shared actions and are shown or hidden on every activation.

#include <QList>

class QMenu;
class QMenuBar;
class QWidget;

namespace players::menus {

// Shows or hides every popup (at any depth) that directly holds the command.
void ShowPopupsHolding(const QList<QMenu*>& menus, unsigned command, bool visible);
// The main menu for a players view of that kind.
void AdaptMainMenu(QMenuBar* bar, bool team, bool mini);
// The column context menu: removes the club or place items that do not apply.
void PruneColumnMenu(QMenu* menu, bool mini);
// Removes the items of those commands from every pop-up of the column context menu.
void RemoveColumnItems(QMenu* menu, const QList<unsigned>& commands);
// The print (false) or preview (true) choice of a players view: the first
// pop-up of its menu resource; team tournaments have no receipts and no
// address list. Owned by parent.
QMenu* PrintChoiceMenu(bool preview, bool team, QWidget* parent);

// The commands the menu bar shows (visible items of visible popups, any depth).
QList<unsigned> VisibleCommands(const QMenuBar* bar);
QList<unsigned> VisibleCommands(const QMenu* menu);

}  // namespace players::menus
