/*
 * Runs a printout against a paint device whose engine notes each drawing call instead of painting
 * it. The pages are counted on the real printer first, then a device with the same measures takes
 * its place for the drawing. The engine maps coordinates to device pixels with the painter's
 * current transform and appends to its last page, so a new page list has to be pushed before each
 * page is printed. The lists are copied out once the painter has ended.
 */
#include "support/PrintRecording.h"

#include "foundation/appbase/ZorPrint.h"

#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QTextItem>

#include <cmath>

namespace zortest {

namespace {

using zor::canvas::Recorded;
using zor::canvas::Shape;

class PageEngine : public QPaintEngine
{
public:
    // Claiming every feature makes QPainter pass shapes on without emulating them and with
    // untransformed coordinates, so each draw method has to apply the transform itself.
    PageEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<QList<Recorded>> pages;

    bool begin(QPaintDevice*) override
    {
        setActive(true);
        return true;
    }
    bool end() override
    {
        setActive(false);
        return true;
    }
    // Nothing is copied here, since pen and transform are read from the painter at each draw.
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // Qt gives the baseline, so the box starts one ascent higher: baseline 100, ascent 12 and
        // descent 4 give top 88 and height 16.
        const QRectF logical(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        const QRect box = transform().mapRect(logical).toRect();
        Recorded r = record(Shape::Text, {box.topLeft()});
        r.text = item.text();
        r.size = box.size();
        r.font = font(item.font());
        // Any turn is stored as 90, whatever its direction; the box is already the bounds of the
        // turned text.
        if (transform().isRotating())
            r.angle = 90;
        add(r);
    }
    void drawLines(const QLineF* lines, int count) override
    {
        // Without a pen a line leaves nothing on the paper, so nothing is recorded.
        if (!penShows())
            return;
        for (int i = 0; i < count; ++i)
            add(record(Shape::Line, {point(lines[i].p1()), point(lines[i].p2())}));
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRect box = transform().mapRect(rects[i]).toRect();
            // The second corner is left plus width because QRect::right() is one less: left 10 and
            // width 5 give 15, not 14. With a pen the shape counts as a frame even if it is filled
            // too.
            add(record(penShows() ? Shape::Rectangle : Shape::Fill,
                       {box.topLeft(), QPoint(box.left() + box.width(), box.top() + box.height())}));
        }
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QList<QPoint> pts;
        for (int i = 0; i < count; ++i)
            pts << point(points[i]);
        add(record(!penShows() ? Shape::Fill : mode == PolylineMode ? Shape::Polyline : Shape::Polygon, pts));
    }
    void drawPath(const QPainterPath& path) override
    {
        // The polygons come back already transformed, with curves flattened, so the points are
        // only rounded; point() would transform them a second time.
        for (const QPolygonF& poly : path.toSubpathPolygons(transform())) {
            QList<QPoint> pts;
            for (const QPointF& p : poly)
                pts << p.toPoint();
            add(record(penShows() ? Shape::Polyline : Shape::Fill, pts));
        }
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { picture(r); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { picture(r); }

private:
    QTransform transform() const { return painter()->combinedTransform(); }
    // The font as printed: its face and its size on the paper in tenths of a point.
    zor::canvas::Font font(const QFont& f) const
    {
        const QPaintDevice* device = painter()->device();
        const double dpi = device ? device->logicalDpiY() : 72.0;
        // pixelSize() is -1 for a font set in points, which is then converted at the device's
        // resolution.
        const double logical = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * dpi / 72.0;
        // The determinant is the factor by which areas grow, so its root is the scale of lengths,
        // and a rotation leaves it unchanged.
        const double scale = std::sqrt(std::abs(transform().determinant()));
        zor::canvas::Font out;
        out.face = f.family();
        // 720 is 72 points an inch times ten: 50 pixels at 300 dpi and scale 1 give 120, a 12
        // point font.
        out.tenthsOfPoint = int(std::lround(logical * scale * 720.0 / dpi));
        out.weight = f.weight();
        out.italic = f.italic();
        return out;
    }
    QPoint point(QPointF p) const { return transform().map(p).toPoint(); }
    bool penShows() const { return painter()->pen().style() != Qt::NoPen; }
    Recorded record(Shape shape, QList<QPoint> points) const
    {
        Recorded r;
        r.shape = shape;
        r.points = std::move(points);
        // Only a missing pen is noted; width and colour keep the defaults of Recorded.
        if (!penShows())
            r.pen.style = zor::canvas::PenStyle::None;
        return r;
    }
    void picture(const QRectF& r)
    {
        const QRect box = transform().mapRect(r).toRect();
        add(record(Shape::Bitmap, {box.topLeft(), QPoint(box.left() + box.width(), box.top() + box.height())}));
    }
    void add(const Recorded& r)
    {
        // Something drawn before the first page was pushed, as in BeginPrinting, gets a list of
        // its own, which then stands ahead of page 1.
        if (pages.isEmpty())
            pages.push_back({});
        pages.back().push_back(r);
    }
};

// A page of the printer's size and resolution whose engine records.
class PageDevice : public QPaintDevice
{
public:
    // The measures are copied once, so the printer must have its final settings by now.
    explicit PageDevice(const QPrinter& like)
        : m_width(like.width()), m_height(like.height()), m_widthMM(like.widthMM()), m_heightMM(like.heightMM()),
          m_dpiX(like.logicalDpiX()), m_dpiY(like.logicalDpiY())
    {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    PageEngine& Engine() { return m_engine; }

protected:
    // QPaintDevice answers width(), height() and logicalDpiX() through this method, so painter and
    // printout see the printer's paper.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_width;
        case PdmHeight: return m_height;
        case PdmWidthMM: return m_widthMM;
        case PdmHeightMM: return m_heightMM;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX: return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY: return m_dpiY;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return QPaintDevice::metric(m);
        }
    }

private:
    int m_width, m_height, m_widthMM, m_heightMM, m_dpiX, m_dpiY;
    // Mutable because paintEngine() is const but has to hand out a pointer that can be changed.
    mutable PageEngine m_engine;
};

}  // namespace

RecordedPrint RecordPrintout(CZorPrint& printout, QPrinter& printer, PrinterParam param, int countFlag)
{
    RecordedPrint result;
    // In full page mode the printer's width and height are those of the whole paper, not of its
    // printable area; the device copies them below.
    printer.setFullPage(true);
    param.ApplyTo(printer);
    printout.SetTargetPrinter(&printer);
    const int pages = printout.GetPageCount(nullptr, &param, countFlag);
    printout.SetTargetPrinter(nullptr);
    PageDevice device(printer);
    result.pageSize = QSize(device.width(), device.height());
    // An inch has 254 tenths of a millimetre: 2100 at 300 dpi gives 2480, rounded down. The 64-bit
    // product cannot overflow.
    result.dpi = device.logicalDpiX();
    // The margins and printable size are in 0.1 mm.
    const auto px = [&result](int tenths) { return int(qint64(tenths) * result.dpi / 254); };
    const QSize print = printout.GetPrintSize();
    result.printable = print.isEmpty() ? QRect(QPoint(), result.pageSize)
                                       : QRect(px(printout.GetMarginX()), px(printout.GetMarginY()), px(print.width()),
                                               px(print.height()));
    // The page size and printable area are filled in even when there is no page to record.
    if (pages <= 0)
        return result;
    QPainter painter;
    if (!painter.begin(&device))
        return result;
    CDC dc(&painter, true);
    CPrintInfo info;
    info.SetMinPage(1);
    info.SetMaxPage(unsigned(pages));
    printout.BeginPrinting(&dc, &info);
    for (int page = 1; page <= pages; ++page) {
        // Pushed even if the page stays blank, so that blank pages keep their place in the list.
        device.Engine().pages.push_back({});
        info.m_nCurPage = unsigned(page);
        printout.PrepareDC(&dc, &info);
        printout.Print(&dc, &info);
    }
    printout.EndPrinting(&dc, &info);
    painter.end();
    // Copied after EndPrinting, whose drawing would still land on the last page.
    result.pages = device.Engine().pages;
    return result;
}

}  // namespace zortest
