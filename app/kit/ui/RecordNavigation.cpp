/*
 * Tracks which record moves the selected row allows and carries them out on the list.
 * SelectionChanged works out the bits from the row's position, while Move changes the list and
 * leaves m_status alone.
 */
#include "kit/ui/RecordNavigation.h"
#include "ResourceIds.h"

#include "kit/ListViewTypes.h"

#include "foundation/controls/RepListCtrl.h"

using namespace listview;

void CRecordNavigation::SelectionChanged(const CListCtrl& list, const NMLISTVIEW& info)
{
    if (list.GetSelectedCount() > 1) {
        m_status = 0;
        return;
    }
    // Reacts just to a row that becomes selected; deselecting and pure focus changes keep the old
    // bits.
    if (!(info.uNewState & LVIS_SELECTED) || (info.uOldState & LVIS_SELECTED) || info.iItem < 0)
        return;
    const int row = info.iItem, count = list.GetItemCount();
    unsigned status = row != 0 ? nav::BackwardPossible : 0;
    // Of 10 rows, row 0 allows next and last, row 8 backward and next, row 9 backward alone.
    if (row == count - 1)
        ;
    else if (row == count - 2)
        status |= nav::NextPossible;
    else
        status |= nav::NextPossible | nav::LastPossible;
    m_status = status;
}

void CRecordNavigation::RecordAdded()
{
    m_status = (m_status | nav::NextPossible) & ~nav::LastPossible;
}

bool CRecordNavigation::Move(CRepListCtrl& list, unsigned command) const
{
    const int row = list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return false;
    const unsigned state = list.GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    const int count = list.GetItemCount();
    int next = row;
    switch (command) {
    case ID_RECORD_FIRST: next = 0; break;
    // An edit-style list stops one row earlier: row 8 of 10 instead of 9. qMax keeps a single row
    // at 0.
    case ID_RECORD_LAST: next = qMax(0, count - (list.IsEditStyle() ? 2 : 1)); break;
    case ID_RECORD_NEXT: next = row + 1 < count ? row + 1 : row; break;
    case ID_RECORD_PREV: next = row > 0 ? row - 1 : row; break;
    default: break;
    }
    list.SetItemState(next, state | LVIS_SELECTED, LVIS_SELECTED | LVIS_FOCUSED);
    list.Geometry().EnsureVisible(next, false);
    return true;
}
