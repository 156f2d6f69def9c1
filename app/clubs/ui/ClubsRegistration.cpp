#include "clubs/ui/ClubsRegistration.h"

#include "clubs/ui/AssignPlayersDlg.h"
#include "clubs/ui/RenameTeamsDlg.h"
#include "clubs/ui/TeamsView.h"

#include "ui/UiRegistry.h"

namespace clubs {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddView(ViewKind::Teams, [] { return new CTeamsView; });
    registry.AddDialogs([](zor::QtUiPort& port) {
        RegisterAssignPlayersDialog(port);
        RegisterRenameTeamsDialog(port);
    });
}

}  // namespace clubs
