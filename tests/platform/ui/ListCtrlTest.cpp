/*
 * Checks CListCtrl, a list in the manner of the Windows list view on top of Qt's model and
 * selection classes, and the helper functions for combo and list boxes. Most list tests start from
 * fill, change rows, states or order through the list's calls, and compare what the list reports
 * with texts and item values that tell each row apart. Several count the model's dataChanged or
 * layoutChanged signals, because the rules for pending rows, fills and sorting are about what is
 * announced as much as about what is stored.
 */
#include "ui/ListCtrl.h"
#include "ui/ListHelpers.h"
#include "ui/WindowStyles.h"
#include "ui/WindowUtil.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListWidget>

#include <stdexcept>

namespace {

// Row r gets the texts N and V with its number and the item value 100 + r, so row 3 is N3, V3,
// 103. No value is 0, so each row counts as valued, and a row can be recognised after it has
// moved.
void fill(CListCtrl& list, int rows)
{
    list.InsertColumn(0, QStringLiteral("Name"), LVCFMT_LEFT, 80);
    list.InsertColumn(1, QStringLiteral("Verein"), LVCFMT_LEFT, 80);
    for (int r = 0; r < rows; ++r) {
        list.InsertItem(r, QStringLiteral("N%1").arg(r));
        list.SetItemText(r, 1, QStringLiteral("V%1").arg(r));
        list.SetItemData(r, quintptr(100 + r));
    }
}

}  // namespace

TEST(ListCtrl, ColumnsShiftTheirTexts)
{
    CListCtrl list;
    fill(list, 2);
    // The new column takes place 1 and pushes Verein to place 2 with its texts, so V0 is found
    // under column 2 while the new column is empty.
    EXPECT_EQ(list.InsertColumn(1, QStringLiteral("Neu"), LVCFMT_RIGHT, 40), 1);
    EXPECT_EQ(list.GetColumnCount(), 3);
    EXPECT_EQ(list.GetItemText(0, 1), QString());
    EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("V0"));
    EXPECT_EQ(list.GetColumnFormat(1), LVCFMT_RIGHT);
    EXPECT_EQ(list.GetColumnWidth(1), 40);
    // With Name gone, Neu moves to place 0 and Verein back to place 1.
    EXPECT_TRUE(list.DeleteColumn(0));
    EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("V1"));
    EXPECT_EQ(list.GetColumnHeading(0), QStringLiteral("Neu"));
    // A column or row out of range is refused with false, or read as an empty text; the list is
    // not extended.
    EXPECT_FALSE(list.DeleteColumn(5));
    EXPECT_FALSE(list.SetItemText(0, 7, QStringLiteral("x")));
    EXPECT_EQ(list.GetItemText(9, 0), QString());
}

TEST(ListCtrl, StatesSelectionAndNotifications)
{
    CListCtrl list;
    fill(list, 5);
    QList<NMLISTVIEW> changes;
    QObject::connect(&list, &CListCtrl::itemChanged, [&](const NMLISTVIEW& n) { changes << n; });
    // The last argument is the mask of the bits to change, the one before it their new values.
    // Bits outside the mask keep their state.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetNextItem(1, LVNI_SELECTED), 3);
    EXPECT_EQ(list.GetNextItem(3, LVNI_SELECTED), -1);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);
    EXPECT_EQ(list.GetItemState(3, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    // Not exactly two, since setting the focus may be announced separately from the selection.
    ASSERT_GE(changes.size(), 2);
    EXPECT_EQ(changes[0].iItem, 1);
    EXPECT_EQ(changes[0].uNewState & LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(changes[0].uOldState & LVIS_SELECTED, 0u);
    EXPECT_EQ(changes[0].lParam, quintptr(101));
    changes.clear();
    // Row -1 means all rows, and a state of 0 under this mask clears the selection. Only the two
    // rows that were selected announce a change.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 0u);
    EXPECT_EQ(changes.size(), 2);

    // A single-selection list keeps one row.
    list.Style().Modify(0, LVS_SINGLESEL);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 4);

    // Check boxes are a state too.
    list.Style().SetExtended(LVS_EX_CHECKBOXES);
    changes.clear();
    EXPECT_TRUE(list.SetCheck(2));
    EXPECT_TRUE(list.GetCheck(2));
    ASSERT_EQ(changes.size(), 1);
    // The state image number stands in bits 12 to 15 of the state: 0x2000 is image 2, the checked
    // box, and image 1 would be the unchecked one.
    EXPECT_EQ(changes[0].uNewState & LVIS_STATEIMAGEMASK, 0x2000u);
}

// The selection walk follows the selection's ranges: overlapping, split,
// single-column and out-of-order ranges give the rows the states say.
TEST(ListCtrl, SelectionWalkAgreesWithTheRowStates)
{
    // One call to the selection model over the rows top to bottom, both included; with a column
    // given, only that column's cells are covered.
    struct Step
    {
        int top, bottom;
        bool select;
        int column = -1;  // -1: whole rows
    };
    struct Case
    {
        const char* name;
        QList<Step> steps;
        QList<int> rows;
    };
    // A row counts as selected only when the cells of all its columns are. Cell 1 of row 4 alone
    // gives no row, while cells 0 and 1, selected in two separate steps, give row 4.
    const Case cases[] = {
        {"none", {}, {}},
        {"one span", {{2, 5, true}}, {2, 3, 4, 5}},
        {"spans out of order", {{7, 8, true}, {0, 1, true}}, {0, 1, 7, 8}},
        {"overlapping spans", {{1, 4, true}, {3, 6, true}}, {1, 2, 3, 4, 5, 6}},
        {"a span split by a deselection", {{0, 9, true}, {3, 5, false}}, {0, 1, 2, 6, 7, 8, 9}},
        {"everything", {{0, 9, true}}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"one cell of a row is no row", {{4, 4, true, 1}}, {}},
        {"cells completing a row", {{4, 4, true, 0}, {4, 4, true, 1}}, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CListCtrl list;
        fill(list, 10);
        // The steps go to Qt's selection model directly, past SetItemState, so the list has to
        // cope with ranges it did not make itself.
        QItemSelectionModel* model = list.selectionModel();
        for (const Step& st : c.steps) {
            const int left = st.column < 0 ? 0 : st.column;
            const int right = st.column < 0 ? list.GetColumnCount() - 1 : st.column;
            const QItemSelection range(list.model()->index(st.top, left), list.model()->index(st.bottom, right));
            model->select(range, st.select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
        }
        // The same rows are gathered in three ways, by asking each row's state, by SelectedRows
        // and by walking with GetNextItem, and all have to agree in content and in rising order.
        QList<int> byState;
        for (int r = 0; r < list.GetItemCount(); ++r)
            if (list.GetItemState(r, LVIS_SELECTED))
                byState << r;
        EXPECT_EQ(byState, c.rows);
        EXPECT_EQ(list.SelectedRows(), c.rows);
        EXPECT_EQ(list.GetSelectedCount(), unsigned(c.rows.size()));
        QList<int> walked;
        for (int r = list.GetNextItem(-1, LVNI_SELECTED); r >= 0; r = list.GetNextItem(r, LVNI_SELECTED))
            walked << r;
        EXPECT_EQ(walked, c.rows);
        // The focus alone, and together with the selection.
        model->setCurrentIndex(list.model()->index(4, 0), QItemSelectionModel::NoUpdate);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 4);
        EXPECT_EQ(list.GetNextItem(4, LVNI_FOCUSED), -1);
        // Flags given together must all hold: row 4 has the focus, so it is found only in the
        // cases that also select it.
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED | LVNI_SELECTED), c.rows.contains(4) ? 4 : -1);
        // The search begins after the row given, so 8 leads to 9, and after the last row there is
        // nothing left.
        EXPECT_EQ(list.GetNextItem(8, LVNI_ALL), 9);
        EXPECT_EQ(list.GetNextItem(9, LVNI_ALL), -1);
    }
}

// The count of rows with an item value follows every change of rows and values.
TEST(ListCtrl, ValuedRowsAreCountedAsValuesChange)
{
    CListCtrl list;
    fill(list, 4);
    EXPECT_EQ(list.GetValuedItemCount(), 4);
    // A new row starts with the value 0, which counts as no value: the list grows to five rows and
    // the count stays at 4.
    list.InsertItem(2, QStringLiteral("ohne Wert"));
    EXPECT_EQ(list.GetValuedItemCount(), 4);
    list.SetItemData(0, 0);
    list.SetItemData(1, 7);
    // The values are now 0, 7, 0, 102, 103. Row 0 lost its value, while row 1 only exchanged one
    // for another.
    EXPECT_EQ(list.GetValuedItemCount(), 3);
    list.SetItemData(2, 9);
    EXPECT_EQ(list.GetValuedItemCount(), 4);
    // This row has no value, so the count stays; the next one deleted has 7 and takes the count
    // down to 3.
    list.DeleteItem(0);
    EXPECT_EQ(list.GetValuedItemCount(), 4);
    list.DeleteItem(0);
    EXPECT_EQ(list.GetValuedItemCount(), 3);
    list.SortItems([](quintptr a, quintptr b) { return int(b) - int(a); });
    EXPECT_EQ(list.GetValuedItemCount(), 3);
    list.DeleteAllItems();
    EXPECT_EQ(list.GetValuedItemCount(), 0);
    list.InsertItem(0, QStringLiteral("neu"));
    EXPECT_EQ(list.GetValuedItemCount(), 0);
}

TEST(ListCtrl, DeletingAndSortingKeepTheSelectionWithItsRows)
{
    CListCtrl list;
    fill(list, 5);
    list.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(list.DeleteItem(1));
    EXPECT_EQ(list.GetItemCount(), 4);
    // The selected row was 4 and moves up to 3 when a row above it goes.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 3);
    EXPECT_EQ(list.FindItemData(103), 2);
    // The search starts after row 2, which is where 103 now stands, so it finds nothing.
    EXPECT_EQ(list.FindItemData(103, 2), -1);
    // Falling by value: 104, 103, 102, 100. The selected row, 104, comes first and takes its
    // selection along.
    list.SortItems([](quintptr a, quintptr b) { return int(b) - int(a); });
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("N4"));
    EXPECT_EQ(list.GetItemText(3, 1), QStringLiteral("V0"));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(ListCtrl, SortingRowsAlreadyInOrderAsksOnePassAndLeavesTheLayoutAlone)
{
    CListCtrl list;
    // The halves are 50, 50, 51, 51, 52, 52.
    fill(list, 6);
    // Rows 100..105 by item data / 2: pairs of equal rows, already in order.
    int compares = 0;
    const auto byHalf = [&compares](quintptr a, quintptr b) {
        ++compares;
        return int(a / 2) - int(b / 2);
    };
    // A layout change makes views rebuild their positions, so a sort that moves nothing should not
    // signal one.
    int layoutChanges = 0;
    QObject::connect(list.model(), &QAbstractItemModel::layoutChanged, [&layoutChanges] { ++layoutChanges; });
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    list.SortItems(byHalf);
    // Six rows have five neighbour pairs. If none is out of order, the sort ends after that one
    // pass.
    EXPECT_EQ(compares, 5) << "one comparison per neighbour pair";
    EXPECT_EQ(layoutChanges, 0);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(list.GetItemData(r), quintptr(100 + r)) << "equal rows keep their order";
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 3);

    // One row out of place: the full stable sort, equal rows still in their order.
    list.SortItems([](quintptr a, quintptr b) { return int(b / 2) - int(a / 2); });
    EXPECT_EQ(layoutChanges, 1);
    const QList<quintptr> expected{104, 105, 102, 103, 100, 101};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(list.GetItemData(r), expected.at(r));
    // The selected row is the one with 103, which the new order happens to put at index 3 again.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 3);
}

// A pending row's texts are made once, when painting or a read first asks for them, from its item
// value; making them announces nothing, and a row set again is not made over.
TEST(ListCtrl, PendingRowsAreMadeWhenFirstShownOrRead)
{
    CListCtrl list;
    fill(list, 3);
    QList<quintptr> made;
    // The maker writes through SetItemText on the very row being made, so that call must neither
    // start the making again nor announce a change.
    list.PendingRows().SetMaker([&](int row, quintptr value) {
        made << value;
        list.SetItemText(row, 1, QStringLiteral("gemacht %1").arg(value));
    });
    int announced = 0;
    QObject::connect(list.model(), &QAbstractItemModel::dataChanged, [&] { ++announced; });
    list.PendingRows().SetPending(0, true);
    list.PendingRows().SetPending(1, true);
    list.PendingRows().SetPending(2, true);
    EXPECT_TRUE(made.isEmpty());
    // Read: made, once.
    EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("gemacht 101"));
    EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("gemacht 101"));
    // Shown (the display role painting asks for).
    EXPECT_EQ(list.model()->index(0, 1).data().toString(), QStringLiteral("gemacht 100"));
    // In the order of asking: 101 by the read, then 100 by the display role. Row 2 was not asked
    // for, so its value is absent.
    EXPECT_EQ(made, (QList<quintptr>{101, 100}));
    EXPECT_EQ(announced, 0);
    // No longer pending: its own texts stay.
    list.PendingRows().SetPending(2, false);
    EXPECT_EQ(list.GetItemText(2, 1), QStringLiteral("V2"));
    EXPECT_EQ(made.size(), 2);
    // A list without a maker has no pending rows.
    CListCtrl plain;
    fill(plain, 1);
    plain.PendingRows().SetPending(0, true);
    EXPECT_EQ(plain.GetItemText(0, 1), QStringLiteral("V0"));
}

// A pending mark stays with its row as rows come before it, go before it and are sorted: only
// the marked rows are made, each once, from its own item value.
TEST(ListCtrl, PendingMarksFollowTheirRows)
{
    CListCtrl list;
    fill(list, 4);  // values 100..103
    QList<quintptr> made;
    list.PendingRows().SetMaker([&](int row, quintptr value) {
        made << value;
        list.SetItemText(row, 1, QStringLiteral("gemacht %1").arg(value));
    });
    list.PendingRows().SetPending(0, true);  // 100
    list.PendingRows().SetPending(2, true);  // 102
    list.InsertItem(0, QStringLiteral("neu"));
    list.SetItemData(0, 99);
    EXPECT_TRUE(list.DeleteItem(2));  // 101: rows 99, 100, 102, 103
    // Odd values first, each group rising: 99, 103, 100, 102.
    list.SortItems([](quintptr a, quintptr b) {
        // False sorts before true, so odd values come first: 99 gives (false, 99) and 100 gives
        // (true, 100).
        const auto key = [](quintptr v) { return std::pair(v % 2 == 0, v); };
        return key(a) < key(b) ? -1 : key(b) < key(a) ? 1 : 0;
    });
    QStringList texts;
    for (int r = 0; r < list.GetItemCount(); ++r)
        texts << list.GetItemText(r, 1);
    // The first row was inserted without a text in column 1, V3 was never marked, and the two
    // marked rows were made from their own values although both had moved.
    EXPECT_EQ(texts, (QStringList{QString(), QStringLiteral("V3"), QStringLiteral("gemacht 100"),
                                  QStringLiteral("gemacht 102")}));
    EXPECT_EQ(made, (QList<quintptr>{100, 102}));
    list.DeleteAllItems();
    // The columns outlive DeleteAllItems, so this fill puts two more in front of the old ones.
    // Column 1 is again the one that gets the V text.
    fill(list, 1);
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("V0")) << "a new row is not pending";
}

// Texts set on a row inserted inside a fill announce nothing until the outermost fill ends (the
// insertion lays the row out and paints it whole); a row there before announces as ever, and so
// does a row of an ended fill. Each case: fills begun, a row inserted, fills ended, then a text
// set on the new row or on a row there before; first, ends without a fill, which end nothing.
TEST(ListCtrl, RowsInsertedInsideAFillAnnounceNoTextsUntilItEnds)
{
    struct Case
    {
        const char* what;
        int stray;
        int begun;
        int ended;
        bool onNewRow;
        int announced;
    };
    const Case cases[] = {
        {"no fill: a new row announces", 0, 0, 0, true, 1},
        {"inside the fill: the new row is quiet", 0, 1, 0, true, 0},
        {"inside the fill: a row there before announces", 0, 1, 0, false, 1},
        {"after the fill: the new row announces", 0, 1, 1, true, 1},
        {"the inner fill ended, the outer runs: still quiet", 0, 2, 1, true, 0},
        {"both fills ended", 0, 2, 2, true, 1},
        {"an end without a fill ends nothing: the fill after it is quiet", 1, 1, 0, true, 0},
        {"an end after the fill ends nothing more", 0, 1, 2, true, 1},
    };
    for (const Case& c : cases) {
        CListCtrl list;
        fill(list, 2);
        int announced = 0;
        QObject::connect(list.model(), &QAbstractItemModel::dataChanged, [&] { ++announced; });
        for (int i = 0; i < c.stray; ++i)
            list.EndFill();
        for (int i = 0; i < c.begun; ++i)
            list.BeginFill();
        // Inserted at 1, so that row 0 stays in place as the row that was there before.
        const int row = list.InsertItem(1, QStringLiteral("neu"));
        // The counter is already connected here. The cases expecting a single announcement
        // therefore also show that inserting a row and setting its value emit no dataChanged.
        list.SetItemData(row, 7);
        for (int i = 0; i < c.ended; ++i)
            list.EndFill();
        const int target = c.onNewRow ? row : 0;
        list.SetItemText(target, 1, QStringLiteral("gesetzt"));
        EXPECT_EQ(announced, c.announced) << c.what;
        EXPECT_EQ(list.GetItemText(target, 1), QStringLiteral("gesetzt")) << c.what;
        // Ends the fills the case left open, so that each BeginFill has its EndFill before the
        // list goes away.
        for (int i = c.ended; i < c.begun; ++i)
            list.EndFill();
    }
}

// The quiet mark stays with its row when the fill sorts the rows; a row there before that moved
// still announces.
TEST(ListCtrl, AFillsNewRowStaysQuietWhereverTheSortPutsIt)
{
    CListCtrl list;
    fill(list, 3);  // values 100..102
    int announced = 0;
    QObject::connect(list.model(), &QAbstractItemModel::dataChanged, [&] { ++announced; });
    list.BeginFill();
    const int row = list.InsertItem(3, QStringLiteral("neu"));
    list.SetItemData(row, 1);
    list.SortItems([](quintptr a, quintptr b) { return int(a) - int(b); });  // 1, 100, 101, 102
    // The next checks rely on the new row standing first, so the test stops here if the sort put
    // it elsewhere.
    ASSERT_EQ(list.GetItemData(0), quintptr(1));
    list.SetItemText(0, 1, QStringLiteral("neu gesetzt"));
    EXPECT_EQ(announced, 0);
    // Row 3 now holds the value 102, which stood at 2 before the sort. It moved, but the fill did
    // not insert it, so it announces.
    list.SetItemText(3, 1, QStringLiteral("alt gesetzt"));
    EXPECT_EQ(announced, 1);
    list.EndFill();
    // The same row as the quiet one above: the end of the fill took its mark away.
    list.SetItemText(0, 1, QStringLiteral("danach"));
    EXPECT_EQ(announced, 2);
}

// Held paints nest and come back however the holding scope ends, a thrown database error included: the rows
// are never left unpainted, and the list itself (header, scroll bars) is never held.
TEST(ListCtrl, HeldPaintsNestAndComeBackWhenTheScopeThrows)
{
    CListCtrl list;
    fill(list, 3);
    {
        const CListPaintsHeld outer(list);
        {
            const CListPaintsHeld inner(list);
            // The hold is on the viewport, where the rows are painted.
            EXPECT_FALSE(list.viewport()->updatesEnabled());
        }
        EXPECT_FALSE(list.viewport()->updatesEnabled()) << "the outer hold still stands";
        EXPECT_TRUE(list.updatesEnabled());
    }
    EXPECT_TRUE(list.viewport()->updatesEnabled());
    // The exception has to be caught within the test: only then is the stack certain to be unwound
    // and the destructor of held to run.
    try {
        const CListPaintsHeld held(list);
        throw std::runtime_error("read failed");
    } catch (const std::runtime_error&) {}
    EXPECT_TRUE(list.viewport()->updatesEnabled());
}

TEST(ListCtrl, GeometryAndHitTests)
{
    CListCtrl list;
    // Too low for 30 rows, so the list has to scroll, and 40 pixels wider than its two columns,
    // which leaves room beside them.
    list.resize(200, 120);
    fill(list, 30);
    list.show();
    QRect r0, r1;
    ASSERT_TRUE(list.Geometry().GetItemRect(0, &r0, LVIR_BOUNDS));
    ASSERT_TRUE(list.Geometry().GetItemRect(1, &r1, LVIR_BOUNDS));
    EXPECT_EQ(r1.top(), r0.bottom() + 1);
    // The bounds of a row cover its columns, 80 + 80, and not the full width of the list.
    EXPECT_EQ(r0.width(), 160);
    EXPECT_EQ(list.Geometry().HitTest(r1.center()), 1);
    int column = -1;
    // x = 100 lies in the second column, which reaches from 80 to 159.
    EXPECT_EQ(list.Geometry().SubItemHitTest(QPoint(100, r1.center().y()), &column), 1);
    EXPECT_EQ(column, 1);
    unsigned flags = 0;
    // A point above the rows hits none, and the flags say on which side it missed.
    EXPECT_EQ(list.Geometry().HitTest(QPoint(10, -5), &flags), -1);
    EXPECT_EQ(flags, LVHT_ABOVE);
    // x = 180 is inside the list but right of the last column, so it misses although the height is
    // that of row 0.
    EXPECT_EQ(list.Geometry().HitTest(QPoint(180, r0.center().y()), &flags), -1);
    EXPECT_EQ(flags, LVHT_NOWHERE);
    EXPECT_EQ(list.Geometry().GetTopIndex(), 0);
    const int page = list.Geometry().GetCountPerPage();
    EXPECT_GT(page, 2);
    // False asks for the whole row, not just a part of it, to come into view.
    list.Geometry().EnsureVisible(20, false);
    // Row 20 is among the page rows from the top index on only if that index is at least 21 -
    // page.
    EXPECT_GT(list.Geometry().GetTopIndex(), 20 - page);
    QRect r20;
    list.Geometry().GetItemRect(20, &r20, LVIR_BOUNDS);
    EXPECT_GE(r20.top(), 0);
    EXPECT_LE(r20.bottom(), list.viewport()->height());
}

TEST(ListHelpers, SortedBoxesAndSearches)
{
    QComboBox box;
    // The style is set before the first text goes in, so all of them are added to a box that is
    // already sorted.
    zor::SetWindowStyle(&box, CBS_DROPDOWNLIST | CBS_SORT);
    for (const char* t : {"Zell", "äpfel", "Bonn", "Apfel", "bonn"})
        zor::AddString(&box, QString::fromUtf8(t));
    QStringList order;
    for (int i = 0; i < box.count(); ++i)
        order << box.itemText(i);
    EXPECT_EQ(order, (QStringList{"Apfel", "äpfel", "Bonn", "bonn", "Zell"}));
    // FindString compares beginnings and ignores case. The search starts after the index given,
    // and -1 means from the first entry.
    EXPECT_EQ(zor::FindString(&box, -1, QStringLiteral("BO")), 2);
    EXPECT_EQ(zor::FindString(&box, 2, QStringLiteral("bo")), 3);
    EXPECT_EQ(zor::FindString(&box, 3, QStringLiteral("bo")), 2);  // wraps round
    EXPECT_EQ(zor::FindStringExact(&box, -1, QStringLiteral("ZELL")), 4);
    // The exact search ignores case too but wants the whole text, so the beginning of Zell is not
    // enough.
    EXPECT_EQ(zor::FindStringExact(&box, -1, QStringLiteral("Zel")), -1);
    EXPECT_TRUE(zor::SetItemData(&box, 4, 77));
    EXPECT_EQ(zor::GetItemData(&box, 4), quintptr(77));
    // An index past the end reads as 0, the same as an entry without a value.
    EXPECT_EQ(zor::GetItemData(&box, 9), quintptr(0));
    // Finds like FindString and also makes the entry current, as the next line shows.
    EXPECT_EQ(zor::SelectString(&box, -1, QStringLiteral("z")), 4);
    EXPECT_EQ(box.currentIndex(), 4);
    // Returns the number of entries left: five less one.
    EXPECT_EQ(zor::DeleteString(&box, 0), 4);

    QListWidget list;
    for (const char* t : {"b", "a"})
        zor::AddString(&list, QString::fromUtf8(t));
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("b"));  // not sorted without the style
    EXPECT_EQ(zor::GetCurSel(&list), -1);
    EXPECT_EQ(zor::SetCurSel(&list, 1), 1);
    EXPECT_EQ(zor::GetCurSel(&list), 1);
    // An index out of range returns -1 and leaves the selection where it was, here on 1.
    EXPECT_EQ(zor::SetCurSel(&list, 5), -1);
    EXPECT_EQ(zor::GetCurSel(&list), 1);
}
