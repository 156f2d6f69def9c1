#pragma once
// Decisions of the game lists that need no widget: which update hints make a
// list refill, when a hint must wait for an open cell editor, which menu
// commands a tournament kind does not have, and the column commands that
// show or hide one column.

#include "games/GameColumns.h"

#include <QList>

namespace gamelist {

// Whether a hint changes what a game list shows (bits 0xDE or 0x20F800).
bool HintRefills(long hint);

// A refill asked for while a cell editor is open waits: the rows stay and the
// list is marked; the refill runs when the edit ends.
class CRefreshGate
{
public:
    enum Action { Ignore, FillNow, Marked };
    Action OnHint(long hint, bool editorOpen);
    // The edit ended: whether a marked refill must run now (the mark is cleared).
    bool TakeMark();
    bool RefreshNeeded() const { return m_bRefreshNeeded; }

private:
    bool m_bRefreshNeeded = false;
};

// Commands the frame menu and the context menus leave out for a tournament kind.
QList<unsigned> CommandsRemovedFor(int tourneyKind);

// The column one of the show/hide commands toggles; -1 for another command.
int ColumnOfCommand(unsigned command);
unsigned CommandOfColumn(int column);

// The hidden mask of the set columns after "3/5/7 Sätze" (sets 3, 5 or 7):
// the same choice again hides every set column.
unsigned SetColumnsAfter(unsigned hidden, int sets);

// A standard or important column set given to a sibling list: the set becomes mask plus the bits
// of keep it had. The callable list passes its set without its own columns (10, 11) and the
// current and finished lists keep theirs (12 to 19); the others pass theirs without 12 to 19 to
// the callable list, which keeps 10 and 11, and whole to each other.
struct SiblingSet
{
    unsigned mask = 0;
    unsigned keep = 0;
};
SiblingSet SetForSibling(ListKind from, ListKind to, unsigned set);

// A list's column display as another list takes it over ("SyncColumns").
struct ColumnDisplay
{
    ListKind kind = Callable;
    unsigned hidden = 0;
    unsigned all = 0;  // the offered columns
    unsigned standard = 0;
    unsigned important = 0;
    QList<int> order;  // logical columns in display order
};
// Self after taking over other's display: the shared columns (2, 3, 4, 5, 7,
// 9) as other shows them; the callable list's "Aufrufbar" and "Gedruckt" and
// the set columns of the others follow other's column set when other is of
// the other family (all offered columns shown: shown; exactly its standard or
// important set: self's own standard or important set; else unchanged), the
// set columns of the current and finished lists each other's. The order:
// other's shared order followed by self's own columns, or the whole order
// between the current and the finished list of one length.
ColumnDisplay TakeOverColumns(const ColumnDisplay& self, const ColumnDisplay& other);

}  // namespace gamelist
