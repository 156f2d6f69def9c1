#include "forms/ui/FormPrint.h"

#include "graphics/FormDC.h"
#include "print/PainterCanvas.h"

namespace zor::forms {

int CFormPrint::GetPageCount(CPrintDialog*, PrinterParam* param, int)
{
    // The form's page decides the orientation: its coordinates are the paper's.
    const QSize page = m_source.PageSize();
    const bool landscape = page.width() > page.height();
    PrinterParam turned = param ? *param : PrinterParam();
    turned.orientation = landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    SetPrintSizesOnTarget(param ? &turned : nullptr);
    SettleOrientation(landscape);
    return 1;
}

void CFormPrint::Print(CDC* dc, CPrintInfo* info)
{
    if (!dc || !dc->GetPainter())
        return;
    // The form in 0.01 mm from the paper's top-left corner, where it was designed.
    zor::canvas::CPainterCanvas canvas(*dc->GetPainter(), zor::canvas::Unit::HundredthMm, QPoint(), dc->IsPrinting());
    graphics::CFormDC formDc(canvas);
    formDc.SetPreview(info && info->m_bPreview);
    m_source.DrawForm(formDc, true);
}

}  // namespace zor::forms
