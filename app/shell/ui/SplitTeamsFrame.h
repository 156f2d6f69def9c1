#pragma once
#include "ui/UiOnly.h"
// The split frame of the teams: the list of teams above, the players of the
// selected team below. Its two views come from the parts of the program that
// build them; until both are there the frame is not offered. The pane the
// user works in (the one holding the focus) is the frame's active view, so
// its menu and tool bar are shown.

#include "shell/ui/SplitChildFrame.h"

#include <QPointer>

class CSplitTeamsFrame : public CSplitChildFrame
{
    Q_OBJECT
public:
    using ViewFactory = std::function<CView*()>;

    CSplitTeamsFrame(ViewFactory teams, ViewFactory players, QWidget* parent = nullptr);
    ~CSplitTeamsFrame() override;

    void CreatePaneViews(int cx, int cy, CCreateContext* context) override;
    // The window keeps the teams' name whichever pane is active.
    void OnUpdateFrameTitle() override;

private:
    void followFocus(QWidget* now);

    ViewFactory m_teams;
    ViewFactory m_players;
    QList<QPointer<CView>> m_panes;
};
