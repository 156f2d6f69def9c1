#pragma once
#include "ui/UiOnly.h"
// "Nicht in click-TT registrierte Spieler" (267): after an export, the players
// whose results were left out; only "OK", centred.

#include "clubs/ui/ExchangePlayersDlg.h"
#include "exchange/UnregPlayersRequest.h"

class CUnregPlayersDlg : public CExchangePlayersDlg
{
    Q_OBJECT
public:
    explicit CUnregPlayersDlg(const UnregPlayersRequest& request, QWidget* parent = nullptr);

    void ResizeControls(int cx, int cy) override;
};
