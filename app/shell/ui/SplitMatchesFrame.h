#pragma once
#include "ui/UiOnly.h"
// The window of the game lists: three rows, the callable games above, the
// games at a table in the middle, the finished games below, each a third of
// the height until the user moves the bars (kept in "ViewMatches").

#include "shell/ui/SplitChildFrame.h"

class CSplitMatchesFrame : public CSplitChildFrame
{
    Q_OBJECT
public:
    explicit CSplitMatchesFrame(QWidget* parent = nullptr);

    // The three lists of the document's tournament kind; none for another kind.
    void CreatePaneViews(int cx, int cy, CCreateContext* context) override;
};
