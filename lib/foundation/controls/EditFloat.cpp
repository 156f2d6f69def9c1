/*
 * Runs a changed text, typed or set by code, through the decimal filter and writes back the
 * result.
 */
#include "foundation/controls/EditFloat.h"

#include "foundation/controls/ScoreNotation.h"

CEditFloat::CEditFloat(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &CEditFloat::filter);
}

void CEditFloat::filter()
{
    if (m_filtering)
        return;
    QString t = text();
    int caret = cursorPosition();
    if (!zor::FilterDecimalInput(t, caret, AllowsNegative()))
        return;
    // setText emits textChanged again; the flag makes that nested call return.
    m_filtering = true;
    setText(t);
    setCursorPosition(caret);
    m_filtering = false;
}
