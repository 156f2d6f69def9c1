#pragma once
// The group division dialog, asked by the draw view's "&Gruppeneinteilung...".
// The dialog works on copies; on OK it has stored the new division in the
// field (CGroupDivisionCommand::StoreDivision). Tests answer it with scripted
// results or run the dialog itself.

#include "port/DialogRequest.h"

class CGroupField;

struct GroupsRequest
{
    static constexpr const char* kDialog = "CGroupsDlg";

    CGroupField* field = nullptr;  // in: the stage's group field
    int nextPlayMode = -1;         // in: PLAY_MODE_* of the following stage, -1 none
    bool takeOver = false;         // in: ranking games
    int nextMatchesForRanks = -1;  // in
    int topPlayers = 0;            // in: entrants ticked as directly qualified

    template <class Wire> void Inputs(Wire& w)
    {
        w("Field", field);
        w("NextPlayMode", nextPlayMode);
        w("TakeOver", takeOver);
        w("NextMatchesForRanks", nextMatchesForRanks);
        w("TopPlayers", topPlayers);
    }
    template <class Wire> void Answers(Wire&) {}
};
