/*
 * Answers the monitor calls while that part is not built: each method here reports the dialog or
 * the slots as not built, and the slot methods also return false. Their output arguments are left
 * unwritten, so a caller must test the result before it uses them.
 */
#include "shell/MonitorDialogs.h"

#include "foundation/util/NotBuilt.h"

namespace {

const QString kMonitorDialog = QStringLiteral("Monitor-Dialog");
const QString kMonitorSlots = QStringLiteral("Monitor-Instanzen");

// Returns false so that a slot method can report and fail in one statement; the dialog methods
// ignore the value.
bool NotBuilt(const QString& service)
{
    zor::ServiceNotBuilt(service);
    return false;
}

}  // namespace

void CMonitorDialogsNotBuilt::ForwardToMonitorDialog(const CommParam&, const QString&)
{
    NotBuilt(kMonitorDialog);
}

void CMonitorDialogsNotBuilt::FillOutputList(int)
{
    NotBuilt(kMonitorDialog);
}

bool CMonitorDialogsNotBuilt::GetFreeInstance(int, int&)
{
    return NotBuilt(kMonitorSlots);
}

bool CMonitorDialogsNotBuilt::ReadInstance(int, MonitorInfo&, const QString&)
{
    return NotBuilt(kMonitorSlots);
}

bool CMonitorDialogsNotBuilt::GetFreeMonitor(int, int, int, int&)
{
    return NotBuilt(kMonitorSlots);
}

bool CMonitorDialogsNotBuilt::SetMonitor(int, int)
{
    return NotBuilt(kMonitorSlots);
}

bool CMonitorDialogsNotBuilt::WriteOwnInstance(const MonitorInfo&, const QString&)
{
    return NotBuilt(kMonitorSlots);
}

bool CMonitorDialogsNotBuilt::SetProcessID(int, qint64)
{
    return NotBuilt(kMonitorSlots);
}
