/*
 * Gives the registry a maker of new draw-sheet views and a callback that registers the options
 * page; the callback ignores its port.
 */
#include "drawsheets/ui/DrawSheetsRegistration.h"

#include "drawsheets/ui/MatchPlanDisplayView.h"
#include "drawsheets/ui/MatchPlanOptPage.h"

#include "ui/UiRegistry.h"

namespace drawsheets {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddView(ViewKind::MatchPlanDisplay, [] { return new CMatchPlanDisplayView; });
    registry.AddDialogs([](zor::QtUiPort&) { RegisterMatchPlanOptionsPage(); });
}

}  // namespace drawsheets
