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
// The top-left corner of a page's slot-th form (row by row), x to the right
// and y down from the paper corner.
QPoint FormCorner(const FormGrid& grid, QSize form, int slot);
// No printer prints at the very edge of the paper: cutting lines keep this
// far from it (5 mm in the forms' 0.01 mm).
constexpr int kCutEdge = 500;
// The cutting lines of the whole grid on paper of the given size; paperCorner
// is the paper's top-left corner on the canvas. A line closer to the paper's
// edge than edge (a grid filling the paper) is left off, the paper's edge being
// the cut there, and the others end that far from the edge.
void DrawCuttingLines(zor::canvas::ICanvas& canvas, QPoint paperCorner, const FormGrid& grid, QSize form, QSize paper,
                      int edge = kCutEdge);

}  // namespace zor::printing
