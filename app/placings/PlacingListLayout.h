#pragma once
// The placing list printout without a device: the rows of the placings view
// in blocks by part competition and group, paginated in 0.1 mm, each block
// headed by its name and the captions of its play mode's shown columns, the
// tie-break values centred under them. Drawn on the canvas from the top-left
// corner of the printable area, y up (rows at negative y).

#include "placings/ResultColumns.h"
#include "printing/PageFrame.h"

#include "canvas/Canvas.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zor::placings {

struct PlacingListRow
{
    QStringList cells;  // SlotCount texts
    int playMode = 0;
};

struct PlacingListData
{
    QString title;  // the chooser's text
    QList<PlacingListRow> rows;
};

// Width of a play mode's value columns (0.1 mm).
int PrintBlockWidth(const CResultColumns& columns, int playMode);
// The widest block of the play modes present.
int NeededBlockWidth(const CResultColumns& columns);
// Landscape when the value block leaves less than 70 mm for place and name.
bool PlacingListTurnsLandscape(const CResultColumns& columns, int printableWidth);

// The caption and centre x (relative to the block's left edge) of each shown value column of a play mode.
struct BlockColumn
{
    int slot = 0;
    int x = 0;
    QString caption;
};
QList<BlockColumn> BlockColumns(const CResultColumns& columns, int playMode);

// The slot that starts blocks: the group slot when shown, else the part slot, else none (-1).
int BlockSlot(const CResultColumns& columns);

// First row (inclusive) and end row (exclusive) of each page. A block that
// does not fit on the rest of a page moves to the next page; a block taller
// than a whole page is broken at the row that overflows.
struct PageRows
{
    int first = 0;
    int end = 0;
    bool operator==(const PageRows&) const = default;
};
QList<PageRows> PaginatePlacingList(const QList<bool>& blockStarts, int available, bool hasBlockColumn);

// A row's name (the entry with its clubs) on its one line: shortened to the
// room from x 70 to the block of its play mode on a page of width.
QString PlacingName(zor::canvas::ICanvas& canvas, const CResultColumns& columns, int playMode,
                    const PlacingListRow& row, int width);
// The height for rows: printable height - extra header height - 200.
inline int AvailableHeight(int printableHeight, int extraHeader)
{
    return printableHeight - extraHeader - 200;
}

// Draws one page: the frame (header and footer), the title and the rows of the page.
void DrawPlacingPage(zor::canvas::ICanvas& canvas, const players::print::PageFrame& frame, const PlacingListData& data,
                     const CResultColumns& columns, const PageRows& rows);

}  // namespace zor::placings
