/*
 * Passes the report of an unbuilt function to the handler found in the current program, or shows
 * the user a message box when there is none.
 */
#include "foundation/util/NotBuilt.h"

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "runtime/Program.h"
#include "stringids/common.h"

namespace zor {

void ServiceNotBuilt(const QString& service)
{
    if (INotBuiltHandler* handler = CProgram::Current().Find<INotBuiltHandler>())
        handler->NotBuilt(service);
    else
        TellUserNotBuilt(service);
}

void TellUserNotBuilt(const QString& service)
{
    AfxMessageBox(FormatString(IDS_NOT_BUILT, service), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace zor
