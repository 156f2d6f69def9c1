/*
 * Draws round-robin groups as cross tables, with an optional list of games below each, side by
 * side in a set number of columns. DrawGroupPlan resets the hit tables, settles which groups to
 * show (the page given on printers, all of them on the screen, a computed page when fitted to the
 * window) and places them by the widths and heights from CSheetFit. Rows and cells are found with
 * the slot arithmetic of CGroupSheetLoader. IDs and hit rectangles are parallel lists, so an index
 * must mean the same thing in both.
 */
#include "drawsheets/GroupSheetPainter.h"

#include "drawsheets/GroupSheetLoader.h"
#include "drawsheets/SheetFit.h"
#include "drawsheets/SheetFonts.h"
#include "drawsheets/SheetOverview.h"
#include "kit/ListPrintLayout.h"
#include "port/StringTable.h"
#include "strings/Sprintf.h"
#include "stringids/common.h"
#include "stringids/drawfields.h"
#include "stringids/drawsheets.h"
#include "stringids/printref.h"
#include "stringids/tablesheets.h"

#include <algorithm>

namespace zor::drawsheets {

using zor::canvas::HAlign;
using zor::canvas::VAlign;

namespace {

constexpr zor::canvas::Colour kTakenOverGrey = zor::canvas::Rgb(128, 128, 128);

// At least 1, because callers divide by it.
int groupColumns(const CMatchplanParam& p)
{
    return std::max(p.m_GrpColPerPage, 1);
}

// An index outside the list gives 0. The upper bound keeps a group's rows from running into the
// slots of the next group, which start m_MaxGroupSize further on.
int groupSize(const CMatchPlanData& d, int g)
{
    return std::clamp(int(d.facts.m_GroupSizes.value(g)), 0, d.facts.m_MaxGroupSize);
}

// A name of the game list: without its club, and cut to the width with Truncate.
QString groupListName(zor::canvas::ICanvas& canvas, const QString& name, int width, bool truncate)
{
    QString text = name;
    // "Name (Club)" becomes "Name". A text that begins with the bracket is left whole, since
    // cutting there would leave nothing.
    const qsizetype club = text.indexOf(QStringLiteral(" ("));
    if (club > 0)
        text.truncate(club);
    if (truncate)
        listprint::FitTextToWidth(text, width, [&canvas](const QString& t) { return canvas.TextWidth(t); });
    return text;
}

}  // namespace

// Gives each row of a group a distinct position, even where the stored one is missing, out of
// range or taken. With 4 rows and stored positions 3, 0, 3, 1, the first and last rows keep 3 and
// 1, the second gets 2 and the third 4.
QList<CGroupSheetPainter::GroupRow> CGroupSheetPainter::GroupRows(const CMatchPlanData& d, int g)
{
    const int s = d.facts.m_MaxGroupSize;
    const int n = groupSize(d, g);
    QList<GroupRow> rows;
    // Positions count from 1, so there is one element more and index 0 stays unused.
    QList<bool> held(n + 1, false);
    for (int k = 0; k < n; ++k) {
        const int slot = CGroupSheetLoader::RowSlot(s, g, k);
        int position = d.facts.Slot(slot).Position;
        if (position < 1 || position > n || held[position])
            position = 0;
        else
            held[position] = true;
        rows.append({slot, position});
    }
    // Empty slots take the positions nobody holds, lowest first.
    int free = 1;
    for (GroupRow& row : rows) {
        if (row.position)
            continue;
        while (free <= n && held[free])
            ++free;
        if (free > n)
            break;
        row.position = free;
        held[free] = true;
    }
    // With ranks chosen the rows stay in slot order, which is the order the loader read them in.
    if (!d.choices.m_SortForRanks)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const GroupRow& a, const GroupRow& b) { return a.position < b.position; });
    return rows;
}

// Adds a gap of one result column between neighbouring groups, the same gap DrawGroupPlan moves on
// by. Two columns of 300 and 250 with m_xWidth 40 make 590.
int CGroupSheetPainter::GridWidth(int first, int last)
{
    int width = 0;
    for (int w : CSheetFit(m_d, m_p).GetGroupColumnWidths(first, last))
        width += w;
    return width + (groupColumns(m_p) - 1) * m_p.m_xWidth;
}

// One group above the limit switches the lists off for all groups, as the largest size is
// compared.
bool CGroupSheetPainter::ShowsGameList() const
{
    return m_d.choices.m_ShowGamesBelow && m_d.choices.m_ShowGamesLimit >= m_d.facts.m_MaxGroupSize;
}

// Where a page starts depends on how many rows fitted on those before it, so the pages are walked
// from the first one. With 7 groups in 2 columns, margins of 50, rows of 100 plus a gap of 20 and
// a page of 300, two rows reach 290 and a third would reach 410: page 0 shows groups 0 to 3, page
// 1 shows 4 to 6.
CSheetPage CGroupSheetPainter::MonitorPage(const CMatchPlanData& d, const CMatchplanParam& p, int page)
{
    const int count = int(d.facts.m_GroupSizes.size());
    const int C = groupColumns(p);
    const QList<int> heights = CSheetFit(d, p).GetGroupRowHeights(0, count - 1);
    int first = 0;
    int last = count - 1;
    for (int current = 0; current <= page; ++current) {
        const int startRow = first / C;
        int height = p.m_yTopOfs + p.m_yBottomOfs + p.m_yTitleHeight + p.m_yFootHeight;
        int end = -1;
        for (int row = startRow; row < heights.size(); ++row) {
            height += heights[row] + p.m_yHeight;
            // A row higher than the page still makes a page of its own.
            if (height > d.device.m_PageHeight && row != startRow) {
                end = row;
                break;
            }
        }
        if (end < 0) {
            last = count - 1;  // the rest fits: this and every later page run to the last group
            break;
        }
        if (current == page) {
            // end is the first row that no longer fits, so the page closes with the group just
            // before it; the last row may be only partly filled.
            last = std::min(end * C - 1, count - 1);
            break;
        }
        first = end * C;
    }
    CSheetPage groups;
    groups.firstGroup = first;
    groups.lastGroup = last;
    return groups;
}

void CGroupSheetPainter::resetHitTables()
{
    // Only what this drawing shows is hit; the game lists append their entries.
    const int rows = int(m_d.facts.m_GroupSizes.size()) * m_d.facts.m_MaxGroupSize;
    const int cells = rows * m_d.facts.m_MaxGroupSize;
    CSheetLayout& hits = Hits();
    // mid cuts and resize pads, so the lists get exactly one element per slot whatever the tables
    // hold. Entries of the game lists are appended behind them and leave the slot indices alone.
    hits.m_PartIDs = SheetColumn(m_d.facts.m_Slots, &SheetSlot::PartID).mid(0, rows);
    hits.m_PartIDs.resize(rows);
    hits.m_PosRects = QList<QRect>(rows);
    hits.m_GameIDs = SheetColumn(m_d.facts.m_Cells, &SheetCell::GameID).mid(0, cells);
    hits.m_GameIDs.resize(cells);
    hits.m_GameRects = QList<QRect>(cells);
}

void CGroupSheetPainter::DrawGroupPlan(const QString& title)
{
    resetHitTables();
    const int count = int(m_d.facts.m_GroupSizes.size());
    const bool drawn = m_d.facts.m_HasStatus && m_d.facts.m_GroupCnt >= 1 && IsSheetDrawn(m_d);
    if (!Printing()) {
        m_page.firstGroup = 0;
        m_page.lastGroup = count - 1;
        if (m_d.device.m_bFitToWindow) {
            // MonitorPage returns a new page object without the page number, so the number is
            // saved and put back for the next drawing.
            const int shown = m_page.monitorPage;
            m_page = MonitorPage(m_d, m_p, shown);
            m_page.monitorPage = shown;
        }
    }
    // The range is cut to the groups that exist; an empty one ends the drawing further down.
    const int first = std::max(m_page.firstGroup, 0);
    const int last = std::min(m_page.lastGroup, count - 1);
    const int gridWidth = GridWidth(first, last);
    if (!Printing()) {
        SetOrigin(0, 0);
        // Centring applies only while the grid is narrower than the page; otherwise the left edge
        // would move off it. A grid of 600 on a page of 1000 puts the title's centre at 500 and
        // the grid's origin at 200.
        const bool centred = m_p.m_Center && gridWidth < m_d.device.m_PageWidth;
        const int centre = centred ? m_d.device.m_PageWidth / 2 : gridWidth / 2;
        DrawTitle(centre, title);
        if (!drawn) {
            DrawNotDrawn(centre);
            return;
        }
        // The title was placed from the page corner; from here on coordinates count from the
        // grid's corner. When printing, neither title nor origin is set here.
        SetOrigin(centred ? (m_d.device.m_PageWidth - gridWidth) / 2 : m_p.m_xLeftOfs,
                  m_p.m_yTopOfs + m_p.m_yTitleHeight);
    }
    if (!drawn || first > last)
        return;

    const CSheetFit fit(m_d, m_p);
    const QList<int> widths = fit.GetGroupColumnWidths(first, last);
    const QList<int> heights = fit.GetGroupRowHeights(first, last);
    const int C = groupColumns(m_p);
    int x = 0;
    int y = 0;
    for (int g = first; g <= last; ++g) {
        // Counted from first, so a page begins at the left edge: with 2 columns and first = 4,
        // group 5 stands in column 1 of the top row and group 6 starts the next row.
        const int column = (g - first) % C;
        const int width = widths.value(column);
        drawGroup(g, x, y, width);
        if (column < C - 1) {
            x += width + m_p.m_xWidth;
        } else {
            x = 0;
            y += heights.value((g - first) / C) + m_p.m_yHeight;
        }
    }
}

// The table takes its width from its own number of entries, which can be less than columnWidth;
// only the game list uses the column's width.
void CGroupSheetPainter::drawGroup(int g, int x0, int y0, int columnWidth)
{
    const int n = groupSize(m_d, g);
    const int width = n * m_p.m_xWidth + 2 * m_p.m_xSetWidth + m_p.m_xRankWidth + m_p.m_xNameWidth;
    // One line for the header and one per entry: 4 entries at a height of 40 make 200.
    const int y1 = y0 + (n + 1) * m_p.m_yHeight;
    m_canvas.SetTextColour(zor::canvas::kBlack);
    Frame(x0, y0, x0 + width, y1);
    Line(x0 + m_p.m_xNameWidth, y0, x0 + m_p.m_xNameWidth, y1);
    drawGroupHeader(g, n, x0, y0, width);
    const QList<GroupRow> rows = GroupRows(m_d, g);
    for (int r = 0; r < rows.size(); ++r)
        drawGroupRow(g, n, rows[r], x0, y0 + (r + 1) * m_p.m_yHeight, width);
    // Passes the top of the last row, not the table's bottom; drawGameList adds the missing row
    // height itself.
    if (ShowsGameList())
        drawGameList(g, x0, y0 + n * m_p.m_yHeight, columnWidth);
}

void CGroupSheetPainter::drawGroupHeader(int g, int n, int x0, int y0, int width)
{
    const int y1 = y0 + (n + 1) * m_p.m_yHeight;
    SetFont(m_fonts.GrpHL);
    Text(x0 + m_p.m_xNameOfs, CentredTop(y0), zor::FormatString(IDS_PLAN_GROUP_N, int(m_d.facts.m_GroupNums.value(g))));
    SetFont(m_fonts.Pos);
    for (int i = 1; i <= n; ++i) {
        const int left = x0 + m_p.m_xNameWidth + (i - 1) * m_p.m_xWidth;
        Text(left + m_p.m_xWidth / 2, CentredTop(y0), zor::Sprintf(QStringLiteral("%d"), i), HAlign::Centre);
        // The separators run down to y1, so the header draws the column lines for all rows and the
        // rows add only horizontal ones.
        Line(left + m_p.m_xWidth, y0, left + m_p.m_xWidth, y1);
    }
    // The two sum columns follow the n result columns, and the rank takes the rest up to the right
    // edge.
    const int sums = x0 + m_p.m_xNameWidth + n * m_p.m_xWidth;
    Line(sums + m_p.m_xSetWidth, y0, sums + m_p.m_xSetWidth, y1);
    Line(sums + 2 * m_p.m_xSetWidth, y0, sums + 2 * m_p.m_xSetWidth, y1);
    SetFont(m_fonts.SetHL);
    const int top = CentredTop(y0);
    // The same two stored sums hold games and points for teams but sets and games otherwise, so
    // the captions switch with the kind of event.
    Text(sums + m_p.m_xSetWidth / 2, top, zor::LoadString(IsTeam() ? IDS_TABLE_GAMES : IDS_RP_SETS), HAlign::Centre);
    // Three halves of the column width is the middle of the second sum column: with 60 that is 90,
    // between 60 and 120.
    Text(sums + 3 * m_p.m_xSetWidth / 2, top, zor::LoadString(IsTeam() ? IDS_PLAN_POINTS : IDS_TABLE_GAMES),
         HAlign::Centre);
    Text(x0 + width - m_p.m_xRankWidth / 2, top, zor::LoadString(IDS_DRAWCOL_RANK), HAlign::Centre);
}

void CGroupSheetPainter::drawGroupRow(int g, int n, const GroupRow& row, int x0, int y, int width)
{
    const int s = m_d.facts.m_MaxGroupSize;
    const int slot = row.slot;
    Line(x0, y, x0 + width, y);
    SetFont(m_fonts.Pos);
    Text(x0 + m_p.m_xPosOfs, y + m_p.m_yPosOfs, zor::Sprintf(QStringLiteral("%d"), row.position), HAlign::Centre);
    NameAndClub(x0 + m_p.m_xNameOfs, y, m_d.facts.Slot(slot).Name, m_d.facts.Slot(slot).PosText,
                m_p.m_xNameWidth - m_p.m_xNameOfs);
    // Indexed by slot, not by the line on the sheet, so the rectangle matches the entry's ID when
    // rows are sorted differently.
    if (slot < Hits().m_PosRects.size())
        Hits().m_PosRects[slot] = HitRect(x0, y, x0 + m_p.m_xNameWidth, y + m_p.m_yHeight);

    // The cells come from the row's position, so columns stay in position
    // order whatever order the rows are in.
    for (int c = 1; c <= n && row.position >= 1; ++c) {
        const int x = x0 + m_p.m_xNameWidth + (c - 1) * m_p.m_xWidth;
        const int cell = CGroupSheetLoader::CellSlot(s, g, row.position, c);
        if (cell < 0 || cell >= m_d.facts.m_Cells.size())
            continue;
        const QString result = m_d.facts.m_Cells[cell].CellText;
        // A cell shows one thing: its result, else the table mark, and the start mark only when
        // DrawTableMark returns false.
        if (!result.isEmpty()) {
            SetFont(m_fonts.Result);
            m_canvas.SetTextColour(m_d.facts.Cell(cell).TakenOver ? kTakenOverGrey : zor::canvas::kBlack);
            Text(x + m_p.m_xWidth / 2, CentredTop(y), result, HAlign::Centre);
            // The colour stays set on the canvas, so without this the texts after a grey result
            // would be grey too.
            m_canvas.SetTextColour(zor::canvas::kBlack);
        } else if (!DrawTableMark(x, y, m_d.facts.Cell(cell).Table)) {
            DrawStartMark(x, y, m_d.facts.Cell(cell).StartTime);
        }
        // Recorded for empty and diagonal cells as well; the ID at the same index tells whether
        // there is a game.
        if (cell < Hits().m_GameRects.size())
            Hits().m_GameRects[cell] = HitRect(x, y, x + m_p.m_xWidth, y + m_p.m_yHeight);
    }

    // Sums and rank, each with the tie-break that decided it below.
    const bool team = IsTeam();
    const int sums = x0 + m_p.m_xNameWidth + n * m_p.m_xWidth;
    TextWithNote(m_fonts.Set, sums + m_p.m_xSetWidth / 2, y, m_d.facts.Slot(slot).SetsText,
                 team ? m_d.facts.Slot(slot).TieBreak1 : m_d.facts.Slot(slot).TieBreak2);
    TextWithNote(m_fonts.Set, sums + 3 * m_p.m_xSetWidth / 2, y, m_d.facts.Slot(slot).PointsText,
                 team ? m_d.facts.Slot(slot).TieBreak2 : m_d.facts.Slot(slot).TieBreak3);
    TextWithNote(m_fonts.Rank, x0 + width - m_p.m_xRankWidth / 2, y, m_d.facts.Slot(slot).RankText,
                 team ? m_d.facts.Slot(slot).TieBreak3 : QString());
}

void CGroupSheetPainter::drawGameList(int g, int x0, int top, int columnWidth)
{
    // Each name gets 3/8 of the column for teams and 1/4 otherwise: 150 or 100 of a width of 400.
    // The result starts after both names.
    const int b = IsTeam() ? columnWidth * 3 / 8 : columnWidth / 4;
    const int step = m_p.m_yHeight / 2;
    // With 4 rows of 40 from 0, top is 160 and y becomes 210; the first round heading adds another
    // 10, so the list starts 20 below the table's end at 200.
    int y = top + m_p.m_yHeight + m_p.m_yHeight / 4;
    SetFont(m_fonts.ClubName);
    bool firstGame = true;
    int round = 0;
    for (const CMatchPlanData::GroupGame& game : m_d.facts.m_GroupGames.value(g)) {
        // A heading appears whenever the round changes, so the games have to arrive sorted by
        // round, as CGroupGameList delivers them. It shares its line with the round's first game,
        // which is why y moves on only by the small gap.
        if (firstGame || game.Round != round) {
            y += m_p.m_yHeight / 4;
            Text(x0 + m_p.m_xPosOfs, y, zor::FormatString(IDS_PLAN_GAMES_ROUND, game.Round), HAlign::Centre);
            round = game.Round;
            firstGame = false;
        }
        const int nameX = x0 + m_p.m_xNameOfs;
        const int dashX = nameX + b;
        const int secondX = dashX + m_p.m_xPosOfs;
        const int resultX = secondX + b;
        Text(nameX, y, groupListName(m_canvas, game.Name1, b, m_p.m_Truncate));
        Text(dashX, y, QStringLiteral("-"));
        Text(secondX, y, groupListName(m_canvas, game.Name2, b, m_p.m_Truncate));
        Text(resultX, y, game.Result);
        // Each game appends two elements to all four lists, which keeps IDs and rectangles in
        // step. The game's ID goes in twice because both the dash and the result stand for it.
        if (!Printing()) {
            Hits().m_PartIDs.append(game.RefID1);
            Hits().m_PosRects.append(HitRect(nameX, y, nameX + b - m_p.m_xPosOfs, y + step));
            Hits().m_GameIDs.append(game.GameID);
            Hits().m_GameRects.append(HitRect(dashX - m_p.m_xPosOfs, y, dashX + m_p.m_xPosOfs, y + step));
            Hits().m_PartIDs.append(game.RefID2);
            Hits().m_PosRects.append(HitRect(secondX, y, secondX + b, y + step));
            Hits().m_GameIDs.append(game.GameID);
            Hits().m_GameRects.append(HitRect(resultX, y, resultX + b, y + step));
        }
        y += step;
    }
}

}  // namespace zor::drawsheets
