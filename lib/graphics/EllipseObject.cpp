/*
 * Draws, resizes and stores an ellipse that may be turned about its centre. ChangeSize works out
 * width and height in the ellipse's own turned axes and then has the box recalculated, while
 * DrawObject leaves the rectangle unturned and puts the rotation into the drawing context's
 * transform. The equal-size flag runs through all of it: it picks the tracker handles and makes
 * both sides follow one value.
 */
#include "graphics/EllipseObject.h"

#include "archive/Archive.h"
#include "graphics/FormDC.h"
#include "graphics/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace graphics {

namespace {
constexpr double kEllRad = std::numbers::pi / 180.0;
}

CEllipseObject::CEllipseObject()
{
    m_nType = kGraEllipse;
    m_nVersion = 1;
    m_tracker.m_nStyle |= 0x1304000;
}

// Takes over from any filled shape, not just another ellipse; a source of another kind is ignored.
// The stored turned box is not copied and stays as it was until the next CalcTrackerRect.
void CEllipseObject::CopyObject(const CGraObject& source)
{
    if (auto* s = dynamic_cast<const CFilledFormObject*>(&source))
        CFilledFormObject::operator=(*s);
}

void CEllipseObject::SetEqualSize(int flag)
{
    m_nEqualSize = flag;
    if (flag)
        m_tracker.m_nStyle &= ~CObjectTracker::kCornerHandles;
    else
        m_tracker.m_nStyle |= CObjectTracker::kCornerHandles;
}

void CEllipseObject::CalcBoundingRect()
{
    CalcTurnedBox();
}

void CEllipseObject::CalcTrackerRect(CFormDC& dc)
{
    m_rotBound = FormBox(m_points);
    m_tracker.m_rect = DeviceRect(dc, GetScaledRect(m_rotBound));
    FillTrackerTurn(dc);
    if (m_nEqualSize)
        m_tracker.m_nStyle &= ~CObjectTracker::kRotation;
    else
        m_tracker.m_nStyle |= CObjectTracker::kRotation;
}

void CEllipseObject::ChangeSize(int handle, QPoint point)
{
    const double dx = point.x() - m_nCx;
    const double dy = -(point.y() - m_nCy);
    const double r = std::hypot(dx, dy);
    // The pointer's direction measured from the ellipse's own width axis; dy was negated above so
    // that angles grow counter-clockwise with y running down. Doubling the distance along each
    // axis gives the full side, as the centre stays put. Turned by 90 degrees, a pointer 50 above
    // the centre has rho 0, so e is 100 and f is 0.
    const double rho = (std::atan2(dy, dx) / kEllRad - m_dAngle) * kEllRad;
    const double e = 2 * r * std::cos(rho);
    const double f = 2 * r * std::sin(rho);
    if (handle == 4 || handle == 6) {
        m_nHeight = std::abs(Round(f));
        if (m_nEqualSize)
            m_nWidth = m_nHeight;
    } else if (handle == 5 || handle == 7) {
        m_nWidth = std::abs(Round(e));
        if (m_nEqualSize)
            m_nHeight = m_nWidth;
    } else if (handle >= 0 && handle < 4) {
        // Corner handles set both sides, and a circle takes the larger one. The absolute values
        // keep sizes positive when the pointer crosses the centre.
        m_nWidth = std::abs(Round(e));
        m_nHeight = std::abs(Round(f));
        if (m_nEqualSize)
            m_nWidth = m_nHeight = std::max(m_nWidth, m_nHeight);
    }
    CalcBoundingRect();
}

void CEllipseObject::DrawObject(CFormDC& dc, const void*)
{
    CalcTrackerRect(dc);
    dc.Save();
    const bool fill = SelectPenAndBrush(dc);
    const WinRect r = GetScaledRect();
    const XForm kept = dc.WorldTransform();
    // The own turn first, then whatever the enclosing groups set (all of
    // them, also when groups are nested).
    if (m_dAngle != 0)
        dc.SetWorldTransform(XForm::Combine(XForm::Rotation(m_dAngle, r.Centre()), kept));
    if (fill) {
        dc.Ellipse(r);
    } else {
        // Two arcs between opposite corners make up the closed outline without touching the
        // inside. For a square box with y down they run from 135 degrees and from -45 degrees, 180
        // each.
        dc.Arc(r, r.TopLeft(), r.BottomRight());
        dc.Arc(r, r.BottomRight(), r.TopLeft());
    }
    if (m_dAngle != 0)
        dc.SetWorldTransform(kept);
    dc.Restore();
}

void CEllipseObject::Serialize(CArchive& ar)
{
    CFilledFormObject::Serialize(ar);
    if (ar.IsStoring()) {
        AddSerialize(ar);
    } else {
        if (m_nVersion <= 0) {
            // An old record has no placing part, so centre and size are derived from the
            // rectangle. This needs the equal-size flag, which the base call has already read.
            SetPositionAndSize();
            CalcBoundingRect();
        } else {
            AddSerialize(ar);
        }
        // Reading sets the flag directly, so it is passed through the setter once more to bring
        // the corner handles into line.
        SetEqualSize(m_nEqualSize);
    }
    m_nVersion = 1;
}

}  // namespace graphics
