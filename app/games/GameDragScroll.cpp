/*
 * Picks the partner list of a drag and turns the two positions of the drag image into one scroll
 * step. Both functions keep no state, so each mouse move is judged afresh.
 */
#include "games/GameDragScroll.h"

namespace gamelist {

int DragPartnerList(ListKind source)
{
    switch (source) {
    case Callable: return Current;
    case Current: return Callable;
    default: return -1;
    }
}

DragScroll ScrollWhileDragging(ListKind source, bool dragInList, DragSpot inSource, DragSpot inOther)
{
    DragScroll s;
    if (source == Callable) {
        // Tested first, so the other list's position does not count here. Without dragInList an
        // Above goes on to the general tests on inOther below.
        if (inSource == DragSpot::Above && dragInList) {
            s.source = -1;
            return s;
        }
        if (inSource == DragSpot::Below) {
            if (inOther == DragSpot::Row) {
                s.restore = true;
                return s;
            }
            // Scrolls the two lists apart: the current list goes up and, with dragInList, the
            // callable list goes down as well.
            if (inOther == DragSpot::Above) {
                s.source = dragInList ? 1 : 0;
                s.other = -1;
                return s;
            }
        }
        if (inOther == DragSpot::Row || (inOther == DragSpot::FreeArea && dragInList))
            s.restore = true;
        else if (inOther == DragSpot::Below)
            s.other = 1;
        return s;
    }
    if (source == Current) {
        // The callable list is never scrolled from here.
        if (inSource == DragSpot::Above) {
            if (inOther == DragSpot::Below)
                s.source = -1;
            else if (inOther == DragSpot::Row || inOther == DragSpot::FreeArea)
                s.restore = true;
        } else if (inSource == DragSpot::Below) {
            s.source = 1;
        }
    }
    return s;
}

}  // namespace gamelist
