#include "document/ui/ExchangeRegistration.h"

#include "document/ui/ImportDialogs.h"
#include "exchange/ui/ClickTTCompParamDlg.h"

#include "ui/UiRegistry.h"

namespace exchange {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddDialogs(RegisterImportDialogs);
    registry.AddDialogs(RegisterCompParamDialog);
}

}  // namespace exchange
