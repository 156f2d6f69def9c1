#pragma once
// A competition of a federation interface file that the tournament lacks
// while it has similar ones ("Wettbewerb nicht gefunden", 269): added as
// new, or it replaces the chosen similar competition. Rows carry four
// texts: name, age group, power class without TTR, TTR range.

#include "port/DialogRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

struct SimCompRequest
{
    static constexpr const char* kDialog = "CSimCompDlg";
    // IDOK with chosen 0: add as new; IDOK with an id: replace it; IDCANCEL ends the import.

    QStringList missing;    // in: the four texts of the competition of the file
    QStringList similar;    // in: four texts per similar competition, row after row
    QList<int> similarIds;  // in: their identifiers
    int chosen = 0;         // out: the competition to replace (0: none)

    template <class Wire> void Inputs(Wire& w)
    {
        w("missing", missing);
        w("similar", similar);
        w("similarIds", similarIds);
    }
    template <class Wire> void Answers(Wire& w) { w("chosen", chosen); }
};
