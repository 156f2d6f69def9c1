/*
 * Fits the shared main menu, the column context menu and the print choices to the kind of
 * tournament a view shows. Popups have no command of their own, so they are found by a command
 * they hold and hidden through their action in the parent menu. Single items are looked up in the
 * command router by ID and shown or hidden there. The VisibleCommands functions read the result
 * back by walking the same menus.
 */
#include "players/ui/PlayersMenus.h"
#include "ResourceIds.h"

#include "players/PlayersCommandIds.h"
#include "players/TeamPlayerRules.h"

#include "ui/CommandRouter.h"
#include "ui/ResourceScript.h"

#include <QAction>

#include <algorithm>
#include <QMenu>
#include <QMenuBar>

namespace players::menus {

namespace {

QList<QMenu*> menusOfBar(const QMenuBar* bar)
{
    QList<QMenu*> out;
    if (!bar)
        return out;
    for (QAction* a : bar->actions())
        if (QMenu* m = a->menu())
            out << m;
    return out;
}

// Looks at the menu's own items and not into its submenus, so a popup matches by what it holds
// directly and its parent does not match along with it.
bool holdsCommand(const QMenu* menu, unsigned command)
{
    for (const QAction* a : menu->actions())
        if (!a->menu() && !a->isSeparator() && a->data().toUInt() == command)
            return true;
    return false;
}

void collectCommands(const QMenu* menu, QList<unsigned>& out)
{
    for (const QAction* a : menu->actions()) {
        // A hidden popup is skipped before its submenu is entered, so its commands do not count
        // even if they are visible themselves.
        if (!a->isVisible() || a->isSeparator())
            continue;
        if (const QMenu* sub = a->menu())
            collectCommands(sub, out);
        else
            out << a->data().toUInt();
    }
}

// What only individual tournaments use: the partner commands and the entry columns.
constexpr unsigned kIndividualOnly[] = {ID_PV_DOUBLE_CONSISTENCY,
                                        ID_PV_MIXED_CONSISTENCY,
                                        ID_PV_ASSIGN_DOUBLE_PARTNERS,
                                        ID_PV_ASSIGN_MIXED_PARTNERS,
                                        ID_PV_SINGLES,
                                        ID_PV_DOUBLES,
                                        ID_PV_MIXED,
                                        ID_PV_ANNOUNCED,
                                        ID_PV_PRESENT,
                                        ID_PV_PAID};
// The popups of the entry flags, types and waiting lists, each found by one of its commands.
constexpr unsigned kIndividualPopups[] = {ID_PV_ANNOUNCED_SET, ID_PV_PRESENT_SET, ID_PV_PAID_SET, ID_PV_SINGLES_SET,
                                          ID_PV_SINGLES_WAITING};
constexpr unsigned kTeamOnly[] = {ID_PV_CLASS_FROM_TEAM, ID_PV_TEAM};

// Receipts and the address list, printed and previewed: individual tournaments only.
constexpr unsigned kIndividualPrints[] = {ID_PP_RECEIPTS, ID_PP_ADDRESS_LIST, ID_PP_RECEIPTS_PREVIEW,
                                          ID_PP_ADDRESS_LIST_PREVIEW};

}  // namespace

// Tests the popups inside the given menus, never the given menus themselves: a command sitting
// directly in a top-level menu does not hide that menu. The recursion passes each popup on as the
// new starting menu, whether or not it has just been hidden.
void ShowPopupsHolding(const QList<QMenu*>& menus, unsigned command, bool visible)
{
    for (QMenu* menu : menus) {
        for (QAction* a : menu->actions()) {
            QMenu* sub = a->menu();
            if (!sub)
                continue;
            if (holdsCommand(sub, command))
                a->setVisible(visible);
            ShowPopupsHolding({sub}, command, visible);
        }
    }
}

// Sets each item explicitly to shown or hidden, so the result does not depend on which view
// adapted the menu before. A null bar skips the popups, while the router's actions are still set.
void AdaptMainMenu(QMenuBar* bar, bool team, bool mini)
{
    const QList<QMenu*> menus = menusOfBar(bar);
    ShowPopupsHolding(menus, ID_PV_CLUB_SET, !mini);
    ShowPopupsHolding(menus, ID_PV_TOWN_SET, mini);
    ShowPopupsHolding(menus, ID_PV_TEAM_SET, team);
    for (unsigned id : kIndividualPopups)
        ShowPopupsHolding(menus, id, !team);
    zor::CommandRouter* router = zor::CommandRouter::Main();
    if (!router)
        return;
    for (unsigned id : kIndividualOnly)
        router->Action(id)->setVisible(!team);
    for (unsigned id : kTeamOnly)
        router->Action(id)->setVisible(team);
    for (unsigned id : kIndividualPrints)
        router->Action(id)->setVisible(!team);
    // A mini championship has no ratings nor licences but the previous round's columns; other
    // individual tournaments the other way round.
    for (unsigned id : {ID_PV_TTR, ID_PV_LICENSE})
        router->Action(id)->setVisible(team || !mini);
    // A team tournament shows these two as well as the ratings and licences above, whatever mini
    // says.
    for (unsigned id : {ID_PV_PREV_PLACE, ID_PV_PREV_ORGANIZER})
        router->Action(id)->setVisible(team || mini);
}

// Takes the items out instead of hiding them, so a menu pruned for one kind does not get them back
// by a call for the other.
void PruneColumnMenu(QMenu* menu, bool mini)
{
    RemoveColumnItems(menu, mini ? QList<unsigned>{ID_PV_CLUB_SET, ID_PV_CLUB_CLEAR}
                                 : QList<unsigned>{ID_PV_TOWN_SET, ID_PV_TOWN_CLEAR});
}

void RemoveColumnItems(QMenu* menu, const QList<unsigned>& gone)
{
    if (!menu)
        return;
    // Goes one level down: items directly in the menu and popups nested deeper stay.
    for (QAction* popup : menu->actions()) {
        QMenu* sub = popup->menu();
        if (!sub)
            continue;
        // actions() returns its list by value, so removing from the menu does not disturb the
        // loop. removeAction detaches the action without deleting it.
        for (QAction* a : sub->actions())
            if (!a->menu() && gone.contains(a->data().toUInt()))
                sub->removeAction(a);
    }
}

QMenu* PrintChoiceMenu(bool preview, bool team, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    const zor::MenuTemplate* t =
        zor::Resources().FindMenu(preview ? IDR_PLAYERS_PREVIEW_CHOICE : IDR_PLAYERS_PRINT_CHOICE);
    zor::CommandRouter* router = zor::CommandRouter::Main();
    // Without the resource or the router the caller still gets a menu, an empty one, and need not
    // test for null.
    if (!t || !router || t->items.isEmpty())
        return menu;
    // A copy, so that erasing the receipts and address list for a team leaves the loaded template
    // whole for the next call.
    QList<zor::MenuItemTemplate> items = t->items.first().items;
    if (team)
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [](const zor::MenuItemTemplate& i) {
                                       return std::find(std::begin(kIndividualPrints), std::end(kIndividualPrints),
                                                        i.id) != std::end(kIndividualPrints);
                                   }),
                    items.end());
    router->FillMenu(menu, items);
    return menu;
}

QList<unsigned> VisibleCommands(const QMenuBar* bar)
{
    QList<unsigned> out;
    for (const QMenu* m : menusOfBar(bar))
        for (const QAction* a : bar->actions())
            if (a->menu() == m && a->isVisible())
                collectCommands(m, out);
    return out;
}

QList<unsigned> VisibleCommands(const QMenu* menu)
{
    QList<unsigned> out;
    if (menu)
        collectCommands(menu, out);
    return out;
}

}  // namespace players::menus
