/*
 * Hooks the draw view into the program window by registering its dialogs and a factory for the
 * evaluation view.
 */
#include "drawview/ui/DrawViewRegistration.h"

#include "drawview/ui/EvaluationView.h"
#include "drawview/ui/RoundCountDlg.h"

#include "ui/UiRegistry.h"

namespace drawview {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddDialogs(RegisterDrawViewDialogs);
    registry.AddView(ViewKind::Evaluation, [] { return new CEvaluationView; });
}

}  // namespace drawview
