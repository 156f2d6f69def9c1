#pragma once
// Where the shell's dialogs go on screen, and which stored column width
// belongs to which list column. Pure rules, so they are tested without windows.
// Rectangles have exclusive right and bottom edges as the stored placement
// ("PosLeft", "PosRight", ...) keeps them.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace zor::shell {

struct WinRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    QRect ToQRect() const { return QRect(left, top, Width(), Height()); }
    static WinRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
    friend bool operator==(const WinRect&, const WinRect&) = default;
};

// The stored rectangle when its centre lies on the monitor, else the same
// size centred on the monitor.
WinRect KeepOnMonitor(const WinRect& stored, const WinRect& monitor);

// A value dialog of the given size with its top-left corner at the cursor,
// moved left and up so that its right and bottom edges stay on the monitor.
WinRect PlaceAtCursor(const QPoint& cursor, const QSize& size, const WinRect& monitor);

// The edge or corner being dragged while the user sizes a window.
enum class SizingEdge { Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

// The dragged rectangle grown to the minimum size; the edge being dragged
// gives way, the opposite one stays.
WinRect EnforceMinimumSize(WinRect rect, SizingEdge edge, const QSize& minimum);

// One shown column of a list whose full column set may have hidden columns:
// the index in the list and the profile value name of its width.
struct ColumnWidthSlot
{
    int listColumn = 0;
    QString valueName;  // "ColWidth<list name>[<index in the full set>]"
};

// The shown columns of a full set of columnCount columns; bit i of hiddenMask
// hides column i.
QList<ColumnWidthSlot> ColumnWidthSlots(const QString& listName, unsigned hiddenMask, int columnCount);

}  // namespace zor::shell
