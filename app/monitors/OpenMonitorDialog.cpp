/*
 * Asks the running program for the open dialog on every call.
 */
#include "monitors/OpenMonitorDialog.h"

#include "runtime/Program.h"

namespace zor::monitors {

IOpenMonitorDialog* OpenMonitorDialog()
{
    return zor::CProgram::Current().Find<IOpenMonitorDialog>();
}

}  // namespace zor::monitors
