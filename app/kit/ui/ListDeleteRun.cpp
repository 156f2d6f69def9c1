#include "kit/ui/ListDeleteRun.h"

#include "kit/ListRecordWriter.h"

#include "foundation/controls/RepListCtrl.h"

#include <utility>

QList<long> CListDeleteRun::TakeKeyRun()
{
    return std::exchange(m_keyDeleted, {});
}

bool CListDeleteRun::Delete(CZorSet& set, const QList<long>& ids, const std::function<void(long id)>& remove,
                            const std::function<void()>& announce) const
{
    QList<long> deleted;
    CListRecordWriter writer(&set);
    writer.SetAnnouncement(announce);
    return writer.DeleteRecords(ids, remove, deleted) == CListRecordWriter::Result::Stored;
}

void CListDeleteRun::RemoveRows(const QList<long>& ids)
{
    int lastRemoved = -1;
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row) {
        if (!ids.contains(long(m_list.GetItemData(row))))
            continue;
        m_list.SetItemState(row, 0, LVIS_SELECTED);
        m_list.DeleteItem(row);
        lastRemoved = lastRemoved < 0 ? row : qMin(lastRemoved, row);
    }
    if (m_list.GetSelectedCount() == 0 && m_list.GetItemCount() > 0) {
        const int row = qMin(lastRemoved, m_list.GetItemCount() - 1);
        m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.Geometry().EnsureVisible(row, false);
    }
}
