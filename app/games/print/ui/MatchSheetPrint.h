#pragma once
#include "ui/UiOnly.h"
// The team match sheets on the print base: one sheet per team match (or a
// page of blank sheets of a play system), as many per page as fit, the
// block centred on the page. The sheets' texts come from CMatchSheetSource,
// their drawing from sheetprint::DrawSheet. Printing the sheets of real
// team matches first assigns standard line-ups where that is automatic and
// creates their single games (also for a preview); only a real print of the
// modes 0 to 2 marks the printed team matches printed, after the last page.

#include "games/print/MatchSheetSource.h"

#include "foundation/appbase/ZorPrint.h"

#include <map>
#include <optional>

class QPrinter;

class CMatchSheetPrint : public CZorPrint
{
public:
    explicit CMatchSheetPrint(CZorDocument* document);
    ~CMatchSheetPrint() override;

    // sheetprint::SheetMode; -1 after construction.
    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }
    // The play system of blank sheets.
    void SetPlaySystem(int code) { m_nPlaySystem = code; }
    void PrepareDC(CDC* dc, CPrintInfo* info) override;
    // Pages for the settings (orientation 0: landscape unless it holds fewer
    // sheets); 0 for an unknown play system or, after the message, a paper too small.
    int GetPageCount(CPrintDialog* dialog, PrinterParam* param, int flag) override;
    void BeginPrinting(CDC* dc, CPrintInfo* info) override;
    void Print(CDC* dc, CPrintInfo* info) override;
    void EndPrinting(CDC* dc, CPrintInfo* info) override;
    QString GetClassName() const override { return QStringLiteral("CMatchSheetPrint"); }

    int GetSheetHeight() const { return m_nSheetHeight; }
    const sheetprint::SheetGrid& GetGrid() const { return m_grid; }
    // The team matches a real print has marked printed so far.
    const QList<long>& MarkedIDs() const { return m_marked; }

protected:
    // Metric mapping, margins 50, the printable area the device's page but
    // at most the paper less 10 mm each way.
    void SetPrintSizes(CDC* dc, const PrinterParam* param) override;

private:
    void setSizes(QSize page, const PrinterParam* param);
    const std::optional<sheetprint::SheetContent>& content(long id);
    // The names' size and the width of the sheets (m_nNameSize, m_nSheetWidth) and the height they take.
    int fitNames(const QPrinter* printer);

    CZorDocument* m_pSheetDoc;
    sheetprint::CMatchSheetSource m_source;
    int m_nMode = -1;
    int m_nPlaySystem = 0;
    int m_nSheetHeight = 0;
    int m_nNameSize = 100;
    int m_nSheetWidth = sheetprint::kSheetWidth;  // wider where the page lends its width (fitNames)
    bool m_bOneLine = false;                      // the paper cannot hold the sheet with its names whole
    sheetprint::SheetGrid m_grid;
    std::map<long, std::optional<sheetprint::SheetContent>> m_contents;
    QList<long> m_drawn;
    QList<long> m_marked;
};
