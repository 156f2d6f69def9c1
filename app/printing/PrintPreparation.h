#pragma once
// The preparation every printout follows before a print job or a preview:
// the function's settings (none: cancel), A4 when the function forces it,
// the set-up dialog before a preview unless the settings skip it, the page
// count, and for printing the function's print dialog with the page range.
// What needs a printer comes from the host.

#include "printing/PageRange.h"
#include "kit/PrintFunctions.h"
#include "printing/PrintRequests.h"

#include <optional>

namespace zor::printing {

class CPrinterTable;

class IPrintJobHost : public IPageCounter
{
public:
    // The function's settings made the application's printer; none when
    // there is no printer or the user declined the default one (the host
    // has said why).
    virtual std::optional<PrinterSettings> PrinterForFunction(const QString& key) = 0;
    // CountPages (IPageCounter) makes trial the application's printer and
    // counts; with automatic orientation the printout decides and sets it.
};

enum class JobKind { Print, PrintDirect, Preview };

struct PreparedJob
{
    PrinterSettings settings;
    int pages = 0;
    PageRange range;
    int copies = 1;
    bool collate = false;
};

// Runs the preparation; none when the job is cancelled. Settings confirmed
// in a dialog are stored for the function in table.
std::optional<PreparedJob> PreparePrintJob(const PrintFunction& function, JobKind kind, IPrintJobHost& host,
                                           CPrinterTable& table);

// The set-up dialog of one function with its settings; IDOK stores the
// choice in table. True after IDOK.
bool RunPageSetup(const PrintFunction& function, IPrintJobHost& host, CPrinterTable& table);

// The application's printer table.
CPrinterTable& AppPrinterTable();

}  // namespace zor::printing
