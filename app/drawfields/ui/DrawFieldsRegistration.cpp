/*
 * Hands the UI registry the one function that registers this module's dialogs.
 */
#include "drawfields/ui/DrawFieldsRegistration.h"

#include "drawfields/ui/ExchangeRoundsDlg.h"

#include "ui/UiRegistry.h"

namespace drawfields {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddDialogs(RegisterDrawFieldDialogs);
}

}  // namespace drawfields
