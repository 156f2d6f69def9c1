// What follows a change of a person: multiple-start marks of namesakes, the
// person's competition rows after a change of name, club or class, and the
// status of a class's competitions.

#include "players/PersonChanges.h"

#include "app/competitions/EntriesTestUtil.h"

#include <gtest/gtest.h>

namespace {

using namespace entriestest;

// The base set-up runs first, because the clubs and classes are written with its helpers. Each
// test then adds its own persons and rows under fixed ids, which the checks refer to.
class PersonChangesTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Club(1, "TTC Nord");
        Club(2, "SV Süd");
        Class(10, "Herren");
        Class(11, "Senioren");
    }
    // Reads the stored row afresh at each call, so the tests see what was written and not what a
    // CPersonChanges object may hold. Any value other than 0 counts as marked.
    bool Multi(long id) { return Get("Persons", id, "MultiStart").ToLong() != 0; }
};

TEST_F(PersonChangesTest, NamesakesAreMarkedAndReleased)
{
    // Same names and club: namesakes; another club or first name: not.
    Person(101, "O'Neill", "Liam", 1, 10);
    // The class differs from that of person 101 on purpose: only the names and the club make a
    // namesake.
    Person(102, "O'Neill", "Liam", 1, 11);
    Person(103, "O'Neill", "Liam", 2, 10);
    Person(104, "O'Neill", "Sean", 1, 10);
    CPersonChanges changes(doc.get());
    // The result counts the other namesakes and leaves out the person asked about: 1 here for
    // person 101, although 102 gets the mark too.
    EXPECT_EQ(changes.MarkNamesakes(102), 1);
    EXPECT_TRUE(Multi(101));
    EXPECT_TRUE(Multi(102));
    EXPECT_FALSE(Multi(103));
    EXPECT_FALSE(Multi(104));

    // A third namesake: all three are marked; removing one leaves two marked.
    Person(105, "O'Neill", "Liam", 1, 10);
    // The count is 2 for persons 101 and 102, even though both already carry the mark.
    EXPECT_EQ(changes.MarkNamesakes(105), 2);
    // Called while row 105 still exists, so the release must leave that person out when it counts
    // who remains. Persons 101 and 102 are still namesakes of each other and keep their marks.
    EXPECT_FALSE(changes.ReleaseNamesake(105)) << "two namesakes remain";
    EXPECT_TRUE(Multi(101));
    // Of two, deleting one clears the other.
    CDaoRecordset rs(db);
    // The filter is set before Open, which applies it, so that the Delete below hits person 105
    // and no other row.
    rs.m_strFilter = QStringLiteral("ID = 105");
    rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    rs.Delete();
    // With 105 gone, 101 is the only namesake left to 102. The result true tells that a mark was
    // taken away, here that of 101.
    EXPECT_TRUE(changes.ReleaseNamesake(102));
    EXPECT_FALSE(Multi(101));
    EXPECT_FALSE(changes.ReleaseNamesake(104)) << "no mark, nothing to release";
}

TEST_F(PersonChangesTest, NamesakesWithoutClubOrFirstNameAreFound)
{
    // Persons 101 and 102 both lack a first name and a club. Two missing values have to count as
    // equal, while a missing first name must not match the "Udo" of person 103.
    Person(101, "Meyer", nullptr, 0, 10);
    Person(102, "Meyer", nullptr, 0, 10);
    Person(103, "Meyer", "Udo", 0, 10);
    CPersonChanges changes(doc.get());
    EXPECT_EQ(changes.MarkNamesakes(102), 1);
    EXPECT_TRUE(Multi(101));
    EXPECT_FALSE(Multi(103));
    // An unknown person gives an empty criterion. It must not be used as a filter, since an empty
    // filter selects every row.
    EXPECT_EQ(changes.NamesakeCriteria(999), QString());
}

TEST_F(PersonChangesTest, RenamingRenamesBothPartnerPositionsAndClearsRegistered)
{
    Person(101, "Albers", "Anna", 1, 10);
    Person(102, "Brandt", "Ben", 2, 10);
    Person(103, "Conrad", "Carl", 2, 10);
    Comp(20, "Herren-Einzel", COMP_TYPE_SINGLES, 10);
    Comp(21, "Herren-Doppel", COMP_TYPE_DOUBLES, 10);
    Row("CompPlayers", 301, 20, 101, 0, {{"Name", T("alt")}, {"Registered", Yes()}});
    // Person 101 is the second partner here and the only player in row 301, so a search by one
    // person column alone would miss one of the rows.
    Row("CompPlayers", 302, 21, 102, 101, {{"Name", T("alt")}, {"Registered", Yes()}});
    // This row shares competition 20 with row 301, which shows that the rows are picked by person
    // and not by competition.
    Row("CompPlayers", 303, 20, 103, 0, {{"Name", T("Conrad, Carl (SV Süd)")}, {"Registered", Yes()}});
    Set("Persons", 101, {{"Name", T("Albers-Kühn")}});
    // The new name is stored first and the call follows it, as the row names are built from the
    // stored person. The result 2 counts rows 301 and 302.
    EXPECT_EQ(CPersonChanges(doc.get()).FollowChange(101, CPersonChanges::kNameChanged), 2);
    EXPECT_TRUE(Get("CompPlayers", 301, "Name").ToString().startsWith(QStringLiteral("Albers-Kühn")));
    EXPECT_TRUE(Get("CompPlayers", 302, "Name").ToString().contains(QStringLiteral("Albers-Kühn")));
    EXPECT_EQ(GetLong("CompPlayers", 301, "Registered"), 0);
    EXPECT_EQ(GetLong("CompPlayers", 302, "Registered"), 0);
    EXPECT_NE(GetLong("CompPlayers", 303, "Registered"), 0) << "another person's row stays";
    // A change of neither name, club nor class touches nothing.
    Set("CompPlayers", 301, {{"Registered", Yes()}});
    // Registered was set again just before, because the first call had cleared it; otherwise the
    // check below could not tell whether this call had touched the row.
    EXPECT_EQ(CPersonChanges(doc.get()).FollowChange(101, 0x10), 0);
    EXPECT_NE(GetLong("CompPlayers", 301, "Registered"), 0);
}

TEST_F(PersonChangesTest, AClassChangeMovesTheRowsOrDeletesThem)
{
    // The person is already stored in class 11 while row 301 still belongs to a competition of
    // class 10. This is the state in which FollowChange is called.
    Person(101, "Albers", "Anna", 1, 11);
    Comp(20, "Herren-Einzel", COMP_TYPE_SINGLES, 10);
    Comp(22, "Senioren-Einzel", COMP_TYPE_SINGLES, 11);
    Row("CompPlayers", 301, 20, 101, 0, {{"Registered", Yes()}});
    CPersonChanges(doc.get()).FollowChange(101, CPersonChanges::kClassChanged);
    // The row keeps its id and moves from competition 20 to 22, the singles of the new class. Its
    // registration does not move with it.
    EXPECT_EQ(GetLong("CompPlayers", 301, "CompID"), 22);
    EXPECT_EQ(GetLong("CompPlayers", 301, "Registered"), 0);
    // A class without singles: the row goes.
    Class(12, "Jugend", false, true, true);
    Set("Persons", 101, {{"ClassID", L(12)}});
    CPersonChanges(doc.get()).FollowChange(101, CPersonChanges::kClassChanged);
    EXPECT_FALSE(Exists("CompPlayers", 301));
}

TEST_F(PersonChangesTest, ResettingAClassClearsItsCompetitionsAndSubCompetitions)
{
    Comp(20, "Herren-Einzel", COMP_TYPE_SINGLES, 10, {{"Status", S(COMP_STATUS_STARTED)}});
    Comp(21, "Herren-Doppel", COMP_TYPE_DOUBLES, 10, {{"Status", S(COMP_STATUS_STARTED)}});
    Comp(22, "Senioren-Einzel", COMP_TYPE_SINGLES, 11, {{"Status", S(COMP_STATUS_FINISHED)}});
    // Class 10 is only the second class of this competition, so it is found through ClassID2.
    Comp(23, "Mixed", COMP_TYPE_MIXED, 11, {{"ClassID2", L(10)}, {"Status", S(COMP_STATUS_STARTED)}});
    Sub(40, 20, "Gruppe A", {{"Status", S(COMP_STATUS_STARTED)}});
    Sub(41, 22, "Gruppe A", {{"Status", S(COMP_STATUS_FINISHED)}});
    CPersonChanges changes(doc.get());
    // Neither 0 nor the null id names a class, so both calls must clear nothing. Had they cleared
    // competition 20, the first call for class 10 would have nothing left and return false.
    EXPECT_FALSE(changes.ResetClassCompetitionStatus(0, COMP_TYPE_SINGLES));
    EXPECT_FALSE(changes.ResetClassCompetitionStatus(CCompEntries::kNullID, COMP_TYPE_SINGLES));
    EXPECT_TRUE(changes.ResetClassCompetitionStatus(10, COMP_TYPE_SINGLES));
    EXPECT_TRUE(Get("Competitions", 20, "Status").IsNull());
    EXPECT_TRUE(Get("SubCompetitions", 40, "Status").IsNull());
    EXPECT_FALSE(Get("Competitions", 21, "Status").IsNull()) << "another type";
    EXPECT_FALSE(Get("Competitions", 22, "Status").IsNull()) << "another class";
    // The result tells whether a status was cleared; one that is already Null does not count.
    EXPECT_FALSE(changes.ResetClassCompetitionStatus(10, COMP_TYPE_SINGLES)) << "nothing left to clear";
    // Mixed of a class that is only the second class of the competition.
    EXPECT_TRUE(changes.ResetClassCompetitionStatus(10, COMP_TYPE_MIXED));
    EXPECT_TRUE(Get("Competitions", 23, "Status").IsNull());
    // Every type, either class.
    EXPECT_TRUE(changes.ResetClassCompetitionStatus(11, -1));
    EXPECT_TRUE(Get("Competitions", 22, "Status").IsNull());
    EXPECT_TRUE(Get("SubCompetitions", 41, "Status").IsNull());
}

}  // namespace
