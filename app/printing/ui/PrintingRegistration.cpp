/*
 * Hands the UI registry the function that registers the printing dialogs on a port.
 */
#include "printing/ui/PrintingRegistration.h"

#include "printing/ui/PrintDialogs.h"

#include "ui/UiRegistry.h"

namespace printing {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddDialogs(RegisterPrintingDialogs);
}

}  // namespace printing
