#pragma once
// Where a top-level window goes so that all of it, title bar and borders
// included, lies on the screen's working area (the screen less its panels).
// Before a window is shown its frame is unknown, so a typical decoration is
// allowed for.

#include <QMargins>
#include <QRect>
#include <QSize>

namespace zor::shell {

// Title bar and borders a window manager puts around a window's client area.
inline constexpr QMargins kWindowDecoration(8, 32, 8, 8);

// The client geometry of the main window on its first start: the wanted size,
// no larger than the working area leaves beside the decoration, centred there.
QRect DefaultWindowGeometry(QSize wanted, const QRect& avail, const QMargins& decoration = kWindowDecoration);

// A window of this frame size beside another window's frame: below it where
// it fits, else above it, else at the bottom of the working area.
QRect PlaceBelow(const QRect& anchorFrame, QSize frameSize, const QRect& avail);

}  // namespace zor::shell
