#pragma once
#include "ui/UiOnly.h"
// The round pairings printout (print function "PrintMatchRound"): the games
// of the chosen competitions as pairing lines, side 1 - side 2 and the
// result, under the tournament title and the list title of the page's first
// game; a group change or the game for third place gets a heading of its
// own. The creating window sets the competitions, the round and the
// sub-competition filters before printing. Layout and drawing:
// printing/PairingsLayout.h.

#include "games/print/PairingsLayout.h"

#include "foundation/appbase/ZorPrint.h"

#include <QList>

#include <memory>

class CZorDoc;
class QPrinter;
class QWidget;

class CMatchesPrint : public CZorPrint
{
public:
    explicit CMatchesPrint(CZorDoc* doc);
    ~CMatchesPrint() override;

    QString GetClassName() const override { return QStringLiteral("CMatchesPrint"); }

    // Set-up by the creating window.
    int m_nPrintZoom = 100;
    int m_nDisplayZoom = 100;
    int m_nLayoutKind = pairings::KindScreen;
    int m_nRound = 0;         // 0: every round but 0
    long m_nSubComp = 0;      // 0: no sub-competition filter
    bool m_bGroupMode = false;
    void AddSubCompInfo(long subComp, const QString& filter);
    void Clear() override;
    bool PreparePrinting(CPrintInfo* info) override;
    // Pages for the settings; 0 without games. Automatic orientation takes
    // portrait only when it gives fewer pages than landscape.
    int GetPageCount(CPrintDialog* dialog, PrinterParam* param, int flag) override;
    void BeginPrinting(CDC* dc, CPrintInfo* info) override;
    void EndPrinting(CDC* dc, CPrintInfo* info) override;
    void Print(CDC* dc, CPrintInfo* info) override;

    const QList<matchlists::ListedGame>& Games();
    const pairings::PairingsLayout& Layout() const { return m_layout; }
    const QList<matchlists::PageSpan>& Pages() const { return m_pages; }
    int SetColumns() const { return m_nSetColumns; }

private:
    void loadMatches();

    CZorDoc* m_pGamesDoc;
    pairings::PairingsFilter m_filter;
    std::unique_ptr<QList<matchlists::ListedGame>> m_games;
    bool m_bSingleLine = false;
    pairings::PairingsLayout m_layout;
    int m_nSetColumns = 5;
    QList<matchlists::PageSpan> m_pages;
};

namespace pairings {

// Prints every page onto printer with param; pages printed (0 for none).
int PrintPairingsTo(CMatchesPrint& printout, QPrinter& printer, PrinterParam param);
// The print command of the pairings: print dialog titled "Spielrunde drucken", or the preview.
bool PrintPairings(QWidget* view, CMatchesPrint& printout, bool preview);

}  // namespace pairings
