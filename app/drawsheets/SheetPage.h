#pragma once
// The page a sheet painter lays out: which part of the sheet it shows and
// what fitting the page gave its columns. The printing steps choose it
// (LayoutSheetPagePart), on the screen and a monitor the painter itself;
// the painter owns it while it lays the page out. The facts read from the
// file and the user's options (CMatchPlanData) never hold it.

#include "drawsheets/MatchPlanData.h"

#include <QList>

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
    // A printed single-elimination page with the name column: the widths of
    // its later columns (rounds 1, 2, ...) when they differ (each gave the
    // name column what it could spare); empty: m_xWidth each.
    QList<int> laterWidths;
    // On a monitor: which of the sheet's pages it shows; the painter takes
    // the page part from it.
    int monitorPage = 0;
};

}  // namespace zor::drawsheets
