/*
 * Hands the registry two things: a callback that registers the dialogs on a port, and a factory
 * that makes a new view per call.
 */
#include "timeplan/ui/TimePlanRegistration.h"

#include "timeplan/ui/BlockTablesDlg.h"
#include "timeplan/ui/InsertTimesDlg.h"
#include "timeplan/ui/TimePlanView.h"

#include "ui/UiRegistry.h"

namespace timeplan {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddDialogs([](zor::QtUiPort& port) {
        RegisterTimePlanDialogs(port);
        RegisterBlockTablesDialog(port);
    });
    registry.AddView(ViewKind::TimePlan, [] { return new CTimePlanView; });
}

}  // namespace timeplan
