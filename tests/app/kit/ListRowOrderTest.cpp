// Rows rewritten by a refresh go back to their places by the list's order: the
// list ends in order, and rows already in order are left where they stand (taken
// out and put back, they would lay the whole list out again and repaint its
// frame, header and scroll bars on every refresh).

#include "kit/ui/ListRowOrder.h"

#include "ui/ListCtrl.h"

#include <QAbstractItemModel>
#include <QList>
#include <QMap>

#include <gtest/gtest.h>

namespace {

struct PlaceCase
{
    const char* name;
    QList<int> keys;     // the rows' sort keys as the list shows them (item data = row + 1)
    QMap<int, int> set;  // item -> its new key (the rows rewritten)
    QList<int> named;    // the items handed to Place
    QList<int> order;    // the items in list order afterwards
    bool rowsMove;       // whether rows are taken out and put back
};

class ListRowOrderPlace : public ::testing::TestWithParam<PlaceCase>
{};

TEST_P(ListRowOrderPlace, EndsInOrderAndLeavesRowsInOrderAlone)
{
    const PlaceCase& c = GetParam();
    CListCtrl list;
    list.InsertColumn(0, QStringLiteral("Key"));
    QMap<quintptr, int> key;
    for (int row = 0; row < c.keys.size(); ++row) {
        list.InsertItem(row, QString::number(c.keys.at(row)));
        list.SetItemData(row, quintptr(row + 1));
        key.insert(quintptr(row + 1), c.keys.at(row));
    }
    for (auto it = c.set.begin(); it != c.set.end(); ++it)
        key.insert(quintptr(it.key()), it.value());
    int removed = 0;
    QObject::connect(list.model(), &QAbstractItemModel::rowsRemoved, [&removed] { ++removed; });

    QList<quintptr> named;
    for (int item : c.named)
        named << quintptr(item);
    CListRowOrder(list).Place(named, [&key](quintptr a, quintptr b) { return key.value(a) - key.value(b); });

    QList<int> order;
    for (int row = 0; row < list.GetItemCount(); ++row)
        order << int(list.GetItemData(row));
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(removed > 0, c.rowsMove) << removed << " rows taken out";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListRowOrderPlace,
    ::testing::Values(
        // A group's games side by side, rewritten unchanged: nothing moves.
        PlaceCase{"neighbours_unchanged", {1, 2, 3, 4, 5}, {}, {2, 3, 4}, {1, 2, 3, 4, 5}, false},
        PlaceCase{"whole_list_unchanged", {1, 2, 3}, {}, {1, 2, 3}, {1, 2, 3}, false},
        PlaceCase{"equal_keys_unchanged", {1, 2, 2, 2, 3}, {}, {2, 3, 4}, {1, 2, 3, 4, 5}, false},
        // Changed so that the rows stay in order with their neighbours: nothing moves either.
        PlaceCase{"changed_within_its_place", {10, 20, 30, 40}, {{2, 25}, {3, 26}}, {2, 3}, {1, 2, 3, 4}, false},
        // Out of order: moved, the list ends in order.
        PlaceCase{"one_row_to_the_end", {1, 2, 3, 4}, {{2, 9}}, {2}, {1, 3, 4, 2}, true},
        PlaceCase{"two_neighbours_swapped", {1, 2, 3, 4}, {{2, 3}, {3, 2}}, {2, 3}, {1, 3, 2, 4}, true},
        // In order with a named neighbour that moves away, a row would be left out of order by it.
        PlaceCase{"left_behind_by_its_neighbour", {5, 6, 7, 8}, {{2, 1}, {3, 3}}, {2, 3}, {2, 3, 1, 4}, true},
        // A moved row goes after the rows it equals, as a stable sort leaves a row added last.
        PlaceCase{"after_its_equals", {10, 15, 20, 30}, {{1, 20}}, {1}, {2, 3, 1, 4}, true}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
