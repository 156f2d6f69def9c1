// The time plan list's first fill: which rows it leaves for the event loop
// and where the rest begins.

#include "timeplan/DeferredRows.h"

#include <gtest/gtest.h>

#include <cstddef>

using zor::timeplan::CDeferredRows;

namespace {

// A row offered after `inserted` rows went in, to a fill that puts `atOnce` in at once.
TEST(DeferredRows, ARowIsLeftForLaterOnlyOnceTheFirstPassPutInItsShare)
{
    const struct
    {
        const char* name;
        int atOnce;
        int inserted;
        bool passOver;
        bool left;
    } cases[] = {
        {"no limit", 0, 50, false, false},
        {"one short of the share", 3, 2, false, false},
        {"the share put in", 3, 3, false, true},
        {"past the share", 3, 4, false, true},
        {"the share put in, the pass over (a refill)", 3, 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDeferredRows rows;
        rows.Begin(c.atOnce);
        for (int i = 0; i < c.inserted; ++i)
            rows.Inserted();
        if (c.passOver)
            rows.EndPass();
        EXPECT_EQ(rows.LeftForLater(700, 9), c.left);
        EXPECT_EQ(rows.Pending(), c.left);
        EXPECT_EQ(rows.Next(), c.left ? 700 : 0);
    }
}

// The rest begins with the first row left, not a later one; a portion moves it on; a refill or a new first fill
// leaves nothing pending.
TEST(DeferredRows, TheRestBeginsWithTheFirstRowLeft)
{
    CDeferredRows rows;
    rows.Begin(1);
    rows.Inserted();
    ASSERT_TRUE(rows.LeftForLater(701, 1));
    ASSERT_TRUE(rows.LeftForLater(702, 2));
    EXPECT_EQ(rows.Next(), 701);
    EXPECT_EQ(rows.NextAt(), std::size_t(1));

    rows.ContinueAt(2, 702);
    EXPECT_EQ(rows.Next(), 702);
    EXPECT_EQ(rows.NextAt(), std::size_t(2));
    rows.ContinueAt(3, 0);
    EXPECT_FALSE(rows.Pending());

    rows.ContinueAt(2, 702);
    rows.Drop();
    EXPECT_FALSE(rows.Pending());

    rows.ContinueAt(2, 702);
    rows.Begin(5);
    EXPECT_FALSE(rows.Pending());
    EXPECT_FALSE(rows.LeftForLater(703, 0)) << "a new first fill counts its rows from none";
}

}  // namespace
