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

// The widths after the user dragged the divider of column's heading in list
// self to width: a pair's partner (sides; tables with two tables per game)
// and, in individual lists, every shown set column take it here; columns 0
// to 9 go to the other lists, the result and set columns to the partner list
// of the current and the finished list.
ListWidths ColumnWidthDragged(const ListWidths& now, ListKind self, int column, int width, bool team,
                              bool twoTablesPerGame);

}  // namespace gamelist
