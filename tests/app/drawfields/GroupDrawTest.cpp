// The group field's side of the separated draw: places of an area spread
// over the groups, the markers, the order of the next level, and the random
// placement one per group.

#include "drawfields/GroupAreaSpread.h"
#include "drawfields/GroupField.h"
#include "runtime/Random.h"

#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

using namespace zor::draw;

namespace groupdrawtest {

class GroupDrawTest : public ::testing::Test
{
protected:
    // count groups of size places each (or the given sizes), all empty.
    void Groups(const QList<int>& sizes)
    {
        QList<GroupData> groups;
        for (int s : sizes)
            groups.append({s, 1, 1, {}});
        field.SetGroups(groups);
        field.CreatePositions(0);
    }
    int Empty() const { return field.CountEmptyPositions(0, field.GetPosCount()); }
    // The same for positions held apart from the field.
    static int EmptyIn(const QList<FieldElem>& positions)
    {
        return int(std::count_if(positions.begin(), positions.end(),
                                 [](const FieldElem& p) { return p.participant == kEmpty; }));
    }
    // Groups holding the code with the name, one entry per position.
    QList<int> GroupsOf(long code, const QString& name) const
    {
        QList<int> out;
        for (const FieldElem& p : field.Positions())
            if (p.participant == code && p.club == name)
                out << int(p.group);
        return out;
    }
    CGroupField field{nullptr};
};

TEST_F(GroupDrawTest, SpreadStep)
{
    const struct
    {
        int groups;
        int count;
        double step;
        int used;  // -1: not set
    } cases[] = {{8, 3, 2, 4}, {7, 3, 7, 1}, {8, 0, 1, -1}, {6, 2, 3, 2}, {4, 8, 1, 4}, {12, 5, 2, 6}};
    for (const auto& c : cases) {
        int used = -1;
        EXPECT_EQ(CGroupAreaSpread::GetSpreadStep(c.groups, c.count, used), c.step) << c.groups << "/" << c.count;
        EXPECT_EQ(used, c.used) << c.groups << "/" << c.count;
    }
}

TEST_F(GroupDrawTest, APlaceLocksItsGroupAndReservesTheRestOfItsSlot)
{
    Groups(QList<int>(8, 3));
    int free = Empty();
    int used = 0;
    double step = CGroupAreaSpread::GetSpreadStep(8, 3, used);
    QList<FieldElem> positions = field.Positions();
    CGroupAreaSpread(positions, field.Groups(), false).LockGroupForArea(3, free, 3, used, step);
    QMap<int, QSet<long>> codes;
    for (const FieldElem& p : positions)
        codes[int(p.group)] << p.participant;
    EXPECT_EQ(codes[3], QSet<long>{kLocked});
    EXPECT_EQ(codes[4], QSet<long>{kReserved});
    for (int g : {1, 2, 5, 6, 7, 8})
        EXPECT_EQ(codes[g], QSet<long>{kEmpty}) << g;
    EXPECT_EQ(free, EmptyIn(positions));
}

TEST_F(GroupDrawTest, AnAreaIsSpreadOverDifferentGroups)
{
    const struct
    {
        QList<int> sizes;
        int count;
    } cases[] = {
        {QList<int>(8, 3), 3}, {QList<int>(7, 2), 3}, {QList<int>(4, 4), 4}, {{4, 4, 3, 3, 3}, 5}, {{3, 3, 3}, 2},
    };
    for (const auto& c : cases) {
        for (unsigned seed = 1; seed <= 50; ++seed) {
            SCOPED_TRACE(testing::Message() << c.sizes.size() << " groups, " << c.count << ", seed " << seed);
            zor::SRand(seed);
            Groups(c.sizes);
            int free = Empty();
            ASSERT_TRUE(field.ReserveArea(kClubArea, c.count, QStringLiteral("7"), free, 0, 0));
            const QList<int> groups = GroupsOf(kClubArea, QStringLiteral("7"));
            EXPECT_EQ(groups.size(), c.count);
            EXPECT_EQ(QSet<int>(groups.begin(), groups.end()).size(), c.count) << "two places in one group";
            EXPECT_EQ(free, Empty());
            for (const FieldElem& p : field.Positions())
                EXPECT_NE(p.participant, kLocked);
        }
    }
}

TEST_F(GroupDrawTest, APlacedEntrantCountsAsOneOfTheAreasPlaces)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        zor::SRand(seed);
        Groups({3, 3, 3});
        field.SetPosition(4, 42, 0, 0);  // group 2, place 2
        int free = Empty();
        ASSERT_EQ(field.Position(4).group, 2);
        // The seeded entrant's club text.
        struct Access : CGroupField
        {
            using CGroupField::m_positions;
        };
        static_cast<Access&>(field).m_positions[4].club = QStringLiteral("7");
        ASSERT_TRUE(field.ReserveArea(kClubArea, 2, QStringLiteral("7"), free, 0, 0));
        const QList<int> groups = GroupsOf(kClubArea, QStringLiteral("7"));
        ASSERT_EQ(groups.size(), 1) << seed;
        EXPECT_NE(groups.first(), 2) << seed;
    }
}

TEST_F(GroupDrawTest, EvenlyFilledGroupsBlockNoGroupForTheNextArea)
{
    Groups({2, 2, 2, 2});
    int free = Empty();
    ASSERT_TRUE(field.ReserveArea(kClubArea, 4, QStringLiteral("7"), free, 0, 0));
    for (const FieldElem& p : field.Positions())
        EXPECT_NE(p.participant, kReserved);
    // Uneven: the groups with the fewest places left may be blocked, never all.
    Groups({2, 2, 2, 2});
    free = Empty();
    ASSERT_TRUE(field.ReserveArea(kClubArea, 2, QStringLiteral("7"), free, 0, 0));
    QSet<int> blocked;
    for (const FieldElem& p : field.Positions())
        if (p.participant == kReserved)
            blocked << int(p.group);
    EXPECT_LE(blocked.size(), 1);
    EXPECT_EQ(free, Empty());
    field.ReleaseCode(kReserved, free);
    EXPECT_EQ(free, Empty());
    EXPECT_EQ(Empty(), 6);
}

TEST_F(GroupDrawTest, ACodeAtAGroupPositionOnlyWhereTheGroupHasIt)
{
    Groups({3, 4, 4, 3});
    int free = Empty();
    field.SetCodeAtGroupPosition(4, kJoker, free);
    QList<int> marked;
    for (const FieldElem& p : field.Positions())
        if (p.participant == kJoker)
            marked << int(p.group);
    EXPECT_EQ(marked, QList<int>({2, 3}));
    EXPECT_EQ(free, Empty());
}

TEST_F(GroupDrawTest, TheFinerListPutsAreasWithRoomFirst)
{
    Groups({2, 2});
    struct Access : CGroupField
    {
        using CGroupField::m_positions;
    };
    auto& positions = static_cast<Access&>(field).m_positions;
    // Club B sits in group 1 at place 1 with place 2 empty; club A fills group 2.
    positions[0].participant = 1;
    positions[0].club = QStringLiteral("B");
    positions[2].participant = 2;
    positions[2].club = QStringLiteral("A");
    positions[3].participant = 3;
    positions[3].club = QStringLiteral("A");
    QList<CountElem> finer = {{2, QStringLiteral("A")}, {2, QStringLiteral("B")}, {1, QStringLiteral("C")}};
    field.OnAreaReleased(kDistrictArea, CountElem{}, finer);
    EXPECT_EQ(finer.at(0).name, "B");
    EXPECT_EQ(finer.at(1).name, "A");
    EXPECT_EQ(finer.at(2).name, "C");
    QList<CountElem> clubs = finer;
    field.OnAreaReleased(kClubArea, CountElem{}, clubs);  // clubs have no finer level
    EXPECT_EQ(clubs.at(0).name, "B");
}

// The i-th entrant draws among the first G - i groups and moves up past taken ones:
// with group 2 taken, group 3 is reached from 2 and 3 and gets twice the share.
TEST_F(GroupDrawTest, RandomPlacementDrawsAGroupAndMovesUpPastTakenOnes)
{
    QMap<int, int> chosen;
    zor::SRand(4711);
    const int draws = 1000;
    for (int draw = 1; draw <= draws; ++draw) {
        Groups({3, 3, 3, 3, 3});
        field.SetPosition(0, kReserved, 0, 0);  // a code in a first place counts as free
        field.SetPosition(3, 90, 0, 0);
        ASSERT_TRUE(field.PlaceAtRandom(0, {7}));
        for (const FieldElem& p : field.Positions())
            if (p.participant == 7) {
                EXPECT_EQ(p.position, 1);
                ++chosen[int(p.group)];
            }
    }
    EXPECT_FALSE(chosen.contains(2));
    EXPECT_NEAR(chosen.value(3), 2 * draws / 5, 60);
    for (int g : {1, 4, 5})
        EXPECT_NEAR(chosen.value(g), draws / 5, 45) << "group " << g;
    // The second entrant draws among the first four groups only: group 5 only by moving up.
    QMap<int, int> second;
    for (int draw = 1; draw <= draws; ++draw) {
        Groups({3, 3, 3, 3, 3});
        ASSERT_TRUE(field.PlaceAtRandom(0, {7, 8}));
        for (const FieldElem& p : field.Positions())
            if (p.participant == 8)
                ++second[int(p.group)];
    }
    EXPECT_LT(second.value(5), draws / 10);
    EXPECT_NEAR(second.value(1), draws / 4 - draws / 20, 60);
}

TEST_F(GroupDrawTest, RandomPlacementWithoutAFreeGroupPlacesNobody)
{
    Groups({2, 2});
    field.SetPosition(0, 90, 0, 0);
    const QList<FieldElem> before = field.Positions();
    EXPECT_FALSE(field.PlaceAtRandom(0, {7, 8}));
    QList<long> ids, was;
    for (const FieldElem& p : field.Positions())
        ids << p.participant;
    for (const FieldElem& p : before)
        was << p.participant;
    EXPECT_EQ(ids, was);
}

}  // namespace groupdrawtest
