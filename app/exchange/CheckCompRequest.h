#pragma once
// After a successful import that created competitions ("Wettbewerbe
// überprüfen", 353): whether they are to be checked once more, and whether
// the question is to be asked again ("In Zukunft nicht mehr überprüfen").

#include "port/DialogRequest.h"

struct CheckCompRequest
{
    static constexpr const char* kDialog = "CCheckCompDlg";
    // Ends with IDYES or IDNO (IDCANCEL when closed otherwise).

    bool never = false;  // out: "In Zukunft nicht mehr überprüfen"

    template <class Wire> void Inputs(Wire&) {}
    template <class Wire> void Answers(Wire& w) { w("never", never); }
};
