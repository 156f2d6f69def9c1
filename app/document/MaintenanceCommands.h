#pragma once
// The document's maintenance commands apart from the windows they need: the
// page the options sheet opens on, and the repair of the database with its
// backup first and its update hint.

#include <QString>

#include <functional>

class CViewBase;
class CZorDocument;

class CMaintenanceCommands
{
public:
    // Options sheet pages in tab order; a view returns its page from
    // CViewBase::OptionsPage (the views named here; the others open on the games page).
    enum Page {
        PAGE_PARTICIPANTS = 0,  // CIndivPlayersView, CTeamPlayersView, CTeamsView, CTeamPlayersSubView
        PAGE_DRAW = 1,          // CEvaluationView
        PAGE_GAMES = 2,         // the game lists
        PAGE_SCHEDULE = 3,      // CMatchPlanDisplayView
        PAGE_FEDERATION = 4,    // CClubsView
        PAGE_FORM = 8,          // CDocumentFormView, CEntryFeeFormView
    };

    // The page the active view declares (OptionsPage), else the games page;
    // a tournament without kind always opens on the participants page.
    static int OptionsStartPage(int tourneyKind, const CViewBase* activeView);

    // What a repair publishes: competitions, participants and the game lists;
    // in team tournaments also the teams.
    static long RepairHint(int tourneyKind);

    // The repair command: wait cursor; createBackup (the backup before an
    // import) and nothing more when it returns 0; repair; message IDS_REPAIR_DONE;
    // the repair hint. An engine error of the repair is shown and ends it
    // (false).
    static bool RepairDatabase(CZorDocument* doc, const std::function<int()>& createBackup,
                               const std::function<void()>& repair);
};
