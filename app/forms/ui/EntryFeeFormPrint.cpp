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
    // The page is the whole paper: its top-left corner is the canvas's origin.
    zor::canvas::CPainterCanvas canvas(*dc->GetPainter(), zor::canvas::Unit::HundredthMm, QPoint(), dc->IsPrinting());
    const QSize paper = m_sizePaper * 10;
    const QSize receipt = m_source.ReceiptSize();
    zor::printing::DrawCuttingLines(canvas, QPoint(), m_grid, receipt, paper);
    graphics::CFormDC formDc(canvas);
    formDc.SetPreview(info && info->m_bPreview);
    // A printed receipt always shows values, never the variables' names; in the grid's first cell.
    const zor::printing::GridPlacement place = zor::printing::PlaceFormGrid(m_grid, receipt, paper);
    zor::printing::DrawFormInCell(formDc, m_source.ReceiptForm(), m_source.VariableTable(), QPoint(),
                                  zor::printing::FormCorner(m_grid, receipt, 0, place), place.scale);
}

}  // namespace zor::forms
