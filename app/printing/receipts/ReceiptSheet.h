#pragma once
// Receipts on the receipt form: the form once per receipt with that
// receipt's variable values, as many side by side and one below the other
// as the paper holds, the cells parted by dotted cutting lines. Everything
// in 0.01 mm on a canvas of that unit (y up); the paper's top-left corner is
// given, the printable area lying somewhere on it.

#include "graphics/DocFormDef.h"
#include "graphics/TextVarTable.h"
#include "printing/ReceiptGrid.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QStringList>

namespace graphics {
class CFormDC;
}

namespace zor::printing {

class CReceiptSheet
{
public:
    graphics::CDocFormDef& Form() { return m_form; }
    // One receipt's size: the form's.
    QSize ReceiptSize() const { return m_form.GetFormSize(); }

    // The values of each receipt (CReceiptVars' order).
    void SetReceipts(QList<QStringList> receipts) { m_receipts = std::move(receipts); }
    int Count() const { return int(m_receipts.size()); }

    // The sheet for the portrait paper (0.01 mm) and orientation (0 automatic).
    FormSheet Layout(QSize portraitPaper, short orientation) const
    {
        return LayoutFormSheet(portraitPaper, ReceiptSize(), orientation);
    }
    // Pages on paper as fed; 0 when not one receipt fits (with the message
    // "paper too small" when notify is set) or there is none.
    int Pages(QSize paper, bool notify) const;
    // Page (1-based): the cutting lines of the whole grid and the page's receipts.
    void DrawPage(zor::canvas::ICanvas& canvas, QSize paper, QPoint paperCorner, int page);

private:
    graphics::CDocFormDef m_form;
    QList<QStringList> m_receipts;
};

// One form drawn with its values into a cell of the grid: the cell's
// top-left corner from the paper's (y down), the form at the grid's scale.
// A copy is drawn: form's objects stay as they are.
void DrawFormInCell(graphics::CFormDC& dc, const graphics::CDocFormDef& form, const graphics::CTextVarTable* table,
                    QPoint paperCorner, QPoint cell, double scale);

// "Das Papierformat ist für das Drucken von Quittungen zu klein."
void ReportPaperTooSmallForReceipts();

}  // namespace zor::printing
