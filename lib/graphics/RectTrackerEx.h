#pragma once
// A rectangle tracker with restricted handle sets, a fixed aspect ratio and
// hollow handles, used by the designer for plain rectangular selections.
// Rectangles and handles are in device pixels (y down).
//   0x20000 restricted handles, chosen by 0x100000 (top-left, bottom-right),
//           0x200000 (top-right, bottom-left), 0x400000 (right, left),
//           0x800000 (top, bottom);
//   0x40000 fixed aspect ratio: corner handles only, resizing keeps the ratio;
//   0x80000 hollow handles.

#include "graphics/ObjectTracker.h"
#include "graphics/WinRect.h"

namespace graphics {

class CFormDC;

class CRectTrackerEx
{
public:
    static constexpr unsigned kRestricted = 0x20000;
    static constexpr unsigned kDiagonalFalling = 0x100000;
    static constexpr unsigned kDiagonalRising = 0x200000;
    static constexpr unsigned kLeftRight = 0x400000;
    static constexpr unsigned kTopBottom = 0x800000;
    static constexpr unsigned kFixedRatio = 0x40000;
    static constexpr unsigned kHollow = 0x80000;

    CRectTrackerEx() = default;
    CRectTrackerEx(const WinRect& rect, unsigned style) : m_rect(rect), m_nStyle(style) {}

    // Bit i: handle i (top-left, top-right, bottom-right, bottom-left, top,
    // right, bottom, left).
    unsigned GetHandleMask() const;
    // Keeps the aspect ratio while handle is dragged; rect is the new one.
    void AdjustRect(int handle, WinRect& rect) const;
    WinRect HandleRect(int handle) const;
    // The rectangle with what is drawn around it (outer handles, hatched border).
    WinRect TrueRect() const;
    // A shown handle 0..7, 8 elsewhere inside the true rectangle, -1.
    int HitTest(QPoint point) const;
    // The border (solid, dotted, hatched), a hatched inside and the handles
    // (black, hollow with 0x80000).
    void Draw(CFormDC& dc) const;
    // handlesOnly: a handle gives its size cursor, the rest of the true
    // rectangle the move cursor; otherwise the arrow inside the rectangle.
    TrackerCursor CursorAt(QPoint point, bool handlesOnly) const;

    WinRect m_rect;
    unsigned m_nStyle = CObjectTracker::resizeOutside;
    int m_nHandleSize = 5;
    double m_dRatio = 1.0;  // width / height
};

}  // namespace graphics
