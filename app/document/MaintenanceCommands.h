#pragma once
// The document's maintenance commands apart from the windows they need: the
// page the options sheet opens on, and the repair of the database with its
// backup first and its update hint.

#include <QString>

#include <functional>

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

    // The page for the active view's run-time class name (exact; empty: no
    // active view); a tournament without kind always opens on page 0.
    static int OptionsStartPage(int tourneyKind, const QString& activeViewClass);

    // What a repair publishes: 0xF00A in team tournaments, 0x700A otherwise.
    static long RepairHint(int tourneyKind);

    // The repair command: wait cursor; createBackup (the backup before an
    // import) and nothing more when it returns 0; repair; message 16761;
    // the repair hint. An engine error of the repair is shown and ends it
    // (false).
    static bool RepairDatabase(CZorDocument* doc, const std::function<int()>& createBackup,
                               const std::function<void()>& repair);
};
