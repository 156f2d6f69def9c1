/*
 * Remembers the current row and the one of the click before, so that a click can be compared with
 * the last. SelectionChanged follows the list's state changes; ClickDone must come after the
 * comparison, as it overwrites the previous row.
 */
#include "foundation/controls/RepClickHistory.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>

CRepClickHistory::CRepClickHistory(const QAbstractItemModel& rows)
    : m_rows(rows), m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{}

QPersistentModelIndex CRepClickHistory::indexOf(int row) const
{
    if (row < 0 || row >= m_rows.rowCount())
        return QPersistentModelIndex();
    return QPersistentModelIndex(m_rows.index(row, 0));
}

void CRepClickHistory::SelectionChanged(const NMLISTVIEW& info)
{
    if (info.iItem < 0 || !(info.uChanged & LVIF_STATE))
        return;
    const bool was = info.uOldState & LVIS_SELECTED;
    const bool is = info.uNewState & LVIS_SELECTED;
    // A deselected row is recorded only while a previous one is known, so after ForgetPrevious
    // there is none until ClickDone.
    if (was && !is && m_previous.isValid())
        m_previous = indexOf(info.iItem);
    else if (!was && is)
        m_current = indexOf(info.iItem);
}

bool CRepClickHistory::WithinDoubleClickTime(qint64 now) const
{
    return now - m_lastClick <= QApplication::doubleClickInterval();
}

void CRepClickHistory::ClickDone()
{
    m_previous = m_current;
}
