#include "shell/ToolBarChoices.h"
#include "ResourceIds.h"

#include "foundation/vocab/Kinds.h"

namespace {

struct Choice
{
    unsigned button;
    unsigned menu;
};

// The menus hold the popup "Spiele" (individual) and then "Mannschaftsspiele" (team).
constexpr Choice kChoices[] = {
    {ID_GAMES_PRINT_CHOICE, IDR_GAMES_PRINT_CHOICE},
    {ID_GAMES_PREVIEW_CHOICE, IDR_GAMES_PREVIEW_CHOICE},
};

}  // namespace

unsigned CToolBarChoices::MenuOf(unsigned button)
{
    for (const Choice& c : kChoices)
        if (c.button == button)
            return c.menu;
    return 0;
}

int CToolBarChoices::PopupOf(unsigned button, int tourneyKind)
{
    if (MenuOf(button) == 0)
        return -1;
    switch (tourneyKind) {
    case TOURNEY_KIND_INDIVIDUAL: return 0;
    case TOURNEY_KIND_TEAM: return 1;
    default: return -1;
    }
}
