// Menus edited by their string-table texts, and the combo-box shortcuts.

#include "kit/ui/MenuHelpers.h"

#include "port/StringTable.h"
#include "stringids/listview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>

namespace {

// Checks the menu and combo-box helpers on small widgets that are built in memory and not shown.
// Each menu test starts from a fresh Menus tree, passes its root to the helpers and then reads the
// actions left in the submenus. A command number travels as the action's data, by which the
// helpers find an entry again. The calls within a test build on each other, so their order counts.
QAction* item(QMenu* menu, unsigned command, const char* text)
{
    QAction* a = menu->addAction(QString::fromUtf8(text));
    a->setData(command);
    return a;
}

// "Spalte" > "Gruppe" > [100 "&Urkunden drucken...", separator, 101 "Liste"], then 102 "Ende".
struct Menus
{
    Menus()
    {
        outer = bar.addMenu(QStringLiteral("Spa&lte"));
        inner = outer->addMenu(QStringLiteral("&Gruppe"));
        item(inner, 100, "&Urkunden drucken...");
        inner->addSeparator();
        item(inner, 101, "Liste");
        outer->addSeparator();
        item(outer, 102, "Ende");
    }
    QMenu bar;
    // Both submenus belong to the menu they were added to, so these are plain pointers into the
    // tree under bar.
    QMenu* outer;
    QMenu* inner;
};

TEST(MenuHelpers, ChangeMenuItemKeepsMnemonicPlaceAndDots)
{
    Menus m;
    ASSERT_TRUE(ChangeMenuItem(100, 200, IDS_COLUMN_HIDE, &m.bar));
    const QAction* changed = m.inner->actions().first();
    // The table text is "Au&sblenden"; the old entry had its mnemonic on the first letter and
    // ended in dots, hence "&Ausblenden...".
    EXPECT_EQ(changed->text(), QStringLiteral("&Ausblenden..."));
    EXPECT_EQ(changed->data().toUInt(), 200u);
    // The entry carries 200 by now, so 100 is no longer found.
    EXPECT_FALSE(ChangeMenuItem(100, 201, IDS_COLUMN_HIDE, &m.bar));
    ASSERT_TRUE(ReplaceMenuItemText(101, 301, IDS_COLUMN_HIDE, IDS_LISTSORT_GROUP, &m.bar));
    ASSERT_TRUE(SetMenuItemText(102, IDS_LISTSORT_GROUP, &m.bar));
    EXPECT_EQ(m.outer->actions().last()->text(), zor::LoadString(IDS_LISTSORT_GROUP));
}

TEST(MenuHelpers, SubMenusAndSeparatorsByTitle)
{
    Menus m;
    int pos = -1;
    EXPECT_EQ(FindSubMenu(IDS_COLUMN_HEADING, &pos, &m.bar), m.outer);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(FindSubMenu(IDS_COLUMN_HIDE, &pos, &m.bar), nullptr);
    // A title that does not exist deletes nothing.
    EXPECT_FALSE(DeleteSubMenu(IDS_COLUMN_HIDE, 0, &m.bar));
    EXPECT_FALSE(DeleteSubMenu(IDS_COLUMN_HEADING, IDS_COLUMN_HIDE, &m.bar));
    EXPECT_EQ(m.outer->actions().size(), 3);
    EXPECT_TRUE(DeleteSeparatorAfterItem(IDS_COLUMN_HEADING, IDS_LISTSORT_GROUP, 100, &m.bar));
    EXPECT_EQ(m.inner->actions().size(), 2);
    // Item 101 now follows 100 directly, so no separator is left to delete.
    EXPECT_FALSE(DeleteSeparatorAfterItem(IDS_COLUMN_HEADING, IDS_LISTSORT_GROUP, 100, &m.bar));
    EXPECT_TRUE(DeleteSeparatorAfterSubMenu(IDS_COLUMN_HEADING, IDS_LISTSORT_GROUP, &m.bar));
    EXPECT_EQ(m.outer->actions().size(), 2);
    EXPECT_TRUE(InsertSubMenuItem(IDS_COLUMN_HEADING, IDS_LISTSORT_GROUP, 101, 150, IDS_COLUMN_HIDE, 2, &m.bar));
    // A new entry keeps the table's own mnemonic and lands before 101: 100, 150, 101.
    EXPECT_EQ(m.inner->actions().at(1)->text(), QStringLiteral("Au&sblenden"));
    EXPECT_TRUE(DeleteMenuItem(101, &m.bar));
    EXPECT_FALSE(DeleteMenuItem(101, &m.bar));
    EXPECT_TRUE(DeleteSubMenu(IDS_COLUMN_HEADING, IDS_LISTSORT_GROUP, &m.bar));
    EXPECT_EQ(m.outer->actions().size(), 1);
    // With 0 as the second title the top menu itself goes.
    EXPECT_TRUE(DeleteSubMenu(IDS_COLUMN_HEADING, 0, &m.bar));
    EXPECT_TRUE(m.bar.actions().isEmpty());
}

TEST(ComboHelpers, SelectByDataAndReadItBack)
{
    QComboBox combo;
    InsertComboItem(&combo, -1, IDS_COLUMN_HIDE, 7);
    InsertComboItem(&combo, 0, IDS_LISTSORT_GROUP, 3);
    EXPECT_EQ(combo.itemText(0), zor::LoadString(IDS_LISTSORT_GROUP));
    // Data 7 was added first and moved to index 1 by the insertion at 0.
    EXPECT_EQ(SelectComboByData(&combo, 7), 1);
    EXPECT_EQ(GetComboSelData(&combo), 7ul);
    // A value no entry has clears the selection.
    EXPECT_EQ(SelectComboByData(&combo, 9), -1);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(GetComboSelData(&combo), 0ul);
    EXPECT_EQ(GetComboSelData(nullptr), 0ul);
    // A null combo gives 0, not the -1 of a value that was not found.
    EXPECT_EQ(SelectComboByData(nullptr, 1), 0);
}

}  // namespace
