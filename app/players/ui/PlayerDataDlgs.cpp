#include "players/ui/PlayerDataDlgs.h"
#include "players/ui/ClubNotFndInListDlg.h"
#include "players/ui/InconsValueDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "stringids/playerdata.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

// --- Similar names ----------------------------------------------------------

CSimClubDlg::CSimClubDlg(SimilarClubRequest& request, QWidget* parent) : CDialog(IDD_PD_SIM_CLUB, parent), m_r(request)
{
    MapNotify(IDC_PD_LIST, LBN_SELCHANGE, [this] { CheckRadioButton(IDC_PD_USE_CHOSEN, IDC_PD_KEEP_TYPED, IDC_PD_USE_CHOSEN); });
    MapNotify(IDC_PD_LIST, LBN_DBLCLK, [this] { OnOK(); });
}

bool CSimClubDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    setWindowTitle(zor::LoadString(m_r.cities ? IDS_PD_SIM_CITY_TITLE : IDS_PD_SIM_CLUB_TITLE));
    SetDlgItemText(IDC_PD_ENTRY, zor::LoadString(m_r.cities ? IDS_PD_SIM_CITY_TEXT : IDS_PD_SIM_CLUB_TEXT).arg(m_r.typed));
    auto* list = GetDlgItem<QListWidget>(IDC_PD_LIST);
    list->addItems(m_r.names);
    list->setCurrentRow(m_r.names.isEmpty() ? -1 : 0);
    CheckRadioButton(IDC_PD_USE_CHOSEN, IDC_PD_KEEP_TYPED, m_r.names.isEmpty() ? IDC_PD_KEEP_TYPED : IDC_PD_USE_CHOSEN);
    return true;
}

void CSimClubDlg::OnOK()
{
    auto* list = GetDlgItem<QListWidget>(IDC_PD_LIST);
    m_r.useChosen = IsDlgButtonChecked(IDC_PD_USE_CHOSEN) && list->currentItem();
    m_r.chosen = m_r.useChosen ? list->currentItem()->text() : QString();
    EndDialog(IDOK);
}

// --- Club parameters --------------------------------------------------------

CClubParamDlg::CClubParamDlg(ClubParamRequest& request, QWidget* parent) : CDialog(IDD_PD_CLUB_PARAM, parent), m_r(request)
{
}

bool CClubParamDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_PD_NAME, m_r.name);
    auto* box = GetDlgItem<QComboBox>(IDC_PD_FEDERATION);
    box->addItems(m_r.federations);
    box->setCurrentText(m_r.federation);
    SetDlgItemText(IDC_PD_REGION, m_r.region);
    SetDlgItemText(IDC_PD_DISTRICT, m_r.district);
    box->setFocus();  // the name is given; the federation is the first thing to enter
    return false;
}

void CClubParamDlg::OnOK()
{
    m_r.federation = GetDlgItemText(IDC_PD_FEDERATION).trimmed();
    m_r.region = GetDlgItemText(IDC_PD_REGION).trimmed();
    m_r.district = GetDlgItemText(IDC_PD_DISTRICT).trimmed();
    EndDialog(IDOK);
}

void RegisterPlayerDataDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<SimilarClubRequest>([](SimilarClubRequest& r) {
        CSimClubDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    port.RegisterDialog<NameNotInListRequest>([](NameNotInListRequest& r) {
        CNotFndInListDlg dlg(IDD_PD_NAME_NOT_FOUND, r.entry, r.proposals, AfxGetMainWnd());
        dlg.m_nChosen = r.chosen;
        const int result = dlg.DoModal();
        r.chosen = result == IDOK ? dlg.m_nChosen : -1;
        return result;
    });
    port.RegisterDialog<ClubNotInListRequest>([](ClubNotInListRequest& r) {
        CClubNotFndInListDlg dlg(r.entry, r.proposals, AfxGetMainWnd());
        dlg.m_nChosen = r.chosen;
        dlg.m_nChoice = r.choice;
        const int result = dlg.DoModal();
        r.chosen = result == IDOK ? dlg.m_nChosen : -1;
        r.choice = dlg.m_nChoice;
        return result;
    });
    port.RegisterDialog<ClubParamRequest>([](ClubParamRequest& r) {
        CClubParamDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    RegisterInconsValueDialogs(port);
}
