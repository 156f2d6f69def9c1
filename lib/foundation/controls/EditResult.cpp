/*
 * Rewrites a result cell's text into the score notation, given the sets needed to win.
 */
#include "foundation/controls/EditResult.h"

#include "foundation/controls/CtrlElem.h"
#include "foundation/controls/RepListListener.h"
#include "foundation/controls/ScoreNotation.h"

CEditResult::CEditResult(CCtrlElem* owner) : CEditEx(owner)
{}

int CEditResult::GetNumWinSets() const
{
    return Owner()->IsDetached() ? 0 : Owner()->View().OnCellWinSets(Owner()->List());
}

void CEditResult::CheckAndUpdate()
{
    // setText would clear the selection and the undo history, so a text already in normal form is
    // left alone.
    const QString normal = zor::NormalizeResultScore(text(), GetNumWinSets());
    if (normal != text())
        setText(normal);
}
