#pragma once
// Scrolling the game lists while games are dragged, without widgets: where
// the drag image stands against the source list and against the other list
// of the pair (callable <-> current) decides which list scrolls one row up or
// down, or whether the source list goes back to where the drag began. The
// finished list never scrolls while dragging.

#include "games/GameColumns.h"

namespace gamelist {

// Where a point lies against a list: on a row, above or below the list, in its
// free area (inside, but no row), or beside it (left or right, between top and bottom).
enum class DragSpot { Row, Above, Below, FreeArea, Beside };

struct DragScroll
{
    int source = 0;        // -1 one row up, +1 one row down
    int other = 0;         // the same for the other list
    bool restore = false;  // the source list back to its top row at the drag's start

    bool operator==(const DragScroll&) const = default;
};

// The other list of a drag from source: the current list for the callable list and back; -1 none.
int DragPartnerList(ListKind source);

// One mouse move of a drag from source. dragInList: a callable game that may be
// dropped on another row of its own list (its rounds can be swapped).
DragScroll ScrollWhileDragging(ListKind source, bool dragInList, DragSpot inSource, DragSpot inOther);

}  // namespace gamelist
