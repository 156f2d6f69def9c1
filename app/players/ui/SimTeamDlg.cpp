#include "players/ui/SimTeamDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "stringids/players3.h"

#include <QListWidget>

CSimTeamDlg::CSimTeamDlg(SimilarTeamRequest& request, QWidget* parent) : CDialog(IDD_TP_SIM_TEAM, parent), m_r(request)
{
    MapNotify(IDC_TP_SIM_LIST, LBN_SELCHANGE, [this] {
        if (QWidget* chosen = GetDlgItem(IDC_TP_SIM_CHOSEN))
            chosen->setEnabled(true);
        CheckRadioButton(IDC_TP_SIM_NEW, IDC_TP_SIM_CHOSEN, IDC_TP_SIM_CHOSEN);
    });
    MapNotify(IDC_TP_SIM_LIST, LBN_DBLCLK, [this] { OnOK(); });
}

bool CSimTeamDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_TP_SIM_ENTRY, zor::FormatString(IDS_TP_SIM_TEAM_TEXT, m_r.typed));
    GetDlgItem<QListWidget>(IDC_TP_SIM_LIST)->addItems(m_r.names);
    CheckRadioButton(IDC_TP_SIM_NEW, IDC_TP_SIM_CHOSEN, IDC_TP_SIM_NEW);
    // A similar team can be taken once one is selected.
    GetDlgItem(IDC_TP_SIM_CHOSEN)->setEnabled(false);
    return true;
}

void CSimTeamDlg::OnOK()
{
    auto* list = GetDlgItem<QListWidget>(IDC_TP_SIM_LIST);
    m_r.useChosen = IsDlgButtonChecked(IDC_TP_SIM_CHOSEN) && list->currentItem();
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
