#pragma once
#include "ui/UiOnly.h"
// A view that shows one competition at a time and can be told from another
// view which one to show (the game lists send the draw-sheet view the
// competition of the chosen game). The view implements this; the sender finds
// it among the document's views.

class ICompetitionShowingView
{
public:
    virtual ~ICompetitionShowingView() = default;
    // Shows the competition; false when the view does not offer it.
    virtual bool ShowCompetition(long compID) = 0;
};
