#include "clubs/ui/NewNotImpPlayersDlg.h"
#include "ResourceIds.h"

#include "ui/ListCtrl.h"

#include <QTimer>

CNewNotImpPlayersDlg::CNewNotImpPlayersDlg(const NewNotImpPlayersRequest& request, QWidget* parent)
    : CPlayersDlg(IDD_PO_RUNNING_COMPS, nullptr, parent), m_r(request)
{
    m_strSection = QStringLiteral("DialogNewNotImpPlayers");
}

bool CNewNotImpPlayersDlg::OnInitDialog()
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

void CNewNotImpPlayersDlg::ResizeControls(int cx, int cy)
{
    CPlayersDlg::ResizeControls(cx, cy);
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    if (!ok || !cancel)
        return;
    const int gap = cancel->x() - (ok->x() + ok->width());
    const int pair = ok->width() + gap + cancel->width();
    ok->move((cx - pair) / 2, ok->y());
    cancel->move(ok->x() + ok->width() + gap, ok->y());
}
