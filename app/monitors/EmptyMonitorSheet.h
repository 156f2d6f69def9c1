#pragma once
// The monitor's page when there is no sheet to show: one blue line near the
// window's centre that moves by up to a tenth of the window with each
// drawing, so that a screen left on for hours does not burn it in.

#include "canvas/Canvas.h"

#include <QSize>
#include <QString>

namespace zor::monitors {

// The text for the show flags: no running competition, or none drawn yet.
QString EmptySheetText(int showFlags);
// The line's font: the sheet's title font, or Arial of 16 points while no sheet is loaded.
zor::canvas::Font EmptySheetFont(const zor::canvas::Font* title);
// The centre of the line: shifted by ((size x fx) - size / 2) / 10 with fx, fy in [0, 1].
QPoint EmptySheetCentre(QSize window, double fx, double fy);
void DrawEmptyMonitorSheet(zor::canvas::ICanvas& canvas, QSize window, const zor::canvas::Font& font,
                           const QString& text, double fx, double fy);

}  // namespace zor::monitors
