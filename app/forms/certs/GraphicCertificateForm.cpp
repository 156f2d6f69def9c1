#include "forms/certs/GraphicCertificateForm.h"

#include "document/Services.h"
#include "foundation/document/ZorDocument.h"
#include "graphics/FormDC.h"
#include "graphics/TextVarTable.h"
#include "port/UiPort.h"

namespace zor::forms {

void CGraphicCertificateForm::Draw(zor::canvas::ICanvas& canvas, const zor::placings::TextVarTable& vars, int width,
                                   int height)
{
    graphics::CTextVarTable table;
    for (int i = 0; i < vars.names.size(); ++i)
        table.Add(vars.names.at(i), vars.values.value(i));
    // The certificate page is A4 whatever the file holds, centred in the printable area.
    graphics::CFormDC dc(canvas);
    dc.SetPreview(m_bPreview);
    graphics::XForm centre;
    centre.eDx = float((width - graphics::CDocFormDef::kA4Width) / 2);
    centre.eDy = float(-(height - graphics::CDocFormDef::kA4Height) / 2);
    for (int i = 0; i < m_form.GetSize(); ++i) {
        dc.SetWorldTransform(centre);
        m_form.GetAt(i)->DrawObject(dc, &table);
    }
}

std::unique_ptr<zor::placings::ICertificateForm> CGraphicCertificateForm::Make(CZorDocument& doc, int formKind)
{
    const QString path = doc.Files().GetDocFormName(formKind == 2 ? 2 : 1);
    if (path.isEmpty())
        return nullptr;
    graphics::CDocFormDef form;
    if (const quint32 rc = form.Load(path)) {
        AfxMessageBox(graphics::CDocFormDef::ErrorText(rc, path), MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    return std::make_unique<CGraphicCertificateForm>(std::move(form));
}

void RegisterCertificateForms(CServices& services)
{
    services.certificateForm = &CGraphicCertificateForm::Make;
}

}  // namespace zor::forms
