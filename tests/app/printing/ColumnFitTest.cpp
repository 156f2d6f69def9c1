// The one rule of the list printouts' columns: needs first, the page's room
// by weights, text smaller down to the floor, only then narrowed (and cut).
// Widths are letters x size here: a text of n letters needs n x tenths / 10.

#include "printing/ColumnFit.h"

#include <gtest/gtest.h>

namespace {

using zor::printing::ColumnFit;
using zor::printing::FitColumns;
using zor::printing::ShareWidth;

TEST(ColumnFit, ShareWidthMeetsTheNeedsThenSharesTheRestByWeight)
{
    struct Case
    {
        const char* what;
        QList<int> needs, weights;
        int width;
        QList<int> widths;
    };
    const Case cases[] = {
        {"room to spare goes by the weights", {300, 100, 0}, {100, 300, 500}, 800, {400, 400, 0}},
        {"a column without weight keeps its need", {300, 100}, {0, 1}, 600, {300, 300}},
        {"exactly the needs", {300, 100}, {1, 1}, 400, {300, 100}},
        // The narrow one keeps its 100; the two wide ones share the 500 left.
        {"too little room: the widest narrowed to one width", {100, 600, 400}, {1, 1, 1}, 600, {100, 250, 250}},
        {"nothing printed", {0, 0}, {1, 1}, 600, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShareWidth(c.needs, c.weights, c.width), c.widths);
    }
}

TEST(ColumnFit, TextIsSetSmallerOnlyDownToTheFloorBeforeColumnsAreNarrowed)
{
    // A name of 60 letters and a club of 20 with a check column of 70.
    const auto needsAt = [](int tenths) { return QList<int>{60 * tenths / 10, 20 * tenths / 10, 70}; };
    struct Case
    {
        const char* what;
        int width;
        int tenths;
        QList<int> widths;
    };
    const Case cases[] = {
        // 540 + 180 + 70 = 790 at 9 pt: fits, the 10 over go by the weights (1:1:0).
        {"room at the full size", 800, 90, {545, 185, 70}},
        // 8.5 pt: 510 + 170 + 70 = 750.
        {"half a point smaller", 760, 85, {515, 175, 70}},
        // Even 8 pt needs 480 + 160 + 70 = 710: at the floor the name column is narrowed.
        {"at the floor, then narrowed", 650, 80, {420, 160, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ColumnFit fit = FitColumns(needsAt, {1, 1, 0}, c.width, 90, 80);
        EXPECT_EQ(fit.tenths, c.tenths);
        EXPECT_EQ(fit.widths, c.widths);
    }
}

// The names put first: at the floor the name column keeps its whole need while the others keep
// their least (the club its heading, the class its texts, the check box its width); the club gives.
TEST(ColumnFit, TheNameColumnIsWholeBeforeAnyOtherGives)
{
    // Name 60 letters, club 30, class 10, a check column of 70: 480 + 240 + 80 + 70 = 870 at 8 pt.
    const auto needsAt = [](int tenths) {
        return QList<int>{60 * tenths / 10, 30 * tenths / 10, 10 * tenths / 10, 70};
    };
    const QList<int> weights{1, 1, 1, 0};
    const QList<int> least{0, 50, 80, 70};
    struct Case
    {
        const char* what;
        int width;
        QList<int> widths;
    };
    const Case cases[] = {
        // 870 at the floor fits 900: nothing gives, the 30 over go by the weights.
        {"room at the floor", 900, {490, 250, 90, 70}},
        // The name whole; the club gets what is left beyond the others' least.
        {"the club gives", 700, {480, 70, 80, 70}},
        // Not even the name whole: it takes what the others' least leave.
        {"the name narrowed last", 600, {400, 50, 80, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ColumnFit fit = FitColumns(needsAt, weights, c.width, 90, 80, 0, least);
        EXPECT_EQ(fit.tenths, 80);
        EXPECT_EQ(fit.widths, c.widths);
    }
    // Without a column put first the name and the club are narrowed alike: the name cut at 310.
    EXPECT_EQ(FitColumns(needsAt, weights, 700, 90, 80).widths, QList<int>({310, 240, 80, 70}));
}

}  // namespace
