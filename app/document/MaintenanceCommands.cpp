#include "MaintenanceCommands.h"

#include "dao/DaoException.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "port/UiPort.h"

int CMaintenanceCommands::OptionsStartPage(int tourneyKind, const QString& activeViewClass)
{
    if (tourneyKind == 0)
        return PAGE_PARTICIPANTS;
    static const QList<QPair<const char*, int>> pages{
        {"CIndivPlayersView", PAGE_PARTICIPANTS},  {"CTeamPlayersView", PAGE_PARTICIPANTS},
        {"CTeamsView", PAGE_PARTICIPANTS},         {"CTeamPlayersSubView", PAGE_PARTICIPANTS},
        {"CEvaluationView", PAGE_DRAW},            {"CCallGamesView", PAGE_GAMES},
        {"CCallTeamMatchesView", PAGE_GAMES},      {"CCurrGamesView", PAGE_GAMES},
        {"CCurrTeamMatchesView", PAGE_GAMES},      {"CResultGamesView", PAGE_GAMES},
        {"CResultTeamMatchesView", PAGE_GAMES},    {"CMatchPlanDisplayView", PAGE_SCHEDULE},
        {"CClubsView", PAGE_FEDERATION},           {"CDocumentFormView", PAGE_FORM},
        {"CEntryFeeFormView", PAGE_FORM},
    };
    for (const auto& page : pages)
        if (activeViewClass == QLatin1String(page.first))
            return page.second;
    return PAGE_GAMES;
}

long CMaintenanceCommands::RepairHint(int tourneyKind)
{
    return tourneyKind == 3 ? 0xF00A : 0x700A;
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
    AfxMessageBox(16761, MB_OK | MB_ICONINFORMATION);
    doc->ExecUpdateAllViews(nullptr, RepairHint(doc->GetTourneyKind()));
    zor::UiPort().EndWaitCursor();
    return true;
}
