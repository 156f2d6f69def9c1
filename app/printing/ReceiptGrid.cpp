#include "printing/ReceiptGrid.h"

#include <algorithm>

namespace zor::printing {

FormGrid CountFormsPerPage(QSize paper, QSize form)
{
    // A form of no size would divide by zero: it fits nowhere.
    if (form.width() <= 0 || form.height() <= 0 || paper.width() <= 0 || paper.height() <= 0)
        return {};
    return {paper.width() / form.width(), paper.height() / form.height()};
}

bool FormsPreferLandscape(QSize portraitPaper, QSize form)
{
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
    return (count - 1) / perPage + 1;
}

QPoint FormCorner(const FormGrid& grid, QSize form, int slot)
{
    if (grid.across <= 0)
        return {};
    return {slot % grid.across * form.width(), slot / grid.across * form.height()};
}

void DrawCuttingLines(zor::canvas::ICanvas& canvas, QPoint paperCorner, const FormGrid& grid, QSize form, QSize paper,
                      int edge)
{
    if (grid.PerPage() <= 0)
        return;
    canvas.Save();
    canvas.SetPen(zor::canvas::Pen{zor::canvas::kBlack, 1, zor::canvas::PenStyle::Dot});
    const auto at = [&](int x, int y) { return QPoint(paperCorner.x() + x, canvas.Below(paperCorner.y(), y)); };
    const auto line = [&](QPoint from, QPoint to) { canvas.Line(from.x(), from.y(), to.x(), to.y()); };
    // Grid and paper coordinates, y down from the paper's corner.
    const int left = edge, right = std::min(grid.across * form.width(), paper.width() - edge);
    const int top = edge, bottom = std::min(grid.down * form.height(), paper.height() - edge);
    for (int c = 0; c <= grid.across; ++c) {
        const int x = c * form.width();
        if (x >= edge && x <= paper.width() - edge)
            line(at(x, top), at(x, bottom));
    }
    for (int r = 0; r <= grid.down; ++r) {
        const int y = r * form.height();
        if (y >= edge && y <= paper.height() - edge)
            line(at(left, y), at(right, y));
    }
    canvas.Restore();
}

}  // namespace zor::printing
