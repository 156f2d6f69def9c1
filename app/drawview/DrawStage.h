#pragma once
// The loaded stage of the draw board as one value: what a load read
// (CStageLoader); the board replaces it whole on the next load and never
// changes it in between.

#include "drawview/DrawCommands.h"

namespace zor::drawview {

// What the board read of the competition, its previous stage and its field
// when it loaded them (CStageLoader).
struct DrawStage
{
    // The competition row
    int compType = 0;
    int playMode = 0;
    int teamPlaySystem = -1;  // team tourneys only (the line-up check of "Starten")
    long classID = 0;         // team tourneys only
    bool hasNextPlayMode = false;
    int nextMatchesForRanks = 0;
    bool takesOverResults = false;
    bool topPlayersQualified = false;

    // The previous stage: a follow-up stage's qualifiers come from it
    bool followUp = false;
    long prevCompID = 0;
    bool losersStage = false;  // filled from the losers of the previous stage

    // The field
    FieldClass fieldClass = FieldClass::Ko;
    // Swiss in groups only: every group at the same round, and the smallest
    // round count stored for the groups (or the chosen group): no group is
    // drawn past its own last round.
    bool groupsLevel = true;
    int lowestRoundCount = 0;
};

}  // namespace zor::drawview
