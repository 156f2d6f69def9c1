/*
 * Hooks the competitions dialogs, the Swiss option pages and two views into the program window's
 * registry, handing over callbacks instead of building a view here.
 */
#include "competitions/ui/CompetitionsRegistration.h"

#include "competitions/classes/ui/ClassDialogs.h"
#include "competitions/classes/ui/ClassesView.h"
#include "competitions/swissopts/ui/SwitzerPage.h"
#include "competitions/view/ui/ClickTTCompParamDlg.h"
#include "competitions/view/ui/CompetitionsView.h"
#include "competitions/view/ui/EnterEntryFeeDlg.h"

#include "ui/UiRegistry.h"

namespace competitions {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddDialogs([](zor::QtUiPort& port) {
        RegisterCompViewDialogs(port);
        RegisterCompParamDialog(port);
        RegisterClassDialogs(port);
        zor::swiss::RegisterSwissOptionsPages();
    });
    // Each call of the callback creates a fresh view, so no instance is shared.
    registry.AddView(ViewKind::Classes, [] { return new CClassesView; });
    registry.AddView(ViewKind::Competitions, [] { return new CCompetitionsView; });
}

}  // namespace competitions
