/*
 * Puts row dragging over the plain report list: m_drag sees the mouse first and can keep moves and
 * releases from it.
 */
#include "foundation/controls/RepDragListCtrl.h"

#include <QMouseEvent>
#include <QPainter>

CRepDragListCtrl::CRepDragListCtrl(QWidget* parent) : CRepListCtrl(parent)
{
}

void CRepDragListCtrl::mousePressEvent(QMouseEvent* event)
{
    m_drag.Press(event);
    CRepListCtrl::mousePressEvent(event);
}

void CRepDragListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_drag.Move(event))
        CRepListCtrl::mouseMoveEvent(event);
}

void CRepDragListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_drag.Release(event)) {
        setState(QAbstractItemView::NoState);
        return;
    }
    CRepListCtrl::mouseReleaseEvent(event);
}

void CRepDragListCtrl::paintEvent(QPaintEvent* event)
{
    // The rows are painted first, since painting them afterwards would cover the drag mark.
    CRepListCtrl::paintEvent(event);
    QPainter p(viewport());
    m_drag.PaintMark(&p);
}
