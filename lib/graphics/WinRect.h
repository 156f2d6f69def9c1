#pragma once
// A rectangle by its four edges as the Windows platform keeps it: no edge is
// moved by normalising unless asked, "empty" means right <= left or
// bottom <= top (so every rectangle of a form, whose top is its larger y,
// counts as empty), and a union ignores an empty side. The objects rely on
// exactly these rules (the one-unit inflation of a group's first member).

#include <QPoint>
#include <QSize>

namespace graphics {

struct WinRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const WinRect&) const = default;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    QPoint TopLeft() const { return QPoint(left, top); }
    QPoint BottomRight() const { return QPoint(right, bottom); }
    // Centre by integer halves truncating toward zero.
    QPoint Centre() const { return QPoint((left + right) / 2, (top + bottom) / 2); }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Left <= right and top <= bottom.
    WinRect Normalized() const;
    WinRect Inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    WinRect Offset(QPoint d) const { return {left + d.x(), top + d.y(), right + d.x(), bottom + d.y()}; }
    // Right and bottom edges excluded, as the platform's hit tests do.
    bool PtInRect(QPoint p) const { return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom; }
    // The smallest rectangle holding both; an empty one does not count, and
    // two empty ones give (0, 0, 0, 0).
    static WinRect Union(const WinRect& a, const WinRect& b);
};

}  // namespace graphics
