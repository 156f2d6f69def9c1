#pragma once
#include "ui/UiOnly.h"
// A report list whose rows the user may drag to a new place
// (seeding lists, orders of objects, column choices); see CRepListDrag.

#include "foundation/controls/RepListCtrl.h"
#include "foundation/controls/RepListDrag.h"

class CRepDragListCtrl : public CRepListCtrl
{
    Q_OBJECT
public:
    explicit CRepDragListCtrl(QWidget* parent = nullptr);

    void SetDragStyle(bool on) { m_drag.SetDragStyle(on); }
    bool GetDragStyle() const { return m_drag.GetDragStyle(); }
    int GetDragItem() const { return m_drag.GetDragItem(); }
    CRepListDrag& Drag() { return m_drag; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CRepListDrag m_drag{this};
};
