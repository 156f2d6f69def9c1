#include "kit/ui/ListRowOrder.h"

#include "ui/ListCtrl.h"

#include <QSet>

#include <algorithm>

void CListRowOrder::mapRows()
{
    m_rows.clear();
    m_rows.reserve(m_list.GetItemCount());
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_rows.insert(m_list.GetItemData(row), row);
}

QString CListRowOrder::CellText(quintptr item, int listColumn) const
{
    const int row = m_rows.value(item, -1);
    return row < 0 ? QString() : m_list.GetItemText(row, listColumn);
}

void CListRowOrder::Sort(const Compare& compare)
{
    m_rows.clear();
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_rows.insert(m_list.GetItemData(row), row);
    m_list.SortItems(compare);
    m_rows.clear();
}

void CListRowOrder::OrderAs(const QList<quintptr>& order)
{
    // Rows without a record (the append row) stay after the records.
    int row = 0;
    for (; row < m_list.GetItemCount() && row < order.size(); ++row)
        if (m_list.GetItemData(row) != order.at(row))
            break;
    if (row == order.size())
        return;
    QHash<quintptr, int> rank;
    rank.reserve(order.size());
    for (int i = 0; i < order.size(); ++i)
        rank.insert(order.at(i), i);
    const int last = int(order.size());
    m_list.SortItems([&rank, last](quintptr a, quintptr b) { return rank.value(a, last) - rank.value(b, last); });
}

CListRowOrder::Taken CListRowOrder::take(int row) const
{
    Taken t{m_list.GetItemData(row), {}, m_list.GetCheck(row), m_list.GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED)};
    for (int c = 0; c < m_list.GetColumnCount(); ++c)
        t.texts << m_list.GetItemText(row, c);
    return t;
}

void CListRowOrder::put(int row, const Taken& t)
{
    row = m_list.InsertItem(row, t.texts.value(0));
    m_list.SetItemData(row, t.item);
    for (int c = 1; c < m_list.GetColumnCount(); ++c)
        m_list.SetItemText(row, c, t.texts.at(c));
    if (t.checked)
        m_list.SetCheck(row, true);
    if (t.state)
        m_list.SetItemState(row, t.state, LVIS_SELECTED | LVIS_FOCUSED);
}

bool CListRowOrder::inOrder(const QList<quintptr>& items, int records, const Compare& compare) const
{
    // Every row named in order with both its neighbours: the list is in order as it stands (the rows of one
    // group's games, rewritten together, stay where they are).
    return std::all_of(items.begin(), items.end(), [&](quintptr item) {
        const int row = m_rows.value(item, -1);
        if (row < 0 || row >= records)
            return true;
        return (row == 0 || compare(m_list.GetItemData(row - 1), item) <= 0) &&
               (row + 1 >= records || compare(item, m_list.GetItemData(row + 1)) <= 0);
    });
}

QList<int> CListRowOrder::astrayRows(const QList<quintptr>& items, int records, const Compare& compare) const
{
    const QSet<quintptr> moving(items.begin(), items.end());
    // A row framed in order by rows that do not move stays where it is.
    QList<int> astray;
    for (quintptr item : items) {
        const int row = m_rows.value(item, -1);
        if (row < 0 || row >= records)
            continue;
        const quintptr before = row > 0 ? m_list.GetItemData(row - 1) : 0;
        const quintptr after = row + 1 < records ? m_list.GetItemData(row + 1) : 0;
        const bool inOrder = (row == 0 || (!moving.contains(before) && compare(before, item) <= 0)) &&
                             (row + 1 >= records || (!moving.contains(after) && compare(item, after) <= 0));
        if (!inOrder)
            astray << row;
    }
    return astray;
}

void CListRowOrder::Place(const QList<quintptr>& items, const Compare& compare)
{
    if (items.isEmpty())
        return;
    // Rows without a record (the append row) stay after the records.
    int records = m_list.GetItemCount();
    while (records > 0 && m_list.GetItemData(records - 1) == 0)
        --records;
    mapRows();
    QList<int> astray = inOrder(items, records, compare) ? QList<int>() : astrayRows(items, records, compare);
    if (astray.isEmpty()) {
        m_rows.clear();
        return;
    }
    // The rows out of order go after the others for the search (their cells
    // stay readable there), then each is made again at its place: a few rows
    // moved instead of a reordering of the whole list.
    std::sort(astray.begin(), astray.end(), std::greater<int>());
    QList<Taken> taken;
    for (int row : astray) {
        taken << take(row);
        m_list.DeleteItem(row);
    }
    records -= int(astray.size());
    for (int i = 0; i < taken.size(); ++i)
        put(records + i, taken.at(i));
    mapRows();
    // Each one's place among the rows in order: after the rows it equals, as a stable sort leaves a row added last.
    QList<QPair<int, int>> places;  // (place, index in taken)
    for (int i = 0; i < taken.size(); ++i) {
        int low = 0, high = records;
        while (low < high) {
            const int mid = (low + high) / 2;
            if (compare(taken.at(i).item, m_list.GetItemData(mid)) < 0)
                high = mid;
            else
                low = mid + 1;
        }
        places << qMakePair(low, i);
    }
    std::stable_sort(places.begin(), places.end(), [&](const QPair<int, int>& a, const QPair<int, int>& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return compare(taken.at(a.second).item, taken.at(b.second).item) < 0;
    });
    m_rows.clear();
    for (int i = int(taken.size()) - 1; i >= 0; --i)
        m_list.DeleteItem(records + i);
    // From the last place down, so that the places before stay where they were found.
    for (int i = int(places.size()) - 1; i >= 0; --i)
        put(places.at(i).first, taken.at(places.at(i).second));
}
