/*
 * Enters the views and dialogs for clubs and teams in the shell's registry. Views are entered as
 * factories, so each call of a factory builds a new view. The dialogs sit in a callback that
 * receives the UI port, and none of them is bound before the registry runs it. The handlers
 * written out here show their dialog modally, copy a choice back into the request where there is
 * one, and return the modal result.
 */
#include "clubs/ui/ClubsRegistration.h"
#include "ResourceIds.h"

#include "clubs/CorrectClubRequest.h"
#include "clubs/InconsPlayersRequest.h"
#include "clubs/WrongClubRequest.h"
#include "clubs/ui/AssignPlayersDlg.h"
#include "clubs/ui/ClubParamsDlg.h"
#include "clubs/ui/ClubsView.h"
#include "clubs/ui/ClickTTPage.h"
#include "clubs/ui/FederationPage.h"
#include "clubs/ui/InconsDoubleDlg.h"
#include "clubs/ui/PlayersWithInconsAgeDlg.h"
#include "clubs/ui/PlayersWithInconsTTRDlg.h"
#include "clubs/ui/RenameTeamsDlg.h"
#include "clubs/ui/SimClub2Dlg.h"
#include "clubs/ui/TeamsView.h"
#include "players/ui/NotFndInListDlg.h"
#include "clubs/ui/XmlImportDialogs.h"
#include "players/ui/PlayerDataDlgs.h"

#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "ui/UiRegistry.h"

namespace clubs {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddView(ViewKind::Teams, [] { return new CTeamsView; });
    registry.AddView(ViewKind::Clubs, [] { return new CClubsView; });
    registry.AddDialogs([](zor::QtUiPort& port) {
        RegisterAssignPlayersDialog(port);
        RegisterRenameTeamsDialog(port);
        RegisterInconsDoubleDialog(port);
        RegisterSimilarNameDialogs(port);
        zor::exchange::RegisterXmlImportDialogs(port);
        port.RegisterDialog<zor::clubs::CorrectClubRequest>([](zor::clubs::CorrectClubRequest& r) {
            // The request carries the choice both ways: r.chosen goes into the dialog before
            // DoModal and comes back only on IDOK. Any other result sets it to -1, so after a
            // cancel the caller's earlier index is gone.
            CNotFndInListDlg dlg(IDD_CORRECT_CLUB, r.entry, r.candidates, AfxGetMainWnd());
            dlg.m_nChosen = r.chosen;
            const int result = dlg.DoModal();
            r.chosen = result == IDOK ? dlg.m_nChosen : -1;
            return result;
        });
        port.RegisterDialog<zor::clubs::WrongClubRequest>([](zor::clubs::WrongClubRequest& r) {
            CNotFndInListDlg dlg(IDD_WRONG_CLUB, r.entry, r.candidates, AfxGetMainWnd());
            dlg.m_nChosen = r.chosen;
            const int result = dlg.DoModal();
            r.chosen = result == IDOK ? dlg.m_nChosen : -1;
            return result;
        });
        // Shown without a parent, as the import asks before any window of the new file is up.
        port.RegisterDialog<zor::clubs::InconsPlayersRequest>([](zor::clubs::InconsPlayersRequest& r) {
            // The dialogs get only a pointer to this local list, so it has to live until DoModal
            // has returned.
            const QList<players::PersonInfo> rows = r.Rows();
            if (r.kind == zor::clubs::InconsPlayersRequest::TTR) {
                CPlayersWithInconsTTRDlg dlg;
                dlg.m_pPersons = &rows;
                return int(dlg.DoModal());
            }
            CPlayersWithInconsAgeDlg dlg;
            dlg.m_pPersons = &rows;
            return int(dlg.DoModal());
        });
        // The club parameters of a new club are decided here, with the federation's lists.
        zor::clubs::RegisterClubParamsDialog(port);
        zor::clubs::RegisterFederationPage();
        zor::exchange::RegisterClickTTPage();
    });
}

}  // namespace clubs
