/*
 * Computes how large a draw sheet is and adapts widths, heights, fonts and the number of group
 * columns to the room there is. ComputeSheetExtent chooses the measuring and fitting by play mode;
 * for groups, the column count is settled first and sizes shrink only if that is not enough. The
 * fitting methods change one shared layout in place, which the measuring methods read, so each
 * further fitting starts from the result of the one before. Integer division rounds down, which
 * keeps scaled sizes within the room.
 */
#include "drawsheets/SheetFit.h"

#include "drawsheets/SheetFonts.h"

#include <algorithm>

namespace zor::drawsheets {

namespace {

// Multiplies before dividing, as percent / 100 alone would be 0 below 100. The result is cut, not
// rounded: 33 at 90 percent gives 29.
int fitPercent(int value, int percent)
{
    return value * percent / 100;
}

// A group sheet shrinks to its page only while it stays readable (names to kNameFloor, its other
// texts to kTextFloor); the groups that then do not fit go on further pages.
// The smallest percent the group sheet's heights and fonts may shrink to (100: not at all, for a
// layout whose texts are that small already).
int groupShrinkFloor(const CMatchplanParam& p)
{
    int floor = 0;
    const auto keep = [&floor](int height, int smallest) {
        // Rounded up so that fitPercent does not fall below the smallest height: 90 with a
        // smallest of 70 gives 78 percent and thus 70, while 77 would give 69. The highest floor
        // wins, so the text with the least to spare decides. Unset heights are skipped, which also
        // avoids dividing by zero.
        if (height > 0)
            floor = std::max(floor, height <= smallest ? 100 : (smallest * 100 + height - 1) / height);
    };
    keep(p.m_Name.height, kNameFloor);
    for (const CMatchplanParam::Font* f :
         {&p.m_Club, &p.m_Pos, &p.m_Rank, &p.m_Result, &p.m_Set, &p.m_SetHL, &p.m_GrpHL})
        keep(f->height, kTextFloor);
    return floor;
}

}  // namespace

// At least 1, because GetGroupRowHeights steps by this number and would never get on with 0.
int CSheetFit::columns() const
{
    return std::max(m_p.m_GrpColPerPage, 1);
}

int CSheetFit::UsableWidth(int width) const
{
    int w = width ? width : m_d.device.m_PageWidth;
    // The margins come off a width passed in as well as off the device's: 1000 with margins of 20
    // and 30 leaves 950.
    if (m_d.device.m_bFitToWindow)
        w -= m_p.m_xLeftOfs + m_p.m_xRightOfs;
    return w;
}

int CSheetFit::UsableHeight(int height) const
{
    int h = height ? height : m_d.device.m_PageHeight;
    if (m_d.device.m_bFitToWindow)
        h -= m_p.m_yTopOfs + m_p.m_yBottomOfs;
    return h;
}

QSize CSheetFit::ComputeSheetExtent()
{
    const CMatchplanParam& p = m_p;
    const int F = m_d.facts.m_FieldSize;
    const int R = m_d.facts.m_RoundCnt;
    const bool monitor = m_d.device.m_Device == kMonitor;
    switch (m_d.facts.m_PlayMode) {
    case kKoPlan: {
        QSize sheet(p.m_xWidth * R + p.m_xNameWidth + p.m_xRightOfs + p.m_xLeftOfs,
                    p.m_yTitleHeight + F * p.m_yHeight + p.m_yTopOfs);
        // The game for third place needs one and a half rows more: 60 units at a row height of 40.
        if (m_d.facts.m_bThirdPlace)
            sheet.rheight() += p.m_yHeight / 2 + p.m_yHeight;
        // The size returned was taken before this fitting; the changed column widths and row
        // heights are found only in the layout.
        if (p.m_PageFit && F > 0) {
            if (monitor)
                FitKoPage();
            else
                StretchKoSheet(sheet);
        }
        return sheet;
    }
    case kGroupPlan:
        if (!m_d.facts.m_GroupSizes.isEmpty()) {
            // Groups are fitted before they are measured, because the column count decides both
            // width and height. Only a fixed column count (mode 3) without page fitting leaves the
            // layout as it is.
            if (p.m_PageFit || p.m_GrpColMode != 3) {
                if (monitor)
                    FitGroupsToPage(0, 0);
                else
                    FitGroupsToWindow();
            }
            return QSize(GetGroupSheetWidth() + p.m_xRightOfs + p.m_xLeftOfs,
                         GetGroupSheetHeight() + p.m_yBottomOfs + p.m_yTopOfs);
        }
        break;
    case kDoubleKoPlan: {
        QSize sheet((m_d.facts.m_LoserRoundCnt + R + 2) * p.m_xWidth + p.m_xNameWidth + p.m_xRightOfs + p.m_xLeftOfs,
                    (F + 1) * p.m_yHeight + p.m_yTitleHeight + p.m_yTopOfs);
        // The size is tested before the cell is read. For a field of 8 this is cell 14; if it
        // holds a game, the sheet gets one more column and one more row.
        if (F > 0 && 2 * F - 2 < m_d.facts.m_Cells.size() && m_d.facts.m_Cells[2 * F - 2].GameID > 0) {
            sheet.rwidth() += p.m_xWidth;
            sheet.rheight() += p.m_yHeight;
        }
        if (p.m_PageFit && F > 0) {
            if (monitor)
                FitDoubleKoPage();
            else
                StretchKoSheet(sheet);
        }
        return sheet;
    }
    case kSwissPlan:
        if (m_d.facts.m_Slots.isEmpty())
            return QSize(2000, 200);
        if (p.m_PageFit && monitor)
            FitSwissToPage(0);
        return QSize(GetSwissWidth() + p.m_xRightOfs + p.m_xLeftOfs, GetSwissHeight() + p.m_yBottomOfs + p.m_yTopOfs);
    default: break;
    }
    return QSize(200, 200);
}

void CSheetFit::FitKoPage()
{
    CMatchplanParam& p = m_p;
    const int W = UsableWidth(0);
    const int H = UsableHeight(0);
    const int R = m_d.facts.m_RoundCnt;
    const int F = m_d.facts.m_FieldSize;
    // Round columns beside the name column. With 5 rounds and 4 columns per page there are 3; a
    // name column of 200 and rounds of 100 need 500, so a room of 1000 doubles them to 400 and
    // 200.
    const int further = std::min(R + 1, p.m_curRndPerPage) - 1;
    const int room = p.m_xNameWidth + p.m_xWidth * further;
    if (room > 0 && p.m_xWidth > 0) {
        const int width = p.m_xWidth * W / room;
        // Must come before m_xWidth is overwritten, since the name column is scaled by the ratio
        // of new to old width.
        p.m_xNameWidth = p.m_xNameWidth * width / p.m_xWidth;
        p.m_xWidth = width;
    }
    int h = p.m_curPosPerPage;
    // The page showing the last round needs extra rows for the third place game, more of them the
    // smaller the field is. With 32 positions per page, a field of 32 counts 34 rows, 16 counts
    // 35, 8 counts 38 and 4 counts 44.
    if (m_d.facts.m_bThirdPlace && m_page.ko.LastRound == R) {
        if (F >= h)
            h += 2;
        else if (F == h / 2)
            h += 3;
        else if (F == h / 4)
            h += 6;
        else if (F == h / 8)
            h += 12;
    }
    if (h > 0)
        p.m_yHeight = (H - p.m_yFootHeight - p.m_yTitleHeight) / h;
}

void CSheetFit::FitDoubleKoPage()
{
    CMatchplanParam& p = m_p;
    const int W = UsableWidth(0);
    const int H = UsableHeight(0);
    // The printer layout's ratio of the name column to the others; a printed
    // page's layout is that one already.
    CMatchplanParam printer;
    if (m_d.device.m_Device == kPrinter)
        printer = p;
    else
        printer.ReadParam(m_d.facts.m_PlayMode, m_d.facts.m_CompType, kPrinter, m_d.choices.m_PrintSize, 0);
    const int w = printer.m_xWidth;
    const int n = printer.m_xNameWidth;
    // Name column and rounds share the width in the printer's ratio: with 200 and 100 and 5
    // columns per page the sum is 600, so a room of 1200 gives rounds of 200 and a name column of
    // 400.
    const int room = n + (p.m_curRndPerPage - 1) * w;
    if (room > 0 && w > 0) {
        p.m_xWidth = W * w / room;
        p.m_xNameWidth = n * p.m_xWidth / w;
    }
    if (p.m_curPosPerPage > 0)
        p.m_yHeight = (H - p.m_yFootHeight - p.m_yTitleHeight) / p.m_curPosPerPage;
}

// Only enlarges, and each direction by itself, so the proportions may change. The margins stay as
// they are: a sheet of 600 in a room of 900 turns columns of 100 into 150.
void CSheetFit::StretchKoSheet(QSize sheet)
{
    CMatchplanParam& p = m_p;
    const int sheetW = sheet.width() - p.m_xLeftOfs - p.m_xRightOfs;
    const int roomW = m_d.device.m_PageWidth - p.m_xLeftOfs - p.m_xRightOfs;
    if (sheetW > 0 && sheetW < roomW) {
        p.m_xWidth = p.m_xWidth * roomW / sheetW;
        p.m_xNameWidth = p.m_xNameWidth * roomW / sheetW;
    }
    const int sheetH = sheet.height() - p.m_yTopOfs - p.m_yBottomOfs;
    const int roomH = m_d.device.m_PageHeight - p.m_yTopOfs - p.m_yBottomOfs;
    if (sheetH > 0 && sheetH < roomH)
        p.m_yHeight = p.m_yHeight * roomH / sheetH;
}

QList<int> CSheetFit::GetGroupColumnWidths(int first, int last) const
{
    const CMatchplanParam& p = m_p;
    const int C = columns();
    QList<int> widths;
    for (int i = 0; i < C; ++i) {
        int m = 0;
        // Groups fill the sheet row by row, so a column holds every C-th group: with 3 columns and
        // groups 0 to 4, the first has 0 and 3. Its largest group sets the width.
        for (int g = first + i; g <= last && g < m_d.facts.m_GroupSizes.size(); g += C)
            m = std::max(m, int(m_d.facts.m_GroupSizes[g]));
        widths.append(m * p.m_xWidth + 2 * p.m_xSetWidth + p.m_xRankWidth + p.m_xNameWidth);
    }
    return widths;
}

QList<int> CSheetFit::GetGroupRowHeights(int first, int last) const
{
    const CMatchplanParam& p = m_p;
    const int C = columns();
    QList<int> heights;
    for (int row = first; row <= last && row < m_d.facts.m_GroupSizes.size(); row += C) {
        int m = 0;
        for (int g = row; g < row + C && g <= last && g < m_d.facts.m_GroupSizes.size(); ++g)
            m = std::max(m, int(m_d.facts.m_GroupSizes[g]));
        int h = (m + 1) * p.m_yHeight;
        // The limit is compared with the largest group of the whole sheet, so the games are listed
        // under all rows or under none.
        if (m_d.choices.m_ShowGamesBelow && m_d.choices.m_ShowGamesLimit >= m_d.facts.m_MaxGroupSize) {
            // k is the number of rounds in which everyone meets everyone: 3 for 4 players, 5 for
            // 5. Each round takes a quarter row plus half a row per game; 4 players at a row
            // height of 40 add 30 + 120 = 150 to the 200 of the table.
            const int k = (m + 1) / 2 * 2 - 1;
            h += k * (p.m_yHeight / 4) + (p.m_yHeight / 2) * (m / 2) * k;
        }
        heights.append(h);
    }
    return heights;
}

int CSheetFit::GetGroupSheetWidth() const
{
    int width = 0;
    for (int w : GetGroupColumnWidths(0, int(m_d.facts.m_GroupSizes.size()) - 1))
        width += w;
    // One round column's width separates neighbouring groups; the page margins are not included.
    return width + (columns() - 1) * m_p.m_xWidth;
}

int CSheetFit::GetGroupSheetHeight() const
{
    int height = m_p.m_yTitleHeight;
    for (int h : GetGroupRowHeights(0, int(m_d.facts.m_GroupSizes.size()) - 1))
        height += m_p.m_yHeight + h;
    return height;
}

int CSheetFit::fitGroupColumns(int W, int H, bool margins, int& lowest)
{
    CMatchplanParam& p = m_p;
    const int groups = std::max(m_d.facts.m_GroupCnt, 1);
    const int perPage = std::max(p.m_GrpColPerPage, 1);
    int lo = 1, hi = groups;
    switch (p.m_GrpColMode) {
    case 1: hi = perPage; break;
    case 2: lo = perPage; break;
    case 3: lo = hi = perPage; break;
    default: break;
    }
    // Mode 2 may ask for more columns than there are groups; the upper end then follows the lower
    // one.
    hi = std::max(hi, lo);
    lowest = lo;
    // A reference into the layout, so the measuring methods see each column count as it is tried.
    int& C = p.m_GrpColPerPage;
    C = lo;
    // More columns mean fewer rows of groups, so this finds the fewest columns whose height fits.
    while (GetGroupSheetHeight() > H && C < hi)
        ++C;
    if (GetGroupSheetWidth() > W || GetGroupSheetHeight() > H) {
        C = hi;
        for (int width = GetGroupSheetWidth(); width > W; width = GetGroupSheetWidth()) {
            const int percent = width > 0 ? int(qint64(W) * 100 / width) : 100;
            // Up to a tenth too wide is solved by narrowing, anything more by dropping a column: a
            // width of 1000 in a room of 900 is scaled to 90 percent, in 890 it loses a column.
            // The height is not measured again here, so 0 speaks for the width alone.
            if (percent >= 90) {
                p.m_xNameWidth = fitPercent(p.m_xNameWidth, percent);
                p.m_xWidth = fitPercent(p.m_xWidth, percent);
                p.m_xSetWidth = fitPercent(p.m_xSetWidth, percent);
                p.m_xRankWidth = fitPercent(p.m_xRankWidth, percent);
                if (margins) {
                    p.m_xLeftOfs = fitPercent(p.m_xLeftOfs, percent);
                    p.m_xRightOfs = fitPercent(p.m_xRightOfs, percent);
                }
                break;
            }
            if (C == lo)
                return -1;
            --C;
        }
    }
    return 0;
}

int CSheetFit::FitGroupsToPage(int width, int height)
{
    CMatchplanParam& p = m_p;
    const int W = UsableWidth(width);
    const int H = UsableHeight(height);
    int lowest = 1;
    if (fitGroupColumns(W, H, false, lowest) < 0)
        return -1;
    if (!p.m_PageFit)
        return 0;
    if (GetGroupSheetWidth() <= W && GetGroupSheetHeight() <= H)
        return 0;
    int columnSum = 0;
    for (int w : GetGroupColumnWidths(0, int(m_d.facts.m_GroupSizes.size()) - 1))
        columnSum += w;
    columnSum += p.m_xWidth;
    if (columnSum > 0 && W < columnSum) {
        const int percent = int(qint64(W) * 100 / columnSum);
        p.m_xNameWidth = fitPercent(p.m_xNameWidth, percent);
        p.m_xWidth = fitPercent(p.m_xWidth, percent);
        p.m_xSetWidth = fitPercent(p.m_xSetWidth, percent);
        p.m_xRankWidth = fitPercent(p.m_xRankWidth, percent);
    }
    int rowSum = 0;
    for (int h : GetGroupRowHeights(0, int(m_d.facts.m_GroupSizes.size()) - 1))
        rowSum += h;
    rowSum += p.m_yFootHeight + p.m_yTitleHeight + p.m_yHeight;
    if (rowSum > 0 && H < rowSum) {
        // The readable minimum goes before the page: for a room of 600, rows of 1000 and a floor
        // of 78, the heights shrink to 78 percent and not to 60. A floor of 100 leaves them alone.
        const int percent = std::max(int(qint64(H) * 100 / rowSum), groupShrinkFloor(p));
        if (percent < 100)
            ShrinkHeights(percent);
    }
    return 0;
}

// Takes the full window size and lets the side margins shrink together with the columns. Heights
// and fonts are not touched.
int CSheetFit::FitGroupsToWindow()
{
    int lowest = 1;
    return fitGroupColumns(m_d.device.m_PageWidth, m_d.device.m_PageHeight, true, lowest);
}

// Works on the current values, so calls add up: 90 percent twice turns 100 into 81. Fonts shrink
// along with the rows to keep texts inside them; CSheetFonts::Prepare has to run afterwards to
// pick up the new heights.
void CSheetFit::ShrinkHeights(int percent)
{
    CMatchplanParam& p = m_p;
    for (int* v : {&p.m_yHeight, &p.m_yTitleHeight, &p.m_yFootHeight, &p.m_yAddOfs, &p.m_yClubOfs, &p.m_yNameOfs,
                   &p.m_yPosOfs, &p.m_yResultOfs})
        *v = fitPercent(*v, percent);
    for (CMatchplanParam::Font* f : {&p.m_Title, &p.m_Pos, &p.m_Name, &p.m_Club, &p.m_Result, &p.m_Set, &p.m_Table,
                                     &p.m_Add, &p.m_Game, &p.m_Rank, &p.m_Foot, &p.m_GrpHL, &p.m_SetHL})
        f->height = fitPercent(f->height, percent);
}

void CSheetFit::FitSwissToPage(int height)
{
    const CMatchplanParam& p = m_p;
    if (!p.m_PageFit)
        return;
    const int H = UsableHeight(height);
    // One row per slot and one more for the heading.
    const int needed = p.m_yTitleHeight + (int(m_d.facts.m_Slots.size()) + 1) * p.m_yHeight + p.m_yFootHeight;
    if (needed <= H || needed <= 0)
        return;
    // More than a tenth of shrinking would make the sheet unreadable: it keeps its sizes.
    const int percent = int(qint64(H) * 100 / needed);
    // Exactly 90 percent is already too much: a sheet of 1000 shrinks for a room of 910 but not
    // for 900.
    if (percent > 90)
        ShrinkHeights(percent);
}

int CSheetFit::GetSwissWidth() const
{
    const CMatchplanParam& p = m_p;
    // The rounds and a set column are counted twice: 7 rounds of 30 and a set column of 40 take
    // 500, to which the rank and name columns are added.
    return p.m_xRankWidth + 2 * (p.m_xWidth * m_d.facts.m_RoundCnt + p.m_xSetWidth) + p.m_xNameWidth;
}

int CSheetFit::GetSwissHeight() const
{
    const CMatchplanParam& p = m_p;
    return (int(m_d.facts.m_Slots.size()) + 1) * p.m_yHeight + p.m_yFootHeight + p.m_yTitleHeight;
}

}  // namespace zor::drawsheets
