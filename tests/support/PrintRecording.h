#pragma once
// The pages a printout draws through the real print path (its page count on
// the target printer, then BeginPrinting, PrepareDC and Print a page at a
// time), recorded as the printer would get them: texts with the real font's
// extent and font (its size as printed), lines, frames and shapes in device
// pixels (y down), so that zor::canvas::CLayoutChecker can look at each page.
//
//   auto printer = zortest::PdfPrinter(file);
//   const zortest::RecordedPrint rec = zortest::RecordPrintout(printout, *printer, param);
//   zor::canvas::CLayoutChecker checker(QRect(QPoint(), rec.pageSize), false);
//   for (const auto& page : rec.pages) checker.Check(page);

#include "canvas/RecordingCanvas.h"
#include "foundation/appbase/PrinterParam.h"

#include <QList>
#include <QRect>
#include <QSize>

class CZorPrint;
class QPrinter;

namespace zortest {

struct RecordedPrint
{
    QList<QList<zor::canvas::Recorded>> pages;
    QSize pageSize;   // device pixels of the whole paper
    QRect printable;  // device pixels inside the printout's margins
    int dpi = 0;
};

// Counts the pages on printer with param's settings (as PrintEveryPage does)
// and records every page; no page is printed on printer.
RecordedPrint RecordPrintout(CZorPrint& printout, QPrinter& printer, PrinterParam param, int countFlag = 0);

}  // namespace zortest
