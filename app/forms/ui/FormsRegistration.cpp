#include "forms/ui/FormsRegistration.h"

#include "forms/ui/EntryFeeFormView.h"

#include "ui/UiRegistry.h"

namespace forms {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddView(ViewKind::EntryFeeForm, [] { return new zor::forms::CEntryFeeFormView; });
}

}  // namespace forms
