#pragma once
// The short notation of scores, as pure functions (no widgets): the score
// cells of the lists and the result dialog share it.
//
// Scores are written "a : b". A set (winning number from the number typed:
// 11, or n + 2 above 9) and a game result (winning number = sets to win)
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

// The game result the sets give when the game's result was left empty: the
// sets given (negative: not entered) count in order for the side with more
// points until one side has winningSets of them. false when no side gets
// there; the result's own check then judges gaps, bad sets and sets too many.
bool ResultFromSets(int winningSets, const int* sets1, const int* sets2, int count, int& won, int& lost);

}  // namespace zor
