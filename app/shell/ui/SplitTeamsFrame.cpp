/*
 * Joins two views, made by factories from outside, in one split frame and lets the active view
 * follow the keyboard focus. The application's focus signal leads to followFocus, which looks up
 * the pane in m_panes, the list that also supplies the window title.
 */
#include "shell/ui/SplitTeamsFrame.h"

#include "ui/View.h"

#include <QApplication>

CSplitTeamsFrame::CSplitTeamsFrame(ViewFactory teams, ViewFactory players, QWidget* parent)
    : CSplitChildFrame(2, QStringLiteral("ViewTeams"), parent), m_teams(std::move(teams)), m_players(std::move(players))
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
}

CSplitTeamsFrame::~CSplitTeamsFrame()
{
    // The panes going with the frame move the focus: no longer followed.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void CSplitTeamsFrame::CreatePaneViews(int, int, CCreateContext* context)
{
    // A null view is appended too, so the index in m_panes stays equal to the row.
    m_panes << CreatePaneView(0, context, m_teams) << CreatePaneView(1, context, m_players);
}

void CSplitTeamsFrame::OnUpdateFrameTitle()
{
    // value(0) gives null while the panes are not yet created; the base class then sets the title.
    CView* teams = m_panes.value(0);
    if (teams && !teams->windowTitle().isEmpty())
        setWindowTitle(teams->windowTitle());
    else
        CSplitChildFrame::OnUpdateFrameTitle();
}

void CSplitTeamsFrame::followFocus(QWidget* now)
{
    // Focus is null when the application loses it; the last active pane then stays active.
    if (!now)
        return;
    // The focus is often in a child of the pane, so ancestors count as well.
    for (const QPointer<CView>& pane : std::as_const(m_panes))
        if (pane && (pane == now || pane->isAncestorOf(now))) {
            if (GetActiveView() != pane)
                SetActiveView(pane);
            return;
        }
}
