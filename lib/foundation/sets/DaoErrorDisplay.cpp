#include "foundation/sets/DaoErrorDisplay.h"

#include "dao/DaoException.h"
#include "port/UiPort.h"

long theScode = 0;

void DisplayDaoException(const CDaoException* e)
{
    try {
        const CDaoException none;
        theScode = long(e ? e->m_scode : 0);
        AfxMessageBox(zor::dao::ErrorMessage(e ? *e : none), MB_OK);
    } catch (...) {
        // Showing an error must not raise another one.
    }
}
