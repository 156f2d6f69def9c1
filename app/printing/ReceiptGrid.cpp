/*
 * Computes how many receipt forms fit on a sheet, where each one lies, and draws the dotted lines
 * between them. CountFormsPerPage gives the grid that the other functions work on, and an empty
 * grid stands for a form that does not fit. PlaceFormGrid centres the grid and shrinks it where
 * needed. FormCorner and DrawCuttingLines both build on that placement, so they must get the same
 * grid, form, paper and edge to match.
 */
#include "printing/ReceiptGrid.h"

#include <algorithm>
#include <cmath>

namespace zor::printing {

FormGrid CountFormsPerPage(QSize paper, QSize form)
{
    // A form of no size would divide by zero: it fits nowhere.
    if (form.width() <= 0 || form.height() <= 0 || paper.width() <= 0 || paper.height() <= 0)
        return {};
    // Whole division drops the part of a form that would hang over: paper 21000 x 29700 and a form
    // of 10500 x 14850 give 2 across and 2 down.
    return {paper.width() / form.width(), paper.height() / form.height()};
}

bool FormsPreferLandscape(QSize portraitPaper, QSize form)
{
    // With paper 21000 x 29700 and a form of 14000 x 9000, portrait holds 1 x 3 = 3 and the turned
    // paper 2 x 2 = 4, so landscape wins. A tie stays portrait.
    return CountFormsPerPage(portraitPaper.transposed(), form).PerPage() >
           CountFormsPerPage(portraitPaper, form).PerPage();
}

FormSheet LayoutFormSheet(QSize portraitPaper, QSize form, short orientation)
{
    bool landscape = orientation == 2;
    if (orientation != 1 && orientation != 2)
        landscape = FormsPreferLandscape(portraitPaper, form);
    return {landscape, CountFormsPerPage(landscape ? portraitPaper.transposed() : portraitPaper, form)};
}

int FormPages(int count, const FormGrid& grid)
{
    const int perPage = grid.PerPage();
    if (perPage <= 0 || count <= 0)
        return 0;
    // Rounds up: with 4 per page, 8 forms give 7 / 4 + 1 = 2 pages and 9 give 8 / 4 + 1 = 3.
    return (count - 1) / perPage + 1;
}

GridPlacement PlaceFormGrid(const FormGrid& grid, QSize form, QSize paper, int edge)
{
    const double width = double(grid.across) * form.width();
    const double height = double(grid.down) * form.height();
    if (grid.PerPage() <= 0 || width <= 0 || height <= 0)
        return {};
    // The tighter direction decides. Two by two forms of 10500 x 14850 on 21000 x 29700 with edge
    // 500 leave 20000 / 21000 = 0.952 across and 28700 / 29700 = 0.966 down, so the scale is 0.952
    // and the corner's x is 500. The clamp keeps a small grid from being enlarged.
    const double room = std::min((paper.width() - 2.0 * edge) / width, (paper.height() - 2.0 * edge) / height);
    const double scale = std::clamp(room, 0.0, 1.0);
    // The far sides as the cutting lines round them: inside the edge too.
    const int placedWidth = int(std::lround(width * scale));
    const int placedHeight = int(std::lround(height * scale));
    return {QPoint((paper.width() - placedWidth) / 2, (paper.height() - placedHeight) / 2), scale};
}

QPoint FormCorner(const FormGrid& grid, QSize form, int slot, const GridPlacement& place)
{
    if (grid.across <= 0)
        return place.corner;
    const int column = slot % grid.across;
    const int row = slot / grid.across;
    // The whole offset from the grid's corner is rounded, not one cell's size, so errors do not
    // add up and the forms meet the cutting lines, which round the same way.
    return place.corner + QPoint(int(std::lround(column * form.width() * place.scale)),
                                 int(std::lround(row * form.height() * place.scale)));
}

void DrawCuttingLines(zor::canvas::ICanvas& canvas, QPoint paperCorner, const FormGrid& grid, QSize form, QSize paper,
                      int edge)
{
    if (grid.PerPage() <= 0)
        return;
    const GridPlacement place = PlaceFormGrid(grid, form, paper, edge);
    canvas.Save();
    canvas.SetPen(zor::canvas::Pen{zor::canvas::kBlack, 1, zor::canvas::PenStyle::Dot});
    const auto at = [&](QPoint p) { return QPoint(paperCorner.x() + p.x(), canvas.Below(paperCorner.y(), p.y())); };
    const auto line = [&](QPoint from, QPoint to) {
        const QPoint a = at(from), b = at(to);
        canvas.Line(a.x(), a.y(), b.x(), b.y());
    };
    // The grid's lines across and down: at each cell's border, the far ones included.
    const auto xAt = [&](int c) { return place.corner.x() + int(std::lround(c * form.width() * place.scale)); };
    const auto yAt = [&](int r) { return place.corner.y() + int(std::lround(r * form.height() * place.scale)); };
    for (int c = 0; c <= grid.across; ++c)
        line(QPoint(xAt(c), yAt(0)), QPoint(xAt(c), yAt(grid.down)));
    for (int r = 0; r <= grid.down; ++r)
        line(QPoint(xAt(0), yAt(r)), QPoint(xAt(grid.across), yAt(r)));
    canvas.Restore();
}

}  // namespace zor::printing
