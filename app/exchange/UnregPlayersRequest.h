#pragma once
// The players an export left out because they are not registered in the
// federation's system ("Nicht in click-TT registrierte Spieler", 267): one
// row per entry, the competition shown above its first player. It only informs.

#include "port/DialogRequest.h"

#include <QStringList>

struct UnregPlayersRequest
{
    static constexpr const char* kDialog = "CUnregPlayersDlg";
    // Ends with IDOK.

    QStringList competitions;  // in: per row, empty below a competition's first row
    QStringList players;       // in: per row

    template <class Wire> void Inputs(Wire& w)
    {
        w("competitions", competitions);
        w("players", players);
    }
    template <class Wire> void Answers(Wire&) {}
};
