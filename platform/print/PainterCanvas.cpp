/*
 * Turns canvas calls into calls on a QPainter that it borrows and that has to outlive it. Lines
 * and curves are drawn in logical units under a transform that prepare() sets anew for each shape;
 * fills, bitmaps and clips go down in device pixels, and text under a transform of its own. Font,
 * brush and text colour wait in m_state until something is drawn, and what was measured in a font
 * stays with its entry in m_faces. The constructors save the painter's state and the destructor
 * restores it, so saves made directly on the painter must be balanced in between.
 */
#include "print/PainterCanvas.h"

#include "print/DC.h"
#include "print/CanvasColour.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace zor::canvas {

namespace {

// A painter without a device counts as 96 dots per inch both ways. The origin matters to metric
// units only; the device mapping is made without it.
CCanvasMapping pcMapping(const QPainter& painter, Unit unit, QPoint origin)
{
    const QPaintDevice* d = painter.device();
    const double dpiX = d ? d->logicalDpiX() : 96;
    const double dpiY = d ? d->logicalDpiY() : 96;
    if (unit == Unit::Device)
        return CCanvasMapping::Device(dpiX, dpiY);
    return CCanvasMapping::Metric(unit, dpiX, dpiY, origin);
}

Qt::PenStyle pcStyle(PenStyle s)
{
    switch (s) {
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::None: return Qt::NoPen;
    case PenStyle::Solid: break;
    }
    return Qt::SolidLine;
}

// Qt counts sixteenths of a degree counter-clockwise on the device; a
// mapping with y up mirrors the direction.
int pcAngle(int tenths, bool yUp)
{
    // The canvas gives tenths of a degree: 900 (a quarter turn) becomes 1440 sixteenths, or -1440
    // where y points up.
    const int sixteenths = int(std::lround(tenths * 1.6));
    return yUp ? -sixteenths : sixteenths;
}

}  // namespace

CPainterCanvas::CPainterCanvas(QPainter& painter, bool printing)
    : m_painter(painter), m_mapping(pcMapping(painter, Unit::Device, QPoint())), m_printing(printing)
{
    begin();
}

CPainterCanvas::CPainterCanvas(QPainter& painter, Unit unit, QPoint origin, bool printing)
    : m_painter(painter), m_mapping(pcMapping(painter, unit, origin)), m_printing(printing)
{
    begin();
}

// The context must hold a painter, since it is dereferenced here.
CPainterCanvas::CPainterCanvas(CDC& dc, QPoint origin)
    : m_painter(*dc.GetPainter()), m_mapping(pcMapping(*dc.GetPainter(), Unit::TenthMm, origin)),
      m_printing(dc.IsPrinting())
{
    begin();
}

CPainterCanvas::~CPainterCanvas()
{
    // Saves still open are taken back first, so that the last restore() meets the save() made in
    // begin().
    while (!m_saved.isEmpty())
        Restore();
    m_painter.restore();
}

void CPainterCanvas::begin()
{
    // What the canvas changes on the painter is undone when it goes.
    m_painter.save();
    // This makes the first entry of m_faces, so m_face is a valid index before a caller sets a
    // font; TextExtent() and Metrics() use it unchecked.
    SetFont(Font{});
    prepare(false);
}

// Two stacks grow together: the painter's holds its clip and transform, m_saved what the canvas
// itself remembers. Restore() has to pop both.
void CPainterCanvas::Save()
{
    m_saved.push_back(m_state);
    m_painter.save();
}

void CPainterCanvas::Restore()
{
    // A Restore() without its Save() does nothing; going on would undo the save() of begin().
    if (m_saved.isEmpty())
        return;
    m_painter.restore();
    m_state = m_saved.takeLast();
    m_face = faceOf(m_state.font);
    m_qfont = m_faces[size_t(m_face)].qfont;
}

QFont CPainterCanvas::QtFont(const Font& f)
{
    return m_faces[size_t(faceOf(f))].qfont;
}

// Finds the font's entry or appends a new one. Entries are not removed or reordered, so an index
// stays good for the canvas's life, while a reference to a Face may dangle once another is
// appended.
qsizetype CPainterCanvas::faceOf(const Font& f)
{
    // A layout uses a handful of fonts: a search through them costs less than a key made of each.
    for (size_t i = 0; i < m_faces.size(); ++i)
        if (m_faces[i].font == f)
            return qsizetype(i);
    QFont font(f.face);
    // Logical units of a size in tenths of a point, unrounded.
    const auto units = [this](int tenths) { return tenths / 10.0 * m_mapping.UnitsPerInchY() / 72.0; };
    // With 254 units to the inch, 8 pt is 28.22 units; sixteen times that rounds to 452 pixels,
    // which drawn back sixteen times smaller is 28.25 units or 8.01 pt.
    if (m_mapping.YUp()) {
        // The painter's scale turns logical units into device pixels. The font is made magnified() times
        // its size and its text drawn that much smaller, so that 8 pt prints at 8 pt, not at 2.8 mm.
        font.setPixelSize(std::max(1, int(std::lround(units(f.tenthsOfPoint) * magnified()))));
        font.setHintingPreference(QFont::PreferNoHinting);
    } else {
        font.setPixelSize(m_mapping.FontHeight(f.tenthsOfPoint));
    }
    // A weight of 0 or less means normal; the clamp keeps the others within the range Qt accepts.
    font.setWeight(QFont::Weight(std::clamp(f.weight > 0 ? f.weight : kNormal, 1, 1000)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    if (f.width > 0) {
        // A set width stretches the face's own average character width to it.
        const double natural = QFontMetricsF(font, m_painter.device()).averageCharWidth();
        const double wanted = m_mapping.YUp() ? units(f.width) * magnified() : m_mapping.FontHeight(f.width);
        // A face 10 wide that should be 8 wide gets a stretch of 80 per cent. One that measures 0
        // keeps its own width, which also avoids the division by zero.
        if (natural > 0)
            font.setStretch(std::clamp(int(std::lround(100.0 * wanted / natural)), 1, 4000));
    }
    m_faces.push_back({f, font, std::nullopt, {}});
    return qsizetype(m_faces.size() - 1);
}

void CPainterCanvas::SetFont(const Font& font)
{
    m_state.font = font;
    m_face = faceOf(font);
    m_qfont = m_faces[size_t(m_face)].qfont;
}

void CPainterCanvas::SetPen(const Pen& pen)
{
    m_state.pen = pen;
    applyPen();
}

void CPainterCanvas::applyPen()
{
    const Pen& p = m_state.pen;
    QPen pen(ToQColor(p.colour), p.width);
    pen.setStyle(pcStyle(p.style));
    // Width 0 stays one device pixel at any scale; other widths are in logical units and grow with
    // the transform.
    pen.setCosmetic(p.width == 0);
    m_painter.setPen(pen);
}

// Has to run before each shape drawn in logical units, because the painter may still carry another
// canvas's transform and pen. Open shapes pass false and leave the brush alone.
void CPainterCanvas::prepare(bool filled)
{
    // Several canvases may share a painter (a page's frame and its body).
    m_painter.setWorldTransform(QTransform::fromScale(m_mapping.ScaleX(), m_mapping.ScaleY()));
    applyPen();
    if (filled)
        applyBrush();
}

void CPainterCanvas::applyBrush()
{
    if (m_state.brush.hollow)
        m_painter.setBrush(Qt::NoBrush);
    else
        m_painter.setBrush(ToQColor(m_state.brush.colour));
}

QPointF CPainterCanvas::logical(QPoint p) const
{
    return QPointF(m_mapping.Origin() + p);
}

QRectF CPainterCanvas::logicalRect(int left, int top, int right, int bottom) const
{
    return QRectF(logical(QPoint(left, top)), logical(QPoint(right, bottom))).normalized();
}

QRectF CPainterCanvas::deviceRect(int left, int top, int right, int bottom) const
{
    // A QRect built from two corners includes both: device corners 10 and 20 make it 11 pixels
    // wide. Fills, clips and bitmaps all get their rectangle here and so cover the same pixels.
    const QPoint a = m_mapping.ToDevice(QPoint(left, top));
    const QPoint b = m_mapping.ToDevice(QPoint(right, bottom));
    return QRect(a, b).normalized();
}

void CPainterCanvas::ClipRect(int left, int top, int right, int bottom)
{
    const QTransform world = m_painter.worldTransform();
    m_painter.resetTransform();
    // The rectangle is in device pixels already, hence the transform reset around this call. A
    // clip in force is intersected, so a further ClipRect() can only narrow it until Restore().
    m_painter.setClipRect(deviceRect(left, top, right, bottom),
                          m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    m_painter.setWorldTransform(world);
}

double CPainterCanvas::magnified() const
{
    return m_mapping.YUp() ? 16.0 : 1.0;
}

QSize CPainterCanvas::TextExtent(const QString& text)
{
    Face& face = m_faces[size_t(m_face)];
    if (const auto known = face.extents.constFind(text); known != face.extents.constEnd())
        return *known;
    const QFontMetricsF metrics(m_qfont, m_painter.device());
    const double m = magnified();
    // Dividing by m brings the measure back to logical units, rounded up so that the text fits: an
    // advance of 1000 in the magnified font is 62.5 and becomes 63.
    const QSize extent(int(std::ceil(metrics.horizontalAdvance(text) / m)), int(std::ceil(metrics.height() / m)));
    face.extents.insert(text, extent);
    return extent;
}

TextMetrics CPainterCanvas::Metrics()
{
    Face& face = m_faces[size_t(m_face)];
    // Measured once for each face and kept, as the painter's device stays the same for the
    // canvas's life.
    if (!face.metrics) {
        const QFontMetricsF metrics(m_qfont, m_painter.device());
        const double m = magnified();
        face.metrics =
            TextMetrics{int(std::ceil(metrics.ascent() / m)), int(std::ceil(metrics.descent() / m)),
                        int(std::ceil(metrics.height() / m)), int(std::lround(metrics.averageCharWidth() / m))};
    }
    return *face.metrics;
}

// Moves the painter's origin to the anchor and turns it there. The alignment offsets are applied
// along the turned axes, so the anchor stays put at any angle.
void CPainterCanvas::TurnedText(QPoint at, const QString& text, TextAlign align, double degrees)
{
    const QFontMetricsF metrics(m_qfont, m_painter.device());
    double dx = 0;  // from the anchor to the text's left edge, in logical units
    if (align.h != HAlign::Left) {
        const double width = TextWidth(text);
        dx = align.h == HAlign::Right ? -width : -std::trunc(width / 2);
    }
    const double m = magnified();
    double down = 0;  // in the magnified font's units
    if (align.v == VAlign::Baseline)
        down = -metrics.ascent();
    else if (align.v == VAlign::Bottom)
        down = -metrics.height();
    const QPointF anchor = m_mapping.ToDevice(QPointF(at));
    m_painter.save();
    // Device y points down, so a turn counter-clockwise on the page is a
    // negative one for the painter, whichever way the mapping's y points.
    m_painter.setWorldTransform(QTransform::fromTranslate(anchor.x(), anchor.y())
                                    .rotate(-degrees)
                                    .scale(m_mapping.ScaleX() / m, std::abs(m_mapping.ScaleY()) / m));
    m_painter.setFont(m_qfont);
    m_painter.setPen(ToQColor(m_state.textColour));
    // drawText() wants the baseline, so the ascent is added to the upper edge: baseline alignment
    // comes out at 0, bottom alignment above the anchor by the height less the ascent. dx is in
    // logical units and needs the magnification, down has it already.
    m_painter.drawText(QPointF(dx * m, down + metrics.ascent()), text);
    m_painter.restore();
}

void CPainterCanvas::TurnedBitmap(QPoint centre, QSize size, double degrees, const Bitmap& bitmap)
{
    // Embedded data goes before the path; an image that cannot be read draws nothing.
    const QImage image = bitmap.data.isEmpty() ? QImage(bitmap.path) : QImage::fromData(bitmap.data);
    if (image.isNull())
        return;
    const QPointF c = m_mapping.ToDevice(QPointF(centre));
    const double w = std::abs(size.width() * m_mapping.ScaleX());
    const double h = std::abs(size.height() * m_mapping.ScaleY());
    m_painter.save();
    m_painter.setWorldTransform(QTransform::fromTranslate(c.x(), c.y()).rotate(-degrees));
    // The painter's origin lies at the centre, so half the size goes to each side and the picture
    // turns about its middle. The scales were applied to w and h without their sign, which keeps
    // it upright where y points up.
    m_painter.drawImage(QRectF(-w / 2, -h / 2, w, h), image);
    m_painter.restore();
}

// Shifts the anchor sideways in whole logical units before it is mapped: centred text 101 wide
// starts 50 to the left.
void CPainterCanvas::Text(QPoint at, const QString& text, TextAlign align)
{
    int x = at.x();
    if (align.h != HAlign::Left) {
        const int width = TextWidth(text);
        x -= align.h == HAlign::Right ? width : width / 2;
    }
    const QFontMetricsF metrics(m_qfont, m_painter.device());
    double down = 0;  // from the anchor to the text's upper edge, in the magnified font's units
    if (align.v == VAlign::Baseline)
        down = -metrics.ascent();
    else if (align.v == VAlign::Bottom)
        down = -metrics.height();
    const QPointF anchor = m_mapping.ToDevice(QPointF(x, at.y()));
    const double m = magnified();
    m_painter.save();
    // Upright text: y grows downwards from the anchor, at the mapping's scale (the font's magnified).
    m_painter.setWorldTransform(QTransform::fromTranslate(anchor.x(), anchor.y())
                                    .scale(m_mapping.ScaleX() / m, std::abs(m_mapping.ScaleY()) / m));
    m_painter.setFont(m_qfont);
    m_painter.setPen(ToQColor(m_state.textColour));
    m_painter.drawText(QPointF(0, down + metrics.ascent()), text);
    m_painter.restore();
}

void CPainterCanvas::Line(QPoint from, QPoint to)
{
    if (m_state.pen.style == PenStyle::None)
        return;
    prepare(false);
    m_painter.drawLine(m_mapping.Origin() + from, m_mapping.Origin() + to);
}

void CPainterCanvas::Polyline(const QList<QPoint>& points)
{
    QPolygonF shape;
    for (const QPoint& p : points)
        shape << logical(p);
    prepare(false);
    m_painter.drawPolyline(shape);
}

// The fill comes first, so the edges drawn after it stay visible. A pen of style None leaves just
// the fill, because Line() returns at once.
void CPainterCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (!m_state.brush.hollow)
        FillRect(left, top, right, bottom, m_state.brush.colour);
    Line(QPoint(left, top), QPoint(right, top));
    Line(QPoint(right, top), QPoint(right, bottom));
    Line(QPoint(right, bottom), QPoint(left, bottom));
    Line(QPoint(left, bottom), QPoint(left, top));
}

void CPainterCanvas::Ellipse(int left, int top, int right, int bottom)
{
    prepare(true);
    m_painter.drawEllipse(logicalRect(left, top, right, bottom));
}

void CPainterCanvas::Polygon(const QList<QPoint>& points)
{
    QPolygonF shape;
    for (const QPoint& p : points)
        shape << logical(p);
    prepare(true);
    m_painter.drawPolygon(shape);
}

// An arc encloses no area and is prepared without a brush; Chord() closes the curve and fills it.
void CPainterCanvas::Arc(int left, int top, int right, int bottom, int startAngle, int spanAngle)
{
    prepare(false);
    m_painter.drawArc(logicalRect(left, top, right, bottom), pcAngle(startAngle, m_mapping.YUp()),
                      pcAngle(spanAngle, m_mapping.YUp()));
}

void CPainterCanvas::Chord(int left, int top, int right, int bottom, int startAngle, int spanAngle)
{
    prepare(true);
    m_painter.drawChord(logicalRect(left, top, right, bottom), pcAngle(startAngle, m_mapping.YUp()),
                        pcAngle(spanAngle, m_mapping.YUp()));
}

void CPainterCanvas::FillRect(int left, int top, int right, int bottom, Colour colour)
{
    const QRectF r = deviceRect(left, top, right, bottom);
    // Only the transform and brush handling of the canvas is bypassed: the clip set by ClipRect()
    // still applies, and restore() brings the transform back.
    m_painter.save();
    m_painter.resetTransform();
    m_painter.fillRect(r.toRect(), ToQColor(colour));
    m_painter.restore();
}

void CPainterCanvas::DrawBitmap(int left, int top, int right, int bottom, const Bitmap& bitmap)
{
    const QImage image = bitmap.data.isEmpty() ? QImage(bitmap.path) : QImage::fromData(bitmap.data);
    if (image.isNull())
        return;
    m_painter.save();
    m_painter.resetTransform();
    m_painter.drawImage(deviceRect(left, top, right, bottom), image);
    m_painter.restore();
}

}  // namespace zor::canvas
