#pragma once
// The one entry through which screen, printer, preview, monitors and the
// sheet renderer tool lay out a loaded sheet: it picks the renderer of the
// plan type and records what it draws into a CSheetLayout, which they then
// paint. Every renderer has the same form:
//
//   void DrawXxxPlan(CSheetDrawing& sheet, const QString& title);
//
// On the screen (a canvas whose y points down) the renderer draws the title
// and places the sheet itself; on a printing canvas the page head is the
// caller's and the renderer draws the page part the caller gives (CSheetPage)
// with the sheet's (0, 0) at printOrigin (a distance right and down on the
// page); on the screen and a monitor the renderer chooses the page itself.

#include "canvas/Canvas.h"
#include "drawsheets/MatchPlanData.h"
#include "drawsheets/SheetLayout.h"
#include "drawsheets/SheetPage.h"

#include <QPoint>
#include <QString>

namespace zor::drawsheets {

class CSheetDrawing;
class CSheetFonts;

using SheetRenderer = void (*)(CSheetDrawing& sheet, const QString& title);

// The renderer of a plan type; a plan type without one draws the plain overview.
SheetRenderer RendererOf(int planType);

// The sheet laid out for the canvas it is meant for (its units and text
// metrics; nothing is drawn on it). The data is only read: fitting works on
// the painter's own copy of the page and its layout (CSheetPage::fitted), begun
// from the page given (its layout, when a caller fitted it already, else the
// sheet's parameters). The fonts are made from the layout in force, so text
// shrinks with rows shrunk to a page.
CSheetLayout LayoutSheet(zor::canvas::ICanvas& measure, const CMatchPlanData& data, CSheetFonts& fonts,
                         const QString& title, QPoint printOrigin = QPoint(), const CSheetPage& page = CSheetPage());

// Lays the sheet out for the canvas and paints the layout; the layout painted.
CSheetLayout DrawSheet(zor::canvas::ICanvas& canvas, const CMatchPlanData& data, CSheetFonts& fonts,
                       const QString& title, QPoint printOrigin = QPoint(), const CSheetPage& page = CSheetPage());

}  // namespace zor::drawsheets
