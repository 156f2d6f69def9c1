#include "forms/ui/CertificateFormPrint.h"

#include "forms/certs/GraphicCertificateForm.h"

#include "graphics/DocFormDef.h"
#include "graphics/GraObject.h"
#include "print/PainterCanvas.h"

namespace zor::forms {

int CCertificateFormPrint::GetPageCount(CPrintDialog*, PrinterParam* param, int)
{
    // A certificate is always one portrait page, whatever orientation the settings hold.
    PrinterParam portrait = param ? *param : PrinterParam();
    portrait.orientation = DMORIENT_PORTRAIT;
    SetPrintSizesOnTarget(param ? &portrait : nullptr);
    SettleOrientation(false);
    return 1;
}

void CCertificateFormPrint::Print(CDC* dc, CPrintInfo* info)
{
    if (!dc || !dc->GetPainter())
        return;
    // The paper's top-left corner is the canvas's origin; sizes are in 0.1 mm, the form in 0.01 mm.
    zor::canvas::CPainterCanvas canvas(*dc->GetPainter(), zor::canvas::Unit::HundredthMm, QPoint(), dc->IsPrinting());
    if (m_source.MarksPrintArea()) {
        const int left = m_nMarginX * 10;
        const int top = -m_nMarginY * 10;
        const int right = left + m_sizePrint.width() * 10;
        const int bottom = top - m_sizePrint.height() * 10;
        canvas.Save();
        canvas.SetPen(zor::canvas::Pen{zor::canvas::kBlack, 0, zor::canvas::PenStyle::Dot});
        canvas.Polyline(
            {QPoint(left, top), QPoint(right, top), QPoint(right, bottom), QPoint(left, bottom), QPoint(left, top)});
        canvas.Restore();
    }
    // The objects at actual size, whatever the view's zoom; the form's page
    // centred on the paper (an A4 form lies where it was designed).
    graphics::CDocFormDef form = m_source.CertificateForm();
    for (int i = 0; i < form.GetSize(); ++i)
        form.GetAt(i)->SetScaleFactor(1.0);
    CGraphicCertificateForm drawn(std::move(form));
    drawn.SetPreview(info && info->m_bPreview);
    drawn.Draw(canvas, m_source.Values(), m_sizePaper.width() * 10, m_sizePaper.height() * 10);
}

}  // namespace zor::forms
