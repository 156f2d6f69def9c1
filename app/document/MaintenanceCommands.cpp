/*
 * Decides which options page opens first, which changes a repair announces, and runs the repair
 * itself. The repair goes through backup, repair, announcement and commit in that order, and a
 * failure at one step keeps the later ones from running.
 */
#include "MaintenanceCommands.h"

#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "docview/ViewBase.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"

int CMaintenanceCommands::OptionsStartPage(int tourneyKind, const CViewBase* activeView)
{
    if (tourneyKind == TOURNEY_KIND_NONE)
        return PAGE_PARTICIPANTS;
    // A negative page means that the view has none of its own.
    if (activeView && activeView->OptionsPage() >= 0)
        return activeView->OptionsPage();
    return PAGE_GAMES;
}

long CMaintenanceCommands::RepairHint(int tourneyKind)
{
    const long changed = hint::Competitions | hint::Participants | hint::GameLists;
    return tourneyKind == TOURNEY_KIND_TEAM ? changed | hint::Teams : changed;
}

bool CMaintenanceCommands::RepairDatabase(CZorDocument* doc, const std::function<int()>& createBackup,
                                          const std::function<void()>& repair)
{
    zor::UiPort().BeginWaitCursor();
    // An empty function skips the backup and the repair goes on; only a backup that returns 0
    // stops it.
    if (createBackup && createBackup() == 0) {
        zor::UiPort().EndWaitCursor();
        return false;
    }
    // The views hear of the repair after its message, as one update.
    CUpdatesHeld held(doc);
    try {
        CDaoTransaction trans(doc->GetDatabase());
        if (repair)
            repair();
        // Announced before the commit: if either the repair or this throws an engine error, the
        // commit is not reached.
        doc->AnnounceChange(RepairHint(doc->GetTourneyKind()));
        trans.Commit();
    } catch (const CDaoException& e) {
        // The wait cursor goes before the error is shown; every way out has to end it.
        zor::UiPort().EndWaitCursor();
        DisplayDaoException(&e);
        return false;
    }
    AfxMessageBox(IDS_REPAIR_DONE, MB_OK | MB_ICONINFORMATION);
    zor::UiPort().EndWaitCursor();
    return true;
}
