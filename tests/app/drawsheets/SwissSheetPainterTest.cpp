// The Swiss sheet on a recording canvas: opponents on green with their
// position, results from the row's side, the bye without an opponent, open
// games with their table, two-part results, the sums with their notes, and
// the rounds of a monitor page.

#include "SheetTestUtil.h"
#include "TableSheetTestUtil.h"

#include "drawsheets/SheetDrawing.h"
#include "drawsheets/SwissSheetPainter.h"

#include <algorithm>

using namespace zor::drawsheets;
using namespace sheettest;

namespace {

// Grey marks a result taken over from an earlier stage. Blue fills the result cell of a game
// called to a table and colours the not-drawn text, green lies under the opponent cells.
constexpr zor::canvas::Colour kSwissGrey = zor::canvas::Rgb(128, 128, 128);
constexpr zor::canvas::Colour kSwissBlue = zor::canvas::Rgb(0, 0, 255);
constexpr zor::canvas::Colour kSwissGreen = zor::canvas::Rgb(128, 255, 128);

class SwissSheet : public SheetTest
{
protected:
    // Draws one sheet and keeps what the checks need: the texts and fills in canvas, the hit areas
    // in layout, the page in page. The canvas is not cleared, so a test that draws twice has to do
    // that between the drawings.
    void Draw(CMatchPlanData& d)
    {
        fonts.Prepare(canvas.IsPrinting(), d.device.m_Param);
        // Starts from an empty layout, or the hit areas of an earlier drawing could pass for cells
        // of this one.
        layout = CSheetLayout();
        CSwissSheetPainter painter(canvas, d, fonts, &layout);
        CSheetPage shown;
        shown.monitorPage = monitorPage;
        painter.SetPage(shown);
        painter.DrawSwissPlan(QStringLiteral("Schweizer"));
        // Read after drawing, because only a page number goes in: the painter works out the rounds
        // and rows, and may fall back to the whole table.
        page = painter.Page();
    }
    QList<Recorded> Opponent(const CMatchPlanData& d, int k, int r) const
    {
        // Cells are stored row by row: with 2 rounds, row 4 in round 0 has index 0 + 2 * 4 = 8.
        // The row rectangles hold the opponent half of a round, the game rectangles the result
        // half.
        return TextsIn(canvas, layout.m_RowRects[r + d.facts.m_RoundCnt * k]);
    }
    QList<Recorded> Result(const CMatchPlanData& d, int k, int r) const
    {
        return TextsIn(canvas, layout.m_GameRects[r + d.facts.m_RoundCnt * k]);
    }
    // The texts of the wins, Buchholz or rank column (0, 1, 2) of row k.
    QList<Recorded> SumTexts(const CMatchPlanData& d, int k, int column) const
    {
        const CMatchplanParam& p = d.device.m_Param;
        const QRect name = layout.m_PosRects[k];
        // Each round takes two columns, opponent and result, so with 2 rounds the sums start four
        // column widths after the name. The sum columns have no hit areas of their own, so their
        // place is worked out here and has to follow the painter's.
        const int sums = name.left() + p.m_xNameWidth + 2 * d.facts.m_RoundCnt * p.m_xWidth;
        const int left = sums + column * p.m_xSetWidth;
        return TextsIn(canvas, QRect(left, name.top(), column == 2 ? p.m_xRankWidth : p.m_xSetWidth, name.height()));
    }
    QStringList Sum(const CMatchPlanData& d, int k, int column) const { return TextsOf(SumTexts(d, k, column)); }

    CRecordingCanvas canvas = TableScreenCanvas();
    CSheetFonts fonts;
    CSheetLayout layout;  // the hit areas of the last drawing
    CSheetPage page;      // the page it chose
    int monitorPage = 0;  // the page a monitor shows
};

// Builds a drawn sheet without a file: positions count from 1, PartIDs from 100, and the cells
// stay empty for the test to fill.
CMatchPlanData handSwiss(int rounds, int rows)
{
    CMatchPlanData d;
    ScreenLayout(d, kSwissPlan);
    // Without the status the painter would show the not-drawn text in place of the table.
    d.facts.m_HasStatus = true;
    d.facts.m_RoundCnt = rounds;
    d.facts.ResizeRows(rows);
    d.facts.ResizeCells(rows * rounds);
    for (int k = 0; k < rows; ++k) {
        d.facts.m_Slots[k].Position = k + 1;
        d.facts.m_Slots[k].Name = QStringLiteral("Spieler %1").arg(k + 1);
        d.facts.m_Slots[k].PartID = 100 + k;
    }
    return d;
}

}  // namespace

TEST_F(SwissSheet, RoundWithAByeShowsNoOpponentAndTheByesResult)
{
    const long comp = Comp("Schweizer", kSwissPlan, true, {{"RoundCnt", I(2)}});
    const long sub = Sub(comp, 0, 5);
    // Sub does not write the round count, so it is set by SQL, and before Load reads the row.
    ExecRawOnFile(QStringLiteral("UPDATE SubCompetitions SET RoundCnt = 2 WHERE ID = %1").arg(sub));
    const long e1 =
        Entry(comp, sub, 1, "Eins",
              {{"GamesOrPointsWon", I(1)}, {"GamesOrPointsLost", I(0)}, {"RankCode", I(4)}, {"Rank", I(1)}});
    const long e2 = Entry(comp, sub, 2, "Zwei", {{"GamesOrPointsWon", I(0)}, {"GamesOrPointsLost", I(1)}});
    const long e3 = Entry(comp, sub, 3, "Drei");
    const long e4 = Entry(comp, sub, 4, "Vier");
    const long e5 = Entry(comp, sub, 5, "Fünf");
    Game(sub, 1, 1, e1, e2, 3, 1);
    Game(sub, 1, 2, e3, e4, -1, -1, {{"Table1", L(4)}});
    Game(sub, 1, 3, e5, 0, 3, 0);  // the bye: no second side
    ASSERT_TRUE(Load(comp, sub));
    ScreenLayout(data, kSwissPlan);
    Draw(data);

    // The bye: a green opponent cell without a number, the won result.
    const QRect byeOpponent = layout.m_RowRects[0 + 2 * 4];
    EXPECT_EQ(FillsIn(canvas, byeOpponent, kSwissGreen), 1);
    EXPECT_TRUE(TextsIn(canvas, byeOpponent).isEmpty());
    EXPECT_EQ(TextsOf(Result(data, 4, 0)), QStringList{QStringLiteral("3:0")});
    // The played game from both sides, the opponent by position in the Rank font.
    ASSERT_EQ(Opponent(data, 0, 0).size(), 1);
    EXPECT_EQ(Opponent(data, 0, 0)[0].text, QStringLiteral("2"));
    // The opponent is shown in the Rank font although it is a position and not a rank.
    EXPECT_EQ(Opponent(data, 0, 0)[0].font.tenthsOfPoint, data.device.m_Param.m_Rank.height);
    EXPECT_EQ(TextsOf(Result(data, 0, 0)), QStringList{QStringLiteral("3:1")});
    EXPECT_EQ(TextsOf(Opponent(data, 1, 0)), QStringList{QStringLiteral("1")});
    EXPECT_EQ(TextsOf(Result(data, 1, 0)), QStringList{QStringLiteral("1:3")});
    // The open game called to table 4.
    EXPECT_EQ(TextsOf(Opponent(data, 2, 0)), QStringList{QStringLiteral("4")});
    ASSERT_EQ(Result(data, 2, 0).size(), 1);
    // This 4 is the table. The opponent's position is 4 as well, so the white text and the blue
    // fill tell the two apart.
    EXPECT_EQ(Result(data, 2, 0)[0].text, QStringLiteral("4"));
    EXPECT_EQ(Result(data, 2, 0)[0].colour, zor::canvas::kWhite);
    EXPECT_EQ(FillsIn(canvas, layout.m_GameRects[2 * 2], kSwissBlue), 1);
    // Round 2 is not drawn yet: every opponent cell green, nothing else.
    for (int k = 0; k < 5; ++k) {
        // Index 1 + 2 * k is the second round of row k.
        EXPECT_EQ(FillsIn(canvas, layout.m_RowRects[1 + 2 * k], kSwissGreen), 1) << k;
        EXPECT_TRUE(Opponent(data, k, 1).isEmpty()) << k;
        EXPECT_TRUE(Result(data, k, 1).isEmpty()) << k;
    }
    // Wins, Buchholz (empty without one) and rank.
    EXPECT_EQ(Sum(data, 0, 0), QStringList{QStringLiteral("1:0")});
    // The Buchholz column shows the entry's RankCode, 4 here, while the rank column beside it
    // shows Rank.
    EXPECT_EQ(Sum(data, 0, 1), QStringList{QStringLiteral("4")});
    EXPECT_EQ(Sum(data, 0, 2), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Sum(data, 1, 0), QStringList{QStringLiteral("0:1")});
    // The second entry was written without a RankCode, and the column stays blank instead of
    // showing a placeholder number.
    EXPECT_TRUE(Sum(data, 1, 1).isEmpty());
    for (const char* heading : {"Spieler", "Runde 1", "Runde 2", "Geg.", "Erg.", "Spiele", "BHZ", "Rang"})
        EXPECT_NE(canvas.FindText(QString::fromUtf8(heading)), nullptr) << heading;
}

TEST_F(SwissSheet, TwoPartResultStandsHighAndLowAndNotesUnderTheSums)
{
    CMatchPlanData d = handSwiss(1, 2);
    // The semicolon parts the result: "2:2" goes to the top of the cell and "[33:30]" to the
    // bottom, and the semicolon itself is not drawn.
    d.facts.m_Cells[0].CellText = QStringLiteral("2:2;[33:30]");
    // Greys both parts of the result; the second cell leaves it unset and is drawn in black.
    d.facts.m_Cells[0].TakenOver = 1;
    d.facts.m_Cells[1].CellText = QStringLiteral("3:0");
    d.facts.m_Slots[0].PointsText = QStringLiteral("1:0");
    d.facts.m_Slots[0].Note1 = QStringLiteral("Dir. 2:1");
    d.facts.m_Slots[1].RankText = QStringLiteral("2");
    Draw(d);
    const int top = layout.m_PosRects[0].top();
    const int h = d.device.m_Param.m_yHeight;
    const QList<Recorded> twoPart = Result(d, 0, 0);
    ASSERT_EQ(twoPart.size(), 2);
    EXPECT_EQ(twoPart[0].text, QStringLiteral("2:2"));
    EXPECT_EQ(twoPart[0].anchor.y(), top + h / 20);
    EXPECT_EQ(twoPart[0].colour, kSwissGrey);
    EXPECT_EQ(twoPart[1].text, QStringLiteral("[33:30]"));
    // Measured from the lower edge, with the text aligned to its bottom, so both parts keep the
    // same distance of a twentieth of the row height from their edges.
    EXPECT_EQ(twoPart[1].anchor.y(), top + h - h / 20);
    EXPECT_EQ(twoPart[1].align.v, zor::canvas::VAlign::Bottom);
    EXPECT_EQ(twoPart[1].font.tenthsOfPoint, d.device.m_Param.m_Add.height);
    EXPECT_EQ(twoPart[1].colour, kSwissGrey);
    // A plain result is centred and black.
    const QList<Recorded> plain = Result(d, 1, 0);
    ASSERT_EQ(plain.size(), 1);
    // The + 1 rounds an odd remainder up: a height of 41 gives (41 - 16 + 1) / 2 = 13, where plain
    // halving would give 12.
    EXPECT_EQ(plain[0].anchor.y(), layout.m_PosRects[1].top() + (h - 16 + 1) / 2);
    EXPECT_EQ(plain[0].colour, zor::canvas::kBlack);
    // The note under the wins; an entry without notes stands centred.
    EXPECT_EQ(Sum(d, 0, 0), (QStringList{QStringLiteral("1:0"), QStringLiteral("Dir. 2:1")}));
    // With a note below it the sum moves from the centre to the top, to the same height as the
    // first part of a two-part result.
    EXPECT_EQ(canvas.FindText(QStringLiteral("1:0"))->anchor.y(), top + h / 20);
    const QList<Recorded> rank = SumTexts(d, 1, 2);
    ASSERT_EQ(rank.size(), 1);
    EXPECT_EQ(rank[0].text, QStringLiteral("2"));
    EXPECT_EQ(rank[0].anchor.y(), layout.m_PosRects[1].top() + (h - 16 + 1) / 2);
}

TEST_F(SwissSheet, MonitorPageShowsItsRoundsNumberedFromTheirStart)
{
    CMatchPlanData d = handSwiss(6, 3);
    // Ranges are half open and count from 0: {3, 6, 0, 3} covers rounds 3 to 5, headed "Runde 4"
    // to "Runde 6", and rows 0 to 2.
    d.device.m_KoPages = {KoPrint{0, 3, 0, 3}, KoPrint{3, 6, 0, 3}};
    d.device.m_bFitToWindow = true;
    monitorPage = 1;
    Draw(d);
    EXPECT_EQ(page.ko, (KoPrint{3, 6, 0, 3}));
    EXPECT_EQ(canvas.FindText(QStringLiteral("Runde 1")), nullptr);
    EXPECT_EQ(canvas.FindText(QStringLiteral("Runde 3")), nullptr);
    // The heading is centred over its round's two columns, so its anchor lies one column width
    // past the names.
    const auto* fourth = canvas.FindText(QStringLiteral("Runde 4"));
    ASSERT_NE(fourth, nullptr);
    ASSERT_NE(canvas.FindText(QStringLiteral("Runde 6")), nullptr);
    // Round 4 in the first round column; rounds off the page cannot be hit.
    EXPECT_EQ(fourth->anchor.x(),
              layout.m_PosRects[0].left() + d.device.m_Param.m_xNameWidth + d.device.m_Param.m_xWidth);
    // The layout keeps the indexes of the whole table: 0 is row 0 in the first round, which is off
    // this page and has a null rectangle, and 3 is the same row in "Runde 4".
    EXPECT_TRUE(layout.m_RowRects[0].isNull());
    EXPECT_FALSE(layout.m_RowRects[3].isNull());
    EXPECT_EQ(layout.m_RowRects[3].left(), layout.m_PosRects[0].left() + d.device.m_Param.m_xNameWidth);

    // A page the table does not have shows the whole table.
    canvas.Clear();
    monitorPage = 5;
    Draw(d);
    // Only pages 0 and 1 exist, so the request for 5 gives the full range of six rounds and three
    // rows.
    EXPECT_EQ(page.ko, (KoPrint{0, 6, 0, 3}));
    EXPECT_NE(canvas.FindText(QStringLiteral("Runde 1")), nullptr);
}

TEST_F(SwissSheet, WithoutRoundsOnlyTheTitleAndTheNotDrawnText)
{
    for (const bool status : {false, true}) {
        // Covers both ways to have no draw: three rounds without the status, then the status
        // without rounds.
        CMatchPlanData d = handSwiss(status ? 0 : 3, 2);
        d.facts.m_HasStatus = status;
        // Without this the text found in the second pass could be left from the first.
        canvas.Clear();
        Draw(d);
        ASSERT_NE(canvas.FindText(QStringLiteral("Schweizer")), nullptr);
        const auto* text = canvas.FindText(QStringLiteral("Noch keine Auslosung durchgeführt"));
        ASSERT_NE(text, nullptr) << status;
        EXPECT_EQ(text->colour, kSwissBlue);
        // No lines means that no grid was begun under the text.
        EXPECT_TRUE(canvas.Of(Shape::Line).isEmpty());

        CRecordingCanvas paper(8, 16);
        CSheetFonts paperFonts;
        paperFonts.Prepare(true, d.device.m_Param);
        // Drawn without a layout, since paper needs no hit areas. On paper even the title is left
        // out, so an undrawn sheet prints nothing.
        CSwissSheetPainter(paper, d, paperFonts).DrawSwissPlan(QStringLiteral("Schweizer"));
        EXPECT_TRUE(paper.All().isEmpty());
    }
}
