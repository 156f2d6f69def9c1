#include "forms/ui/EntryFeeFormPrint.h"

#include "graphics/DocFormDef.h"
#include "graphics/FormDC.h"
#include "print/PainterCanvas.h"
#include "printing/receipts/ReceiptSheet.h"

namespace zor::forms {

int CEntryFeeFormPrint::GetPageCount(CPrintDialog*, PrinterParam* param, int flag)
{
    SetPrintSizesOnTarget(param);
    // The paper in 0.01 mm, upright unless the settings turned it.
    const QSize paper = m_sizePaper * 10;
    if (m_nOrientation == DMORIENT_AUTO) {
        const zor::printing::FormSheet sheet = zor::printing::LayoutFormSheet(paper, m_source.ReceiptSize(), 0);
        SettleOrientation(sheet.landscape);
    } else {
        SettleOrientation(false);
    }
    m_grid = zor::printing::CountFormsPerPage(m_sizePaper * 10, m_source.ReceiptSize());
    if (m_grid.PerPage() <= 0) {
        if (flag)
            zor::printing::ReportPaperTooSmallForReceipts();
        return 0;
    }
    return 1;
}

void CEntryFeeFormPrint::Print(CDC* dc, CPrintInfo* info)
{
    if (!dc || !dc->GetPainter() || m_grid.PerPage() <= 0)
        return;
    // The page is the whole paper: its top-left corner is the canvas's origin,
    // and the grid of receipts starts there at their actual size.
    zor::canvas::CPainterCanvas canvas(*dc->GetPainter(), zor::canvas::Unit::HundredthMm, QPoint(), dc->IsPrinting());
    const QSize receipt = m_source.ReceiptSize();
    const int width = m_grid.across * receipt.width();
    const int height = m_grid.down * receipt.height();
    canvas.Save();
    canvas.SetPen(zor::canvas::Pen{zor::canvas::kBlack, 0, zor::canvas::PenStyle::Dot});
    const auto line = [&canvas](int x1, int y1, int x2, int y2) {
        canvas.Line(x1, canvas.Below(0, y1), x2, canvas.Below(0, y2));
    };
    line(0, 0, width, 0);
    line(width, 0, width, height);
    line(width, height, 0, height);
    line(0, height, 0, 0);
    for (int i = 1; i < m_grid.across; ++i)
        line(i * receipt.width(), 0, i * receipt.width(), height);
    for (int i = 1; i < m_grid.down; ++i)
        line(0, i * receipt.height(), width, i * receipt.height());
    canvas.Restore();
    graphics::CFormDC formDc(canvas);
    formDc.SetPreview(info && info->m_bPreview);
    // A printed receipt always shows values, never the variables' names; in the grid's first cell.
    zor::printing::DrawFormInCell(formDc, m_source.ReceiptForm(), m_source.VariableTable(), QPoint(), QPoint(), 1.0);
}

}  // namespace zor::forms
