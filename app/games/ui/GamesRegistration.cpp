#include "games/ui/GamesRegistration.h"

#include "games/lineups/ui/LineupDialogs.h"
#include "games/results/ui/GameDialogs.h"

#include "ui/UiRegistry.h"

namespace games {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddDialogs([](zor::QtUiPort& port) {
        RegisterGameResultDialogs(port);
        RegisterLineupDialogs(port);
    });
}

}  // namespace games
