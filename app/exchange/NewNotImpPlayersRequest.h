#pragma once
// The new players of an import whose competitions are running or finished
// ("Neue Spieler für laufende oder abgeschlossene Wettbewerbe", 270): one row
// per entry, the competition shown above its first player.

#include "port/DialogRequest.h"

#include <QStringList>

struct NewNotImpPlayersRequest
{
    static constexpr const char* kDialog = "CNewNotImpPlayersDlg";
    // IDOK ("Ignorieren"): the import goes on without them; IDCANCEL ends it.

    QStringList competitions;  // in: per row, empty below a competition's first row
    QStringList players;       // in: per row

    template <class Wire> void Inputs(Wire& w)
    {
        w("competitions", competitions);
        w("players", players);
    }
    template <class Wire> void Answers(Wire&) {}
};
