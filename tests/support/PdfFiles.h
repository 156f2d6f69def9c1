#pragma once
// What the printing tests read back from the PDF files they print: the page
// count and orientation (pdfinfo) and the text (pdftotext).

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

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

}  // namespace zortest
