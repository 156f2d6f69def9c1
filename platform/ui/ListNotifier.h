#pragma once
#include "ui/UiOnly.h"
// What a report list (CListCtrl) tells its owner about changes it made
// itself: selection, focus and check-box changes as itemChanged, a click on a
// column heading as columnClick, each carrying an NMLISTVIEW.

#include <QItemSelection>

class CListCtrl;
class QHeaderView;

class CListNotifier
{
public:
    explicit CListNotifier(CListCtrl& list) : m_list(list) {}

    // Connects the list's selection model (set once with the model).
    void WatchSelection();
    // Connects a heading's clicks (each header the list gets).
    void WatchHeader(QHeaderView* header);
    void CheckChanged(int row, bool checked);

private:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void currentChanged(const QModelIndex& current, const QModelIndex& previous);

    CListCtrl& m_list;
};
