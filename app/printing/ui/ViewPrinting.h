#pragma once
#include "ResourceIds.h"
#include "ui/UiOnly.h"
// The one entry point of a view that prints: its three commands over a
// CZorPrint printout. Print runs the preparation with the function's print
// dialog and prints the chosen pages; Preview opens the shared preview
// window; PrinterSetup lets the user choose among the view's print
// functions and sets up the printer for the chosen one.
//
//   CViewPrinting printing(this, {ID_PP_PARTICIPANTS, ID_PP_PLAYER_LIST});
//   printing.Print(printout, ID_PP_PARTICIPANTS);
//   printing.Preview(printout, ID_PP_PARTICIPANTS);
//   printing.PrinterSetup();

#include "printing/PrintFuncSelection.h"
#include "printing/PrintPreparation.h"

#include "foundation/appbase/PrinterParam.h"
#include "runtime/Program.h"

#include <QList>
#include <QPrinter>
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
    // The printer set-up command; true when settings were stored. With
    // setUpFirst (always for the classes, clubs and competitions views) the
    // first function is set up also when none was chosen.
    bool PrinterSetup(bool setUpFirst = false, SetupTitle title = SetupTitle::Function);

private:
    QPointer<QWidget> m_view;
    QList<unsigned> m_functions;
};

// A host that only looks up a function's printer (the page set-up needs no
// printout, so it counts no pages).
class CPrinterLookupHost : public IPrintJobHost
{
public:
    std::optional<PrinterSettings> PrinterForFunction(const QString& key) override;
    int CountPages(const PrinterSettings&, bool) override { return 0; }
};

// Draws pages of printout onto printer (pages 1-based; first page at the
// printer's current page). Used by printing and by the preview, which
// says so (preview: the printout's CPrintInfo::m_bPreview is set).
void RenderPages(CZorPrint& printout, QPrinter& printer, const QList<int>& pages, int pageCount, bool preview = false);

// Every page of a printout that measures itself on a target printer, onto
// printer with param's settings, without a dialog; the page count (0: none).
template <class Printout>
int PrintEveryPage(Printout& printout, QPrinter& printer, PrinterParam param, int countFlag = 0)
{
    printer.setFullPage(true);
    param.ApplyTo(printer);
    printout.SetTargetPrinter(&printer);
    const int pages = printout.GetPageCount(nullptr, &param, countFlag);
    printout.SetTargetPrinter(nullptr);
    if (pages <= 0)
        return 0;
    QList<int> all;
    for (int page = 1; page <= pages; ++page)
        all << page;
    RenderPages(printout, printer, all, pages);
    return pages;
}

// While one lives, a preview window runs no event loop of its own: the
// command returns with the window open (tests drive it).
class ModelessPreviews
{
public:
    ModelessPreviews() = default;
    ModelessPreviews(const ModelessPreviews&) = delete;
    ModelessPreviews& operator=(const ModelessPreviews&) = delete;

private:
    ProgramPart<ModelessPreviews> m_inProgram{this};
};

class CZorPrintPreview;
// The preview window opened last (null when closed).
CZorPrintPreview* LastPreview();

}  // namespace zor::printing
