#include "foundation/sets/DaoErrorDisplay.h"

#include "dao/DaoException.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"

#include <cstdint>

long theScode = 0;

void DisplayDaoException(const CDaoException* e)
{
    try {
        const std::int32_t scode = e ? e->m_scode : 0;
        theScode = long(scode);
        QString text;
        if (e && e->m_pErrorInfo) {
            text = zor::FormatString(IDS_DAO_ERROR_WITH_CODE, e->m_pErrorInfo->m_strDescription,
                                     int(e->m_pErrorInfo->m_lErrorCode));
        } else {
            const auto bits = std::uint32_t(scode);
            text = zor::FormatString(IDS_DAO_ERROR_SCODE, int(bits & 0xFFFF), int((bits >> 16) & 0x1FFF),
                                     scode < 0 ? 1 : 0, int(scode));
        }
        AfxMessageBox(text, MB_OK);
    } catch (...) {
        // Showing an error must not raise another one.
    }
}
