/*
 * Exercises the layout settings of the match plan against the settings store. GetDefParam picks a
 * section and its defaults from kind, type and device; ReadParam starts from that selection, takes
 * a stored set if there is one and scales it; WriteParam and DeleteParam change the store. The
 * cases check the numbers after each of these steps and which registry keys exist afterwards.
 */
#include "foundation/util/Registry.h"
#include "matchadmin/MatchplanParam.h"
#include "runtime/SystemErrors.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using zor::RegStore;

namespace {

// The store outlives a single test, so it is reset on both sides: a stored set or DpiScale left
// behind would change what the next ReadParam returns.
class MatchplanParamTest : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }
    static bool keyExists(const QString& section)
    {
        return RegStore::Hive(HKEY_CURRENT_USER).KeyExists(CRegistry().AppKeyPath(section));
    }
};

// Exposes the protected helpers.
struct Probe : CMatchplanParam
{
    using CMatchplanParam::GetPosPerPage;
};

TEST_F(MatchplanParamTest, SectionNamesEachSelectionAndMixedSharesTheDoublesSet)
{
    struct Case
    {
        int kind, type, device;
        const char* section;
    };
    // Type 2 (mixed) lands in the Double section, so both types share one stored set, whereas the
    // monitor has a section apart from the display. Kind 4 adds no segment of its own to the path.
    const Case cases[] = {
        {0, 0, 0, "ViewMatchPlan\\KO\\Single\\Display"},       {1, 1, 1, "ViewMatchPlan\\Groups\\Double\\Printer"},
        {2, 2, 2, "ViewMatchPlan\\DoubleKO\\Double\\Monitor"}, {3, 3, 0, "ViewMatchPlan\\Switzer\\Team\\Display"},
        {4, 0, 0, "ViewMatchPlan\\Single\\Display"},
    };
    for (const Case& c : cases) {
        CMatchplanParam p;
        p.GetDefParam(c.kind, c.type, c.device);
        EXPECT_EQ(p.GetSection(), QString::fromLatin1(c.section)) << c.kind << c.type << c.device;
    }
}

TEST_F(MatchplanParamTest, DefaultsFollowKindTypeAndDevice)
{
    struct Case
    {
        int kind, type, device;
        int xWidth, xNameWidth, xPosOfs, rndPerPage1, yFootHeight, tableHeight, tableWeight;
        const char* addFace;
    };
    const Case cases[] = {
        {0, 0, 0, 220, 280, 0, 5, 0, 110, 700, "Arial"},
        {0, 2, 0, 220, 280, 0, 4, 0, 110, 700, "Arial"},   // mixed: doubles cells
        {0, 1, 1, 400, 500, 0, 5, 50, 110, 600, "Arial"},  // doubles printer
        {2, 0, 2, 220, 280, 4, 5, 0, 110, 700, "Arial"},   // monitor = display
        {2, 3, 1, 300, 400, 10, 5, 50, 110, 600, "Arial"},
        {1, 0, 0, 40, 300, 20, 0, 0, 140, 700, "Arial"},
        {1, 1, 1, 100, 900, 50, 0, 50, 140, 400, "Arial"},
        {3, 3, 0, 40, 300, 20, 0, 0, 110, 700, "Arial Narrow"},
    };
    for (const Case& c : cases) {
        // A fresh object for each case keeps values of the previous selection from hiding a
        // default that was not set.
        CMatchplanParam p;
        p.GetDefParam(c.kind, c.type, c.device);
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.type << "/" << c.device);
        EXPECT_EQ(p.m_xWidth, c.xWidth);
        EXPECT_EQ(p.m_xNameWidth, c.xNameWidth);
        EXPECT_EQ(p.m_xPosOfs, c.xPosOfs);
        EXPECT_EQ(p.m_RndPerPage1, c.rndPerPage1);
        EXPECT_EQ(p.m_yFootHeight, c.yFootHeight);
        EXPECT_EQ(p.m_Table.height, c.tableHeight);
        EXPECT_EQ(p.m_Table.weight, c.tableWeight);
        EXPECT_EQ(p.m_Add.face, QString::fromLatin1(c.addFace));
    }
}

TEST_F(MatchplanParamTest, ReadWithoutStoredSetGivesUnscaledDefaults)
{
    CMatchplanParam p;
    // The return value 0 tells that no stored set was found. Reading must not create the section
    // either, which the last check confirms.
    EXPECT_EQ(p.ReadParam(0, 2, 0, 100, 100), 0);
    CMatchplanParam def;
    def.GetDefParam(0, 2, 0);
    EXPECT_EQ(p.m_xWidth, def.m_xWidth);
    EXPECT_EQ(p.m_RndPerPage1, 4);
    EXPECT_EQ(p.m_Name, def.m_Name);
    EXPECT_FALSE(keyExists(p.GetSection()));
}

TEST_F(MatchplanParamTest, ScalingByZoomAndScreenScale)
{
    struct Case
    {
        int kind, zoom, scale;
        int xWidth, yNameOfs, posPerPage1, rndPerPage1, titleHeight, xLeftOfs;
    };
    // Widths follow zoom and screen scale (220 x 150 / 100 = 330), the title height follows zoom
    // alone and the left offset neither. Counts per page go the other way: 5 rounds at zoom 200
    // give 2, at scale 150 give 3. Positions also snap to a power of two, so 16 at scale 150 gives
    // 10 and then 8.
    const Case cases[] = {
        {0, 100, 100, 220, 1, 16, 5, 160, 20}, {0, 200, 100, 440, 2, 8, 2, 320, 20},
        {0, 100, 150, 330, 1, 8, 3, 160, 20},  {0, 50, 100, 110, 1, 32, 10, 80, 20},
        {1, 100, 150, 60, 6, 2, 0, 160, 20},  // groups: no positions per page -> 2
        {0, 0, 100, 2, 1, 64, 500, 0, 20},    // zoom 0: h clamped to 1
        {0, 100, 0, 330, 1, 8, 3, 160, 20},   // 0: screen scale of the settings (150)
    };
    // Stored before the loop, yet it counts just for the case with scale 0; the cases with scale
    // 100 still expect 220, so a given scale wins over the setting.
    CRegistry().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("DpiScale"), 150);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.zoom << " " << c.scale);
        CMatchplanParam p;
        p.ReadParam(c.kind, 0, 0, c.zoom, c.scale);
        EXPECT_EQ(p.m_xWidth, c.xWidth);
        EXPECT_EQ(p.m_yNameOfs, c.yNameOfs);
        EXPECT_EQ(p.m_PosPerPage1, c.posPerPage1);
        EXPECT_EQ(p.m_curPosPerPage, c.posPerPage1);
        EXPECT_EQ(p.m_RndPerPage1, c.rndPerPage1);
        EXPECT_EQ(p.m_Title.height, c.titleHeight);
        EXPECT_EQ(p.m_xLeftOfs, c.xLeftOfs);
        EXPECT_EQ(p.m_Title.weight, 400);
    }
}

TEST_F(MatchplanParamTest, PositionsPerPageSteps)
{
    // Columns are positions, percentage and result. A count moves up to the next power of two from
    // seven eighths of it: 13 stays at 8 and 14 becomes 16, 55 stays at 32 and 56 becomes 64. A
    // percentage of 0 ends at the largest step, 64.
    const int table[][3] = {{16, 100, 16}, {3, 100, 2},   {4, 100, 4},   {7, 100, 8},   {13, 100, 8},
                            {14, 100, 16}, {28, 100, 32}, {55, 100, 32}, {56, 100, 64}, {16, 0, 64}};
    for (const auto& row : table)
        EXPECT_EQ(Probe::GetPosPerPage(row[0], row[1]), row[2]) << row[0] << " " << row[1];
}

TEST_F(MatchplanParamTest, WriteThenReadRoundTripsOnlyTheValuesOfTheKind)
{
    CMatchplanParam p;
    // Written as mixed and read back below as doubles, which works because both use the same
    // section.
    p.GetDefParam(CMatchplanParam::kGroups, CMatchplanParam::kMixed, CMatchplanParam::kDisplay);
    p.m_xWidth = 77;
    p.m_Name = {QStringLiteral("DejaVu Sans"), 123, 600};
    p.m_GrpColPerPage = 3;
    p.m_xGameOfs = 99;  // not a groups value: never stored
    ASSERT_TRUE(p.WriteParam());

    const QString key = CRegistry().AppKeyPath(QStringLiteral("ViewMatchPlan\\Groups\\Double\\Display"));
    zor::RegValue v;
    EXPECT_EQ(RegStore::Hive(HKEY_CURRENT_USER).QueryValue(key, QStringLiteral("strNameFont"), v), ERROR_SUCCESS);
    EXPECT_NE(RegStore::Hive(HKEY_CURRENT_USER).QueryValue(key, QStringLiteral("xGameOfs"), v), ERROR_SUCCESS);
    EXPECT_NE(RegStore::Hive(HKEY_CURRENT_USER).QueryValue(key, QStringLiteral("yFootHeight"), v), ERROR_SUCCESS);

    CMatchplanParam q;
    // Read at 100 and 100, so that the stored 77 comes back unscaled; the result 1 tells that a
    // stored set was found.
    EXPECT_EQ(q.ReadParam(CMatchplanParam::kGroups, CMatchplanParam::kDouble, CMatchplanParam::kDisplay, 100, 100), 1);
    EXPECT_EQ(q.m_xWidth, 77);
    EXPECT_EQ(q.m_Name, p.m_Name);
    EXPECT_EQ(q.m_GrpColPerPage, 3);
    EXPECT_EQ(q.m_xGameOfs, 0);

    // InitParam puts the defaults of the current selection back into the object, here the 40 of a
    // groups display, although the stored set still says 77.
    q.InitParam();
    EXPECT_EQ(q.m_xWidth, 40);
}

TEST_F(MatchplanParamTest, DeleteRemovesTheSetAndOnlyEmptyParents)
{
    // Both sets lie under KO\\Single, so the first deletion has to stop at that parent, which
    // still holds the printer set.
    CMatchplanParam a, b;
    a.GetDefParam(0, 0, 0);
    b.GetDefParam(0, 0, 1);
    ASSERT_TRUE(a.WriteParam());
    ASSERT_TRUE(b.WriteParam());

    a.DeleteParam();
    EXPECT_FALSE(keyExists(QStringLiteral("ViewMatchPlan\\KO\\Single\\Display")));
    EXPECT_TRUE(keyExists(QStringLiteral("ViewMatchPlan\\KO\\Single\\Printer")));

    // With the last set gone the empty parents go too, up to and including ViewMatchPlan, but the
    // application's own key must stay.
    b.DeleteParam();
    EXPECT_FALSE(keyExists(QStringLiteral("ViewMatchPlan\\KO\\Single")));
    EXPECT_FALSE(keyExists(QStringLiteral("ViewMatchPlan")));
    EXPECT_TRUE(RegStore::Hive(HKEY_CURRENT_USER).KeyExists(CRegistry().AppKeyPath()));
}

}  // namespace
