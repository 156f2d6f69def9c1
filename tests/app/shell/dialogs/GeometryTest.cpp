// Where dialogs go on screen and which stored width belongs to which column.

#include "kit/DialogGeometry.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace zor::shell;

namespace {

// Checks the rectangle arithmetic behind dialog placement, resizing and stored column widths,
// using plain values and no open window. Tables of cases go through KeepOnMonitor, PlaceAtCursor
// and EnforceMinimumSize, and a failing case prints its description. The tests share only this
// constant monitor rectangle, so their order doesn't matter. Rectangles are given as left, top,
// right, bottom, and the width is right minus left.
const WinRect kMonitor{0, 0, 1920, 1080};

struct PlaceCase
{
    const char* what;
    WinRect stored;
    WinRect expected;
};

TEST(DialogGeometry, StoredPlaceIsKeptOnlyWhileItsCentreIsOnTheMonitor)
{
    // The centre decides, not the edges: 1700 to 2100 has its centre at 1900 and stays, while a
    // centre at exactly 1920 already counts as outside. A rejected 400 by 300 rectangle is centred
    // at (1920 - 400) / 2 = 760 and (1080 - 300) / 2 = 390.
    const PlaceCase cases[] = {
        {"inside", {100, 100, 500, 400}, {100, 100, 500, 400}},
        {"reaches beyond the right edge, centre inside", {1700, 100, 2100, 400}, {1700, 100, 2100, 400}},
        {"on a monitor that is gone (right of this one)", {2000, 100, 2400, 400}, {760, 390, 1160, 690}},
        {"far left and above", {-3000, -2000, -2600, -1700}, {760, 390, 1160, 690}},
        {"centre exactly on the right edge", {1720, 0, 2120, 300}, {760, 390, 1160, 690}},
    };
    for (const PlaceCase& c : cases) {
        const WinRect r = KeepOnMonitor(c.stored, kMonitor);
        EXPECT_EQ(r, c.expected) << c.what;
        EXPECT_EQ(r.Width(), c.stored.Width()) << c.what;
        EXPECT_EQ(r.Height(), c.stored.Height()) << c.what;
    }
}

TEST(DialogGeometry, CentringUsesAMonitorThatDoesNotStartAtZero)
{
    // The monitor's own left edge must be added: 1920 + (1280 - 200) / 2 = 2460.
    const WinRect second{1920, 0, 3200, 1024};
    EXPECT_EQ(KeepOnMonitor({0, 0, 200, 100}, second), (WinRect{2460, 462, 2660, 562}));
}

TEST(DialogGeometry, ValueDialogAtTheCursorStaysOnTheMonitor)
{
    struct Case
    {
        const char* what;
        QPoint cursor;
        // Each axis is pushed back separately, just far enough to fit: left 1920 - 210 = 1710, top
        // 1080 - 40 = 1040.
        WinRect expected;
    } cases[] = {
        {"room enough", {100, 200}, {100, 200, 310, 240}},
        {"near the bottom-right corner", {1910, 1075}, {1710, 1040, 1920, 1080}},
        {"near the right edge only", {1800, 500}, {1710, 500, 1920, 540}},
        {"near the bottom only", {300, 1060}, {300, 1040, 510, 1080}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceAtCursor(c.cursor, QSize(210, 40), kMonitor), c.expected) << c.what;
}

TEST(DialogGeometry, DraggedEdgeStopsAtTheMinimumSize)
{
    const QSize min(300, 200);
    struct Case
    {
        const char* what;
        // The dragged edge gives way and the opposite one stays put: for Left, 500 - 300 = 200. A
        // corner does this on both axes.
        SizingEdge edge;
        WinRect dragged;
        WinRect expected;
    } cases[] = {
        {"left edge dragged right", SizingEdge::Left, {250, 100, 500, 400}, {200, 100, 500, 400}},
        {"right edge dragged left", SizingEdge::Right, {100, 100, 300, 400}, {100, 100, 400, 400}},
        {"top edge dragged down", SizingEdge::Top, {100, 350, 500, 500}, {100, 300, 500, 500}},
        {"bottom-right corner", SizingEdge::BottomRight, {100, 100, 150, 150}, {100, 100, 400, 300}},
        {"top-left corner", SizingEdge::TopLeft, {450, 450, 500, 500}, {200, 300, 500, 500}},
        {"large enough", SizingEdge::BottomLeft, {0, 0, 800, 600}, {0, 0, 800, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnforceMinimumSize(c.dragged, c.edge, min), c.expected) << c.what;
}

TEST(DialogGeometry, HiddenColumnsKeepTheirIndexButTakeNoListColumn)
{
    // Bit 1 of the mask hides column 1, so columns 0, 2 and 3 fill list columns 0, 1 and 2. The
    // value names keep the original index, so hiding a column doesn't hand its stored width to a
    // neighbour.
    const QList<ColumnWidthSlot> columns = ColumnWidthSlots(QString(), 0x2, 4);
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns[0].listColumn, 0);
    EXPECT_EQ(columns[0].valueName, QStringLiteral("ColWidth[0]"));
    EXPECT_EQ(columns[1].listColumn, 1);
    EXPECT_EQ(columns[1].valueName, QStringLiteral("ColWidth[2]"));
    EXPECT_EQ(columns[2].listColumn, 2);
    EXPECT_EQ(columns[2].valueName, QStringLiteral("ColWidth[3]"));

    const QList<ColumnWidthSlot> named = ColumnWidthSlots(QStringLiteral("Grps"), 0x1, 2);
    ASSERT_EQ(named.size(), 1);
    EXPECT_EQ(named[0].listColumn, 0);
    EXPECT_EQ(named[0].valueName, QStringLiteral("ColWidthGrps[1]"));
}

}  // namespace
