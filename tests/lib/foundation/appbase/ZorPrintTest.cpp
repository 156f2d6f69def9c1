/*
 * Checks printing from a device and a PrinterParam to finished pages: the sizes and margins
 * CZorPrint derives, the pages of a record list as image and PDF, and the exchange of settings
 * with QPrinter and the application's printer. RecordListPrint draws numbered rows and a frame
 * round its print area, and RunPrint takes it through the calls of one print run. BeginPrinting
 * must precede the page loop, as it sets the sizes and the last page the loop depends on. Lengths
 * are in 0.1 mm, the unit of MM_LOMETRIC, unless a test converts them to pixels or points.
 */
#include "foundation/appbase/PrinterParam.h"
#include "foundation/appbase/ZorLibApp.h"
#include "foundation/appbase/ZorPrint.h"
#include "print/PainterCanvas.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Width and length are given upright for every orientation; turning the sheet is left to the code
// that reads the orientation.
PrinterParam A4(short orientation)
{
    PrinterParam p;
    p.paperSize = DMPAPER_A4;
    p.orientation = orientation;
    p.paperWidth = 2100;
    p.paperLength = 2970;
    return p;
}

// A list of records, one line each, paged by the printable height: what the
// list printouts of the program do with their rows.
class RecordListPrint : public CZorPrint
{
public:
    RecordListPrint() : CZorPrint(nullptr) {}
    QString GetClassName() const override { return "CRecordListPrint"; }

    using CZorPrint::GetYCoord;
    using CZorPrint::SetPrintSizes;

    // Must agree with Print, which goes down 100 to the rule and another 20 to the first row.
    static constexpr int kTitleHeight = 120;
    static constexpr int kLineHeight = 60;

    // Rows that would fit only in part are dropped: upright (2770 - 120) / 60 gives 44, on its
    // side (1850 - 120) / 60 gives 28. The result is right only after SetPrintSizes has set the
    // print height.
    int LinesPerPage() const { return (m_sizePrint.height() - kTitleHeight) / kLineHeight; }
    // Rounds up, so 80 records need (80 + 43) / 44 = 2 pages upright and (80 + 27) / 28 = 3 on the
    // side. An empty list still gets one page with title and frame.
    int Pages() const { return std::max(1, (GetIDCount() + LinesPerPage() - 1) / LinesPerPage()); }

    void BeginPrinting(CDC* dc, CPrintInfo* info) override
    {
        // Comes first because Pages() divides by the print height set here.
        SetPrintSizes(dc, &param);
        info->SetMaxPage(unsigned(Pages()));
    }

    void Print(CDC* dc, CPrintInfo* info) override
    {
        // From the print area's top-left corner, y up.
        zor::canvas::CPainterCanvas canvas(*dc, QPoint(m_nMarginX, -m_nMarginY));
        // With y pointing up, the page lies below zero. The local y counts the distance down as a
        // positive number and is negated at each drawing call.
        const int right = m_sizePrint.width();
        int y = 0;
        canvas.SetFont({QStringLiteral("Liberation Sans"), 140, zor::canvas::kBold});
        canvas.Text(0, -y, QStringLiteral("Teilnehmerliste – Seite %1").arg(info->m_nCurPage));
        y += kTitleHeight - 20;
        canvas.Line(0, -y, right, -y);
        y += 20;
        canvas.SetFont({QStringLiteral("Liberation Sans"), 100});
        // Pages count from 1: page 2 upright starts at index 44, printed as row 45. The loop's
        // upper bound cuts the last page to what is left, here 36 of 80 records.
        const int first = int(info->m_nCurPage - 1) * LinesPerPage();
        for (int i = first; i < std::min<int>(GetIDCount(), first + LinesPerPage()); ++i) {
            canvas.Text(0, -y,
                        QStringLiteral("%1.  Spieler Nr. %2").arg(QString::number(i + 1), QString::number(m_IDs[i])));
            y += kLineHeight;
        }
        // The frame of the printable area.
        const int bottom = -m_sizePrint.height();
        // The path is open at the top, but both upright sides begin at y 0, so the ink still
        // reaches the top edge of the print area.
        canvas.Polyline({QPoint(0, 0), QPoint(0, bottom), QPoint(right, bottom), QPoint(right, 0)});
    }

    // Set by the test before RunPrint, since BeginPrinting derives the sizes from it.
    PrinterParam param;
};

// The steps the owning view goes through for one print run.
int RunPrint(CZorPrint& print, QPainter& painter, QPrinter* printer)
{
    // The flag marks the context as a printing one, which decides the sign GetYCoord gives.
    CDC dc(&painter, true);
    CPrintInfo info;
    // A refused print run counts as 0 pages, and neither BeginPrinting nor EndPrinting is called.
    if (!print.PreparePrinting(&info))
        return 0;
    print.BeginPrinting(&dc, &info);
    int pages = 0;
    for (info.m_nCurPage = info.GetMinPage(); info.m_nCurPage <= info.GetMaxPage(); ++info.m_nCurPage) {
        // A printer already has its first page open when the painter starts, so a new one is
        // needed only between pages. For an image the printer is null and further pages would be
        // drawn over the first.
        if (pages > 0 && printer)
            printer->newPage();
        print.PrepareDC(&dc, &info);
        print.Print(&dc, &info);
        ++pages;
    }
    print.EndPrinting(&dc, &info);
    return pages;
}

// The page sizes (points) of a PDF file, from its MediaBox entries.
QList<QSizeF> PdfPageSizes(const QString& path)
{
    QFile f(path);
    // An unreadable file gives an empty list, which the comparison with the page count then
    // reports.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 turns each byte into one character, so the binary streams in the file do not disturb
    // the text search.
    const QString pdf = QString::fromLatin1(f.readAll());
    QList<QSizeF> sizes;
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"));
    for (auto it = box.globalMatch(pdf); it.hasNext();) {
        const auto m = it.next();
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

// A page image of A4 at 100 dpi, upright or on its side.
QImage PageImage(bool landscape)
{
    // 210 mm / 25.4 * 100 is 826.8 and 297 mm gives 1169.3, rounded to whole pixels. The 3937 dots
    // per metre below state the same 100 dpi.
    QImage image(landscape ? QSize(1169, 827) : QSize(827, 1169), QImage::Format_RGB32);
    image.setDotsPerMeterX(3937);
    image.setDotsPerMeterY(3937);
    image.fill(Qt::white);
    return image;
}

// The rectangle of all dark pixels.
QRect InkBox(const QImage& image)
{
    // Starts empty, and uniting with an empty rectangle yields the other one, so the first dark
    // pixel sets the box. An image without ink returns an empty box.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        // The cast relies on the 32-bit pixels of Format_RGB32, the format PageImage creates.
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(line[x]) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

}  // namespace

TEST(ZorPrint, SizesFromTheDeviceAndTheSettings)
{
    struct Case
    {
        bool landscapeDevice;
        short orientation;
        // The page is measured back from whole pixels, hence 827 * 2.54 = 2101 and 1169 * 2.54 =
        // 2969 beside the exact paper of 2100 x 2970. The print area is the paper less its
        // margins: upright 2100 - 1850 = 250, of which 150 lie on the left.
        QSize page, paper, print;
        int marginX, marginY;
    };
    // The device's printable page is the whole 100 dpi image: 2100 x 2970 (0.1 mm), or its side view.
    const Case cases[] = {
        {false, DMORIENT_PORTRAIT, {2101, 2969}, {2100, 2970}, {1850, 2770}, 150, 100},
        {false, DMORIENT_LANDSCAPE, {2101, 2969}, {2970, 2100}, {2770, 1850}, 100, 150},
        {false, DMORIENT_AUTO, {2101, 2969}, {2100, 2970}, {1850, 2770}, 150, 100},
        // Automatic orientation takes a wide page upright.
        {true, DMORIENT_AUTO, {2101, 2969}, {2100, 2970}, {1850, 2770}, 150, 100},
        // Landscape swaps paper and margins, never the page.
        {true, DMORIENT_LANDSCAPE, {2969, 2101}, {2970, 2100}, {2770, 1850}, 100, 150},
    };
    for (const Case& c : cases) {
        QImage image = PageImage(c.landscapeDevice);
        QPainter painter(&image);
        CDC dc(&painter, true);
        RecordListPrint print;
        const PrinterParam param = A4(c.orientation);
        print.SetPrintSizes(&dc, &param);
        EXPECT_EQ(dc.GetMapMode(), MM_LOMETRIC);
        // The setting is kept as given: automatic stays automatic here even though the sizes are
        // worked out as upright.
        EXPECT_EQ(print.GetOrientation(), c.orientation);
        EXPECT_EQ(print.GetPageSize(), c.page) << c.orientation << c.landscapeDevice;
        EXPECT_EQ(print.GetPaperSize(), c.paper) << c.orientation << c.landscapeDevice;
        EXPECT_EQ(print.GetPrintSize(), c.print) << c.orientation << c.landscapeDevice;
        EXPECT_EQ(print.GetMarginX(), c.marginX);
        EXPECT_EQ(print.GetMarginY(), c.marginY);
    }
}

TEST(ZorPrint, InitialSizesIdsAndCoordinates)
{
    RecordListPrint print;
    EXPECT_EQ(print.GetOrientation(), 0);
    // Until SetPrintSizes runs, the sizes are those of A4 on its side without margins.
    EXPECT_EQ(print.GetPaperSize(), QSize(2970, 2100));
    EXPECT_EQ(print.GetPrintSize(), QSize(2970, 2100));
    EXPECT_EQ(print.GetMarginX(), 0);
    EXPECT_EQ(print.GetDocument(), nullptr);
    EXPECT_EQ(print.GetClassName(), "CRecordListPrint");
    CPrintInfo info;
    EXPECT_TRUE(print.PreparePrinting(&info));
    EXPECT_EQ(print.CZorPrint::GetPageCount(nullptr, nullptr, 1), 0);

    QImage image = PageImage(false);
    QPainter painter(&image);
    // Both contexts share one painter and differ only in the printing flag, so the flag alone
    // turns 100 into -100.
    CDC printing(&painter, true), screen(&painter, false);
    EXPECT_EQ(print.GetYCoord(&printing, 100), -100);
    EXPECT_EQ(print.GetYCoord(&screen, 100), 100);

    print.AddID(300001);
    print.AddID(300002);
    EXPECT_EQ(print.GetIDCount(), 2);
    print.Clear();
    EXPECT_EQ(print.GetIDCount(), 0);
}

TEST(ZorPrint, RecordListToImageStaysInThePrintArea)
{
    for (bool landscape : {false, true}) {
        QImage image = PageImage(landscape);
        RecordListPrint print;
        print.param = A4(landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
        // Ten rows fit on one page either way, at 44 or 28 rows a page, so a single image holds
        // the whole list.
        for (long id = 1; id <= 10; ++id)
            print.AddID(300000 + id);
        QPainter painter(&image);
        EXPECT_EQ(RunPrint(print, painter, nullptr), 1);
        painter.end();
        // 100 dpi: 0.1 mm is 0.3937 pixels. The frame is the print area.
        const QRect ink = InkBox(image);
        const double px = 100 / 254.0;
        // Upright, the left edge is expected at 150 * 0.3937 = 59 pixels and the right one at 2000
        // * 0.3937 = 787. Two pixels of slack cover rounding and the width of the pen.
        EXPECT_NEAR(ink.left(), print.GetMarginX() * px, 2) << landscape;
        EXPECT_NEAR(ink.top(), print.GetMarginY() * px, 2) << landscape;
        EXPECT_NEAR(ink.right(), (print.GetMarginX() + print.GetPrintSize().width()) * px, 2) << landscape;
        EXPECT_NEAR(ink.bottom(), (print.GetMarginY() + print.GetPrintSize().height()) * px, 2) << landscape;
        // The title is upright: its first row of ink lies above the rule below it.
        EXPECT_LT(ink.top(), (print.GetMarginY() + 100) * px);
        if (qEnvironmentVariableIsSet("ZOR_KEEP_PRINTS"))
            image.save(
                QDir(qEnvironmentVariable("ZOR_KEEP_PRINTS")).filePath(landscape ? "landscape.png" : "portrait.png"));
    }
}

TEST(ZorPrint, RecordListToPdfHasTheA4PageSizes)
{
    struct Case
    {
        short orientation;
        // A point is 1/72 inch: 210 mm are 595.3 and 297 mm 841.9 points, hence the tolerance of 1
        // below.
        QSizeF points;
        QSize print;
    };
    const Case cases[] = {
        {DMORIENT_PORTRAIT, {595, 842}, {1850, 2770}},
        {DMORIENT_LANDSCAPE, {842, 595}, {2770, 1850}},
    };
    for (const Case& c : cases) {
        const QString path = QDir(zortest::TempRoot()).filePath(QStringLiteral("list-%1.pdf").arg(c.orientation));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // Puts the origin at the corner of the paper, so that the margins come from CZorPrint
        // alone and the printer's own are not added to them.
        printer.setFullPage(true);
        RecordListPrint print;
        print.param = A4(c.orientation);
        // Applied before the painter starts, so the first page already has the right size and
        // orientation.
        print.param.ApplyTo(printer);
        for (long id = 1; id <= 80; ++id)
            print.AddID(300000 + id);
        QPainter painter(&printer);
        const int pages = RunPrint(print, painter, &printer);
        // Ending the painter completes the PDF file; it has to happen before PdfPageSizes reads
        // it.
        painter.end();
        EXPECT_EQ(print.GetPrintSize(), c.print);
        EXPECT_EQ(pages, print.Pages());
        EXPECT_GE(pages, 2);
        const QList<QSizeF> sizes = PdfPageSizes(path);
        ASSERT_EQ(sizes.size(), pages) << path.toStdString();
        for (const QSizeF& s : sizes) {
            EXPECT_NEAR(s.width(), c.points.width(), 1) << c.orientation;
            EXPECT_NEAR(s.height(), c.points.height(), 1) << c.orientation;
        }
        // Keeps the file for a look by eye. QFile::copy does not overwrite, so a copy from an
        // earlier run stays as it is.
        if (qEnvironmentVariableIsSet("ZOR_KEEP_PRINTS"))
            QFile::copy(path, QDir(qEnvironmentVariable("ZOR_KEEP_PRINTS")).filePath(QFileInfo(path).fileName()));
    }
}

TEST(PrinterSettings, AppliedToAPrinter)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    PrinterParam p = A4(DMORIENT_AUTO);
    p.ApplyTo(printer);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);  // automatic prints upright

    // Width and length still hold the A4 values, yet the result is A3: a known paper code wins
    // over the measures.
    p.paperSize = DMPAPER_A3;
    p.orientation = DMORIENT_LANDSCAPE;
    p.ApplyTo(printer);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A3);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);

    // An unknown code with a size of its own.
    p.paperSize = 0;
    // With code 0 the measures count: 1000 x 1500 in 0.1 mm is the 100 x 150 mm expected below.
    p.paperWidth = 1000;
    p.paperLength = 1500;
    p.orientation = DMORIENT_PORTRAIT;
    p.ApplyTo(printer);
    const QSizeF mm = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    EXPECT_NEAR(mm.width(), 100, 0.1);
    EXPECT_NEAR(mm.height(), 150, 0.1);

    const PrinterParam back = PrinterParam::FromPrinter(printer);
    EXPECT_EQ(back.paperWidth, 1000);
    EXPECT_EQ(back.paperLength, 1500);
    EXPECT_EQ(back.orientation, DMORIENT_PORTRAIT);

    // Each of these paper sources must survive the way to Qt and back, so no two of them may share
    // a Qt value.
    for (short bin : {1, 2, 3, 4, 7, 11, 14, 15})
        EXPECT_EQ(PrinterParam::PaperSourceFromQt(PrinterParam::PaperSourceToQt(bin)), bin) << bin;
}

TEST(PrinterSettings, ApplicationPrinter)
{
    // This test has no fixture, so it clears the stored settings itself before the application is
    // made.
    zortest::ResetSettings();
    CZorLibApp app;
    // 0 means failure. Neither a null parameter nor an unknown printer name gives the application
    // a printer.
    EXPECT_EQ(app.GetPrinterDevice(nullptr), 0);
    PrinterParam missing = A4(DMORIENT_PORTRAIT);
    missing.printerName = "Kein Drucker mit diesem Namen";
    EXPECT_EQ(app.GetPrinterDevice(&missing), 0);
    EXPECT_EQ(app.GetPrinter(), nullptr);
    PrinterParam mode;
    EXPECT_FALSE(app.GetPrintDevMode(nullptr, mode));
    app.SetPrintOrientation(DMORIENT_LANDSCAPE);  // no printer: nothing happens

    auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
    pdf->setOutputFormat(QPrinter::PdfFormat);
    A4(DMORIENT_PORTRAIT).ApplyTo(*pdf);
    // The application takes over the printer; the local pointer is empty from here on.
    app.SetPrinter(std::move(pdf));
    app.SetPrintOrientation(DMORIENT_LANDSCAPE);
    ASSERT_TRUE(app.GetPrintDevMode(nullptr, mode));
    EXPECT_EQ(mode.orientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(mode.paperSize, DMPAPER_A4);
    // Turning to landscape changed only the orientation: width and length are still reported
    // upright.
    EXPECT_EQ(mode.paperWidth, 2100);
    EXPECT_EQ(mode.paperLength, 2970);
    // A missing printer leaves the application's printer as it was.
    EXPECT_EQ(app.GetPrinterDevice(&missing), 0);
    EXPECT_NE(app.GetPrinter(), nullptr);
}
