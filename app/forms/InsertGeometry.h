#pragma once
// The geometry of drawing a new object with the mouse, in client pixels: the
// small moves that do not count, the square of a half circle's rubber band,
// the box of the clicked corners and the fourth corner of a trapezium or a
// rhombus.

#include "graphics/WinRect.h"

#include <QList>
#include <QPoint>

namespace zor::forms {

// Within 2 pixels both ways.
bool IsSmallMove(QPoint a, QPoint b);
// The square of the circle whose diameter joins p1 and p2.
graphics::WinRect CalcChordSquare(QPoint p1, QPoint p2);
// The box of the points; rect when there are none.
graphics::WinRect CalcPointsRect(const QList<QPoint>& points, const graphics::WinRect& rect);
// P0 + P2 - P1; (0, 0) with fewer than three points.
QPoint CalcRhombusCorner(const QList<QPoint>& points);
// The corner on the parallel to P0P1 through P2 that makes the trapezium
// symmetric; (0, 0) with fewer than three points.
QPoint CalcTrapeziumCorner(const QList<QPoint>& points);
// A polygon closes when a release lands within 10 pixels of its first corner.
bool ClosesPolygon(const QList<QPoint>& points, QPoint release);

}  // namespace zor::forms
