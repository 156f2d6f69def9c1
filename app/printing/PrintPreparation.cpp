/*
 * Gets a print function's settings ready and confirmed before a job starts or a set-up command
 * ends. The settings come from the host, have A4 put in when it is forced, pass through a dialog
 * by way of PutSettings and TakeSettings, and reach the table only after IDOK. PreparePrintJob
 * adds page count, range and copies, while RunPageSetup stops after the set-up dialog. No printer
 * or a Cancel ends either of them early.
 */
#include "printing/PrintPreparation.h"

#include "printing/PrinterTable.h"

#include "port/DialogRequest.h"
#include "runtime/Program.h"

namespace zor::printing {

namespace {

// The program's printer settings of every print function.
struct AppPrinters
{
    static constexpr zor::ProgramState kState = zor::ProgramState::PrinterTable;
    CPrinterTable table;
};

void ppForceA4(const PrintFunction& function, PrinterSettings& s, const CPrinterTable& table)
{
    if (function.flags & flag::ForceA4) {
        // In this code each new paperSize is followed by LookUpPaper, here and after a dialog's
        // answer; a new place that sets the size needs the same pair.
        s.paperSize = kPaperA4;
        table.LookUpPaper(s);
    }
}

// The set-up dialog over settings; true after IDOK with the choice in settings.
bool ppAskPageSetup(const PrintFunction& function, unsigned flags, unsigned title, PrinterSettings& settings,
                    const CPrinterTable& table)
{
    PageSetupRequest request;
    request.key = function.Key();
    request.flags = int(flags);
    request.titleCommand = int(title);
    PutSettings(request, settings);
    // PutSettings and TakeSettings do not carry skipDialog, so it is copied by hand in both
    // directions.
    request.skipDialog = settings.skipDialog;
    if (zor::AskDialog(request) != IDOK)
        return false;
    TakeSettings(request, settings);
    settings.skipDialog = request.skipDialog;
    table.LookUpPaper(settings);
    return true;
}

}  // namespace

CPrinterTable& AppPrinterTable()
{
    return zor::CProgram::Current().Own<AppPrinters>().table;
}

bool RunPageSetup(const PrintFunction& function, IPrintJobHost& host, CPrinterTable& table)
{
    std::optional<PrinterSettings> settings = host.PrinterForFunction(function.Key());
    if (!settings)
        return false;
    // The set-up command offers the function's set-up flags.
    if (function.SetupFlags() & flag::ForceA4) {
        // ppForceA4 does not fit here because it tests function.flags, not SetupFlags().
        settings->paperSize = kPaperA4;
        table.LookUpPaper(*settings);
    }
    if (!ppAskPageSetup(function, function.SetupFlags(), function.SetupTitleCommand(), *settings, table))
        return false;
    table.SetPrinterParam(function.Key(), *settings);
    return true;
}

std::optional<PreparedJob> PreparePrintJob(const PrintFunction& function, JobKind kind, IPrintJobHost& host,
                                           CPrinterTable& table)
{
    const bool preview = kind == JobKind::Preview;
    std::optional<PrinterSettings> settings = host.PrinterForFunction(function.Key());
    if (!settings)
        return std::nullopt;
    ppForceA4(function, *settings, table);
    // Print and PrintDirect never open the set-up dialog; a preview opens it only while skipDialog
    // is 0.
    if (preview && settings->skipDialog == 0) {
        if (!ppAskPageSetup(function, function.flags, function.titleCommand, *settings, table))
            return std::nullopt;
        table.SetPrinterParam(function.Key(), *settings);
    }
    PreparedJob job;
    job.pages = host.CountPages(*settings, preview);
    // An empty preview ends here. An empty Print still opens its dialog, with NoPages added to the
    // flags, and an empty PrintDirect returns a job with the count as it is.
    if (job.pages <= 0 && preview)
        return std::nullopt;
    job.range = RangeForCount(job.pages);
    if (kind == JobKind::Print) {
        PrintSetupRequest request;
        request.key = function.Key();
        request.flags = int(function.flags | (job.pages <= 0 ? flag::NoPages : 0));
        request.titleCommand = int(function.titleCommand);
        request.pages = job.pages;
        request.counter = &host;
        // The dialog opens on every page.
        request.fromPage = job.range.from;
        request.toPage = job.range.to;
        PutSettings(request, *settings);
        if (zor::AskDialog(request) != IDOK)
            return std::nullopt;
        const int skip = settings->skipDialog;
        TakeSettings(request, *settings);
        settings->skipDialog = skip;
        table.LookUpPaper(*settings);
        table.SetPrinterParam(function.Key(), *settings);
        // The count for the settings finally chosen (and the orientation it decides); the dialog's own
        // count has told the user already.
        job.pages = host.CountPages(*settings, false);
        job.range = RangeForCount(job.pages);
        // RangeForCount has just set the range for the new count, so the user's pages must be put
        // in after it; assigned earlier they would be lost.
        job.range.from = request.fromPage;
        job.range.to = request.toPage;
        // A count of 0 or less becomes 1.
        job.copies = request.copies < 1 ? 1 : request.copies;
        job.collate = request.collate;
    } else if (kind == JobKind::PrintDirect && settings->orientation == orient::Automatic) {
        // The first count of a direct job ran with notify off; this one, for automatic
        // orientation, lets the printout tell the user why it has no pages.
        job.pages = host.CountPages(*settings, true);
        job.range = RangeForCount(job.pages);
    }
    // Copied last, so the job holds what the dialogs changed.
    job.settings = *settings;
    return job;
}

}  // namespace zor::printing
