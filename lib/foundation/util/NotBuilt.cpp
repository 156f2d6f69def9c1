#include "foundation/util/NotBuilt.h"

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"

namespace zor {

namespace {
NotBuiltHandler& handler()
{
    static NotBuiltHandler h;
    return h;
}

}  // namespace

void ServiceNotBuilt(const QString& service)
{
    if (handler()) {
        handler()(service);
        return;
    }
    AfxMessageBox(FormatString(IDS_NOT_BUILT, service), MB_OK | MB_ICONEXCLAMATION);
}

NotBuiltHandler SetNotBuiltHandler(NotBuiltHandler h)
{
    NotBuiltHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

}  // namespace zor
