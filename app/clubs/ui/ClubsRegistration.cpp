#include "clubs/ui/ClubsRegistration.h"

#include "clubs/ui/TeamsView.h"

#include "ui/UiRegistry.h"

namespace clubs {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddView(ViewKind::Teams, [] { return new CTeamsView; });
}

}  // namespace clubs
