/*
 * Presses, moves and releases reach m_drag before the coloured list, and a move or release it
 * takes stops there.
 */
#include "foundation/controls/RepDragColorListCtrl.h"

#include <QMouseEvent>
#include <QPainter>

CRepDragColorListCtrl::CRepDragColorListCtrl(QWidget* parent) : CRepColorListCtrl(parent)
{
}

void CRepDragColorListCtrl::mousePressEvent(QMouseEvent* event)
{
    m_drag.Press(event);
    CRepColorListCtrl::mousePressEvent(event);
}

void CRepDragColorListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_drag.Move(event))
        CRepColorListCtrl::mouseMoveEvent(event);
}

void CRepDragColorListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler does not run for a release that m_drag takes, so the view state is set back
    // here.
    if (m_drag.Release(event)) {
        setState(QAbstractItemView::NoState);
        return;
    }
    CRepColorListCtrl::mouseReleaseEvent(event);
}

void CRepDragColorListCtrl::paintEvent(QPaintEvent* event)
{
    CRepColorListCtrl::paintEvent(event);
    QPainter p(viewport());
    m_drag.PaintMark(&p);
}
