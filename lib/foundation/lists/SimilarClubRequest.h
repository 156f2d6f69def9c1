#pragma once
// The question of similar club names, asked wherever a typed or imported
// club is not found in the lists; app/players/ui answers it with a dialog.

#include "port/DialogRequest.h"

#include <QString>
#include <QStringList>

// Similar club (or city) names for a typed one (199). After IDOK with
// useChosen the chosen name replaces the typed one; IDOK without it keeps
// the typed name.
struct SimilarClubRequest
{
    static constexpr const char* kDialog = "CSimClubDlg";

    QString typed;           // in
    QStringList names;       // in
    bool cities = false;     // in: the names are places (mini championships)
    bool useChosen = false;  // out
    QString chosen;          // out

    template <class Wire> void Inputs(Wire& w)
    {
        w("Typed", typed);
        w("Names", names);
        w("Cities", cities);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("UseChosen", useChosen);
        w("Chosen", chosen);
    }
};
