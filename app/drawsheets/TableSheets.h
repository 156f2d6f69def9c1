#pragma once
// The group and Swiss sheets drawn whole, for callers that show one sheet
// without paging (the sheet renderer tool): on the screen as the view draws
// them; on a printing canvas the title, then every group or the whole Swiss
// table below it from the canvas's origin.

#include "canvas/Canvas.h"
#include "drawsheets/MatchPlanData.h"

#include <QString>

namespace zor::drawsheets {

class CSheetFonts;

// False (nothing drawn) for other plan types.
bool DrawTableSheet(zor::canvas::ICanvas& canvas, CMatchPlanData& data, CSheetFonts& fonts, const QString& title);

}  // namespace zor::drawsheets
