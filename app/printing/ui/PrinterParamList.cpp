/*
 * Bridges the core printer table, which stores PrinterSettings, and Qt's printers, which are
 * opened from a PrinterParam. A PrinterSource names the printers, gives the default and opens one;
 * Printers() picks the source handed to the program or else the system's. PrinterForFunction opens
 * the printer stored for a function, falls back to the default after asking, and hands the result
 * to the application. CPrinterParamList has to run Load before the table's first use, because the
 * lookup of the default printer is registered there.
 */
#include "printing/ui/PrinterParamList.h"
#include "printing/PrintPreparation.h"
#include "printing/PrintQueues.h"

#include "foundation/appbase/ZorLibApp.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/printing.h"
#include "stringids/shell-frame.h"

#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

namespace zor::printing {

// Copies field by field, as FromPrinterParam does in reverse; a setting added to both structs is
// lost on the way unless both functions carry it.
PrinterParam ToPrinterParam(const PrinterSettings& s)
{
    PrinterParam p;
    p.printerName = s.printer;
    p.paperSize = s.paperSize;
    p.paperSource = s.paperSource;
    p.orientation = s.orientation;
    p.paperLength = s.paperLength;
    p.paperWidth = s.paperWidth;
    p.skipPrintDialog = s.skipDialog;
    return p;
}

PrinterSettings FromPrinterParam(const PrinterParam& p)
{
    PrinterSettings s;
    s.printer = p.printerName;
    s.paperSize = p.paperSize;
    s.paperSource = p.paperSource;
    s.orientation = p.orientation;
    s.paperLength = p.paperLength;
    s.paperWidth = p.paperWidth;
    s.skipDialog = p.skipPrintDialog;
    return s;
}

namespace {

// Qt's print engine of the printing system sends the name/value list under
// this key with the job (its own key for the options of its print dialog).
constexpr auto kJobOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

PrinterSource pplSystemSource()
{
    PrinterSource s;
    s.names = [] { return QPrinterInfo::availablePrinterNames(); };
    s.defaultName = [] { return QPrinterInfo::defaultPrinterName(); };
    s.describe = [](const QString& printer) { return CPrintQueues::Describe(printer).value_or(PrinterFacts()); };
    // describe is captured as a copy, because s itself is gone by the time the function runs.
    s.make = [describe = s.describe](const PrinterParam& param) -> std::unique_ptr<QPrinter> {
        const QPrinterInfo info = QPrinterInfo::printerInfo(param.printerName);
        if (info.isNull())
            return nullptr;
        auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        if (!printer->isValid())
            return nullptr;
        param.ApplyTo(*printer);
        // The user's options of the printer and the function's paper source.
        ApplyJobOptions(*printer, JobOptions(describe(param.printerName), CPrinterOptionStore::Load(param.printerName),
                                             param.paperSource));
        return printer;
    };
    return s;
}

// The printer PrinterForFunction made the application's last.
struct FunctionPrinter
{
    static constexpr zor::ProgramState kState = zor::ProgramState::FunctionPrinter;
    PrinterParam answer;
};

}  // namespace

const PrinterSource& Printers()
{
    // A handed source counts only when it has a make function, since the users of Printers() call
    // make without testing it.
    if (const PrinterSource* handed = zor::CProgram::Current().Find<PrinterSource>(); handed && handed->make)
        return *handed;
    // Keeps no state: it asks the system each time.
    static const PrinterSource system = WithPdfFilePrinter(pplSystemSource());
    return system;
}

PrinterFacts DescribePrinter(const QString& printer)
{
    const PrinterSource& source = Printers();
    return source.describe ? source.describe(printer) : PrinterFacts();
}

void ApplyJobOptions(QPrinter& printer, const QList<QPair<QString, QString>>& options)
{
    if (printer.outputFormat() != QPrinter::NativeFormat || options.isEmpty())
        return;
    QPrintEngine* engine = printer.printEngine();
    // Starts from the list already on the engine, so earlier entries stay. Names and values
    // alternate in it: two options add four strings.
    QStringList list = engine->property(kJobOptionsKey).toStringList();
    for (const auto& [name, value] : options) {
        if (name == QLatin1String(kDuplexOption)) {
            // The engine sends its own two-sided setting with every job.
            if (value == QLatin1String("DuplexNoTumble")) {
                printer.setDuplex(QPrinter::DuplexLongSide);
                continue;
            }
            if (value == QLatin1String("DuplexTumble")) {
                printer.setDuplex(QPrinter::DuplexShortSide);
                continue;
            }
            if (value == QLatin1String("None")) {
                printer.setDuplex(QPrinter::DuplexNone);
                continue;
            }
        }
        // A two-sided value other than the three above also ends up here and travels as an
        // ordinary pair.
        list << name << value;
    }
    engine->setProperty(kJobOptionsKey, list);
}

QString PdfFilePrinterName()
{
    return zor::LoadString(IDS_PF_PDF_PRINTER);
}

// Each function of the result holds a copy of the base's, so base need not outlive it, and a
// missing one gets a fallback instead of being called.
PrinterSource WithPdfFilePrinter(PrinterSource base)
{
    PrinterSource s;
    s.names = [names = base.names] {
        QStringList all = names ? names() : QStringList();
        // The test keeps the name from appearing twice when the base already lists it, for example
        // when a source is wrapped a second time.
        if (!all.contains(PdfFilePrinterName()))
            all.append(PdfFilePrinterName());
        return all;
    };
    s.defaultName = [dflt = base.defaultName] {
        const QString name = dflt ? dflt() : QString();
        return name.isEmpty() ? PdfFilePrinterName() : name;
    };
    s.describe = [describe = base.describe](const QString& printer) {
        // The whole "or" is the condition: the PDF printer and a base without describe both give
        // empty facts.
        return printer == PdfFilePrinterName() || !describe ? PrinterFacts() : describe(printer);
    };
    s.make = [make = base.make](const PrinterParam& param) -> std::unique_ptr<QPrinter> {
        if (param.printerName != PdfFilePrinterName())
            return make ? make(param) : nullptr;
        // The file is asked for when a job prints (CViewPrinting).
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        // A4 is only the starting size; the settings are applied after it, so a paper size they
        // set wins.
        printer->setPageSize(QPageSize(QPageSize::A4));
        param.ApplyTo(*printer);
        return printer;
    };
    return s;
}

// Tries the function's own printer, then the table's default. Example: the function has printer A,
// which cannot be opened, and the default is B. makeCurrent fails for A, B opens as a trial, and
// the user is asked. Yes stores B's settings under the key and makes B current; no returns null
// and leaves A in the table.
PrinterParam* PrinterForFunction(const QString& key)
{
    // The answer is kept in the program, so the returned pointer stays usable after the call, but
    // the next call overwrites what it points to.
    PrinterParam& answer = zor::CProgram::Current().Own<FunctionPrinter>().answer;
    CPrinterTable& table = AppPrinterTable();
    answer = ToPrinterParam(*table.GetPrinterParam(key));
    CZorLibApp* app = GetZorLibApp();
    // Without an application object the printer is opened only to see that it works, and is then
    // dropped.
    auto makeCurrent = [app](const PrinterParam& p) {
        if (p.printerName.isEmpty())
            return false;
        std::unique_ptr<QPrinter> printer = Printers().make(p);
        if (!printer)
            return false;
        if (app)
            app->SetPrinter(std::move(printer));
        return true;
    };
    if (makeCurrent(answer))
        return &answer;
    const PrinterParam standard = ToPrinterParam(table.Default());
    // The default is opened once as a trial, so that the user is not offered a printer that would
    // fail too.
    if (standard.printerName.isEmpty() || !Printers().make(standard)) {
        AfxMessageBox(IDS_NO_PRINTER, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    if (answer.printerName.isEmpty() || answer.printerName == standard.printerName) {
        // Only the default printer itself failed above.
        AfxMessageBox(IDS_NO_PRINTER, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    if (AfxMessageBox(zor::FormatString(IDS_PRINTER_NOT_FOUND, answer.printerName, standard.printerName),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return nullptr;
    // An empty key belongs to no function, so the default then serves this call without being
    // stored.
    if (!key.isEmpty())
        table.SetPrinterParam(key, table.Default());
    answer = standard;
    // Opens the default again, because the trial printer above was discarded at once.
    if (!makeCurrent(answer)) {
        AfxMessageBox(IDS_NO_PRINTER, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    return &answer;
}

}  // namespace zor::printing

void CPrinterParamList::Load()
{
    using namespace zor::printing;
    // The system's default printer is asked for when the table is first used.
    AppPrinterTable().LoadWhenFirstUsed([]() -> std::optional<DefaultPrinter> {
        const QString name = Printers().defaultName();
        if (name.isEmpty())
            return std::nullopt;
        DefaultPrinter d;
        d.name = name;
        // The printer is opened by name alone and its paper is read back as the default's. If it
        // cannot be opened, the name is still returned and the paper fields keep their initial
        // values.
        PrinterParam probe;
        probe.printerName = name;
        if (std::unique_ptr<QPrinter> printer = Printers().make(probe)) {
            const PrinterParam current = PrinterParam::FromPrinter(*printer);
            d.paperSize = current.paperSize;
            d.paperSource = current.paperSource;
        }
        return d;
    });
}

void CPrinterParamList::Save()
{
    zor::printing::AppPrinterTable().Save();
}

// Every call refills the same working copy, so an earlier pointer then shows the newer settings.
// Changes made through it reach the table only by SetPrinterParam.
PrinterParam* CPrinterParamList::GetPrinterParam(const QString& key)
{
    m_work = zor::printing::ToPrinterParam(*zor::printing::AppPrinterTable().GetPrinterParam(key));
    return &m_work;
}

void CPrinterParamList::SetPrinterParam(const QString& key, const PrinterParam& param)
{
    zor::printing::AppPrinterTable().SetPrinterParam(key, zor::printing::FromPrinterParam(param));
}

PrinterParam CPrinterParamList::GetDefault() const
{
    return zor::printing::ToPrinterParam(zor::printing::AppPrinterTable().Default());
}

bool CPrinterParamList::Contains(const QString& key) const
{
    return zor::printing::AppPrinterTable().FindKey(key) >= 0;
}
