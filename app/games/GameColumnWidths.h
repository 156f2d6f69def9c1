#pragma once
// "Gleiche Spaltenbreiten" of the game lists without widgets: the widths of
// the three lists by logical column (a hidden column has none) and what the
// command run in one list makes of them. The pairs that belong together
// (the two sides; the two tables with two tables per game; the set columns
// of the individual current and finished lists) first get one width: the
// one fewest columns share, as that is the width the user changed. Then
// columns 0 to 9 go to every other list, the result and set columns between
// the current and the finished list.

#include "games/GameColumns.h"

#include <QMap>

namespace gamelist {

using ColumnWidths = QMap<int, int>;  // logical column -> width, shown columns only

struct ListWidths
{
    ColumnWidths list[kListKinds];
};

// The widths after the command in list self.
ListWidths EqualColumnWidths(const ListWidths& now, ListKind self, bool team, bool twoTablesPerGame);

}  // namespace gamelist
