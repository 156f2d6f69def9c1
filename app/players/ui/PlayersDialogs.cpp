/*
 * Connects dialog requests from core code to the players dialogs: four groups register themselves,
 * and the handler for the filter request is written out here. That handler builds one of three
 * filter dialogs by the request's kind, copies the request's values in, runs the dialog modally
 * and copies the answers back after OK. Any other result returns before the copying, so the
 * caller's request keeps the values it came with.
 */
#include "players/ui/PlayersDialogs.h"

#include "players/PlayersFilterRequest.h"
#include "players/ui/AssignPartnersDlg.h"
#include "players/ui/FilterDlg.h"
#include "players/ui/PlayerDataDlgs.h"
#include "players/ui/PrintEntryFeeDlg.h"
#include "players/ui/SimTeamDlg.h"

#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

#include <memory>

void RegisterPlayersDialogs(zor::QtUiPort& port)
{
    RegisterAssignPartnersDialog(port);
    RegisterPlayerDataDialogs(port);
    RegisterPrintEntryFeeDialog(port);
    RegisterSimTeamDialog(port);
    port.RegisterDialog<PlayersFilterRequest>([](PlayersFilterRequest& r) {
        std::unique_ptr<CFilterDlg> dlg;
        // These two point into the dialog that dlg owns and stay null for kinds without team or
        // birth fields. Moving the unique_ptr leaves the object where it is, so they remain valid
        // until dlg goes.
        CTeamPlayersFilterDlg* teamPlayers = nullptr;
        CPlayersFilterDlg* players = nullptr;
        switch (r.kind) {
        case PlayersFilterRequest::TeamPlayers: {
            auto d = std::make_unique<CTeamPlayersFilterDlg>(r.doc, AfxGetMainWnd());
            teamPlayers = d.get();
            players = d.get();
            teamPlayers->m_strTeam = r.team;
            teamPlayers->m_lClassID = r.teamClassID;
            dlg = std::move(d);
            break;
        }
        case PlayersFilterRequest::Teams: dlg = std::make_unique<CTeamsFilterDlg>(r.doc, AfxGetMainWnd()); break;
        default: {
            auto d = std::make_unique<CIndivPlayersFilterDlg>(r.doc, AfxGetMainWnd());
            players = d.get();
            dlg = std::move(d);
            break;
        }
        }
        dlg->m_dwFilter = r.word;
        dlg->m_strClub = r.club;
        dlg->m_nTTRFrom = r.ttrFrom;
        // Capped at the dialog's own maximum: were that 3000, a request of 9999 would go in as
        // 3000, and OK would hand 3000 back.
        dlg->m_nTTRTo = qMin(r.ttrTo, dlg->m_nTTRMax);
        if (players) {
            players->m_nBirthFrom = r.birthFrom;
            players->m_nBirthTo = r.birthTo;
        }
        const int result = dlg->DoModal();
        if (result != IDOK)
            return result;
        r.word = dlg->m_dwFilter;
        r.club = dlg->m_strClub;
        r.clubID = dlg->m_lClubID;
        r.ttrFrom = dlg->m_nTTRFrom;
        r.ttrTo = dlg->m_nTTRTo;
        if (players) {
            r.birthFrom = players->m_nBirthFrom;
            r.birthTo = players->m_nBirthTo;
        }
        if (teamPlayers) {
            r.team = teamPlayers->m_strTeam;
            r.teamID = teamPlayers->m_lTeamID;
        }
        return result;
    });
}
