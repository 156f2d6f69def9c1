/*
 * Rewrites a set-score cell's text into the score notation, touching the control only when the
 * text differs.
 */
#include "foundation/controls/EditSet.h"

#include "foundation/controls/ScoreNotation.h"

CEditSet::CEditSet(CCtrlElem* owner) : CEditEx(owner)
{}

void CEditSet::CheckAndUpdate()
{
    const QString normal = zor::NormalizeSetScore(text());
    if (normal != text())
        setText(normal);
}
