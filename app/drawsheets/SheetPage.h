#pragma once
// The page a sheet painter lays out: which part of the sheet it shows and
// the layout fitting gave it. The printing steps choose it
// (LayoutSheetPagePart), on the screen and a monitor the painter itself;
// the painter owns it while it lays the page out. The facts read from the
// file and the user's options (CMatchPlanData) never hold it: fitting a page
// changes the page's layout, never the sheet's parameters, so every device
// lays out from the same parameters and laying out again gives the same.

#include "drawsheets/MatchPlanData.h"

#include <QList>

#include <optional>

namespace zor::drawsheets {

struct CSheetPage
{
    // A single-elimination page, or a Swiss page (first round, end round,
    // first row, end row); a double-elimination page's winners' part.
    KoPrint ko;
    // A double-elimination page; the whole sheet on the screen.
    DoubleKoPrint doubleKo;
    // The groups of a group page (indexes, last inclusive).
    int firstGroup = 0;
    int lastGroup = -1;
    // On a monitor: which of the sheet's pages it shows; the painter takes
    // the page part from it.
    int monitorPage = 0;
    // The layout in force on the page: the sheet's parameters as fitting the
    // page to its room left them; empty while nothing fitted it.
    std::optional<CMatchplanParam> fitted;

    const CMatchplanParam& Layout(const CMatchPlanData& data) const { return fitted ? *fitted : data.device.m_Param; }
    // The page's own layout to fit, begun from the sheet's parameters.
    CMatchplanParam& Fitted(const CMatchPlanData& data)
    {
        if (!fitted)
            fitted = data.device.m_Param;
        return *fitted;
    }
};

}  // namespace zor::drawsheets
