#pragma once
#include "ui/UiOnly.h"
// The application's printer table in the print base's terms: the core table
// (printing/PrinterTable.h) with its settings as PrinterParam, its default
// taken from the system's default printer, and the printers the program can
// reach (replaceable, so that tests print to PDF files).

#include "foundation/appbase/PrinterParam.h"
#include "printing/PrinterOptions.h"
#include "printing/PrinterTable.h"
#include "runtime/Program.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class QPrinter;

namespace zor::printing {

PrinterParam ToPrinterParam(const PrinterSettings& s);
PrinterSettings FromPrinterParam(const PrinterParam& p);

// Where printers come from: the system's by default.
struct PrinterSource
{
    std::function<QStringList()> names;
    std::function<QString()> defaultName;
    // A printer with the settings applied; null when it cannot be opened.
    std::function<std::unique_ptr<QPrinter>(const PrinterParam&)> make;
    // What the printer's driver offers (paper sources, options); null: nothing.
    std::function<PrinterFacts(const QString& printer)> describe;
};
// The source handed to the program, else the system's with the PDF file printer.
const PrinterSource& Printers();
// What the printer's driver offers, through the printers in use.
PrinterFacts DescribePrinter(const QString& printer);
// Puts a job's driver options on a printer of the printing system (two-sided
// printing through the printer's own setting); a PDF printer takes none.
void ApplyJobOptions(QPrinter& printer, const QList<QPair<QString, QString>>& options);

// Hands the program its printers while it lives (tests: PDF printers); the
// source in front before is back when it ends.
class PrinterSourceScope
{
public:
    explicit PrinterSourceScope(PrinterSource source) : m_source(std::move(source)) {}
    PrinterSourceScope(const PrinterSourceScope&) = delete;
    PrinterSourceScope& operator=(const PrinterSourceScope&) = delete;

private:
    PrinterSource m_source;
    ProgramPart<PrinterSource> m_inProgram{&m_source};
};

// The printer "PDF-Datei" that writes a PDF file, so that a machine without a
// printer still previews and prints.
QString PdfFilePrinterName();
// The source with the PDF printer added to its printers; it is the default
// when the source has none.
PrinterSource WithPdfFilePrinter(PrinterSource base);

}  // namespace zor::printing

class CPrinterParamList
{
public:
    // Reads the default printer and every stored function's settings.
    void Load();
    // Writes every function's settings and empties the table.
    void Save();

    // The function's settings (the default printer's for an empty or unknown
    // key), copied into the working copy, which is returned.
    PrinterParam* GetPrinterParam(const QString& key);
    void SetPrinterParam(const QString& key, const PrinterParam& param);
    PrinterParam GetDefault() const;
    bool Contains(const QString& key) const;

private:
    PrinterParam m_work;
};

namespace zor::printing {
// The function's settings made the application's printer; asks for the
// default printer when the function's own is gone. Null: no printer.
PrinterParam* PrinterForFunction(const QString& key);
}  // namespace zor::printing
