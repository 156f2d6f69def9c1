#pragma once
// The computer's display monitors as the main frame lists them once at its
// creation: rectangles in screen pixels, numbered from 1 for the monitor
// instances.

#include <QList>
#include <QRect>

class CMonitorRects
{
public:
    void Append(const QRect& rect) { m_rects.append(rect); }
    int GetMonitorCount() const { return int(m_rects.size()); }
    // Monitor n (below 1 counts as 1, above the count as the last); an empty
    // rectangle when there is none.
    QRect GetMonitorRect(int n) const;
    // The first monitor that holds the centre of the window's normal rectangle
    // (left and top inclusive, right and bottom exclusive); 1 when none does.
    int GetCurrentMonitor(const QRect& normalRect) const;

private:
    QList<QRect> m_rects;
};
