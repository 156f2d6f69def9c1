// The group sheet on a recording canvas: cells read by the positions of both
// entries (a withdrawn entrant's row stays empty and takes its own position),
// taken-over results in grey, table and start marks of open games, the
// tie-break under the sums, the game list below the table, and the groups of
// a monitor page.

#include "SheetTestUtil.h"
#include "TableSheetTestUtil.h"

#include "drawsheets/GroupSheetLoader.h"
#include "drawsheets/GroupSheetPainter.h"

#include <utility>

using namespace zor::drawsheets;
using namespace sheettest;

namespace {

constexpr zor::canvas::Colour kGrey = zor::canvas::Rgb(128, 128, 128);
constexpr zor::canvas::Colour kBlue = zor::canvas::Rgb(0, 0, 255);
constexpr zor::canvas::Colour kGreen = zor::canvas::Rgb(128, 255, 128);

class GroupSheet : public SheetTest
{
protected:
    void Draw(CMatchPlanData& d)
    {
        fonts.Prepare(canvas.IsPrinting(), d.device.m_Param);
        layout = CSheetLayout();
        CGroupSheetPainter painter(canvas, d, fonts, &layout);
        CSheetPage shown;
        shown.monitorPage = monitorPage;
        painter.SetPage(shown);
        painter.DrawGroupPlan(QStringLiteral("Damen"));
        page = painter.Page();
    }
    QList<Recorded> Cell(const CMatchPlanData& d, int g, int a, int b) const
    {
        return TextsIn(canvas, layout.m_GameRects[CGroupSheetLoader::CellSlot(d.facts.m_MaxGroupSize, g, a, b)]);
    }
    QStringList CellTexts(const CMatchPlanData& d, int g, int a, int b) const { return TextsOf(Cell(d, g, a, b)); }

    CRecordingCanvas canvas = TableScreenCanvas();
    CSheetFonts fonts;
    CSheetLayout layout;  // the hit areas of the last drawing
    CSheetPage page;      // the page it chose
    int monitorPage = 0;  // the page a monitor shows
};

// One drawn group of positions by hand: s positions, rows in the given
// order of positions, "*" on the diagonal.
CMatchPlanData handGroup(const QList<int>& rowPositions, int size)
{
    CMatchPlanData d;
    ScreenLayout(d, kGroupPlan);
    d.facts.m_HasStatus = true;
    d.facts.m_GroupCnt = 1;
    d.facts.m_GroupNums = {1};
    d.facts.m_GroupSizes = {unsigned(size)};
    d.facts.m_MaxGroupSize = size;
    d.facts.ResizeRows(size);
    d.facts.ResizeCells(size * size);
    d.facts.m_GroupGames = {{}};
    for (int k = 0; k < rowPositions.size(); ++k) {
        const int a = rowPositions[k];
        d.facts.m_Slots[k].Position = a;
        d.facts.m_Slots[k].PartID = 100 + a;
        d.facts.m_Slots[k].Name = QStringLiteral("Spieler %1").arg(a);
        d.facts.m_Cells[CGroupSheetLoader::CellSlot(size, 0, a, a)].CellText = QStringLiteral("*");
    }
    return d;
}

}  // namespace

// Positions were taken to run without gaps: with position 2 withdrawn the
// last row showed a second "4" and read the cells before the group's own.
TEST_F(GroupSheet, WithdrawnEntrantKeepsEveryResultInItsCell)
{
    const long comp = Comp("Damen", kGroupPlan, true, {{"GroupCnt", I(1)}});
    const long sub = Sub(comp, 1, 4);
    const long p1 = Entry(comp, sub, 1, "Eins");
    const long p3 = Entry(comp, sub, 3, "Drei");
    const long p4 = Entry(comp, sub, 4, "Vier",
                          {{"SetsOrGamesWon", I(6)},
                           {"SetsOrGamesLost", I(1)},
                           {"GamesOrPointsWon", I(2)},
                           {"GamesOrPointsLost", I(0)},
                           {"Rank", I(1)}});
    Game(sub, 1, 1, p3, p4, 3, 1, {{"ResultTakenOver", COleVariant::Bool(true)}});
    Game(sub, 2, 1, p1, p4, 0, 3);
    Game(sub, 3, 1, p1, p3, -1, -1, {{"Table1", L(5)}});
    ASSERT_TRUE(Load(comp));
    ScreenLayout(data, kGroupPlan);
    Draw(data);

    // Rows by position, the empty slot (row slot 3) as position 2.
    EXPECT_EQ(CGroupSheetPainter::GroupRows(data, 0),
              (QList<CGroupSheetPainter::GroupRow>{{0, 1}, {3, 2}, {1, 3}, {2, 4}}));
    const int rowTop = layout.m_PosRects[0].top();
    EXPECT_EQ(layout.m_PosRects[3].top(), rowTop + data.device.m_Param.m_yHeight);
    EXPECT_EQ(layout.m_PosRects[1].top(), rowTop + 2 * data.device.m_Param.m_yHeight);
    EXPECT_EQ(TextsOf(TextsIn(canvas, layout.m_PosRects[3])), QStringList{QStringLiteral("2")});

    // Results by the positions of both entries; taken over in grey.
    ASSERT_EQ(Cell(data, 0, 3, 4).size(), 1);
    EXPECT_EQ(Cell(data, 0, 3, 4)[0].text, QStringLiteral("3:1"));
    EXPECT_EQ(Cell(data, 0, 3, 4)[0].colour, kGrey);
    EXPECT_EQ(Cell(data, 0, 4, 3)[0].text, QStringLiteral("1:3"));
    EXPECT_EQ(Cell(data, 0, 4, 3)[0].colour, kGrey);
    ASSERT_EQ(Cell(data, 0, 1, 4).size(), 1);
    EXPECT_EQ(Cell(data, 0, 1, 4)[0].text, QStringLiteral("0:3"));
    EXPECT_EQ(Cell(data, 0, 1, 4)[0].colour, zor::canvas::kBlack);
    EXPECT_EQ(CellTexts(data, 0, 4, 1), QStringList{QStringLiteral("3:0")});
    EXPECT_EQ(CellTexts(data, 0, 1, 1), QStringList{QStringLiteral("*")});
    // The open game called to table 5: white on blue in both cells.
    for (const auto& [a, b] : {std::pair{1, 3}, std::pair{3, 1}}) {
        const QList<Recorded> mark = Cell(data, 0, a, b);
        ASSERT_EQ(mark.size(), 1) << a << b;
        EXPECT_EQ(mark[0].text, QStringLiteral("5"));
        EXPECT_EQ(mark[0].colour, zor::canvas::kWhite);
        EXPECT_EQ(FillsIn(canvas, layout.m_GameRects[CGroupSheetLoader::CellSlot(4, 0, a, b)], kBlue), 1);
    }
    // Position 2's row and column stay empty.
    for (int c = 1; c <= 4; ++c) {
        EXPECT_TRUE(Cell(data, 0, 2, c).isEmpty()) << c;
        EXPECT_TRUE(Cell(data, 0, c, 2).isEmpty()) << c;
    }
    // Sums and rank of position 4 in their columns, right of the cells.
    const QRect row4 = layout.m_PosRects[2];
    const int sums = layout.m_GameRects[CGroupSheetLoader::CellSlot(4, 0, 4, 4)].right() + 1;
    const QRect sumsRow(sums, row4.top(), data.device.m_Param.m_xSetWidth * 2 + data.device.m_Param.m_xRankWidth,
                        row4.height());
    EXPECT_EQ(TextsOf(TextsIn(canvas, sumsRow)),
              (QStringList{QStringLiteral("6:1"), QStringLiteral("2:0"), QStringLiteral("1")}));
    EXPECT_NE(canvas.FindText(QStringLiteral("Gruppe 1")), nullptr);
}

TEST_F(GroupSheet, EntryBeyondItsGroupSizeIsReportedNotDrawnIntoAnotherColumn)
{
    const long comp = Comp("Herren", kGroupPlan, true, {{"GroupCnt", I(2)}});
    const long big = Sub(comp, 1, 4);
    const long small = Sub(comp, 2, 3);
    for (int pos = 1; pos <= 4; ++pos)
        Entry(comp, big, pos, "Voll");
    Entry(comp, small, 1, "Eins");
    Entry(comp, small, 4, "Vier");
    ASSERT_TRUE(Load(comp));
    ASSERT_EQ(data.outcome.m_Unplaced.size(), 1);
    EXPECT_TRUE(data.outcome.m_Unplaced[0].contains(QStringLiteral("Gruppe 2")));
    EXPECT_EQ(data.facts.m_Slots[4].Position, 1);
    EXPECT_EQ(data.facts.m_Slots[5].Position, 0);
}

TEST_F(GroupSheet, RowsByRankKeepTheirCellsUnderTheirColumns)
{
    CMatchPlanData d = handGroup({3, 1, 2}, 3);
    d.choices.m_SortForRanks = 1;
    d.choices.m_ShowStartTimes = 1;
    // Open game 1-2 planned at table 3; tie-break of the leader.
    d.facts.m_Cells[CGroupSheetLoader::CellSlot(3, 0, 1, 2)].StartTime = QStringLiteral(" 3;Mo 10:30");
    d.facts.m_Slots[0].SetsText = QStringLiteral("4:2");
    d.facts.m_Slots[0].TieBreak2 = QStringLiteral("Bälle +7");
    Draw(d);

    // Row 0 shows position 3; its "*" stands in column 3 of that row.
    EXPECT_EQ(CGroupSheetPainter::GroupRows(d, 0).first().position, 3);
    const QRect diagonal = layout.m_GameRects[CGroupSheetLoader::CellSlot(3, 0, 3, 3)];
    EXPECT_EQ(diagonal.top(), layout.m_PosRects[0].top());
    EXPECT_EQ(diagonal.left(),
              layout.m_GameRects[CGroupSheetLoader::CellSlot(3, 0, 1, 1)].left() + 2 * d.device.m_Param.m_xWidth);
    EXPECT_EQ(TextsOf(TextsIn(canvas, diagonal)), QStringList{QStringLiteral("*")});

    // The start mark: day high, time low, the planned table on green.
    const QRect open = layout.m_GameRects[CGroupSheetLoader::CellSlot(3, 0, 1, 2)];
    EXPECT_EQ(TextsOf(TextsIn(canvas, open)),
              (QStringList{QStringLiteral("Mo"), QStringLiteral("10:30"), QStringLiteral("3")}));
    EXPECT_EQ(FillsIn(canvas, open, kGreen), 1);
    EXPECT_TRUE(TextsIn(canvas, layout.m_GameRects[CGroupSheetLoader::CellSlot(3, 0, 2, 1)]).isEmpty());

    // Sum high in the row, its tie-break low in the Add font.
    const auto* sum = canvas.FindText(QStringLiteral("4:2"));
    const auto* note = canvas.FindText(QStringLiteral("Bälle +7"));
    ASSERT_TRUE(sum && note);
    const int top = layout.m_PosRects[0].top();
    const int h = d.device.m_Param.m_yHeight;
    EXPECT_EQ(sum->anchor.y(), top + h / 20);
    EXPECT_EQ(note->anchor, QPoint(sum->anchor.x(), top + h - h / 20));
    EXPECT_EQ(note->align.v, zor::canvas::VAlign::Bottom);
    EXPECT_EQ(note->font.tenthsOfPoint, d.device.m_Param.m_Add.height);

    // Without start times the open cell stays empty.
    canvas.Clear();
    d.choices.m_ShowStartTimes = 0;
    Draw(d);
    EXPECT_TRUE(TextsIn(canvas, open).isEmpty());
}

TEST_F(GroupSheet, GameListBelowTheGroupWithHitEntriesOncePerDrawing)
{
    CMatchPlanData d = handGroup({1, 2, 3}, 3);
    d.choices.m_ShowGamesBelow = 1;
    d.choices.m_ShowGamesLimit = 10;
    d.facts.m_GroupGames = {
        {{1, 501, 101, 102, QStringLiteral("Eins, Anna (TTC Nord)"), QStringLiteral("Zwei, Bea (SV Süd)"),
          QStringLiteral("3:1 (11:5, 9:11, 11:7, 11:3)")},
         {2, 502, 101, 103, QStringLiteral("Eins, Anna (TTC Nord)"), QStringLiteral("Drei, Cleo"), QString()}}};
    Draw(d);
    const auto* r1 = canvas.FindText(QStringLiteral("R 1:"));
    const auto* r2 = canvas.FindText(QStringLiteral("R 2:"));
    ASSERT_TRUE(r1 && r2);
    const int tableBottom = layout.m_PosRects[2].bottom() + 1;
    const int h = d.device.m_Param.m_yHeight;
    EXPECT_EQ(r1->anchor.y(), tableBottom + h / 4 + h / 4);
    EXPECT_EQ(r2->anchor.y(), r1->anchor.y() + h / 2 + h / 4);
    // Names without their club; the result from the first side.
    EXPECT_NE(canvas.FindText(QStringLiteral("Eins, Anna")), nullptr);
    EXPECT_NE(canvas.FindText(QStringLiteral("Zwei, Bea")), nullptr);
    EXPECT_EQ(canvas.FindText(QStringLiteral("Eins, Anna (TTC Nord)")), nullptr);
    EXPECT_NE(canvas.FindText(QStringLiteral("3:1 (11:5, 9:11, 11:7, 11:3)")), nullptr);

    // Four hit entries a game after the tables; a second drawing does not add more.
    ASSERT_EQ(layout.m_PartIDs.size(), 3 + 4);
    EXPECT_EQ(layout.m_PartIDs.mid(3), (QList<long>{101, 102, 101, 103}));
    EXPECT_EQ(layout.m_GameIDs.mid(9), (QList<long>{501, 501, 502, 502}));
    EXPECT_TRUE(layout.m_GameRects[9].contains(canvas.FindText(QStringLiteral("-"))->anchor));
    Draw(d);
    EXPECT_EQ(layout.m_PartIDs.size(), 3 + 4);
    EXPECT_EQ(layout.m_GameRects.size(), 9 + 4);

    // A largest group above the limit: no list, for any group.
    canvas.Clear();
    d.choices.m_ShowGamesLimit = 2;
    Draw(d);
    EXPECT_EQ(canvas.FindText(QStringLiteral("R 1:")), nullptr);
    EXPECT_EQ(layout.m_PartIDs.size(), 3);
    // A limit equal to the largest group still shows the list.
    canvas.Clear();
    d.choices.m_ShowGamesLimit = 3;
    Draw(d);
    EXPECT_NE(canvas.FindText(QStringLiteral("R 1:")), nullptr);
}

TEST(GroupSheetPages, MonitorPageRangesByTheCurrentPage)
{
    // Five groups of 4, one a row: a row takes 5 x 40 + 40; margins, title: 84.
    struct Case
    {
        int pageHeight, page, first, last;
    };
    const Case cases[] = {
        {600, 0, 0, 1},
        {600, 1, 2, 3},
        {600, 2, 4, 4},
        {600, 7, 4, 4},
        // Every row fits: one page of all groups.
        {2000, 0, 0, 4},
        {2000, 3, 0, 4},
        // A row higher than the page still makes a page of its own.
        {200, 0, 0, 0},
        {200, 3, 3, 3},
    };
    for (const Case& c : cases) {
        CMatchPlanData d;
        ScreenLayout(d, kGroupPlan);
        d.facts.m_GroupSizes = {4, 4, 4, 4, 4};
        d.facts.m_MaxGroupSize = 4;
        d.facts.m_GroupCnt = 5;
        d.device.m_PageHeight = c.pageHeight;
        const CSheetPage page = CGroupSheetPainter::MonitorPage(d, c.page);
        EXPECT_EQ(page.firstGroup, c.first) << c.pageHeight << " page " << c.page;
        EXPECT_EQ(page.lastGroup, c.last) << c.pageHeight << " page " << c.page;
    }
    // Two groups side by side: the rows are pairs of groups.
    CMatchPlanData d;
    ScreenLayout(d, kGroupPlan);
    d.device.m_Param.m_GrpColPerPage = 2;
    d.facts.m_GroupSizes = {4, 4, 4, 4, 3};
    d.facts.m_MaxGroupSize = 4;
    d.device.m_PageHeight = 400;
    const CSheetPage pair = CGroupSheetPainter::MonitorPage(d, 1);
    EXPECT_EQ(pair.firstGroup, 2);
    EXPECT_EQ(pair.lastGroup, 3);
}

TEST_F(GroupSheet, MonitorDrawsTheGroupsOfItsPage)
{
    CMatchPlanData d = handGroup({1, 2, 3, 4}, 4);
    d.facts.m_GroupNums = {1, 2, 3, 4, 5};
    d.facts.m_GroupSizes = {4, 4, 4, 4, 4};
    d.facts.m_GroupCnt = 5;
    d.facts.ResizeRows(20);
    d.facts.ResizeCells(80);
    d.facts.m_GroupGames = QList<QList<CMatchPlanData::GroupGame>>(5);
    d.device.m_bFitToWindow = true;
    monitorPage = 1;
    Draw(d);
    EXPECT_EQ(page.firstGroup, 2);
    EXPECT_EQ(page.lastGroup, 3);
    EXPECT_EQ(canvas.FindText(QStringLiteral("Gruppe 2")), nullptr);
    const auto* third = canvas.FindText(QStringLiteral("Gruppe 3"));
    const auto* fourth = canvas.FindText(QStringLiteral("Gruppe 4"));
    ASSERT_TRUE(third && fourth);
    EXPECT_EQ(canvas.FindText(QStringLiteral("Gruppe 5")), nullptr);
    // The page's first group at the top of the grid, the next one row of groups below.
    EXPECT_EQ(fourth->anchor.y() - third->anchor.y(), 5 * 40 + 40);
    // Only the drawn groups can be hit.
    EXPECT_TRUE(layout.m_PosRects[0].isNull());
    EXPECT_FALSE(layout.m_PosRects[8].isNull());
}

TEST_F(GroupSheet, NotDrawnShowsTheTitleAndTheTextOnScreenAndNothingOnPaper)
{
    for (const bool status : {false, true}) {
        CMatchPlanData d = handGroup({1, 2}, 2);
        d.facts.m_HasStatus = status;
        d.facts.m_GroupCnt = status ? 0 : 1;
        canvas.Clear();
        Draw(d);
        const auto* title = canvas.FindText(QStringLiteral("Damen"));
        const auto* text = canvas.FindText(QStringLiteral("Noch keine Auslosung durchgeführt"));
        ASSERT_TRUE(title && text) << status;
        EXPECT_EQ(text->colour, kBlue);
        EXPECT_EQ(text->anchor.y(), d.device.m_Param.m_yTopOfs + d.device.m_Param.m_yTitleHeight);
        EXPECT_TRUE(canvas.Of(Shape::Line).isEmpty());

        CRecordingCanvas paper(8, 16);
        CSheetFonts paperFonts;
        paperFonts.Prepare(true, d.device.m_Param);
        CGroupSheetPainter(paper, d, paperFonts).DrawGroupPlan(QStringLiteral("Damen"));
        EXPECT_TRUE(paper.All().isEmpty());
    }
}

TEST_F(GroupSheet, PaperDrawsTheRangeDownwardFromTheOrigin)
{
    CMatchPlanData d = handGroup({1, 2}, 2);
    d.device.m_Param.GetDefParam(kGroupPlan, 0, 1);
    d.device.m_Param.m_GrpColPerPage = 0;  // below 1: one group a row
    d.facts.m_GroupNums = {1, 2};
    d.facts.m_GroupSizes = {2, 2};
    d.facts.ResizeRows(4);
    d.facts.ResizeCells(8);
    CSheetPage both;
    both.firstGroup = 0;
    both.lastGroup = 1;
    CRecordingCanvas paper(8, 16);
    fonts.Prepare(true, d.device.m_Param);
    CGroupSheetPainter painter(paper, d, fonts);
    painter.SetPage(both);
    painter.SetOrigin(100, 300);
    painter.DrawGroupPlan(QStringLiteral("Damen"));
    // No title on paper; y grows downward as negative values.
    EXPECT_EQ(paper.FindText(QStringLiteral("Damen")), nullptr);
    const auto* first = paper.FindText(QStringLiteral("Gruppe 1"));
    const auto* second = paper.FindText(QStringLiteral("Gruppe 2"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->anchor.x(), 100 + d.device.m_Param.m_xNameOfs);
    EXPECT_EQ(second->anchor.x(), first->anchor.x());
    EXPECT_LT(first->anchor.y(), -300);
    EXPECT_EQ(second->anchor.y(), first->anchor.y() - (3 * 100 + 100));
    const QList<Recorded> frames = paper.Of(Shape::Rectangle);
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0].points[0], QPoint(100, -300));
}
