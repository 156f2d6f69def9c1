/*
 * Keeps a list's selection and focus across a rebuild of its rows, by the item data of the rows
 * and not by their indexes. Of() is taken before the rows change and RestoreTo() is called after.
 * RestoreNear() comes last, as it does nothing once a row is selected. Item data 0 stands for a
 * row without a record, and the query functions below leave such rows out.
 */
#include "kit/ui/ListSelection.h"

#include "ui/ListCtrl.h"

namespace zor::kit {

KeptSelection KeptSelection::Of(const CListCtrl& list)
{
    KeptSelection kept;
    for (int row : list.SelectedRows()) {
        if (kept.firstRow < 0) {
            kept.firstRow = row;
            kept.firstState = list.GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
        }
        kept.selected << long(list.GetItemData(row));
    }
    const int focus = list.GetNextItem(-1, LVNI_FOCUSED);
    kept.focused = focus >= 0 ? long(list.GetItemData(focus)) : -1;
    return kept;
}

void KeptSelection::RestoreTo(CListCtrl& list) const
{
    if (selected.isEmpty() && focused < 0)
        return;
    // Only rows whose state changes are told: each row told repaints (a refresh that kept the rows in place
    // repainted every selected one).
    bool first = true;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const long id = long(list.GetItemData(row));
        // An append row's 0 may be among the kept values but is not matched here, so that row ends
        // up unselected. RestoreNear can still find it.
        const bool select = id != 0 && selected.contains(id);
        if ((list.GetItemState(row, LVIS_SELECTED) != 0) != select)
            list.SetItemState(row, select ? LVIS_SELECTED : 0, LVIS_SELECTED);
        if (select) {
            if (first && id == selected.first())
                list.Geometry().EnsureVisible(row, false);
            first = first && id != selected.first();
        }
        if (focused > 0 && id == focused) {
            if (!list.GetItemState(row, LVIS_FOCUSED))
                list.SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
            list.Geometry().EnsureVisible(row, false);
        }
    }
}

void KeptSelection::RestoreNear(CListCtrl& list) const
{
    const int count = list.GetItemCount();
    if (firstRow < 0 || count == 0 || list.GetNextItem(-1, LVNI_SELECTED) >= 0)
        return;
    // After deletions firstRow may lie past the end: with firstRow 9 and 9 rows left, row 8 is
    // taken.
    int row = qMin(firstRow, count - 1);
    const long id = selected.isEmpty() ? 0 : selected.first();
    // The rows may have shifted by one. If the append row was selected at index 9 and one record
    // was added, row 9 now holds a record and row 10 holds the 0 looked for, so row 10 is taken.
    if (long(list.GetItemData(row)) != id) {
        if (row > 0 && long(list.GetItemData(row - 1)) == id)
            --row;
        else if (row + 1 < count && long(list.GetItemData(row + 1)) == id)
            ++row;
    }
    list.SetItemState(row, firstState, LVIS_SELECTED | LVIS_FOCUSED);
    list.Geometry().EnsureVisible(row, false);
}

QList<long> SelectedRecordIDs(const CListCtrl& list)
{
    QList<long> ids;
    for (int row : list.SelectedRows())
        if (const long id = long(list.GetItemData(row)))
            ids << id;
    return ids;
}

bool HasSelectedRecord(const CListCtrl& list)
{
    // Where every row holds a record, any selected row does.
    if (list.GetValuedItemCount() == list.GetItemCount())
        return list.GetNextItem(-1, LVNI_SELECTED) >= 0;
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
        if (list.GetItemData(row) != 0)
            return true;
    return false;
}

QHash<long, int> RowsOfRecords(const CListCtrl& list)
{
    QHash<long, int> rowOf;
    rowOf.reserve(list.GetItemCount());
    // Should two rows carry the same ID, the later row replaces the earlier one in the hash.
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (const long id = long(list.GetItemData(row)))
            rowOf.insert(id, row);
    return rowOf;
}

bool HasRecordRows(const CListCtrl& list)
{
    return list.GetValuedItemCount() > 0;
}

void EmptyRow(CListCtrl& list, int row)
{
    for (int column = 0; column < list.GetColumnCount(); ++column)
        list.SetItemText(row, column, QString());
}

}  // namespace zor::kit
