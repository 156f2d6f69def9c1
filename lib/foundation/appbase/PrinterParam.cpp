/*
 * Translates between the stored printer settings and a QPrinter, in both directions.
 */
#include "foundation/appbase/PrinterParam.h"

#include <QPageSize>
#include <QPrinter>

namespace {
// Bin codes of the stored settings (1 upper/only one ... 15 form source).
constexpr short kBinCassette = 14;
constexpr short kBinFormSource = 15;
}  // namespace

// Bin 4 becomes Qt's 3, and PaperSourceFromQt turns it back into 4. Codes without a counterpart,
// such as 0 or 12, end as Auto and come back as 7.
int PrinterParam::PaperSourceToQt(short bin)
{
    // Codes 1 to 11 follow Qt's order one step up.
    if (bin >= 1 && bin <= 11)
        return bin - 1;
    if (bin == kBinCassette)
        return QPrinter::Cassette;
    if (bin == kBinFormSource)
        return QPrinter::FormSource;
    return QPrinter::Auto;
}

short PrinterParam::PaperSourceFromQt(int source)
{
    if (source >= QPrinter::OnlyOne && source <= QPrinter::LargeCapacity)
        return short(source + 1);
    if (source == QPrinter::Cassette)
        return kBinCassette;
    if (source == QPrinter::FormSource)
        return kBinFormSource;
    return short(QPrinter::Auto + 1);
}

void PrinterParam::ApplyTo(QPrinter& printer) const
{
    const QPageSize::PageSizeId id = paperSize > 0 ? QPageSize::id(int(paperSize)) : QPageSize::Custom;
    if (id != QPageSize::Custom) {
        // A known paper code wins; width and length are then ignored.
        printer.setPageSize(QPageSize(id));
    } else if (paperWidth > 0 && paperLength > 0) {
        // Stored 2100 by 2970 gives 210 by 297 mm. The exact match keeps a size close to a
        // standard one from being replaced by it.
        printer.setPageSize(QPageSize(QSizeF(paperWidth / 10.0, paperLength / 10.0), QPageSize::Millimeter, QString(),
                                      QPageSize::ExactMatch));
    }
    if (paperSource > 0)
        printer.setPaperSource(QPrinter::PaperSource(PaperSourceToQt(paperSource)));
    printer.setPageOrientation(orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
}

PrinterParam PrinterParam::FromPrinter(const QPrinter& printer)
{
    PrinterParam p;
    // A printer writing to a file has no device to remember, so the name stays empty.
    p.printerName = printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
    const QPageLayout layout = printer.pageLayout();
    // Sizes without a Windows code give 0; ApplyTo then falls back on the lengths stored below.
    p.paperSize = short(layout.pageSize().windowsId());
    p.paperSource = PaperSourceFromQt(printer.paperSource());
    p.orientation = layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    p.paperWidth = short(qRound(mm.width() * 10));
    p.paperLength = short(qRound(mm.height() * 10));
    return p;
}
