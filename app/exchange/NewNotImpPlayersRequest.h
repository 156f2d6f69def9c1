#pragma once
// The new players of an import whose competitions are running or finished
// ("Neue Spieler für laufende oder abgeschlossene Wettbewerbe", 270).

#include "exchange/CompetitionPlayersRequest.h"

struct NewNotImpPlayersDialog
{
    static constexpr const char* kDialog = "CNewNotImpPlayersDlg";
    // IDOK ("Ignorieren"): the import goes on without them; IDCANCEL ends it.
};

using NewNotImpPlayersRequest = CompetitionPlayersRequest<NewNotImpPlayersDialog>;
