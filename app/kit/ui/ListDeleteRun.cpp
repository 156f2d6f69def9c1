/*
 * Deletes list records one at a time through a record writer and takes their rows out separately.
 * Begin resets the state, Asking supplies the basis for the next Delete, and the writer's result
 * decides whether the run stays open. Delete leaves the rows alone; RemoveRows drops them by id.
 */
#include "kit/ui/ListDeleteRun.h"

#include "kit/ListRecordWriter.h"

#include "foundation/controls/RepListCtrl.h"
#include "foundation/sets/ZorSet.h"

void CListDeleteRun::Begin(bool byKey)
{
    m_byKey = byKey;
    m_basis = {};
    m_deleted.clear();
    m_end = End::Open;
}

bool CListDeleteRun::Delete(CZorSet& set, long id, const std::function<void(long id)>& remove,
                            const std::function<void()>& announce)
{
    if (Ended())
        return false;
    CListRecordWriter writer(&set);
    writer.SetAnnouncement(announce);
    // A refusal is told inside the writer, once: the run ends with it.
    switch (writer.DeleteRecord(id, remove, m_basis)) {
    case CListRecordWriter::Result::Stored: m_deleted << id; return true;
    case CListRecordWriter::Result::Missing:
        // A missing record returns false in both modes, but a run by key stays open, so callers
        // need Ended() to tell them apart.
        if (!m_byKey)
            m_end = End::Gone;
        return false;
    case CListRecordWriter::Result::Refused: m_end = End::Refused; return false;
    case CListRecordWriter::Result::Failed:
    case CListRecordWriter::Result::Kept: m_end = End::Failed; return false;
    }
    return false;
}

void CListDeleteRun::RemoveRows(const QList<long>& ids, bool select)
{
    int lastRemoved = -1;
    // Bottom up, so a deletion does not shift the rows still to visit.
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row) {
        if (!ids.contains(long(m_list.GetItemData(row))))
            continue;
        m_list.SetItemState(row, 0, LVIS_SELECTED);
        m_list.DeleteItem(row);
        lastRemoved = lastRemoved < 0 ? row : qMin(lastRemoved, row);
    }
    if (select && lastRemoved >= 0 && m_list.GetSelectedCount() == 0 && m_list.GetItemCount() > 0) {
        // Removing rows 2 and 4 of five gives lastRemoved 2 and three rows left, so row 2,
        // formerly 3, is selected; removing 3 and 4 gives min(3, 2) = 2.
        const int row = qMin(lastRemoved, m_list.GetItemCount() - 1);
        m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.Geometry().EnsureVisible(row, false);
    }
}
