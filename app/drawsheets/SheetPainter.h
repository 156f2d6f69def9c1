#pragma once
// The one entry through which screen, printer, preview, monitors and the
// sheet renderer tool draw a loaded sheet: it picks the renderer of the
// plan type. Every renderer has the same form:
//
//   void DrawXxxPlan(CSheetDrawing& sheet, const QString& title);
//
// On the screen (a canvas whose y points down) the renderer draws the title
// and places the sheet itself; on a printing canvas the page head is the
// caller's and the renderer draws the page part (m_Page, or for double
// elimination the page of DrawDoubleKoSheet) with the sheet's (0, 0) at
// printOrigin (a distance right and down on the page).

#include "canvas/Canvas.h"
#include "drawsheets/MatchPlanData.h"

#include <QPoint>
#include <QString>

namespace zor::drawsheets {

class CSheetDrawing;
class CSheetFonts;

using SheetRenderer = void (*)(CSheetDrawing& sheet, const QString& title);

// The renderer of a plan type; a plan type without one draws the plain overview.
SheetRenderer RendererOf(int planType);

void DrawSheet(zor::canvas::ICanvas& canvas, CMatchPlanData& data, CSheetFonts& fonts, const QString& title,
               QPoint printOrigin = QPoint());

}  // namespace zor::drawsheets
