/*
 * Holds what graphic objects share: copying, the base record, frame and number drawing, and
 * conversion between stored and scaled coordinates. The rectangle is kept unscaled; the GetScaled
 * functions apply m_dScale on the way out, and SetOriginalRect and the GetOriginal functions undo
 * it on the way in. CalcTrackerRect carries the scaled rectangle on into device pixels, so it has
 * to run again after the rectangle, scale or mapping changes and before DrawFrame paints.
 */
#include "graphics/GraObject.h"

#include "archive/Archive.h"
#include "canvas/Canvas.h"
#include "graphics/FormDC.h"
#include "graphics/Rounding.h"

#include <algorithm>
#include <cmath>

namespace graphics {

// The copy constructor runs through here too, so a fresh copy starts with contour 0 and no
// transform, while an existing target keeps its own.
CGraObject& CGraObject::operator=(const CGraObject& o)
{
    if (this == &o)
        return *this;
    // The window, contour and group transform are drawing state of their own.
    m_nType = o.m_nType;
    m_nVersion = o.m_nVersion;
    m_rect = o.m_rect;
    m_nState = o.m_nState;
    m_nReserved1 = o.m_nReserved1;
    m_nReserved2 = o.m_nReserved2;
    m_tracker = o.m_tracker;
    m_dAngle = o.m_dAngle;
    m_dScale = o.m_dScale;
    return *this;
}

std::unique_ptr<CGraObject> CGraObject::CreateCopy() const
{
    return std::make_unique<CGraObject>(*this);
}

void CGraObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::int32_t(m_nType) << std::int32_t(m_nVersion) << std::int32_t(m_rect.left) << std::int32_t(m_rect.top)
           << std::int32_t(m_rect.right) << std::int32_t(m_rect.bottom) << std::uint32_t(m_nState)
           << std::int32_t(m_nReserved1) << std::int32_t(m_nReserved2);
        return;
    }
    std::int32_t v[6];
    std::uint32_t state = 0;
    std::int32_t r1 = 0, r2 = 0;
    for (auto& x : v)
        ar >> x;
    ar >> state >> r1 >> r2;
    m_nType = v[0];
    m_nVersion = v[1];
    m_rect = {v[2], v[3], v[4], v[5]};
    m_nState = state;
    // The last two stored numbers are read only to move past them; the fields become 1 whatever
    // the file held.
    m_nReserved1 = 1;
    m_nReserved2 = 1;
    m_pXForm = nullptr;
}

void CGraObject::DrawObject(CFormDC&, const void*)
{}

void CGraObject::DrawFrame(CFormDC& dc)
{
    if (!IsSelected())
        return;
    // The bit is set or cleared on every call, because focus can move between two paints of the
    // same selection.
    if (m_nState & kGraFocus)
        m_tracker.m_nStyle &= ~CObjectTracker::kPassive;
    else
        m_tracker.m_nStyle |= CObjectTracker::kPassive;
    m_tracker.Draw(dc);
}

void CGraObject::DrawSequence(CFormDC& dc, int number)
{
    int x = (m_rect.left + m_rect.right) / 2;
    int y = (m_rect.top + m_rect.bottom) / 2;
    if (m_dScale != 1.0) {
        // Adding 0.5 to x and taking 0.5 from y before truncation rounds to the nearest value for
        // x at or above zero and y at or below it: at scale 0.5, x 101 gives 51 and y -101 gives
        // -51.
        x = int(std::trunc(x * m_dScale + 0.5));
        y = int(std::trunc(y * m_dScale - 0.5));
    }
    zor::canvas::ICanvas& canvas = dc.Canvas();
    canvas.Save();
    canvas.SetFont(zor::canvas::Font{QStringLiteral("Arial"), 100, zor::canvas::kNormal});
    canvas.SetTextColour(zor::canvas::kWhite);
    dc.TextOnColour(QPoint(x, y), QString::number(number),
                    zor::canvas::TextAlign{zor::canvas::HAlign::Centre, zor::canvas::VAlign::Baseline},
                    zor::canvas::Rgb(0, 0, 255));
    canvas.Restore();
}

void CGraObject::SetCoord(int x, int y)
{
    // The halves keep their sign, so top stays above bottom: top 100 and bottom 40 give v = -30,
    // and y = 0 then puts top at 30 and bottom at -30.
    const int h = (m_rect.right - m_rect.left) / 2;
    m_rect.left = x - h;
    m_rect.right = x + h;
    const int v = (m_rect.bottom - m_rect.top) / 2;
    m_rect.top = y - v;
    m_rect.bottom = y + v;
}

void CGraObject::InitObject(const WinRect& rect, const QList<QPoint>*)
{
    SetOriginalRect(rect);
    m_nReserved1 = 1;
    m_nReserved2 = 1;
}

void CGraObject::SetOriginalRect(const WinRect& s)
{
    if (m_dScale == 1.0) {
        m_rect = s;
        return;
    }
    // The rounding follows the signs as in DrawSequence: at scale 2, left 101 becomes 51 and top
    // -101 becomes -51.
    const auto x = [this](int v) { return int(std::trunc(v / m_dScale + 0.5)); };
    const auto y = [this](int v) { return int(std::trunc(v / m_dScale - 0.5)); };
    m_rect = {x(s.left), y(s.top), x(s.right), y(s.bottom)};
}

WinRect CGraObject::DeviceRect(CFormDC& dc, const WinRect& scaled) const
{
    const XForm kept = dc.WorldTransform();
    const bool bypass = !IsXFormIdentity();
    if (bypass)
        dc.ResetWorldTransform();
    const QPoint a = dc.LPtoDP(scaled.TopLeft());
    const QPoint b = dc.LPtoDP(scaled.BottomRight());
    // The caller goes on using the same dc, so its transform has to be back before returning.
    if (bypass)
        dc.SetWorldTransform(kept);
    return WinRect{a.x(), a.y(), b.x(), b.y()}.Normalized();
}

void CGraObject::CalcTrackerRect(CFormDC& dc)
{
    m_tracker.m_rect = DeviceRect(dc, GetScaledRect());
}

void CGraObject::SetGrpOrientation(CFormDC&, double)
{
    m_pXForm = nullptr;
}

int CGraObject::GetScaledValue(int v) const
{
    return m_dScale == 1.0 ? v : Round(v * m_dScale);
}

WinRect CGraObject::GetScaledRect(const WinRect& r) const
{
    return {GetScaledValue(r.left), GetScaledValue(r.top), GetScaledValue(r.right), GetScaledValue(r.bottom)};
}

QPoint CGraObject::GetScaledPoint(QPoint p) const
{
    return QPoint(GetScaledValue(p.x()), GetScaledValue(p.y()));
}

QSize CGraObject::GetScaledSize(QSize s) const
{
    return QSize(GetScaledValue(s.width()), GetScaledValue(s.height()));
}

WinRect CGraObject::GetOriginalRect(const WinRect& r) const
{
    const QPoint a = GetOriginalPoint(r.TopLeft());
    const QPoint b = GetOriginalPoint(r.BottomRight());
    return {a.x(), a.y(), b.x(), b.y()};
}

QSize CGraObject::GetOriginalSize(QSize s) const
{
    const QPoint p = GetOriginalPoint(QPoint(s.width(), s.height()));
    return QSize(p.x(), p.y());
}

QPoint CGraObject::GetOriginalPoint(QPoint p, double factor)
{
    if (factor == 1.0)
        return p;
    return QPoint(Round(p.x() / factor), Round(p.y() / factor));
}

WinRect CGraObject::FormBox(const QList<QPoint>& points)
{
    // Because of the zero starts, the box fits points with x at or above 0 and y at or below 0:
    // (100, -50) and (300, -200) give left 100, top -50, right 300, bottom -200. An empty list
    // returns the starting values.
    int minX = 999999, maxX = 0, maxY = -999999, minY = 0;
    for (QPoint p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        maxY = std::max(maxY, p.y());
        minY = std::min(minY, p.y());
    }
    return {minX, maxY, maxX, minY};
}

}  // namespace graphics
