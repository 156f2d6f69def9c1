/*
 * Adds a factory for the match plan monitor view to the UI registry under its view kind.
 */
#include "monitors/ui/MonitorsRegistration.h"

#include "monitors/ui/MatchPlanMonitorView.h"

#include "foundation/document/ViewKinds.h"
#include "ui/UiRegistry.h"

namespace monitors {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddView(ViewKind::MatchPlanMonitor, [] { return new CMatchPlanMonitorView; });
}

}  // namespace monitors
