#include "shell/ui/SplitTeamsFrame.h"

CSplitTeamsFrame::CSplitTeamsFrame(ViewFactory teams, ViewFactory players, QWidget* parent)
    : CSplitChildFrame(2, QStringLiteral("ViewTeams"), parent), m_teams(std::move(teams)), m_players(std::move(players))
{}

void CSplitTeamsFrame::CreatePaneViews(int, int, CCreateContext* context)
{
    CreatePaneView(0, context, m_teams);
    CreatePaneView(1, context, m_players);
}
