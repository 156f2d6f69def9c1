/*
 * Turns a dragged diameter into a half circle, works out its extreme points and draws it.
 * SetPositionAndSize reads the diameter's direction from m_rect, and CalcBoundingRect then
 * overwrites m_rect with the box of the half disc, so they must run in that order. After that the
 * centre, width and angle define the shape.
 */
#include "graphics/ChordObject.h"

#include "archive/Archive.h"
#include "graphics/FormDC.h"
#include "graphics/Rounding.h"

#include <cmath>
#include <numbers>

namespace graphics {

namespace {
constexpr double kChRad = std::numbers::pi / 180.0;

// Into (-180, 180], the range a dragged diameter has; a dissolved turned
// group can leave any angle.
double chNormalAngle(double a)
{
    // fmod keeps the sign, so one step of 360 is enough: -270 becomes 90 and -180 becomes 180.
    a = std::fmod(a, 360.0);
    if (a > 180)
        a -= 360;
    else if (a <= -180)
        a += 360;
    return a;
}
}  // namespace

CChordObject::CChordObject()
{
    m_nType = kGraChord;
    m_nVersion = 0;
    m_tracker.m_nStyle |= 0x1104000;
}

void CChordObject::CopyObject(const CGraObject& source)
{
    if (auto* s = dynamic_cast<const CFilledFormObject*>(&source))
        CFilledFormObject::operator=(*s);
}

void CChordObject::SetPositionAndSize()
{
    // m_rect must still run from the drag's start to its end here, as the signs of dx and dy give
    // the direction: 0, 0 to 300, 400 gives the centre 150, 200, the length 500 and an angle of
    // about -53 degrees.
    m_nCx = (m_rect.left + m_rect.right) / 2;
    m_nCy = (m_rect.top + m_rect.bottom) / 2;
    const double dy = m_rect.top - m_rect.bottom;
    const double dx = m_rect.right - m_rect.left;
    m_dAngle = std::atan2(dy, dx) / kChRad;
    m_nWidth = m_nHeight = Round(std::sqrt(dy * dy + dx * dx));
}

void CChordObject::CalcBoundingRect()
{
    const double r = m_nWidth * 0.5;
    const double a = m_dAngle * kChRad;
    const int rc = Round(r * std::cos(a));
    const int rs = Round(r * std::sin(a));
    const int hw = m_nWidth / 2;
    const int hh = m_nHeight / 2;
    const QPoint p0(m_nCx - rc, m_nCy + rs);
    const QPoint p1(m_nCx + rc, m_nCy - rs);
    const double deg = chNormalAngle(m_dAngle);
    QPoint p2, p3;
    // Besides its two ends a half circle needs just the two axis points that its arc passes; the
    // quadrant of the angle picks them. At 45 degrees these are the ones at larger x and larger y.
    if (deg >= 0 && deg <= 90) {
        p2 = QPoint(m_nCx + hw, m_nCy);
        p3 = QPoint(m_nCx, m_nCy + hh);
    } else if (deg > 90) {
        p2 = QPoint(m_nCx, m_nCy - hh);
        p3 = QPoint(m_nCx + hw, m_nCy);
    } else if (deg >= -90) {
        p2 = QPoint(m_nCx, m_nCy + hh);
        p3 = QPoint(m_nCx - hw, m_nCy);
    } else {
        p2 = QPoint(m_nCx - hw, m_nCy);
        p3 = QPoint(m_nCx, m_nCy - hh);
    }
    m_points = {p0, p1, p2, p3};
    m_rect = FormBox(m_points);
}

QPoint CChordObject::GetCenterPosition() const
{
    const double q = m_nWidth * 0.25;
    const double a = m_dAngle * kChRad;
    return QPoint(m_nCx + Round(std::sin(a) * q), m_nCy + Round(std::cos(a) * q));
}

void CChordObject::ChangeSize(int, QPoint point)
{
    // The handle does not matter, and the angle stays: a point 30 and 40 away from the centre
    // gives a diameter of 100.
    m_nWidth = m_nHeight = Round(2 * std::hypot(point.x() - m_nCx, point.y() - m_nCy));
    CalcBoundingRect();
}

void CChordObject::CalcTrackerRect(CFormDC& dc)
{
    CGraObject::CalcTrackerRect(dc);
    FillTrackerTurn(dc);
}

void CChordObject::MoveObject(QPoint offset)
{
    // Box, centre and points describe the same place, so they all move together and nothing has to
    // be worked out again.
    m_rect = m_rect.Offset(offset);
    m_nCx += offset.x();
    m_nCy += offset.y();
    for (QPoint& p : m_points)
        p += offset;
}

void CChordObject::DrawObject(CFormDC& dc, const void*)
{
    CalcTrackerRect(dc);
    dc.Save();
    const bool fill = SelectPenAndBrush(dc);
    const double r = m_nWidth * 0.5;
    const double a = m_dAngle * kChRad;
    const int rc = Round(r * std::cos(a));
    const int rs = Round(r * std::sin(a));
    const int hw = m_nWidth / 2;
    const int hh = m_nHeight / 2;
    const QPoint s0 = GetScaledPoint(QPoint(m_nCx + rc, m_nCy - rs));
    const QPoint s1 = GetScaledPoint(QPoint(m_nCx - rc, m_nCy + rs));
    const QPoint s2 = GetScaledPoint(QPoint(m_nCx - hw, m_nCy + hh));
    const QPoint s3 = GetScaledPoint(QPoint(m_nCx + hw, m_nCy - hh));
    const WinRect box{s2.x(), s2.y(), s3.x(), s3.y()};
    // The drawing context turns arcs counter-clockwise on the page inside a
    // turned group too, so the end's order does not depend on the group.
    if (fill) {
        dc.Chord(box, s0, s1);
    } else {
        dc.Arc(box, s0, s1);
        dc.Line(s0, s1);
    }
    dc.Restore();
}

void CChordObject::Serialize(CArchive& ar)
{
    CFilledFormObject::Serialize(ar);
    AddSerialize(ar);
}

}  // namespace graphics
