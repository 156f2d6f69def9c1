#pragma once
// What the interactive draw-sheet view tells the options page: its plan type,
// the kind of its competition and whether it sorts group rows by placings.
// The view implements it; the page finds it among the document's views.

namespace zor::drawsheets {

class ISheetViewFacts
{
public:
    virtual ~ISheetViewFacts() = default;
    // PLAY_MODE_* of the shown competition (0 when none).
    virtual int SheetPlanType() const = 0;
    // The layout configuration's kind index: 0 singles, 1 doubles and mixed, 2 team.
    virtual int SheetKindIndex() const = 0;
    virtual bool SheetSortsForRanks() const = 0;
};

}  // namespace zor::drawsheets
