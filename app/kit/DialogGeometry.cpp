/*
 * Stateless arithmetic on rectangles and column masks: the callers pass in the monitor or minimum
 * size and apply the returned result themselves.
 */
#include "kit/DialogGeometry.h"

namespace zor::shell {

WinRect KeepOnMonitor(const WinRect& stored, const WinRect& monitor)
{
    const int cx = (stored.left + stored.right) / 2;
    const int cy = (stored.top + stored.bottom) / 2;
    // Right and bottom are exclusive, so on a monitor from 0 to 1920 a centre at 1920 counts as
    // outside.
    if (cx >= monitor.left && cx < monitor.right && cy >= monitor.top && cy < monitor.bottom)
        return stored;
    const int w = stored.Width();
    const int h = stored.Height();
    const int left = (monitor.left + monitor.right) / 2 - w / 2;
    const int top = (monitor.top + monitor.bottom) / 2 - h / 2;
    return {left, top, left + w, top + h};
}

WinRect PlaceAtCursor(const QPoint& cursor, const QSize& size, const WinRect& monitor)
{
    WinRect r{cursor.x(), cursor.y(), cursor.x() + size.width(), cursor.y() + size.height()};
    // With the monitor's right edge at 1920, a cursor at 1800 and a width of 300, the dialog moves
    // left to 1620.
    if (r.right > monitor.right) {
        r.left = monitor.right - size.width();
        r.right = monitor.right;
    }
    if (r.bottom > monitor.bottom) {
        r.top = monitor.bottom - size.height();
        r.bottom = monitor.bottom;
    }
    return r;
}

WinRect EnforceMinimumSize(WinRect rect, SizingEdge edge, const QSize& minimum)
{
    if (rect.Width() < minimum.width()) {
        // Dragging the plain top or bottom edge is not a left drag, so a missing width is then
        // added on the right.
        const bool left = edge == SizingEdge::Left || edge == SizingEdge::TopLeft || edge == SizingEdge::BottomLeft;
        if (left)
            rect.left = rect.right - minimum.width();
        else
            rect.right = rect.left + minimum.width();
    }
    if (rect.Height() < minimum.height()) {
        const bool top = edge == SizingEdge::Top || edge == SizingEdge::TopLeft || edge == SizingEdge::TopRight;
        if (top)
            rect.top = rect.bottom - minimum.height();
        else
            rect.bottom = rect.top + minimum.height();
    }
    return rect;
}

QList<ColumnWidthSlot> ColumnWidthSlots(const QString& listName, unsigned hiddenMask, int columnCount)
{
    QList<ColumnWidthSlot> columns;
    int shown = 0;
    for (int i = 0; i < columnCount; ++i) {
        // The index is tested first because shifting a 32-bit value by 32 or more is undefined;
        // columns from 32 on therefore count as shown.
        if (i < 32 && (hiddenMask & (1u << i)))
            continue;
        // The position counts shown columns while the name keeps the full index: mask 0x2 over
        // three columns pairs 0 with [0] and 1 with [2].
        columns.append({shown++, QStringLiteral("ColWidth%1[%2]").arg(listName, QString::number(i))});
    }
    return columns;
}

}  // namespace zor::shell
