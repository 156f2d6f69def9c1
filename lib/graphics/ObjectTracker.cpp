/*
 * Paints an object's handles in device pixels and tells which of them lies under the mouse. While
 * painting, Draw stores the corner, side and rotation rectangles that HitTest and CursorAt search
 * later, so after a change of geometry these are out of date until the next Draw. Trackers with
 * kRectHandles differ: their handles are worked out from m_rect and the style bits at each call.
 * Searches try the rotation handle first, then the stored rectangles, then the platform handles
 * and the inside.
 */
#include "graphics/ObjectTracker.h"

#include "canvas/Canvas.h"
#include "graphics/FormDC.h"
#include "graphics/Rounding.h"

#include <cmath>
#include <numbers>

namespace graphics {

using namespace zor::canvas;

namespace {
constexpr Colour kHandleBlue = Rgb(128, 128, 255);

TrackerCursor otByAngle(double a)
{
    // A double-headed cursor looks the same after half a turn, so each one serves two opposite
    // 45-degree bands: 45 and -135 both give SizeNWSE, 90 and -90 both give SizeNS.
    const double ab = std::abs(a);
    if (ab < 22.5 || ab > 157.5)
        return TrackerCursor::SizeWE;
    if ((a >= 22.5 && a <= 67.5) || (a >= -157.5 && a <= -112.5))
        return TrackerCursor::SizeNWSE;
    if (ab > 67.5 && ab < 112.5)
        return TrackerCursor::SizeNS;
    return TrackerCursor::SizeNESW;
}
}  // namespace

unsigned CObjectTracker::GetHandleMask() const
{
    // The bits follow the handle order of PlatformHandleRect: 5 is top-left and bottom-right, 10
    // top-right and bottom-left, 160 right and left, 80 top and bottom. Without a direction bit,
    // 15 shows the four corners.
    if (!(m_nStyle & kRectHandles))
        return 0;
    if (m_nStyle & kLineFalling)
        return 5;
    if (m_nStyle & kLineRising)
        return 10;
    if (m_nStyle & kLineHorizontal)
        return 160;
    if (m_nStyle & kLineVertical)
        return 80;
    return 15;
}

WinRect CObjectTracker::PlatformHandleRect(int handle) const
{
    const int s = m_nHandleSize;
    WinRect r = m_rect.Normalized();
    // Pushed outward like this, a handle overlaps the rectangle by one pixel: size 5 and left 100
    // give an inflated left of 96 and a handle from 96 to 101.
    if (m_nStyle & resizeOutside)
        r = r.Inflated(s - 1, s - 1);
    const int w = r.Width();
    const int h = r.Height();
    QPoint at;
    switch (handle) {
    case 0: at = QPoint(r.left, r.top); break;
    case 1: at = QPoint(r.right - s, r.top); break;
    case 2: at = QPoint(r.right - s, r.bottom - s); break;
    case 3: at = QPoint(r.left, r.bottom - s); break;
    case 4: at = QPoint(r.left + (w - s) / 2, r.top); break;
    case 5: at = QPoint(r.right - s, r.top + (h - s) / 2); break;
    case 6: at = QPoint(r.left + (w - s) / 2, r.bottom - s); break;
    case 7: at = QPoint(r.left, r.top + (h - s) / 2); break;
    default: return WinRect{};
    }
    return {at.x(), at.y(), at.x() + s, at.y() + s};
}

int CObjectTracker::PlatformHitTest(QPoint point) const
{
    const unsigned mask = GetHandleMask();
    // Handles come before the inside because they overlap it; where two handles overlap, the lower
    // number wins.
    for (int i = 0; i < 8; ++i) {
        if ((mask & (1u << i)) && PlatformHandleRect(i).PtInRect(point))
            return i;
    }
    return m_rect.Normalized().PtInRect(point) ? hitMiddle : hitNothing;
}

void CObjectTracker::drawHandle(CFormDC& dc, const WinRect& square, unsigned fill)
{
    dc.DeviceRectangle(square);
    dc.DeviceFill(square.Inflated(-1, -1), fill);
}

void CObjectTracker::Draw(CFormDC& dc)
{
    const bool passive = m_nStyle & kPassive;
    Colour frame = kHandleBlue;
    Colour fill = kHandleBlue;
    // Passive takes precedence over the black styles, so an unfocused object shows white handles
    // with a black edge whatever its kind.
    if (passive) {
        frame = kBlack;
        fill = kWhite;
    } else if (m_nStyle & (kBlackText | kRectHandles | kBlackShape)) {
        frame = fill = kBlack;
    }
    dc.Save();
    dc.SetPen(Pen{frame, 0, PenStyle::Solid});
    dc.SetBrush(Brush{fill, false});

    if (m_nStyle & kRectHandles) {
        const unsigned mask = GetHandleMask();
        for (int i = 0; i < 8; ++i) {
            if (mask & (1u << i))
                drawHandle(dc, PlatformHandleRect(i), fill);
        }
    } else if (m_nStyle & kGroupHandles) {
        if (passive) {
            for (int i = 0; i < 8; ++i)
                drawHandle(dc, PlatformHandleRect(i), fill);
        } else {
            const bool sides = m_nStyle & kSideHandles;
            if (sides) {
                m_points.resize(4);
                m_handleRects.resize(8);
            }
            for (int i = 0; i < 4; ++i) {
                const WinRect sq = PlatformHandleRect(i);
                drawHandle(dc, sq, fill);
                if (sides) {
                    // A group's corners are painted but cannot be grabbed: empty rectangles hold
                    // slots 0 to 3, which keeps the side handles in slots 4 to 7. The corner
                    // centres go into m_points, where GetCursorHandle finds the two neighbours of
                    // a side.
                    m_handleRects[i] = WinRect{};
                    m_points[i] = sq.Centre();
                }
            }
            if (sides) {
                fill = kBlack;
                dc.SetPen(Pen{kBlack, 0, PenStyle::Solid});
                dc.SetBrush(Brush{kBlack, false});
            }
            for (int i = 4; i < 8; ++i) {
                const WinRect sq = PlatformHandleRect(i);
                drawHandle(dc, sq, fill);
                if (sides)
                    m_handleRects[i] = sq;
            }
        }
    } else if (!m_points.isEmpty()) {
        const int n = int(m_points.size());
        const bool numbers = (m_nStyle & kNumbered) && !passive;
        // Cutting the list to n also drops side rectangles of an earlier Draw; they are added
        // again below if the style asks for them.
        m_handleRects.resize(n);
        // Rounded up, so size 5 gives squares reaching 3 pixels each way from the point.
        const int h = (m_nHandleSize + 1) / 2;
        const auto square = [h](QPoint p) { return WinRect{p.x() - h, p.y() - h, p.x() + h, p.y() + h}; };
        if (numbers) {
            Font f;
            f.tenthsOfPoint = 80;
            dc.Canvas().SetFont(f);
            dc.Canvas().SetTextColour(kWhite);
        }
        for (int i = 0; i < n; ++i) {
            const QPoint p = m_points[i];
            if (m_nStyle & kCornerHandles) {
                // A passive tracker still paints the handle but stores an empty rectangle, which
                // keeps it from being hit.
                m_handleRects[i] = passive ? WinRect{} : square(p);
                drawHandle(dc, square(p), fill);
            }
            if (numbers)
                dc.DeviceText(QPoint(p.x(), p.y() + 4), QString::number(i + 1),
                              TextAlign{HAlign::Centre, VAlign::Baseline}, kBlack);
        }
        if (m_nStyle & kSideHandles) {
            m_handleRects.resize(2 * n);
            for (int i = 0; i < n; ++i) {
                const QPoint a = m_points[i];
                // The modulo closes the outline: with n = 4, side 3 runs from point 3 to point 0
                // and is stored at index 7, hit code 19.
                const QPoint b = m_points[(i + 1) % n];
                const WinRect sq = square(QPoint((a.x() + b.x()) / 2, (a.y() + b.y()) / 2));
                m_handleRects[n + i] = passive ? WinRect{} : sq;
                drawHandle(dc, sq, fill);
            }
        }
    }

    if (m_nStyle & kRotation) {
        if (passive) {
            m_rotRect = WinRect{};
        } else {
            const int s = m_nHandleSize;
            const int cx = m_ptCentre.x();
            const int cy = m_ptCentre.y();
            if (!(m_nStyle & kNoCentreMark)) {
                dc.SetPen(Pen{kBlack, 0, PenStyle::Solid});
                dc.SetBrush(Brush{kHandleBlue, false});
                dc.DeviceEllipse(WinRect{cx - s, cy - s, cx + s, cy + s}.Inflated(-1, -1));
            }
            // Device y grows downward, so a positive angle turns clockwise: centre (100, 100),
            // radius 60 and a quarter turn put the handle at (100, 160).
            const int x = cx + Round(std::cos(m_dAngle) * m_dRadius);
            const int y = cy + Round(std::sin(m_dAngle) * m_dRadius);
            const WinRect knob{x - s, y - s, x + s, y + s};
            // The hit area reaches two pixels further on each side than the disc painted below,
            // which makes the small handle easier to catch.
            m_rotRect = knob.Inflated(1, 1);
            dc.SetPen(Pen{kBlack, 0, PenStyle::Solid});
            dc.SetBrush(Brush{kBlack, false});
            dc.DeviceEllipse(knob.Inflated(-1, -1));
        }
    }
    dc.Restore();
}

int CObjectTracker::HitTest(QPoint point) const
{
    // The style bit is checked as well, because m_rotRect keeps its last value once rotation is
    // switched off.
    if ((m_nStyle & kRotation) && m_rotRect.PtInRect(point))
        return hitRotation;
    for (int i = 0; i < m_handleRects.size(); ++i) {
        if (m_handleRects[i].PtInRect(point))
            return hitFirstHandle + i;
    }
    const int hit = PlatformHitTest(point);
    // Platform handles 0 to 7 become 12 to 19, clear of the codes 8 to 11; handle 2, for example,
    // returns 14, while the inside stays 8.
    if ((m_nStyle & kRectHandles) && hit >= 0 && hit < 8)
        return hit + hitFirstHandle;
    return hit;
}

TrackerCursor CObjectTracker::GetCursorHandle(int hit) const
{
    if (m_nStyle & kRectHandles) {
        switch (hit) {
        case 12:
        case 14: return TrackerCursor::SizeNWSE;
        case 13:
        case 15: return TrackerCursor::SizeNESW;
        case 16:
        case 18: return TrackerCursor::SizeNS;
        case 17:
        case 19: return TrackerCursor::SizeWE;
        case 22: return TrackerCursor::Arrow;
        default: return TrackerCursor::SizeAll;
        }
    }
    const int n = int(m_points.size());
    const int a = hit - hitFirstHandle;
    // Handles the tracker does not have show no cursor rather than read past
    // the arrays.
    if (n < 3 || a < 0 || (a >= n && (a >= m_handleRects.size() || a >= 2 * n)))
        return TrackerCursor::None;
    QPoint handle;
    int prev = 0;
    int next = 0;
    if (a < n) {
        handle = m_points[a];
        prev = a == 0 ? n - 1 : a - 1;
        next = a + 1;
    } else {
        // A side handle lies between corner a - n and the one after it: n = 4 and a = 7 give 3 and
        // 4, and the 4 wraps to 0 below.
        handle = m_handleRects[a].Centre();
        prev = a - n;
        next = a - n + 1;
    }
    if (next == n)
        next = 0;
    const auto dir = [handle](QPoint p) {
        return std::atan2(double(p.y() - handle.y()), double(p.x() - handle.x())) * 180.0 / std::numbers::pi;
    };
    // The mean of the directions to both neighbours points along the bisector: at the top-left
    // corner of an upright rectangle, 0 and 90 give 45, hence SizeNWSE. Where the two directions
    // straddle 180 the mean can be half a turn off, which selects the same cursor.
    return otByAngle((dir(m_points[prev]) + dir(m_points[next])) / 2.0);
}

TrackerCursor CObjectTracker::CursorForCode(int code)
{
    switch (code) {
    case 0:
    case 2: return TrackerCursor::SizeNWSE;
    case 1:
    case 3: return TrackerCursor::SizeNESW;
    case 4:
    case 6: return TrackerCursor::SizeNS;
    case 5:
    case 7: return TrackerCursor::SizeWE;
    case 8:
    case 9: return TrackerCursor::SizeAll;
    case 10: return TrackerCursor::Arrow;
    case 11: return TrackerCursor::Rotate;
    default: return TrackerCursor::None;
    }
}

TrackerCursor CObjectTracker::CursorAt(QPoint p, bool full) const
{
    int code = hitNothing;
    if (full) {
        // The search order matches HitTest, so the cursor announces what a click would hit.
        if ((m_nStyle & kRotation) && m_rotRect.PtInRect(p)) {
            code = hitRotation;
        } else {
            for (int i = 0; i < m_handleRects.size() && code < 0; ++i) {
                if (m_handleRects[i].PtInRect(p))
                    code = hitFirstHandle + i;
            }
            if (code < 0) {
                // Line handles stay 0 to 7 here, and CursorForCode gives them the same cursors as
                // GetCursorHandle gives 12 to 19.
                code = PlatformHitTest(p);
                if (code < 0)
                    return TrackerCursor::None;
                if (code == hitMiddle && !m_rect.Normalized().PtInRect(p) && (m_nStyle & hatchedBorder))
                    code = hitBorder;
            }
        }
    } else {
        // Without full, handles are ignored and the whole rectangle shows the plain arrow.
        if (!m_rect.Normalized().PtInRect(p))
            return TrackerCursor::None;
        code = hitArrow;
    }
    return code >= hitFirstHandle ? GetCursorHandle(code) : CursorForCode(code);
}

}  // namespace graphics
