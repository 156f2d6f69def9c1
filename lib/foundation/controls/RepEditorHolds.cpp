/*
 * Deletes closed editors through deleteLater, at once or when the last hold ends.
 */
#include "foundation/controls/RepEditorHolds.h"

#include "foundation/controls/CtrlElem.h"

void CRepEditorHolds::Release()
{
    // A release without a hold changes nothing.
    if (m_holds == 0 || --m_holds > 0)
        return;
    for (const QPointer<CCtrlElem>& e : std::as_const(m_closed))
        if (e)
            e->deleteLater();
    m_closed.clear();
}

void CRepEditorHolds::Close(CCtrlElem* editor)
{
    if (m_holds > 0)
        m_closed << editor;
    else
        editor->deleteLater();
}
