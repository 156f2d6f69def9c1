#pragma once
#include "ui/UiOnly.h"
// The typing rules of score cells and decimal fields, as pure functions.
// The score notation itself lives in core code (foundation/util/ScoreText.h).

#include "foundation/util/ScoreText.h"

#include <QString>

namespace zor {

// Whether a typed text can still become a decimal number: digits, one ".", not
// first, and (allowNegative) a leading "-" not followed directly by ".".
bool IsDecimalTextAcceptable(const QString& text, bool allowNegative);
// After a keystroke: when the text is not acceptable, the character before the
// caret (the one just typed) is removed and the caret stays where it was.
// Returns true when the text was changed.
bool FilterDecimalInput(QString& text, int& caret, bool allowNegative);

}  // namespace zor
