#include "forms/ui/EntryFeeFormPrint.h"

#include "forms/ui/EntryFeeFormView.h"

#include "graphics/FormDC.h"
#include "print/PainterCanvas.h"
#include "printing/receipts/ReceiptSheet.h"

#include <utility>

namespace zor::forms {

int CEntryFeeFormPrint::GetPageCount(CPrintDialog*, PrinterParam* param, int flag)
{
    SetPrintSizesOnTarget(param);
    // The paper in 0.01 mm, upright unless the settings turned it.
    const QSize paper = m_sizePaper * 10;
    if (m_nOrientation == DMORIENT_AUTO) {
        const zor::printing::FormSheet sheet = zor::printing::LayoutFormSheet(paper, m_view.ReceiptSize(), 0);
        SettleOrientation(sheet.landscape);
    } else {
        SettleOrientation(false);
    }
    m_grid = zor::printing::CountFormsPerPage(m_sizePaper * 10, m_view.ReceiptSize());
    if (m_grid.PerPage() <= 0) {
        if (flag)
            zor::printing::ReportPaperTooSmallForReceipts();
        return 0;
    }
    return 1;
}

void CEntryFeeFormPrint::Print(CDC* dc, CPrintInfo*)
{
    if (!dc || !dc->GetPainter() || m_grid.PerPage() <= 0)
        return;
    // The page is the whole paper: its top-left corner is the canvas's origin.
    zor::canvas::CPainterCanvas canvas(*dc->GetPainter(), zor::canvas::Unit::HundredthMm, QPoint(), dc->IsPrinting());
    zor::printing::DrawCuttingLines(canvas, QPoint(), m_grid, m_view.ReceiptSize(), m_sizePaper * 10);
    graphics::CFormDC formDc(canvas);
    // A printed receipt always shows values, never the variables' names.
    const bool shown = std::exchange(m_view.Settings().translateParameters, true);
    m_view.DrawForm(formDc, true);
    m_view.Settings().translateParameters = shown;
}

}  // namespace zor::forms
