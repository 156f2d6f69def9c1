/*
 * Carries a view's print, preview and set-up commands from the command number to drawn pages.
 * PreparePrintJob settles the settings, range and copies, using a host to look up printers and
 * count pages. The host leaves the opened printer in the application, or keeps it itself when
 * there is none, and RenderPages draws the pages onto it. A preview draws through the same
 * RenderPages and goes on to Print when the user chose that in its window.
 */
#include "printing/ui/ViewPrinting.h"

#include "printing/PrintFuncSelection.h"
#include "printing/PrinterOptions.h"
#include "printing/PrinterTable.h"
#include "printing/ui/PrinterParamList.h"
#include "printing/ui/ZorPrintPreview.h"

#include "foundation/appbase/ZorLibApp.h"
#include "foundation/appbase/ZorPrint.h"
#include "foundation/util/NotBuilt.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "runtime/Program.h"
#include "stringids/printing.h"

#include <QPainter>
#include <QPointer>
#include <QPrinter>

namespace zor::printing {

namespace {

// The QPointer turns null when the window is deleted, so LastPreview does not hand out a dead
// window.
struct Previews
{
    static constexpr zor::ProgramState kState = zor::ProgramState::LastPreview;
    QPointer<CZorPrintPreview> last;  // the window opened last
};

// The view's side of the preparation: printers through the printer source,
// pages from the printout.
class CPrintoutHost : public IPrintJobHost
{
public:
    explicit CPrintoutHost(CZorPrint& printout) : m_printout(printout) {}

    std::optional<PrinterSettings> PrinterForFunction(const QString& key) override
    {
        PrinterParam* p = zor::printing::PrinterForFunction(key);
        if (!p)
            return std::nullopt;
        return FromPrinterParam(*p);
    }

    int CountPages(const PrinterSettings& trial, bool notify) override
    {
        PrinterParam param = ToPrinterParam(trial);
        // The trial printer becomes the current one and stays so after the count, until another
        // replaces it. A printer that cannot be opened counts as 0 pages.
        if (!makePrinter(param))
            return 0;
        return m_printout.GetPageCount(nullptr, &param, notify ? 1 : 0);
    }

    // May be null, which the callers test. A printer held in m_own lives only as long as this
    // host.
    QPrinter* Printer() const
    {
        CZorLibApp* app = GetZorLibApp();
        return app && app->GetPrinter() ? app->GetPrinter() : m_own.get();
    }

private:
    bool makePrinter(const PrinterParam& param)
    {
        std::unique_ptr<QPrinter> printer = Printers().make(param);
        if (!printer)
            return false;
        // Puts the origin at the corner of the paper instead of the printable area.
        printer->setFullPage(true);
        if (CZorLibApp* app = GetZorLibApp())
            app->SetPrinter(std::move(printer));
        else
            m_own = std::move(printer);
        return true;
    }

    CZorPrint& m_printout;
    std::unique_ptr<QPrinter> m_own;
};

const PrintFunction* vpFunction(unsigned command)
{
    const PrintFunction* f = FindPrintFunction(command);
    if (!f)
        zor::ServiceNotBuilt(FunctionName(command));
    return f;
}

}  // namespace

CZorPrintPreview* LastPreview()
{
    return zor::CProgram::Current().Own<Previews>().last;
}

void RenderPages(CZorPrint& printout, QPrinter& printer, const QList<int>& pages, int pageCount, bool preview)
{
    // Leaves before the painter begins, because beginning on a printer already starts a document.
    if (pages.isEmpty())
        return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        AfxMessageBox(zor::FormatString(IDS_PF_PRINT_FAILED, printer.printerName()), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CDC dc(&painter, true);
    CPrintInfo info;
    // The limits describe the whole printout, not the selection: for pages 3 and 4 of 10 they are
    // 1 and 10, while m_nCurPage goes from 3 to 4.
    info.SetMinPage(1);
    info.SetMaxPage(unsigned(pageCount));
    // A native printer without a name stands for no real queue, so drawing on it counts as a
    // preview even if the caller did not say so.
    info.m_bPreview = preview || (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName().isEmpty());
    printout.BeginPrinting(&dc, &info);
    bool first = true;
    for (int page : pages) {
        // Beginning the painter has opened the first page, so a new one is needed only between
        // pages: three pages take two calls.
        if (!first)
            printer.newPage();
        first = false;
        info.m_nCurPage = unsigned(page);
        printout.PrepareDC(&dc, &info);
        printout.Print(&dc, &info);
    }
    // Comes before the painter ends, since dc draws through that painter.
    printout.EndPrinting(&dc, &info);
    painter.end();
}

std::optional<PrinterSettings> CPrinterLookupHost::PrinterForFunction(const QString& key)
{
    PrinterParam* p = zor::printing::PrinterForFunction(key);
    if (!p)
        return std::nullopt;
    // Copied out, because the next lookup overwrites what p points to.
    return FromPrinterParam(*p);
}

CViewPrinting::CViewPrinting(QWidget* view, QList<unsigned> functions) : m_view(view), m_functions(std::move(functions))
{}

int CViewPrinting::Print(CZorPrint& printout, unsigned command, bool direct)
{
    const PrintFunction* function = vpFunction(command);
    if (!function)
        return 0;
    CPrintoutHost host(printout);
    const std::optional<PreparedJob> job =
        PreparePrintJob(*function, direct ? JobKind::PrintDirect : JobKind::Print, host, AppPrinterTable());
    // Fetched only after the preparation, which can replace the current printer through the host.
    QPrinter* printer = host.Printer();
    if (!job || !printer)
        return 0;
    const QList<int> pages = PagesToPrint(job->range.from, job->range.to, job->pages);
    // A choice of the user's the queue is no longer equipped for (its duplexer taken out) is not sent:
    // said before the job prints without it.
    const QString queue = job->settings.printer;
    for (const LackingChoice& lacking : LackingChoices(DescribePrinter(queue), CPrinterOptionStore::Load(queue)))
        AfxMessageBox(zor::FormatString(IDS_PF_OPTION_NOT_INSTALLED, queue, lacking.option, lacking.choice,
                                        lacking.installed, lacking.fallback),
                      MB_OK | MB_ICONEXCLAMATION);
    // A PDF printer without a file (the printer "PDF-Datei") asks where to write.
    if (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty() && !pages.isEmpty()) {
        FileDialogRequest request;
        request.open = false;
        request.title = zor::LoadString(IDS_PF_PDF_TITLE);
        request.filter = zor::LoadString(IDS_PF_PDF_FILTER);
        request.defaultExt = QStringLiteral("pdf");
        QString path;
        unsigned error = 0;
        // Cancelling ends the command here, before anything is drawn.
        if (!zor::UiPort().GetFileName(request, path, error) || path.isEmpty())
            return 0;
        printer->setOutputFileName(path);
    }
    printer->setCopyCount(job->copies);
    printer->setCollateCopies(job->collate);
    RenderPages(printout, *printer, pages, job->pages);
    // Copies are not counted: three pages in two copies return 3.
    return int(pages.size());
}

bool CViewPrinting::Preview(CZorPrint& printout, unsigned command, bool onePage)
{
    const PrintFunction* function = vpFunction(command);
    if (!function)
        return false;
    CPrintoutHost host(printout);
    const std::optional<PreparedJob> job = PreparePrintJob(*function, JobKind::Preview, host, AppPrinterTable());
    QPrinter* printer = host.Printer();
    if (!job || !printer)
        return false;
    QList<int> all;
    for (int p = 1; p <= job->pages; ++p)
        all.append(p);
    const int count = job->pages;
    // printout is captured by reference and must outlive the window, also when Preview returns
    // with the window still open. The page list and count are copies.
    auto* preview = new CZorPrintPreview(
        printer, count, onePage, [&printout, all, count](QPrinter* p) { RenderPages(printout, *p, all, count, true); },
        m_view ? m_view->window() : nullptr);
    // Recorded before the window is shown, so LastPreview finds it while exec is still running.
    zor::CProgram::Current().Own<Previews>().last = preview;
    if (zor::CProgram::Current().Find<ModelessPreviews>()) {
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->show();
        return true;
    }
    // A modal preview is deleted here, after its choice is read: deleting it
    // on close would free it inside its own event loop.
    preview->exec();
    const bool print = preview->PrintChosen();
    delete preview;
    // Print prepares the job afresh. With a count of 1 it runs direct, without the print dialog;
    // with 5 pages the dialog comes up.
    if (print)
        Print(printout, command, count == 1);
    // Tells that the preview opened, even if the printing after it was cancelled.
    return true;
}

bool CViewPrinting::PrinterSetup(bool setUpFirst, SetupTitle title)
{
    CPrinterLookupHost host;
    // Either the caller or the view's own list of functions can demand that the first function is
    // set up.
    return RunPrinterSetupCommand(m_functions, host, AppPrinterTable(),
                                  setUpFirst || SetsUpAfterEveryChoice(m_functions), title);
}

}  // namespace zor::printing
