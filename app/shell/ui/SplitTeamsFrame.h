#pragma once
#include "ui/UiOnly.h"
// The split frame of the teams: the list of teams above, the players of the
// selected team below. Its two views come from the parts of the program that
// build them; until both are there the frame is not offered.

#include "shell/ui/SplitChildFrame.h"

class CSplitTeamsFrame : public CSplitChildFrame
{
    Q_OBJECT
public:
    using ViewFactory = std::function<CView*()>;

    CSplitTeamsFrame(ViewFactory teams, ViewFactory players, QWidget* parent = nullptr);

    void CreatePaneViews(int cx, int cy, CCreateContext* context) override;

private:
    ViewFactory m_teams;
    ViewFactory m_players;
};
