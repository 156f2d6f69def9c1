#pragma once
#include "ui/UiOnly.h"
// The menus of the teams view that follow the team kind: the column menu
// (menu 292, one popup per logical column; the unit headers and the second
// unit's item named by the kind) and the main menu's second-unit, district
// and region items.

class CTeamsView;
class QMenu;

class CTeamsKindMenus
{
public:
    explicit CTeamsKindMenus(CTeamsView& view);

    // The column menu made and handed to the view.
    void Load(int kind);
    // Both menus adapted to the team kind.
    void Adapt(int kind);

private:
    void adaptColumnMenu(int kind);

    CTeamsView& m_view;
    QMenu* m_columnMenu = nullptr;
};
