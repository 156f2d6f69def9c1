/*
 * Asks how teams are to be renamed and hands the answer back through a request object. The
 * registered handler copies the team kind and the choice into the dialog, runs it modally and
 * copies the choice back only on OK, so a cancelled request keeps the choice it came with.
 */
#include "clubs/ui/RenameTeamsDlg.h"
#include "ResourceIds.h"

#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "ui/DataExchange.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "stringids/teams.h"

CRenameTeamsDlg::CRenameTeamsDlg(QWidget* parent) : CDialog(IDD_RENAME_TEAMS, parent)
{}

bool CRenameTeamsDlg::OnInitDialog()
{
    const bool focus = CDialog::OnInitDialog();
    // Any other kind keeps the text of the dialog template.
    if (m_nTeamKind == TEAM_KIND_DISTRICTS)
        SetDlgItemText(IDC_RT_UNIT_NAMES, zor::LoadString(IDS_TV_DISTRICT_NAMES));
    else if (m_nTeamKind == TEAM_KIND_REGIONS)
        SetDlgItemText(IDC_RT_UNIT_NAMES, zor::LoadString(IDS_TV_REGION_NAMES));
    return focus;
}

void CRenameTeamsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_RT_PLAYER_NAMES, m_nChoice);
}

void RegisterRenameTeamsDialog(zor::QtUiPort& port)
{
    port.RegisterDialog<RenameTeamsRequest>([](RenameTeamsRequest& r) {
        CRenameTeamsDlg dlg(AfxGetMainWnd());
        dlg.m_nTeamKind = r.teamKind;
        dlg.m_nChoice = r.choice;
        const int result = dlg.DoModal();
        if (result == IDOK)
            r.choice = dlg.m_nChoice;
        return result;
    });
}
