// Page division of draw sheets: the page tables of single and double
// elimination and Swiss sheets, group pages, the page capacity, and sheets
// with one or two rounds per page.

#include "drawsheets/MatchPlanData.h"
#include "drawsheets/SheetPages.h"

#include <gtest/gtest.h>

using namespace zor::drawsheets;

// Pages in failure messages (found by the records' namespace).
namespace zor::drawsheets {

inline void PrintTo(const KoPrint& p, std::ostream* os)
{
    *os << "(" << p.FirstRound << "," << p.LastRound << "," << p.FirstPos << "," << p.PosCount << ")";
}

inline void PrintTo(const DoubleKoPrint& p, std::ostream* os)
{
    *os << "W(" << p.FirstRound << "," << p.LastRound << "," << p.FirstPos << "," << p.PosCount << ") L("
        << p.FirstLoserRound << "," << p.LastLoserRound << "," << p.FirstLoserPos << "," << p.LoserPosCount << ") F("
        << p.FirstFinal << "," << p.LastFinal << ")";
}

}  // namespace zor::drawsheets

namespace {

// An elimination sheet of bracket size F with a fixed page capacity.
CMatchPlanData pagesKo(int F, int positionsPerPage, int roundsPerPage)
{
    CMatchPlanData d;
    d.device.m_Param.GetDefParam(0, 0, 1);
    d.device.m_Param.m_PosPerPageFit = 0;
    d.device.m_Param.m_RndPerPageFit = 0;
    d.device.m_Param.m_PosPerPage1 = positionsPerPage;
    d.device.m_Param.m_RndPerPage1 = roundsPerPage;
    d.facts.m_FieldSize = F;
    int R = 0;
    while ((1 << R) < F)
        ++R;
    d.facts.m_RoundCnt = R;
    d.facts.m_LoserRoundCnt = std::max(2 * R - 2, 0);
    d.device.m_PageHeight = 1900;
    d.device.m_PageWidth = 2700;
    return d;
}

DoubleKoPrint winners(int a, int e, int first, int count)
{
    DoubleKoPrint p;
    p.FirstRound = a;
    p.LastRound = e;
    p.FirstPos = first;
    p.PosCount = count;
    return p;
}

DoubleKoPrint losers(int a, int c, int first, int count)
{
    DoubleKoPrint p;
    p.FirstLoserRound = a;
    p.LastLoserRound = c;
    p.FirstLoserPos = first;
    p.LoserPosCount = count;
    return p;
}

}  // namespace

struct KoPagesCase
{
    const char* name;
    int F, positionsPerPage, roundsPerPage;
    QList<KoPrint> pages;
};

class KoPageTable : public ::testing::TestWithParam<KoPagesCase>
{};

TEST_P(KoPageTable, BlocksOfRoundsRepeatTheirLastColumn)
{
    const KoPagesCase& c = GetParam();
    CMatchPlanData d = pagesKo(c.F, c.positionsPerPage, c.roundsPerPage);
    const int count = CSheetPages(d).PrepareKoPages(c.F);
    EXPECT_EQ(count, c.pages.size());
    EXPECT_EQ(d.device.m_KoPages, c.pages);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, KoPageTable,
    ::testing::Values(
        // 64 entrants, 16 positions and 4 rounds a page: four pages of rounds
        // 0-3, then one page of 8 positions for rounds 3-6 (round 3 again).
        KoPagesCase{
            "Field64", 64, 16, 4, {{0, 3, 0, 16}, {0, 3, 16, 16}, {0, 3, 32, 16}, {0, 3, 48, 16}, {3, 6, 0, 8}}},
        // The whole bracket on one page.
        KoPagesCase{"Field8OnePage", 8, 16, 5, {{0, 3, 0, 8}}},
        // More positions than a page: the final and winner get a page of their own.
        KoPagesCase{"Field32FinalPage", 32, 16, 6, {{0, 4, 0, 16}, {0, 4, 16, 16}, {4, 5, 0, 2}}},
        // One round a page: each column once, never the same block again.
        KoPagesCase{"OneRoundPerPage", 8, 8, 1, {{0, 0, 0, 8}, {1, 1, 0, 4}, {2, 2, 0, 2}, {3, 3, 0, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetPages, DoubleEliminationPagesOfAFieldOfEight)
{
    CMatchPlanData d = pagesKo(8, 16, 5);
    const int count = CSheetPages(d).PrepareDoubleKoPages(8);
    DoubleKoPrint first = winners(0, 2, 0, 8);
    first.FirstFinal = 0;
    first.LastFinal = 1;  // both finals' columns fit beside the winners' bracket
    const QList<DoubleKoPrint> expected{first, losers(0, 3, 0, 8), losers(3, 4, 0, 2)};
    EXPECT_EQ(count, 3);
    EXPECT_EQ(d.device.m_DoubleKoPages, expected);
}

// A field of 8 (three winners' rounds): the finals columns left beside the winners'
// bracket decide whether the finals get one more page and what it shows.
TEST(SheetPages, DoubleEliminationFinalsGetOneMorePageWhenTheyDoNotFit)
{
    struct Case
    {
        const char* what;
        int roundsPerPage;
        bool secondFinal;
        int lastFinal;          // on the winners' last page
        QList<int> finalsPage;  // winners' first, last; finals' first, last; empty: no page
    };
    const Case cases[] = {
        {"no finals column, second final", 3, true, -1, {2, 3, 0, 2}},
        {"no finals column", 3, false, -1, {2, 3, 0, 1}},
        {"one finals column, second final", 4, true, 0, {4, 3, 0, 2}},
        {"one finals column", 4, false, 0, {4, 3, 0, 1}},
        {"two finals columns, second final", 5, true, 1, {4, 3, 1, 2}},
        {"two finals columns", 5, false, 1, {}},
        {"three finals columns, second final", 6, true, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMatchPlanData d = pagesKo(8, 16, c.roundsPerPage);
        d.facts.m_bSecondFinal = c.secondFinal;
        CSheetPages pages(d);
        pages.SetPageCapacity();
        const int expected = c.finalsPage.isEmpty() ? 1 : 2;
        EXPECT_EQ(pages.BuildDoubleKoPages(8, 0), expected);
        ASSERT_EQ(d.device.m_DoubleKoPages.size(), expected);
        DoubleKoPrint last = winners(0, 2, 0, 8);
        last.FirstFinal = 0;
        last.LastFinal = c.lastFinal;
        EXPECT_EQ(d.device.m_DoubleKoPages[0], last);
        if (c.finalsPage.isEmpty())
            continue;
        DoubleKoPrint finals = winners(c.finalsPage[0], c.finalsPage[1], 0, 2);
        finals.FirstFinal = c.finalsPage[2];
        finals.LastFinal = c.finalsPage[3];
        EXPECT_EQ(d.device.m_DoubleKoPages[1], finals);
    }
}

// No page part holds more columns than the page holds rounds; a field of 64
// at two positions a page takes several pages a round and its last block all six rounds.
TEST(SheetPages, DoubleEliminationPagePartsHoldNoMoreColumnsThanRounds)
{
    for (const int F : {16, 64}) {
        CMatchPlanData d = F == 64 ? pagesKo(F, 2, 3) : pagesKo(F, 16, 5);
        d.device.m_PageWidth = 1850;
        const int pages = CSheetPages(d).PrepareDoubleKoPages(F, 0);
        const int rounds = F == 64 ? 6 : 5;
        EXPECT_EQ(d.device.m_Param.m_curRndPerPage, rounds) << F;
        EXPECT_EQ(pages, d.device.m_DoubleKoPages.size());
        for (const DoubleKoPrint& p : std::as_const(d.device.m_DoubleKoPages)) {
            const int finals = p.LastFinal >= p.FirstFinal ? p.LastFinal - p.FirstFinal + 1 : 0;
            const int main = p.LastRound >= p.FirstRound ? p.LastRound - p.FirstRound + 1 : 0;
            EXPECT_LE(main + finals, rounds) << F << " page " << p.FirstRound << ".." << p.LastRound << " finals "
                                             << p.FirstFinal << ".." << p.LastFinal;
        }
    }
}

// One round a page made the winners' pages, two rounds a page the losers'
// pages start the same block again for ever.
TEST(SheetPages, DoubleEliminationWithOneOrTwoRoundsPerPageEnds)
{
    for (int rounds : {1, 2}) {
        CMatchPlanData d = pagesKo(16, 16, rounds);
        const int count = CSheetPages(d).PrepareDoubleKoPages(16);
        EXPECT_EQ(count, d.device.m_DoubleKoPages.size()) << rounds;
        // Every losers' page shows a column, and the last one reaches the losers' final.
        int lastLoser = -1;
        for (const DoubleKoPrint& p : std::as_const(d.device.m_DoubleKoPages)) {
            if (p.LoserPosCount == 0)
                continue;
            EXPECT_GE(p.LastLoserRound, p.FirstLoserRound) << rounds;
            EXPECT_GT(p.LastLoserRound, lastLoser) << rounds;
            lastLoser = p.LastLoserRound;
        }
        EXPECT_EQ(lastLoser, d.facts.m_LoserRoundCnt) << rounds;
    }
}

TEST(SheetPages, PageCapacityFromTheRoomOfThePage)
{
    CMatchPlanData d = pagesKo(64, 16, 4);
    d.device.m_Param.m_PosPerPageFit = 1;
    d.device.m_Param.m_RndPerPageFit = 1;
    const CMatchplanParam& p = d.device.m_Param;
    // Room for 30 rows: 32 positions, 6 rounds.
    CSheetPages(d).SetPageCapacity(30 * p.m_yHeight + p.m_yFootHeight + p.m_yTitleHeight);
    EXPECT_EQ(d.device.m_Param.m_curPosPerPage, 32);
    EXPECT_EQ(d.device.m_Param.m_curRndPerPage, 6);
    // Room for 3 rows: 2 positions and at least 2 rounds.
    CSheetPages(d).SetPageCapacity(3 * p.m_yHeight + p.m_yFootHeight + p.m_yTitleHeight);
    EXPECT_EQ(d.device.m_Param.m_curPosPerPage, 2);
    EXPECT_EQ(d.device.m_Param.m_curRndPerPage, 2);
    // Each step of the row count, on both sides of its bound.
    struct Step
    {
        int rows, positions, rounds;
    };
    for (const Step& s : {Step{4, 4, 3}, Step{6, 4, 3}, Step{7, 8, 4}, Step{13, 8, 4}, Step{14, 16, 5}, Step{27, 16, 5},
                          Step{28, 32, 6}, Step{55, 32, 6}, Step{56, 64, 7}, Step{200, 64, 7}}) {
        CSheetPages(d).SetPageCapacity(s.rows * p.m_yHeight + p.m_yFootHeight + p.m_yTitleHeight);
        EXPECT_EQ(d.device.m_Param.m_curPosPerPage, s.positions) << s.rows << " rows";
        EXPECT_EQ(d.device.m_Param.m_curRndPerPage, s.rounds) << s.rows << " rows";
    }
    // Portrait takes the second pair.
    d.device.m_Param.m_PosPerPageFit = d.device.m_Param.m_RndPerPageFit = 0;
    d.device.m_Param.m_PosPerPage2 = 8;
    d.device.m_Param.m_RndPerPage2 = 3;
    d.device.m_Orientation = 1;
    CSheetPages(d).SetPageCapacity();
    EXPECT_EQ(d.device.m_Param.m_curPosPerPage, 8);
    EXPECT_EQ(d.device.m_Param.m_curRndPerPage, 3);
}

// Stored sets with 0 divided by zero or built endless page tables.
TEST(SheetPages, ZeroLayoutValuesStillMakePages)
{
    CMatchPlanData d = pagesKo(16, 0, 0);
    d.device.m_Param.m_yHeight = 0;
    // Two positions and one round a page: 8 + 4 + 2 + 1 pages and the winner's.
    EXPECT_EQ(CSheetPages(d).PrepareKoPages(16), 16);
    EXPECT_EQ(d.device.m_KoPages.first(), (KoPrint{0, 0, 0, 2}));
    EXPECT_EQ(d.device.m_KoPages.last(), (KoPrint{4, 4, 0, 1}));
    d.device.m_Param.m_PosPerPageFit = 1;
    d.device.m_KoPages.clear();
    EXPECT_GT(CSheetPages(d).PrepareKoPages(16), 0);
}

TEST(SheetPages, SkipsALaterBlockWhoseFirstColumnIsEmpty)
{
    CMatchPlanData d = pagesKo(64, 16, 4);
    d.choices.m_SkipEmptyPages = 1;
    d.facts.ResizePositions(127);
    for (int i = 0; i < 64; ++i)
        d.facts.m_Slots[i].PartID = 100 + i;
    // Round column 3 (first slot 64 + 32 + 16 = 112) has no winners yet.
    EXPECT_EQ(CSheetPages(d).PrepareKoPages(64), 4);
    d.facts.m_Slots[112].PartID = 100;
    d.device.m_KoPages.clear();
    EXPECT_EQ(CSheetPages(d).PrepareKoPages(64), 5);
}

TEST(SheetPages, EmptyChecksFollowTheSlotLayout)
{
    CMatchPlanData d = pagesKo(8, 16, 5);
    d.facts.ResizePositions(4 * 8 + 6);
    const CSheetPages pages(d);
    EXPECT_TRUE(pages.IsFinalEmpty(0));
    d.facts.m_Slots[4 * 8 - 4].PartID = 7;  // the losers' finalist
    EXPECT_FALSE(pages.IsFinalEmpty(0));
    EXPECT_TRUE(pages.IsFinalEmpty(1));
    d.facts.m_Slots[4 * 8 - 3].PartID = 7;  // winner of the first final
    EXPECT_FALSE(pages.IsFinalEmpty(1));
    // Losers' column 2 begins after 4 + 4 slots from 2F - 1.
    EXPECT_TRUE(pages.IsLoserRoundEmpty(2, 2));
    d.facts.m_Slots[15 + 8].PartID = 9;
    EXPECT_FALSE(pages.IsLoserRoundEmpty(2, 2));
    // The last losers' column counts the placement slots when they are played.
    d.facts.m_bPlacementGames = true;
    d.facts.m_Slots[4 * 8 + 1].PartID = 3;
    EXPECT_FALSE(pages.IsLoserRoundEmpty(2, 3));
    d.facts.m_bPlacementGames = false;
    EXPECT_TRUE(pages.IsLoserRoundEmpty(2, 3));
}

TEST(SheetPages, SwissPagesByRowsAndRounds)
{
    CMatchPlanData d;
    d.device.m_Param.GetDefParam(3, 0, 1);
    d.facts.m_PlayMode = kSwissPlan;
    d.facts.m_RoundCnt = 7;
    d.facts.ResizeRows(30);
    const CMatchplanParam& p = d.device.m_Param;
    // Rows: title, heading and foot plus 20 rows on the first page.
    const int height = p.m_yTitleHeight + p.m_yHeight + p.m_yFootHeight + 20 * p.m_yHeight;
    // Columns: name, wins, Buchholz and rank plus four rounds.
    const int width = p.m_xRankWidth + 2 * p.m_xSetWidth + p.m_xNameWidth + 4 * 2 * p.m_xWidth;
    const int count = CSheetPages(d).BuildSwissPages(width, height);
    const QList<KoPrint> expected{{0, 4, 0, 20}, {0, 4, 20, 30}, {4, 7, 0, 20}, {4, 7, 20, 30}};
    EXPECT_EQ(count, 4);
    EXPECT_EQ(d.device.m_KoPages, expected);
}

TEST(SheetPages, SwissRowTallerThanThePageGetsItsOwnPage)
{
    CMatchPlanData d;
    d.device.m_Param.GetDefParam(3, 0, 1);
    d.facts.m_RoundCnt = 2;
    d.facts.ResizeRows(3);
    const int count = CSheetPages(d).BuildSwissPages(100000, 10);
    EXPECT_EQ(count, 3);
    for (const KoPrint& page : std::as_const(d.device.m_KoPages))
        EXPECT_EQ(page.PosCount - page.FirstPos, 1);
}

TEST(SheetPages, GroupPagesByRowsOfGroups)
{
    CMatchPlanData d;
    d.device.m_Param.GetDefParam(1, 0, 1);
    d.device.m_Param.m_GrpColPerPage = 2;
    d.facts.m_GroupCnt = 5;
    d.facts.m_GroupSizes = {4, 4, 4, 4, 3};
    d.facts.m_MaxGroupSize = 4;
    const CMatchplanParam& p = d.device.m_Param;
    const int row = 5 * p.m_yHeight;  // a row of groups of four
    // Two rows of groups on a page, the third row on a second one.
    const int height = p.m_yTitleHeight + p.m_yFootHeight + 2 * (p.m_yHeight + row);
    EXPECT_EQ(CSheetPages(d).GetGroupPageCount(height), 2);
    EXPECT_EQ(CSheetPages(d).GetGroupPageCount(100000), 1);
    // Never more pages than groups.
    EXPECT_EQ(CSheetPages(d).GetGroupPageCount(1), 3);
}
