#pragma once
#include "ui/UiOnly.h"
// Referee papers of individual tournaments as a printout: as many papers of
// 96 mm width as fit a page, centred; a paper per game in the order the
// games were added, or one sheet of blank papers. Printing (not the
// preview) marks the games of the printed papers printed, in one
// transaction when the printing ends. Layout and contents: refpaper.

#include "games/print/RefereePaper.h"

#include "foundation/appbase/ZorPrint.h"

class CZorDoc;
class QPrinter;

class CRefereePaperPrint : public CZorPrint
{
public:
    explicit CRefereePaperPrint(CZorDoc* doc);

    // The print mode (refpaper::Mode), the format and the set rows of blank papers.
    void Setup(int mode, bool extended, int maxSets);
    int GetMode() const { return m_nMode; }
    bool IsExtended() const { return m_bExtended; }
    int GetMaxSets() const { return m_nMaxSets; }
    const QList<long>& GameIDs() const { return m_IDs; }

    QString GetClassName() const override { return QStringLiteral("CRefereePaperPrint"); }
    int GetPageCount(CPrintDialog* dialog, PrinterParam* param, int flag) override;
    void PrepareDC(CDC* dc, CPrintInfo* info) override;
    void BeginPrinting(CDC* dc, CPrintInfo* info) override;
    void Print(CDC* dc, CPrintInfo* info) override;
    void EndPrinting(CDC* dc, CPrintInfo* info) override;

    const refpaper::Grid& GetGrid() const { return m_grid; }
    // The games the last print marked printed.
    const QList<long>& MarkedIDs() const { return m_marked; }

protected:
    // Margins of 50 and the printable area = the device's page, at most the paper less 100.
    void SetPrintSizes(CDC* dc, const PrinterParam* param) override;

private:
    CZorDoc* m_pGamesDoc;
    int m_nMode = refpaper::SelectedCurrent;
    bool m_bExtended = false;
    int m_nMaxSets = 3;
    refpaper::Grid m_grid;
    QList<long> m_printing;  // papers of games on the pages printed so far
    QList<long> m_marked;
};

namespace refpaper {
// Lays the printout out for param on printer and prints every page; pages printed.
int PrintPapersTo(CRefereePaperPrint& printout, QPrinter& printer, PrinterParam param);
}  // namespace refpaper
