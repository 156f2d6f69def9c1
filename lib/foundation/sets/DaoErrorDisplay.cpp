#include "foundation/sets/DaoErrorDisplay.h"

#include "dao/DaoException.h"
#include "port/UiPort.h"

void DisplayDaoException(const CDaoException* e)
{
    try {
        const CDaoException none;
        AfxMessageBox(zor::dao::ErrorMessage(e ? *e : none), MB_OK);
    } catch (...) {
        // Showing an error must not raise another one.
    }
}
