#pragma once
// The choice of the competitions of a federation interface file that are
// imported ("Turnierdaten aus xml-Datei importieren - Wettbewerbe
// selektieren", 335). The texts and which of them the tournament has
// already come from CXmlImportCompChoice.

#include "port/DialogRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

struct XmlImportCompRequest
{
    static constexpr const char* kDialog = "CXmlImportCompDlg";
    // Ends with IDOK or IDCANCEL.

    QStringList texts;             // in: one line per competition of the file
    QList<int> existing;           // in: lines the tournament has ("Vorhandene"), preselected
    bool typeButtons = true;       // in: "Nur Einzel", "Nur Doppel", "Nur Mixed" enabled
    bool hasCompetitions = false;  // in: "Vorhandene" enabled
    QList<int> chosen;             // out: the chosen lines, in list order

    template <class Wire> void Inputs(Wire& w)
    {
        w("texts", texts);
        w("existing", existing);
        w("typeButtons", typeButtons);
        w("hasCompetitions", hasCompetitions);
    }
    template <class Wire> void Answers(Wire& w) { w("chosen", chosen); }
};
