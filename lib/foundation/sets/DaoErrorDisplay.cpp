#include "foundation/sets/DaoErrorDisplay.h"

#include "dao/DaoException.h"
#include "port/UiPort.h"
#include "runtime/Program.h"

namespace {
// The program's last shown error code.
struct ShownScode
{
    long scode = 0;
};
}  // namespace

long LastShownScode()
{
    return zor::CProgram::Current().Own<ShownScode>().scode;
}

void ForgetShownScode()
{
    zor::CProgram::Current().Own<ShownScode>().scode = 0;
}

void DisplayDaoException(const CDaoException* e)
{
    try {
        const CDaoException none;
        zor::CProgram::Current().Own<ShownScode>().scode = long(e ? e->m_scode : 0);
        AfxMessageBox(zor::dao::ErrorMessage(e ? *e : none), MB_OK);
    } catch (...) {
        // Showing an error must not raise another one.
    }
}
