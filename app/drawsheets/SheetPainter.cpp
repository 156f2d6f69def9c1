/*
 * Turns a loaded sheet into a CSheetLayout and, on request, paints it at once. The play mode
 * selects a renderer, which draws on a recorder instead of the real canvas; the measuring canvas
 * supplies text sizes and tells whether this is printing. DrawSheet uses one canvas for both
 * measuring and painting, so the mapping is the same.
 */
#include "drawsheets/SheetPainter.h"

#include "drawsheets/DoubleKoSheetPainter.h"
#include "drawsheets/KoSheetPainter.h"
#include "drawsheets/SheetDrawing.h"
#include "drawsheets/SheetFonts.h"
#include "drawsheets/SheetOverview.h"
#include "drawsheets/TableSheets.h"

namespace zor::drawsheets {

namespace {

// Plan types without a renderer of their own (none, or not built yet).
void paintOtherPlan(CSheetDrawing& sheet, const QString& title)
{
    DrawSheetOverview(sheet.Canvas(), sheet.Data(), sheet.Fonts(), title);
}

}  // namespace

SheetRenderer RendererOf(int planType)
{
    switch (planType) {
    case kKoPlan: return &DrawKoPlan;
    case kDoubleKoPlan: return &DrawDoubleKoPlan;
    case kGroupPlan:
        return [](CSheetDrawing& s, const QString& t) {
            DrawGroupSheet(s.Canvas(), s.Data(), s.Fonts(), t, s.Origin(), &s.Hits(), s.Page());
        };
    case kSwissPlan:
        return [](CSheetDrawing& s, const QString& t) {
            DrawSwissSheet(s.Canvas(), s.Data(), s.Fonts(), t, s.Origin(), &s.Hits(), s.Page());
        };
    default: return &paintOtherPlan;
    }
}

CSheetLayout LayoutSheet(zor::canvas::ICanvas& measure, const CMatchPlanData& data, CSheetFonts& fonts,
                         const QString& title, QPoint printOrigin, const CSheetPage& page)
{
    // The page the painter lays out and fits, with its layout begun where the caller left it.
    CSheetPage workPage = page;
    // Copies the sheet's parameters unless the page already has a fitted layout. Fitting then
    // changes this copy, not the caller's page or the data.
    workPage.Fitted(data);
    CSheetLayout layout;
    layout.m_PartIDs = SheetColumn(data.facts.m_Slots, &SheetSlot::PartID);
    layout.m_GameIDs = SheetColumn(data.facts.m_Cells, &SheetCell::GameID);
    // Sized beforehand so that renderers can set areas by index; a slot or cell left untouched
    // keeps an empty rectangle.
    layout.m_PosRects = QList<QRect>(data.facts.m_Slots.size());
    layout.m_GameRects = QList<QRect>(data.facts.m_Cells.size());
    layout.m_RowRects = QList<QRect>(data.facts.m_Cells.size());
    fonts.Prepare(measure.IsPrinting(), workPage.Layout(data));
    {
        CSheetLayoutRecorder recorder(measure, layout);
        CSheetDrawing sheet(recorder, data, workPage, fonts, layout);
        if (measure.IsPrinting())
            sheet.SetOrigin(printOrigin.x(), printOrigin.y());
        RendererOf(data.facts.m_PlayMode)(sheet, title);
        // Read after the renderer has run, so that a shift it made is kept.
        layout.m_Origin = sheet.Origin();
    }
    layout.m_PageLayout = workPage.Layout(data);
    return layout;
}

CSheetLayout DrawSheet(zor::canvas::ICanvas& canvas, const CMatchPlanData& data, CSheetFonts& fonts,
                       const QString& title, QPoint printOrigin, const CSheetPage& page)
{
    CSheetLayout layout = LayoutSheet(canvas, data, fonts, title, printOrigin, page);
    layout.Paint(canvas);
    return layout;
}

}  // namespace zor::drawsheets
