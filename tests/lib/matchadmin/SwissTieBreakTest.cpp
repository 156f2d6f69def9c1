// The Swiss tie-break cascade on tie groups held in memory: which criterion
// decides, the shared rank when none does, and the flags that say how far
// the comparison went.

#include "foundation/vocab/Kinds.h"
#include "matchadmin/Standings.h"

#include <gtest/gtest.h>

#include <map>

using namespace zor::standings;

namespace {

// A tied member: its overall sets and TTR value, and a stored random code.
Entry Tied(long id, int setsWon, int setsLost, int ttr, Value code = std::nullopt)
{
    // Rank and CompareFlags are not set here, so a value found in them later was written by the
    // comparison.
    Entry e;
    e.id = id;
    // Each member gets the same 2:1 in games, so a tie can only be split by sets, TTR value, code
    // or the games between the members.
    e[GamesWon] = 2;
    e[GamesLost] = 1;
    e[SetsWon] = setsWon;
    e[SetsLost] = setsLost;
    e[TTRValue] = ttr;
    e[RandomCode] = code;
    return e;
}

Game Played(long id, long ref1, long ref2, int won, int lost)
{
    Game g;
    g.id = id;
    g.ref1 = ref1;
    g.ref2 = ref2;
    g.round = 1;
    g.won = won;
    g.lost = lost;
    return g;
}

// One run of the cascade. Ranks and flags are keyed by member id, because the outcome need not
// follow the order of the members list.
struct Case
{
    const char* name;
    int rules;
    std::vector<Entry> members;  // in their present order
    std::vector<Game> games;
    std::map<long, int> ranks;
    std::map<long, int> flags;
};

}  // namespace

TEST(SwissTieBreak, CascadeByRules)
{
    // With 5 as first rank, the best member gets 5 and the next 6. In the set difference case,
    // member 1 has 7-4=3 against 6-4=2 and takes 5, although its TTR value of 1500 would put it
    // behind. In the stored code case, both have difference 2 and TTR 1400, so 30 beats 900 and
    // member 2 takes 5.
    const Case cases[] = {
        {"members who never met share the rank when nothing else is in use",
         SWISS_RULE_BUCHHOLZ | SWISS_RULE_DIRECT,
         {Tied(1, 7, 4, 1500), Tied(2, 6, 4, 1400), Tied(3, 6, 5, 1300)},
         {Played(10, 1, 2, 3, 1)},
         {{1, 5}, {2, 5}, {3, 5}},
         {{1, 0x1}, {2, 0x1}, {3, 0x1}}},
        {"the direct comparison is valid when every member met the others",
         SWISS_RULE_BUCHHOLZ | SWISS_RULE_DIRECT,
         {Tied(1, 7, 4, 1500), Tied(2, 6, 4, 1400)},
         {Played(10, 2, 1, 3, 1)},
         {{1, 6}, {2, 5}},
         {{1, 0x5}, {2, 0x5}}},
        {"the lower TTR value ranks higher",
         SWISS_RULE_BUCHHOLZ | SWISS_RULE_DIRECT | SWISS_RULE_LOWER_TTR,
         {Tied(1, 7, 4, 1500), Tied(2, 6, 4, 1400)},
         {},
         {{1, 6}, {2, 5}},
         {{1, 0x201}, {2, 0x201}}},
        {"the overall set difference before the TTR value",
         SWISS_RULE_SET_DIFF | SWISS_RULE_LOWER_TTR,
         {Tied(1, 7, 4, 1500), Tied(2, 6, 4, 1400)},
         {},
         {{1, 5}, {2, 6}},
         {{1, 0x20}, {2, 0x20}}},
        {"equal on everything: the smaller stored code ranks higher",
         SWISS_RULE_SET_DIFF | SWISS_RULE_LOWER_TTR | SWISS_RULE_RANDOM,
         {Tied(1, 6, 4, 1400, 900), Tied(2, 6, 4, 1400, 30)},
         {},
         {{1, 6}, {2, 5}},
         {{1, 0x420}, {2, 0x420}}},
        {"a result of 0:0 between members does not count",
         SWISS_RULE_DIRECT,
         {Tied(1, 6, 4, 1400), Tied(2, 6, 4, 1400)},
         {Played(10, 2, 1, 0, 0)},
         {{1, 5}, {2, 5}},
         {{1, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Context ctx;
        ctx.mode = PLAY_MODE_SWISS;
        // Where the random rule is in use, both members already carry a code, so a draw would be
        // wrong in every case. ADD_FAILURE does not leave the lambda, which therefore still has to
        // return a value.
        ctx.draw = [] {
            ADD_FAILURE() << "no code may be drawn";
            return 0;
        };
        CStandings standings(c.members, c.games, ctx);
        std::vector<long> ids;
        for (const Entry& e : c.members)
            ids.push_back(e.id);
        // A failed ASSERT leaves the whole test, so the cases after it would not run.
        ASSERT_TRUE(standings.CalcDirComparison(ids, 5, c.rules));
        for (const auto& [id, rank] : c.ranks)
            EXPECT_EQ(standings.Find(id)->f[Rank], rank) << id;
        // Flags are compared as a whole, so one bit too many fails as much as a missing one.
        for (const auto& [id, flags] : c.flags)
            EXPECT_EQ(standings.Find(id)->f[CompareFlags], flags) << id;
    }
}

TEST(SwissTieBreak, RandomCodeIsStoredOnlyWhenChanceDecided)
{
    Context ctx;
    ctx.mode = PLAY_MODE_SWISS;
    int next = 100;
    // Captured by reference, so each call yields one less than the last. The member drawing later
    // gets the smaller code and moves ahead, which the input order alone could not produce.
    ctx.draw = [&next] { return next--; };
    CStandings standings({Tied(1, 6, 4, 1400), Tied(2, 6, 4, 1400), Tied(3, 8, 4, 1400, 7)}, {}, ctx);
    ASSERT_TRUE(standings.CalcDirComparison({1, 2, 3}, 1, SWISS_RULE_SET_DIFF | SWISS_RULE_RANDOM));
    // 3 wins on sets and loses its code; 1 and 2 draw 100 and 99.
    EXPECT_EQ(standings.Find(3)->f[Rank], 1);
    // The 7 it came with is cleared, since its set difference of 4 against 2 had already settled
    // its place.
    EXPECT_EQ(standings.Find(3)->f[RandomCode], std::nullopt);
    EXPECT_EQ(standings.Find(2)->f[Rank], 2);
    EXPECT_EQ(standings.Find(2)->f[RandomCode], 99);
    EXPECT_EQ(standings.Find(1)->f[Rank], 3);
    EXPECT_EQ(standings.Find(1)->f[RandomCode], 100);
}

TEST(SwissTieBreak, MissingMemberFailsWithoutWriting)
{
    Context ctx;
    ctx.mode = PLAY_MODE_SWISS;
    CStandings standings({Tied(1, 6, 4, 1400)}, {}, ctx);
    // Member 9 has no entry. Member 1 comes first in the list and does exist, so its empty rank
    // below shows that a failed call leaves nothing half done.
    EXPECT_FALSE(standings.CalcDirComparison({1, 9}, 1, SWISS_RULE_SET_DIFF));
    EXPECT_EQ(standings.Find(1)->f[Rank], std::nullopt);
}
