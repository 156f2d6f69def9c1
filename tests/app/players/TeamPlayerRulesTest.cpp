// The rules of the team players lists: the wording by sex (or by the class
// when the sex is unknown) and which club and class cells are editable.

#include "players/TeamPlayerRules.h"

#include "TeamTestUtil.h"
#include "competitions/EntryValues.h"

#include <gtest/gtest.h>

namespace {

using namespace players;
using namespace teamtest;

TEST(TeamPlayerRules, WordingFollowsSexThenClass)
{
    struct Case
    {
        std::optional<short> sex, groupCode;
        bool male;
    };
    const Case cases[] = {
        {1, std::nullopt, true},
        {0, 0, false},
        {1, 1, true},  // a recorded sex decides
        {std::nullopt, 0, true},
        {std::nullopt, 2, true},
        {std::nullopt, 4, true},
        {std::nullopt, 6, true},
        {std::nullopt, 8, true},  // men's classes
        {std::nullopt, 1, false},
        {std::nullopt, 3, false},
        {std::nullopt, 9, false},
        {std::nullopt, 10, false},
        {std::nullopt, 11, false},           // every other code
        {std::nullopt, std::nullopt, true},  // nothing known
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sex " << (c.sex ? *c.sex : -1) << " group "
                                        << (c.groupCode ? *c.groupCode : -1));
        EXPECT_EQ(team::IsMale(c.sex, c.groupCode), c.male);
    }
}

TEST(TeamPlayerRules, ClubAndClassCellsOfMembers)
{
    // A member of a club team keeps his club; district and region teams mix clubs.
    EXPECT_EQ(team::ClubCellEditor(TEAM_KIND_CLUBS, true), edit::None);
    EXPECT_EQ(team::ClubCellEditor(TEAM_KIND_CLUBS, false), edit::List);
    EXPECT_EQ(team::ClubCellEditor(TEAM_KIND_DISTRICTS, true), edit::List);
    EXPECT_EQ(team::ClubCellEditor(TEAM_KIND_REGIONS, true), edit::List);
    // A member with a class keeps it; a member without one may get one.
    EXPECT_EQ(team::ClassCellEditor(true, false), edit::None);
    EXPECT_EQ(team::ClassCellEditor(true, true), edit::List);
    EXPECT_EQ(team::ClassCellEditor(false, false), edit::List);
    // The members' list: the club only for a team of two clubs.
    EXPECT_EQ(team::MemberClubEditor(0), edit::None);
    EXPECT_EQ(team::MemberClubEditor(zor::entries::kNullID), edit::None);
    EXPECT_EQ(team::MemberClubEditor(7), edit::List);
}

TEST(TeamPlayerRules, ColumnSetsOfBothLists)
{
    EXPECT_EQ(team::kAll, 0x1E78Fu);
    EXPECT_EQ(team::kStandard, 0x218Fu);
    EXPECT_EQ(team::kImportant, 0x200Fu);
    EXPECT_EQ(team::kSubAll, 0x1C38Fu);
    EXPECT_EQ(team::kSubStandard, 0x18Fu);
    // Each order names every column of its list once.
    for (const auto& [order, all] :
         {std::pair{team::DefaultOrder(), team::kAll}, std::pair{team::SubDefaultOrder(), team::kSubAll}}) {
        unsigned seen = 0;
        for (int c : order) {
            EXPECT_FALSE(seen & Bit(c)) << c;
            seen |= Bit(c);
        }
        EXPECT_EQ(seen, all);
    }
}

class TeamPersonFactsTest : public TeamTourneyTest
{};

TEST_F(TeamPersonFactsTest, UnknownSexTakesTheClassWording)
{
    struct Case
    {
        int groupCode;
        bool male;
    };
    for (const Case c : {Case{1, false}, Case{10, false}, Case{0, true}, Case{8, true}}) {
        SCOPED_TRACE(c.groupCode);
        Set("Classes", 11, {{"GroupCode", S(c.groupCode)}});
        Set("Persons", 111, {{"Sex", N()}});
        const team::PersonFacts f = team::ReadPersonFacts(doc.get(), 111);
        ASSERT_TRUE(f.found);
        EXPECT_EQ(f.male, c.male);
        EXPECT_EQ(f.name, QStringLiteral("Albers, Vorname"));
        EXPECT_EQ(f.teamID, 52);
        EXPECT_EQ(f.classID, 11);
    }
    EXPECT_FALSE(team::ReadPersonFacts(doc.get(), 999).found);
    EXPECT_EQ(team::ReadPersonFacts(doc.get(), 120).teamID, 0) << "no team reads as 0";
}

}  // namespace
