// After a delete run the rows of the deleted records go, and when no row is
// selected then, the row now at the place of the first one removed is selected
// (the last row when they were at the end); a row the run left selected stays.
// A run that ended at a record another instance deleted selects none.

#include "kit/ui/ListDeleteRun.h"

#include "foundation/controls/RepListCtrl.h"

#include <gtest/gtest.h>

TEST(ListDeleteRun, TheRowAtThePlaceOfTheFirstRemovedIsSelected)
{
    struct Case
    {
        const char* name;
        QList<int> selected;  // rows selected before the run
        QList<long> deleted;
        QStringList left;
        QList<int> selectedAfter;
        bool select = true;  // false: a run that ended at a record another instance deleted
    };
    const Case cases[] = {
        {"first", {0}, {1}, {"B", "C", "D", ""}, {0}},
        {"two in the middle", {1, 2}, {2, 3}, {"A", "D", ""}, {1}},
        {"apart", {0, 2}, {1, 3}, {"B", "D", ""}, {0}},
        {"the last record", {3}, {4}, {"A", "B", "C", ""}, {3}},
        {"one left selected", {0, 2}, {3}, {"A", "B", "D", ""}, {0}},
        {"one the list no longer shows", {1}, {2, 9}, {"A", "C", "D", ""}, {1}},
        {"ended at a record gone", {1}, {2}, {"A", "C", "D", ""}, {}, false},
    };
    for (const Case& c : cases) {
        CRepListCtrl list;
        list.InsertColumn(0, QStringLiteral("Name"));
        const QStringList names{"A", "B", "C", "D", ""};
        for (int row = 0; row < names.size(); ++row) {
            list.InsertItem(row, names.at(row));
            // The append row last, without a record.
            list.SetItemData(row, row < 4 ? quintptr(row + 1) : 0);
        }
        for (int row : c.selected)
            list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        CListDeleteRun run(list);
        run.RemoveRows(c.deleted, c.select);
        QStringList left;
        QList<int> selectedAfter;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            left << list.GetItemText(row, 0);
            if (list.GetItemState(row, LVIS_SELECTED))
                selectedAfter << row;
        }
        EXPECT_EQ(left, c.left) << c.name;
        EXPECT_EQ(selectedAfter, c.selectedAfter) << c.name;
    }
}
