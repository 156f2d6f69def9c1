#include "games/ui/GamesRegistration.h"

#include "games/lineups/ui/LineupDialogs.h"
#include "games/results/ui/GameDialogs.h"
#include "shell/ui/SplitMatchesFrame.h"

#include "ui/UiRegistry.h"

namespace games {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddDialogs([](zor::QtUiPort& port) {
        RegisterGameResultDialogs(port);
        RegisterLineupDialogs(port);
    });
    // One window of three lists; which lists it holds follows the tournament kind.
    auto frame = [] { return static_cast<CMDIChildWnd*>(new CSplitMatchesFrame); };
    registry.AddFrame(ViewKind::CallGames, frame);
    registry.AddFrame(ViewKind::CallTeamMatches, frame);
}

}  // namespace games
