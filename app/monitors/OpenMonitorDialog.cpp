#include "monitors/OpenMonitorDialog.h"

namespace zor::monitors {

namespace {
IOpenMonitorDialog* g_openMonitorDialog = nullptr;
}  // namespace

IOpenMonitorDialog* OpenMonitorDialog()
{
    return g_openMonitorDialog;
}

void SetOpenMonitorDialog(IOpenMonitorDialog* dialog)
{
    g_openMonitorDialog = dialog;
}

}  // namespace zor::monitors
