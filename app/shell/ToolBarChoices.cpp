#include "shell/ToolBarChoices.h"
#include "ResourceIds.h"

#include "foundation/vocab/Kinds.h"

namespace {

struct Choice
{
    unsigned button;
    unsigned menu;
    int popup;  // -1: by the tournament kind
};

// The game lists' menus hold the popup "Spiele" (individual) and then
// "Mannschaftsspiele" (team); the teams view takes "Mannschaften" of the
// participants' print choices, the time plan "Zeitplan", the draw sheets
// "Spielpläne", the placings view "Platzierungen".
constexpr Choice kChoices[] = {
    {ID_GAMES_PRINT_CHOICE, IDR_GAMES_PRINT_CHOICE, -1}, {ID_GAMES_PREVIEW_CHOICE, IDR_GAMES_PREVIEW_CHOICE, -1},
    {ID_TV_PRINT_CHOICE, IDR_PLAYERS_PRINT_CHOICE, 1},   {ID_TV_PREVIEW_CHOICE, IDR_PLAYERS_PREVIEW_CHOICE, 1},
    {ID_TP_PRINT_CHOICE, IDR_PLAYERS_PRINT_CHOICE, 2},   {ID_TP_PREVIEW_CHOICE, IDR_PLAYERS_PREVIEW_CHOICE, 2},
    {ID_MP_PRINT_CHOICE, IDR_PLAYERS_PRINT_CHOICE, 3},   {ID_MP_PREVIEW_CHOICE, IDR_PLAYERS_PREVIEW_CHOICE, 3},
    {ID_PL_PRINT_CHOICE, IDR_PLAYERS_PRINT_CHOICE, 4},   {ID_PL_PREVIEW_CHOICE, IDR_PLAYERS_PREVIEW_CHOICE, 4},
};

}  // namespace

unsigned CToolBarChoices::MenuOf(unsigned button)
{
    for (const Choice& c : kChoices)
        if (c.button == button)
            return c.menu;
    return 0;
}

QList<unsigned> CToolBarChoices::Buttons()
{
    QList<unsigned> buttons;
    for (const Choice& c : kChoices)
        buttons << c.button;
    return buttons;
}

int CToolBarChoices::PopupOf(unsigned button, int tourneyKind)
{
    if (MenuOf(button) == 0)
        return -1;
    for (const Choice& c : kChoices)
        if (c.button == button && c.popup >= 0)
            return c.popup;
    switch (tourneyKind) {
    case TOURNEY_KIND_INDIVIDUAL: return 0;
    case TOURNEY_KIND_TEAM: return 1;
    default: return -1;
    }
}
