/*
 * Lays out and draws the printed placing list: place and name at the left of a row, the result
 * columns of its play mode in a block at the right edge. The width of that block and the column
 * positions inside it come from two separate functions that have to agree. Pages are split by
 * adding up heights without a canvas, so those sums must match the steps the drawing takes.
 * Lengths are in 0.1 mm, and one CResultColumns decides throughout which columns appear.
 */
#include "placings/PlacingListLayout.h"

#include "stringids/placings.h"
#include "port/StringTable.h"

namespace zor::placings {

namespace {

using players::print::FitToWidth;

bool shownAny(const CResultColumns& c, int slot)
{
    return c.IsShown(slot);
}

// Stands in as a block's heading when neither part nor group names it; empty for an unknown mode.
QString modeName(int playMode)
{
    switch (playMode) {
    case 0: return zor::LoadString(IDS_PL_MODE_KO);
    case 1: return zor::LoadString(IDS_PL_MODE_GROUPS);
    case 2: return zor::LoadString(IDS_PL_MODE_DOUBLE_KO);
    case 3: return zor::LoadString(IDS_PL_MODE_SWISS);
    default: return QString();
    }
}

// The three difference columns share one short caption, and a team event's games column is headed
// as wins; other slots keep their usual header.
QString swissCaption(const CResultColumns& c, int slot)
{
    const bool team = c.Facts().team;
    switch (slot) {
    case SlotGames: return zor::LoadString(team ? IDS_PL_COL_WINS : IDS_PL_COL_GAMES);
    case SlotSwissSetDiff:
    case SlotSwissBallDiff:
    case SlotSwissTeamBallDiff: return zor::LoadString(IDS_PL_COL_DIFF);
    default: return c.Header(slot);
    }
}

// The font names are both shortened and drawn in; a different one at either place would let names
// run into the results.
constexpr int kRowFont = 90;
// Row height, counted by PaginatePlacingList and stepped by DrawPlacingPage.
constexpr int kRow = 50;
// A name's further lines, closer than the rows.

}  // namespace

// Adds for each shown column the same step BlockColumns moves by, so a new or wider column has to
// be changed in both. An unknown mode has no block and gives 0.
int PrintBlockWidth(const CResultColumns& c, int playMode)
{
    const bool team = c.Facts().team;
    switch (playMode) {
    case 0: {
        int width = 200;
        // Consolation columns count only up to the event's number of rounds, 6 at most: with two
        // rounds, both shown, 200 + 2 * 200 = 600.
        for (int k = 1; k <= c.Facts().consolationRounds && k <= 6; ++k)
            if (c.IsShown(16 + k))
                width += 200;
        return width;
    }
    case 1: {
        // Games and sets take 320, the set difference 160 more. With balls shown as well the block
        // is 640 wide, its last column centred at 600.
        int width = c.IsShown(SlotSetDiff) ? 480 : 320;
        for (int slot : {SlotBalls, SlotBallDiff})
            width += shownAny(c, slot) ? 160 : 0;
        for (int slot : {SlotDirGames, SlotDirSets, SlotDirBalls})
            width += shownAny(c, slot) ? 180 : 0;
        if (team) {
            for (int slot : {SlotTeamBalls, SlotTeamBallDiff})
                width += shownAny(c, slot) ? 160 : 0;
            width += shownAny(c, SlotDirTeamBalls) ? 180 : 0;
        }
        return width;
    }
    case 2: return c.IsShown(SlotSecondConsolation) ? 800 : 600;
    case 3: {
        const int both = int(c.IsShown(SlotBhz)) + int(c.IsShown(SlotFineBhz));
        // One column beside the games adds 110, both add 220.
        int width = both == 2 ? 380 : (both == 1 ? 270 : 160);
        for (int slot = SlotSwissDirGames; slot <= SlotSwissTtr; ++slot)
            width += c.IsShown(slot) ? 160 : 0;
        return width;
    }
    default: return 0;
    }
}

// The widest block among the play modes present, since one page orientation has to suit them all.
int NeededBlockWidth(const CResultColumns& c)
{
    int needed = 0;
    for (int mode = 0; mode < 4; ++mode)
        if (c.Has(1u << mode))
            needed = qMax(needed, PrintBlockWidth(c, mode));
    return needed;
}

// Keeps 700 for place and name beside the widest block: a block of 1200 still fits a printable
// width of 1900, one of 1201 turns the page.
bool PlacingListTurnsLandscape(const CResultColumns& c, int printableWidth)
{
    return printableWidth - 700 < NeededBlockWidth(c);
}

// Each x is a column's centre, measured from the block's left edge. Columns come in slot order, so
// the numbering of the slots decides their order on paper.
QList<BlockColumn> BlockColumns(const CResultColumns& c, int playMode)
{
    QList<BlockColumn> columns;
    switch (playMode) {
    case 0: {
        columns << BlockColumn{SlotMainRound, 120, c.Header(SlotMainRound)};
        int x = 120;
        for (int slot = SlotHopeRound; slot <= SlotConsolation6; ++slot)
            if (c.IsShown(slot)) {
                x += 200;
                columns << BlockColumn{slot, x, c.Header(slot)};
            }
        break;
    }
    case 1: {
        columns << BlockColumn{SlotGames, 120, c.Header(SlotGames)};
        columns << BlockColumn{SlotSets, 280, c.Header(SlotSets)};
        int x = 280;
        for (int slot = SlotSetDiff; slot <= SlotTeamBallDiff; ++slot)
            if (c.IsShown(slot)) {
                x += 160;
                columns << BlockColumn{slot, x, c.Header(slot)};
            }
        for (int slot = SlotDirGames; slot <= SlotDirTeamBalls; ++slot)
            if (c.IsShown(slot)) {
                x += 180;
                columns << BlockColumn{slot, x, c.Header(slot)};
            }
        break;
    }
    case 2: {
        // Positions are fixed, so a hidden column leaves its gap. The captions are given here
        // because the main and consolation slots also serve the plain knock-out, with other
        // headers.
        const struct
        {
            int slot;
            int x;
            unsigned caption;
        } fixed[] = {{SlotFinalRound, 120, IDS_PL_COL_FINAL_ROUND},
                     {SlotMainRound, 320, IDS_PL_COL_MAIN_ROUND},
                     {SlotHopeRound, 520, IDS_PL_COL_CONSOLATION},
                     {SlotSecondConsolation, 720, IDS_PL_COL_PLACES_5_8}};
        for (const auto& f : fixed)
            if (c.IsShown(f.slot))
                columns << BlockColumn{f.slot, f.x, zor::LoadString(f.caption)};
        break;
    }
    case 3: {
        columns << BlockColumn{SlotGames, 120, swissCaption(c, SlotGames)};
        int x = 120;
        if (c.IsShown(SlotBhz)) {
            x = 230;
            columns << BlockColumn{SlotBhz, x, c.Header(SlotBhz)};
        }
        if (c.IsShown(SlotFineBhz)) {
            // Moves up to the place of the hidden column before it, else stands 110 further right,
            // at 340.
            x = c.IsShown(SlotBhz) ? x + 110 : 230;
            columns << BlockColumn{SlotFineBhz, x, c.Header(SlotFineBhz)};
        }
        for (int slot = SlotSwissDirGames; slot <= SlotSwissTtr; ++slot)
            if (c.IsShown(slot)) {
                x += 160;
                columns << BlockColumn{slot, x, swissCaption(c, slot)};
            }
        break;
    }
    default: break;
    }
    return columns;
}

// The group column wins when both are shown; -1 when neither is.
int BlockSlot(const CResultColumns& c)
{
    if (c.IsShown(SlotGroup))
        return SlotGroup;
    if (c.IsShown(SlotPart))
        return SlotPart;
    return -1;
}

// Gives half-open row ranges, none for an empty list. An overflowing row takes its whole block
// along to the next page. With 400 available and blocks starting at rows 0 and 2, the heights run
// 190, 240, 380; row 3 would reach 430, so the first page is rows 0 and 1 and the next starts at
// row 2.
QList<PageRows> PaginatePlacingList(const QList<bool>& blockStarts, int available, bool hasBlockColumn)
{
    QList<PageRows> pages;
    const int n = int(blockStarts.size());
    if (n == 0)
        return pages;
    int first = 0;
    int y = hasBlockColumn ? 50 : 140;
    for (int i = 0; i < n; ++i) {
        int h = y + kRow;
        // A page's first row is accepted whatever its height, so every page holds at least one row
        // and the loop ends.
        if (h > available && i > first) {
            int k = i;
            if (hasBlockColumn)
                while (k > first && !blockStarts.at(k))
                    --k;
            // A block taller than a page would start the same page again for ever: break it where it overflows.
            if (k <= first)
                k = i;
            pages << PageRows{first, k};
            first = k;
            // Row k is already counted here, heading included (50 + 140), and the loop goes on
            // with the row after it.
            y = 190;
            i = k;
            continue;
        }
        // A heading takes 90 (20 above, 70 below) on top of the row's 50, as drawn in
        // DrawPlacingPage.
        if (hasBlockColumn && blockStarts.at(i))
            h = y + 140;
        y = h;
    }
    pages << PageRows{first, n};
    return pages;
}

// The font is set before measuring. The 70 taken off is where DrawPlacingPage starts the name, so
// the shortened name ends before the block.
QString PlacingName(zor::canvas::ICanvas& canvas, const CResultColumns& columns, int playMode,
                    const PlacingListRow& row, int width)
{
    canvas.SetFont(kRowFont, false);
    return FitToWidth(canvas, row.cells.value(SlotName), width - PrintBlockWidth(columns, playMode) - 70);
}

void DrawPlacingPage(zor::canvas::ICanvas& canvas, const players::print::PageFrame& frame, const PlacingListData& data,
                     const CResultColumns& columns, const PageRows& page)
{
    players::print::DrawPageFrame(canvas, frame);
    // y grows down the page and is negated for each call, as the canvas counts upwards.
    int y = frame.extraHeader + 100;
    canvas.SetFont(110, false);
    canvas.Text(0, -y, FitToWidth(canvas, data.title, frame.width));
    y += 90;
    y -= 20;

    const bool groupShown = columns.IsShown(SlotGroup);
    const bool partShown = columns.IsShown(SlotPart);
    // A page that starts inside a block names the block it continues.
    QString partName;
    QString groupAbove;
    int mode = 0;
    // Walks back to the nearest filled group and part cells, each found on its own; a page start
    // beyond the list skips the search.
    for (int r = page.first; r >= 0 && r < data.rows.size(); --r) {
        const QStringList& cells = data.rows.at(r).cells;
        if (groupShown && groupAbove.isEmpty() && !cells.at(SlotGroup).isEmpty())
            groupAbove = cells.at(SlotGroup);
        if (partShown && partName.isEmpty() && !cells.at(SlotPart).isEmpty())
            partName = cells.at(SlotPart);
    }

    const int end = qMin(page.end, int(data.rows.size()));
    for (int i = page.first; i < end; ++i) {
        const PlacingListRow& row = data.rows.at(i);
        QString group = groupShown ? row.cells.at(SlotGroup) : QString();
        const QString part = partShown ? row.cells.at(SlotPart) : QString();
        if (!part.isEmpty())
            partName = part;
        // The mode changes only at the top of a page or where a part begins, so rows in between
        // keep the columns of the heading above them.
        if (i == page.first || !part.isEmpty())
            mode = row.playMode;
        if (i == page.first && group.isEmpty())
            group = groupAbove;
        const QString groupText = group.isEmpty() ? QString() : zor::FormatString(IDS_PL_GROUP_N, group.toInt());
        const int blockWidth = PrintBlockWidth(columns, mode);
        // Puts the block flush with the right edge: 320 wide on a frame of 1900, it starts at 1580
        // and centres the games at 1700.
        const int left = frame.width - blockWidth;
        const QList<BlockColumn> blockColumns = BlockColumns(columns, mode);
        // The top of a page always gets a heading, even in the middle of a block. partName lasts
        // from row to row, so a later group of the same part is still headed with both names.
        if (i == page.first || !group.isEmpty() || !part.isEmpty()) {
            y += 20;
            QString head;
            if (!partName.isEmpty() && !groupText.isEmpty())
                head = partName + QStringLiteral(", ") + groupText;
            else if (!partName.isEmpty())
                head = partName;
            else if (!groupText.isEmpty())
                head = groupText;
            else
                head = modeName(mode);
            canvas.SetFont(100, true);
            canvas.Text(0, -y, head);
            canvas.SetFont(90, false);
            // The knock-out rounds' captions fit 18 mm, the groups' differences 14 mm.
            for (const BlockColumn& col : blockColumns) {
                const bool difference =
                    col.slot == SlotSetDiff || col.slot == SlotBallDiff || col.slot == SlotTeamBallDiff;
                // Both limits stay 20 below the distance between columns (200 and 160); -1 draws
                // the caption uncut.
                const int width = mode == 0 || mode == 2 ? 180 : (mode == 1 && difference ? 140 : -1);
                canvas.TextCentred(left + col.x, -y, width > 0 ? FitToWidth(canvas, col.caption, width) : col.caption);
            }
            y += 70;
        }
        const QString name = PlacingName(canvas, columns, mode, row, frame.width);
        canvas.SetFont(kRowFont, false);
        canvas.Text(0, -y, row.cells.at(SlotPlace) + QLatin1Char('.'));
        canvas.Text(70, -y, name);
        for (const BlockColumn& col : blockColumns)
            canvas.TextCentred(left + col.x, -y, row.cells.at(col.slot));
        y += kRow;
    }
}

}  // namespace zor::placings
