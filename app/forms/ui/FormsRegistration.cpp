/*
 * Hands the shell's registry a factory for each of the two form views and a function that
 * registers the example dialog; a view is created only when its factory is run.
 */
#include "forms/ui/FormsRegistration.h"

#include "forms/ui/DocFormExamViewDlg.h"
#include "forms/ui/DocumentFormView.h"
#include "forms/ui/EntryFeeFormView.h"

#include "foundation/document/ViewKinds.h"
#include "ui/UiRegistry.h"

namespace forms {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddView(ViewKind::DocumentForm, [] { return new zor::forms::CDocumentFormView; });
    registry.AddDialogs([](zor::QtUiPort& port) { zor::forms::RegisterDocFormExampleDialog(port); });
    registry.AddView(ViewKind::EntryFeeForm, [] { return new zor::forms::CEntryFeeFormView; });
}

}  // namespace forms
