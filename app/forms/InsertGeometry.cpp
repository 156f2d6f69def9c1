/*
 * Computes shapes from mouse points in whole client pixels, keeping no state between calls. The
 * rubber band square and the missing fourth corner are worked out in doubles and rounded at the
 * end. The list functions return a fallback when too few points have been set.
 */
#include "forms/InsertGeometry.h"

#include "graphics/Rounding.h"

#include <algorithm>
#include <cmath>

namespace zor::forms {

bool IsSmallMove(QPoint a, QPoint b)
{
    return std::abs(a.x() - b.x()) <= 2 && std::abs(a.y() - b.y()) <= 2;
}

graphics::WinRect CalcChordSquare(QPoint p1, QPoint p2)
{
    // For (0, 0) and (6, 8) the distance is 10, so e is 5 around the centre (3, 4) and the result
    // is {-2, -1, 8, 9}.
    const double dx = p2.x() - p1.x();
    const double dy = p2.y() - p1.y();
    const int e = graphics::Round(std::sqrt(dx * dx + dy * dy) / 2);
    const int cx = (p1.x() + p2.x()) / 2;
    const int cy = (p1.y() + p2.y()) / 2;
    return {cx - e, cy - e, cx + e, cy + e};
}

graphics::WinRect CalcPointsRect(const QList<QPoint>& points, const graphics::WinRect& rect)
{
    if (points.isEmpty())
        return rect;
    // These start values give way to the first point as long as coordinates stay within 0..9999.
    graphics::WinRect r{9999, 9999, 0, 0};
    for (QPoint p : points) {
        r.left = std::min(r.left, p.x());
        r.top = std::min(r.top, p.y());
        r.right = std::max(r.right, p.x());
        r.bottom = std::max(r.bottom, p.y());
    }
    return r;
}

QPoint CalcRhombusCorner(const QList<QPoint>& points)
{
    if (points.size() < 3)
        return QPoint();
    return points[0] + points[2] - points[1];
}

QPoint CalcTrapeziumCorner(const QList<QPoint>& points)
{
    if (points.size() < 3)
        return QPoint();
    const QPoint p0 = points[0], p1 = points[1], p2 = points[2];
    auto length = [](QPoint d) { return std::sqrt(double(d.x()) * d.x() + double(d.y()) * d.y()); };
    const double b = length(p1 - p0);
    // Without a base there is no direction and the division by b below would fail, so the
    // parallelogram corner is used.
    if (b == 0)
        return p0 + p2 - p1;
    const double c = length(p2 - p1);
    const double d = length(p2 - p0);
    const double a = std::atan2(p1.y() - p0.y(), p1.x() - p0.x());
    // l is how far the parallelogram corner must slide along the base. With (0, 0), (10, 0), (8,
    // 4), l is (100 + 20 - 80) / 10 = 4, which moves (-2, 4) to (2, 4), mirroring P2.
    const double l = (b * b + c * c - d * d) / b;
    return p0 + p2 - p1 + QPoint(graphics::Round(l * std::cos(a)), graphics::Round(l * std::sin(a)));
}

bool ClosesPolygon(const QList<QPoint>& points, QPoint release)
{
    if (points.isEmpty())
        return false;
    const QPoint f = points.first();
    return graphics::WinRect{f.x(), f.y(), f.x(), f.y()}.Inflated(10, 10).PtInRect(release);
}

}  // namespace zor::forms
