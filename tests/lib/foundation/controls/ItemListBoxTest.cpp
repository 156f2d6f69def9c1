// Boxes filled from an item list: texts with their values, in list order or
// sorted by the box's style, and what was in the box before is gone.

#include "foundation/controls/ItemListBox.h"
#include "foundation/util/ItemList.h"
#include "ui/ListHelpers.h"
#include "ui/WindowStyles.h"
#include "ui/WindowUtil.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>

namespace {

// The texts are chosen so that sorting by character code (Z, a, Ö) would leave the list order as
// it is. Only a German sort that ignores case gives abel, Öhler, Zahn, with the values 1, 2, 3.
CItemList sample()
{
    CItemList list;
    for (const auto& [text, data] : {std::pair{"Zahn", 3UL}, {"abel", 1UL}, {"Öhler", 2UL}})
        list.SetItemData(list.AddString(QString::fromUtf8(text)), data);
    return list;
}

template <class Box> QList<QPair<QString, quintptr>> contents(const Box& box)
{
    QList<QPair<QString, quintptr>> items;
    for (int i = 0; i < box.count(); ++i)
        items << qMakePair(box.itemText(i), zor::GetItemData(&box, i));
    return items;
}

// QListWidget has no itemText(), so it needs this overload, which is preferred to the template for
// an exact match.
QList<QPair<QString, quintptr>> contents(const QListWidget& box)
{
    QList<QPair<QString, quintptr>> items;
    for (int i = 0; i < box.count(); ++i)
        items << qMakePair(box.item(i)->text(), zor::GetItemData(&box, i));
    return items;
}

const QList<QPair<QString, quintptr>> kListOrder = {{"Zahn", 3}, {"abel", 1}, {QString::fromUtf8("Öhler"), 2}};
const QList<QPair<QString, quintptr>> kGermanOrder = {{"abel", 1}, {QString::fromUtf8("Öhler"), 2}, {"Zahn", 3}};

}  // namespace

TEST(ItemListBox, FillsComboAndListBoxesInListOrderOrSortedByTheirStyle)
{
    struct Case
    {
        bool sorted;
        QList<QPair<QString, quintptr>> expected;
    };
    for (const Case& c : {Case{false, kListOrder}, Case{true, kGermanOrder}}) {
        SCOPED_TRACE(c.sorted ? "sorted" : "unsorted");
        QComboBox combo;
        // An old entry that survived the filling would show up as a fourth item in the comparison.
        combo.addItem(QStringLiteral("alt"));
        // The style is set before the filling, which takes the order from it.
        zor::SetWindowStyle(&combo, c.sorted ? CBS_SORT : 0);
        ASSERT_TRUE(zor::FillFromItemList(&combo, sample()));
        EXPECT_EQ(contents(combo), c.expected);

        QListWidget list;
        list.addItem(QStringLiteral("alt"));
        zor::SetWindowStyle(&list, c.sorted ? LBS_SORT : 0);
        ASSERT_TRUE(zor::FillFromItemList(&list, sample()));
        EXPECT_EQ(contents(list), c.expected);
    }
}

TEST(ItemListBox, AnEmptyListEmptiesTheBoxAndNoBoxIsRefused)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("alt"));
    // An empty list counts as success: the result is true and the old entry is gone. False is kept
    // for a missing box.
    ASSERT_TRUE(zor::FillFromItemList(&combo, CItemList()));
    EXPECT_EQ(combo.count(), 0);
    // A bare nullptr would not say which kind of box is meant, so the cast picks the version under
    // test.
    EXPECT_FALSE(zor::FillFromItemList(static_cast<QComboBox*>(nullptr), sample()));
    EXPECT_FALSE(zor::FillFromItemList(static_cast<QListWidget*>(nullptr), sample()));
}
