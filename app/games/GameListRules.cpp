/*
 * Works out refills, menu commands and column masks for the game lists from its arguments alone;
 * only the refresh gate keeps state. In the masks bit n stands for logical column n, and in a
 * hidden mask a set bit means the column is not shown.
 */
#include "games/GameListRules.h"
#include "ResourceIds.h"

#include "games/GameListCommandIds.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"

namespace gamelist {

bool HintRefills(long hint)
{
    constexpr long kShown = hint::Competitions | hint::Clubs | hint::Participants | hint::CompParticipants |
                            hint::Games | hint::Results | hint::EntryNames;                         // 0xDE
    constexpr long kLists = hint::Tables | hint::GameLists | hint::Teams | hint::sender::GameList;  // 0x20F800
    return (hint & kShown) != 0 || (hint & kLists) != 0;
}

// Several hints during one edit leave a single mark, so TakeMark asks for one refill when the edit
// ends, however many came in.
CRefreshGate::Action CRefreshGate::OnHint(long hint, bool editorOpen)
{
    if (!HintRefills(hint))
        return Ignore;
    if (editorOpen) {
        m_bRefreshNeeded = true;
        return Marked;
    }
    return FillNow;
}

bool CRefreshGate::TakeMark()
{
    const bool marked = m_bRefreshNeeded;
    m_bRefreshNeeded = false;
    return marked;
}

QList<unsigned> CommandsRemovedFor(int tourneyKind)
{
    using namespace gamecmd;
    if (tourneyKind == TOURNEY_KIND_TEAM)
        return {ID_GL_PRINT_REFEREE, ID_GL_PREVIEW_REFEREE, ID_GL_OPTIONS_REFEREE, ID_GL_SETS3,
                ID_GL_SETS5,         ID_GL_SETS7,           ID_GL_SETS_HIDE};
    return {ID_GL_PRINT_SHEETS, ID_GL_PREVIEW_SHEETS, ID_GL_OPTIONS_SHEETS,
            ID_GL_ENTER_RESULT, ID_GL_DELETE_LINEUPS, ID_GL_SETS_TEAM};
}

int ColumnOfCommand(unsigned command)
{
    switch (command) {
    case ID_GL_COL_COMPETITION: return ColCompetition;
    case ID_GL_COL_GROUP: return ColGroup;
    case ID_GL_COL_ROUND: return ColRound;
    case ID_GL_COL_MATCHNUM: return ColMatchNum;
    case ID_GL_COL_STARTTIME: return ColStartTime;
    case ID_GL_COL_CALLABLE: return ColCallable;
    case ID_GL_COL_PRINTED: return ColPrinted;
    case ID_GL_SETS_TEAM: return ColSet1;
    default: return -1;
    }
}

unsigned CommandOfColumn(int column)
{
    // Searches through ColumnOfCommand, so the pairs are kept in one place. The loop relies on the
    // competition command having the lowest and the printed command the highest id of the range; 0
    // means none matched.
    for (unsigned c = ID_GL_COL_COMPETITION; c <= ID_GL_COL_PRINTED; ++c)
        if (ColumnOfCommand(c) == column)
            return c;
    return 0;
}

// Example: the callable list's set 0xCBC goes to the current list as mask 0x0BC with keep 0xFF000,
// so the receiver's result columns stay as they were.
SiblingSet SetForSibling(ListKind from, ListKind to, unsigned set)
{
    constexpr unsigned kCallableOwn = 0xC00;  // "Aufrufbar", "Gedruckt"
    constexpr unsigned kResultOwn = 0xFF000;  // result and set columns
    constexpr unsigned kWithoutResults = 0xFFF00FFF;
    if (from == Callable)
        return {set & ~kCallableOwn, kResultOwn};
    if (to == Callable)
        return {set & kWithoutResults, kCallableOwn};
    return {set, 0};
}

ColumnDisplay TakeOverColumns(const ColumnDisplay& self, const ColumnDisplay& other)
{
    constexpr unsigned kShared = 0x2BC;       // columns 2, 3, 4, 5, 7 and 9
    constexpr unsigned kCallableOwn = 0xC00;  // "Aufrufbar", "Gedruckt"
    ColumnDisplay out = self;
    // Limited to self.all, so bits of columns this list does not offer stay untouched. Example
    // with all shared columns offered: self 0x00C and other 0x200 give 0x200.
    out.hidden = (self.hidden & ~(kShared & self.all)) | (other.hidden & kShared & self.all);
    // The kind's own columns: "Aufrufbar" and "Gedruckt", or the set columns.
    const unsigned own = (self.kind == Callable ? kCallableOwn : kSetColumns) & self.all;
    const bool acrossFamilies = (self.kind == Callable) != (other.kind == Callable);
    if (acrossFamilies) {
        const unsigned shown = other.all & ~other.hidden;
        unsigned ownHidden = self.hidden & own;
        // The order matters: a list showing everything counts as such even if that equals its
        // standard set. A set matching none of the three leaves the own columns as they were.
        if ((other.all & other.hidden) == 0)
            ownHidden = 0;
        else if (shown == other.standard)
            ownHidden = own & ~self.standard;
        else if (shown == other.important)
            ownHidden = own & ~self.important;
        out.hidden = (out.hidden & ~own) | ownHidden;
    } else {
        out.hidden = (out.hidden & ~own) | (other.hidden & own);
    }
    if (!acrossFamilies) {
        // Orders of different length cannot be taken over whole, so self keeps its own.
        if (other.order.size() == self.order.size())
            out.order = other.order;
        return out;
    }
    // Other's order of the columns both have, then self's own columns in their order.
    QList<int> order;
    // Example: self 0, 1, 2, 10, 11 and other 2, 0, 1, 12 give 2, 0, 1, 10, 11. The contains tests
    // drop duplicates and columns self lacks, and the second loop makes sure no column of self is
    // lost.
    for (int c : other.order)
        if (c >= 0 && c < ColCallable && self.order.contains(c) && !order.contains(c))
            order << c;
    for (int c : self.order)
        if (!order.contains(c))
            order << c;
    out.order = order;
    return out;
}

unsigned SetColumnsAfter(unsigned hidden, int sets)
{
    // Bits to hide: columns 16 to 19 for three sets, 18 and 19 for five, none for seven. Example:
    // choosing 3 while exactly 0xF0000 is hidden hides all set columns.
    const unsigned wanted = sets == 3 ? 0xF0000u : sets == 5 ? 0xC0000u : 0u;
    const unsigned current = hidden & kSetColumns;
    const unsigned sets_ = current == wanted ? kSetColumns : wanted;
    return (hidden & ~kSetColumns) | sets_;
}

}  // namespace gamelist
