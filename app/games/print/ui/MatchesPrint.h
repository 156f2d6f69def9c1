#pragma once
#include "ui/UiOnly.h"
// The round pairings printout (print function "PrintMatchRound"): the games
// of the chosen competitions as pairing lines, side 1 - side 2 and the
// result, under the tournament title and the list title of the page's first
// game; a group change or the game for third place gets a heading of its
// own. The creating window sets the competitions, the round and the
// sub-competition filters before printing. The same object draws the
// pairings into the draw-sheet window (kind 0: one list under a title line,
// with its hit test) and onto a monitor (kind 2: display pages cut into
// screen columns). Layout and drawing: games/print/PairingsLayout.h and
// PairingsScreen.h.

#include "games/print/PairingsLayout.h"
#include "games/print/PairingsScreen.h"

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
    int m_nRound = 0;     // 0: every round but 0
    long m_nSubComp = 0;  // 0: no sub-competition filter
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

    // The screen: the sheet's title and whether it is a Swiss sheet (its
    // message for a round without games).
    QString m_strCompTitle;
    bool m_bSwiss = false;
    bool m_bShowStartTimes = true;
    // The draw-sheet window's list for a window displayWidth wide: what it scrolls over.
    QSize PrepareScreen(int displayWidth);
    // Draws the list (kind 0) or the shown columns (paged); a list drawing
    // renews the hit-test tables.
    void DrawScreen(zor::canvas::ICanvas& canvas);
    // The entry or game under a point of the window's list; false when none.
    bool HitTest(QPoint point, long& participant, long& game) const;
    const pairings::PairingHits& Hits() const { return m_hits; }
    // Where the list's games start in the window (the hit tables count from there).
    QPoint ScreenOrigin() const { return m_screen.origin; }

    // The monitor: reloads the games and cuts them into columns for a window of display; the number of columns.
    int CalcDisplayPages(QSize display);
    // The first shown column a screen on or back (written to first); false once it left the columns.
    bool NextColumnBlock(int& first);
    bool PrevColumnBlock(int& first);
    int m_nFirstColumn = 0;
    bool IsPaged() const { return m_bPaged; }
    const pairings::MonitorColumns& Columns() const { return m_columns; }

    const QList<matchlists::ListedGame>& Games();
    const pairings::PairingsLayout& Layout() const { return m_layout; }
    const QList<matchlists::PageSpan>& Pages() const { return m_pages; }
    int SetColumns() const { return m_nSetColumns; }

private:
    // The orientation, sizes and pages on the target's page.
    void layOut(CDC& dc);
    // What the printed lines show (the names' size as fitted).
    pairings::LineOptions printOptions(int nameTenths) const;
    void loadMatches();

    CZorDoc* m_pGamesDoc;
    pairings::PairingsFilter m_filter;
    std::unique_ptr<QList<matchlists::ListedGame>> m_games;
    bool m_bSingleLine = false;
    pairings::PairingsLayout m_layout;
    int m_nSetColumns = 5;
    QList<matchlists::PageSpan> m_pages;
    pairings::ScreenList m_screen;
    pairings::PairingHits m_hits;
    pairings::MonitorColumns m_columns;
    bool m_bPaged = false;
};

namespace pairings {

// Prints every page onto printer with param; pages printed (0 for none).
int PrintPairingsTo(CMatchesPrint& printout, QPrinter& printer, PrinterParam param);
// The print command of the pairings: print dialog titled "Spielrunde drucken" (none when
// direct), or the preview.
bool PrintPairings(QWidget* view, CMatchesPrint& printout, bool preview, bool direct = false);

}  // namespace pairings
