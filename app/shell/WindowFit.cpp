/*
 * Computes window rectangles that fit a working area, doing the placing on whole frames with
 * decoration and finishing with moveInside.
 */
#include "shell/WindowFit.h"

#include <algorithm>

namespace zor::shell {

namespace {

// The frame moved inside the working area (its top-left corner wins when it is larger).
QRect moveInside(QRect frame, const QRect& avail)
{
    frame.moveRight(std::min(frame.right(), avail.right()));
    frame.moveBottom(std::min(frame.bottom(), avail.bottom()));
    frame.moveLeft(std::max(frame.left(), avail.left()));
    frame.moveTop(std::max(frame.top(), avail.top()));
    return frame;
}

QSize clientRoom(const QRect& avail, const QMargins& decoration)
{
    // At least one pixel each way remains, even when the decoration is larger than the area.
    return avail.marginsRemoved(decoration).size().expandedTo(QSize(1, 1));
}

}  // namespace

QRect DefaultWindowGeometry(QSize wanted, const QRect& avail, const QMargins& decoration)
{
    const QSize size = wanted.boundedTo(clientRoom(avail, decoration));
    QRect frame(QPoint(), size.grownBy(decoration));
    frame.moveCenter(avail.center());
    return moveInside(frame, avail).marginsRemoved(decoration);
}

QRect PlaceBelow(const QRect& anchorFrame, QSize frameSize, const QRect& avail)
{
    // QRect's bottom() is the last row inside, hence the +1. In an area of rows 0 to 1079, an
    // anchor at 100 to 599 and a height of 600 fit neither below nor above, so the frame ends at
    // 480 to 1079.
    QRect frame(QPoint(anchorFrame.left(), anchorFrame.bottom() + 1), frameSize);
    if (frame.bottom() > avail.bottom())
        frame.moveBottom(anchorFrame.top() - 1);
    if (frame.top() < avail.top())
        frame.moveBottom(avail.bottom());
    return moveInside(frame, avail);
}

}  // namespace zor::shell
