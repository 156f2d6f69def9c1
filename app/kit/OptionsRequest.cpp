/*
 * Picks the page the options sheet opens on from the active view, with page 0 whenever the
 * tournament kind is 0.
 */
#include "kit/OptionsRequest.h"

namespace zor::shell {

int OptionsStartPage(ViewKind view, int tourneyKind)
{
    if (tourneyKind == 0)
        return 0;
    // Views that share a page are grouped; unlisted ones land on page 2.
    switch (view) {
    case ViewKind::IndivPlayers:
    case ViewKind::TeamPlayers:
    case ViewKind::Teams:
    case ViewKind::TeamPlayersSub: return 0;
    case ViewKind::Evaluation: return 1;
    case ViewKind::MatchPlanDisplay: return 3;
    case ViewKind::Clubs: return 4;
    case ViewKind::DocumentForm:
    case ViewKind::EntryFeeForm: return 8;
    default: return 2;  // the game lists, any other view, no view
    }
}

}  // namespace zor::shell
