#pragma once
#include "ui/UiOnly.h"
// The certificate form view's printout: one A4 page, always upright, the
// form's page centred on the paper (form coordinates are the paper's) with
// every variable replaced by the view's values, and the printable area
// inside the margins marked with a dotted frame when the view asks for it.

#include "foundation/appbase/ZorPrint.h"

namespace zor::forms {

class CDocumentFormView;

class CCertificateFormPrint : public CZorPrint
{
public:
    explicit CCertificateFormPrint(CDocumentFormView& view) : CZorPrint(nullptr), m_view(view) {}

    QString GetClassName() const override { return QStringLiteral("CCertificateFormPrint"); }
    int GetPageCount(CPrintDialog* dialog, PrinterParam* param, int flag) override;
    void Print(CDC* dc, CPrintInfo* info) override;

private:
    CDocumentFormView& m_view;
};

}  // namespace zor::forms
