#pragma once
// Taking a called game back off its table: one transaction that frees its
// tables, deletes what the call began and announces it inside, or writes
// nothing when the game changed since the user saw it. The current list and
// the draw sheet both take a call back through it.

#include <QString>

class CViewBase;
class CZorDocument;
struct ShownGame;

namespace zor::games {

struct TakeBackOutcome
{
    enum class Kind { Taken, NotCalled, Changed };
    Kind kind = Kind::NotCalled;
    QString told;  // Changed: what moved, in the user's words (told by the caller after the transaction)
};

// gameID taken back unless, since shown (may be null) and since the question
// counted playedSingles single games of a team match, a result was stored or
// more singles played; a game no longer at a table is left alone.
TakeBackOutcome TakeBackCall(CZorDocument* doc, CViewBase* sender, long gameID, const ShownGame* shown,
                             int playedSingles);

}  // namespace zor::games
