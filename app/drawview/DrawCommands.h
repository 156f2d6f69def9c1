#pragma once
// The draw view's choice of a draw field by play mode, and the table of
// when its draw commands are enabled. Both are plain rules on plain inputs.

namespace zor::drawview {

enum class FieldClass {
    Ko,           // single elimination (and any unknown play mode)
    Groups,       // round-robin groups
    DoubleKo,     // double elimination
    Swiss,        // Swiss system without a next play mode
    SwissGroups,  // Swiss system in groups (a next play mode)
};

FieldClass FieldClassFor(int playMode, bool hasNextPlayMode);
bool IsGroupFieldClass(FieldClass c);
bool IsSwissFieldClass(FieldClass c);

struct CommandInputs
{
    bool commandsEnabled = true;  // false while the step dialog is open
    bool hasField = false;
    bool entrantRows = false;
    bool positionRows = false;
    bool drawEmpty = true;
    bool hasParticipants = false;  // ReadCompetition() > 0
    FieldClass field = FieldClass::Ko;
    // Swiss only:
    int shownRound = 0;
    int currentRound = 0;
    int groupIndex = 0;           // 0: "Alle Gruppen" or no groups
    int lowestRoundCount = 0;     // Swiss in groups
    bool groupsLevel = true;      // every group at the same round
    bool takenOverRound = false;  // the shown round holds taken-over results
    int fieldRound = 0;           // the field's current round (of the chosen group)
};

struct CommandState
{
    bool start = false;  // "Starten" and the step-by-step draw
    bool takeOver = false;
    bool remove = false;  // "Löschen"
    bool roundCount = false;
    bool refresh = false;
};

CommandState EnabledCommands(const CommandInputs& in);

}  // namespace zor::drawview
