/*
 * Places the list above the grid and lets a left-button drag move the line between them. Layout
 * works from the kept percentage. A press notes the mouse's y and the line's position, moves place
 * both widgets from that start, and the release turns the outcome back into a percentage.
 */
#include "timeplan/ui/TimePlanSplitter.h"

#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

CTimePlanSplitter::CTimePlanSplitter(QWidget& view, QWidget& list, QWidget& grid, QWidget& bar)
    : m_view(view), m_list(list), m_grid(grid), m_bar(bar)
{}

int CTimePlanSplitter::listTop() const
{
    return m_bar.geometry().bottom() + 7;
}

void CTimePlanSplitter::Layout(int top, int cx, int cy)
{
    place(top + (cy - top) * m_percent / 100, cx, cy);
}

void CTimePlanSplitter::place(int split, int cx, int cy)
{
    constexpr int margin = 10;
    const int top = listTop();
    // The inner max keeps the upper bound from falling below the lower one in a very low view,
    // which std::clamp does not allow.
    split = std::clamp(split, top + margin, std::max(top + margin, cy - margin));
    m_list.setGeometry(margin, top, std::max(0, cx - 2 * margin), std::max(0, split - top - margin));
    m_grid.setGeometry(margin, split + margin, std::max(0, cx - 2 * margin), std::max(0, cy - split - 2 * margin));
}

QRect CTimePlanSplitter::Strip() const
{
    const QRect list = m_list.geometry();
    const QRect grid = m_grid.geometry();
    return QRect(QPoint(list.left(), list.bottom() + 1), QPoint(grid.right(), grid.top() - 1));
}

bool CTimePlanSplitter::Press(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) ||
        !Strip().contains(event->position().toPoint()))
        return false;
    m_dragFrom = event->position().toPoint().y();
    // QRect::bottom() is the last row inside: a split at 200 gives 189 and 210, and (189 + 210 +
    // 1) / 2 is 200 again.
    m_atDrag = (m_list.geometry().bottom() + m_grid.geometry().top() + 1) / 2;
    m_view.grabMouse(Qt::SplitVCursor);
    event->accept();
    return true;
}

bool CTimePlanSplitter::Move(QMouseEvent* event)
{
    const int y = event->position().toPoint().y();
    if (m_dragFrom >= 0) {
        // Measured from the press, not the last move, so clamping at an end adds up no error.
        place(m_atDrag + y - m_dragFrom, m_view.width(), m_view.height());
        event->accept();
        return true;
    }
    if (Strip().contains(event->position().toPoint()))
        m_view.setCursor(Qt::SplitVCursor);
    else
        m_view.unsetCursor();
    return false;
}

bool CTimePlanSplitter::Release(QMouseEvent* event)
{
    if (m_dragFrom < 0)
        return false;
    m_dragFrom = -1;
    m_view.releaseMouse();
    m_view.unsetCursor();
    // The split is kept as the share of the height above the middle of the strip.
    const int middle = (m_list.geometry().bottom() + m_grid.geometry().top() + 1) / 2;
    const int top = listTop();
    const int height = std::max(1, m_view.height() - top);
    m_percent = std::clamp((middle - top) * 100 / height, 5, 95);
    // Snaps to the whole percentage: with top 30 and height 600, middle 333 gives 50 and the line
    // goes to 330.
    place(top + height * m_percent / 100, m_view.width(), m_view.height());
    event->accept();
    return true;
}
