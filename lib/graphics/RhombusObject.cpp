/*
 * Specialises the polygon so that dragging a corner scales the whole shape, the width is the
 * length of side 0, and setting side lengths keeps the inner angles, even when MakeEqualSize makes
 * all sides equal.
 */
#include "graphics/RhombusObject.h"

#include "archive/Archive.h"
#include "graphics/Rounding.h"

#include <cmath>
#include <numbers>

namespace graphics {

namespace {
constexpr double kRhRad = std::numbers::pi / 180.0;
}

CRhombusObject::CRhombusObject()
{
    m_nType = kGraRhombus;
}

void CRhombusObject::Serialize(CArchive& ar)
{
    CPolygonObject::Serialize(ar);
    if (ar.IsLoading())
        m_nVersion = 0;
}

void CRhombusObject::ChangeSize(int index, QPoint point)
{
    ChangeSizeWithFlag(index, point, 1, m_nEqualSize);
}

void CRhombusObject::SetPositionAndSize()
{
    SetPositionAndWidth(m_points.size() >= 2 ? Round(GetSideLength(0)) : 0);
}

void CRhombusObject::MakeEqualSize(double side)
{
    const double lengths[2] = {side, side};
    ChangeSize(lengths);
}

void CRhombusObject::ChangeSize(const double lengths[2])
{
    const int n = int(m_points.size());
    if (n <= 3)
        return;
    const double e[2] = {GetEdgeAngle(0), GetEdgeAngle(1)};
    const QPoint c0 = GetCenterPoint();
    const int sense = TurnSense();
    double a = m_dAngle;
    for (int i = 0; i <= n - 2; ++i) {
        const double L = lengths[i % 2];
        m_points[i + 1] = m_points[i] + QPoint(Round(std::cos(a * kRhRad) * L), Round(-std::sin(a * kRhRad) * L));
        // The turn at the next corner is 180 minus its inner angle, which in a parallelogram
        // equals the angle at this one: with angles 60 and 120, the first turn is 60.
        a += sense * e[i % 2];
    }
    MoveObject(c0 - GetCenterPoint());
}

}  // namespace graphics
