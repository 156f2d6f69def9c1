/*
 * Works on a copy of the three lists' widths and returns it, leaving the caller's value as it was.
 * One entry point derives the common width from the widths already there, the other is handed it
 * by the drag. The first must equalise the columns of its own list before copying, since the
 * copies carry the equalised values. A column without a width is never given one here.
 */
#include "games/GameColumnWidths.h"

#include <QList>

namespace gamelist {

namespace {

// How many of the given widths equal w.
int cwShared(int w, const QList<int>& widths)
{
    int n = 0;
    for (int other : widths)
        n += other == w ? 1 : 0;
    return n;
}

// Gives columns a and b of list self the width of the one of the two that the
// fewest of the pair's widths in the lists share (a on a tie).
void cwEqualPair(ListWidths& w, ListKind self, int a, int b)
{
    ColumnWidths& own = w.list[self];
    // Both must be shown: operator[] below would insert a width for a hidden column, which would
    // then count as shown.
    if (!own.contains(a) || !own.contains(b))
        return;
    QList<int> all;
    for (const ColumnWidths& l : w.list)
        for (int c : {a, b})
            if (l.contains(c))
                all << l.value(c);
    // With 250 and 300 in this list and 250 four times in the other two, 300 counts once and 250
    // five times, so both columns become 300.
    const int width = cwShared(own.value(b), all) < cwShared(own.value(a), all) ? own.value(b) : own.value(a);
    own[a] = own[b] = width;
}

// Makes the same choice over the set columns of two lists. With seven shown in each, set 3 at 60
// and the other 13 widths at 45, column 15 wins with a count of 1. The strict comparison keeps the
// leftmost column on a tie.
void cwEqualSets(ListWidths& w, ListKind self, ListKind other)
{
    ColumnWidths& own = w.list[self];
    QList<int> all;
    for (ListKind k : {self, other})
        for (int c = ColSet1; c <= ColSet7; ++c)
            if (w.list[k].contains(c))
                all << w.list[k].value(c);
    int best = -1, bestCount = 0;
    for (int c = ColSet1; c <= ColSet7; ++c) {
        if (!own.contains(c))
            continue;
        const int count = cwShared(own.value(c), all);
        if (best < 0 || count < bestCount) {
            best = c;
            bestCount = count;
        }
    }
    if (best < 0)
        return;
    const int width = own.value(best);
    for (int c = ColSet1; c <= ColSet7; ++c)
        if (own.contains(c))
            own[c] = width;
}

// Writes only where both lists show the column, so a target keeps its width for a column that self
// hides.
void cwCopy(ListWidths& w, ListKind self, ListKind target, int first, int last)
{
    for (int c = first; c <= last; ++c)
        if (w.list[self].contains(c) && w.list[target].contains(c))
            w.list[target][c] = w.list[self].value(c);
}

}  // namespace

ListWidths EqualColumnWidths(const ListWidths& now, ListKind self, bool team, bool twoTablesPerGame)
{
    ListWidths w = now;
    cwEqualPair(w, self, ColSide1, ColSide2);
    if (twoTablesPerGame)
        cwEqualPair(w, self, ColTable1, ColTable2);
    const ListKind partner = self == Current ? Finished : Current;  // of the result and set columns
    if (!team && self != Callable)
        cwEqualSets(w, self, partner);
    for (int k = 0; k < kListKinds; ++k)
        if (k != self)
            cwCopy(w, self, ListKind(k), ColTable1, ColStartTime);
    if (self != Callable)
        cwCopy(w, self, partner, ColResult, ColSet7);
    return w;
}

ListWidths ColumnWidthDragged(const ListWidths& now, ListKind self, int column, int width, bool team,
                              bool twoTablesPerGame)
{
    ListWidths w = now;
    if (!w.list[self].contains(column))
        return w;
    const bool setColumn = !team && self != Callable && column >= ColSet1 && column <= ColSet7;
    QList<int> group = {column};
    if (column == ColSide1 || column == ColSide2)
        group = {ColSide1, ColSide2};
    else if (twoTablesPerGame && (column == ColTable1 || column == ColTable2))
        group = {ColTable1, ColTable2};
    else if (setColumn)
        group = {ColSet1, ColSet1 + 1, ColSet1 + 2, ColSet1 + 3, ColSet1 + 4, ColSet1 + 5, ColSet7};
    const ListKind partner = self == Current ? Finished : Current;
    for (int k = 0; k < kListKinds; ++k) {
        ColumnWidths& list = w.list[k];
        const bool mine = k == self;
        for (int c : group) {
            if (!list.contains(c))
                continue;
            // Columns 10 and 11 match neither half and stay in the list of the drag. A callable
            // list has no partner, hence the test of self.
            const bool shared = c <= ColStartTime || (c >= ColResult && self != Callable && k == partner);
            if (mine || shared)
                list[c] = width;
        }
    }
    return w;
}

}  // namespace gamelist
