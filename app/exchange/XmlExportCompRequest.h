#pragma once
// The competition chooser of the federation file's export ("Spielergebnisse
// in xml-Datei speichern - Wettbewerbe selektieren", 352): which
// competitions the file covers and what it is for in the federation's system.

#include "port/DialogRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

struct XmlExportCompRequest
{
    static constexpr const char* kDialog = "CXmlExportCompDlg";
    // Ends with IDOK or IDCANCEL.

    enum Purpose { ImportResults = 0, DeleteResults = 1 };

    QStringList compTexts;  // in: the tournament's competitions
    QList<int> compIds;
    bool offerDelete = false;  // in: "Ergebnisse löschen" is offered (mini championships only)

    QList<int> ids;               // out: the chosen competitions, in list order
    int purpose = ImportResults;  // out

    template <class Wire> void Inputs(Wire& w)
    {
        w("compTexts", compTexts);
        w("compIds", compIds);
        w("offerDelete", offerDelete);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("ids", ids);
        w("purpose", purpose);
    }
};
