#include "drawsheets/TableSheets.h"

#include "drawsheets/GroupSheetPainter.h"
#include "drawsheets/SheetOverview.h"
#include "drawsheets/SwissSheetPainter.h"

namespace zor::drawsheets {

namespace {

// Paper: the title over the page, the not-drawn text or the sheet below it.
template <class Painter> bool tablePrintHead(Painter& painter, const CMatchPlanData& d, const QString& title)
{
    const CMatchplanParam& p = d.m_Param;
    painter.SetOrigin(0, 0);
    painter.DrawTitle(d.m_PageWidth / 2, title);
    if (!IsSheetDrawn(d)) {
        painter.DrawNotDrawn(d.m_PageWidth / 2);
        return false;
    }
    painter.SetOrigin(0, p.m_yTopOfs + p.m_yTitleHeight);
    return true;
}

}  // namespace

bool DrawTableSheet(zor::canvas::ICanvas& canvas, CMatchPlanData& d, CSheetFonts& fonts, const QString& title)
{
    const bool paper = canvas.IsPrinting();
    if (d.m_PlayMode == kGroupPlan) {
        CGroupSheetPainter painter(canvas, d, fonts);
        if (paper) {
            d.m_FirstGroup = 0;
            d.m_LastGroup = int(d.m_GroupSizes.size()) - 1;
            if (!tablePrintHead(painter, d, title))
                return true;
        }
        painter.DrawGroupPlan(title);
        return true;
    }
    if (d.m_PlayMode == kSwissPlan) {
        CSwissSheetPainter painter(canvas, d, fonts);
        if (paper) {
            d.m_Page = KoPrint{0, d.m_RoundCnt, 0, int(d.m_Names.size())};
            if (!tablePrintHead(painter, d, title))
                return true;
        }
        painter.DrawSwissPlan(title);
        return true;
    }
    return false;
}

}  // namespace zor::drawsheets
