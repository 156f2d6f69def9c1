/*
 * Keeps a trapezium's corners, its stored angle and its side lengths in step. InitObject works the
 * angle out from the corners, and Serialize appends it to the polygon's record. Setting a side by
 * length rebuilds corners from the opposite ends and then restores the centre.
 */
#include "graphics/TrapeziumObject.h"

#include "archive/Archive.h"
#include "graphics/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace graphics {

namespace {
constexpr double kTzRad = std::numbers::pi / 180.0;
}

CTrapeziumObject::CTrapeziumObject()
{
    m_nType = kGraTrapezium;
}

void CTrapeziumObject::CopyObject(const CGraObject& source)
{
    // A source of another type still hands over what CPolygonObject can copy; the angle here then
    // stays.
    if (auto* s = dynamic_cast<const CTrapeziumObject*>(&source))
        *this = *s;
    else
        CPolygonObject::CopyObject(source);
}

void CTrapeziumObject::Serialize(CArchive& ar)
{
    CPolygonObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_dTrapAngle;
    } else {
        ar >> m_dTrapAngle;
        m_nVersion = 0;
    }
}

void CTrapeziumObject::InitObject(const WinRect& rect, const QList<QPoint>* points)
{
    CPolygonObject::InitObject(rect, points);
    if (!points || points->size() < 3)
        return;
    const auto len = [](QPoint a, QPoint b) { return std::hypot(double(a.x() - b.x()), double(a.y() - b.y())); };
    const QList<QPoint>& p = *points;
    const double f = len(p[1], p[0]);
    const double g = len(p[2], p[1]);
    const double m = len(p[2], p[0]);
    // The law of cosines at corner 1: with sides of 100 and 100 and a diagonal of 141.4 the cosine
    // is 0 and the angle 90 degrees. The clamp keeps rounding from pushing the cosine outside the
    // range of acos. Coinciding corners leave the angle as it was.
    if (f > 0 && g > 0)
        m_dTrapAngle = std::acos(std::clamp((g * g + f * f - m * m) / (2 * g * f), -1.0, 1.0)) / kTzRad;
}

void CTrapeziumObject::ChangeSize(int index, QPoint point)
{
    ChangeSizeWithFlag(index, point, 1, 0);
}

void CTrapeziumObject::SetPositionAndSize()
{
    // The width is the mean of the parallel sides: 300 and 200 give 250.
    const int width = m_points.size() >= 3 ? Round(GetSideLength(0) + GetSideLength(2)) / 2 : 0;
    SetPositionAndWidth(width);
}

bool CTrapeziumObject::ChangeSize(int side, double length)
{
    if (m_points.size() < 4)
        return false;
    const QPoint c0 = GetCenterPoint();
    double L[4];
    for (int i = 0; i < 4; ++i)
        L[i] = GetSideLength(i);
    QPoint* P = m_points.data();
    if (side == 0 || side == 2) {
        const double th = m_dAngle * kTzRad;
        double r = 0;
        double s = 0;
        if (side == 0) {
            r = length;
            // With sides of 300 and 200, setting side 0 to 350 makes side 2 250. Setting it to 50
            // would need -50 and is refused before a corner has moved.
            s = L[2] + (length - L[0]);
        } else {
            s = length;
            r = length - L[2] + L[0];
        }
        if (r < 0 || s < 0)
            return false;
        // P0 and P3 stay put, and both sides are laid along m_dAngle, which keeps them parallel
        // apart from rounding.
        P[1] = P[0] + QPoint(Round(std::cos(th) * r), -Round(std::sin(th) * r));
        P[2] = P[3] + QPoint(Round(std::cos(th) * s), -Round(std::sin(th) * s));
    } else if (side == 1 || side == 3) {
        // P2 and P3 stay put while P1 and P0 slide along their own legs, whose directions are
        // measured before the corner is replaced.
        const double f1 = std::atan2(-double(P[2].y() - P[1].y()), double(P[2].x() - P[1].x()));
        P[1] = QPoint(P[2].x() - Round(length * std::cos(f1)), P[2].y() + Round(length * std::sin(f1)));
        const double f3 = std::atan2(-double(P[3].y() - P[0].y()), double(P[3].x() - P[0].x()));
        P[0] = QPoint(P[3].x() - Round(length * std::cos(f3)), P[3].y() + Round(length * std::sin(f3)));
    }
    MoveObject(c0 - GetCenterPoint());
    return true;
}

}  // namespace graphics
