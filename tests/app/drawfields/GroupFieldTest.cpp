// The group field's positions in memory.

#include "drawfields/GroupField.h"
#include "foundation/vocab/Kinds.h"
#include "support/TestEnv.h"

#include "DrawTestUtil.h"

#include <gtest/gtest.h>

namespace {

// Exercises the group field purely in memory: it is built on a null document, so only the group
// list and the position array take part. SetUp sets two groups of 3 and 2 places, and
// CreatePositions lays them out one after the other, giving group 1 the indexes 0 to 2 and group 2
// the indexes 3 and 4. Each test calls CreatePositions itself, because SetUp sets the groups only.
class GroupFieldTest : public ::testing::Test
{
protected:
    void SetUp() override { field.SetGroups({{3, 1, 2, {}}, {2, 1, 1, {}}}); }
    CGroupField field{nullptr};
};

TEST_F(GroupFieldTest, PositionsRowsShowGroupOnceAndEveryPosition)
{
    drawtest::MemoryList list;
    drawtest::ChosenColumns columns;
    columns.positionKinds = {zor::draw::COL_GROUP, zor::draw::COL_POSITION};
    field.SetColumns(&columns);
    // Columns and list are attached before CreatePositions, because that call alone is expected to
    // fill the rows.
    field.SetPositionsList(&list);
    field.CreatePositions(0);
    EXPECT_EQ(field.GetFieldKind(), PLAY_MODE_GROUPS);
    ASSERT_EQ(list.rows.size(), 5);
    QStringList groupsShown, positionsShown;
    for (const auto& row : list.rows) {
        groupsShown << row.texts.value(1);
        positionsShown << row.texts.value(2);
    }
    EXPECT_EQ(groupsShown, QStringList({"1", "", "", "2", ""}));
    EXPECT_EQ(positionsShown, QStringList({"1", "2", "3", "1", "2"}));
}

TEST_F(GroupFieldTest, GroupPositionsRoundTrip)
{
    field.CreatePositions(0);
    ASSERT_EQ(field.GetPosCount(), 5);
    QList<FieldElem> second;
    field.GetGroupPositions(2, second);
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second[0].group, 2);
    second[1].participant = 42;
    second[1].group = 7;  // the field sets the group it writes into
    field.SetGroupPositions(2, second);
    // Index 4 is place 2 of group 2: the three places of group 1 come first, then 3 + 1.
    EXPECT_EQ(field.Position(4).participant, 42);
    EXPECT_EQ(field.Position(4).group, 2);

    // There is no group 3, so no range may be reported and the list must stay empty.
    int first = -1, end = -1;
    field.GetGroupRange(3, first, end);
    EXPECT_EQ(first, -1);
    QList<FieldElem> none;
    field.GetGroupPositions(3, none);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(GroupFieldTest, PreviousGroupsKeptTogether)
{
    struct Case
    {
        QList<long> prevGroups;  // by position in array order; groups are 3 and 2 places
        bool together;
    };
    const Case cases[] = {
        {{1, 1, 1, 2, 2}, true},
        {{1, 1, 2, 2, 3}, false},  // previous group 2 split over groups 1 and 2
        {{1, 2, 0, 0, 3}, true},   // empty positions share no previous group
        {{1, 2, 0, 2, 3}, false},  // an empty place between does not hide the split of group 2
    };
    for (const Case& c : cases) {
        field.CreatePositions(0);
        QList<FieldElem> info = field.Positions();
        for (int i = 0; i < info.size(); ++i)
            info[i].prevGroup = c.prevGroups.at(i);
        ASSERT_TRUE(field.CopyPrevGroupInfo(false, info));
        EXPECT_EQ(field.CheckPrevGroupsKeptTogether(), c.together) << c.prevGroups.first();
    }
    // A list that does not match the five positions is refused; here it is empty.
    EXPECT_FALSE(field.CopyPrevGroupInfo(false, {}));
}

TEST_F(GroupFieldTest, ParticipantsMoveWhenTheDialogGrowsAGroup)
{
    field.CreatePositions(0);
    QList<FieldElem> old = field.Positions();
    old[0].participant = 11;
    old[1].participant = 12;
    old[3].participant = 21;
    old[4].participant = 22;
    const QList<GroupData> oldGroups = field.Groups();
    // Group 1 keeps its size, so 11 and 12 stay. In group 2, 21 goes from place 1 to 2 and 22 from
    // place 2 to 3.
    field.SetGroups({{3, 1, 2, {}}, {3, 1, 2, {}}});
    EXPECT_TRUE(field.ApplyGroupDivision(oldGroups, old, {}).isEmpty());
    QList<long> ids;
    for (const FieldElem& e : field.Positions())
        ids << e.participant;
    EXPECT_EQ(ids, QList<long>({11, 12, 0, 0, 21, 22}));  // the group of 2 became 3: down one place
}

}  // namespace
