#pragma once
#include "ui/UiOnly.h"
// The receipt form on a sheet: the grid of as many receipt cells as the
// paper holds (turned when that holds more and the orientation is left to
// the program), its dotted cutting lines, and the form once in the top-left
// cell with its variables' values. One page; none, after the message, when
// not one receipt fits.

#include "foundation/appbase/ZorPrint.h"
#include "printing/ReceiptGrid.h"

namespace zor::forms {

class CEntryFeeFormView;

class CEntryFeeFormPrint : public CZorPrint
{
public:
    explicit CEntryFeeFormPrint(CEntryFeeFormView& view) : CZorPrint(nullptr), m_view(view) {}

    QString GetClassName() const override { return QStringLiteral("CEntryFeeFormPrint"); }
    int GetPageCount(CPrintDialog* dialog, PrinterParam* param, int flag) override;
    void Print(CDC* dc, CPrintInfo* info) override;

    // The grid of the last count.
    const zor::printing::FormGrid& Grid() const { return m_grid; }

private:
    CEntryFeeFormView& m_view;
    zor::printing::FormGrid m_grid;
};

}  // namespace zor::forms
