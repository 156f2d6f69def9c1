#pragma once
// The players an export left out because they are not registered in the
// federation's system ("Nicht in click-TT registrierte Spieler", 267). It only
// informs.

#include "exchange/CompetitionPlayersRequest.h"

struct UnregPlayersDialog
{
    static constexpr const char* kDialog = "CUnregPlayersDlg";
    // Ends with IDOK.
};

using UnregPlayersRequest = CompetitionPlayersRequest<UnregPlayersDialog>;
