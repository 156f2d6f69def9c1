#pragma once
// A world transform as the form files' drawing code keeps it: six floats,
//   x' = x * eM11 + y * eM21 + eDx,   y' = x * eM12 + y * eM22 + eDy,
// in logical units with y up, so a positive rotation turns clockwise on the
// page. Combining applies the first transform, then the second.

#include <QPoint>
#include <QPointF>

namespace graphics {

struct XForm
{
    float eM11 = 1;
    float eM12 = 0;
    float eM21 = 0;
    float eM22 = 1;
    float eDx = 0;
    float eDy = 0;

    bool operator==(const XForm&) const = default;
    // Exactly the identity matrix.
    bool IsIdentity() const { return *this == XForm{}; }
    QPointF Map(QPointF p) const;
    // Rounded half away from zero.
    QPoint Map(QPoint p) const;
    XForm Inverted() const;
    // first, then second (the platform's right multiplication).
    static XForm Combine(const XForm& first, const XForm& second);
    // Turns the plane clockwise on the page by degrees about centre; 0 gives
    // the identity.
    static XForm Rotation(double degrees, QPoint centre);
};

// True for a null pointer or an exact identity.
inline bool IsIdentity(const XForm* x)
{
    return !x || x->IsIdentity();
}

}  // namespace graphics
