// Taking a player out of his team: every place of a line-up counts, a line-up
// a team match uses keeps the player (and changes nothing), the team's unused
// current line-up goes with him, other line-ups stay.

#include "players/TeamMemberRemoval.h"

#include "TeamTestUtil.h"

#include "dao/DaoTransaction.h"
#include "foundation/document/TournamentSchema.h"
#include "foundation/document/WriteChecks.h"
#include "stringids/teamplayers.h"

#include <gtest/gtest.h>

namespace {

using namespace teamtest;
using zortest::Expect;

class TeamMemberRemovalTest : public TeamTourneyTest
{
protected:
    // The removal object lives for one call, so its Removed() is copied into the fixture before it
    // goes. The return value tells whether a run over several rows may go on, not whether the
    // player left: Kept comes back after a successful removal too, and the tests need removed to
    // tell the two apart.
    int Remove(long person, bool several = false)
    {
        CTeamMemberRemoval removal(doc.get());
        const int answer = removal.Remove(person, several);
        removed = removal.Removed();
        return answer;
    }
    bool removed = false;
};

TEST_F(TeamMemberRemovalTest, EveryPlaceOfAUsedLineUpKeepsThePlayer)
{
    // Six singles and five doubles of two players give sixteen places. A place left out of the
    // search would let a player go although a match still names him there.
    const char* places[] = {"Single1_ID",  "Single2_ID",  "Single3_ID",  "Single4_ID",  "Single5_ID",  "Single6_ID",
                            "Double1_ID1", "Double1_ID2", "Double2_ID1", "Double2_ID2", "Double3_ID1", "Double3_ID2",
                            "Double4_ID1", "Double4_ID2", "Double5_ID1", "Double5_ID2"};
    long lineUp = 700;
    for (const char* place : places) {
        SCOPED_TRACE(place);
        ++lineUp;
        LineUp(lineUp, 50, {{place, 104}});
        // The first side gets 0 and the second the line-up, so a search through TeamSelectionID1
        // alone would miss this match. The first pass uses line-up 701 and match 801.
        TeamMatch(lineUp + 100, 0, lineUp);  // used as the second side's line-up
        // Taken after the line-up and the match are written, so a difference later can come from
        // the removal alone.
        const QStringList before = Snapshot({"Persons", "Teams", "TeamSelections"});
        ui.Answer(IDOK, Expect::Id(IDS_TP_LINEUP_USED_MALE));
        EXPECT_EQ(Remove(104), CTeamMemberRemoval::Kept);
        EXPECT_FALSE(removed);
        EXPECT_EQ(TeamOf(104), 50);
        EXPECT_EQ(Snapshot({"Persons", "Teams", "TeamSelections"}), before);
        ui.VerifyAllUsed();
        // Empties the place again. Otherwise the used line-up of this pass would still hold player
        // 104 in the next one and keep him there, whatever the new place does.
        Set("TeamSelections", lineUp, {{place, N()}});
    }
}

TEST_F(TeamMemberRemovalTest, SecondSinglesOfAUsedLineUpNamesPlayerAndTeam)
{
    LineUp(700, 50, {{"Single2_ID", 102}});
    TeamMatch(800, 700);
    ui.Answer(IDOK, Expect::Text(QStringLiteral("Der Spieler 'Spieler102, Vorname' kann nicht gelöscht werden, weil "
                                                "er bereits in einem Spiel der Mannschaft 'TTC Nord I'")));
    EXPECT_EQ(Remove(102), CTeamMemberRemoval::Kept);
    EXPECT_EQ(TeamOf(102), 50);
}

// The message speaks of "Der Spieler" unless the Sex is 0: a null Sex takes the male words, whatever the class.
TEST_F(TeamMemberRemovalTest, TheLineUpMessageIsFemaleOnlyForSexZero)
{
    LineUp(700, 50, {{"Single2_ID", 102}});
    TeamMatch(800, 700);
    struct Case
    {
        COleVariant sex;
        long cls;  // 10 men's class, 11 women's class
        unsigned message;
    };
    // The last two cases differ in the class alone and expect the same words, which shows that the
    // class does not step in for a null Sex here. Deleting a player follows another rule and does
    // look at the class.
    const Case cases[] = {{S(1), 10, IDS_TP_LINEUP_USED_MALE},
                          {S(0), 10, IDS_TP_LINEUP_USED_FEMALE},
                          {N(), 11, IDS_TP_LINEUP_USED_MALE},
                          {N(), 10, IDS_TP_LINEUP_USED_MALE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        Set("Persons", 102, {{"Sex", c.sex}, {"ClassID", L(c.cls)}});
        ui.Answer(IDOK, Expect::Id(c.message));
        EXPECT_EQ(Remove(102), CTeamMemberRemoval::Kept);
        ui.VerifyAllUsed();
    }
}

TEST_F(TeamMemberRemovalTest, CancelOfSeveralRowsStopsTheRun)
{
    LineUp(700, 52, {{"Single1_ID", 111}});
    TeamMatch(800, 700);
    ui.Answer(IDCANCEL, Expect::Id(IDS_TP_LINEUP_USED_FEMALE));
    EXPECT_EQ(Remove(111, true), CTeamMemberRemoval::Stop);
    // The low four bits of a message box type hold its button set; the mask removes icon and
    // default button flags before the comparison.
    EXPECT_EQ(ui.Boxes().last().type & 0xF, unsigned(MB_OKCANCEL));
    EXPECT_EQ(TeamOf(111), 52);
}

TEST_F(TeamMemberRemovalTest, UnusedCurrentLineUpIsDeletedAndOthersStay)
{
    // Line-up 700 holds the player and becomes the current one below, 701 holds him without being
    // current, and 702 is without him. No team match names any of them, so nothing keeps him in
    // the team.
    LineUp(700, 50, {{"Single4_ID", 104}});
    LineUp(701, 50, {{"Double2_ID1", 104}});
    LineUp(702, 50, {{"Single1_ID", 101}});
    Set("Teams", 50, {{"TeamSelectionID", L(700)}});
    EXPECT_EQ(Remove(104), CTeamMemberRemoval::Kept);
    EXPECT_TRUE(removed);
    // A Null TeamID reads as -1 through TeamOf, so this means no team.
    EXPECT_EQ(TeamOf(104), -1);
    EXPECT_TRUE(Get("Teams", 50, "TeamSelectionID").IsNull());
    EXPECT_FALSE(Exists("TeamSelections", 700));
    EXPECT_TRUE(Exists("TeamSelections", 701)) << "not the team's current line-up";
    EXPECT_TRUE(Exists("TeamSelections", 702)) << "the player is not in it";
}

TEST_F(TeamMemberRemovalTest, CurrentLineUpWithoutThePlayerStays)
{
    LineUp(702, 50, {{"Single1_ID", 101}});
    Set("Teams", 50, {{"TeamSelectionID", L(702)}});
    Remove(104);
    EXPECT_EQ(TeamOf(104), -1);
    EXPECT_EQ(GetLong("Teams", 50, "TeamSelectionID"), 702);
    EXPECT_TRUE(Exists("TeamSelections", 702));
}

TEST_F(TeamMemberRemovalTest, NothingHappensWithoutPersonOrTeam)
{
    {
        // A team that does not exist, as an older program left it (without the file's own checks).
        CDaoTransaction trans(db);
        // The checks would refuse a TeamID without a team. They are taken off and put back within
        // one transaction, so the committed file has them again.
        CWriteChecks::Remove(*db);
        Set("Persons", 105, {{"TeamID", L(99)}});
        CWriteChecks::Install(*db, CTournamentSchema::Embedded());
        trans.Commit();
    }
    const QStringList before = Snapshot({"Persons", "Teams", "TeamSelections"});
    // Person 999 does not exist, 120 has no team, and 105 names the missing team 99. All three
    // must end without a question and without a write.
    for (long person : {999L, 120L, 105L}) {
        SCOPED_TRACE(person);
        EXPECT_EQ(Remove(person), CTeamMemberRemoval::Kept);
        EXPECT_FALSE(removed);
    }
    EXPECT_EQ(Snapshot({"Persons", "Teams", "TeamSelections"}), before);
}

}  // namespace
