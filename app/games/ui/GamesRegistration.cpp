#include "games/ui/GamesRegistration.h"

#include "games/lineups/ui/LineupDialogs.h"
#include "games/results/ui/GameDialogs.h"

#include "foundation/sets/TypedWrite.h"
#include "port/UiPort.h"
#include "ui/QtUiPort.h"
#include "ui/UiRegistry.h"

namespace games {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddDialogs([](zor::QtUiPort& port) {
        RegisterGameResultDialogs(port);
        RegisterLineupDialogs(port);
        // Another computer holds the file while a typed result waits: the
        // program's message box with "Wiederholen" and "Abbrechen". It is this
        // request's own window, so a port that answers plain boxes itself
        // still shows it.
        port.RegisterDialog<OtherComputerWritingRequest>([&port](OtherComputerWritingRequest& r) {
            return port.QtUiPort::MessageBox(r.text, QString(), MB_RETRYCANCEL | MB_ICONEXCLAMATION);
        });
    });
}

}  // namespace games
