#pragma once
// Small shared pieces of the line-up classes and the match sheets: the
// play-system counts of a code, the team of an entry, the "NoTeamDouble"
// profile value and the row labels.

#include "games/lineups/LineupLayout.h"

#include <QString>

class CZorDocument;

namespace zor::lineups {

// The counts of a play system; false (and the default counts) when the code names none.
bool LoadPlayCounts(CZorDocument* doc, int code, PlayCounts& counts);
// The counts of a play system a team match is played in: the program document's own
// check and message where it answers it, else the message of an unknown system here.
bool CheckPlaySystem(CZorDocument* doc, int code, PlayCounts& counts);
// The team of a competition entry; 0 when there is none.
long TeamOfEntry(CZorDocument* doc, long entryID);
// "ViewMatches"/"NoTeamDouble": doubles are not played, so pairs are neither edited nor checked.
bool NoTeamDoubles();
// The label of a row ("Einzel A1", "Doppel B", "J Einzel 2"); letter ' ' for none. The second
// row of a double or mixed pair has none.
QString RowLabel(CZorDocument* doc, const CLineupLayout& layout, int row, short groupCode, char letter);

}  // namespace zor::lineups
