// Layout of group positions, names, and moving entrants into a changed division.

#include "drawfields/GroupPositions.h"

#include <gtest/gtest.h>

namespace {

// Positions of one group of the given size holding the given entries (0: empty).
QList<FieldElem> Group(const QList<long>& entries, int group = 1)
{
    // Places are numbered from 1 in list order, so {11, 0, 13} gives 11 place 1, an empty place 2
    // and 13 place 3. The zeros must be listed, since the length of the list is the group's size.
    QList<FieldElem> positions;
    for (int j = 0; j < entries.size(); ++j) {
        FieldElem e;
        e.group = group;
        e.position = j + 1;
        e.participant = entries.at(j);
        positions.append(e);
    }
    return positions;
}

// Reduces positions to their participants in list order, with 0 for an empty place, so that a
// whole layout compares with a plain list of ids.
QList<long> Entries(const QList<FieldElem>& positions)
{
    QList<long> ids;
    for (const FieldElem& e : positions)
        ids << e.participant;
    return ids;
}

TEST(GroupPositionsTest, LayoutAndRanges)
{
    // Sizes 4, 5 and 3 add up to 12 places. For Swiss the odd sizes grow by one, 4 + 6 + 4 = 14,
    // so the third group starts at 10 instead of 9.
    const QList<GroupData> groups = {{4, 1, 2, {}}, {5, 1, 3, {}}, {3, 1, 2, {}}};
    struct Case
    {
        bool swiss;
        int k;
        // Zero-based half-open range within the layout: end is one past the group's last place.
        // The value -7 stands for a group number outside 1 to 3, where both outputs must stay as
        // they were.
        int first, end;
        int total;
    };
    const Case cases[] = {
        {false, 1, 0, 4, 12},   {false, 2, 4, 9, 12},   {false, 3, 9, 12, 12},
        {true, 2, 4, 10, 14},   {true, 3, 10, 14, 14},  // odd Swiss groups have a place for the one who sits out
        {false, 4, -7, -7, 12}, {false, 0, -7, -7, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.k << (c.swiss ? " swiss" : ""));
        // Preset to a value no range can yield, so a call that writes to its outputs for group 0
        // or 4 is noticed.
        int first = -7, end = -7;
        CGroupPositions::GetGroupRange(groups, c.swiss, c.k, first, end);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(end, c.end);
        const QList<FieldElem> layout = CGroupPositions::Layout(groups, c.swiss);
        EXPECT_EQ(layout.size(), c.total);
        // The out-of-range cases carry -7 here, which must not be used as an index into the
        // layout.
        if (c.first >= 0) {
            EXPECT_EQ(layout.at(c.first).group, c.k);
            EXPECT_EQ(layout.at(c.first).position, 1);
        }
    }
}

TEST(GroupPositionsTest, Names)
{
    EXPECT_EQ(CGroupPositions::GroupName(3), QStringLiteral("Gruppe 3"));
    EXPECT_EQ(CGroupPositions::StageName(QStringLiteral("Herren A"), 4), QStringLiteral("Herren A (Vorrunde)"));
    EXPECT_EQ(CGroupPositions::StageName(QStringLiteral("Herren A"), 1), QStringLiteral("Herren A"));
    EXPECT_EQ(CGroupPositions::StageText(2), QStringLiteral("Vorrunde"));
    EXPECT_EQ(CGroupPositions::StageText(1), QString());
}

TEST(GroupPositionsTest, EntrantsFollowAChangedDivision)
{
    struct Case
    {
        const char* what;
        QList<long> before;
        // Size passed beside the old division. The third case passes 4 while old and new size are
        // both 5: nobody may move, so a differing value here must not by itself trigger the shift
        // seen in "4 to 5".
        int prevGrpSize;
        int newSize;
        QList<long> after;
        // Number of entrants handed back for want of a place: when five full places shrink to
        // four, 15 is left over.
        int unplaced;
    };
    const Case cases[] = {
        {"4 to 5 moves every entrant down", {11, 12, 13, 14}, 0, 5, {0, 11, 12, 13, 14}, 0},
        {"5 to 4 closes the first gap", {11, 0, 13, 14, 15}, 0, 4, {11, 13, 14, 15}, 0},
        {"unchanged size stays though the games had an even size", {11, 12, 13, 14, 15}, 4, 5, {11, 12, 13, 14, 15}, 0},
        {"unchanged size stays", {11, 12, 0}, 0, 3, {11, 12, 0}, 0},
        {"5 to 4 when full: one entrant cannot stay", {11, 12, 13, 14, 15}, 0, 4, {11, 12, 13, 14}, 1},
        {"6 to 4: the entrant beyond the end goes to the last place", {11, 0, 13, 0, 0, 16}, 0, 4, {11, 0, 13, 16}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old size comes from the length of before, empty places included. The cast avoids a
        // narrowing error inside the braces where size() is wider than int.
        const QList<GroupData> oldGroups = {{int(c.before.size()), 1, 2, {}}};
        const QList<GroupData> newGroups = {{c.newSize, 1, 2, {}}};
        // The new layout is built empty first; ApplyGroupDivision then fills it in place and
        // returns only those who found no place, so its length must still be newSize afterwards.
        QList<FieldElem> positions = CGroupPositions::Layout(newGroups, false);
        const auto unplaced =
            CGroupPositions::ApplyGroupDivision(Group(c.before), oldGroups, {c.prevGrpSize}, positions);
        EXPECT_EQ(Entries(positions), c.after);
        EXPECT_EQ(unplaced.size(), c.unplaced);
        EXPECT_EQ(positions.size(), c.newSize);
    }
}

TEST(GroupPositionsTest, EntrantsOfARemovedGroupAreReported)
{
    QList<FieldElem> old = Group({11, 12}, 1) + Group({21, 22}, 2);
    QList<FieldElem> positions = CGroupPositions::Layout({{4, 1, 2, {}}}, false);
    // Group 1 grows from 2 to 4 and keeps 11 and 12 on places 1 and 2. Group 2 has no counterpart
    // in the new layout, so both its entrants come back in order, still carrying their old group
    // number.
    const auto unplaced = CGroupPositions::ApplyGroupDivision(old, {{2, 1, 1, {}}, {2, 1, 1, {}}}, {}, positions);
    ASSERT_EQ(unplaced.size(), 2);
    EXPECT_EQ(unplaced[0].participant, 21);
    EXPECT_EQ(unplaced[1].group, 2);
    EXPECT_EQ(Entries(positions), QList<long>({11, 12, 0, 0}));
}

}  // namespace
