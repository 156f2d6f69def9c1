/*
 * Picks the screen with the smallest squared distance to the point and returns its full geometry.
 */
#include "graphics/ui/RectScreen.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <limits>

namespace graphics {

namespace {
// Squared distance from p to the screen's area; 0 inside.
long long rsDistance(const QRect& r, QPoint p)
{
    const long long dx = p.x() < r.left() ? r.left() - p.x() : (p.x() > r.right() ? p.x() - r.right() : 0);
    const long long dy = p.y() < r.top() ? r.top() - p.y() : (p.y() > r.bottom() ? p.y() - r.bottom() : 0);
    return dx * dx + dy * dy;
}
}  // namespace

WinRect GetRectScreen(QPoint point)
{
    const QScreen* nearest = nullptr;
    long long best = std::numeric_limits<long long>::max();
    for (const QScreen* s : QGuiApplication::screens()) {
        const long long d = rsDistance(s->geometry(), point);
        // Strictly smaller, so of several equally near screens the first in the list wins.
        if (d < best) {
            best = d;
            nearest = s;
        }
    }
    if (!nearest)
        return WinRect{};
    const QRect g = nearest->geometry();
    // QRect::right() is left + width - 1; adding the width gives the excluded edge WinRect
    // expects, 1920 and not 1919 for a screen of width 1920 at 0.
    return WinRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

}  // namespace graphics
