/*
 * Enters the tournament's dialogs and its two views in the program's registry; the views are
 * passed as factories, so registering creates no window.
 */
#include "tournament/ui/TournamentRegistration.h"

#include "tournament/ui/TourneyDialogs.h"
#include "tournament/ui/TourneyOverview.h"
#include "tournament/ui/TourneyView.h"

#include "ui/UiRegistry.h"

namespace tournament {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddDialogs(RegisterTourneyDialogs);
    registry.AddView(ViewKind::Tourney, [] { return new CTourneyView; });
    registry.AddView(ViewKind::TourneyOverview, [] { return new CTourneyOverview; });
}

}  // namespace tournament
