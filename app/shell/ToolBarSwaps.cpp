/*
 * Builds the command replacements for one tool bar from the tournament's two kind codes. The two
 * tests are independent and their pairs add up: a team mini championship gets three pairs on the
 * IDR_PLAYERS bar, one for the clubs view and two for the participant lists.
 */
#include "shell/ToolBarSwaps.h"
#include "ResourceIds.h"

#include "foundation/vocab/Kinds.h"
#include "kit/ShellCommandIds.h"

QList<QPair<unsigned, unsigned>> CToolBarSwaps::For(unsigned toolBarId, bool hasDocument, int tourneyKind, int docKind)
{
    QList<QPair<unsigned, unsigned>> swaps;
    if (!hasDocument)
        return swaps;
    if (docKind == DOC_KIND_MINI_CHAMPIONSHIP) {
        swaps.append({ID_VIEW_CLUBS, ID_VIEW_TOWNS});
        if (toolBarId == IDR_CLUBS) {
            swaps.append({ID_PRINT_CLUBS, ID_PRINT_TOWNS});
            swaps.append({ID_PREVIEW_CLUBS, ID_PREVIEW_TOWNS});
        }
    }
    if (tourneyKind == TOURNEY_KIND_TEAM && toolBarId == IDR_PLAYERS) {
        swaps.append({ID_PRINT_PARTICIPANTS_RECEIPTS, ID_PRINT_PARTICIPANTS});
        swaps.append({ID_PREVIEW_PARTICIPANTS_RECEIPTS, ID_PREVIEW_PARTICIPANTS});
    }
    return swaps;
}
