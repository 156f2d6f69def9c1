/*
 * Supplies the exchange player list with its template and layout name, and keeps its two buttons
 * centred as a pair on resizing.
 */
#include "clubs/ui/NewNotImpPlayersDlg.h"
#include "ResourceIds.h"

CNewNotImpPlayersDlg::CNewNotImpPlayersDlg(const NewNotImpPlayersRequest& request, QWidget* parent)
    : CExchangePlayersDlg(IDD_PO_RUNNING_COMPS, QStringLiteral("DialogNewNotImpPlayers"), request.competitions,
                          request.players, parent)
{}

void CNewNotImpPlayersDlg::ResizeControls(int cx, int cy)
{
    CExchangePlayersDlg::ResizeControls(cx, cy);
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    if (!ok || !cancel)
        return;
    // The base class has placed the buttons by now. Widths of 80, a gap of 10 and cx 400 make a
    // pair of 170, with OK at 115 and Cancel at 205.
    const int gap = cancel->x() - (ok->x() + ok->width());
    const int pair = ok->width() + gap + cancel->width();
    ok->move((cx - pair) / 2, ok->y());
    cancel->move(ok->x() + ok->width() + gap, ok->y());
}
