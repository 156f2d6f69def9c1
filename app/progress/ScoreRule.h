#pragma once
// One rule for a typed score, wherever it is typed: a game list's cell, the
// result dialog and a team match sheet read the text with one parser (the
// short notation first, then "a : b" with up to three digits a side) and
// refuse the same fault with the same message. A game score whose winner has
// not the winning sets says how many are needed; the other faults of a game
// score and an unreadable text say "Ungültiges Ergebnis".

#include <QString>

namespace zor::sim {

// A typed score as read: empty, or both numbers (readable), with its normal form.
struct TypedScore
{
    bool empty = true;
    bool readable = false;
    int a = -1;
    int b = -1;
    QString normal;  // "a : b" when readable, else the text as typed
};

// A game's result in sets, the short notation taken with the winning sets.
TypedScore ReadGameText(const QString& typed, int winSets);
// A set's points.
TypedScore ReadSetText(const QString& typed);

// Why a game score is refused; empty when it is valid: both counts given, not
// equal, at most four, one of them the winning sets.
QString GameScoreRefusal(int winSets, int won, int lost);
// Why a typed game result is refused (empty: accepted, an empty text too).
QString GameTextRefusal(const QString& typed, int winSets);
// Why a typed set is refused (empty: accepted, an empty text too); setNumber counts from 1.
QString SetTextRefusal(const QString& typed, int setNumber);

}  // namespace zor::sim
