#pragma once
#include "ui/UiOnly.h"
// The certificate form view's printout: one A4 page, always upright, the
// form's page centred on the paper (form coordinates are the paper's) with
// every variable replaced by the view's values, and the printable area
// inside the margins marked with a dotted frame when the view asks for it.

#include "foundation/appbase/ZorPrint.h"
#include "placings/CertificateVars.h"

namespace graphics {
class CDocFormDef;
}

namespace zor::forms {

// What the certificate printout reads of its view whenever it prints (the
// preview draws again later): the form, the variables' values, and whether
// the printable area is marked. The certificate view answers.
class ICertificatePrintSource
{
public:
    virtual const graphics::CDocFormDef& CertificateForm() const = 0;
    virtual const zor::placings::TextVarTable& Values() const = 0;
    virtual bool MarksPrintArea() const = 0;

protected:
    ICertificatePrintSource() = default;
    ~ICertificatePrintSource() = default;
    ICertificatePrintSource(const ICertificatePrintSource&) = delete;
    ICertificatePrintSource& operator=(const ICertificatePrintSource&) = delete;
};

class CCertificateFormPrint : public CZorPrint
{
public:
    explicit CCertificateFormPrint(ICertificatePrintSource& source) : CZorPrint(nullptr), m_source(source) {}

    QString GetClassName() const override { return QStringLiteral("CCertificateFormPrint"); }
    int GetPageCount(CPrintDialog* dialog, PrinterParam* param, int flag) override;
    void Print(CDC* dc, CPrintInfo* info) override;

private:
    ICertificatePrintSource& m_source;
};

}  // namespace zor::forms
