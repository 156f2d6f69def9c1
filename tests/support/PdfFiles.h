#pragma once
// What the printing tests read back from the PDF files they print: the page
// count and orientation (pdfinfo) and the text (pdftotext); where they print
// to, and a picture of page 1 kept with ZOR_KEEP_PRINTS=<folder>.

#include "printing/ui/PrinterParamList.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zortest {

struct PdfFacts
{
    int pages = 0;
    bool landscape = false;  // of the first page
};

inline PdfFacts ReadPdf(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    PdfFacts facts;
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"));
    if (auto m = pages.match(out); m.hasMatch())
        facts.pages = m.captured(1).toInt();
    if (auto m = size.match(out); m.hasMatch())
        facts.landscape = m.captured(1).toDouble() > m.captured(2).toDouble();
    return facts;
}

// The text of the file, or of one page (1-based; 0: all pages); with layout
// the lines keep their columns.
inline QString PdfText(const QString& path, int page = 0, bool layout = false)
{
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    if (layout)
        args << QStringLiteral("-layout");
    args << path << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The folder of a test's PDF files: ZOR_KEEP_PRINTS when set, else sub below
// the test's temporary folder.
inline QString PrintFolder(const QString& sub)
{
    const QString keep = qEnvironmentVariable("ZOR_KEEP_PRINTS");
    const QString dir = keep.isEmpty() ? TempRoot() + QLatin1Char('/') + sub : keep;
    QDir().mkpath(dir);
    return dir;
}

// With ZOR_KEEP_PRINTS set, a PNG of page 1 beside the PDF.
inline void KeepPicture(const QString& pdf, int dpi = 70)
{
    if (qEnvironmentVariable("ZOR_KEEP_PRINTS").isEmpty() || !QFile::exists(pdf))
        return;
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, pdf.chopped(4)});
}

// A 300 dpi printer writing into file (removed first).
inline std::unique_ptr<QPrinter> PdfPrinter(const QString& file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(300);
    QFile::remove(file);
    printer->setOutputFileName(file);
    return printer;
}

// While it lives, every print function prints on one PDF printer of the
// name, into the file file() names when a printout makes its printer; the
// printer settings are loaded anew for it.
class PdfPrinters
{
public:
    explicit PdfPrinters(std::function<QString()> file, const QString& name = QStringLiteral("PDF"))
        : m_scope(source(std::move(file), name))
    {
        CPrinterParamList().Load();
    }

private:
    static zor::printing::PrinterSource source(std::function<QString()> file, const QString& name)
    {
        zor::printing::PrinterSource s;
        s.names = [name] { return QStringList{name}; };
        s.defaultName = [name] { return name; };
        s.make = [file = std::move(file)](const PrinterParam& param) -> std::unique_ptr<QPrinter> {
            auto printer = PdfPrinter(file());
            param.ApplyTo(*printer);
            return printer;
        };
        return s;
    }

    zor::printing::PrinterSourceScope m_scope;
};

}  // namespace zortest
