// The teams' jobs on a real file: the units of the team kinds and who belongs
// to them, what follows a stored team (players, entries, team letter), the
// checks behind presence and withdrawal, and the commands on selected teams.

#include "app/players/TeamTestUtil.h"

#include "clubs/TeamChanges.h"
#include "clubs/TeamChecks.h"
#include "clubs/TeamCommands.h"
#include "clubs/TeamUnits.h"
#include "clubs/TeamsColumns.h"

#include "competitions/EntryValues.h"
#include "competitions/view/SelectComboboxRequest.h"
#include "kit/ForAllQuestion.h"
#include "kit/MsgBoxRequest.h"
#include "players/PlayersFilter.h"

#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/meanwhile.h"
#include "stringids/teams.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"

namespace {

using namespace teamtest;
using namespace zor::clubs;
using zortest::Expect;

// The tests lean on rows the base fixture sets up: team 50 in class 10 ("Herren") with the players
// 101 to 106, and class 11 ("Damen") as the class to move to. Changing those rows changes the
// numbers expected here.
class TeamJobsTest : public TeamTourneyTest
{
protected:
    // The told-once state the checks of a test share.
    zor::kit::CBasisRun basisRun;

    // Districts with IDs of their own, so that a district's ID is never a club's.
    void UseDistrictTeams()
    {
        SetTeamKind(TEAM_KIND_DISTRICTS);
        AddRow(db, "Districts", {{"ID", L(7)}, {"District", T("Nord")}});
        AddRow(db, "Districts", {{"ID", L(8)}, {"District", T("Süd")}});
        // Under this team kind both unit columns hold district IDs. Giving both the same value
        // makes it a team of one district.
        Set("Teams", 50, {{"ClubID", L(7)}, {"ClubID2", L(7)}});
    }
    // Takes the class and units of a team as they are stored now. FollowPlayers compares this with
    // the row later, so it has to be called before the test changes the team. GetLong yields -1
    // for an empty field; an empty second unit then repeats the first, so ClubID 7 without a
    // ClubID2 gives 7 and 7.
    TeamMemory memoryOf(long team)
    {
        const long club = GetLong("Teams", team, "ClubID");
        const long club2 = GetLong("Teams", team, "ClubID2");
        return TeamMemory{GetLong("Teams", team, "ClassID"), club, club2 < 0 ? club : club2};
    }
};

TEST_F(TeamJobsTest, UnitsFollowTheTeamKind)
{
    CTeamUnits clubs(doc.get());
    EXPECT_EQ(clubs.IdOf(QStringLiteral("TSV Süd")), 3);
    EXPECT_EQ(clubs.UnitOfClub(3), 3);
    // Unit 0 sets no restriction and counts all six players. Unit 3 is TSV Süd, to which none of
    // them belongs.
    EXPECT_EQ(clubs.CountTeamPlayers(50, 0), 6);
    EXPECT_EQ(clubs.CountTeamPlayers(50, 3), 0);

    UseDistrictTeams();
    // A new CTeamUnits is built once the kind has changed; the test does not expect the earlier
    // object to notice the switch.
    CTeamUnits districts(doc.get());
    EXPECT_EQ(districts.All(), (QList<Unit>{{7, QStringLiteral("Nord")}, {8, QStringLiteral("Süd")}}));
    EXPECT_EQ(districts.UnitOfClub(1), 7) << "a club belongs to its district";
    EXPECT_EQ(districts.UnitOfClub(3), 8);
    // A team of one unit passes that unit twice. Club 2 lies in district 7 and matches, club 3
    // lies in district 8 and does not.
    EXPECT_TRUE(districts.ClubInUnits(2, 7, 7));
    EXPECT_FALSE(districts.ClubInUnits(3, 7, 7));
    EXPECT_EQ(districts.CountTeamPlayers(50, 7), 6);
    // The units of a class come from its players: player to club, club to district. District 8 has
    // nobody in class 11 and is not listed.
    EXPECT_EQ(districts.OfClass(11), (QList<Unit>{{7, QStringLiteral("Nord")}})) << "Albers of TTC Nord";
}

// Mended: a district team's ClubID names a district; its players are compared
// by their clubs' district, so a class change keeps the players of the district.
TEST_F(TeamJobsTest, AClassChangeOfADistrictTeamKeepsThePlayersOfTheDistrict)
{
    UseDistrictTeams();
    // Stored before the class change, so that team 50 holds one player whose club leads to
    // district 8 beside six whose club leads to district 7.
    Member(130, "Südlich", 3, 10, 50, 1);  // a club of the other district
    const TeamMemory before = memoryOf(50);
    Set("Teams", 50, {{"ClassID", L(11)}});
    CTeamUnits units(doc.get());
    // The team's units are still 7 and 7, so only the class differs from the memory. Players whose
    // club lies in district 7 stay and go from class 10 to 11 with the team.
    EXPECT_TRUE(CTeamChanges(doc.get(), units).FollowPlayers(50, before, true));
    for (long id = 101; id <= 106; ++id) {
        EXPECT_EQ(TeamOf(id), 50) << id;
        EXPECT_EQ(GetLong("Persons", id, "ClassID"), 11) << id;
    }
    EXPECT_EQ(TeamOf(130), -1) << "only the player of another district leaves";
}

TEST_F(TeamJobsTest, AUnitChangeOfAClubTeamDropsThePlayersOfTheOldClub)
{
    const TeamMemory before = memoryOf(50);
    // Both unit columns move to club 2, so the old club does not remain as a second unit that
    // could still hold its players.
    Set("Teams", 50, {{"ClubID", L(2)}, {"ClubID2", L(2)}});
    CTeamUnits units(doc.get());
    EXPECT_TRUE(CTeamChanges(doc.get(), units).FollowPlayers(50, before, false));
    EXPECT_EQ(TeamOf(101), -1);
    // This memory is read after the change and equals the stored row, so there is nothing to
    // follow and the result is false.
    EXPECT_FALSE(CTeamChanges(doc.get(), units).FollowPlayers(50, memoryOf(50), false)) << "nothing changed since";
}

TEST_F(TeamJobsTest, TheTeamLetterFollowsTheName)
{
    struct Case
    {
        const char* name;
        const char* unit1;
        const char* unit2;
        bool applies;
        const char* letter;
    };
    // The name must start with the units' names, two of them joined by " / ", before a letter is
    // looked for. "TTC Nord C" fails with two units because "SV Nord" is absent. "TTC Nord II"
    // applies but has no single letter at its end, so the letter is empty; that differs from
    // "Nordlichter", where the rule does not apply at all.
    const Case cases[] = {
        {"TTC Nord B", "TTC Nord", "", true, "B"},        {"TTC Nord", "TTC Nord", "", true, ""},
        {"Nordlichter", "TTC Nord", "", false, ""},       {"TTC Nord / SV Nord C", "TTC Nord", "SV Nord", true, "C"},
        {"TTC Nord C", "TTC Nord", "SV Nord", false, ""}, {"TTC Nord II", "TTC Nord", "", true, ""},
    };
    for (const Case& c : cases) {
        const LetterResult r =
            TeamLetterOf(QString::fromUtf8(c.name), QString::fromUtf8(c.unit1), QString::fromUtf8(c.unit2));
        EXPECT_EQ(r.applies, c.applies) << c.name;
        EXPECT_EQ(r.letter, QString::fromUtf8(c.letter)) << c.name;
    }
    // FollowName gets only the team's ID and reads the name from the row, so the new name must be
    // stored first.
    Set("Teams", 50, {{"Name", T("TTC Nord D")}});
    CTeamUnits units(doc.get());
    EXPECT_TRUE(CTeamChanges(doc.get(), units).FollowName(50));
    EXPECT_EQ(Get("Teams", 50, "TeamLetter").ToString(), QStringLiteral("D"));
}

TEST_F(TeamJobsTest, EntriesFollowNameAndClassButDrawnOnesStay)
{
    AddRow(db, "Competitions",
           {{"ID", L(30)},
            {"Name", T("Herren-Mannschaft")},
            {"CompType", S(COMP_TYPE_TEAM)},
            {"ClassID", L(10)},
            {"TourneyStage", S(1)}});
    // One first-stage team competition per class: an entry that follows its team from class 10 to
    // 11 has exactly one place to go, from 30 to 31.
    AddRow(db, "Competitions",
           {{"ID", L(31)},
            {"Name", T("Damen-Mannschaft")},
            {"CompType", S(COMP_TYPE_TEAM)},
            {"ClassID", L(11)},
            {"TourneyStage", S(1)}});
    Row("CompTeams", 60, 30, 50, 0, {{"Name", T("TTC Nord I")}});
    // The Position is what makes this entry a drawn one; entry 60 has none and may be moved or
    // deleted.
    Row("CompTeams", 61, 30, 51, 0, {{"Name", T("TTC Nord II")}, {"Position", S(1)}});
    Set("Teams", 50, {{"Name", T("TTC Nord A")}, {"ClassID", L(11)}});
    Set("Teams", 51, {{"ClassID", L(11)}});
    CTeamUnits units(doc.get());
    CTeamChanges changes(doc.get(), units);
    // The flags tell which facts changed: the name is copied into the entry, the class picks the
    // competition. The values themselves come from the stored team, which is why the rows are set
    // beforehand.
    EXPECT_TRUE(changes.FollowEntries(50, CTeamChanges::kNameChanged | CTeamChanges::kClassChanged));
    EXPECT_EQ(GetLong("CompTeams", 60, "CompID"), 31);
    EXPECT_EQ(Get("CompTeams", 60, "Name").ToString(), QStringLiteral("TTC Nord A"));
    changes.FollowEntries(51, CTeamChanges::kClassChanged);
    EXPECT_EQ(GetLong("CompTeams", 61, "CompID"), 30) << "a drawn entry keeps its competition";
    Set("Teams", 50, {{"ClassID", N()}});
    changes.FollowEntries(50, CTeamChanges::kClassChanged);
    EXPECT_FALSE(Exists("CompTeams", 60)) << "no competition for the class: the undrawn entry goes";
}

TEST_F(TeamJobsTest, PresenceNeedsTwoPlayers)
{
    CTeamChecks checks(doc.get());
    EXPECT_EQ(checks.CheckTeamHasPlayers(50, QStringLiteral("TTC Nord I"), MB_OK), kTeamGoOn);
    // Without a team ID the check cancels straight away; no box is scripted for it, nor for the
    // team with enough players above.
    EXPECT_EQ(checks.CheckTeamHasPlayers(0, QString(), MB_OK), kTeamCancel);
    ui.Answer(IDOK, Expect::Id(IDS_TV_TOO_FEW_PLAYERS));
    // Team 52 has a single player. The box is shown with the buttons passed in, and the button
    // pressed becomes the result.
    EXPECT_EQ(checks.CheckTeamHasPlayers(52, QStringLiteral("TTC Nord Damen"), MB_OKCANCEL), IDOK);
}

// Mended: a team without class and a class without a first-stage competition have no limit.
TEST_F(TeamJobsTest, TheTeamLimitAppliesOnlyWhereAFirstStageCompetitionSetsOne)
{
    CTeamChecks checks(doc.get());
    EXPECT_EQ(checks.CheckTeamLimit(zor::entries::kNullID, 1), kTeamGoOn);
    // The count of 5 has no effect here, as class 10 has no competition yet that could set a
    // limit.
    EXPECT_EQ(checks.CheckTeamLimit(10, 5), kTeamGoOn) << "no competition";
    AddRow(db, "Competitions",
           {{"ID", L(30)},
            {"Name", T("Herren-Mannschaft")},
            {"CompType", S(COMP_TYPE_TEAM)},
            {"ClassID", L(10)},
            {"TourneyStage", S(1)},
            {"MaxParticipCnt", S(1)}});
    // No team of the class is present, so 0 + 1 teams stay within the limit of 1. Once team 50 is
    // present below, 1 + 1 = 2 passes it and the box appears.
    EXPECT_EQ(checks.CheckTeamLimit(10, 1), kTeamGoOn);
    Set("Teams", 50, {{"Present", Yes()}});
    ui.Answer(IDOK, Expect::Id(IDS_TV_TEAM_LIMIT));
    EXPECT_EQ(checks.CheckTeamLimit(10, 1), kTeamGoOn) << "one row: a notice, the team goes on";
    // With several rows selected the user can break off, so the same box may now end in a cancel.
    checks.SetSeveralRows(true);
    ui.Answer(IDCANCEL, Expect::Id(IDS_TV_TEAM_LIMIT));
    EXPECT_EQ(checks.CheckTeamLimit(10, 1), kTeamCancel);
}

TEST_F(TeamJobsTest, SettingPresentGoesOnWithoutCompetitionAndSkipsTeamsWithTooFewPlayers)
{
    Team(53, "Ohne Klasse", 0, 1);
    // The class is emptied so that the limit check has nothing to look up. The two members added
    // below get the team past the check for too few players, which leaves the missing class as the
    // only thing tested.
    Set("Teams", 53, {{"ClassID", N()}});
    Member(140, "Eins", 1, 10, 53, 1);
    Member(141, "Zwei", 1, 10, 53, 1);
    ui.Answer(IDOK, Expect::Id(IDS_TV_TOO_FEW_PLAYERS));  // team 52 has one player: skipped
    // The refusal of team 52 ends only its own turn: team 53 after it is still set, and the run
    // does not count as stopped.
    const TeamRun run = CTeamCommands(doc.get()).SetFlag({50, 52, 53}, TeamFlag::Present);
    EXPECT_EQ(run.changed, (QList<long>{50, 53}));
    EXPECT_FALSE(run.stopped);
    EXPECT_TRUE(Get("Teams", 50, "Present").ToBool());
    EXPECT_FALSE(Get("Teams", 52, "Present").ToBool());
    EXPECT_TRUE(Get("Teams", 53, "Present").ToBool());
}

// WithdrawTeam's three answers: the team may go, must stay, the command stops.
TEST_F(TeamJobsTest, WithdrawingAnswersMayGoMustStayOrStop)
{
    AddRow(db, "Competitions",
           {{"ID", L(30)},
            {"Name", T("Herren-Mannschaft")},
            {"CompType", S(COMP_TYPE_TEAM)},
            {"ClassID", L(10)},
            {"TourneyStage", S(1)}});
    Sub(40, 30, "Herren-Mannschaft");
    Row("CompTeams", 60, 30, 50);                                                 // undrawn
    // The same competition holds both kinds of entry, since the answers differ: an undrawn entry
    // can be deleted on a Yes, a drawn one cannot.
    Row("CompTeams", 61, 30, 51, 0, {{"Position", S(1)}, {"SubCompID", L(40)}});  // drawn
    CTeamChecks checks(doc.get());

    EXPECT_EQ(checks.WithdrawTeam(52, QStringLiteral("TTC Nord Damen"), IDS_TV_DRAWN_DELETE, true, nullptr, basisRun),
              TeamMayGo)
        << "no entries: no question";

    CForAllQuestion forAll;
    // The question is begun anew before each of the two calls, so the No given first does not
    // carry over to the second.
    forAll.Begin(1);
    // A question asked through CForAllQuestion arrives as a MsgBoxRequest dialog and is scripted
    // with AnswerDialog; the boxes for drawn teams further down are scripted with Answer.
    ui.AnswerDialog<MsgBoxRequest>(
        IDNO, [](MsgBoxRequest& r) { EXPECT_TRUE(r.text.contains(QStringLiteral("TTC Nord I"))); });
    EXPECT_EQ(checks.WithdrawTeam(50, QStringLiteral("TTC Nord I"), IDS_TV_DRAWN_DELETE, true, &forAll, basisRun),
              TeamMustStay);
    EXPECT_TRUE(Exists("CompTeams", 60));
    forAll.Begin(1);
    ui.AnswerDialog<MsgBoxRequest>(IDYES);
    EXPECT_EQ(checks.WithdrawTeam(50, QStringLiteral("TTC Nord I"), IDS_TV_DRAWN_DELETE, true, &forAll, basisRun),
              TeamMayGo);
    // WithdrawTeam itself deletes the undrawn entry on Yes, before it reports that the team may
    // go.
    EXPECT_FALSE(Exists("CompTeams", 60));

    // A drawn team stays, whatever the answer: its entry and games remain.
    ui.Answer(IDNO, Expect::Id(IDS_TV_DRAWN_DELETE));
    EXPECT_EQ(checks.WithdrawTeam(51, QStringLiteral("TTC Nord II"), IDS_TV_DRAWN_DELETE, true, nullptr, basisRun),
              TeamMustStay);
    ui.Answer(IDYES, Expect::Id(IDS_TV_DRAWN_DELETE));
    EXPECT_EQ(checks.WithdrawTeam(51, QStringLiteral("TTC Nord II"), IDS_TV_DRAWN_DELETE, true, nullptr, basisRun),
              TeamMustStay);
    EXPECT_TRUE(Exists("CompTeams", 61));
    // Several rows add a Cancel button to the box, and only that button gives StopCommand. Yes and
    // No above both end in TeamMustStay.
    checks.SetSeveralRows(true);
    ui.Answer(IDCANCEL, Expect::Id(IDS_TV_DRAWN_ABSENT));
    EXPECT_EQ(checks.WithdrawTeam(51, QStringLiteral("TTC Nord II"), IDS_TV_DRAWN_ABSENT, false, nullptr, basisRun),
              StopCommand);
    const QList<zortest::ScriptedUiPort::Box>& boxes = ui.Boxes();
    ASSERT_FALSE(boxes.isEmpty());
    // The low four bits of a message box type hold the button set; the mask removes the icon and
    // default-button bits before comparing.
    EXPECT_EQ(boxes.last().type & 0xF, MB_YESNOCANCEL);
}

// Mended: names in criteria are quoted; a name with an apostrophe is found, not broken.
TEST_F(TeamJobsTest, ADuplicateNameIsFoundAlsoWithAnApostrophe)
{
    // Unquoted, the apostrophe would end the text literal in the criteria after "TTC O".
    Team(53, "TTC O'Nord", 10, 1);
    CTeamChecks checks(doc.get());
    // The name is checked as one that team 50 is about to take, so its stored name plays no part.
    // The team's own row is left out, and only teams of the given class count; without a class
    // there is no duplicate.
    EXPECT_TRUE(checks.HasDuplicateName(50, QStringLiteral("TTC O'Nord"), 10));
    EXPECT_FALSE(checks.HasDuplicateName(53, QStringLiteral("TTC O'Nord"), 10)) << "the team itself";
    EXPECT_FALSE(checks.HasDuplicateName(50, QStringLiteral("TTC O'Nord"), 11)) << "another class";
    EXPECT_FALSE(checks.HasDuplicateName(50, QStringLiteral("TTC O'Nord"), zor::entries::kNullID));
}

TEST_F(TeamJobsTest, SettingTheClassMovesTheTeamAndItsPlayers)
{
    // The dialog hands back the class as text, which the command turns into the ID 11 checked
    // below.
    ui.AnswerDialog<SelectComboboxRequest>(IDOK, [](SelectComboboxRequest& r) {
        EXPECT_TRUE(r.items.contains(QStringLiteral("Damen")));
        r.text = QStringLiteral("Damen");
    });
    // This Yes is what takes the players along; player 101 changes class and keeps the team.
    ui.Answer(IDYES, Expect::Id(IDS_TV_CLASS_WITH_PLAYERS));
    const TeamRun run = CTeamCommands(doc.get()).SetClass({50}, QStringLiteral("Herren"));
    EXPECT_EQ(run.changed, QList<long>{50});
    EXPECT_EQ(GetLong("Teams", 50, "ClassID"), 11);
    EXPECT_EQ(GetLong("Persons", 101, "ClassID"), 11);
    EXPECT_EQ(TeamOf(101), 50);

    // Clearing asks the same question about the players but opens no class dialog. Both class
    // fields end up empty, which GetLong reads as -1.
    ui.Answer(IDYES, Expect::Id(IDS_TV_CLASS_WITH_PLAYERS));
    CTeamCommands(doc.get()).ClearClass({50});
    EXPECT_EQ(GetLong("Teams", 50, "ClassID"), -1);
    EXPECT_EQ(GetLong("Persons", 101, "ClassID"), -1);
}

// The questions of a team's class change come in their order: the old class started, the new class started,
// then the players who move along.
TEST_F(TeamJobsTest, TheQuestionsOfATeamsClassChangeComeInTheirOrder)
{
    // Both classes get a started competition, because each of the two warnings depends on the
    // state of its own class.
    for (const auto& [id, cls] : {std::pair<long, long>{80, 10}, {81, 11}})
        AddRow(db, "Competitions",
               {{"ID", L(id)},
                {"Name", T(cls == 10 ? "Herren-Mannschaft" : "Damen-Mannschaft")},
                {"CompType", S(COMP_TYPE_TEAM)},
                {"ClassID", L(cls)},
                {"TourneyStage", S(1)},
                {"Status", S(COMP_STATUS_STARTED)}});
    ui.AnswerDialog<SelectComboboxRequest>(IDOK, [](SelectComboboxRequest& r) { r.text = QStringLiteral("Damen"); });
    ui.Answer(IDYES, Expect::Id(IDS_TV_OLD_CLASS_STARTED));
    ui.Answer(IDYES, Expect::Id(IDS_TV_NEW_CLASS_STARTED));
    ui.Answer(IDYES, Expect::Id(IDS_TV_CLASS_WITH_PLAYERS));
    const TeamRun run = CTeamCommands(doc.get()).SetClass({50}, QStringLiteral("Herren"));
    EXPECT_EQ(run.changed, QList<long>{50});
    EXPECT_EQ(GetLong("Teams", 50, "ClassID"), 11);
}

// The class change asks before it writes; what the questions rested on (the team's class, both classes'
// state, its players) is read again inside the write. Changed by another computer while the last question
// was open: nothing is written and the user is told once; a change beside it writes as asked.
TEST_F(TeamJobsTest, AClassChangeOnFactsChangedMeanwhileWritesNothingAndSaysSo)
{
    struct Case
    {
        const char* name;
        const char* other;  // the other computer's statement; none: no change
        bool refused;
    };
    // The first three statements each touch a fact the questions rested on: the team's class, the
    // state of the new class, the players. Moving team 51 touches none of them, so the write for
    // team 50 goes through.
    const Case cases[] = {
        {"the team taken out of its class", "UPDATE Teams SET ClassID = NULL WHERE ID = 50", true},
        {"the new class started",
         "INSERT INTO Competitions (ID, Name, CompType, ClassID, TourneyStage, Status) "
         "VALUES (81, 'Damen-Mannschaft', 3, 11, 1, 1)",
         true},
        {"the team's players gone", "UPDATE Persons SET TeamID = NULL WHERE TeamID = 50", true},
        {"another team moved", "UPDATE Teams SET ClassID = 11 WHERE ID = 51", false},
        {"nothing changed", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long classBefore = GetLong("Teams", 50, "ClassID");
        ui.AnswerDialog<SelectComboboxRequest>(IDOK,
                                               [](SelectComboboxRequest& r) { r.text = QStringLiteral("Damen"); });
        // The callback runs while the last question is open, after the facts were read and before
        // the write, which is the gap under test.
        ui.AnswerAfter(IDYES, Expect::Id(IDS_TV_CLASS_WITH_PLAYERS), [&] {
            if (!c.other)
                return;
            // A second connection to the same file stands for the other computer, so the change
            // does not pass through the document's own connection.
            CDaoDatabase other;
            other.Open(doc->GetDatabasePath());
            other.GetConnection().Prepare(QString::fromUtf8(c.other)).Step();
        });
        if (c.refused)
            ui.Answer(IDOK, Expect::Id(IDS_MW_RECORD_CHANGED_NAMELESS));
        const TeamRun run = CTeamCommands(doc.get()).SetClass({50}, QStringLiteral("Herren"));
        // Checked within the loop, so a box that did not appear is reported under the case's name.
        ui.VerifyAllUsed();
        if (c.refused) {
            EXPECT_TRUE(run.changed.isEmpty());
            EXPECT_TRUE(run.basis.Moved()) << "the view and its players pane read again";
            // Compared with "not 11" rather than 10, because in the first case the other computer
            // has emptied the class and the field reads -1.
            EXPECT_NE(GetLong("Teams", 50, "ClassID"), 11) << "the class is not written";
            EXPECT_EQ(GetLong("Persons", 101, "ClassID"), 10) << "no player followed";
        } else {
            EXPECT_EQ(run.changed, QList<long>{50});
            EXPECT_FALSE(run.basis.Moved());
            EXPECT_EQ(GetLong("Teams", 50, "ClassID"), 11);
            EXPECT_EQ(GetLong("Persons", 101, "ClassID"), 11);
        }
        // Proves that the case began with the team in class 10, so that no earlier case left its
        // changes behind.
        EXPECT_EQ(classBefore, 10);
        // Each case needs a fresh file, as some leave team 50 in class 11 or without players. The
        // framework's own TearDown after the test then matches the last SetUp.
        TearDown();
        SetUp();
    }
}

TEST_F(TeamJobsTest, TheTTRSumTakesTheBestPlayersOfThePlaySystem)
{
    // Values fall with the ID, 1500 for player 101 down to 1000 for player 106, so the best n
    // players are the first n.
    const int ttr[] = {1500, 1400, 1300, 1200, 1100, 1000};
    for (long id = 101; id <= 106; ++id)
        Set("Persons", id, {{"TTRValue", S(ttr[id - 101])}});
    AddRow(db, "Competitions",
           {{"ID", L(30)},
            {"Name", T("Herren-Mannschaft")},
            {"CompType", S(COMP_TYPE_TEAM)},
            {"ClassID", L(10)},
            {"TourneyStage", S(1)},
            {"TeamPlaySystem", S(PLAY_SYSTEM_THREE_OR_FOUR)}});
    CTeamCommands commands(doc.get());
    // The system of three or four players is rated by its three best.
    EXPECT_EQ(commands.RatedPlayers(10), 3);
    commands.UpdateTTRValues({50});
    EXPECT_EQ(GetLong("Teams", 50, "TTRValue"), 1500 + 1400 + 1300);
    // A class whose system has four singles players: the four best.
    Set("Competitions", 30, {{"TeamPlaySystem", S(6)}});
    // The same commands object is used after the play system changed, so the number of rated
    // players must be read again: four now, and the sum rises from 4200 to 5400.
    commands.UpdateTTRValues({50});
    EXPECT_EQ(GetLong("Teams", 50, "TTRValue"), 1500 + 1400 + 1300 + 1200);
    commands.ClearTTRValues({50});
    EXPECT_EQ(GetLong("Teams", 50, "TTRValue"), -1);
}

TEST(TeamsColumns, SetsFollowTheTeamKindAndTheSecondUnits)
{
    const TeamColumnSets clubs = DecideTeamColumns(TEAM_KIND_CLUBS, 2, false);
    EXPECT_EQ(clubs.all, kAllColumns);
    // The column sets are bit masks. The second unit's column stays available in the full set but
    // is shown by default only when second units are in use.
    EXPECT_EQ(clubs.standard, kStandardColumns & ~Bit(ColUnit2));
    const TeamColumnSets second = DecideTeamColumns(TEAM_KIND_CLUBS, 2, true);
    EXPECT_TRUE(second.standard & Bit(ColUnit2));
    EXPECT_TRUE(second.important & Bit(ColUnit2));
    // With 1 as the second argument the district column is missing even from the full set; with 2
    // it is there.
    EXPECT_FALSE(DecideTeamColumns(TEAM_KIND_CLUBS, 1, false).all & Bit(ColDistrict));
    const TeamColumnSets districts = DecideTeamColumns(TEAM_KIND_DISTRICTS, 2, false);
    // When the teams are districts themselves, neither a district nor a region column is offered.
    EXPECT_FALSE(districts.all & (Bit(ColDistrict) | Bit(ColRegion)));
    EXPECT_EQ(TeamColumnTitle(ColUnit2, TEAM_KIND_REGIONS), QStringLiteral("2. Bezirk"));
    using namespace players::filter;
    EXPECT_EQ(TeamFilterWord(0), QStringLiteral("Ungefiltert"));
    EXPECT_EQ(TeamFilterWord(NotPresent), QStringLiteral("Nicht anwesend"));
    // A single flag has its own word; two or more together are summed up in one.
    EXPECT_EQ(TeamFilterWord(Present | Paid), QStringLiteral("Mehrfach"));
}

}  // namespace
