#include "graphics/RectTrackerEx.h"

#include "canvas/Canvas.h"
#include "graphics/FormDC.h"

#include <cmath>

namespace graphics {

unsigned CRectTrackerEx::GetHandleMask() const
{
    if (m_nStyle & kRestricted) {
        if (m_nStyle & kDiagonalFalling)
            return 5;
        if (m_nStyle & kDiagonalRising)
            return 10;
        if (m_nStyle & kLeftRight)
            return 160;
        if (m_nStyle & kTopBottom)
            return 80;
        return 15;
    }
    if (m_nStyle & kFixedRatio)
        return 15;
    // Side handles only where there is room for them between the corners.
    const WinRect r = m_rect.Normalized();
    const int room = 3 * m_nHandleSize;
    return (r.Width() < room || r.Height() < room) ? 0x0F : 0xFF;
}

void CRectTrackerEx::AdjustRect(int handle, WinRect& rect) const
{
    if (!(m_nStyle & kFixedRatio) || m_dRatio <= 0)
        return;
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    if (h * m_dRatio < w) {
        const int v = int(std::trunc(w / m_dRatio + 0.5));
        if (handle == 0 || handle == 1)
            rect.top = rect.bottom - v;
        else if (handle == 2 || handle == 3)
            rect.bottom = rect.top + v;
    } else {
        const int v = int(std::trunc(h * m_dRatio + 0.5));
        if (handle == 0 || handle == 3)
            rect.left = rect.right - v;
        else if (handle == 1 || handle == 2)
            rect.right = rect.left + v;
    }
}

WinRect CRectTrackerEx::HandleRect(int handle) const
{
    CObjectTracker t(m_rect, m_nStyle & (CObjectTracker::resizeOutside | CObjectTracker::resizeInside));
    t.m_nHandleSize = m_nHandleSize;
    return t.PlatformHandleRect(handle);
}

int CRectTrackerEx::HitTest(QPoint point) const
{
    const unsigned mask = GetHandleMask();
    for (int i = 0; i < 8; ++i) {
        if ((mask & (1u << i)) && HandleRect(i).PtInRect(point))
            return i;
    }
    return m_rect.Normalized().PtInRect(point) ? CObjectTracker::hitMiddle : CObjectTracker::hitNothing;
}

void CRectTrackerEx::Draw(CFormDC& dc) const
{
    if (!(m_nStyle & (CObjectTracker::resizeInside | CObjectTracker::resizeOutside)))
        return;
    dc.Save();
    dc.SetPen(zor::canvas::Pen{zor::canvas::kBlack, 0, zor::canvas::PenStyle::Solid});
    dc.SetBrush(zor::canvas::Brush{zor::canvas::kBlack, false});
    const unsigned mask = GetHandleMask();
    for (int i = 0; i < 8; ++i) {
        if (!(mask & (1u << i)))
            continue;
        const WinRect h = HandleRect(i);
        dc.DeviceFill(h, zor::canvas::kBlack);
        if (m_nStyle & kHollow)
            dc.DeviceFill(h.Inflated(-1, -1), zor::canvas::kWhite);
    }
    dc.Restore();
}

TrackerCursor CRectTrackerEx::CursorAt(QPoint point, bool handlesOnly) const
{
    if (handlesOnly) {
        const int hit = HitTest(point);
        if (hit < 0 || hit == CObjectTracker::hitMiddle)
            return TrackerCursor::None;
        return CObjectTracker::CursorForCode(hit);
    }
    return m_rect.Normalized().PtInRect(point) ? TrackerCursor::Arrow : TrackerCursor::None;
}

}  // namespace graphics
