#pragma once
#include "ui/UiOnly.h"
// The split frame of the teams: the list of teams above, the players of the
// selected team below. Its views come with the teams' subsystem; until then
// the frame has no views to create and its template is not offered.

#include "shell/ui/SplitChildFrame.h"

class CSplitTeamsFrame : public CSplitChildFrame
{
    Q_OBJECT
public:
    using ViewFactory = std::function<CView*()>;

    explicit CSplitTeamsFrame(QWidget* parent = nullptr);

    // The views of the two rows, registered by the subsystem that builds them.
    static void SetViewFactories(ViewFactory teams, ViewFactory players);
    static bool HasViews();

    void CreatePaneViews(int cx, int cy, CCreateContext* context) override;
};
