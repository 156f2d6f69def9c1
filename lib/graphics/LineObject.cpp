/*
 * Keeps a line's two ends in the base rectangle, whose sides may therefore stand in either order.
 * SetModifiers puts the ends in order and sets the direction bits, which decide the handles the
 * tracker shows and so the ones ChangeSize has to move. Drawing begins with CalcTrackerRect, which
 * takes the angle from the ends; CalcBoundingRect goes the other way and rebuilds the ends from
 * the angle.
 */
#include "graphics/LineObject.h"

#include "archive/Archive.h"
#include "canvas/Canvas.h"
#include "graphics/FormDC.h"
#include "graphics/Rounding.h"

#include <cmath>
#include <numbers>

namespace graphics {

namespace {
constexpr double kLnRad = std::numbers::pi / 180.0;

zor::canvas::PenStyle lnStyle(int gdiStyle)
{
    // Dash-dot is drawn as dash and dash-dot-dot as dot; a code outside 0 to 5 falls back to
    // solid.
    switch (gdiStyle) {
    case 0: return zor::canvas::PenStyle::Solid;
    case 1:
    case 3: return zor::canvas::PenStyle::Dash;
    case 2:
    case 4: return zor::canvas::PenStyle::Dot;
    case 5: return zor::canvas::PenStyle::None;
    default: return zor::canvas::PenStyle::Solid;
    }
}
}  // namespace

CLineObject::CLineObject()
{
    m_nType = kGraLine;
    m_nVersion = 1;
    // The value combines kRotation, kRectHandles and resizeOutside.
    m_tracker.m_nStyle = 0x1002010;
    m_tracker.m_nHandleSize = 5;
}

void CLineObject::CopyObject(const CGraObject& source)
{
    if (auto* s = dynamic_cast<const CLineObject*>(&source))
        *this = *s;
}

void CLineObject::SetModifiers()
{
    unsigned& style = m_tracker.m_nStyle;
    style &= ~CObjectTracker::kLineDirections;
    WinRect& r = m_rect;
    const auto exchange = [&r] { r = {r.right, r.bottom, r.left, r.top}; };
    if (m_nHorz) {
        style |= CObjectTracker::kLineHorizontal;
        if (r.left > r.right)
            exchange();
    } else if (m_nVert) {
        style |= CObjectTracker::kLineVertical;
        if (r.top < r.bottom)
            exchange();
    } else if ((r.left < r.right && r.top < r.bottom) || (r.left > r.right && r.top > r.bottom)) {
        style |= CObjectTracker::kLineRising;
        if (r.left > r.right)
            exchange();
    } else if ((r.left < r.right && r.top > r.bottom) || (r.left > r.right && r.top < r.bottom)) {
        style |= CObjectTracker::kLineFalling;
        if (r.left > r.right)
            exchange();
    }
    if (m_nHorz || m_nVert)
        style &= ~CObjectTracker::kRotation;
    else
        style |= CObjectTracker::kRotation;
}

void CLineObject::InitObject(const WinRect& rect, const QList<QPoint>*)
{
    SetOriginalRect(rect);
    SetModifiers();
    m_nReserved1 = 1;
    m_nReserved2 = 1;
}

void CLineObject::ChangeSize(int handle, QPoint point)
{
    // The start is the left end, so it sits at handle 0 on a falling line and at handle 3 on a
    // rising one; handles 2 and 1 are the matching far ends. Pinned lines use 4 to 7 and move one
    // coordinate.
    switch (handle) {
    case 0:
    case 3:
        m_rect.left = point.x();
        m_rect.top = point.y();
        break;
    case 1:
    case 2:
        m_rect.right = point.x();
        m_rect.bottom = point.y();
        break;
    case 4: m_rect.top = point.y(); break;
    case 5: m_rect.right = point.x(); break;
    case 6: m_rect.bottom = point.y(); break;
    case 7: m_rect.left = point.x(); break;
    default: break;
    }
    // The height is negated to count degrees clockwise on screen: (0, 0) to (100, 100) gives -45.
    m_dAngle = std::atan2(-double(m_rect.bottom - m_rect.top), double(m_rect.right - m_rect.left)) / kLnRad;
}

void CLineObject::CalcBoundingRect()
{
    const double dx = m_rect.right - m_rect.left;
    const double dy = m_rect.bottom - m_rect.top;
    const double h = std::sqrt(dy * dy + dx * dx) * 0.5;
    const double a = m_dAngle * kLnRad;
    // Turns the line about its centre at unchanged length: (0, 0) to (100, 0) with angle 90 has h
    // = 50, b = 0 and c = 50, so it becomes (50, 50) to (50, -50).
    const int b = Round(std::cos(a) * h);
    const int c = Round(h * std::sin(a));
    const int cx = (m_rect.right + m_rect.left) / 2;
    const int cy = (m_rect.bottom + m_rect.top) / 2;
    m_rect = {cx - b, cy + c, cx + b, cy - c};
}

void CLineObject::CalcTrackerRect(CFormDC& dc)
{
    CGraObject::CalcTrackerRect(dc);
    const WinRect r = GetScaledRect();
    const QPoint m((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    const double dx = r.right - r.left;
    const double dy = -(r.bottom - r.top);
    m_dAngle = std::atan2(dy, dx) / kLnRad;
    const int length = Round(std::sqrt(dx * dx + dy * dy));
    m_tracker.m_ptCentre = dc.LPtoDP(m);
    // The ends lie half a length from the centre, so 0.6 puts the rotation handle a tenth of the
    // length beyond: at 60 pixels for a line of 100.
    m_tracker.m_dRadius = 0.6 * dc.LPtoDP(QSize(length, 0)).width();
    m_tracker.m_dAngle = m_dAngle * kLnRad;
    WinRect& t = m_tracker.m_rect;
    // A level or upright line would leave a rectangle without area, so it is widened by a pixel
    // each way.
    if (t.left == t.right) {
        --t.left;
        ++t.right;
    }
    if (t.top == t.bottom) {
        --t.top;
        ++t.bottom;
    }
    // Comes last because it may swap the ends; the angle above follows their direction before the
    // swap.
    SetModifiers();
}

void CLineObject::DrawObject(CFormDC& dc, const void*)
{
    CalcTrackerRect(dc);
    dc.Save();
    dc.SetPen(zor::canvas::Pen{m_crColour, m_nPenWidth, lnStyle(m_nPenStyle)});
    const WinRect r = GetScaledRect();
    if (m_nHorz) {
        // A horizontal line is drawn at the middle of its two stored heights, so it stays level
        // even if they differ: -100 and -104 draw at -102.
        int y = GetYCoord();
        if (m_dScale != 1.0)
            y = int(std::trunc(y * m_dScale - 0.5));
        dc.Line(QPoint(r.left, y), QPoint(r.right, y));
    } else if (m_nVert) {
        int x = GetXCoord();
        if (m_dScale != 1.0)
            x = int(std::trunc(x * m_dScale + 0.5));
        dc.Line(QPoint(x, r.top), QPoint(x, r.bottom));
    } else {
        dc.Line(r.TopLeft(), r.BottomRight());
    }
    dc.Restore();
}

void CLineObject::Serialize(CArchive& ar)
{
    // The base record has to come first, since on loading it supplies m_nVersion, which decides
    // how many fields follow.
    CGraObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t(m_nPenWidth) << std::int32_t(m_nPenStyle) << std::int32_t(m_nHorz) << std::int32_t(m_nVert)
           << std::uint32_t(m_crColour);
    } else {
        std::int32_t width = 0, style = 0;
        ar >> width >> style;
        m_nPenWidth = width;
        m_nPenStyle = style;
        if (m_nVersion <= 0) {
            // Older files knew only horizontal lines.
            m_nHorz = 1;
        } else {
            std::int32_t h = 0, v = 0;
            std::uint32_t colour = 0;
            ar >> h >> v >> colour;
            m_nHorz = h;
            m_nVert = v;
            m_crColour = colour;
        }
    }
    // Storing writes the switches and the colour in any case, so a line loaded from a version-0
    // record must carry version 1 from here on.
    m_nVersion = 1;
    SetModifiers();
}

}  // namespace graphics
