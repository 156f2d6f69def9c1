#pragma once
// The shape of the requests that list players by competition, one row per
// entry, the competition shown above its first player. Both lists differ
// only in their dialog, which Dialog names (its kDialog).

#include "port/DialogRequest.h"

#include <QStringList>

template <class Dialog> struct CompetitionPlayersRequest
{
    static constexpr const char* kDialog = Dialog::kDialog;

    QStringList competitions;  // in: per row, empty below a competition's first row
    QStringList players;       // in: per row

    template <class Wire> void Inputs(Wire& w)
    {
        w("competitions", competitions);
        w("players", players);
    }
    template <class Wire> void Answers(Wire&) {}
};
