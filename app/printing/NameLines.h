#pragma once
// A name, a pair, a team or a club broken into lines rather than shortened:
// first after a pair's " / " (the partner on a line of its own), then before
// the clubs' " (", then after a name's ", " (the first name on the next
// line), and only then after a space or a hyphen. Each part breaks only as
// far as it must; the lines joined give the text again.
//
//   canvas.SetFont(100, false);
//   const QStringList lines = zor::printing::BreakIntoLines(canvas, pairText, 330);
//   if (lines.isEmpty()) ...   // a word alone wider: a smaller size

#include "canvas/Canvas.h"

#include <QString>
#include <QStringList>

namespace zor::printing {

// The lines of text no wider than width in the canvas's font; empty when a
// word alone (between spaces and hyphens) is wider.
QStringList BreakIntoLines(zor::canvas::ICanvas& canvas, const QString& text, int width);

// The largest size from tenths down to floor, half a point a step, at which
// every text breaks into lines of width (bold as given); floor when none does.
int BreakingSize(zor::canvas::ICanvas& canvas, const QStringList& texts, int width, int tenths, int floor,
                 bool bold = false);

}  // namespace zor::printing
