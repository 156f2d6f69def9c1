#pragma once
// The round count of a Swiss stage, asked by the draw view when a stage
// without rounds is loaded and by "Rundenanzahl...". The program answers it
// with the small round-count dialog (drawview/ui), tests with scripted answers.

#include "port/DialogRequest.h"

#include <QString>

struct RoundCountRequest
{
    static constexpr const char* kDialog = "CRoundCntDlg";

    QString group;  // in: Swiss in groups: "Alle Gruppen" or "Gruppe n"; else empty
    int value = 1;  // in and out (after IDOK)
    int min = 1;    // in
    int max = 1;    // in

    template <class Wire> void Inputs(Wire& w)
    {
        w("Group", group);
        w("Value", value);
        w("Min", min);
        w("Max", max);
    }
    template <class Wire> void Answers(Wire& w) { w("Value", value); }
};
