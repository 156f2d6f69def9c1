#pragma once
// The choice of how two-player teams are renamed: after their players or
// after their clubs (districts, regions by the team kind).

#include "port/DialogRequest.h"

struct RenameTeamsRequest
{
    static constexpr const char* kDialog = "CRenameTeamsDlg";
    static constexpr int kPlayerNames = 0;
    static constexpr int kUnitNames = 1;

    int teamKind = 0;
    int choice = kPlayerNames;  // in: preset; out: the user's choice

    template <class Wire> void Inputs(Wire& w)
    {
        w("TeamKind", teamKind);
        w("Choice", choice);
    }
    template <class Wire> void Answers(Wire& w) { w("Choice", choice); }
};
