#include "MaintenanceCommands.h"

#include "dao/DaoException.h"
#include "docview/ViewBase.h"
#include "foundation/document/Kinds.h"
#include "foundation/document/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "port/UiPort.h"

int CMaintenanceCommands::OptionsStartPage(int tourneyKind, const CViewBase* activeView)
{
    if (tourneyKind == TOURNEY_KIND_NONE)
        return PAGE_PARTICIPANTS;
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
    if (createBackup && createBackup() == 0) {
        zor::UiPort().EndWaitCursor();
        return false;
    }
    try {
        if (repair)
            repair();
    } catch (const CDaoException& e) {
        zor::UiPort().EndWaitCursor();
        DisplayDaoException(&e);
        return false;
    }
    AfxMessageBox(IDS_REPAIR_DONE, MB_OK | MB_ICONINFORMATION);
    doc->ExecUpdateAllViews(nullptr, RepairHint(doc->GetTourneyKind()));
    zor::UiPort().EndWaitCursor();
    return true;
}
