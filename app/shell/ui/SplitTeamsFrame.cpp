#include "shell/ui/SplitTeamsFrame.h"

namespace {
CSplitTeamsFrame::ViewFactory g_teams;
CSplitTeamsFrame::ViewFactory g_players;
}  // namespace

CSplitTeamsFrame::CSplitTeamsFrame(QWidget* parent) : CSplitChildFrame(2, QStringLiteral("ViewTeams"), parent)
{
}

void CSplitTeamsFrame::SetViewFactories(ViewFactory teams, ViewFactory players)
{
    g_teams = std::move(teams);
    g_players = std::move(players);
}

bool CSplitTeamsFrame::HasViews()
{
    return g_teams && g_players;
}

void CSplitTeamsFrame::CreatePaneViews(int, int, CCreateContext* context)
{
    CreatePaneView(0, context, g_teams);
    CreatePaneView(1, context, g_players);
}
