#pragma once
#include "ui/UiOnly.h"
// The designer's form on one printed page: the objects at actual size from
// the paper's top-left corner (form coordinates are the paper's), the paper
// turned as the form's page is, texts with the view's variable values (or
// as typed), without frames, page outline or hint. The same printout serves
// the printer, PDF files and the preview.

#include "forms/ui/FormPrintSource.h"
#include "foundation/appbase/ZorPrint.h"

namespace zor::forms {

class CFormPrint : public CZorPrint
{
public:
    explicit CFormPrint(IFormPrintSource& source) : CZorPrint(nullptr), m_source(source) {}

    QString GetClassName() const override { return QStringLiteral("CFormPrint"); }
    int GetPageCount(CPrintDialog* dialog, PrinterParam* param, int flag) override;
    void Print(CDC* dc, CPrintInfo* info) override;

private:
    IFormPrintSource& m_source;
};

}  // namespace zor::forms
