// The menus that follow the team kind: the teams' column menu (its unit
// headers and the second unit's item) and, in the main menu, the second
// unit's item and the district and region items (club teams only).

#include "clubs/ui/TeamsKindMenus.h"

#include "ResourceIds.h"
#include "clubs/TeamsColumns.h"
#include "clubs/ui/TeamsView.h"
#include "kit/ui/MainFrameAccess.h"
#include "kit/ui/MenuHelpers.h"

#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/listview.h"
#include "stringids/teams.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"
#include "ui/ResourceScript.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// The second-unit command of the team kind.
unsigned tvSecondUnitCommand(int kind)
{
    return kind == TEAM_KIND_DISTRICTS ? ID_TV_SECOND_DISTRICT
           : kind == TEAM_KIND_REGIONS ? ID_TV_SECOND_REGION
                                       : ID_TV_SECOND_CLUB;
}

}  // namespace

CTeamsKindMenus::CTeamsKindMenus(CTeamsView& view) : m_view(view)
{}

void CTeamsKindMenus::Load(int kind)
{
    zor::CommandRouter* router = zor::CommandRouter::Main();
    const zor::MenuTemplate* t = zor::Resources().FindMenu(IDR_TEAMS_COLUMNS);
    if (!router || !t)
        return;
    auto* menu = new QMenu(&m_view);
    router->FillMenu(menu, t->items);
    m_view.SetColumnMenu(menu);
    m_columnMenu = menu;
    adaptColumnMenu(kind);
}

void CTeamsKindMenus::adaptColumnMenu(int kind)
{
    if (!m_columnMenu)
        return;
    // Headers and the second unit's item name the unit of the team kind.
    const QList<QAction*> popups = m_columnMenu->actions();
    for (int column : {zor::clubs::ColUnit, zor::clubs::ColUnit2})
        if (column < popups.size())
            popups[column]->setText(zor::clubs::TeamColumnTitle(column, kind));
    if (QAction* hide = FindMenuItem(ID_TV_SECOND_CLUB_HIDE, m_columnMenu))
        hide->setText(QStringLiteral("%1 %2").arg(zor::clubs::TeamColumnTitle(zor::clubs::ColUnit2, kind),
                                                  zor::LoadString(IDS_COLUMN_HIDE).toLower()));
}

void CTeamsKindMenus::Adapt(int kind)
{
    adaptColumnMenu(kind);
    IMainFrameAccess* frame = IMainFrameAccess::Of(m_view.GetDocument());
    QMenuBar* bar = frame ? frame->MainMenuBar() : nullptr;
    if (!bar)
        return;
    // The second unit's item names the unit of the kind; district and region columns only for club teams.
    const unsigned second = tvSecondUnitCommand(kind);
    const unsigned text = kind == TEAM_KIND_DISTRICTS ? IDS_TV_MENU_SECOND_DISTRICT
                          : kind == TEAM_KIND_REGIONS ? IDS_TV_MENU_SECOND_REGION
                                                      : IDS_TV_MENU_SECOND_CLUB;
    for (QAction* top : bar->actions()) {
        QMenu* menu = top->menu();
        if (!menu)
            continue;
        for (unsigned id : {ID_TV_SECOND_CLUB, ID_TV_SECOND_DISTRICT, ID_TV_SECOND_REGION})
            if (id != second)
                ChangeMenuItem(id, second, text, menu);
        if (kind != TEAM_KIND_CLUBS) {
            DeleteMenuItem(ID_PV_DISTRICT, menu);
            DeleteMenuItem(ID_PV_REGION, menu);
            continue;
        }
        QAction* before = FindMenuItem(ID_PV_ANNOUNCED, menu);
        if (!before)
            continue;
        QMenu* holder = nullptr;
        for (QAction* a : menu->actions())
            if (a->menu() && a->menu()->actions().contains(before))
                holder = a->menu();
        if (!holder && menu->actions().contains(before))
            holder = menu;
        if (!holder)
            continue;
        if (!FindMenuItem(ID_PV_DISTRICT, menu))
            holder->insertAction(before, MakeMenuItem(ID_PV_DISTRICT, zor::LoadString(IDS_TV_MENU_DISTRICT), holder));
        if (!FindMenuItem(ID_PV_REGION, menu))
            holder->insertAction(before, MakeMenuItem(ID_PV_REGION, zor::LoadString(IDS_TV_MENU_REGION), holder));
    }
}
