#pragma once
#include "ui/UiOnly.h"
// "Neue Spieler für laufende oder abgeschlossene Wettbewerbe" (270): the
// player list of an import with "Ignorieren" (the import goes on without
// them) and "Abbrechen", the two buttons centred together.

#include "clubs/ui/ExchangePlayersDlg.h"
#include "exchange/NewNotImpPlayersRequest.h"

class CNewNotImpPlayersDlg : public CExchangePlayersDlg
{
    Q_OBJECT
public:
    explicit CNewNotImpPlayersDlg(const NewNotImpPlayersRequest& request, QWidget* parent = nullptr);

    void ResizeControls(int cx, int cy) override;
};
