/*
 * Stores a triangle with its shape marks and rebuilds it from three side lengths. SetEdgePoints
 * constructs the corners anew, turns them by m_dAngle and brings the result back to the old
 * centre.
 */
#include "graphics/TriangleObject.h"

#include "archive/Archive.h"
#include "graphics/Rounding.h"

#include <cmath>
#include <numbers>

namespace graphics {

namespace {
constexpr double kTrRad = std::numbers::pi / 180.0;
}

CTriangleObject::CTriangleObject()
{
    m_nType = kGraTriangle;
}

void CTriangleObject::CopyObject(const CGraObject& source)
{
    if (auto* s = dynamic_cast<const CTriangleObject*>(&source))
        *this = *s;
    else
        CPolygonObject::CopyObject(source);
}

void CTriangleObject::Serialize(CArchive& ar)
{
    CPolygonObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t(m_nRightAngle) << std::int32_t(m_nIsosceles) << std::int32_t(m_nSpecialCorner);
    } else {
        // Read through 32-bit temporaries, so the sizes and order match the three values written
        // above.
        std::int32_t r = 0, i = 0, c = 0;
        ar >> r >> i >> c;
        m_nRightAngle = r;
        m_nIsosceles = i;
        m_nSpecialCorner = c;
        m_nVersion = 0;
    }
}

void CTriangleObject::ChangeSize(int index, QPoint point)
{
    // A triangle marked right-angled or isosceles is resized with the same flags as a trapezium;
    // others follow the polygon's own rule.
    if (m_nRightAngle || m_nIsosceles)
        ChangeSizeWithFlag(index, point, 1, 0);
    else
        CPolygonObject::ChangeSize(index, point);
}

void CTriangleObject::SetPositionAndSize()
{
    SetPositionAndWidth(m_points.size() >= 2 ? Round(GetSideLength(0)) : 0);
}

void CTriangleObject::GetSideLengths(double lengths[3]) const
{
    for (int i = 0; i < 3; ++i)
        lengths[i] = GetSideLength(i);
}

// Returns false with nothing changed when a length is not finite or not positive, when one side
// exceeds the sum of the other two, or when there are not three corners.
bool CTriangleObject::SetEdgePoints(const double lengths[3])
{
    const double l0 = lengths[0];
    const double l1 = lengths[1];
    const double l2 = lengths[2];
    for (double l : {l0, l1, l2}) {
        if (!std::isfinite(l) || l <= 0)
            return false;
    }
    if (l0 > l1 + l2 || l1 > l0 + l2 || l2 > l0 + l1 || m_points.size() != 3)
        return false;
    // Taken before the corners change, as the place to return to.
    const QPoint oldCentre = GetCentre();
    const int x0 = m_points[0].x();
    const int y0 = m_points[0].y();
    const double X1 = x0 + l0;
    // Corner 2 is found with side 0 lying level: lengths 300, 400 and 500 put it 300 along and 400
    // across from corner 0.
    const double X2 = x0 + (l0 * l0 + l2 * l2 - l1 * l1) / (2 * l0);
    // Equal sums give a flat triangle; rounding must not turn that negative.
    const double H = std::sqrt(std::max(0.0, l2 * l2 - (X2 - x0) * (X2 - x0)));
    m_points[1] = QPoint(Round(X1), y0);
    m_points[2] = QPoint(Round(X2), Round(H + y0));
    // The direction of corner 2 is turned by m_dAngle and its distance taken from l2 again, so
    // rounding in the level placement affects the direction but not the length.
    const double t = std::atan2(-double(m_points[2].y() - y0), double(m_points[2].x() - x0)) / kTrRad + m_dAngle;
    m_points[2] = m_points[0] + QPoint(Round(std::cos(t * kTrRad) * l2), Round(-std::sin(t * kTrRad) * l2));
    const double a = m_dAngle * kTrRad;
    m_points[1] = m_points[0] + QPoint(Round(std::cos(a) * l0), Round(-std::sin(a) * l0));
    // The box and centre must be those of the new corners before the difference to the old centre
    // is taken.
    CalcBoundingRect();
    const QPoint c1 = GetCenterPoint();
    SetCentre(c1);
    MoveObject(oldCentre - c1);
    return true;
}

}  // namespace graphics
