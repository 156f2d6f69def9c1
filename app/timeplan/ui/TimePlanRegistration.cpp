#include "timeplan/ui/TimePlanRegistration.h"

#include "timeplan/ui/InsertTimesDlg.h"
#include "timeplan/ui/TimePlanView.h"

#include "ui/UiRegistry.h"

namespace timeplan {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddDialogs(RegisterTimePlanDialogs);
    registry.AddView(ViewKind::TimePlan, [] { return new CTimePlanView; });
}

}  // namespace timeplan
