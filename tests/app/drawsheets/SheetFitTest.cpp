// Fitting sheets into their room: groups side by side by column mode,
// shrinking by at most a tenth, Swiss pages on a monitor, elimination pages,
// stretching a small sheet; and layout values of 0.

#include "drawsheets/LayoutCheck.h"
#include "drawsheets/MatchPlanData.h"
#include "drawsheets/SheetFit.h"
#include "drawsheets/SheetPages.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zor::drawsheets;

namespace {

// Groups of the given sizes with printer layout values.
CMatchPlanData fitGroups(QList<unsigned> sizes, int mode, int perPage)
{
    CMatchPlanData d;
    d.facts.m_PlayMode = kGroupPlan;
    d.device.m_Param.GetDefParam(1, 0, 1);
    d.device.m_Param.m_GrpColMode = mode;
    d.device.m_Param.m_GrpColPerPage = perPage;
    d.device.m_Param.m_PageFit = 0;
    d.facts.m_GroupSizes = sizes;
    d.facts.m_GroupCnt = int(sizes.size());
    d.facts.m_MaxGroupSize = int(*std::max_element(sizes.begin(), sizes.end()));
    return d;
}

int groupWidth(const CMatchPlanData& d, int size)
{
    const CMatchplanParam& p = d.device.m_Param;
    return size * p.m_xWidth + 2 * p.m_xSetWidth + p.m_xRankWidth + p.m_xNameWidth;
}

}  // namespace

struct ColumnModeCase
{
    const char* name;
    int mode, perPage;
    int width, height;  // in group widths and rows of groups of four
    int columns;
};

class GroupColumnModes : public ::testing::TestWithParam<ColumnModeCase>
{};

TEST_P(GroupColumnModes, ChooseHowManyGroupsStandSideBySide)
{
    const ColumnModeCase& c = GetParam();
    CMatchPlanData d = fitGroups({4, 4, 4, 4, 4, 4}, c.mode, c.perPage);
    const CMatchplanParam& p = d.device.m_Param;
    const int W = c.width * groupWidth(d, 4) + (c.width - 1) * p.m_xWidth;
    const int H = p.m_yTitleHeight + c.height * (p.m_yHeight + 5 * p.m_yHeight);
    CSheetFit fit(d);
    EXPECT_EQ(fit.FitGroupsToPage(W, H), 0);
    EXPECT_EQ(fit.Layout().m_GrpColPerPage, c.columns);
}

INSTANTIATE_TEST_SUITE_P(Fit, GroupColumnModes,
                         ::testing::Values(
                             // Automatic: as few columns as the height allows (six groups in three rows of two).
                             ColumnModeCase{"Automatic", 0, 1, 6, 3, 2},
                             // Maximum 2: the groups do not fit in height, two is the most.
                             ColumnModeCase{"Maximum", 1, 2, 6, 1, 2},
                             // Minimum 3: never fewer than three even when one column would fit.
                             ColumnModeCase{"Minimum", 2, 3, 6, 6, 3},
                             // Exactly two.
                             ColumnModeCase{"Exact", 3, 2, 6, 6, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SheetFit, GroupsThatDoNotFitAtTheFewestColumns)
{
    CMatchPlanData d = fitGroups({4, 4, 4}, 3, 2);
    const int two = 2 * groupWidth(d, 4) + d.device.m_Param.m_xWidth;
    d.device.m_PageWidth = two * 80 / 100;  // 20 percent too narrow
    d.device.m_PageHeight = 100000;
    EXPECT_EQ(CSheetFit(d).FitGroupsToWindow(), -1);

    CMatchPlanData e = fitGroups({4, 4, 4}, 3, 2);
    const int width = e.device.m_Param.m_xNameWidth;
    e.device.m_PageWidth = two * 95 / 100;  // 5 percent: the widths shrink
    e.device.m_PageHeight = 100000;
    CSheetFit fit(e);
    EXPECT_EQ(fit.FitGroupsToWindow(), 0);
    EXPECT_LT(fit.Layout().m_xNameWidth, width);
    EXPECT_GE(fit.Layout().m_xNameWidth, width * 90 / 100);
    EXPECT_LE(fit.GetGroupSheetWidth(), e.device.m_PageWidth + 4);
}

// Tall groups shrink to the page, heights and fonts alike, but only while they stay readable:
// names down to 8 pt, the other texts to 6.5 pt; a layout that small already does not shrink.
TEST(SheetFit, PageFitShrinksHeightsAndFontsOfTallGroupsDownToAReadableSize)
{
    struct Case
    {
        const char* what;
        int pagePercent;  // of the height the groups need
        int nameFont;     // 0: the layout's (11 pt)
        int heightPercent;
    };
    const Case cases[] = {
        {"a little too tall: shrunk to the page", 90, 0, 90},
        {"half the page: names stop at 8 pt of 11", 50, 0, 73},
        {"names of 8 pt already: not shrunk", 50, 80, 100},
    };
    for (const Case& c : cases) {
        CMatchPlanData d = fitGroups({4, 4}, 3, 2);
        d.device.m_Param.m_PageFit = 1;
        if (c.nameFont)
            d.device.m_Param.m_Name.height = c.nameFont;
        const CMatchplanParam& p = d.device.m_Param;
        const int needed = 5 * p.m_yHeight + p.m_yFootHeight + p.m_yTitleHeight + p.m_yHeight;
        const int rowHeight = p.m_yHeight;
        const int nameFont = p.m_Name.height;
        CSheetFit fit(d);
        EXPECT_EQ(fit.FitGroupsToPage(100000, needed * c.pagePercent / 100), 0) << c.what;
        const CMatchplanParam& f = fit.Layout();
        EXPECT_EQ(f.m_yHeight, rowHeight * c.heightPercent / 100) << c.what;
        EXPECT_EQ(f.m_Name.height, nameFont * c.heightPercent / 100) << c.what;
        EXPECT_GE(f.m_Name.height, 80) << c.what;
        for (int font : {f.m_Club.height, f.m_Pos.height, f.m_Result.height, f.m_Set.height, f.m_Rank.height})
            EXPECT_GE(font, 65) << c.what;
    }
}

TEST(SheetFit, SwissOnAMonitorShrinksByATenthAtMost)
{
    struct Case
    {
        int percent;
        bool shrinks;
    };
    for (const Case c : {Case{95, true}, Case{80, false}}) {
        CMatchPlanData d;
        d.device.m_Param.GetDefParam(3, 0, 2);
        d.device.m_Param.m_PageFit = 1;
        d.facts.ResizeRows(20);
        const CMatchplanParam& p = d.device.m_Param;
        const int needed = p.m_yTitleHeight + 21 * p.m_yHeight + p.m_yFootHeight;
        const int font = p.m_Name.height;
        CSheetFit fit(d);
        fit.FitSwissToPage(needed * c.percent / 100);
        EXPECT_EQ(fit.Layout().m_Name.height < font, c.shrinks) << c.percent;
    }
}

TEST(SheetFit, EliminationPageWithThirdPlaceLeavesRoomForIt)
{
    CMatchPlanData d;
    d.facts.m_PlayMode = kKoPlan;
    d.device.m_Device = kMonitor;
    d.device.m_Param.GetDefParam(0, 0, 2);
    d.device.m_Param.m_curPosPerPage = 16;
    d.device.m_Param.m_curRndPerPage = 5;
    d.facts.m_FieldSize = 8;
    d.facts.m_RoundCnt = 3;
    d.facts.m_bThirdPlace = true;
    CSheetPage page;
    page.ko = KoPrint{0, 3, 0, 8};
    d.device.m_PageWidth = 1000;
    d.device.m_PageHeight = 19 * 30 + d.device.m_Param.m_yTitleHeight + d.device.m_Param.m_yFootHeight;
    CSheetFit(d, page).FitKoPage();
    // F = h / 2: 16 + 3 rows share the height.
    const CMatchplanParam& p = page.Layout(d);
    EXPECT_EQ(p.m_yHeight, 30);
    // The name column and three further columns fill the width.
    EXPECT_NEAR(p.m_xNameWidth + 3 * p.m_xWidth, 1000, 4);
}

TEST(SheetFit, StretchingASmallSheetNeverShrinks)
{
    CMatchPlanData d;
    d.facts.m_PlayMode = kKoPlan;
    d.device.m_Param.GetDefParam(0, 0, 0);
    d.facts.m_FieldSize = 4;
    d.facts.m_RoundCnt = 2;
    d.device.m_PageWidth = 2000;
    d.device.m_PageHeight = 100;
    CSheetFit fit(d);
    fit.ComputeSheetExtent();
    EXPECT_GT(fit.Layout().m_xWidth, 220);
    EXPECT_EQ(fit.Layout().m_yHeight, 36);
}

TEST(SheetFit, SheetExtentByPlanType)
{
    CMatchPlanData d;
    d.device.m_Param.GetDefParam(0, 0, 0);
    d.device.m_Param.m_PageFit = 0;
    EXPECT_EQ(CSheetFit(d).ComputeSheetExtent().width(), 200);
    d.facts.m_PlayMode = kDoubleKoPlan;
    d.facts.m_FieldSize = 8;
    d.facts.m_RoundCnt = 3;
    d.facts.m_LoserRoundCnt = 4;
    d.facts.ResizeGames(16);
    const CMatchplanParam& p = d.device.m_Param;
    EXPECT_EQ(CSheetFit(d).ComputeSheetExtent().width(),
              9 * p.m_xWidth + p.m_xNameWidth + p.m_xLeftOfs + p.m_xRightOfs);
    // A second final adds a column and a row.
    d.facts.m_Cells[14].GameID = 99;
    const QSize extent = CSheetFit(d).ComputeSheetExtent();
    EXPECT_EQ(extent.width(), 10 * p.m_xWidth + p.m_xNameWidth + p.m_xLeftOfs + p.m_xRightOfs);
    EXPECT_EQ(extent.height(), 10 * p.m_yHeight + p.m_yTitleHeight + p.m_yTopOfs);
}

// Fitting used to write the fitted widths and heights into the sheet's own
// parameters, so what a device drew depended on what had been fitted before
// (and fitting again fitted the fitted). It now fits the page's layout: the
// page holds a layout of its own (the sheet is const to it), and fitting a
// fresh page of the same sheet gives the same layout.
TEST(SheetFit, FittingGivesThePageItsLayoutAndFitsAgainAlike)
{
    struct Case
    {
        const char* what;
        std::function<CMatchPlanData()> sheet;
        std::function<void(CSheetFit&)> fit;
    };
    const auto bracket = [](int device) {
        CMatchPlanData d;
        d.facts.m_PlayMode = kKoPlan;
        d.device.m_Device = device;
        d.device.m_Param.GetDefParam(kKoPlan, 0, device);
        d.device.m_Param.m_PageFit = 1;
        d.device.m_Param.m_curPosPerPage = 16;
        d.device.m_Param.m_curRndPerPage = 5;
        d.facts.m_FieldSize = 8;
        d.facts.m_RoundCnt = 3;
        d.device.m_PageWidth = 2000;
        d.device.m_PageHeight = 900;
        return d;
    };
    const Case cases[] = {
        {"a bracket stretched to the window", [&] { return bracket(kDisplay); },
         [](CSheetFit& f) { f.ComputeSheetExtent(); }},
        {"a bracket fitted to a monitor", [&] { return bracket(kMonitor); },
         [](CSheetFit& f) { f.ComputeSheetExtent(); }},
        {"groups narrowed to the window",
         [] {
             CMatchPlanData d = fitGroups({4, 4, 4}, 3, 2);
             d.device.m_Param.m_PageFit = 1;
             d.device.m_PageWidth = (2 * groupWidth(d, 4) + d.device.m_Param.m_xWidth) * 95 / 100;
             d.device.m_PageHeight = 100000;
             return d;
         },
         [](CSheetFit& f) { f.ComputeSheetExtent(); }},
        {"groups shrunk to a printed page",
         [] {
             CMatchPlanData d = fitGroups({4, 4}, 3, 2);
             d.device.m_Param.m_PageFit = 1;
             d.device.m_PageWidth = 100000;
             d.device.m_PageHeight = 6 * d.device.m_Param.m_yHeight;
             return d;
         },
         [](CSheetFit& f) { f.FitGroupsToPage(0, 0); }},
        {"a Swiss table shrunk to a monitor",
         [] {
             CMatchPlanData d;
             d.facts.m_PlayMode = kSwissPlan;
             d.device.m_Device = kMonitor;
             d.device.m_Param.GetDefParam(kSwissPlan, 0, kMonitor);
             d.device.m_Param.m_PageFit = 1;
             d.facts.ResizeRows(20);
             const CMatchplanParam& p = d.device.m_Param;
             d.device.m_PageWidth = 3000;
             d.device.m_PageHeight = (p.m_yTitleHeight + 21 * p.m_yHeight + p.m_yFootHeight) * 95 / 100;
             return d;
         },
         [](CSheetFit& f) { f.ComputeSheetExtent(); }},
    };
    for (const Case& c : cases) {
        const CMatchPlanData d = c.sheet();
        const CMatchplanParam asRead = d.device.m_Param;
        CSheetPage page;
        page.ko = KoPrint{0, 3, 0, 8};
        page.lastGroup = 2;
        CSheetPage again = page;
        {
            CSheetFit fit(d, page);
            c.fit(fit);
        }
        ASSERT_TRUE(page.fitted.has_value()) << c.what;
        EXPECT_FALSE(*page.fitted == asRead) << c.what << ": the page holds what fitting gave";
        {
            CSheetFit fit(d, again);
            c.fit(fit);
        }
        EXPECT_TRUE(again.Layout(d) == page.Layout(d)) << c.what << ": fitting again gives the same";
    }
}

struct ZeroCase
{
    const char* name;
    int kind, device;
    int CMatchplanParam::*member;
    const char* label;
};

class LayoutZero : public ::testing::TestWithParam<ZeroCase>
{};

TEST_P(LayoutZero, IsRefusedWithItsNameAndMendedBeforeDrawing)
{
    const ZeroCase& c = GetParam();
    CMatchplanParam p;
    p.GetDefParam(c.kind, 0, c.device);
    EXPECT_TRUE(CheckLayoutValues(p).isEmpty());
    const int value = p.*c.member;
    p.*c.member = 0;
    const QString message = CheckLayoutValues(p);
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.label))) << message.toStdString();
    EXPECT_TRUE(GuardLayout(p));
    EXPECT_EQ(p.*c.member, value);
    EXPECT_FALSE(GuardLayout(p));
}

INSTANTIATE_TEST_SUITE_P(
    Values, LayoutZero,
    ::testing::Values(ZeroCase{"RowHeight", 0, 0, &CMatchplanParam::m_yHeight, "Zeilenhöhe"},
                      ZeroCase{"ColumnWidth", 2, 1, &CMatchplanParam::m_xWidth, "Spaltenbreite sonst"},
                      ZeroCase{"Positions", 0, 1, &CMatchplanParam::m_PosPerPage1, "Positionen pro Seite"},
                      ZeroCase{"PortraitRounds", 2, 1, &CMatchplanParam::m_RndPerPage2, "Runden pro Seite"},
                      ZeroCase{"GroupColumns", 1, 1, &CMatchplanParam::m_GrpColPerPage, "Gruppen nebeneinander"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutZeroOnly, ValuesAKindDoesNotUseAreNotAsked)
{
    CMatchplanParam p;
    p.GetDefParam(1, 0, 0);  // groups keep no page values of brackets
    p.m_PosPerPage1 = 0;
    EXPECT_TRUE(CheckLayoutValues(p).isEmpty());
}
