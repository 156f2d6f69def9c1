// The draw fields fill the view's report list through CRepDrawList.

#include "DrawTestUtil.h"

#include "drawfields/ui/RepDrawList.h"

using namespace drawtest;
using namespace zor::draw;

namespace {

// Runs one entrant list from a scripted draw file to the cells of a real list control. The chosen
// columns go to the field first, then the column setup and the filling write through the list
// adapter, and the control itself is read back.
class RepDrawListTest : public DrawTest
{};

TEST_F(RepDrawListTest, EntrantsWithTheirColumnsAndTopPlayerMarks)
{
    DrawFile f;
    f.Club(1, QStringLiteral("Nord"), QStringLiteral("Ost"));
    f.Entrant(11, 1);
    f.Entrant(12, 1);
    // Entrant 12 gets both the mark and position 2, entrant 11 neither, so each row has its own
    // expected look.
    f.Sql(QStringLiteral("UPDATE Competitions SET TopPlayersQualified = -1 WHERE ID = 1;"
                         "UPDATE CompPlayers SET Qualified = -1, SetPosition = 2 WHERE ID = 12;"));
    auto doc = OpenWith(f);
    ASSERT_TRUE(doc);
    ChosenColumns chosen;
    chosen.entrantKinds = {COL_REGION, COL_TOP_PLAYER, COL_SEED};
    TestField field(doc.get(), 4);
    ASSERT_TRUE(field.Open(1, nullptr));
    field.SetColumns(&chosen);

    CRepColorListCtrl control;
    control.InsertColumn(0, QStringLiteral("Name"), LVCFMT_LEFT, 150);
    CRepDrawList list(control);
    ASSERT_TRUE(field.SetupListColumns(&list, kEntrantList));
    // The name column inserted above plus the three chosen kinds: region lands at 1, the mark at
    // 2, the seed at 3.
    ASSERT_EQ(control.GetColumnCount(), 4);
    EXPECT_EQ(control.GetColumnText(2), QStringLiteral("Top-Spieler"));
    EXPECT_EQ(control.GetEditType(2), unsigned(IDrawList::kEditCheckBox));

    ASSERT_TRUE(field.FillEntrantList(&list, 0));
    ASSERT_EQ(control.GetItemCount(), 2);
    EXPECT_EQ(control.GetItemText(0, 0), QStringLiteral("P12"));
    EXPECT_EQ(control.GetItemID(0), 12);
    EXPECT_EQ(control.GetItemText(0, 1), QStringLiteral("Ost"));
    EXPECT_TRUE(control.IsItemChecked(0, 2));
    EXPECT_EQ(control.GetItemText(0, 3), QStringLiteral("2"));
    EXPECT_FALSE(control.IsItemChecked(1, 2));
}

}  // namespace
