/*
 * Checks a list of region and district pairs against small files that each test writes into its
 * own directory. Records come from a club file, from a saved region file or from single inserts,
 * and the tests compare whole record sequences, so order and duplicates count as much as content.
 * The lookups run on the same list and may reorder it between calls.
 */
#include "ListTestFiles.h"

#include "foundation/util/ItemList.h"
#include "foundation/lists/TTRegionList.h"
#include "support/ScriptedUiPort.h"

#include <gtest/gtest.h>

#include <stdexcept>

using listtest::ListDir;

namespace {

QStringList texts(const CItemList& list)
{
    QStringList t;
    for (int i = 0; i < list.GetCount(); ++i)
        t << list.GetText(i);
    return t;
}

class TTRegionListTest : public ::testing::Test
{
protected:
    ListDir dir;
    zortest::ScriptedUiPort ui;
    CTTRegionList regions;
};

}  // namespace

TEST_F(TTRegionListTest, CreatedFromAClubFileEachPairOnceInOrder)
{
    // Clubs 1 and 3 share Süd and Zell, so six clubs give five records. The source has Kreis
    // before Bezirk, the records the reverse, and club 6 without a Kreis still yields "Nord;".
    const QString clubs = dir.PutText("clubs.zev", "VereinsNr;Verein;Kreis;Bezirk\n1;TTC A;Zell;Süd\n"
                                                   "2;TTC B;Erft;Mitte\n3;TTC C;Zell;Süd\n4;TTC D;Aachen;Mitte\n"
                                                   "5;TTC E;Ölbronn;Süd\n6;TTC F;;Nord\n");
    ASSERT_TRUE(regions.Create(clubs));
    EXPECT_EQ(regions.GetHeadline(), QStringLiteral("Bezirk;Kreis"));
    QStringList records;
    for (int i = 0; i < regions.GetCount(); ++i)
        records << regions.GetEntry(i);
    EXPECT_EQ(records, (QStringList{"Mitte;Aachen", "Mitte;Erft", "Nord;", "Süd;Ölbronn", "Süd;Zell"}));

    // The box has to be announced before the call that raises it.
    ui.ExpectBox(zortest::Expect::Text(QStringLiteral("Das System kann die angegebene Datei nicht finden.")));
    EXPECT_FALSE(regions.Create(dir.Path("none.zev")));
    // A failed Create keeps the five records of the earlier one.
    EXPECT_EQ(regions.GetCount(), 5);
    ASSERT_EQ(ui.Boxes().size(), 1);
}

// Sorting and inserting compare alike: a file in code-point order ("Ä" after
// "Z") gets no second "Ährental" record.
TEST_F(TTRegionListTest, InsertFindsUmlautsInAFileOfAnotherOrder)
{
    ASSERT_TRUE(regions.Read(dir.PutText("r.rgn", "Bezirk;Kreis\nAachen;X\nZülpich;Y\nÄhrental;Z\n")));
    regions.Insert(QStringLiteral("Ährental"), QStringLiteral("Z"));
    // Differing only in case is still a duplicate, so the count stays at 3.
    regions.Insert(QStringLiteral("ährental"), QStringLiteral("z"));
    EXPECT_EQ(regions.GetCount(), 3);
    // A new pair shows the resulting order: Ä sorts like A, which moves Ährental from last place
    // to before Bonn.
    regions.Insert(QStringLiteral("Bonn"), QStringLiteral("Beuel"));
    QStringList records;
    for (int i = 0; i < regions.GetCount(); ++i)
        records << regions.GetEntry(i);
    EXPECT_EQ(records, (QStringList{"Aachen;X", "Ährental;Z", "Bonn;Beuel", "Zülpich;Y"}));
    EXPECT_EQ(regions.FindRegion(QStringLiteral("z")), QStringLiteral("Ährental"));
}

TEST_F(TTRegionListTest, FillingAndLookingUp)
{
    ASSERT_TRUE(regions.Read(dir.PutText("r.rgn", "Bezirk;Kreis\n;Ohne\nMitte;Aachen\nMitte;Erft\nSüd;Zell\n")));
    CItemList list;
    EXPECT_FALSE(regions.FillWithRegions(nullptr));
    ASSERT_TRUE(regions.FillWithRegions(&list));
    EXPECT_EQ(texts(list), (QStringList{"Mitte", "Süd"}));  // each once, the empty region never
    ASSERT_TRUE(regions.FillWithDistricts(QStringLiteral("Mitte"), &list));
    EXPECT_EQ(texts(list), (QStringList{"Aachen", "Erft"}));
    // An empty region is a valid key here and selects the record ";Ohne", although FillWithRegions
    // leaves that region out.
    ASSERT_TRUE(regions.FillWithDistricts(QString(), &list));
    EXPECT_EQ(texts(list), QStringList{"Ohne"});
    ASSERT_TRUE(regions.FillWithDistricts(QStringLiteral("mitte"), &list));
    // No match still returns true, and the districts of the previous call are gone from the list.
    EXPECT_EQ(list.GetCount(), 0);  // the region must match exactly
    // Without a region the districts of all records come in district order, so "Ohne" moves from
    // first to third.
    ASSERT_TRUE(regions.FillWithDistricts(&list));
    EXPECT_EQ(texts(list), (QStringList{"Aachen", "Erft", "Ohne", "Zell"}));
    // Unlike the region filter above, this search ignores case.
    EXPECT_EQ(regions.FindRegion(QStringLiteral("erft")), QStringLiteral("Mitte"));
    EXPECT_EQ(regions.FindRegion(QStringLiteral("Bonn")), QString());
    // After the district order, region order again.
    ASSERT_TRUE(regions.FillWithRegions(&list));
    EXPECT_EQ(texts(list), (QStringList{"Mitte", "Süd"}));
}

TEST_F(TTRegionListTest, RecordsFollowTheHeadline)
{
    ASSERT_TRUE(regions.Read(dir.PutText("r.rgn", "Kreis;Bezirk\nErft;Mitte\n")));
    // Arguments are region first even though this file puts Kreis first; the getters map them back
    // through the headline.
    regions.SetEntry(0, QStringLiteral("Süd"), QStringLiteral("Zell"));
    EXPECT_EQ(regions.GetRegion(0), QStringLiteral("Süd"));
    EXPECT_EQ(regions.GetDistrict(0), QStringLiteral("Zell"));
    EXPECT_EQ(regions.GetModEntry(0), QStringLiteral("Süd;Zell"));
    // With one record, index 1 is the first one out of range.
    EXPECT_THROW(regions.GetRegion(1), std::invalid_argument);
    EXPECT_THROW(regions.SetEntry(-1, "a", "b"), std::invalid_argument);

    CTTRegionList fresh;
    // A list begun without a file takes region before district as its column order.
    fresh.CreateNew();
    fresh.Insert(QStringLiteral("Süd"), QStringLiteral("Zell"));
    EXPECT_EQ(fresh.GetEntry(0), QStringLiteral("Süd;Zell"));
}
