#pragma once
#include "ui/UiOnly.h"
// The one entry point of a view that prints: its three commands over a
// CZorPrint printout. Print runs the preparation with the function's print
// dialog and prints the chosen pages; Preview opens the shared preview
// window; PrinterSetup lets the user choose among the view's print
// functions and sets up the printer for the chosen one.
//
//   CViewPrinting printing(this, {cmd::PrintParticipants, cmd::PrintPlayerList});
//   printing.Print(printout, cmd::PrintParticipants);
//   printing.Preview(printout, cmd::PrintParticipants);
//   printing.PrinterSetup();

#include "printing/PrintPreparation.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CZorPrint;
class QPrinter;

namespace zor::printing {

class CViewPrinting
{
public:
    CViewPrinting(QWidget* view, QList<unsigned> functions);

    // Pages printed (0: cancelled or nothing to print). direct: without the
    // print dialog (a one-page preview prints so).
    int Print(CZorPrint& printout, unsigned command, bool direct = false);
    // Opens the preview; false when it did not open (cancelled, no pages).
    // onePage: the printout is shown a page at a time.
    bool Preview(CZorPrint& printout, unsigned command, bool onePage = false);
    // The printer set-up command; true when settings were stored.
    bool PrinterSetup(bool setUpFirst = false);

private:
    QPointer<QWidget> m_view;
    QList<unsigned> m_functions;
};

// Draws pages of printout onto printer (pages 1-based; first page at the
// printer's current page). Used by printing and by the preview (preview:
// the printout is told, so it changes nothing that only a print should).
void RenderPages(CZorPrint& printout, QPrinter& printer, const QList<int>& pages, int pageCount, bool preview = false);

// Keeps the preview window from running its own event loop (tests drive it).
void SetPreviewModeless(bool modeless);
class CZorPrintPreview;
// The preview window opened last (null when closed).
CZorPrintPreview* LastPreview();

}  // namespace zor::printing
