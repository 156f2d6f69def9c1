// The plain rules of seeding and of the tournament series: how many entrants
// a stage seeds, in which order an automatic list is made, where first-stage
// seeds stand, which play-mode change a series competition is offered and
// the round-robin positions of Swiss round-1 pairings.

#include "drawview/SeedPlacement.h"
#include "drawview/SeedingList.h"
#include "drawview/SeriesRules.h"

#include "foundation/vocab/Kinds.h"

#include <gtest/gtest.h>

using namespace zor::drawview;

namespace {

// One row of the count table. The loop prints the name when the counts differ, so it states the
// rule the row pins.
struct SeedCountCase
{
    const char* name;
    SeedCountInputs in;
    int expected;
};

// Sets the first-stage inputs only; followUp, byRanking, prevRanks and groupSizes keep their
// defaults until one of the helpers below fills them. groups stays 0 for stages without groups.
SeedCountInputs SeedStage(FieldClass field, int p, int s, int groups = 0)
{
    SeedCountInputs in;
    in.field = field;
    in.participants = p;
    in.positions = s;
    in.groups = groups;
    return in;
}

// Builds on SeedStage without passing groups, so even the Groups and SwissGroups follow-up rows
// leave that count at 0. Their expected results rest on participants, positions and the previous
// ranks.
SeedCountInputs SeedFollowUp(FieldClass field, int p, int s, QList<int> ranks)
{
    SeedCountInputs in = SeedStage(field, p, s);
    in.followUp = true;
    in.prevRanks = std::move(ranks);
    return in;
}

// Takes the inputs by value and returns the changed copy, so it can wrap another helper's result
// inside a table row.
SeedCountInputs SeedByRanking(SeedCountInputs in)
{
    in.byRanking = true;
    return in;
}

// Participants and positions stay 0 on purpose: the count has to come from the group sizes. Each
// group gives its upper half rounded up, so 5 and 4 give 3 + 2 = 5; by ranking all 5 + 4 = 9 are
// seeded.
SeedCountInputs SeedSwissGroups(QList<int> sizes, bool byRanking = false)
{
    SeedCountInputs in = SeedStage(FieldClass::SwissGroups, 0, 0, int(sizes.size()));
    in.groupSizes = std::move(sizes);
    in.byRanking = byRanking;
    return in;
}

// Expands (rank, count) pairs into one rank per entrant in the order given: {{0, 2}, {1, 3}}
// becomes 0, 0, 1, 1, 1. Callers list the layers best rank first, as the count is taken from the
// top in whole layers.
QList<int> SeedRanks(std::initializer_list<std::pair<int, int>> layers)
{
    QList<int> out;
    for (const auto& [rank, count] : layers)
        for (int i = 0; i < count; ++i)
            out << rank;
    return out;
}

}  // namespace

TEST(SeedCount, FollowsTheStageKind)
{
    // The quarter is taken from the positions, not the participants: 12 entrants in 16 positions
    // give 4, 10 in 12 give 3, which 4 groups raise to 4. After a previous stage whole rank layers
    // are added until the quarter is reached: with ranks 0, 0, 1, 1, 1, 2... and 16 positions, the
    // first layer's 2 is below 4, so the second is added and the result is 5. If the rows run out
    // first, their number is the result, as with 2 rows against a quarter of 8.
    const SeedCountCase cases[] = {
        {"elimination of 12 in 16 positions: a quarter", SeedStage(FieldClass::Ko, 12, 16), 4},
        {"elimination of 3 in 4 positions: at least one", SeedStage(FieldClass::Ko, 3, 4), 1},
        {"elimination of 2 in 2 positions: at least one", SeedStage(FieldClass::Ko, 2, 2), 1},
        {"double elimination of 20 in 32 positions", SeedStage(FieldClass::DoubleKo, 20, 32), 8},
        {"one group of 7: half", SeedStage(FieldClass::Groups, 7, 7, 1), 3},
        {"4 groups of 30: quarter 8 is a multiple of 4", SeedStage(FieldClass::Groups, 30, 32, 4), 8},
        {"4 groups of 10: quarter 3 rounds up to 4", SeedStage(FieldClass::Groups, 10, 12, 4), 4},
        {"3 groups of 20: quarter 5 rounds up to 6", SeedStage(FieldClass::Groups, 20, 21, 3), 6},
        {"5 groups of 5: never fewer than the groups", SeedStage(FieldClass::Groups, 5, 5, 5), 5},
        {"Swiss of 7: the upper half", SeedStage(FieldClass::Swiss, 7, 8), 4},
        {"Swiss of 7 by ranking: everyone", SeedByRanking(SeedStage(FieldClass::Swiss, 7, 8)), 7},
        {"Swiss in groups of 5 and 4", SeedSwissGroups({5, 4}), 5},
        {"Swiss in groups of 5 and 4 by ranking", SeedSwissGroups({5, 4}, true), 9},
        {"Swiss follow-up of 9", SeedFollowUp(FieldClass::Swiss, 9, 10, {}), 5},
        {"Swiss-in-groups follow-up of 9", SeedFollowUp(FieldClass::SwissGroups, 9, 10, {}), 5},
        // Eight groups, two advance: the whole winners' layer although a quarter is 4.
        {"elimination after 8 groups of which 2 advance",
         SeedFollowUp(FieldClass::Ko, 16, 16, SeedRanks({{1, 8}, {2, 8}})), 8},
        {"directly qualified form a layer of their own",
         SeedFollowUp(FieldClass::Ko, 10, 16, SeedRanks({{0, 2}, {1, 3}, {2, 5}})), 5},
        {"rows end before a quarter", SeedFollowUp(FieldClass::Ko, 2, 32, SeedRanks({{1, 2}})), 2},
        {"groups follow-up counts layers too",
         SeedFollowUp(FieldClass::Groups, 12, 12, SeedRanks({{1, 4}, {2, 4}, {3, 4}})), 4},
    };
    for (const SeedCountCase& c : cases)
        EXPECT_EQ(SeedCountFor(c.in), c.expected) << c.name;
}

TEST(SeedCount, AutomaticListOrderByStage)
{
    // The mode matters only after a previous stage. In a group field the rating still comes before
    // the previous group, even in mode 1, while a field without groups sorts by the place in the
    // previous group there. The filter starts with " And " because it continues an existing
    // criterion; it appears only in first-stage rows, where unrated entrants are left out.
    const struct
    {
        bool followUp;
        bool groupField;
        int mode;
        bool ttr;
        const char* filter;
        const char* sort;
    } cases[] = {
        {true, true, 1, true, "", "PrevGroupRank Asc, TTRValue Desc, PrevGroupNum Asc"},
        {true, false, 0, true, "", "PrevGroupRank Asc, TTRValue Desc"},
        {true, false, 1, false, "", "PrevGroupRank Asc, PrevGroupPos Asc, PrevGroupNum Asc"},
        {true, false, 2, false, "", "PrevGroupRank Asc, PrevGroupNum Asc"},
        {false, false, 0, true, " And TTRValue Is Not Null", "TTRValue Desc"},
        {false, true, 0, true, " And TTRValue Is Not Null", "TTRValue Desc"},
        {false, false, 0, false, "", ""},
    };
    for (const auto& c : cases) {
        const ListOrder order = AutomaticListOrder(c.followUp, c.groupField, c.mode, c.ttr);
        EXPECT_EQ(order.filter, QLatin1String(c.filter)) << c.sort;
        EXPECT_EQ(order.sort, QLatin1String(c.sort));
        // An order counts as none exactly when its sort is empty, as for a first stage without
        // ratings.
        EXPECT_EQ(order.IsNone(), QLatin1String(c.sort).isEmpty());
    }
}

TEST(SeedPlacement, SwissSeedsMeetFromTheBottomOrInOrder)
{
    // Positions count from 0, and 2n and 2n + 1 form a pairing. The upper half takes the even
    // places in both variants; the lower half fills the odd ones backwards, or forwards by
    // ranking. With 8 entrants the first seed therefore meets the eighth, or the fifth by ranking.
    // With 7, the seed on position 6 has no opponent.
    const struct
    {
        int p;
        bool byRanking;
        QList<int> positions;
    } cases[] = {
        // The best seeded meets the weakest seeded.
        {7, false, {0, 2, 4, 6, 5, 3, 1}},
        {8, false, {0, 2, 4, 6, 7, 5, 3, 1}},
        {7, true, {0, 2, 4, 6, 1, 3, 5}},
        {8, true, {0, 2, 4, 6, 1, 3, 5, 7}},
        {2, false, {0, 1}},
    };
    for (const auto& c : cases) {
        QList<int> got;
        for (int k = 0; k < c.positions.size(); ++k)
            got << SwissSeedPosition(k, c.p, c.byRanking);
        EXPECT_EQ(got, c.positions) << c.p << (c.byRanking ? " by ranking" : "");
        // k counts from 0, so p + 1 lies past the last seed, p - 1.
        EXPECT_EQ(SwissSeedPosition(c.p + 1, c.p, c.byRanking), -1) << "beyond the stage";
    }
}

TEST(SeedPlacement, GroupSeedsSnakeThroughTheGroups)
{
    // Plain order: heads in groups 1..4, the second pass backwards.
    QList<int> got;
    // The groups start at 0, 3, 6 and 9. Seeds 0 to 3 take those places; seed 4 begins the way
    // back in the last group at 9 + 1 = 10, and seed 7 ends in the first at 1.
    for (int k = 0; k < 8; ++k)
        got << GroupSeedPosition(k, {3, 3, 3, 3}, false, true);
    EXPECT_EQ(got, (QList<int>{0, 3, 6, 9, 10, 7, 4, 1}));
    // Unequal groups start where the groups before them end.
    EXPECT_EQ(GroupSeedPosition(2, {4, 3, 3}, false, true), 7);
    // A Swiss group of odd size holds a bye place too.
    EXPECT_EQ(GroupSeedPosition(1, {3, 3}, true, true), 4);
    // A group too small for the pass has no place.
    EXPECT_EQ(GroupSeedPosition(2, {1, 1}, false, true), -1);
    // The qualifier order puts every head in a different group.
    QSet<int> groupsHit;
    for (int k = 0; k < 4; ++k) {
        const int pos = GroupSeedPosition(k, {3, 3, 3, 3}, false, false);
        // Must stop the test before the division below: -1 / 3 is 0 in C++, so a missing place
        // would be counted as a hit in the first group.
        ASSERT_GE(pos, 0);
        EXPECT_EQ(pos % 3, 0) << "a head stands first in its group";
        groupsHit.insert(pos / 3);
    }
    // Four seeds and four distinct groups mean that no group got two heads.
    EXPECT_EQ(groupsHit.size(), 4);
}

TEST(SeriesRules, OfferByKindTypeStatusAndCount)
{
    // The limit lies between 8 and 9 participants: Swiss with 8 or fewer is offered groups, groups
    // with 9 or more are offered Swiss. The other rows each break one condition: the mode already
    // fits, the mode is knockout, the type is doubles, the status is set, or the document kind has
    // no such offer.
    const struct
    {
        int docKind;
        int compType;
        bool statusNull;
        int participants;
        int playMode;
        SeriesOffer offer;
    } cases[] = {
        {DOC_KIND_TT_RACE, COMP_TYPE_SINGLES, true, 8, PLAY_MODE_SWISS, SeriesOffer::ToGroups},
        {DOC_KIND_JUNIOR_RACE, COMP_TYPE_SINGLES, true, 3, PLAY_MODE_SWISS, SeriesOffer::ToGroups},
        {DOC_KIND_TT_RACE, COMP_TYPE_SINGLES, true, 9, PLAY_MODE_GROUPS, SeriesOffer::ToSwiss},
        {DOC_KIND_TT_RACE, COMP_TYPE_SINGLES, true, 9, PLAY_MODE_SWISS, SeriesOffer::None},
        {DOC_KIND_TT_RACE, COMP_TYPE_SINGLES, true, 8, PLAY_MODE_GROUPS, SeriesOffer::None},
        {DOC_KIND_TT_RACE, COMP_TYPE_SINGLES, true, 8, PLAY_MODE_KO, SeriesOffer::None},
        {DOC_KIND_TT_RACE, COMP_TYPE_DOUBLES, true, 8, PLAY_MODE_SWISS, SeriesOffer::None},
        {DOC_KIND_TT_RACE, COMP_TYPE_SINGLES, false, 8, PLAY_MODE_SWISS, SeriesOffer::None},
        {DOC_KIND_ORDINARY, COMP_TYPE_SINGLES, true, 8, PLAY_MODE_SWISS, SeriesOffer::None},
        {DOC_KIND_MINI_CHAMPIONSHIP, COMP_TYPE_SINGLES, true, 12, PLAY_MODE_GROUPS, SeriesOffer::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeriesOfferFor(c.docKind, c.compType, c.statusNull, c.participants, c.playMode), c.offer)
            << c.docKind << " " << c.participants << " " << c.playMode;
}

TEST(SeriesRules, OfferTextNamesTheSeriesAndBothSystems)
{
    // The full wording is compared here, line breaks included; the other direction is checked
    // below by its parts.
    EXPECT_EQ(SeriesOfferText(DOC_KIND_TT_RACE, SeriesOffer::ToGroups),
              QStringLiteral("Ein Turnier der Serie 'BTTV Bavarian TT-Race' sollte bei weniger als 9 Teilnehmern im "
                             "Austragungssystem \"Jeder gegen jeden\" statt \"Schweizer System\" durchgeführt werden."
                             "\n\nWollen Sie das Austragungssystem ändern?"
                             "\n\nFür weitere Informationen klicken Sie bitte auf die F1-Taste."));
    const QString swiss = SeriesOfferText(DOC_KIND_JUNIOR_RACE, SeriesOffer::ToSwiss);
    EXPECT_TRUE(swiss.startsWith(QStringLiteral("Ein Turnier der Serie 'BTTV Junior-Race' sollte bei mehr als 8")));
    // The two blanks after "statt" are part of the expected text, so the comparison fails if they
    // are merged into one.
    EXPECT_TRUE(swiss.contains(QStringLiteral("\"Schweizer System\" statt  \"Jeder gegen jeden\" durchgeführt")));
    EXPECT_TRUE(SeriesOfferText(DOC_KIND_TT_RACE, SeriesOffer::None).isEmpty());
}

TEST(SeriesRules, RoundOnePairingsGiveRoundRobinPositions)
{
    // Unlike the seed positions above, these count from 1. For an even n, pairing k joins k + 1
    // and n - k, so k = 1 of 8 gives 2 and 7. For an odd n, position 1 has no game in round 1 and
    // the pairs start at 2: k = 0 of 7 gives 2 and 7.
    const struct
    {
        int n;
        QList<QPair<int, int>> positions;
    } cases[] = {
        {8, {{1, 8}, {2, 7}, {3, 6}, {4, 5}}},
        {7, {{2, 7}, {3, 6}, {4, 5}}},
        {2, {{1, 2}}},
    };
    for (const auto& c : cases) {
        QList<QPair<int, int>> got;
        for (int k = 0; k < c.positions.size(); ++k) {
            // Both results come back through references. Starting at 0, which is no valid
            // position, makes an output that was never written show up in the comparison.
            int a = 0;
            int b = 0;
            RoundRobinPositionsOfPairing(k, c.n, a, b);
            got.append({a, b});
        }
        EXPECT_EQ(got, c.positions) << c.n;
    }
}
