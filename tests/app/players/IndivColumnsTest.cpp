// The individual players list without widgets: the type columns follow the
// classes' offers (or keep the user's choice), and the waiting-list colours
// of a row's cells.

#include "players/IndivColumns.h"

#include <gtest/gtest.h>

namespace {

using namespace players;
using namespace players::indiv;

// When following, the expected hidden and standard masks take their three type bits from the
// offers alone: an offered type is shown and standard, one not offered is hidden and not standard.
// Bits of other columns pass through unchanged, such as ColBirth and ColTTR in hidden.
TEST(IndivColumns, TypeColumnsFollowTheClassesOffers)
{
    const unsigned types = Bit(ColSingles) | Bit(ColDoubles) | Bit(ColMixed);
    struct Case
    {
        const char* what;
        bool follow;
        // Indexed singles, doubles, mixed: {true, false, true} must hide ColDoubles.
        bool offered[3];
        // Masks with one bit per column. In the last case stored replaces the type bits of
        // standard: ColSingles goes out, ColDoubles comes in, and the stored ColBirth bit adds
        // nothing to the expected set.
        unsigned hidden, standard, stored;
        unsigned wantHidden, wantStandard;
    };
    const Case cases[] = {
        {"all offered: shown and standard",
         true,
         {true, true, true},
         types | Bit(ColBirth),
         0xF,
         0,
         Bit(ColBirth),
         0xF | types},
        {"no doubles: hidden and out of the standard set",
         true,
         {true, false, true},
         0,
         0xF | types,
         0,
         Bit(ColDoubles),
         0xF | Bit(ColSingles) | Bit(ColMixed)},
        {"nothing offered", true, {false, false, false}, Bit(ColTTR), 0xF | types, 0, Bit(ColTTR) | types, 0xF},
        {"not following: the user's columns stay, stored standard bits",
         false,
         {false, false, false},
         Bit(ColMixed),
         0xF | Bit(ColSingles),
         Bit(ColDoubles) | Bit(ColBirth),
         Bit(ColMixed),
         0xF | Bit(ColDoubles)},
    };
    for (const Case& c : cases) {
        const TypeColumns r = FollowClassOffers(c.hidden, c.standard, c.follow, c.offered, c.stored);
        EXPECT_EQ(r.hidden, c.wantHidden) << c.what;
        EXPECT_EQ(r.standard, c.wantStandard) << c.what;
    }
}

TEST(IndivColumns, WaitingListColours)
{
    // Two different values, so that a mix-up of the player and type colours fails.
    constexpr unsigned player = 0x00FFFF, type = 0x8080FF;
    WaitingMarks doublesWaiting;
    // Index 0 is singles and 1 doubles; mixed (2) stays unplayed.
    doublesWaiting.plays[0] = doublesWaiting.plays[1] = true;
    doublesWaiting.waiting[1] = true;
    WaitingMarks waitingWithoutPlaying;  // a stale flag of a type no longer played
    // One waiting flag is enough to colour the name, but a type's own cell also needs its plays
    // flag.
    waitingWithoutPlaying.waiting[2] = true;
    struct Case
    {
        const char* what;
        WaitingMarks marks;
        int column;
        unsigned colour;
    };
    const Case cases[] = {
        {"name of a waiting player", doublesWaiting, ColName, player},
        {"first name", doublesWaiting, ColPreName, player},
        {"club", doublesWaiting, ColClub, player},
        {"class", doublesWaiting, ColClass, player},
        {"the type he waits for", doublesWaiting, ColDoubles, type},
        {"a type he plays without waiting", doublesWaiting, ColSingles, kWhite},
        {"a type he does not play", doublesWaiting, ColMixed, kWhite},
        {"other columns stay white", doublesWaiting, ColTTR, kWhite},
        {"present column", doublesWaiting, ColPresent, kWhite},
        {"nobody waiting", WaitingMarks{}, ColName, kWhite},
        {"stale flag: name marked", waitingWithoutPlaying, ColName, player},
        {"stale flag: type cell not", waitingWithoutPlaying, ColMixed, kWhite},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WaitingListColour(c.column, c.marks, player, type), c.colour) << c.what;
}

TEST(IndivColumns, TheDefaultOrderNamesEveryColumnOnce)
{
    QList<int> order = DefaultOrder();
    // Stops the test here on a wrong size, since the loop below indexes up to ColumnCount - 1.
    ASSERT_EQ(order.size(), ColumnCount);
    // Must come before the sort, which destroys the default order.
    EXPECT_EQ(order.first(), ColStartNum);
    // Once sorted, a list of this size equals 0, 1, 2 and so on only if no column is missing or
    // doubled: 0, 1, 1, 3 would fail at index 2.
    std::sort(order.begin(), order.end());
    for (int c = 0; c < ColumnCount; ++c)
        EXPECT_EQ(order[c], c);
}

}  // namespace
