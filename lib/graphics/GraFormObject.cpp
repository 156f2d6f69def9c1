/*
 * Keeps a shape's centre, size, angle and outline points in step with the rectangle held by the
 * base class. InitObject derives centre and size from the rectangle, while CalcTurnedBox goes the
 * other way and rebuilds rectangle and corners from centre, size and angle. Angles are held in
 * degrees and turned into radians for the tracker and the trigonometry.
 */
#include "graphics/GraFormObject.h"

#include "archive/Archive.h"
#include "canvas/Canvas.h"
#include "graphics/FormDC.h"
#include "graphics/Rounding.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace graphics {

CGraFormObject::CGraFormObject()
{
    m_tracker.m_nStyle = CObjectTracker::resizeOutside;
    m_tracker.m_nHandleSize = 5;
}

CGraFormObject& CGraFormObject::operator=(const CGraFormObject& o)
{
    if (this == &o)
        return *this;
    CGraObject::operator=(o);
    m_nCx = o.m_nCx;
    m_nCy = o.m_nCy;
    m_nWidth = o.m_nWidth;
    m_nHeight = o.m_nHeight;
    m_points = o.m_points;
    return *this;
}

void CGraFormObject::SetCoord(int x, int y)
{
    // Measured before the base call, so the size is that of the rectangle as it was on entry.
    const int width = std::abs(m_rect.right - m_rect.left);
    const int height = std::abs(m_rect.bottom - m_rect.top);
    CGraObject::SetCoord(x, y);
    m_nCx = x;
    m_nCy = y;
    m_nWidth = width;
    m_nHeight = height;
}

void CGraFormObject::InitObject(const WinRect& rect, const QList<QPoint>* points)
{
    CGraObject::InitObject(rect, points);
    SetPositionAndSize();
    CalcBoundingRect();
    m_tracker.m_dAngle = m_dAngle * std::numbers::pi / 180.0;
}

void CGraFormObject::SetPositionAndSize()
{
    // The integer halving truncates: edges 0 and 5 give centre 2.
    m_nCx = (m_rect.left + m_rect.right) / 2;
    m_nCy = (m_rect.top + m_rect.bottom) / 2;
    m_nWidth = std::abs(m_rect.right - m_rect.left);
    m_nHeight = std::abs(m_rect.bottom - m_rect.top);
}

void CGraFormObject::MoveObject(QPoint offset)
{
    m_rect = m_rect.Offset(offset);
    m_nCx = (m_rect.left + m_rect.right) / 2;
    m_nCy = (m_rect.top + m_rect.bottom) / 2;
    for (QPoint& p : m_points)
        p += offset;
}

// Bakes the group's rotation into the shape. The centre goes to device pixels through the group's
// transform and comes back through none, which yields its turned position, rounded to what a pixel
// can hold. The angle is then simply added to the shape's own.
void CGraFormObject::SetGrpOrientation(CFormDC& dc, double angle)
{
    if (angle != 0 && m_pXForm) {
        const XForm kept = dc.WorldTransform();
        dc.SetWorldTransform(*m_pXForm);
        QPoint p = dc.LPtoDP(GetScaledPoint(GetCentre()));
        dc.ResetWorldTransform();
        p = dc.DPtoLP(p);
        SetCentre(GetOriginalPoint(p));
        m_dAngle += angle;
        // Cleared before the recalculation, because the turn is now part of centre and angle and
        // must not be applied a second time.
        m_pXForm = nullptr;
        CalcBoundingRect();
        CalcTrackerRect(dc);
        dc.SetWorldTransform(kept);
    }
    m_pXForm = nullptr;
}

void CGraFormObject::AddSerialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::int32_t(m_nCx) << std::int32_t(m_nCy) << std::int32_t(m_nWidth) << std::int32_t(m_nHeight)
           << m_dAngle << std::int32_t(m_points.size());
        for (QPoint p : m_points)
            ar << std::int32_t(p.x()) << std::int32_t(p.y());
        return;
    }
    std::int32_t cx = 0, cy = 0, w = 0, h = 0, n = 0;
    double angle = 0;
    ar >> cx >> cy >> w >> h >> angle;
    const qint64 countAt = ar.Position();
    ar >> n;
    // A count the rest of the file cannot hold is damage, not a reason to
    // allocate.
    if (n < 0 || qint64(n) * 8 > ar.Buffer().size() - ar.Position())
        throw CArchiveException(CArchiveException::endOfFile, countAt);
    // The record is gathered in locals and copied to the members after the last read, so an
    // exception on the way leaves the object's old values untouched.
    QList<QPoint> points;
    points.reserve(n);
    for (int i = 0; i < n; ++i) {
        std::int32_t x = 0, y = 0;
        ar >> x >> y;
        points.push_back(QPoint(x, y));
    }
    m_nCx = cx;
    m_nCy = cy;
    m_nWidth = w;
    m_nHeight = h;
    m_dAngle = angle;
    m_points = points;
}

void CGraFormObject::FillTrackerTurn(CFormDC& dc)
{
    m_tracker.m_ptCentre = dc.LPtoDP(GetScaledPoint(GetCentre()));
    // The radius is 0.6 of the unturned width in pixels: a shape 100 pixels wide gets 60.
    m_tracker.m_dRadius = 0.6 * dc.LPtoDP(GetScaledSize(QSize(m_nWidth, m_nHeight))).width();
    m_tracker.m_dAngle = m_dAngle * std::numbers::pi / 180.0;
    m_tracker.m_points.clear();
    for (QPoint p : m_points)
        m_tracker.m_points.push_back(dc.LPtoDP(GetScaledPoint(p)));
}

void CGraFormObject::CalcTurnedBox()
{
    // The half sizes are integer divisions, so a width of 5 gives edges 2 either side of the
    // centre.
    m_rect = {m_nCx - m_nWidth / 2, m_nCy + m_nHeight / 2, m_nCx + m_nWidth / 2, m_nCy - m_nHeight / 2};
    const double hw = m_nWidth * 0.5;
    const double hh = m_nHeight * 0.5;
    constexpr double kTurnRad = std::numbers::pi / 180.0;
    const double C = std::cos(m_dAngle * kTurnRad);
    const double S = std::sin(m_dAngle * kTurnRad);
    const int l = Round(hw * C);
    const int o = Round(hw * S);
    const int u = Round(hh * S);
    const int v = Round(hh * C);
    // The corners run top left, top right, bottom right, bottom left of the unturned box, and a
    // positive angle turns them clockwise with y up. For width 200, height 100, centre (0, 0) and
    // 90 degrees, l = 0, o = 100, u = 50 and v = 0, so the top left corner (-100, 50) lands on
    // (50, 100).
    m_points = {QPoint(m_nCx + u - l, m_nCy + o + v), QPoint(m_nCx + u + l, m_nCy + v - o),
                QPoint(m_nCx + l - u, m_nCy - o - v), QPoint(m_nCx - l - u, m_nCy + o - v)};
}

void CGraFormObject::SelectFramePen(CFormDC& dc, int frameWidth, unsigned frameColour) const
{
    if (m_nContour)
        dc.SetPen(zor::canvas::Pen{zor::canvas::kBlack, 1, zor::canvas::PenStyle::Solid});
    else
        dc.SetPen(zor::canvas::Pen{frameColour, frameWidth, zor::canvas::PenStyle::Solid});
}

}  // namespace graphics
