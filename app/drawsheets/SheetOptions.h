#pragma once
// The display options a draw sheet uses, read from the user's settings
// (section "ViewMatchPlan", written by the draw-sheet options page): the game
// list below group grids, table marks on printouts, empty pages, start marks,
// sorting by placings; and "Settings"/"OptimizeWindowUpdates".

#include "drawsheets/MatchPlanData.h"

namespace zor::drawsheets {

// Whether an update with this hint makes a sheet read its options again:
// hint 0, or one from a draw-sheet view that changed the options.
bool IsSheetOptionsHint(long hint);
// ShowGamesBelow, ShowGamesLimit, SuppressTables, SkipEmptyPages, ShowStartTimes.
void ReadSheetOptions(SheetChoices& data);
// The options when the hint asks for them; true when they were read.
bool UpdateSheetOptions(SheetChoices& data, long hint);
// "SortForRanks": rows of groups and Swiss tables by placing.
void ReadSortForRanks(SheetChoices& data);
// "Settings"/"OptimizeWindowUpdates" (read when a sheet view opens).
void ReadOptimizeWindowUpdates(SheetChoices& data);

}  // namespace zor::drawsheets
