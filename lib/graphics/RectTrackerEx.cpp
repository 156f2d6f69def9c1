/*
 * Draws a selection rectangle with its handles in device pixels and tells which part of it lies
 * under a point. GetHandleMask decides which handles exist, and both Draw and HitTest ask it, so a
 * handle that is not drawn cannot be grabbed either. HandleRect gives both of them the same handle
 * positions, and CursorAt turns the hit into a cursor. AdjustRect works apart from these, on a
 * rectangle the caller passes in while resizing.
 */
#include "graphics/RectTrackerEx.h"

#include "canvas/Canvas.h"
#include "graphics/FormDC.h"

#include <cmath>

namespace graphics {

unsigned CRectTrackerEx::GetHandleMask() const
{
    // Restriction outranks the fixed ratio, and the first matching style bit wins. The masks are
    // sums of handle bits: 5 is handles 0 and 2, 10 is 1 and 3, 160 is 5 and 7, 80 is 4 and 6, 15
    // the four corners.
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
    // With the default handle size of 5 the limit is 15 pixels, and one short dimension is enough
    // to drop all four side handles.
    const int room = 3 * m_nHandleSize;
    return (r.Width() < room || r.Height() < room) ? 0x0F : 0xFF;
}

void CRectTrackerEx::AdjustRect(int handle, WinRect& rect) const
{
    if (!(m_nStyle & kFixedRatio) || m_dRatio <= 0)
        return;
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // The dimension that is too small for the ratio grows, and the edge opposite the dragged
    // corner stays put. With ratio 2, a 100 by 30 rectangle becomes 100 by 50, while 100 by 80
    // becomes 160 by 80. Side handles 4 to 7 leave it unchanged.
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
    // Only the two resize bits are passed on, so the style bits this class adds never reach the
    // platform tracker.
    CObjectTracker t(m_rect, m_nStyle & (CObjectTracker::resizeOutside | CObjectTracker::resizeInside));
    t.m_nHandleSize = m_nHandleSize;
    return t.PlatformHandleRect(handle);
}

WinRect CRectTrackerEx::TrueRect() const
{
    WinRect r = m_rect.Normalized();
    if (m_nStyle & (CObjectTracker::hatchedBorder | CObjectTracker::resizeOutside))
        r = r.Inflated(m_nHandleSize - 1, m_nHandleSize - 1);
    return r;
}

int CRectTrackerEx::HitTest(QPoint point) const
{
    if (!TrueRect().PtInRect(point))
        return CObjectTracker::hitNothing;
    const unsigned mask = GetHandleMask();
    // Corners have the lower numbers, so they win where a corner and a side handle overlap.
    for (int i = 0; i < 8; ++i) {
        if ((mask & (1u << i)) && HandleRect(i).PtInRect(point))
            return i;
    }
    return CObjectTracker::hitMiddle;
}

namespace {

// The platform's diagonal hatch, one device pixel every eight along a row.
void hatch(CFormDC& dc, const WinRect& area, const WinRect& spare)
{
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            // The pattern is tied to the device origin, not to the area, so separately hatched
            // areas line up.
            if ((x + y) % 8 == 0 && !spare.PtInRect(QPoint(x, y)))
                dc.DeviceFill(WinRect{x, y, x + 1, y + 1}, zor::canvas::kBlack);
        }
    }
}

}  // namespace

void CRectTrackerEx::Draw(CFormDC& dc) const
{
    dc.Save();
    // The platform tracker's own drawing first: its border, hatching and handles.
    const WinRect r = m_rect.Normalized();
    if (m_nStyle & (CObjectTracker::solidLine | CObjectTracker::dottedLine)) {
        const auto style =
            (m_nStyle & CObjectTracker::dottedLine) ? zor::canvas::PenStyle::Dot : zor::canvas::PenStyle::Solid;
        dc.SetPen(zor::canvas::Pen{zor::canvas::kBlack, 0, style});
        dc.SetBrush(zor::canvas::Brush{zor::canvas::kWhite, true});
        dc.DeviceRectangle(r);
    }
    if (m_nStyle & CObjectTracker::hatchInside)
        hatch(dc, r.Inflated(-1, -1), WinRect{});
    if (m_nStyle & CObjectTracker::hatchedBorder)
        hatch(dc, r.Inflated(m_nHandleSize - 1, m_nHandleSize - 1), r);
    if (!(m_nStyle & (CObjectTracker::resizeInside | CObjectTracker::resizeOutside))) {
        dc.Restore();
        return;
    }
    dc.SetPen(zor::canvas::Pen{zor::canvas::kBlack, 0, zor::canvas::PenStyle::Solid});
    dc.SetBrush(zor::canvas::Brush{zor::canvas::kBlack, false});
    const unsigned mask = GetHandleMask();
    for (int i = 0; i < 8; ++i) {
        if (!(mask & (1u << i)))
            continue;
        const WinRect h = HandleRect(i);
        dc.DeviceFill(h, zor::canvas::kBlack);
        // Shrinking by one pixel leaves a black frame: a 5 by 5 handle gets a 3 by 3 white middle.
        if (m_nStyle & kHollow)
            dc.DeviceFill(h.Inflated(-1, -1), zor::canvas::kWhite);
    }
    dc.Restore();
}

TrackerCursor CRectTrackerEx::CursorAt(QPoint point, bool handlesOnly) const
{
    if (handlesOnly) {
        int hit = HitTest(point);
        if (hit < 0)
            return TrackerCursor::None;
        // The hatched border around the rectangle counts as border.
        if (hit == CObjectTracker::hitMiddle && (m_nStyle & CObjectTracker::hatchedBorder) &&
            !m_rect.Normalized().PtInRect(point))
            hit = CObjectTracker::hitBorder;
        return CObjectTracker::CursorForCode(hit);
    }
    // Here the plain rectangle counts, without outer handles or hatched border.
    return m_rect.Normalized().PtInRect(point) ? TrackerCursor::Arrow : TrackerCursor::None;
}

}  // namespace graphics
