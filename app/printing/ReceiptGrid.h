#pragma once
// Receipt forms on a sheet: as many whole forms side by side and one below
// the other as the paper holds, separated by dotted cutting lines. Sizes in
// the forms' unit (0.01 mm), measured from the paper's top-left corner.

#include "canvas/Canvas.h"

#include <QPoint>
#include <QSize>

namespace zor::printing {

struct FormGrid
{
    int across = 0;
    int down = 0;

    int PerPage() const { return across * down; }
    bool operator==(const FormGrid&) const = default;
};

// Whole forms across the paper's width and down its height; none for a form
// without width or height.
FormGrid CountFormsPerPage(QSize paper, QSize form);
// Automatic orientation: the turned paper only when it holds strictly more.
bool FormsPreferLandscape(QSize portraitPaper, QSize form);
// The sheet of a print run: the grid on the paper as it is fed.
struct FormSheet
{
    bool landscape = false;
    FormGrid grid;

    bool operator==(const FormSheet&) const = default;
};
// The grid for portraitPaper (width below height) in orientation 0 automatic
// (landscape only when the turned paper holds strictly more), 1 portrait or
// 2 landscape; an empty grid when not one form fits.
FormSheet LayoutFormSheet(QSize portraitPaper, QSize form, short orientation);
// Pages for count forms (a club receipt is one); 0 when no form fits or
// there is nothing to print.
int FormPages(int count, const FormGrid& grid);
// No printer prints at the very edge of the paper: the grid keeps this far
// from it (5 mm in the forms' 0.01 mm).
constexpr int kCutEdge = 500;
// Where a page's grid lies: its top-left corner (x to the right and y down
// from the paper's corner) and the scale its forms print at. The grid is
// centred on the paper and, where it would come nearer an edge than edge,
// drawn that much smaller: a form whose frame runs along its cell's border
// would lose it on a grid filling the paper (two by two default receipts on
// A4), where the printer does not print.
struct GridPlacement
{
    QPoint corner;
    double scale = 1.0;

    bool operator==(const GridPlacement&) const = default;
};
GridPlacement PlaceFormGrid(const FormGrid& grid, QSize form, QSize paper, int edge = kCutEdge);
// The top-left corner of a page's slot-th form (row by row), x to the right
// and y down from the paper corner, on the placed grid.
QPoint FormCorner(const FormGrid& grid, QSize form, int slot, const GridPlacement& place = {});
// The cutting lines of the whole grid as PlaceFormGrid lays it on paper of
// the given size, its outline included; paperCorner is the paper's top-left
// corner on the canvas.
void DrawCuttingLines(zor::canvas::ICanvas& canvas, QPoint paperCorner, const FormGrid& grid, QSize form, QSize paper,
                      int edge = kCutEdge);

}  // namespace zor::printing
