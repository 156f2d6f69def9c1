/*
 * Keeps a closed shape as a list of corners in unscaled coordinates and derives its centre, angle,
 * width and box from them. Building the shape and dragging a corner both finish by recomputing
 * these values, through CalcBoundingRect and SetPositionAndSize, which a derived kind can override
 * to choose its own width. TurnSense, SetAngle and MakeEqualSize start from the stored angle or
 * centre, so those have to match the corners before the call.
 */
#include "graphics/PolygonObject.h"

#include "archive/Archive.h"
#include "graphics/FormDC.h"
#include "graphics/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace graphics {

namespace {
constexpr double kPgRad = std::numbers::pi / 180.0;
}

CPolygonObject::CPolygonObject()
{
    m_nType = kGraPolygon;
    m_nVersion = 0;
    m_tracker.m_nStyle |= 0x1104000;
}

void CPolygonObject::CopyObject(const CGraObject& source)
{
    if (auto* s = dynamic_cast<const CFilledFormObject*>(&source))
        CFilledFormObject::operator=(*s);
}

void CPolygonObject::Serialize(CArchive& ar)
{
    CFilledFormObject::Serialize(ar);
    AddSerialize(ar);
}

void CPolygonObject::InitObject(const WinRect&, const QList<QPoint>* points)
{
    if (!points)
        return;
    m_points.clear();
    for (QPoint p : *points)
        m_points.push_back(GetOriginalPoint(p));
    CalcBoundingRect();
    SetPositionAndSize();
}

void CPolygonObject::MoveObject(QPoint offset)
{
    m_rect = m_rect.Offset(offset);
    m_nCx += offset.x();
    m_nCy += offset.y();
    for (QPoint& p : m_points)
        p += offset;
}

void CPolygonObject::CalcBoundingRect()
{
    // The start values suit corners with x of 0 or more and y of 0 or less: (10, -5), (40, -30)
    // and (20, -50) give left 10, top -50, right 40, bottom -5.
    int left = 999999, right = 0, top = 0, bottom = -999999;
    for (QPoint p : m_points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    m_rect = {left, top, right, bottom};
}

QPoint CPolygonObject::GetCenterPoint() const
{
    if (m_points.isEmpty())
        return QPoint();
    long long sx = 0, sy = 0;
    for (QPoint p : m_points) {
        sx += p.x();
        sy += p.y();
    }
    const long long n = m_points.size();
    return QPoint(int(sx / n), int(sy / n));
}

double CPolygonObject::GetSideLength(int i) const
{
    const int n = int(m_points.size());
    if (i < 0 || i >= n)
        return 0;
    const QPoint a = m_points[i];
    const QPoint b = m_points[(i + 1) % n];
    return std::hypot(double(b.x() - a.x()), double(b.y() - a.y()));
}

double CPolygonObject::GetEdgeAngle(int i) const
{
    const int n = int(m_points.size());
    if (i < 0 || i >= n || n < 3)
        return 0;
    const QPoint p = m_points[i];
    const QPoint prev = m_points[(i - 1 + n) % n];
    const QPoint next = m_points[(i + 1) % n];
    const auto dist = [](QPoint a, QPoint b) { return std::hypot(double(a.x() - b.x()), double(a.y() - b.y())); };
    const double g = dist(p, prev);
    const double d = dist(p, next);
    const double m = dist(next, prev);
    if (g == 0 || d == 0)
        return 0;
    // Law of cosines on the two sides and the chord m between the neighbours: 3, 4 and 5 give (9 +
    // 16 - 25) / 24 = 0, so 90 degrees. The clamp stops rounding from pushing the quotient past 1,
    // where acos returns NaN.
    return std::acos(std::clamp((g * g + d * d - m * m) / (2 * g * d), -1.0, 1.0)) / kPgRad;
}

double CPolygonObject::SideDirection(int i) const
{
    const int n = int(m_points.size());
    const QPoint a = m_points[i % n];
    const QPoint b = m_points[(i + 1) % n];
    // The y difference is negated because y grows upwards on the form: a side going straight down
    // by 10 gives atan2(10, 0), which is +90. The modulo needs at least one corner, so callers
    // check the count first.
    return std::atan2(-double(b.y() - a.y()), double(b.x() - a.x())) / kPgRad;
}

int CPolygonObject::TurnSense() const
{
    if (m_points.size() < 3)
        return 1;
    // The difference is brought back across the 180 degree seam: side 0 at 170 and side 1 at -100
    // differ by -270, which becomes +90 and counts as clockwise.
    double d = SideDirection(1) - m_dAngle;
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    return d >= 0 ? 1 : -1;
}

void CPolygonObject::SetPositionAndWidth(int width)
{
    m_dAngle = 0;
    m_nWidth = 0;
    m_nHeight = 0;
    if (m_points.size() >= 2) {
        m_dAngle = SideDirection(0);
        m_nWidth = width;
    }
    SetCentre(GetCenterPoint());
}

void CPolygonObject::SetPositionAndSize()
{
    double largest = 0;
    for (int i = 0; i < m_points.size(); ++i) {
        for (int j = i + 1; j < m_points.size(); ++j)
            largest = std::max(largest, std::hypot(double(m_points[i].x() - m_points[j].x()),
                                                   double(m_points[i].y() - m_points[j].y())));
    }
    SetPositionAndWidth(Round(largest));
}

void CPolygonObject::SetAngle(double angle)
{
    const double turn = angle - m_dAngle;
    for (QPoint& p : m_points) {
        const double dx = p.x() - m_nCx;
        const double dy = p.y() - m_nCy;
        const double r = std::hypot(dx, dy);
        // atan2 measures counterclockwise when y grows upwards, while m_dAngle runs clockwise, so
        // the turn is subtracted.
        const double t = (std::atan2(dy, dx) / kPgRad - turn) * kPgRad;
        p = QPoint(m_nCx + Round(std::cos(t) * r), m_nCy + Round(r * std::sin(t)));
    }
    m_dAngle = angle;
}

void CPolygonObject::MakeEqualSize(double side)
{
    const int n = int(m_points.size());
    if (n < 3)
        return;
    const QPoint oldCentre = GetCentre();
    const int sense = TurnSense();
    double a = m_dAngle;
    for (int i = 1; i < n; ++i) {
        m_points[i] = m_points[i - 1] + QPoint(Round(side * std::cos(a * kPgRad)), Round(-side * std::sin(a * kPgRad)));
        a += sense * 360.0 / n;
    }
    CalcBoundingRect();
    const QPoint c1 = GetCenterPoint();
    // The centre takes the new mean before the move, because MoveObject adds the offset to it and
    // so lands it exactly on oldCentre.
    SetCentre(c1);
    MoveObject(oldCentre - c1);
}

void CPolygonObject::ChangeSize(int index, QPoint point)
{
    if (index < 0 || index >= m_points.size())
        return;
    if (m_nEqualSize) {
        const QPoint c = GetCentre();
        const QPoint P = m_points[index];
        const double d0 = std::hypot(double(P.x() - c.x()), double(P.y() - c.y()));
        // A corner on the centre gives no scale.
        if (d0 == 0)
            return;
        const double a0 = std::atan2(double(P.y() - c.y()), double(P.x() - c.x()));
        const double vx = point.x() - c.x();
        const double vy = point.y() - c.y();
        // Only the part of the drag along the line from centre to corner counts: a corner at (100,
        // 0) from the centre, dragged to (50, 50), gives 70.7 * cos(45 degrees) / 100 = 0.5 and
        // halves the shape.
        const double k = std::hypot(vx, vy) * std::cos(std::atan2(vy, vx) - a0) / d0;
        for (QPoint& q : m_points)
            q = c + QPoint(Round((q.x() - c.x()) * k), Round(k * (q.y() - c.y())));
    } else {
        m_points[index] = point;
    }
    SetPositionAndSize();
    CalcBoundingRect();
}

void CPolygonObject::ChangeSizeWithFlag(int index, QPoint point, int flag, int after)
{
    m_nEqualSize = flag;
    // The qualified call bypasses virtual dispatch; a derived ChangeSize that uses this helper
    // would otherwise call itself without end.
    CPolygonObject::ChangeSize(index, point);
    m_nEqualSize = after;
}

void CPolygonObject::DrawObject(CFormDC& dc, const void*)
{
    CalcTrackerRect(dc);
    if (m_points.isEmpty())
        return;
    dc.Save();
    const bool fill = SelectPenAndBrush(dc);
    QList<QPoint> corners;
    for (QPoint p : m_points)
        corners.push_back(GetScaledPoint(p));
    if (fill) {
        dc.Polygon(corners);
    } else {
        corners.push_back(corners.front());
        dc.Polyline(corners);
    }
    dc.Restore();
}

void CPolygonObject::SetGrpOrientation(CFormDC& dc, double angle)
{
    if (angle != 0 && m_pXForm) {
        const XForm kept = dc.WorldTransform();
        const auto turn = [&](QPoint p) {
            // The point goes to device pixels under *m_pXForm and comes back without it, which
            // leaves the turn in the stored coordinates.
            dc.SetWorldTransform(*m_pXForm);
            QPoint d = dc.LPtoDP(GetScaledPoint(p));
            dc.ResetWorldTransform();
            return GetOriginalPoint(dc.DPtoLP(d));
        };
        for (QPoint& p : m_points)
            p = turn(p);
        SetCentre(turn(GetCentre()));
        m_dAngle += angle;
        // The lambda dereferences m_pXForm, so it is cleared only after the corners and the centre
        // have gone through.
        m_pXForm = nullptr;
        CalcBoundingRect();
        CalcTrackerRect(dc);
        dc.SetWorldTransform(kept);
    }
    m_pXForm = nullptr;
}

}  // namespace graphics
