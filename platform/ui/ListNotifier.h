#pragma once
#include "ui/UiOnly.h"
// What a report list (CListCtrl) tells its owner about changes it made
// itself: selection, focus and check-box changes as itemChanged, a click on a
// column heading as columnClick, clicks on rows as itemClick, itemDblClick and
// itemRClick, each carrying an NMLISTVIEW the notifier makes. It remembers
// whether the release of a click belongs to a double click (that release
// tells no click).

#include <QItemSelection>

class CListCtrl;
class QHeaderView;
class QMouseEvent;
struct NMLISTVIEW;

class CListNotifier
{
public:
    explicit CListNotifier(CListCtrl& list) : m_list(list) {}

    // Connects the list's selection model (set once with the model).
    void WatchSelection();
    // Connects a heading's clicks (each header the list gets).
    void WatchHeader(QHeaderView* header);
    void CheckChanged(int row, bool checked);
    // What a notification says about the row and column at a point.
    NMLISTVIEW Info(int row, int column, const QPoint& point) const;

    // The list's mouse events, after the view handled them.
    void Pressed() { m_doubleClick = false; }
    void DoubleClicked(const QMouseEvent& event);
    void Released(const QMouseEvent& event);
    // True while the button release belongs to a double click.
    bool ReleaseEndsDoubleClick() const { return m_doubleClick; }

private:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void currentChanged(const QModelIndex& current, const QModelIndex& previous);

    CListCtrl& m_list;
    bool m_doubleClick = false;
};
