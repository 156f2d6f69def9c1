#pragma once
#include "ui/UiOnly.h"
// The selection of a list view's rows by their record IDs (item data): kept
// before the rows are made anew and put back on the rows of the same records
// after.

#include <QHash>
#include <QList>

class CListCtrl;

namespace zor::kit {

struct KeptSelection
{
    QList<long> selected;     // in list order
    long focused = -1;        // -1: no row had the focus
    int firstRow = -1;        // the first selected row's index
    unsigned firstState = 0;  // and its selected and focused state

    // The selected rows' and the focused row's item data.
    static KeptSelection Of(const CListCtrl& list);
    // Selects the rows of the kept records (the first one scrolled into view)
    // and gives the kept one the focus.
    void RestoreTo(CListCtrl& list) const;
    // When no row is selected (the kept records left the list): the row at
    // the first selected row's index, or the last row, gets that row's state;
    // a neighbour that still holds the first kept record is preferred.
    void RestoreNear(CListCtrl& list) const;
};

// The record IDs of the selected rows, in list order (the append row has none).
QList<long> SelectedRecordIDs(const CListCtrl& list);
// Whether a selected row holds a record: for enabling, which must not collect the IDs.
bool HasSelectedRecord(const CListCtrl& list);
// Whether a row holds a record (not only the append row).
bool HasRecordRows(const CListCtrl& list);
// The row of each record ID (the append row has none): for refreshing rows in place.
QHash<long, int> RowsOfRecords(const CListCtrl& list);
// Every cell of a row emptied: the append row kept through a refill shows nothing (a new row given up leaves
// what was typed in it).
void EmptyRow(CListCtrl& list, int row);

}  // namespace zor::kit
