#include "kit/ui/ListDeleteRun.h"

#include "kit/ListRecordWriter.h"

#include "foundation/controls/RepListCtrl.h"
#include "foundation/sets/ZorSet.h"
#include "port/StringTable.h"
#include "stringids/listview.h"

#include <utility>

QList<long> CListDeleteRun::TakeKeyRun()
{
    return std::exchange(m_keyDeleted, {});
}

bool CListDeleteRun::Delete(CZorSet& set, const QList<long>& ids, const std::function<void(long id)>& remove,
                            const std::function<void()>& announce, const std::function<QString(long id)>& basisNow)
{
    const QHash<long, QString> asked = std::exchange(m_asked, {});
    QList<long> deleted;
    CListRecordWriter writer(&set);
    writer.SetAnnouncement(announce);
    const auto checkedRemove = [&](long id) {
        if (basisNow && asked.contains(id) && basisNow(id) != asked.value(id))
            throw CListRecordWriter::Refusal{zor::LoadString(IDS_LISTVIEW_DELETE_BASIS_CHANGED)};
        if (remove)
            remove(id);
        else
            set.Delete();
    };
    return writer.DeleteRecords(ids, checkedRemove, deleted) == CListRecordWriter::Result::Stored;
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
