// Which game list scrolls while games are dragged: every mouse move places the
// drag image against the source list and its partner list.

#include "games/GameDragScroll.h"

#include <gtest/gtest.h>

namespace {

using namespace gamelist;

// Runs one table of drag positions through ScrollWhileDragging. A case names the source list, the
// flag for a game whose rounds may swap, and where the drag image lies in relation to the source
// list and to its partner. The partner itself is not passed in: DragPartnerList gives it, and its
// answers are checked after the table.
TEST(GameDragScroll, EachMoveScrollsTheListTheImageLeavesOrGoesBack)
{
    using S = DragSpot;
    struct Case
    {
        const char* what;
        ListKind source;
        bool dragInList;
        S inSource, inOther;
        // In these cases -1 goes with an image above the list that moves and 1 with an image below
        // it, so between the lists the result is 1 for the source and -1 for the partner. Where
        // restore is set, both steps are 0: a list goes back instead of scrolling.
        DragScroll expected;  // source, other, restore
    };
    const Case cases[] = {
        // From the callable list.
        {"above the callable list, a game whose rounds may swap", Callable, true, S::Above, S::Above, {-1, 0, false}},
        {"above the callable list, any other game", Callable, false, S::Above, S::Above, {0, 0, false}},
        {"between the lists: both move towards the image", Callable, true, S::Below, S::Above, {1, -1, false}},
        {"between the lists, no swap: only the current list", Callable, false, S::Below, S::Above, {0, -1, false}},
        {"on a row of the current list: the callable list goes back", Callable, false, S::Below, S::Row, {0, 0, true}},
        {"below the current list: it scrolls down", Callable, false, S::Below, S::Below, {0, 1, false}},
        {"in the current list's free area with a swap game", Callable, true, S::Below, S::FreeArea, {0, 0, true}},
        {"in the current list's free area otherwise", Callable, false, S::Below, S::FreeArea, {0, 0, false}},
        {"on its own rows nothing moves", Callable, true, S::Row, S::Above, {0, 0, false}},
        {"beside both lists nothing moves", Callable, true, S::Beside, S::Beside, {0, 0, false}},
        // From the current list: the callable list never scrolls.
        {"above the current list, below the callable list", Current, false, S::Above, S::Below, {-1, 0, false}},
        {"above the current list, on a callable row", Current, false, S::Above, S::Row, {0, 0, true}},
        {"above the current list, in the callable free area", Current, false, S::Above, S::FreeArea, {0, 0, true}},
        {"above both lists", Current, false, S::Above, S::Above, {0, 0, false}},
        {"below the current list", Current, false, S::Below, S::Below, {1, 0, false}},
        {"on its own rows", Current, false, S::Row, S::Below, {0, 0, false}},
        // The finished list only moves the image.
        {"the finished list, above", Finished, false, S::Above, S::Below, {0, 0, false}},
        {"the finished list, below", Finished, false, S::Below, S::Above, {0, 0, false}},
    };
    for (const Case& c : cases) {
        // The trace names the case, since the three checks below fail on the same lines for every
        // row of the table.
        SCOPED_TRACE(c.what);
        const DragScroll s = ScrollWhileDragging(c.source, c.dragInList, c.inSource, c.inOther);
        EXPECT_EQ(s.source, c.expected.source);
        EXPECT_EQ(s.other, c.expected.other);
        EXPECT_EQ(s.restore, c.expected.restore);
    }
    // Callable and Current are partners in both directions. The function returns an int because
    // -1, for a list without a partner, is no list kind.
    EXPECT_EQ(DragPartnerList(Callable), int(Current));
    EXPECT_EQ(DragPartnerList(Current), int(Callable));
    EXPECT_EQ(DragPartnerList(Finished), -1);
}

}  // namespace
