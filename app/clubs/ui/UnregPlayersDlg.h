#pragma once
#include "ui/UiOnly.h"
// "Nicht in click-TT registrierte Spieler" (267): after an export, the players
// whose results were left out; only "OK", centred.

#include "exchange/UnregPlayersRequest.h"

#include "players/ui/PlayersDlg.h"

class CUnregPlayersDlg : public CPlayersDlg
{
    Q_OBJECT
public:
    explicit CUnregPlayersDlg(const UnregPlayersRequest& request, QWidget* parent = nullptr);

    void ResizeControls(int cx, int cy) override;

protected:
    bool OnInitDialog() override;

private:
    const UnregPlayersRequest& m_r;
};
