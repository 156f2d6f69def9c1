/*
 * Holds a rectangle as centre, width, height and angle, and keeps its four turned corners in
 * m_points beside them. Corners derives the points from those values, and CalcBoundingRect stores
 * them and the box around them. ChangeSize works the other way: it changes size and centre from a
 * handle drag and shifts the stored corners in step. DrawObject draws freshly derived corners,
 * while CalcTrackerRect hands the stored ones to the tracker, so m_points has to be filled before
 * drawing.
 */
#include "graphics/RectangleObject.h"

#include "archive/Archive.h"
#include "graphics/FormDC.h"
#include "graphics/Rounding.h"

#include <cmath>
#include <numbers>

namespace graphics {

namespace {
constexpr double kRad = std::numbers::pi / 180.0;
}

CRectangleObject::CRectangleObject()
{
    m_nType = kGraRectangle;
    m_nVersion = 1;
    m_tracker.m_nStyle |= 0x1304000;
}

void CRectangleObject::CopyObject(const CGraObject& source)
{
    if (auto* s = dynamic_cast<const CFilledFormObject*>(&source))
        CFilledFormObject::operator=(*s);
}

void CRectangleObject::SetEqualSize(int flag)
{
    m_nEqualSize = flag;
    // A side handle changes one dimension only, which would break the square, so equal size takes
    // those handles away.
    if (flag)
        m_tracker.m_nStyle &= ~CObjectTracker::kSideHandles;
    else
        m_tracker.m_nStyle |= CObjectTracker::kSideHandles;
}

QList<QPoint> CRectangleObject::Corners() const
{
    const double a = m_dAngle * kRad;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double hw = m_nWidth / 2.0;
    const double hh = m_nHeight / 2.0;
    const QPointF unturned[4] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
    QList<QPoint> corners;
    // Turns clockwise with y growing upwards. For width 100, height 40 and angle 90, the top-left
    // corner (-50, 20) lands at (20, 50) from the centre.
    for (const QPointF& p : unturned)
        corners.push_back(
            QPoint(m_nCx + Round(p.x() * c) + Round(p.y() * s), m_nCy + Round(-p.x() * s) + Round(p.y() * c)));
    return corners;
}

void CRectangleObject::CalcBoundingRect()
{
    m_points = Corners();
    m_rect = FormBox(m_points);
}

void CRectangleObject::CalcTrackerRect(CFormDC& dc)
{
    CGraObject::CalcTrackerRect(dc);
    const WinRect s = GetScaledRect();
    m_tracker.m_ptCentre = dc.LPtoDP(s.Centre());
    // The radius is a little more than half the width: 200 pixels wide gives 120, which is 20
    // beyond the side of an unturned shape.
    m_tracker.m_dRadius = 0.6 * dc.LPtoDP(GetScaledSize(QSize(m_nWidth, m_nHeight))).width();
    m_tracker.m_dAngle = m_dAngle * kRad;
    m_tracker.m_points.clear();
    for (QPoint p : m_points)
        m_tracker.m_points.push_back(dc.LPtoDP(GetScaledPoint(p)));
}

void CRectangleObject::ChangeSize(int handle, QPoint point)
{
    // The code below indexes four corners, so they are rebuilt first if the list has any other
    // length. The pointer P is taken afterwards because the rebuild assigns a new list.
    if (m_points.size() != 4)
        CalcBoundingRect();
    QPoint* P = m_points.data();
    const double a = m_dAngle * kRad;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const auto mid = [](QPoint u, QPoint v) { return QPoint((u.x() + v.x()) / 2, (u.y() + v.y()) / 2); };
    if (handle >= 0 && handle <= 3) {
        if (m_nEqualSize) {
            const double d = std::hypot(point.x() - m_nCx, point.y() - m_nCy);
            const double al = m_dAngle;
            const auto t = [](double v) { return int(std::trunc(v)); };
            // A square's corners lie 45 degrees off its axes, so the mouse point is replaced by
            // the point on that corner's diagonal at the same distance from the centre. For an
            // unturned square at (0, 0), handle 1 and mouse (30, 40), the distance is 50 and the
            // point becomes (35, 35).
            const double p45 = (al + 45) * kRad;
            const double m45 = (45 - al) * kRad;
            switch (handle) {
            case 0: point = QPoint(m_nCx - t(std::cos(p45) * d), m_nCy + t(std::sin(p45) * d)); break;
            case 1: point = QPoint(m_nCx + t(std::cos(m45) * d), m_nCy + t(std::sin(m45) * d)); break;
            case 2: point = QPoint(m_nCx + t(std::cos(p45) * d), m_nCy - t(std::sin(p45) * d)); break;
            default: point = QPoint(m_nCx - t(std::cos(m45) * d), m_nCy - t(std::sin(m45) * d)); break;
            }
        }
        const QPoint pk = P[handle];
        const double dx = point.x() - pk.x();
        const double dy = pk.y() - point.y();
        const double D = std::hypot(dx, dy);
        // Subtracting the shape's angle splits the drag into X along its width and Y down its
        // height. At angle 90, a drag straight down by 10 has direction 90, so b is 0, X is 10 and
        // Y is 0: only the width changes.
        const double b = std::atan2(dy, dx) - a;
        const double X = std::cos(b) * D;
        const double Y = std::sin(b) * D;
        switch (handle) {
        case 0:
            m_nWidth -= Round(X);
            m_nHeight -= Round(Y);
            // The opposite corner stays fixed, so the new centre is halfway between it and the
            // dragged one.
            SetCentre(mid(point, P[2]));
            P[3] += QPoint(Round(c * X), -Round(s * Y));
            P[1] += QPoint(-Round(s * X), -Round(c * Y));
            break;
        case 1:
            m_nWidth += Round(X);
            m_nHeight -= Round(Y);
            SetCentre(mid(point, P[3]));
            P[0] += QPoint(Round(s * X), -Round(c * Y));
            P[2] += QPoint(Round(c * X), Round(s * Y));
            break;
        case 2:
            m_nWidth += Round(X);
            m_nHeight += Round(Y);
            SetCentre(mid(point, P[0]));
            P[1] += QPoint(Round(c * X), -Round(s * Y));
            P[3] += QPoint(-Round(s * X), -Round(c * Y));
            break;
        default:
            m_nWidth -= Round(X);
            m_nHeight += Round(Y);
            SetCentre(mid(point, P[1]));
            P[2] += QPoint(Round(s * X), -Round(c * Y));
            P[0] += QPoint(Round(c * X), Round(s * Y));
            break;
        }
        P[handle] = point;
    } else if (handle >= 4 && handle <= 7) {
        // The two corners at the ends of each side, in handle order: top, right, bottom, left.
        static const int sides[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
        const int i = sides[handle - 4][0];
        const int j = sides[handle - 4][1];
        const QPoint M = mid(P[i], P[j]);
        const double dx = point.x() - M.x();
        const double dy = M.y() - point.y();
        const double b = std::atan2(dy, dx) - a;
        const double Y = std::sin(b) * std::abs(dy);
        const double X = std::cos(b) * std::abs(dx);
        switch (handle) {
        case 4: {
            // Both ends of the side move by the same vector, square to the side, so the side keeps
            // its length and direction. The centre is then the middle of a diagonal with one moved
            // and one fixed corner.
            const QPoint d(-Round(s * Y), -Round(c * Y));
            P[0] += d;
            P[1] += d;
            m_nHeight -= Round(Y);
            SetCentre(mid(P[0], P[2]));
            break;
        }
        case 5: {
            const QPoint d(Round(c * X), -Round(s * X));
            P[1] += d;
            P[2] += d;
            m_nWidth += Round(X);
            SetCentre(mid(P[1], P[3]));
            break;
        }
        case 6: {
            const QPoint d(-Round(s * Y), -Round(c * Y));
            P[2] += d;
            P[3] += d;
            m_nHeight += Round(Y);
            SetCentre(mid(P[2], P[0]));
            break;
        }
        default: {
            const QPoint d(Round(c * X), -Round(s * X));
            P[3] += d;
            P[0] += d;
            m_nWidth -= Round(X);
            SetCentre(mid(P[3], P[1]));
            break;
        }
        }
    }
    // A handle outside 0 to 7 changes no size and gets only this refresh of the box.
    m_rect = FormBox(m_points);
}

void CRectangleObject::DrawObject(CFormDC& dc, const void*)
{
    CalcTrackerRect(dc);
    dc.Save();
    const bool fill = SelectPenAndBrush(dc);
    QList<QPoint> corners;
    for (QPoint p : Corners())
        corners.push_back(GetScaledPoint(p));
    if (fill) {
        dc.Polygon(corners);
    } else {
        corners.push_back(corners.front());
        dc.Polyline(corners);
    }
    dc.Restore();
}

void CRectangleObject::Serialize(CArchive& ar)
{
    CFilledFormObject::Serialize(ar);
    if (ar.IsStoring()) {
        if (m_nVersion >= 1)
            AddSerialize(ar);
    } else if (m_nVersion >= 1) {
        AddSerialize(ar);
    } else {
        SetPositionAndSize();
        // Needs the centre and size that SetPositionAndSize has just set, since the corners are
        // derived from them.
        CalcBoundingRect();
    }
    if (ar.IsLoading())
        SetEqualSize(m_nEqualSize);
    // A shape loaded from a version 0 record has its corners by now, so the next store writes the
    // point list.
    m_nVersion = 1;
}

}  // namespace graphics
