#pragma once
// A competition's row made a one-stage elimination: no follow-up stage, no
// groups, no round count, no results taken over, no loser rounds. Two roads
// lead here and keep what differs between them as parameters: the play-mode
// command of the competitions list (a knockout or double knockout chosen) and
// the draw of a group stage left with one entrant. The record set is in edit
// mode (the caller edits and updates); nothing here asks the user.

class CCompetitionsSet;

namespace zor::entries {

struct OneStageElimination
{
    // What becomes of the stage: the row leaves its chain (the stage number goes,
    // its text stays as stored), or a first stage only loses its stage text and
    // takes its common name as the name.
    enum class Stage { LeaveChain, DropFirstStageText };
    Stage stage = Stage::DropFirstStageText;
    // The game for third place goes too.
    bool dropThirdPlace = false;
    // The name becomes the common name whatever the stage.
    bool commonName = false;
};

// Writes the fields of a one-stage elimination into the edited row (the play mode is the caller's).
void ResetToOneStageElimination(CCompetitionsSet& set, const OneStageElimination& how);

// A first stage loses its stage text and takes its common name as the name; with
// onlyWithoutGroups not while the row holds two groups or more.
void DropFirstStageText(CCompetitionsSet& set, bool onlyWithoutGroups);

}  // namespace zor::entries
