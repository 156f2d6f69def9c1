#include "drawsheets/ui/DrawSheetsRegistration.h"

#include "drawsheets/ui/MatchPlanOptPage.h"

#include "ui/UiRegistry.h"

namespace drawsheets {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddDialogs([](zor::QtUiPort&) { RegisterMatchPlanOptionsPage(); });
}

}  // namespace drawsheets
