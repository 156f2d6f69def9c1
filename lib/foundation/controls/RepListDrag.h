#pragma once
#include "ui/UiOnly.h"
// Dragging rows of a report list to a new place, shared by the two drag
// lists. A grey bar marks where the rows will go; on release the selected
// rows move there in their order and the view is told (OnItemsMoved).

#include <QRect>

class CRepListCtrl;
class QMouseEvent;
class QPainter;

class CRepListDrag
{
public:
    explicit CRepListDrag(CRepListCtrl* list) : m_list(list) {}

    void SetDragStyle(bool on) { m_dragStyle = on; }
    bool GetDragStyle() const { return m_dragStyle; }
    int GetDragItem() const { return m_dragItem; }
    bool IsDragging() const { return m_dragging; }
    // Where the rows would go: a row index, or the row count for the end.
    int DropPosition() const { return m_dropPos; }

    // Starts a drag on a row; false when dragging is off or a row is being edited.
    bool Begin(int row);
    // Follows the pointer (viewport coordinates), scrolling at the edges.
    void MoveTo(const QPoint& point);
    // Puts the selected rows at the drop position.
    void Drop();

    // Mouse events of the list; true when the drag took them.
    bool Press(QMouseEvent* event);
    bool Move(QMouseEvent* event);
    bool Release(QMouseEvent* event);
    // The mark, two pixels high at the top of the drop row (or the bottom of the last row).
    QRect MarkRect() const;
    void PaintMark(QPainter* painter) const;

private:
    CRepListCtrl* m_list;
    bool m_dragStyle = false;
    bool m_dragging = false;
    int m_dragItem = -1;
    int m_dropPos = -1;
    int m_pressRow = -1;
    QPoint m_pressPoint;
};
