#include "printing/receipts/ReceiptSheet.h"

#include "printing/receipts/ReceiptVars.h"

#include "graphics/FormDC.h"
#include "graphics/GraObject.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/playeropts.h"

namespace zor::printing {

void ReportPaperTooSmallForReceipts()
{
    AfxMessageBox(FormatString(IDS_PO_PAPER_TOO_SMALL, LoadString(IDS_PO_RECEIPTS)), MB_OK | MB_ICONEXCLAMATION);
}

int CReceiptSheet::Pages(QSize paper, bool notify) const
{
    const FormGrid grid = CountFormsPerPage(paper, ReceiptSize());
    if (grid.PerPage() <= 0) {
        if (notify)
            ReportPaperTooSmallForReceipts();
        return 0;
    }
    return FormPages(Count(), grid);
}

void CReceiptSheet::DrawPage(zor::canvas::ICanvas& canvas, QSize paper, QPoint paperCorner, int page)
{
    const QSize form = ReceiptSize();
    const FormGrid grid = CountFormsPerPage(paper, form);
    if (page < 1 || page > FormPages(Count(), grid))
        return;
    DrawCuttingLines(canvas, paperCorner, grid, form, paper);
    const GridPlacement place = PlaceFormGrid(grid, form, paper);
    graphics::CFormDC dc(canvas);
    const int first = grid.PerPage() * (page - 1);
    for (int slot = 0; slot < grid.PerPage() && first + slot < Count(); ++slot) {
        const graphics::CTextVarTable table = CReceiptVars::Table(m_receipts.at(first + slot));
        DrawFormInCell(dc, m_form, &table, paperCorner, FormCorner(grid, form, slot, place), place.scale);
    }
}

void DrawFormInCell(graphics::CFormDC& dc, const graphics::CDocFormDef& form, const graphics::CTextVarTable* table,
                    QPoint paperCorner, QPoint cell, double scale)
{
    // The form's own origin is its top-left corner: the cell moves it there.
    graphics::XForm at;
    at.eDx = float(paperCorner.x() + cell.x());
    at.eDy = float(dc.Canvas().Below(paperCorner.y(), cell.y()));
    // Drawing sets the objects' scale and measures their texts: a copy takes
    // that, so the form a view shows stays as the screen drew it, also when a
    // draw fails half-way.
    graphics::CDocFormDef copy(form);
    for (int i = 0; i < copy.GetSize(); ++i) {
        graphics::CGraObject* object = copy.GetAt(i);
        object->SetScaleFactor(scale);
        dc.SetWorldTransform(at);
        object->DrawObject(dc, table);
    }
    dc.ResetWorldTransform();
}

}  // namespace zor::printing
