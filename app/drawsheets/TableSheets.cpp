/*
 * Makes a painter for a single drawing, gives it the page and then the origin, and runs its plan.
 * The painter ends with the call, so the hit areas outlast it only in a layout passed as hits;
 * without one they are lost with the painter.
 */
#include "drawsheets/TableSheets.h"

#include "drawsheets/GroupSheetPainter.h"
#include "drawsheets/SheetOverview.h"
#include "drawsheets/SwissSheetPainter.h"

namespace zor::drawsheets {

void DrawGroupSheet(zor::canvas::ICanvas& canvas, const CMatchPlanData& data, CSheetFonts& fonts, const QString& title,
                    QPoint printOrigin, CSheetLayout* hits, const CSheetPage& page)
{
    CGroupSheetPainter painter(canvas, data, fonts, hits);
    painter.SetPage(page);
    painter.SetOrigin(printOrigin.x(), printOrigin.y());
    painter.DrawGroupPlan(title);
}

void DrawSwissSheet(zor::canvas::ICanvas& canvas, const CMatchPlanData& data, CSheetFonts& fonts, const QString& title,
                    QPoint printOrigin, CSheetLayout* hits, const CSheetPage& page)
{
    CSwissSheetPainter painter(canvas, data, fonts, hits);
    painter.SetPage(page);
    painter.SetOrigin(printOrigin.x(), printOrigin.y());
    painter.DrawSwissPlan(title);
}

}  // namespace zor::drawsheets
