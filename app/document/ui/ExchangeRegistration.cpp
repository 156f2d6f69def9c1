#include "document/ui/ExchangeRegistration.h"

#include "document/ui/ImportDialogs.h"
#include "exchange/ui/ClickTTPage.h"

#include "ui/UiRegistry.h"

namespace exchange {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddDialogs(RegisterImportDialogs);
    zor::exchange::RegisterClickTTPage();
}

}  // namespace exchange
