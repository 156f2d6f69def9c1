/*
 * Turns a left press, move and release on a row into a drag that ends in the owner's drop handler;
 * no row is moved here. The press remembers a draggable row, the move starts the drag once the
 * pointer has gone the platform's drag distance, and the release hands over source and target.
 * Press and release both clear the drag state.
 */
#include "games/lineups/ui/LineupListCtrl.h"

#include <QApplication>
#include <QMouseEvent>

void CLineupListCtrl::mousePressEvent(QMouseEvent* event)
{
    CRepListCtrl::mousePressEvent(event);
    m_dragging = false;
    m_pressRow = -1;
    // Checked after the base has handled the press, so a press that leaves a cell editor open
    // starts no drag.
    if (event->button() != Qt::LeftButton || IsEditing())
        return;
    const QPoint point = event->position().toPoint();
    const int row = Geometry().HitTest(point);
    if (row >= 0 && (!m_canDrag || m_canDrag(row))) {
        m_pressRow = row;
        m_pressPoint = point;
    }
}

void CLineupListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressRow >= 0 && (event->buttons() & Qt::LeftButton)) {
        const QPoint point = event->position().toPoint();
        if (!m_dragging && (point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragging = true;
            viewport()->setCursor(Qt::DragMoveCursor);
        }
        if (m_dragging) {
            // Scroll by a row when the pointer leaves the list above or below.
            if (point.y() < 0)
                Geometry().EnsureVisible(std::max(0, Geometry().HitTest(QPoint(point.x(), 1)) - 1), false);
            else if (point.y() > viewport()->height())
                Geometry().EnsureVisible(
                    std::min(GetItemCount() - 1, Geometry().HitTest(QPoint(point.x(), viewport()->height() - 2)) + 1),
                    false);
            return;
        }
    }
    CRepListCtrl::mouseMoveEvent(event);
}

void CLineupListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    // Kept in locals because the members are cleared before the drop handler runs, which then
    // finds the list idle.
    const bool dropped = m_dragging;
    const int source = m_pressRow;
    m_dragging = false;
    m_pressRow = -1;
    viewport()->unsetCursor();
    if (!dropped) {
        CRepListCtrl::mouseReleaseEvent(event);
        return;
    }
    const int target = Geometry().HitTest(event->position().toPoint());
    if (target >= 0 && target != source && m_onDrop)
        m_onDrop(source, target);
}
