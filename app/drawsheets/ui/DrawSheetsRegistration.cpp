#include "drawsheets/ui/DrawSheetsRegistration.h"

#include "drawsheets/ui/MatchPlanDisplayView.h"

#include "ui/UiRegistry.h"

namespace drawsheets {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddView(ViewKind::MatchPlanDisplay, [] { return new CMatchPlanDisplayView; });
}

}  // namespace drawsheets
