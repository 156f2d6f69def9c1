/*
 * Translates between monitor numbers from 1 and list positions from 0, with a fallback instead of
 * an error for input that fits no monitor.
 */
#include "shell/MonitorRects.h"

QRect CMonitorRects::GetMonitorRect(int n) const
{
    if (m_rects.isEmpty())
        return QRect();
    n = qBound(1, n, int(m_rects.size()));
    return m_rects.at(n - 1);
}

int CMonitorRects::GetCurrentMonitor(const QRect& normalRect) const
{
    if (!normalRect.isValid())
        return 1;
    // Centre as the halves of the outer edges, as stored placements give them.
    const int cx = (normalRect.left() + normalRect.left() + normalRect.width()) / 2;
    // Top 100 and height 50 give 125; QRect::bottom() would be 149, one short of the outer edge.
    const int cy = (normalRect.top() + normalRect.top() + normalRect.height()) / 2;
    for (int i = 0; i < m_rects.size(); ++i) {
        const QRect& r = m_rects.at(i);
        if (cx >= r.left() && cx < r.left() + r.width() && cy >= r.top() && cy < r.top() + r.height())
            return i + 1;
    }
    return 1;
}
