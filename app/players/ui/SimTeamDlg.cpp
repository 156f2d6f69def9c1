/*
 * Connects the request for a similar team with the similar-name dialog, using its own template;
 * RunSimilarChoice carries the names in and the answer out.
 */
#include "players/ui/SimTeamDlg.h"
#include "ResourceIds.h"

#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

CSimTeamDlg::CSimTeamDlg(QWidget* parent) : CSimNameDlg(IDD_TP_SIM_TEAM, parent)
{}

void RegisterSimTeamDialog(zor::QtUiPort& port)
{
    port.RegisterDialog<SimilarTeamRequest>([](SimilarTeamRequest& r) {
        CSimTeamDlg dlg(AfxGetMainWnd());
        return RunSimilarChoice(dlg, r);
    });
}
