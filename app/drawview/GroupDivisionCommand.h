#pragma once
// "&Gruppeneinteilung..." of the draw view: asks the group division dialog
// for the loaded group stage and, after OK, writes the group count (renaming
// the stage between intermediate and final when it goes to or from one
// group), re-creates the empty positions when the count changed, and refills
// the lists. StoreDivision is what the dialog's OK does to the field.

#include "drawview/GroupsEditor.h"

class CGroupField;
class CZorDoc;

namespace zor::drawview {

class CDrawBoard;

class CGroupDivisionCommand
{
public:
    explicit CGroupDivisionCommand(CDrawBoard& board) : m(board) {}
    void Run();

    // The dialog's start values from the field.
    static GroupsSetup SetupOf(CGroupField& field, int nextPlayMode, bool takeOver, int nextMatchesForRanks);
    // OK: the field takes the edited division; its placed entrants move into
    // the new positions (those without a place are returned to the entrant
    // list); the following stage's counts (0 when automatic). With an
    // elimination stage following, RegardJokers is remembered in the profile
    // and in the tournament file's option word. False when the positions
    // could not be made.
    static bool StoreDivision(CGroupField& field, const CGroupsEditor& editor, bool regardJokersShown,
                              bool regardJokers);
    // "ViewEvaluation"/"RegardJokers" and bit 0x20000 of Flags1.
    static void WriteRegardJokers(CZorDoc* doc, bool on);
    static bool ReadRegardJokers();

    static constexpr int kFlags1RegardJokers = 0x20000;

private:
    CDrawBoard& m;
};

}  // namespace zor::drawview
