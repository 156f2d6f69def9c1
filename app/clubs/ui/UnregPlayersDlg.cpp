/*
 * Passes the request's competitions and players to the shared exchange dialog, and centres the OK
 * button once the base class has laid out the rest.
 */
#include "clubs/ui/UnregPlayersDlg.h"
#include "ResourceIds.h"

CUnregPlayersDlg::CUnregPlayersDlg(const UnregPlayersRequest& request, QWidget* parent)
    : CExchangePlayersDlg(IDD_PO_UNREGISTERED, QStringLiteral("DialogUnregPlayers"), request.competitions,
                          request.players, parent)
{}

void CUnregPlayersDlg::ResizeControls(int cx, int cy)
{
    CExchangePlayersDlg::ResizeControls(cx, cy);
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->move((cx - ok->width()) / 2, ok->y());
}
