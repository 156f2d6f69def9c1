#include "forms/ui/CertificateFormPrint.h"

#include "forms/certs/GraphicCertificateForm.h"
#include "forms/ui/DocumentFormView.h"

#include "graphics/GraObject.h"
#include "print/PainterCanvas.h"

namespace zor::forms {

int CCertificateFormPrint::GetPageCount(CPrintDialog*, PrinterParam* param, int)
{
    SetPrintSizesOnTarget(param);
    // A certificate is always one portrait page.
    SettleOrientation(false);
    return 1;
}

void CCertificateFormPrint::Print(CDC* dc, CPrintInfo*)
{
    if (!dc || !dc->GetPainter())
        return;
    // Margins and print sizes are in 0.1 mm, the form in 0.01 mm.
    zor::canvas::CPainterCanvas canvas(*dc->GetPainter(), zor::canvas::Unit::HundredthMm,
                                       QPoint(m_nMarginX * 10, -m_nMarginY * 10), dc->IsPrinting());
    const int width = m_sizePrint.width() * 10;
    const int height = m_sizePrint.height() * 10;
    if (m_view.MarksPrintArea()) {
        canvas.Save();
        canvas.SetPen(zor::canvas::Pen{zor::canvas::kBlack, 0, zor::canvas::PenStyle::Dot});
        canvas.Polyline({QPoint(0, 0), QPoint(width, 0), QPoint(width, -height), QPoint(0, -height), QPoint(0, 0)});
        canvas.Restore();
    }
    // The objects at actual size, whatever the view's zoom.
    graphics::CDocFormDef form = m_view.Form();
    for (int i = 0; i < form.GetSize(); ++i)
        form.GetAt(i)->SetScaleFactor(1.0);
    CGraphicCertificateForm(std::move(form)).Draw(canvas, m_view.Values(), width, height);
}

}  // namespace zor::forms
