/*
 * Adds the import dialogs to the caller's UI registry.
 */
#include "exchange/ui/ExchangeRegistration.h"

#include "exchange/ui/ImportDialogs.h"

#include "ui/UiRegistry.h"

namespace exchange {

void RegisterUi(CUiRegistry& registry)
{
    // Handed over, not called here.
    registry.AddDialogs(RegisterImportDialogs);
}

}  // namespace exchange
