#pragma once
#include "ui/UiOnly.h"
// The strip between the time plan's game list (above) and its grid (below):
// it places both, and a drag on it with the left button moves the split line.
// The split is kept as the share of the height below the bar.

#include <QRect>

class QMouseEvent;
class QWidget;

class CTimePlanSplitter
{
public:
    // bar: the widget whose bottom edge the list starts below.
    CTimePlanSplitter(QWidget& view, QWidget& list, QWidget& grid, QWidget& bar);

    int Percent() const { return m_percent; }
    // The strip between the list and the grid (view coordinates).
    QRect Strip() const;
    // Both lists placed in a view of cx by cy, split at the kept share below top.
    void Layout(int top, int cx, int cy);
    // The mouse events of the view; true when the splitter took the event.
    bool Press(QMouseEvent* event);
    bool Move(QMouseEvent* event);
    bool Release(QMouseEvent* event);

private:
    // The list above the split line, the grid below it, in a view of cx by cy.
    void place(int split, int cx, int cy);
    int listTop() const;

    QWidget& m_view;
    QWidget& m_list;
    QWidget& m_grid;
    QWidget& m_bar;
    int m_percent = 50;
    int m_dragFrom = -1;  // the mouse's y at the start of a drag; -1: none
    int m_atDrag = 0;     // the split line at that start
};
