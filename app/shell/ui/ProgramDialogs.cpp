/*
 * Hands the UI port to each program area in turn, so that the area can register its dialogs there.
 * A new area's registration belongs in this one list.
 */
#include "shell/ui/ProgramDialogs.h"

#include "assistant/ui/ClassSplitDlg.h"
#include "assistant/ui/PutTogetherDlg.h"
#include "competitions/classes/ui/ClassDialogs.h"
#include "competitions/view/ui/EnterEntryFeeDlg.h"
#include "drawfields/ui/ExchangeRoundsDlg.h"
#include "drawview/ui/RoundCountDlg.h"
#include "games/lineups/ui/LineupDialogs.h"
#include "games/results/ui/GameDialogs.h"
#include "players/ui/PlayersDialogs.h"
#include "printing/ui/PrintDialogs.h"
#include "shell/ui/ShellDialogs.h"
#include "tournament/ui/TourneyDialogs.h"

void RegisterProgramDialogs(zor::QtUiPort& port)
{
    // Does more than its name says: it also registers the shell's pages of the options dialog.
    RegisterShellDialogs(port);
    RegisterTourneyDialogs(port);
    RegisterCompViewDialogs(port);
    RegisterClassDialogs(port);
    RegisterDrawFieldDialogs(port);
    RegisterDrawViewDialogs(port);
    RegisterPlayersDialogs(port);
    RegisterGameResultDialogs(port);
    RegisterLineupDialogs(port);
    RegisterPrintingDialogs(port);
    RegisterPutTogetherDialog(port);
    RegisterSplitDialogs(port);
}
