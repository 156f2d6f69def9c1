/*
 * Lets the user drag the selected rows of a report list, with a bar drawn where they would land.
 * Press only remembers the row and the point; Move starts the drag through Begin once the pointer
 * has gone far enough, then hands each position to MoveTo, and Release finishes through Drop. The
 * drop position they share is an index into the list as it stands before the drop.
 */
#include "foundation/controls/RepListDrag.h"

#include "foundation/controls/RepListCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "ui/CommandGuard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

bool CRepListDrag::Begin(int row)
{
    if (!m_dragStyle || m_list->IsEditing() || row < 0 || row >= m_list->GetItemCount())
        return false;
    m_dragItem = row;
    m_dropPos = row;
    m_dragging = true;
    m_list->viewport()->update();
    return true;
}

void CRepListDrag::MoveTo(const QPoint& point)
{
    if (!m_dragging)
        return;
    unsigned flags = 0;
    const int row = m_list->Geometry().HitTest(point, &flags);
    const int count = m_list->GetItemCount();
    int pos = row;
    // Off the rows, each call steps past the visible edge and scrolls there. With top 10, page 5
    // and 30 rows, a pointer below gives 14 + 2 = 16; once the last row is in view the position is
    // 30, the end.
    if (row < 0) {
        const int top = m_list->Geometry().GetTopIndex();
        const int page = m_list->Geometry().GetCountPerPage();
        bool above = flags & LVHT_ABOVE;
        bool below = flags & LVHT_BELOW;
        if (!above && !below) {
            // No direction: the current drop position decides.
            const int middle = top + qMin(page, count - top) / 2;
            // With top 10 and a page of 5 the middle is 12, so a drop position of 13 counts as
            // below.
            below = m_dropPos > middle;
            above = !below;
        }
        if (above) {
            pos = top > 0 ? top - 1 : 0;
            m_list->Geometry().EnsureVisible(pos, false);
        } else {
            const int lastVisible = top + page - 1;
            if (lastVisible < count - 1) {
                pos = qMin(count - 1, lastVisible + 2);
                m_list->Geometry().EnsureVisible(pos, false);
            } else {
                pos = count;
            }
        }
    }
    if (pos != m_dropPos) {
        m_dropPos = pos;
        m_list->viewport()->update();
    }
}

void CRepListDrag::Drop()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    m_list->viewport()->update();
    // Collected before anything moves, since the inserts and deletes below renumber the rows.
    QList<int> selected;
    for (int r = m_list->GetNextItem(-1, LVNI_SELECTED); r != -1; r = m_list->GetNextItem(r, LVNI_SELECTED))
        selected << r;
    int pos = m_dropPos;
    const int originalDrop = m_dropPos;
    int moved = 0;
    const int columns = m_list->GetColumnCount();
    for (int original : selected) {
        // Rows already taken from above the drop position pull the later ones there up. Rows 1 and
        // 3 dropped at 5: row 1 goes first, so row 3 is now at 3 - 1 = 2. Below it, the insert and
        // delete of an earlier move cancel out.
        const int from = original < originalDrop ? original - moved : original;
        // The copy goes in at the drop position; the old row, now below or above it, goes.
        const int at = m_list->InsertItem(pos, m_list->GetItemText(from, 0));
        // An insert at or above the source pushes it down by one: row 3 dropped at 1 is now row 4.
        const int old = from < at ? from : from + 1;
        const unsigned state = m_list->GetItemState(old, LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK);
        m_list->SetItemData(at, m_list->GetItemData(old));
        for (int c = 1; c < columns; ++c)
            m_list->SetItemText(at, c, m_list->GetItemText(old, c));
        m_list->SetItemData(old, 0);  // the data object moved with the row
        m_list->DeleteItem(old);
        const int placed = old < at ? at - 1 : at;
        m_list->SetItemState(placed, state, LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK);
        // After a move up the next copy must go behind this one to keep the order. After a move
        // down, the deleted row has already shifted the copy to just before pos.
        if (pos < old)
            ++pos;
        ++moved;
    }
    const int first = m_list->GetNextItem(-1, LVNI_SELECTED);
    if (first >= 0) {
        m_list->SetItemState(first, LVIS_FOCUSED, LVIS_FOCUSED);
        m_list->Geometry().EnsureVisible(first, false);
    }
    if (IRepListListener* l = m_list->Listener())
        zor::RunCommand([&] { l->OnItemsMoved(m_list, first, m_list->GetItemData(first)); });
}

bool CRepListDrag::Press(QMouseEvent* event)
{
    m_pressRow = event->button() == Qt::LeftButton ? m_list->Geometry().HitTest(event->position().toPoint()) : -1;
    m_pressPoint = event->position().toPoint();
    return false;
}

bool CRepListDrag::Move(QMouseEvent* event)
{
    if (m_dragging) {
        MoveTo(event->position().toPoint());
        return true;
    }
    if (!m_dragStyle || m_pressRow < 0 || !(event->buttons() & Qt::LeftButton))
        return false;
    if ((event->position().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return true;  // no drag-selecting in a list whose rows are dragged
    if (Begin(m_pressRow))
        MoveTo(event->position().toPoint());
    return true;
}

bool CRepListDrag::Release(QMouseEvent*)
{
    m_pressRow = -1;
    if (!m_dragging)
        return false;
    Drop();
    return true;
}

QRect CRepListDrag::MarkRect() const
{
    const int count = m_list->GetItemCount();
    QRect r;
    if (m_dropPos >= count) {
        if (!count || !m_list->Geometry().GetItemRect(count - 1, &r, LVIR_BOUNDS))
            return QRect();
        // The bottom of a QRect is its last pixel line, so a row covering 0 to 19 gets its bar on
        // 18 and 19.
        return QRect(r.left(), r.bottom() - 1, r.width(), 2);
    }
    if (!m_list->Geometry().GetItemRect(m_dropPos, &r, LVIR_BOUNDS))
        return QRect();
    return QRect(r.left(), r.top(), r.width(), 2);
}

void CRepListDrag::PaintMark(QPainter* painter) const
{
    if (m_dragging)
        painter->fillRect(MarkRect(), QColor(128, 128, 128));
}
