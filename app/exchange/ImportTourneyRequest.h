#pragma once
// How a federation interface file is imported ("Turnierdaten von click-TT
// importieren", 261): the rule set whose TTR class ranges apply and whether
// all competitions of the file are imported, the user chooses them, or only
// the tournament's own competitions are updated. The caller stores the
// chosen rule set ("Settings"/"DefaultWO", its short name).

#include "port/DialogRequest.h"

#include <QString>
#include <QStringList>

struct ImportTourneyRequest
{
    static constexpr const char* kDialog = "CImportTourneyDlg";
    // Ends with IDOK or IDCANCEL.

    enum Choice { All = 0, Choose = 1, Update = 2 };

    QStringList federations;  // in: the federation names, in the list's order
    QString federation;       // in: preselected (empty: none); out: chosen (empty: none)
    int choice = All;         // in: 2 offers "aktualisieren" and presets it; out

    template <class Wire> void Inputs(Wire& w)
    {
        w("federations", federations);
        w("federation", federation);
        w("choice", choice);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("federation", federation);
        w("choice", choice);
    }
};
