#include "forms/ui/FormPrint.h"

#include "forms/ui/DocFormView.h"

#include "graphics/FormDC.h"
#include "print/PainterCanvas.h"

namespace zor::forms {

int CFormPrint::GetPageCount(CPrintDialog*, PrinterParam* param, int)
{
    SetPrintSizesOnTarget(param);
    SettleOrientation(false);
    return 1;
}

void CFormPrint::Print(CDC* dc, CPrintInfo*)
{
    if (!dc || !dc->GetPainter())
        return;
    // Margins are in 0.1 mm, the form in 0.01 mm.
    zor::canvas::CPainterCanvas canvas(*dc->GetPainter(), zor::canvas::Unit::HundredthMm,
                                       QPoint(m_nMarginX * 10, -m_nMarginY * 10), dc->IsPrinting());
    graphics::CFormDC formDc(canvas);
    m_view.DrawForm(formDc, true);
}

}  // namespace zor::forms
