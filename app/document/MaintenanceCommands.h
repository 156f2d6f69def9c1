#pragma once
// The document's maintenance commands apart from the windows they need: the
// page the options sheet opens on, and the repair of the database with its
// backup first and its update hint.

#include <QString>

#include <functional>

class CView;
class CZorDocument;

class CMaintenanceCommands
{
public:
    // Options sheet pages in tab order.
    enum Page
    {
        PAGE_PARTICIPANTS = 0,
        PAGE_DRAW = 1,
        PAGE_GAMES = 2,
        PAGE_SCHEDULE = 3,
        PAGE_FEDERATION = 4,
        PAGE_FORM = 8,
    };

    // The page the active view declares (OptionsPage), else the games page;
    // a tournament without kind always opens on the participants page.
    static int OptionsStartPage(int tourneyKind, const CView* activeView);

    // What a repair publishes: competitions, participants and the game lists;
    // in team tournaments also the teams.
    static long RepairHint(int tourneyKind);

    // The repair command: wait cursor; createBackup (the backup before an
    // import) and nothing more when it returns 0; repair; message 16761;
    // the repair hint. An engine error of the repair is shown and ends it
    // (false).
    static bool RepairDatabase(CZorDocument* doc, const std::function<int()>& createBackup,
                               const std::function<void()>& repair);
};
