#pragma once
// Entries of the group and Swiss sheets for the drawing steps: on the screen
// and monitors (a canvas whose y points down) the renderer draws the title
// and places the sheet itself; on a printing canvas the page head is the
// caller's and the sheet's (0, 0) lies at printOrigin (a distance right and
// down on the page), the groups or the Swiss page of page being drawn.

#include "canvas/Canvas.h"
#include "drawsheets/MatchPlanData.h"
#include "drawsheets/SheetPage.h"

#include <QPoint>
#include <QString>

namespace zor::drawsheets {

class CSheetFonts;
class CSheetLayout;

// The hit areas go into hits when given.
void DrawGroupSheet(zor::canvas::ICanvas& canvas, const CMatchPlanData& data, CSheetFonts& fonts, const QString& title,
                    QPoint printOrigin = QPoint(), CSheetLayout* hits = nullptr, const CSheetPage& page = CSheetPage());
void DrawSwissSheet(zor::canvas::ICanvas& canvas, const CMatchPlanData& data, CSheetFonts& fonts, const QString& title,
                    QPoint printOrigin = QPoint(), CSheetLayout* hits = nullptr, const CSheetPage& page = CSheetPage());

}  // namespace zor::drawsheets
