#pragma once
#include "ui/UiOnly.h"
// A canvas colour (0x00BBGGRR, as settings, list cells and form objects keep
// colours) as the QColor that widgets and painters take, and back.

#include "canvas/Canvas.h"

#include <QColor>

namespace zor::canvas {

inline QColor ToQColor(Colour c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline Colour FromQColor(const QColor& c)
{
    return Rgb(c.red(), c.green(), c.blue());
}

}  // namespace zor::canvas
