#pragma once
#include "ui/UiOnly.h"
// The typing rules of score cells and decimal fields, as pure functions.
//
// Scores are written "a : b". A set cell (winning number from the number
// typed: 11, or n + 2 above 9) and a result cell (winning number = sets to win)
// accept shorthand:   +n or n -> W : n     -n -> n : W     a,b  a.b  a;b  a:b  a b -> a : b
// Anything else stays as typed; a text already in the notation comes out the same.

#include <QString>

#include <functional>

namespace zor {

// Rewrites shorthand; winning(n) gives the winning number for the typed number n.
QString NormalizeScore(const QString& text, const std::function<int(int n)>& winning);
// A set's points: 11, or two more than the loser's points above 9.
QString NormalizeSetScore(const QString& text);
// A game's result in sets, with the sets needed to win.
QString NormalizeResultScore(const QString& text, int winningSets);

// Whether a typed text can still become a decimal number: digits, one ".", not
// first, and (allowNegative) a leading "-" not followed directly by ".".
bool IsDecimalTextAcceptable(const QString& text, bool allowNegative);
// After a keystroke: when the text is not acceptable, the character before the
// caret (the one just typed) is removed and the caret stays where it was.
// Returns true when the text was changed.
bool FilterDecimalInput(QString& text, int& caret, bool allowNegative);

}  // namespace zor
