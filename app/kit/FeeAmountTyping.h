#pragma once
// The entry-fee edit keeps what is typed in the form of an amount: digits,
// then at most one separator (',' or '.') with exactly two decimals. A
// separator gets "00" (or one "0") appended and selected so that the decimals
// can be typed over; anything else typed is taken out again.

#include <QString>

namespace zor::forms {

struct FeeEdit
{
    QString text;
    int selStart = 0;
    int selEnd = 0;
    bool changed = false;  // the edit must be given text and selection
};

// After the user changed the text; selStart/selEnd are the selection then
// (the caret after the typed character).
FeeEdit TypeFeeAmount(const QString& text, int selStart, int selEnd);

// Before Backspace or Delete: a selection of padded decimals takes the
// separator with it. Returns the selection's new start.
int FeeDeleteStart(const QString& text, int selStart, int selEnd);

}  // namespace zor::forms
