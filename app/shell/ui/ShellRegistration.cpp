/*
 * Fills one registry with the program's dialogs and window factories. RegisterProgramUi passes the
 * registry through the parts in turn and ends with the shell, whose RegisterUi reads back two
 * views that have to be there by then. Frames are handed over as lambdas, so a window is built
 * when its factory is called and not at registration.
 */
#include "shell/ui/ShellRegistration.h"

#include "assistant/ui/AssistantRegistration.h"
#include "clubs/ui/ClubsRegistration.h"
#include "competitions/ui/CompetitionsRegistration.h"
#include "drawfields/ui/DrawFieldsRegistration.h"
#include "drawsheets/ui/DrawSheetsRegistration.h"
#include "drawview/ui/DrawViewRegistration.h"
#include "forms/ui/FormsRegistration.h"
#include "document/ui/ExchangeRegistration.h"
#include "games/ui/GamesRegistration.h"
#include "monitors/ui/MonitorsRegistration.h"
#include "placings/ui/PlacingsRegistration.h"
#include "players/ui/PlayersRegistration.h"
#include "printing/ui/PrintingRegistration.h"
#include "shell/ui/ShellDialogs.h"
#include "shell/ui/SplitMatchesFrame.h"
#include "shell/ui/SplitTeamsFrame.h"
#include "timeplan/ui/TimePlanRegistration.h"
#include "tournament/ui/TournamentRegistration.h"

#include "foundation/document/ViewKinds.h"
#include "ui/UiRegistry.h"

namespace zor::shell {

void RegisterProgramUi(CUiRegistry& registry)
{
    ::tournament::RegisterUi(registry);
    ::players::RegisterUi(registry);
    ::competitions::RegisterUi(registry);
    ::drawfields::RegisterUi(registry);
    ::drawview::RegisterUi(registry);
    ::drawsheets::RegisterUi(registry);
    ::games::RegisterUi(registry);
    ::exchange::RegisterUi(registry);
    ::printing::RegisterUi(registry);
    ::assistant::RegisterUi(registry);
    ::placings::RegisterUi(registry);
    ::forms::RegisterUi(registry);
    ::clubs::RegisterUi(registry);
    ::timeplan::RegisterUi(registry);
    ::drawsheets::RegisterUi(registry);
    ::monitors::RegisterUi(registry);
    // Must stay last: it looks up the teams and players views, and looked up too early they would
    // leave the split teams frame unregistered.
    RegisterUi(registry);
}

void RegisterUi(CUiRegistry& registry)
{
    registry.AddDialogs(RegisterShellDialogs);
    // One window of the three game lists; which lists it holds follows the tournament kind.
    auto matches = [] { return static_cast<CMDIChildWnd*>(new CSplitMatchesFrame); };
    // Both view kinds share one factory, because the frame picks its lists from the document when
    // its panes are created.
    registry.AddFrame(ViewKind::CallGames, matches);
    registry.AddFrame(ViewKind::CallTeamMatches, matches);
    CUiRegistry::ViewFactory teams = registry.View(ViewKind::Teams);
    CUiRegistry::ViewFactory players = registry.View(ViewKind::TeamPlayersSub);
    // An empty factory means that the view was not registered; then no split frame is added for
    // the teams. The lambda keeps its own copies of both factories, since it runs after this
    // function has returned.
    if (teams && players)
        registry.AddFrame(ViewKind::Teams, [teams, players] {
            return static_cast<CMDIChildWnd*>(new CSplitTeamsFrame(teams, players));
        });
}

}  // namespace zor::shell
