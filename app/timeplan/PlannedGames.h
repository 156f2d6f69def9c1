#pragma once
// The games the time grid places: every game with a start time, in the
// grid's order (start time, then ID), with what its cells show. Read by one
// statement of those columns, or taken from the list's rows when the list read
// every game of a file unchanged since: the list and the grid then read the
// games once, not twice (the grid's own read was a tenth of a first open).

#include "timeplan/GameLabel.h"
#include "timeplan/TimePlanRows.h"

#include "ole/OleDateTime.h"

#include <deque>
#include <vector>

class CDaoDatabase;

namespace zor::timeplan {

struct PlannedGame
{
    long id = 0;
    COleDateTime start;
    long table1 = 0;  // 0: none
    long table2 = 0;
    GameLabelInput label;  // abbreviation as stored (empty: none)
};

// The planned games of the file ([Games2], [TeamMatches2] with teams).
std::vector<PlannedGame> ReadPlannedGames(CDaoDatabase* db, bool team);
// The same from rows read over every game of the list (no competition chosen) of an unchanged file.
std::vector<PlannedGame> PlannedGamesOf(const std::deque<TimePlanRow>& rows);

}  // namespace zor::timeplan
