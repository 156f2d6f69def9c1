/*
 * Passes the exchange dialogs' registration function to the given UI registry.
 */
#include "document/ui/ExchangeRegistration.h"

#include "document/ui/ImportDialogs.h"

#include "ui/UiRegistry.h"

namespace exchange {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddDialogs(RegisterImportDialogs);
}

}  // namespace exchange
