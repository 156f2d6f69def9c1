/*
 * Turns doubles into whole coordinates, -2.5 becoming -3, and into text, stripping zeros before
 * the dot so that 12.0 leaves 12.
 */
#include "graphics/Rounding.h"

#include <cmath>

namespace graphics {

int Round(double x)
{
    return int(x >= 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5));
}

QString CvtDoubleToText(double value, const char* format)
{
    QString text = QString::asprintf(format ? format : "%.1f", value);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

}  // namespace graphics
