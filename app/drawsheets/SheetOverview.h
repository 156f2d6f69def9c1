#pragma once
// A plain picture of a loaded sheet for looking at it without the window:
// the title, and either "Noch keine Auslosung durchgeführt" (with the reason
// when the load gave one) or the entries as a list, by slot, group or row.
// Coordinates run as on the screen from the sheet's top left corner; on a
// canvas whose y points up (printing) every y is negated.

#include "canvas/Canvas.h"
#include "drawsheets/MatchPlanData.h"

#include <QSize>
#include <QString>

namespace zor::drawsheets {

class CSheetFonts;

// False for a sheet that has nothing drawn yet (no status, no bracket, no
// groups or no rows).
bool IsSheetDrawn(const CMatchPlanData& data);
// The room the overview takes, at least the sheet's extent.
QSize OverviewExtent(const CMatchPlanData& data);
void DrawSheetOverview(zor::canvas::ICanvas& canvas, const CMatchPlanData& data, CSheetFonts& fonts,
                       const QString& title);

}  // namespace zor::drawsheets
