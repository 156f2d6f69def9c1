/*
 * Registers the factories through which the program window makes a new results view or winner list
 * view.
 */
#include "placings/ui/PlacingsRegistration.h"

#include "placings/ui/ResultsView.h"
#include "placings/ui/WinnerListView.h"

#include "ui/UiRegistry.h"

namespace placings {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddView(ViewKind::Results, [] { return new CResultsView; });
    registry.AddView(ViewKind::WinnerList, [] { return new CWinnerListView; });
}

}  // namespace placings
