#pragma once
// Certificates printed from the tournament's certificate form: the form file
// named for singles ("TourneyDocument") or doubles and mixed
// ("TourneyDocument2"), drawn on an A4 page centred in the printable area,
// its text variables replaced by the placed entry's values. Without a form
// file the placings print the plain list of variables instead.

#include "placings/CertificateVars.h"

#include "graphics/DocFormDef.h"

class CServices;
class CZorDocument;

namespace zor::forms {

class CGraphicCertificateForm : public zor::placings::ICertificateForm
{
public:
    explicit CGraphicCertificateForm(graphics::CDocFormDef form) : m_form(std::move(form)) {}

    zor::canvas::Unit CanvasUnit() const override { return zor::canvas::Unit::HundredthMm; }
    void Draw(zor::canvas::ICanvas& canvas, const zor::placings::TextVarTable& vars, int width, int height) override;

    const graphics::CDocFormDef& Form() const { return m_form; }
    // Drawn for a print preview: pictures kept off the paper are shown.
    void SetPreview(bool preview) { m_bPreview = preview; }

    // The form for a competition-type selection (1 singles, 2 doubles and
    // mixed, 0 every type: the singles form); null when none is named. A form
    // that cannot be read is reported and gives null as well.
    static std::unique_ptr<zor::placings::ICertificateForm> Make(CZorDocument& doc, int formKind);

private:
    graphics::CDocFormDef m_form;
    bool m_bPreview = false;
};

// Makes the placings print the certificates of the documents these services
// belong to from the form files.
void RegisterCertificateForms(CServices& services);

}  // namespace zor::forms
