#include "players/ui/SimTeamDlg.h"

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

#include <QListWidget>

CSimTeamDlg::CSimTeamDlg(SimilarTeamRequest& request, QWidget* parent) : CDialog(kTemplate, parent), m_r(request)
{
    MapNotify(kList, LBN_SELCHANGE, [this] {
        if (QWidget* chosen = GetDlgItem(kChosen))
            chosen->setEnabled(true);
        CheckRadioButton(kNew, kChosen, kChosen);
    });
    MapNotify(kList, LBN_DBLCLK, [this] { OnOK(); });
}

bool CSimTeamDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(kEntry, zor::FormatString(IDS_TP_SIM_TEAM_TEXT, m_r.typed));
    GetDlgItem<QListWidget>(kList)->addItems(m_r.names);
    CheckRadioButton(kNew, kChosen, kNew);
    // A similar team can be taken once one is selected.
    GetDlgItem(kChosen)->setEnabled(false);
    return true;
}

void CSimTeamDlg::OnOK()
{
    auto* list = GetDlgItem<QListWidget>(kList);
    m_r.useChosen = IsDlgButtonChecked(kChosen) && list->currentItem();
    m_r.chosen = m_r.useChosen ? list->currentItem()->text() : QString();
    EndDialog(IDOK);
}

void RegisterSimTeamDialog(zor::QtUiPort& port)
{
    port.RegisterDialog<SimilarTeamRequest>([](SimilarTeamRequest& r) {
        CSimTeamDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
}
