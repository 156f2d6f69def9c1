#pragma once
#include "ui/UiOnly.h"
// The match plan view's own commands: the refresh, the display and print
// sizes (fixed steps or typed), the order of group tables, and the context
// menu's commands on the participant or game under the last click (through
// CSheetGameCommands). The view owns one; it maps its commands through the
// view's command map and works over IMatchPlanHost; a game's sheet asked for
// after a command goes to the view's printing.

#include "kit/ui/CommandMap.h"

namespace zor::drawsheets {
class IMatchPlanHost;
}
class CMatchPlanPrinting;

class CMatchPlanViewCommands
{
public:
    CMatchPlanViewCommands(zor::drawsheets::IMatchPlanHost& view, CMatchPlanPrinting& printing,
                           const zor::kit::CommandMap& map);

    // The information of the participant under the last click.
    void ShowParticipantInfo();
    // After a game command: the sheet refreshed when it changed, the game's sheet printed when asked for.
    void AfterCommand(bool changed, long printGame);

private:
    void mapSizeCommands(const zor::kit::CommandMap& map);
    void mapSortCommands(const zor::kit::CommandMap& map);
    void mapGameCommands(const zor::kit::CommandMap& map);
    void askSize(bool print);

    zor::drawsheets::IMatchPlanHost& m_view;
    CMatchPlanPrinting& m_printing;
};
