/*
 * Hands the registry the players' dialogs and one factory for each of the three view kinds; each
 * factory call makes a new view object.
 */
#include "players/ui/PlayersRegistration.h"

#include "players/ui/IndivPlayersView.h"
#include "players/ui/ParticipantsPage.h"
#include "players/ui/PlayersDialogs.h"
#include "players/ui/TeamPlayersSubView.h"
#include "players/ui/TeamPlayersView.h"

#include "ui/UiRegistry.h"

namespace players {

void RegisterUi(CUiRegistry& registry)
{
    // The option pages need no port but are registered in the same callback.
    registry.AddDialogs([](zor::QtUiPort& port) {
        RegisterPlayersDialogs(port);
        opts::RegisterParticipantsOptionsPages();
    });
    registry.AddView(ViewKind::IndivPlayers, [] { return new CIndivPlayersView; });
    registry.AddView(ViewKind::TeamPlayers, [] { return new CTeamPlayersView; });
    registry.AddView(ViewKind::TeamPlayersSub, [] { return new CTeamPlayersSubView; });
}

}  // namespace players
