#pragma once
#include "ui/UiOnly.h"
// The row dragging of the two drag lists over either report list: the mouse
// events go to CRepListDrag first, the mark is painted over the rows.

#include "foundation/controls/RepListDrag.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

template <class ListBase> class CRepDragListBase : public ListBase
{
public:
    explicit CRepDragListBase(QWidget* parent) : ListBase(parent) {}

    void SetDragStyle(bool on) { m_drag.SetDragStyle(on); }
    bool GetDragStyle() const { return m_drag.GetDragStyle(); }
    int GetDragItem() const { return m_drag.GetDragItem(); }
    CRepListDrag& Drag() { return m_drag; }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_drag.Press(event);
        ListBase::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!m_drag.Move(event))
            ListBase::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (m_drag.Release(event)) {
            this->setState(QAbstractItemView::NoState);
            return;
        }
        ListBase::mouseReleaseEvent(event);
    }
    void paintEvent(QPaintEvent* event) override
    {
        ListBase::paintEvent(event);
        QPainter p(this->viewport());
        m_drag.PaintMark(&p);
    }

private:
    CRepListDrag m_drag{this};
};
