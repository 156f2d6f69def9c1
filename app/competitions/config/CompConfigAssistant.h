#pragma once
// What the configuration assistant keeps for the competitions it generates,
// per competition type, and how its competition pages load and store a row.

#include "competitions/config/CompConfChoice.h"

namespace zor::compconf {

// Rows: singles (also the team competitions), doubles, mixed.
constexpr int kAssistantRows = 3;

struct AssistantCompConfig
{
    ChoiceState rows[kAssistantRows];
    bool generates[kAssistantRows] = {false, false, false};  // team page: row 0 = team competitions
    int teamPlaySystem = 0;                                  // the first system of the list, preselected
    int ageGroupsChosen = 0;                                 // of the six age groups
    // The team kind the team page showed when it was left, shown again when the page comes back.
    int teamKind = kNone;
};

// A row as the page shows it: nothing for a type that is not generated; the
// placement only for choices 0, 1, 4, 5; take-over and loser rounds for 3 and
// 7 (team page: 3), only loser rounds for 4 and 5.
ChoiceState RowFromAssistant(const ChoiceState& stored, bool generated, bool teamPage);
// A row with a play-system choice replaces choice, winning sets and deviation;
// take-over, loser rounds and placement only where one is chosen. False (and
// stored unchanged) without a choice.
bool RowToAssistant(const ChoiceState& row, ChoiceState& stored);

}  // namespace zor::compconf
