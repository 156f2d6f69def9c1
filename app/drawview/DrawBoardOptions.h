#pragma once
// The draw options the board works with, read again at the view's first
// update and whenever the draw options change: the seeding mode of follow-up
// and final stages and the club-match rule of group stages. A changed seeding
// mode empties the seeding list of a loaded follow-up stage without group
// field (the list was made by the former rule); in team tournaments the
// teams' TTR values are computed again by the changed options.

class CZorDoc;

namespace zor::drawview {

class CDrawBoard;

// "SetModeFinalKO"; without TTR values regarded a 0 (by TTR) becomes 2 for
// mini championships and 1 otherwise.
int ReadSeedingMode(CZorDoc* doc);

// optionsChanged: the draw options were changed (false: the view's first update).
void ReadBoardOptions(CDrawBoard& board, bool optionsChanged);

}  // namespace zor::drawview
