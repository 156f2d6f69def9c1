#pragma once
#include "ui/UiOnly.h"
// The base of every printout: the view that previews or prints it and the
// view's document, the record identifiers to print, and the page, paper and
// printable sizes in 0.1 mm
// worked out from the device and the print function's printer settings.
// The owning view hands its printing steps to the virtual operations.

#include "foundation/appbase/PrinterParam.h"
#include "print/DC.h"
#include "print/PrintInfo.h"

#include <QList>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class CScrollView;
class CZorDocument;
class CPrintDialog;

class CZorPrint
{
public:
    explicit CZorPrint(CScrollView* view, CZorDocument* document = nullptr);
    virtual ~CZorPrint();
    CZorPrint(const CZorPrint&) = delete;
    CZorPrint& operator=(const CZorPrint&) = delete;

    // Empties the identifier list.
    virtual void Clear();
    virtual void PrepareDC(CDC* dc, CPrintInfo* info);
    virtual bool PreparePrinting(CPrintInfo* info);
    // The number of pages for the dialog's printer and the settings; none here.
    virtual int GetPageCount(CPrintDialog* dialog, PrinterParam* param, int flag);
    virtual void BeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void EndPrinting(CDC* dc, CPrintInfo* info);
    virtual void Print(CDC* dc, CPrintInfo* info);
    virtual void Draw(CDC* dc);
    // The printout's own class name ("CEntryFeePrint").
    virtual QString GetClassName() const = 0;

    // The printer the printout is measured and drawn for (null: the application's printer).
    void SetTargetPrinter(QPrinter* printer) { m_pTarget = printer; }

    void AddID(long id) { m_IDs.append(id); }
    int GetIDCount() const { return int(m_IDs.size()); }

    CScrollView* GetView() const { return m_pView; }
    CZorDocument* GetDocument() const { return m_pDoc; }
    short GetOrientation() const { return m_nOrientation; }
    QSize GetPageSize() const { return m_sizePage; }
    QSize GetPaperSize() const { return m_sizePaper; }
    QSize GetPrintSize() const { return m_sizePrint; }
    int GetMarginX() const { return m_nMarginX; }
    int GetMarginY() const { return m_nMarginY; }

protected:
    // Sets the metric mapping and works out the sizes from the device and the settings.
    virtual void SetPrintSizes(CDC* dc, const PrinterParam* param);
    // y as the context's mapping wants it: -y while printing (metric, y up), y on the screen.
    int GetYCoord(CDC* dc, int y) const;
    void ExchangeSize(QSize& size) const;
    // The target printer, else the application's (null before it has one).
    QPrinter* TargetPrinter() const;
    // SetPrintSizes on a page image of the target printer's resolution (300 dpi
    // without a printer); measure, when given, measures on that context too.
    void SetPrintSizesOnTarget(const PrinterParam* param, const std::function<void(CDC*)>& measure = {});
    // An automatic orientation decided: landscape turns the page, paper and
    // print sizes (and with turnMargins the margins). The target printer then
    // gets the printout's orientation, automatic or not.
    void SettleOrientation(bool landscape, bool turnMargins = true);

    CZorDocument* m_pDoc;
    CScrollView* m_pView;
    QList<long> m_IDs;
    QPrinter* m_pTarget = nullptr;
    short m_nOrientation = 0;
    QSize m_sizePage;   // the device's printable page, width first
    QSize m_sizePaper;  // the paper as laid out (swapped for landscape)
    QSize m_sizePrint;  // the area left for drawing
    int m_nMarginX = 0;
    int m_nMarginY = 0;
};
