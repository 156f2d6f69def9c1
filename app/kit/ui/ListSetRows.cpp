#include "kit/ui/ListSetRows.h"

#include "kit/RecordKeyBlock.h"
#include "kit/ui/ListSelection.h"

#include "foundation/controls/RepListCtrl.h"
#include "foundation/sets/ZorSet.h"

zor::dao::ReadKey listview::ReadKeyOf(const CZorSet& set)
{
    return zor::dao::ReadKey::Of(set.m_pDatabase, set.m_strFilter, set.m_strSort);
}

void CListSetRows::Open(CZorSet& set)
{
    // The key is taken before the rows are read: a commit meanwhile makes the first fill read again. The open
    // gives a set without a sort its class's default sort, which its default source names: asked first, the key
    // holds the sort the open reads with. A set without a database reads on a connection of its own, opened
    // first so that the key is that connection's.
    set.GetDefaultSQL();
    set.Connect();
    const zor::dao::ReadKey before = listview::ReadKeyOf(set);
    set.Open();
    m_opened.Keep(before);
}

void CListSetRows::Requery(CZorSet& set)
{
    if (!set.IsOpen()) {
        Open(set);
        return;
    }
    const zor::dao::ReadKey before = listview::ReadKeyOf(set);
    set.Requery();
    m_opened.Keep(before);
}

void CListSetRows::Read(CZorSet& set)
{
    if (m_opened.IsCurrent(listview::ReadKeyOf(set))) {
        if (!(set.IsBOF() && set.IsEOF()))
            set.MoveFirst();
    } else {
        set.Requery();
    }
    m_opened.Forget();
}

void CListSetRows::Sync(CZorSet& set, const Maker& maker, QList<quintptr>* order, bool keepAppendRow)
{
    const QHash<long, int> rowOf = zor::kit::RowsOfRecords(m_list);
    QList<bool> seen(m_list.GetItemCount(), false);
    int end = m_list.GetItemCount();
    // The append row made anew laid the whole list out again and repainted it at every refresh.
    if (keepAppendRow && end > 0 && m_list.GetItemData(end - 1) == 0)
        seen[--end] = true;
    if (order)
        order->reserve(end + 1);
    for (; !set.IsEOF(); set.MoveNext()) {
        const int row = rowOf.value(set.m_ID, -1);
        if (row >= 0) {
            // A record the view now leaves out loses its row.
            if (maker.makeRow(row, false) == row) {
                seen[row] = true;
                maker.made();
                if (order)
                    *order << m_list.GetItemData(row);
            }
            m_keyBlock.Seen(set.m_ID);
            continue;
        }
        const int used = maker.makeRow(end, true);
        if (used == end) {
            maker.made();
            if (order)
                *order << m_list.GetItemData(end);
            m_keyBlock.Seen(set.m_ID);
            ++end;
        }
    }
    // New rows went to the end; the rows before them are the old ones.
    for (int row = int(seen.size()) - 1; row >= 0; --row)
        if (!seen[row])
            m_list.DeleteItem(row);
}

void CListSetRows::Rewrite(CZorSet& set, const Maker& maker)
{
    int row = 0;
    // An empty set has no first record to move to.
    if (!(set.IsBOF() && set.IsEOF()))
        set.MoveFirst();
    for (; !set.IsEOF() && row < m_list.GetItemCount(); set.MoveNext()) {
        const int used = maker.makeRow(row, false);
        if (used == row) {
            m_list.SetItemData(row, quintptr(set.m_ID));
            maker.made();
        }
        row = used + 1;
    }
}
