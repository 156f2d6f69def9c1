#pragma once
// "Zusatzparameter für Mannschafts-Wettbewerbe" after the first federation
// import into a team tournament: the kind of teams and the tables per team
// match. The dialog writes the tournament on OK.

#include "port/DialogRequest.h"

class CZorDocument;

struct TeamKindConfRequest
{
    static constexpr const char* kDialog = "CTeamKindConfDlg";

    CZorDocument* doc = nullptr;  // in: the program's document

    template <class Wire> void Inputs(Wire& w) { w("Doc", doc); }
    template <class Wire> void Answers(Wire&) {}
};
