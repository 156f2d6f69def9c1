#pragma once
#include "ui/UiOnly.h"
// The text control of a game-result cell (sets won, "3 : 1"): shorthand is
// rewritten into the score notation before the row is committed or the
// focus moves on; the winning number is the sets to win the row's game.

#include "foundation/controls/EditEx.h"

class CEditResult : public CEditEx
{
    Q_OBJECT
public:
    explicit CEditResult(CCtrlElem* owner);

    // Rewrites the text in place (see ScoreNotation.h); the value check of
    // the cell stays CEditEx::CheckAndUpdate.
    void CheckAndUpdate();
    // The sets needed to win the edited game, as the view answers; 0 without a view.
    int GetNumWinSets() const;

protected:
    void Normalize() override { CheckAndUpdate(); }
};
