#pragma once
#include "ui/UiOnly.h"
// The teams view's printouts: the team list (the rows as the view shows
// them, landscape when the columns need it) and the team and player list
// (the class bar's class or all classes) and the entry-fee receipts, through the players' printout on
// the print base; the commands of the view's menu.

#include "clubs/print/TeamListPrint.h"
#include "foundation/appbase/ZorPrint.h"

class CTeamsView;
class QPrinter;

namespace zor::clubs {

// What the view's list shows.
TeamListInput CollectTeamList(CTeamsView& view);
// The classes with their teams and players (the class bar's class, or all).
QList<PrintedClass> CollectTeamPlayers(CTeamsView& view);

// Onto a printer (tests: PDF); pages printed, 0 when nothing was printed.
// orientation 0: the columns decide.
int PrintTeamList(CTeamsView& view, QPrinter& printer, short orientation = 0);
int PrintTeamPlayerList(CTeamsView& view, QPrinter& printer);
// The entry-fee receipts of the teams.
int PrintTeamReceipts(CTeamsView& view, const QList<long>& teams, QPrinter& printer);

// The print and preview commands (ID_TV_PRINT_... and ID_TV_PREVIEW_...) and
// their enabling: the team list needs a team, the team and player list a
// competition, the receipts (of the selected teams that have paid) a selection.
void PrintCommand(CTeamsView& view, unsigned command);
// The receipts of these teams with preview, or printed at once.
void PrintReceiptsOf(CTeamsView& view, const QList<long>& teams, bool preview);
bool PrintCommandEnabled(CTeamsView& view, unsigned command);

}  // namespace zor::clubs
