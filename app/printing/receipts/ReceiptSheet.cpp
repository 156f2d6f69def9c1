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
    graphics::CFormDC dc(canvas);
    const int first = grid.PerPage() * (page - 1);
    for (int slot = 0; slot < grid.PerPage() && first + slot < Count(); ++slot) {
        const graphics::CTextVarTable table = CReceiptVars::Table(m_receipts.at(first + slot));
        // The form's own origin is its top-left corner: each cell moves it there.
        const QPoint at = FormCorner(grid, form, slot);
        graphics::XForm cell;
        cell.eDx = float(paperCorner.x() + at.x());
        cell.eDy = float(canvas.Below(paperCorner.y(), at.y()));
        for (int i = 0; i < m_form.GetSize(); ++i) {
            graphics::CGraObject* object = m_form.GetAt(i);
            object->SetScaleFactor(1.0);
            dc.SetWorldTransform(cell);
            object->DrawObject(dc, &table);
        }
        dc.ResetWorldTransform();
    }
}

}  // namespace zor::printing
