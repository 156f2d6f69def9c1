// The club, class and team commands of the team players list: members are
// reported and kept, Cancel ends the run and what was written before is
// still announced, and a typed team becomes a team of the row's class and club.

#include "players/EntryChecks.h"
#include "players/TeamPlayerCommands.h"

#include "TeamTestUtil.h"
#include "foundation/vocab/UpdateHints.h"
#include "stringids/teamplayers.h"

#include <gtest/gtest.h>

namespace {

using namespace teamtest;
using namespace players::team;
using zortest::Expect;

class TeamPlayerCommandsTest : public TeamTourneyTest
{
protected:
    void SetUp() override
    {
        TeamTourneyTest::SetUp();
        Member(122, "Dritter", 3, 10, 0, 1);
    }
    CTeamPlayerCommands commands() { return CTeamPlayerCommands(doc.get()); }
};

// The club and class messages about a member speak of "des Spielers" for Sex 1 only: any other Sex,
// a null one too, takes the female words, whatever the class.
TEST_F(TeamPlayerCommandsTest, TheMemberMessagesAreMaleOnlyForSexOne)
{
    struct Case
    {
        COleVariant sex;
        long cls;  // 10 men's class, 11 women's class
        bool male;
    };
    const Case cases[] = {{S(1), 11, true}, {S(0), 10, false}, {N(), 10, false}, {S(2), 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        Set("Persons", 101, {{"Sex", c.sex}, {"ClassID", L(c.cls)}, {"ClubID", L(1)}});
        ui.Answer(IDOK, Expect::Id(c.male ? IDS_TP_CLUB_OF_MEMBER_MALE : IDS_TP_CLUB_OF_MEMBER_FEMALE));
        commands().SetClub({101}, 2);
        ui.VerifyAllUsed();
        EXPECT_EQ(GetLong("Persons", 101, "ClubID"), 1);
    }
}

TEST_F(TeamPlayerCommandsTest, AMemberInTheMiddleIsReportedAndCancelStops)
{
    struct Case
    {
        const char* what;
        int answer;
        long thirdClub;
        QList<long> changed;
    };
    const Case cases[] = {
        {"OK goes on", IDOK, 2, {121, 122}},
        {"Cancel ends", IDCANCEL, 3, {121}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set("Persons", 121, {{"ClubID", L(3)}});
        Set("Persons", 122, {{"ClubID", L(3)}});
        spy.hints.clear();
        ui.Answer(c.answer, Expect::Id(IDS_TP_CLUB_OF_MEMBER_MALE));
        const PersonRun run = commands().SetClub({121, 101, 122}, 2);
        EXPECT_EQ(run.changed, c.changed);
        EXPECT_EQ(run.stopped, c.answer == IDCANCEL);
        EXPECT_EQ(GetLong("Persons", 121, "ClubID"), 2);
        EXPECT_EQ(GetLong("Persons", 101, "ClubID"), 1) << "the member keeps his club";
        EXPECT_EQ(GetLong("Persons", 122, "ClubID"), c.thirdClub);
        ASSERT_FALSE(spy.hints.isEmpty()) << "a stopped run still announces what it changed";
        EXPECT_TRUE(spy.hints.first() & hint::Participants);
        ui.VerifyAllUsed();
    }
}

TEST_F(TeamPlayerCommandsTest, ClearingAndClassCommandsSpareMembers)
{
    // Club: cleared for the free player; the woman of a team is reported in her wording.
    ui.Answer(IDOK, Expect::Id(IDS_TP_CLUB_OF_MEMBER_FEMALE));
    EXPECT_EQ(commands().ClearClub({120, 111}).changed, QList<long>{120});
    EXPECT_TRUE(Get("Persons", 120, "ClubID").IsNull());
    // Class: set and cleared for the free players only.
    ui.Answer(IDOK, Expect::Id(IDS_TP_CLASS_OF_MEMBER_MALE));
    EXPECT_EQ(commands().SetClass({121, 101}, 11).changed, QList<long>{121});
    EXPECT_EQ(GetLong("Persons", 121, "ClassID"), 11);
    EXPECT_EQ(GetLong("Persons", 101, "ClassID"), 10);
    EXPECT_TRUE(commands().SetClass({121}, 11).changed.isEmpty()) << "already in the class";
    EXPECT_EQ(commands().ClearClass({121}).changed, QList<long>{121});
    EXPECT_TRUE(Get("Persons", 121, "ClassID").IsNull());
}

// The class check of a stored value: SkipRow keeps the player in his class,
// StopRun ends the run before him.
TEST_F(TeamPlayerCommandsTest, SettingAClassRunsTheValueChecks)
{
    QList<long> asked;
    CTeamPlayerCommands checked(doc.get());
    checked.SetValueChecks(
        [&](long person, long, bool) {
            asked << person;
            return person == 120 ? int(players::SkipRow) : int(players::GoOn);
        },
        [&](long person, long, bool) { return person == 122 ? int(players::StopRun) : int(players::GoOn); });
    ui.Answer(IDOK, Expect::Id(IDS_TP_CLASS_OF_MEMBER_MALE));
    const PersonRun run = checked.SetClass({120, 121, 101}, 11);
    EXPECT_EQ(run.changed, QList<long>{121});
    EXPECT_NE(GetLong("Persons", 120, "ClassID"), 11) << "skipped";
    EXPECT_EQ(asked, (QList<long>{120, 121})) << "a member is reported, not checked";
}

TEST_F(TeamPlayerCommandsTest, ClassFromTeamMovesMembersAndResetsTheTeamCompetitions)
{
    Comp(30, "Damen-Mannschaft", COMP_TYPE_TEAM, 11, {{"Status", S(1)}});
    Set("Persons", 102, {{"TeamID", L(52)}});  // a man of the women's team, still in the men's class
    const PersonRun run = commands().UpdateClassFromTeam({101, 102, 120});
    EXPECT_EQ(run.changed, QList<long>{102});
    EXPECT_EQ(GetLong("Persons", 102, "ClassID"), 11);
    EXPECT_TRUE(run.classesReset);
    EXPECT_TRUE(Get("Competitions", 30, "Status").IsNull());
}

TEST_F(TeamPlayerCommandsTest, SetTeamTakesOnlyTheFirstPersonsClass)
{
    Set("Persons", 122, {{"ClassID", L(11)}});
    const PersonRun run = commands().SetTeam({120, 122, 121}, 51);
    EXPECT_EQ(run.changed, (QList<long>{120, 121}));
    EXPECT_EQ(TeamOf(120), 51);
    EXPECT_EQ(TeamOf(122), -1) << "another class";
    EXPECT_EQ(commands().ClearTeam({120, 101}).changed, (QList<long>{120, 101}));
    EXPECT_EQ(TeamOf(101), -1);
}

TEST_F(TeamPlayerCommandsTest, ANewTeamTakesTheRowsClassAndClub)
{
    const long id = commands().AddTeam(QStringLiteral("TSV Süd I"), 10, 3);
    ASSERT_GT(id, 0);
    EXPECT_EQ(Get("Teams", id, "Name").ToString(), QStringLiteral("TSV Süd I"));
    EXPECT_EQ(GetLong("Teams", id, "ClassID"), 10);
    EXPECT_EQ(GetLong("Teams", id, "ClubID"), 3);
    const long bare = commands().AddTeam(QStringLiteral("Ohne"), 0, 0);
    EXPECT_NE(bare, id);
    EXPECT_TRUE(Get("Teams", bare, "ClassID").IsNull());
}

TEST_F(TeamPlayerCommandsTest, ANewTeamOfANameTheClassHoldsMeanwhileIsThatTeam)
{
    // Another computer made the team while this one asked whether to make it.
    Team(70, "TSV Süd II", 10, 3, 3);
    const int teams = CountRows(db, "Teams");
    EXPECT_EQ(commands().AddTeam(QStringLiteral("TSV Süd II"), 10, 3), 70);
    EXPECT_EQ(CountRows(db, "Teams"), teams) << "no second team of the name";
    // The same name in another class is another team.
    const long other = commands().AddTeam(QStringLiteral("TSV Süd II"), 11, 3);
    EXPECT_NE(other, 70);
    EXPECT_EQ(CountRows(db, "Teams"), teams + 1);
}

}  // namespace
