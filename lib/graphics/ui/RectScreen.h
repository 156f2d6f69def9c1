#pragma once
#include "ui/UiOnly.h"
// The whole rectangle of the screen nearest to a point (global pixels), so
// the designer's dialogs can keep themselves on screen. (0, 0, 0, 0) when no
// screen is known.

#include "graphics/WinRect.h"

#include <QPoint>

namespace graphics {

WinRect GetRectScreen(QPoint point);

}  // namespace graphics
