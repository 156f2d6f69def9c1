#pragma once
// The single-elimination sheet: the first round's positions on the left,
// every later round one column to the right, the bracket's winner last and
// the third-place game below the final; placement brackets show where their
// entrants come from. Draws the whole sheet on the screen, the page given
// (or the monitor's page) elsewhere, and records the hit rectangles of
// positions and games.

#include <QString>

namespace zor::drawsheets {

class CSheetDrawing;

void DrawKoPlan(CSheetDrawing& sheet, const QString& title);

}  // namespace zor::drawsheets
