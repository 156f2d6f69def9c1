#include "foundation/controls/RepClickHistory.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QStyleHints>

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
    if (was && !is && m_previous.isValid())
        m_previous = indexOf(info.iItem);
    else if (!was && is)
        m_current = indexOf(info.iItem);
}

void CRepClickHistory::Press(const QPoint& at, const std::function<bool()>& onSelected)
{
    m_pressAt = at;
    m_pressOnCurrent = !m_focusByThisClick && onSelected();
    m_focusByThisClick = false;
}

bool CRepClickHistory::IsSecondHalf(qint64 now, const QPoint& at) const
{
    const int near = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    return now - m_lastClick <= QApplication::doubleClickInterval() && qAbs(at.x() - m_lastClickAt.x()) <= near &&
           qAbs(at.y() - m_lastClickAt.y()) <= near;
}

void CRepClickHistory::Clicked(qint64 now, const QPoint& at)
{
    m_lastClick = now;
    m_lastClickAt = at;
}

void CRepClickHistory::ClickDone()
{
    m_previous = m_current;
    m_pressOnCurrent = false;
}
