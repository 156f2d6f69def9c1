#pragma once
#include "ui/UiOnly.h"
// The match plan view's own commands: the refresh, the display and print
// sizes (fixed steps or typed), the order of group tables, and the context
// menu's commands on the participant or game under the last click (through
// CSheetGameCommands). The view owns one; it maps its commands on the view.

class CMatchPlanDisplayView;

class CMatchPlanViewCommands
{
public:
    explicit CMatchPlanViewCommands(CMatchPlanDisplayView& view);

    // The information of the participant under the last click.
    void ShowParticipantInfo();
    // After a game command: the sheet refreshed when it changed, the game's sheet printed when asked for.
    void AfterCommand(bool changed, long printGame);

private:
    void mapSizeCommands();
    void mapSortCommands();
    void mapGameCommands();
    void askSize(bool print);

    CMatchPlanDisplayView& m_view;
};
