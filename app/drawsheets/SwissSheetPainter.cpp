/*
 * Draws one page of a Swiss table and records where its rows and cells lie for hit testing.
 * DrawSwissPlan resets the hit tables, settles the page's range of rounds and rows, and then draws
 * the frame, the header and one row per entry. On screen it chooses the range and origin itself,
 * while for printing it uses the range already set in m_page and leaves the origin alone. Header
 * and rows compute the same column positions separately, so a change to the layout must be made in
 * both.
 */
#include "drawsheets/SwissSheetPainter.h"

#include "drawsheets/SheetFonts.h"
#include "port/StringTable.h"
#include "strings/Sprintf.h"
#include "stringids/common.h"
#include "stringids/drawfields.h"
#include "stringids/printlists.h"
#include "stringids/tablesheets.h"

#include <algorithm>

namespace zor::drawsheets {

using zor::canvas::HAlign;
using zor::canvas::VAlign;

namespace {

constexpr zor::canvas::Colour kOpponentGreen = zor::canvas::Rgb(128, 255, 128);
constexpr zor::canvas::Colour kSwissTakenOverGrey = zor::canvas::Rgb(128, 128, 128);

}  // namespace

int CSwissSheetPainter::TableWidth() const
{
    // A round takes two columns of m_xWidth, and two sum columns follow. With name 200, column 40,
    // sum 50, rank 40 and 5 rounds the width is 40 + (200 + 50) * 2 + 200 = 740. DrawSwissPlan
    // repeats this formula with its clamped range.
    const int rounds = std::max(m_page.ko.LastRound - m_page.ko.FirstRound, 0);
    return m_p.m_xRankWidth + (rounds * m_p.m_xWidth + m_p.m_xSetWidth) * 2 + m_p.m_xNameWidth;
}

// The tables cover the whole sheet, not just the page, so they share their indexes with the loaded
// facts; cells outside the page keep empty rectangles.
void CSwissSheetPainter::resetHitTables()
{
    const int rows = int(m_d.facts.m_Slots.size());
    const int cells = rows * std::max(m_d.facts.m_RoundCnt, 0);
    CSheetLayout& hits = Hits();
    hits.m_PartIDs = SheetColumn(m_d.facts.m_Slots, &SheetSlot::PartID);
    hits.m_GameIDs = SheetColumn(m_d.facts.m_Cells, &SheetCell::GameID);
    hits.m_PosRects = QList<QRect>(rows);
    hits.m_RowRects = QList<QRect>(cells);
    hits.m_GameRects = QList<QRect>(cells);
}

void CSwissSheetPainter::DrawSwissPlan(const QString& title)
{
    const int R = std::max(m_d.facts.m_RoundCnt, 0);
    const int rows = int(m_d.facts.m_Slots.size());
    // Done before the early exits, so an undrawn sheet does not keep the rectangles of an earlier
    // one.
    resetHitTables();
    if (!Printing()) {
        const int page = m_page.monitorPage;
        // A page number outside the list falls back to the whole table.
        if (m_d.device.m_bFitToWindow && page >= 0 && page < m_d.device.m_KoPages.size())
            m_page.ko = m_d.device.m_KoPages[page];
        else
            m_page.ko = KoPrint{0, R, 0, rows};
    }
    // The page's ranges, kept inside the loaded tables.
    const int r0 = std::clamp(m_page.ko.FirstRound, 0, R);
    // Using r0 as the lower bound keeps the range from running backwards: a last round before the
    // first gives an empty range, not a negative width.
    const int r1 = std::clamp(m_page.ko.LastRound, r0, R);
    const int k0 = std::clamp(m_page.ko.FirstPos, 0, rows);
    // PosCount serves as the end row, not as a number of rows: FirstPos 16 with PosCount 32 draws
    // rows 16 to 31.
    const int k1 = std::clamp(m_page.ko.PosCount, k0, rows);
    const int width = m_p.m_xRankWidth + ((r1 - r0) * m_p.m_xWidth + m_p.m_xSetWidth) * 2 + m_p.m_xNameWidth;
    // The extra row is the header, so 8 entries take 9 row heights.
    const int height = (k1 - k0 + 1) * m_p.m_yHeight;
    const bool drawn = m_d.facts.m_HasStatus && R > 0;
    if (!Printing()) {
        SetOrigin(0, 0);
        const bool centred = m_p.m_Center && width < m_d.device.m_PageWidth;
        // The title is placed from the window's own origin: in the middle of the page if the table
        // is centred there, else over the middle of the table.
        const int centre = centred ? m_d.device.m_PageWidth / 2 : width / 2;
        DrawTitle(centre, title);
        if (!drawn) {
            DrawNotDrawn(centre);
            return;
        }
        // From here (0, 0) is the table's upper left corner, just below the title.
        SetOrigin(centred ? (m_d.device.m_PageWidth - width) / 2 : m_p.m_xLeftOfs, m_p.m_yTopOfs + m_p.m_yTitleHeight);
    }
    if (!drawn)
        return;
    m_canvas.SetTextColour(zor::canvas::kBlack);
    Frame(0, 0, width, height);
    Line(m_p.m_xNameWidth, 0, m_p.m_xNameWidth, height);
    drawHeader(r0, r1, width, height);
    for (int k = k0; k < k1; ++k)
        drawRow(k, (k - k0 + 1) * m_p.m_yHeight, r0, r1, width);
}

// The vertical lines are drawn here over the full table height, so drawRow adds only the
// horizontal ones.
void CSwissSheetPainter::drawHeader(int r0, int r1, int width, int height)
{
    SetFont(m_fonts.GrpHL);
    Text(m_p.m_xNameOfs, CentredTop(0), zor::LoadString(IsTeam() ? IDS_TEAM : IDS_PLAN_PLAYER));
    SetFont(m_fonts.Name);
    const QString round = zor::LoadString(IDS_ML_ROUND);
    for (int r = r0; r < r1; ++r) {
        // Columns count from the page's first round: if r0 is 5, round 6 starts right after the
        // name column.
        const int x = m_p.m_xNameWidth + 2 * (r - r0) * m_p.m_xWidth;
        Text(x + m_p.m_xWidth, m_p.m_yNameOfs, zor::Sprintf(QStringLiteral("%s %d"), round, r + 1), HAlign::Centre);
        const int below = m_p.m_yNameOfs + LineHeight();
        Text(x + m_p.m_xWidth / 2, below, zor::LoadString(IDS_PLAN_OPPONENT), HAlign::Centre);
        Text(x + m_p.m_xWidth * 3 / 2, below, zor::LoadString(IDS_PLAN_RESULT), HAlign::Centre);
        // This line starts below the round's title, which spans both the opponent and the result
        // column.
        Line(x + m_p.m_xWidth, below, x + m_p.m_xWidth, height);
        Line(x + 2 * m_p.m_xWidth, 0, x + 2 * m_p.m_xWidth, height);
    }
    const int sums = m_p.m_xNameWidth + 2 * (r1 - r0) * m_p.m_xWidth;
    Line(sums + m_p.m_xSetWidth, 0, sums + m_p.m_xSetWidth, height);
    Line(sums + 2 * m_p.m_xSetWidth, 0, sums + 2 * m_p.m_xSetWidth, height);
    SetFont(m_fonts.SetHL);
    const int top = CentredTop(0);
    Text(sums + m_p.m_xSetWidth / 2, top, zor::LoadString(IsTeam() ? IDS_DRAWCOL_WINS : IDS_TABLE_GAMES),
         HAlign::Centre);
    Text(sums + 3 * m_p.m_xSetWidth / 2, top, zor::LoadString(IDS_PLAN_BUCHHOLZ), HAlign::Centre);
    Text(width - m_p.m_xRankWidth / 2, top, zor::LoadString(IDS_DRAWCOL_RANK), HAlign::Centre);
}

// The row index k refers to the whole sheet and finds facts and hit entries, while y is the row's
// place on this page.
void CSwissSheetPainter::drawRow(int k, int y, int r0, int r1, int width)
{
    const int R = m_d.facts.m_RoundCnt;
    const int w = m_p.m_xWidth;
    const int h = m_p.m_yHeight;
    Line(0, y, width, y);
    const int position = m_d.facts.Slot(k).Position;
    if (position >= 1) {
        SetFont(m_fonts.Pos);
        Text(m_p.m_xPosOfs, y + m_p.m_yPosOfs, zor::Sprintf(QStringLiteral("%d"), position), HAlign::Centre);
    }
    const int nameWidth = m_p.m_xNameWidth - m_p.m_xNameOfs;
    SetFont(m_fonts.Name);
    Text(m_p.m_xNameOfs, y + m_p.m_yNameOfs, TruncateNames(m_d.facts.Slot(k).Name, nameWidth));
    SetFont(m_fonts.Club);
    Text(m_p.m_xNameOfs, y + m_p.m_yClubOfs, CutToWidth(m_d.facts.Slot(k).PosText, nameWidth));
    Hits().m_PosRects[k] = HitRect(0, y, m_p.m_xNameWidth, y + h);

    for (int r = r0; r < r1; ++r) {
        const int x = m_p.m_xNameWidth + 2 * (r - r0) * w;
        // The step is the sheet's full round count even when the page shows fewer rounds, as the
        // loader stored the cells that way.
        const int cell = r + R * k;
        // Leaving the loop skips only the remaining rounds; the sums and rank below are still
        // drawn.
        if (cell >= m_d.facts.m_Cells.size() || cell >= Hits().m_GameRects.size())
            break;
        // Every opponent cell of the page is green, drawn rounds or not.
        Hits().m_RowRects[cell] = HitRect(x, y, x + w, y + h);
        Fill(x + w / 10, y + h / 10, x + w - w / 10, y + h - h / 10, kOpponentGreen);
        const int opponent = m_d.facts.Cell(cell).Opponent;
        if (opponent > 0) {
            SetFont(m_fonts.Rank);
            Text(x + w / 2, CentredTop(y), zor::Sprintf(QStringLiteral("%d"), opponent), HAlign::Centre);
        }
        const int rx = x + w;
        const QString result = m_d.facts.m_Cells[cell].CellText;
        if (!result.isEmpty()) {
            m_canvas.SetTextColour(m_d.facts.Cell(cell).TakenOver ? kSwissTakenOverGrey : zor::canvas::kBlack);
            SetFont(m_fonts.Result);
            // A semicolon splits the result into two lines: "3:1;11:5" shows 3:1 at the top and
            // 11:5 at the bottom in the Add font.
            const qsizetype split = result.indexOf(QLatin1Char(';'));
            if (split >= 0) {
                Text(rx + w / 2, y + h / 20, result.left(split), HAlign::Centre);
                SetFont(m_fonts.Add);
                Text(rx + w / 2, y + h - h / 20, result.mid(split + 1), HAlign::Centre, VAlign::Bottom);
            } else {
                Text(rx + w / 2, CentredTop(y), result, HAlign::Centre);
            }
            // The colour stays set on the canvas, so without this reset a taken-over result would
            // turn the following texts grey.
            m_canvas.SetTextColour(zor::canvas::kBlack);
        } else if (!DrawTableMark(rx, y, m_d.facts.Cell(cell).Table)) {
            // Reached only when there is no result and no table mark was drawn, so a cell shows
            // one of the three, with the result first and the start time last.
            DrawStartMark(rx, y, m_d.facts.Cell(cell).StartTime);
        }
        Hits().m_GameRects[cell] = HitRect(rx, y, rx + w, y + h);
    }

    const int sums = m_p.m_xNameWidth + 2 * (r1 - r0) * w;
    // The loader stores -1 for a missing value, which leaves the column's main text empty; 0 is
    // printed.
    const int buchholz = m_d.facts.Slot(k).RankCode;
    TextWithNote(m_fonts.Set, sums + m_p.m_xSetWidth / 2, y, m_d.facts.Slot(k).PointsText, m_d.facts.Slot(k).Note1);
    TextWithNote(m_fonts.Set, sums + 3 * m_p.m_xSetWidth / 2, y,
                 buchholz >= 0 ? zor::Sprintf(QStringLiteral("%d"), buchholz) : QString(), m_d.facts.Slot(k).Note2);
    TextWithNote(m_fonts.Rank, width - m_p.m_xRankWidth / 2, y, m_d.facts.Slot(k).RankText, m_d.facts.Slot(k).Note3);
}

}  // namespace zor::drawsheets
