#include "drawsheets/SheetPainter.h"

#include "drawsheets/DoubleKoSheetPainter.h"
#include "drawsheets/KoSheetPainter.h"
#include "drawsheets/SheetDrawing.h"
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
        return [](CSheetDrawing& s, const QString& t) { DrawGroupSheet(s.Canvas(), s.Data(), s.Fonts(), t, s.Origin()); };
    case kSwissPlan:
        return [](CSheetDrawing& s, const QString& t) { DrawSwissSheet(s.Canvas(), s.Data(), s.Fonts(), t, s.Origin()); };
    default: return &paintOtherPlan;
    }
}

void DrawSheet(zor::canvas::ICanvas& canvas, CMatchPlanData& data, CSheetFonts& fonts, const QString& title,
               QPoint printOrigin)
{
    CSheetDrawing sheet(canvas, data, fonts);
    if (canvas.IsPrinting())
        sheet.SetOrigin(printOrigin.x(), printOrigin.y());
    RendererOf(data.m_PlayMode)(sheet, title);
}

}  // namespace zor::drawsheets
