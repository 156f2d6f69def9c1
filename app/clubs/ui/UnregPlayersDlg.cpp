#include "clubs/ui/UnregPlayersDlg.h"
#include "ResourceIds.h"

#include "ui/ListCtrl.h"

#include <QTimer>

CUnregPlayersDlg::CUnregPlayersDlg(const UnregPlayersRequest& request, QWidget* parent)
    : CPlayersDlg(IDD_PO_UNREGISTERED, nullptr, parent), m_r(request)
{
    m_strSection = QStringLiteral("DialogUnregPlayers");
}

bool CUnregPlayersDlg::OnInitDialog()
{
    CPlayersDlg::OnInitDialog();
    CListCtrl* list = List();
    for (int i = 0; i < m_r.players.size(); ++i) {
        const int row = list->InsertItem(i, m_r.competitions.value(i));
        list->SetItemText(row, 1, m_r.players[i]);
    }
    FitColumnWidths();
    // Once shown the list has its real width (a stored placement may make it larger).
    QTimer::singleShot(0, this, [this] { FitColumnWidths(); });
    return true;
}

void CUnregPlayersDlg::ResizeControls(int cx, int cy)
{
    CPlayersDlg::ResizeControls(cx, cy);
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->move((cx - ok->width()) / 2, ok->y());
}
