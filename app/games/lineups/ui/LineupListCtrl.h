#pragma once
#include "ui/UiOnly.h"
// The list of a line-up: a report list whose rows are dragged onto other
// rows (not moved between them). The owner decides what a drop does.

#include "foundation/controls/RepListCtrl.h"

#include <functional>

class CLineupListCtrl : public CRepListCtrl
{
    Q_OBJECT
public:
    explicit CLineupListCtrl(QWidget* parent = nullptr) : CRepListCtrl(parent) {}

    // Called with the source and the drop row when a drag ends on a row.
    void SetDropHandler(std::function<void(int source, int target)> handler) { m_onDrop = std::move(handler); }
    // Whether a row may be dragged (a row without a player may not).
    void SetDragFilter(std::function<bool(int row)> filter) { m_canDrag = std::move(filter); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void(int, int)> m_onDrop;
    std::function<bool(int)> m_canDrag;
    int m_pressRow = -1;
    QPoint m_pressPoint;
    bool m_dragging = false;
};
