#pragma once
#include "ui/UiOnly.h"
// The text control of a set-score cell ("11 : 7"): shorthand is rewritten
// into the score notation before the row is committed or the focus moves on.

#include "foundation/controls/EditEx.h"

class CEditSet : public CEditEx
{
    Q_OBJECT
public:
    explicit CEditSet(CCtrlElem* owner);

    // Rewrites the text in place (see ScoreNotation.h).
    void CheckAndUpdate();

protected:
    void Normalize() override { CheckAndUpdate(); }
};
