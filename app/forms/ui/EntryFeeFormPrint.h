#pragma once
#include "ui/UiOnly.h"
// The receipt form on a sheet: the grid of as many receipt cells as the
// paper holds (turned when that holds more and the orientation is left to
// the program), its dotted cutting lines, and the form once in the top-left
// cell with its variables' values. One page; none, after the message, when
// not one receipt fits.

#include "foundation/appbase/ZorPrint.h"
#include "printing/ReceiptGrid.h"

#include <QSize>

namespace graphics {
class CDocFormDef;
class CTextVarTable;
}  // namespace graphics

namespace zor::forms {

// What the receipt printout reads of its view whenever it prints (the preview
// draws again later): the receipt's size (0.01 mm), the form and the
// variables' values. The printout draws a copy of the form: the view's
// objects keep the scale and geometry the screen gave them. The receipt view
// answers.
class IReceiptPrintSource
{
public:
    virtual QSize ReceiptSize() const = 0;
    virtual const graphics::CDocFormDef& ReceiptForm() const = 0;
    virtual const graphics::CTextVarTable* VariableTable() const = 0;

protected:
    IReceiptPrintSource() = default;
    ~IReceiptPrintSource() = default;
    IReceiptPrintSource(const IReceiptPrintSource&) = delete;
    IReceiptPrintSource& operator=(const IReceiptPrintSource&) = delete;
};

class CEntryFeeFormPrint : public CZorPrint
{
public:
    explicit CEntryFeeFormPrint(IReceiptPrintSource& source) : CZorPrint(nullptr), m_source(source) {}

    QString GetClassName() const override { return QStringLiteral("CEntryFeeFormPrint"); }
    int GetPageCount(CPrintDialog* dialog, PrinterParam* param, int flag) override;
    void Print(CDC* dc, CPrintInfo* info) override;

    // The grid of the last count.
    const zor::printing::FormGrid& Grid() const { return m_grid; }

private:
    IReceiptPrintSource& m_source;
    zor::printing::FormGrid m_grid;
};

}  // namespace zor::forms
