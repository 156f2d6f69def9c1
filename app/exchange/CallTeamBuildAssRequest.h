#pragma once
// "Assistent zum Bilden von Mannschaften aufrufen" (354): after the first
// federation import into a team tournament, whether the teams are to be
// built now, and whether to ask again ("In Zukunft nicht mehr starten").

#include "port/DialogRequest.h"

struct CallTeamBuildAssRequest
{
    static constexpr const char* kDialog = "CCallTeamBuildAssDlg";
    // Ends with IDYES or IDNO (closing the dialog is "Nein").

    bool never = false;  // out: "In Zukunft nicht mehr starten"

    template <class Wire> void Inputs(Wire&) {}
    template <class Wire> void Answers(Wire& w) { w("never", never); }
};
