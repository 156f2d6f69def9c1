#pragma once
// The selection frame every graphic object embeds: handles on the corners and
// side middles of turned shapes, at the ends of lines and around groups, a
// rotation handle on a circle about the object's centre, a centre mark and
// corner numbers. All geometry is in device pixels; the objects fill it in
// their CalcTrackerRect, Draw paints it (and records the hit areas), HitTest
// and CursorAt answer the designer's mouse.
//
// Hit codes: -1 nothing, 8 inside (move), 9 border of a hatched tracker,
// 10 plain arrow, 11 rotation handle, 12 + i handle rectangle i (corner i,
// side handle n + i after side i, a group's side handles 16..19, or a line's
// platform handle i: top-left, top-right, bottom-right, bottom-left, top,
// right, bottom, left).

#include "graphics/WinRect.h"

#include <QList>
#include <QPoint>
#include <QSize>

namespace graphics {

class CFormDC;

// The cursor a hit shows; the view turns it into its window's cursor.
enum class TrackerCursor { None, Arrow, SizeNWSE, SizeNESW, SizeNS, SizeWE, SizeAll, Rotate };

class CObjectTracker
{
public:
    // The platform tracker's own style bits.
    static constexpr unsigned solidLine = 0x1;
    static constexpr unsigned dottedLine = 0x2;
    static constexpr unsigned hatchedBorder = 0x4;
    static constexpr unsigned resizeInside = 0x8;
    static constexpr unsigned resizeOutside = 0x10;
    static constexpr unsigned hatchInside = 0x20;
    // Bits of the objects.
    static constexpr unsigned kBlackText = 0x1000;
    static constexpr unsigned kRectHandles = 0x2000;
    static constexpr unsigned kBlackShape = 0x4000;
    static constexpr unsigned kGroupHandles = 0x8000;
    static constexpr unsigned kLineFalling = 0x10000;
    static constexpr unsigned kLineRising = 0x20000;
    static constexpr unsigned kLineHorizontal = 0x40000;
    static constexpr unsigned kLineVertical = 0x80000;
    static constexpr unsigned kLineDirections = 0xF0000;
    static constexpr unsigned kCornerHandles = 0x100000;
    static constexpr unsigned kSideHandles = 0x200000;
    static constexpr unsigned kPassive = 0x400000;
    static constexpr unsigned kNumbered = 0x800000;
    static constexpr unsigned kRotation = 0x1000000;
    static constexpr unsigned kNoCentreMark = 0x2000000;
    enum { hitNothing = -1, hitMiddle = 8, hitBorder = 9, hitArrow = 10, hitRotation = 11, hitFirstHandle = 12 };

    CObjectTracker() = default;
    CObjectTracker(const WinRect& rect, unsigned style) : m_rect(rect), m_nStyle(style) {}

    // Bit i: platform handle i is shown (lines only; 0 without kRectHandles).
    unsigned GetHandleMask() const;
    void Draw(CFormDC& dc);
    int HitTest(QPoint point) const;
    // The cursor of a handle hit (12 and up); None where the hit names no
    // handle the tracker has.
    TrackerCursor GetCursorHandle(int hit) const;
    // The cursor at a point of the client area; None when the point shows
    // none of the tracker's (outside without full, or on nothing).
    TrackerCursor CursorAt(QPoint point, bool full) const;
    static TrackerCursor CursorForCode(int code);

    // The platform's handle rectangle i (0..7) of the normalised rectangle.
    WinRect PlatformHandleRect(int handle) const;
    // The platform's hit test: a shown platform handle 0..7, 8 inside, -1.
    int PlatformHitTest(QPoint point) const;

    WinRect m_rect;  // device pixels
    unsigned m_nStyle = 0;
    QSize m_sizeMin;
    int m_nHandleSize = 5;

    double m_dRadius = 0.0;
    QPoint m_ptCentre;
    double m_dAngle = 0.0;  // radians, clockwise on screen
    QList<QPoint> m_points;
    QList<WinRect> m_handleRects;
    WinRect m_rotRect;

private:
    void drawHandle(CFormDC& dc, const WinRect& square, unsigned fill);
};

}  // namespace graphics
