#pragma once
// What a new play mode does to a competition's second stage. The record set
// is in edit mode (the caller edits and updates); nothing here asks the user.

class CCompetitionsSet;
class CZorDoc;

namespace compview {

// The settings of both stages back to the defaults of the record's play mode
// (an edit in the list changed it).
void ResetStageSettings(CCompetitionsSet& set);

// The changes of the play-mode commands: a group stage keeps or gets a
// knockout final stage with the same winning sets, Swiss keeps a knockout
// second stage but drops a group one, knockout drops the second stage.
// Sets PlayMode too.
void ApplyPlayModeCommand(CCompetitionsSet& set, int playMode);

// After the configuration dialog (or its settings pasted): a first-stage competition played in one stage
// (knockout, double knockout, Swiss without a following stage) is named by its common name, without stage
// text and groups; every competition but a Swiss one has no round count.
void SettleConfiguredStages(CCompetitionsSet& set);

// Clears the qualification marks of the competition's entries; true when one
// was set (the caller then checks the participant count after committing).
bool ResetQualified(CZorDoc& doc, long compID);

}  // namespace compview
