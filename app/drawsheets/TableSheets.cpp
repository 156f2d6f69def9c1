#include "drawsheets/TableSheets.h"

#include "drawsheets/GroupSheetPainter.h"
#include "drawsheets/SheetOverview.h"
#include "drawsheets/SwissSheetPainter.h"

namespace zor::drawsheets {

void DrawGroupSheet(zor::canvas::ICanvas& canvas, CMatchPlanData& data, CSheetFonts& fonts, const QString& title,
                    QPoint printOrigin)
{
    CGroupSheetPainter painter(canvas, data, fonts);
    painter.SetOrigin(printOrigin.x(), printOrigin.y());
    painter.DrawGroupPlan(title);
}

void DrawSwissSheet(zor::canvas::ICanvas& canvas, CMatchPlanData& data, CSheetFonts& fonts, const QString& title,
                    QPoint printOrigin)
{
    CSwissSheetPainter painter(canvas, data, fonts);
    painter.SetOrigin(printOrigin.x(), printOrigin.y());
    painter.DrawSwissPlan(title);
}

bool DrawTableSheet(zor::canvas::ICanvas& canvas, CMatchPlanData& d, CSheetFonts& fonts, const QString& title)
{
    if (d.m_PlayMode != kGroupPlan && d.m_PlayMode != kSwissPlan)
        return false;
    QPoint origin;
    if (canvas.IsPrinting()) {
        // The page head: the title over the page, the not-drawn text or the whole sheet below it.
        CTableSheetPainter head(canvas, d, fonts);
        head.DrawTitle(d.m_PageWidth / 2, title);
        if (!IsSheetDrawn(d)) {
            head.DrawNotDrawn(d.m_PageWidth / 2);
            return true;
        }
        origin = QPoint(0, d.m_Param.m_yTopOfs + d.m_Param.m_yTitleHeight);
        d.m_FirstGroup = 0;
        d.m_LastGroup = int(d.m_GroupSizes.size()) - 1;
        d.m_Page = KoPrint{0, d.m_RoundCnt, 0, int(d.m_Names.size())};
    }
    if (d.m_PlayMode == kGroupPlan)
        DrawGroupSheet(canvas, d, fonts, title, origin);
    else
        DrawSwissSheet(canvas, d, fonts, title, origin);
    return true;
}

}  // namespace zor::drawsheets
