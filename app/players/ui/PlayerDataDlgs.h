#pragma once
#include "ui/UiOnly.h"
// The dialogs of the player data commands and of the club entry by name:
// similar names (199) and the club parameters (357). The not-found dialogs
// (251, 252) and the value dialogs (247, 253) have files of their own; all
// answer their requests of players/PlayerDataRequests.h, registered here.

#include "players/PlayerDataRequests.h"

#include "players/ui/SimNameDlg.h"

#include "ui/Dialog.h"

namespace zor {
class QtUiPort;
}

// 199 "Vereinsname nicht gefunden": a typed club (or, in mini championships,
// a place) not in the lists; "Ja" adds it or takes the similar one selected.
class CSimClubDlg : public CSimNameDlg
{
    Q_OBJECT
public:
    explicit CSimClubDlg(QWidget* parent = nullptr);

    bool m_bPlaces = false;  // the names are places of a mini championship

protected:
    bool OnInitDialog() override;
};

class CClubParamDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CClubParamDlg(ClubParamRequest& request, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    ClubParamRequest& m_r;
};

void RegisterPlayerDataDialogs(zor::QtUiPort& port);
