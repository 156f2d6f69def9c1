#include "printing/ReceiptGrid.h"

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

void DrawCuttingLines(zor::canvas::ICanvas& canvas, QPoint paperCorner, const FormGrid& grid, QSize form)
{
    if (grid.PerPage() <= 0)
        return;
    canvas.Save();
    canvas.SetPen(zor::canvas::Pen{zor::canvas::kBlack, 1, zor::canvas::PenStyle::Dot});
    canvas.SetBrush(zor::canvas::Brush{});
    const int left = paperCorner.x();
    const int top = paperCorner.y();
    const int right = left + grid.across * form.width();
    const int bottom = canvas.Below(top, grid.down * form.height());
    canvas.Rectangle(left, top, right, bottom);
    for (int c = 1; c < grid.across; ++c)
        canvas.Line(left + c * form.width(), top, left + c * form.width(), bottom);
    for (int r = 1; r < grid.down; ++r) {
        const int y = canvas.Below(top, r * form.height());
        canvas.Line(left, y, right, y);
    }
    canvas.Restore();
}

}  // namespace zor::printing
