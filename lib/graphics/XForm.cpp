/*
 * Applies, inverts, chains and builds plane transforms stored as floats.
 */
#include "graphics/XForm.h"

#include "graphics/Rounding.h"

#include <cmath>
#include <numbers>

namespace graphics {

QPointF XForm::Map(QPointF p) const
{
    return QPointF(p.x() * eM11 + p.y() * eM21 + eDx, p.x() * eM12 + p.y() * eM22 + eDy);
}

QPoint XForm::Map(QPoint p) const
{
    // Maps in floating point first, so that rounding happens once, on the finished coordinates.
    const QPointF f = Map(QPointF(p));
    return QPoint(Round(f.x()), Round(f.y()));
}

XForm XForm::Inverted() const
{
    // Computed in double, because the difference of two close float products would lose most of
    // its digits.
    const double det = double(eM11) * eM22 - double(eM12) * eM21;
    // A matrix that flattens the plane has no inverse; the identity stands in for it.
    if (det == 0)
        return XForm{};
    XForm r;
    r.eM11 = float(eM22 / det);
    r.eM12 = float(-eM12 / det);
    r.eM21 = float(-eM21 / det);
    r.eM22 = float(eM11 / det);
    r.eDx = float((double(eM21) * eDy - double(eM22) * eDx) / det);
    r.eDy = float((double(eM12) * eDx - double(eM11) * eDy) / det);
    return r;
}

XForm XForm::Combine(const XForm& a, const XForm& b)
{
    XForm r;
    r.eM11 = a.eM11 * b.eM11 + a.eM12 * b.eM21;
    r.eM12 = a.eM11 * b.eM12 + a.eM12 * b.eM22;
    r.eM21 = a.eM21 * b.eM11 + a.eM22 * b.eM21;
    r.eM22 = a.eM21 * b.eM12 + a.eM22 * b.eM22;
    r.eDx = a.eDx * b.eM11 + a.eDy * b.eM21 + b.eDx;
    r.eDy = a.eDx * b.eM12 + a.eDy * b.eM22 + b.eDy;
    return r;
}

XForm XForm::Rotation(double degrees, QPoint centre)
{
    if (degrees == 0)
        return XForm{};
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double cx = centre.x();
    const double cy = centre.y();
    XForm r;
    r.eM11 = float(c);
    r.eM12 = float(-s);
    r.eM21 = float(s);
    r.eM22 = float(c);
    // The offsets keep the centre fixed: 90 degrees about (10, 0) gives eDx = 10 and eDy = 10, so
    // (10, 0) maps to itself.
    r.eDx = float(cx - cx * c - cy * s);
    r.eDy = float(cy - cy * c + cx * s);
    return r;
}

}  // namespace graphics
