/*
 * Puts a world transform in front of a canvas that is given only finished coordinates. Points go
 * through m_xform here and then to the canvas. Ellipses, arcs and chords use the canvas's own
 * calls while the transform is the identity, and otherwise become point lists from outline, since
 * a turned ellipse no longer fits an upright box. The Device functions start from device
 * coordinates instead, convert them with toLogical and do not apply m_xform.Map.
 */
#include "graphics/FormDC.h"

#include "graphics/Rounding.h"

#include <cmath>
#include <numbers>

namespace graphics {

using zor::canvas::Box;

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;

// Direction of p from the box's centre, degrees counter-clockwise on the page.
double fdcPageAngle(const WinRect& box, QPoint p, bool yUp)
{
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    // The difference is taken so that up on the page is positive whichever way y runs. With y
    // down, the top left corner of a square box gives 135 degrees.
    const double dy = yUp ? p.y() - cy : cy - p.y();
    return std::atan2(dy, p.x() - cx) / kDeg;
}

// Counter-clockwise sweep, above 0 and up to 360. From 350 to 10 the remainder is -340, which
// becomes 20; equal angles give 360, a full turn and not an empty arc.
double fdcSpan(double from, double to)
{
    double span = std::fmod(to - from, 360.0);
    if (span <= 0)
        span += 360.0;
    return span;
}
}  // namespace

QPoint CFormDC::LPtoDP(QPoint p) const
{
    // Transform first, mapping second, with one rounding at the end so that errors do not add up.
    const QPointF d = Mapping().ToDevice(m_xform.Map(QPointF(p)));
    return QPoint(Round(d.x()), Round(d.y()));
}

QPoint CFormDC::DPtoLP(QPoint p) const
{
    const zor::canvas::CCanvasMapping& m = Mapping();
    // Undoes LPtoDP in reverse order, mapping first and then the transform. With scale 0.5 and
    // origin 10, device 100 becomes 200 - 10 = 190. Both scales must be non-zero.
    const QPointF logical(p.x() / m.ScaleX() - m.Origin().x(), p.y() / m.ScaleY() - m.Origin().y());
    const QPointF l = m_xform.Inverted().Map(logical);
    return QPoint(Round(l.x()), Round(l.y()));
}

void CFormDC::SetPen(zor::canvas::Pen pen)
{
    // A pen thinner than one device unit is passed on with width 0: width 3 at scale 0.1 would
    // come to 0.3. The absolute value lets a mirrored scale through the same test.
    if (pen.width > 0 && std::abs(pen.width * Mapping().ScaleX()) < 1.0)
        pen.width = 0;
    m_canvas.SetPen(pen);
}

void CFormDC::Line(QPoint from, QPoint to)
{
    m_canvas.Line(m_xform.Map(from), m_xform.Map(to));
}

void CFormDC::Polyline(const QList<QPoint>& points)
{
    QList<QPoint> mapped;
    for (QPoint p : points)
        mapped.push_back(m_xform.Map(p));
    m_canvas.Polyline(mapped);
}

void CFormDC::Polygon(const QList<QPoint>& points)
{
    QList<QPoint> mapped;
    for (QPoint p : points)
        mapped.push_back(m_xform.Map(p));
    m_canvas.Polygon(mapped);
}

QList<QPoint> CFormDC::outline(const WinRect& box, double fromDeg, double spanDeg) const
{
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    const double rx = std::abs(box.right - box.left) / 2.0;
    const double ry = std::abs(box.bottom - box.top) / 2.0;
    const double ySign = Mapping().YUp() ? 1.0 : -1.0;
    // One step for every 5 degrees or less, and never fewer than 4: a full turn takes 72 steps, an
    // arc of 12 degrees takes 4. The loop includes both ends, so there is one point more than
    // steps.
    const int steps = std::max(4, int(std::ceil(spanDeg / 5.0)));
    QList<QPoint> points;
    for (int i = 0; i <= steps; ++i) {
        const double a = (fromDeg + spanDeg * i / steps) * kDeg;
        // ySign keeps the angles counter-clockwise on the page in both y directions, matching
        // fdcPageAngle. The point stays in floating point until after the transform.
        const QPointF p(cx + rx * std::cos(a), cy + ySign * ry * std::sin(a));
        const QPointF q = m_xform.Map(p);
        points.push_back(QPoint(Round(q.x()), Round(q.y())));
    }
    return points;
}

void CFormDC::Ellipse(const WinRect& box)
{
    if (m_xform.IsIdentity()) {
        const WinRect n = box.Normalized();
        // The canvas wants the upper edge on the page as top.
        if (Mapping().YUp())
            m_canvas.Ellipse(n.left, n.bottom, n.right, n.top);
        else
            m_canvas.Ellipse(n.left, n.top, n.right, n.bottom);
        return;
    }
    QList<QPoint> points = outline(box, 0, 360);
    // At 360 degrees the last point falls on the first again, and a polygon closes itself.
    points.removeLast();
    m_canvas.Polygon(points);
}

void CFormDC::arcOrChord(const WinRect& box, QPoint start, QPoint end, bool chord)
{
    const bool yUp = Mapping().YUp();
    // Angles seen in the untransformed plane; the transform turns the result.
    const double from = fdcPageAngle(box, start, yUp);
    const double span = fdcSpan(from, fdcPageAngle(box, end, yUp));
    if (m_xform.IsIdentity()) {
        const WinRect n = box.Normalized();
        // After normalising, bottom is the larger y, which is the upper edge on the page when y
        // runs up.
        const int top = yUp ? n.bottom : n.top;
        const int bottom = yUp ? n.top : n.bottom;
        // The canvas is given a start angle and a sweep in tenths of a degree, so 45 and 180
        // become 450 and 1800.
        const int a = Round(from * 10);
        const int s = Round(span * 10);
        if (chord)
            m_canvas.Chord(n.left, top, n.right, bottom, a, s);
        else
            m_canvas.Arc(n.left, top, n.right, bottom, a, s);
        return;
    }
    QList<QPoint> points = outline(box, from, span);
    // The polygon's closing side from the last point to the first is the chord's straight edge; an
    // arc stays open.
    if (chord)
        m_canvas.Polygon(points);
    else
        m_canvas.Polyline(points);
}

void CFormDC::Arc(const WinRect& box, QPoint start, QPoint end)
{
    arcOrChord(box, start, end, false);
}

void CFormDC::Chord(const WinRect& box, QPoint start, QPoint end)
{
    arcOrChord(box, start, end, true);
}

void CFormDC::TextOnColour(QPoint at, const QString& text, zor::canvas::TextAlign align, zor::canvas::Colour background)
{
    // Only the anchor point is transformed; a rotation moves the text but is not passed on to turn
    // it.
    m_canvas.TextOnColour(m_xform.Map(at), text, align, background);
}

void CFormDC::DeviceRectangle(const WinRect& r)
{
    const QPoint a = toLogical(QPoint(r.left, r.top));
    const QPoint b = toLogical(QPoint(r.right, r.bottom));
    m_canvas.Rectangle(a.x(), a.y(), b.x(), b.y());
}

void CFormDC::DeviceEllipse(const WinRect& r)
{
    const QPoint a = toLogical(QPoint(r.left, r.top));
    const QPoint b = toLogical(QPoint(r.right, r.bottom));
    m_canvas.Ellipse(a.x(), a.y(), b.x(), b.y());
}

void CFormDC::DeviceArc(const WinRect& r, QPoint start, QPoint end)
{
    // Angles as seen on the screen (y down), the box then taken to the canvas.
    const WinRect n = r.Normalized();
    const double from = fdcPageAngle(n, start, false);
    const double span = fdcSpan(from, fdcPageAngle(n, end, false));
    // On the screen the smaller y is the upper edge, so the normalised top can be passed as the
    // canvas's top whichever way logical y runs.
    const QPoint a = toLogical(QPoint(n.left, n.top));
    const QPoint b = toLogical(QPoint(n.right, n.bottom));
    m_canvas.Arc(a.x(), a.y(), b.x(), b.y(), Round(from * 10), Round(span * 10));
}

void CFormDC::DeviceFill(const WinRect& r, zor::canvas::Colour colour)
{
    // An empty rectangle is dropped before the conversion, so nothing is painted for it.
    if (r.IsRectEmpty())
        return;
    const QPoint a = toLogical(QPoint(r.left, r.top));
    const QPoint b = toLogical(QPoint(r.right, r.bottom));
    m_canvas.FillRect(a.x(), a.y(), b.x(), b.y(), colour);
}

void CFormDC::DeviceText(QPoint at, const QString& text, zor::canvas::TextAlign align, zor::canvas::Colour background)
{
    m_canvas.TextOnColour(toLogical(at), text, align, background);
}

}  // namespace graphics
