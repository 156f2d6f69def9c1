#pragma once
// The standard page header of list printouts, measured on the canvas: the
// date and time at the top right in Arial 7 pt and the tournament's name at
// the top left in Arial 12 pt. A list view asks it before laying out its
// pages; the printouts draw the header themselves (printing/PageFrame.h).

#include "canvas/Canvas.h"

#include <QString>

namespace listprint {

// The header's fonts: Arial 7 and 12 points.
inline const zor::canvas::Font kSmallPrintFont{QStringLiteral("Arial"), 70};
inline const zor::canvas::Font kLargePrintFont{QStringLiteral("Arial"), 120};

// The extra header height: the name's line height when the name does not fit
// into printableWidth - the date's width - 20 and so needs a second line,
// else 0. Draws nothing; the large font stays set on the canvas.
int HeaderNameHeight(zor::canvas::ICanvas& canvas, const QString& name, const QString& dateTime, int printableWidth);

}  // namespace listprint
