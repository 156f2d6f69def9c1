#pragma once
// What stands on a game's result: the games its winner and loser went on
// to, the next Swiss round drawn from it, a follow-up or loser stage filled
// from the placings it decided. Every place that deletes a result asks
// here, inside the deleting transaction, so a result is never taken away
// from under a later game another computer has just called.

#include <QString>

class CZorDocument;

namespace resultdependents {

// The message that refuses deleting the game's result, naming what depends
// on it; empty when nothing does.
QString Refusal(CZorDocument* doc, long gameID);

// How many single games of a team match already hold a result (they are
// lost when the match is taken back).
int PlayedSingles(CZorDocument* doc, long teamMatchID);

}  // namespace resultdependents
