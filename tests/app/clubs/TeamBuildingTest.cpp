// Building, checking and renaming teams and assigning players to them, on a
// real file: the new team's name, the proposal, the women's order, deleting
// an empty team, the answer codes of the assignment loop, the check messages
// and the renaming after players or units. Also the presence check that the
// write repeats inside its transaction.

#include "app/players/TeamTestUtil.h"

#include "clubs/PlayerAssignment.h"
#include "clubs/RenameTeamsRequest.h"
#include "clubs/TeamBuilding.h"
#include "clubs/TeamCommands.h"
#include "document/TeamBuilder.h"
#include "foundation/sets/CompetitionsSet.h"

#include "competitions/CompEntries.h"
#include "document/AssignPlayersRequest.h"
#include "document/ZorDoc.h"
#include "foundation/sets/ParticipantsSet.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/competitions.h"
#include "stringids/teams.h"

#include <functional>
#include <utility>

namespace {

using namespace teamtest;
using namespace zor::clubs;
using zortest::Expect;

class TeamBuildingTest : public TeamTourneyTest
{
protected:
    void Rated(long id, int ttr) { Set("Persons", id, {{"TTRValue", S(ttr)}}); }
    // A first-stage team competition of the class with the play system.
    void TeamComp(long id, long cls, int system)
    {
        AddRow(db, "Competitions",
               {{"ID", L(id)},
                {"Name", T(cls == 10   ? "Herren-Mannschaft"
                           : cls == 12 ? "Jugend-Mannschaft"
                                       : "Damen-Mannschaft")},
                {"CompType", S(COMP_TYPE_TEAM)},
                {"ClassID", L(cls)},
                {"TourneyStage", S(1)},
                {"TeamPlaySystem", S(system)}});
    }
    // The class "Jugend" (12) with its team competition 32.
    void YouthTeamComp(int system)
    {
        AddRow(db, "Classes", {{"ID", L(12)}, {"Name", T("Jugend")}, {"GroupCode", S(2)}});
        TeamComp(32, 12, system);
    }
    static QList<AssignRow> Rows(std::initializer_list<std::pair<int, int>> sexAndTTR)
    {
        QList<AssignRow> rows;
        long id = 1;
        for (const auto& [sex, ttr] : sexAndTTR) {
            AssignRow r;
            r.id = id++;
            r.sex = sex;
            r.ttr = ttr;
            rows << r;
        }
        return rows;
    }
    static QList<long> Checked(const QList<AssignRow>& rows)
    {
        QList<long> ids;
        for (const AssignRow& r : rows)
            if (r.checked)
                ids << r.id;
        return ids;
    }
};

TEST_F(TeamBuildingTest, ANewTeamIsNamedAfterTheFirstTwoClubs)
{
    Member(130, "Zweiter", 2, 10, 0, 1);
    Member(131, "Dritter", 1, 10, 0, 1);
    Rated(121, 1800);  // TSV Süd
    Rated(130, 1700);  // SV Nord
    Rated(131, 1600);  // TTC Nord
    CPlayerAssignment assignment(doc.get());
    QList<AssignRow> rows = assignment.Load(0, 10, false, 0);
    ASSERT_EQ(rows.size(), 4) << "the free players of the class";
    EXPECT_EQ(rows[0].id, 121) << "best first";
    for (AssignRow& r : rows)
        r.checked = r.id != 120;
    EXPECT_EQ(CPlayerAssignment::NewTeamName(rows), QStringLiteral("TSV Süd / SV Nord"));

    const long team = assignment.Store(0, 10, 0, rows);
    ASSERT_GT(team, 0);
    EXPECT_EQ(Get("Teams", team, "Name").ToString(), QStringLiteral("TSV Süd / SV Nord"));
    EXPECT_EQ(GetLong("Teams", team, "ClubID"), 3);
    EXPECT_EQ(GetLong("Teams", team, "ClubID2"), 2);
    EXPECT_EQ(GetLong("Teams", team, "ClassID"), 10);
    for (long id : {121L, 130L, 131L})
        EXPECT_EQ(TeamOf(id), team) << id;
    EXPECT_EQ(TeamOf(120), -1);
    EXPECT_EQ(GetLong("Teams", team, "TTRValue"), 3500) << "the two best for a system of two";
    EXPECT_GT(GetLong("Teams", team, "TeamSelectionID"), 0) << "the line-up is built";
}

TEST_F(TeamBuildingTest, AnExistingTeamListsItsPlayersAndTheFreePlayersOfItsClubs)
{
    CPlayerAssignment assignment(doc.get());
    QList<long> ids;
    for (const AssignRow& r : assignment.Load(50, 0, false, 0))
        ids << r.id;
    EXPECT_EQ(ids.size(), 7);
    EXPECT_TRUE(ids.contains(120)) << "free, of TTC Nord";
    EXPECT_FALSE(ids.contains(121)) << "free, but of TSV Süd";
    ids.clear();
    for (const AssignRow& r : assignment.Load(50, 0, true, 0))
        ids << r.id;
    EXPECT_TRUE(ids.contains(121)) << "players of other clubs allowed";

    // Unticking a player lets him go; the club-named team is named after its club again.
    QList<AssignRow> rows = assignment.Load(50, 0, false, 0);
    for (AssignRow& r : rows)
        r.checked = r.id != 106;
    ASSERT_EQ(assignment.Store(50, 0, 0, rows), 50);
    EXPECT_EQ(TeamOf(106), -1);
    EXPECT_EQ(TeamOf(120), 50);
    EXPECT_EQ(Get("Teams", 50, "Name").ToString(), QStringLiteral("TTC Nord"));
}

// The stored team takes its club's name made unique in the class: a team of
// the class bearing the plain name gets the first free letter, this one the next.
TEST_F(TeamBuildingTest, AStoredTeamIsNamedAfterItsClubsUniqueInTheClass)
{
    struct Case
    {
        const char* what;
        const char* team50;  // before
        const char* team51;  // the other team of the class, before
        const char* name50;
        const char* name51;
        const char* letter51;
    };
    const Case cases[] = {
        {"no namesake: the plain name, the letter dropped", "TTC Nord A", "TTC Nord B", "TTC Nord", "TTC Nord B", ""},
        {"the other bears the plain name: it becomes A, this one B", "TTC Nord A", "TTC Nord", "TTC Nord B",
         "TTC Nord A", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set("Teams", 50, {{"Name", T(c.team50)}});
        Set("Teams", 51, {{"Name", T(c.team51)}, {"TeamLetter", N()}});
        CPlayerAssignment assignment(doc.get());
        QList<AssignRow> rows = assignment.Load(50, 0, false, 0);
        ASSERT_EQ(assignment.Store(50, 0, 0, rows), 50);
        EXPECT_EQ(Get("Teams", 50, "Name").ToString(), QString::fromUtf8(c.name50));
        EXPECT_EQ(Get("Teams", 51, "Name").ToString(), QString::fromUtf8(c.name51));
        EXPECT_EQ(Get("Teams", 51, "TeamLetter").ToString(), QString::fromUtf8(c.letter51));
    }
}

TEST_F(TeamBuildingTest, ATeamNamedAfterItsPlayersTakesTheNamesOfItsTwoBest)
{
    Team(60, "Paar", 10, 1);
    Member(140, "Adler", 1, 10, 60, 1);
    Member(141, "Berg", 1, 10, 60, 1);
    Member(142, "Cramer", 1, 10, 0, 1);
    Rated(140, 1500);
    Rated(141, 1400);
    Rated(142, 1900);
    CPlayerAssignment assignment(doc.get());
    QList<AssignRow> rows = assignment.Load(60, 0, false, 0);
    for (AssignRow& r : rows)
        r.checked = r.id == 140 || r.id == 142;
    ASSERT_EQ(assignment.Store(60, 0, 0, rows), 60);
    EXPECT_EQ(Get("Teams", 60, "Name").ToString(), CCompEntries(doc.get()).GetPlayerName(142, 140, 0));
}

struct ProposalCase
{
    int system;
    int candidates;
    int ticked;
};

class ProposalTable : public TeamBuildingTest, public ::testing::WithParamInterface<ProposalCase>
{};

// The three-or-four system proposes three when the candidates do not fill teams of four.
TEST_P(ProposalTable, TicksTheBestForThePlaySystem)
{
    const ProposalCase c = GetParam();
    QList<AssignRow> rows;
    for (int i = 0; i < c.candidates; ++i)
        rows << Rows({{SEX_MALE, 2000 - i}});
    for (int i = 0; i < rows.size(); ++i)
        rows[i].id = i + 1;
    CPlayerAssignment::Propose(rows, c.system, CPlayerAssignment(doc.get()).SizeOf(c.system));
    QList<long> expected;
    for (int i = 1; i <= c.ticked; ++i)
        expected << i;
    EXPECT_EQ(Checked(rows), expected);
}

INSTANTIATE_TEST_SUITE_P(Systems, ProposalTable,
                         ::testing::Values(ProposalCase{PLAY_SYSTEM_THREE_OR_FOUR, 7, 3},
                                           ProposalCase{PLAY_SYSTEM_THREE_OR_FOUR, 8, 4},
                                           ProposalCase{PLAY_SYSTEM_THREE_OR_FOUR, 6, 3},
                                           ProposalCase{PLAY_SYSTEM_THREE_OR_FOUR, 5, 4}, ProposalCase{8, 7, 4},
                                           ProposalCase{8, 2, 2}));

// System 4 asks three players, one of them a woman: the men first, the best woman after them.
TEST_F(TeamBuildingTest, WithWomenRequiredTheMenComeFirstAndTheBestWomanIsProposed)
{
    QList<AssignRow> rows =
        Rows({{SEX_FEMALE, 1600}, {SEX_MALE, 1300}, {SEX_MALE, 1500}, {SEX_FEMALE, 1200}, {SEX_MALE, 1400}});
    CPlayerAssignment::SortRows(rows, true);
    QList<long> order;
    for (const AssignRow& r : rows)
        order << r.id;
    EXPECT_EQ(order, (QList<long>{3, 5, 2, 1, 4}));
    const AssignSize size = CPlayerAssignment(doc.get()).SizeOf(4);
    ASSERT_EQ(size.women, 1);
    CPlayerAssignment::Propose(rows, 4, size);
    EXPECT_EQ(Checked(rows), (QList<long>{3, 5, 1}));
}

// ">>" on the last team offers another team only while the class has at least as many players without a team
// as the play system has singles players.
TEST_F(TeamBuildingTest, AnotherTeamNeedsAsManyFreePlayersAsTheSystemHasSingles)
{
    const struct
    {
        int freePlayers;  // of the class Herren
        int system;
        bool enough;
    } cases[] = {
        {2, 0, true},   // two-player system: two are enough
        {2, 1, false},  // three-player system: one short
        {3, 1, true},   // three are enough
        {3, 6, false},  // four-player system
    };
    CPlayerAssignment assignment(doc.get());
    long next = 122;  // the fixture's class Herren has two players without a team: 120 and 121
    int free = 2;
    for (const auto& c : cases) {
        for (; free < c.freePlayers; ++free)
            Member(next++, "Neu", 1, 10, 0, 1);
        EXPECT_EQ(assignment.EnoughFreePlayers(10, c.system), c.enough) << c.freePlayers << " / " << c.system;
    }
}

TEST_F(TeamBuildingTest, OnlyATeamWithoutPlayersIsDeleted)
{
    CPlayerAssignment assignment(doc.get());
    EXPECT_FALSE(assignment.DeleteEmptyTeam(50));
    EXPECT_TRUE(Exists("Teams", 50));
    EXPECT_TRUE(assignment.DeleteEmptyTeam(51));
    EXPECT_FALSE(Exists("Teams", 51));
}

TEST_F(TeamBuildingTest, TheBuildLoopFollowsTheDialogsAnswerCodes)
{
    // ">>" on the last team ends the filling; too few free players for a new team end the loop.
    ui.AnswerDialog<AssignPlayersRequest>(IDOK);
    ui.AnswerDialog<AssignPlayersRequest>(AssignPlayersRequest::Next);
    CTeamBuilding building(doc.get());
    EXPECT_EQ(building.AssignLoop(10, PLAY_SYSTEM_THREE_OR_FOUR), IDOK);
    QList<qlonglong> asked;
    for (const AssignPlayersRequest& r : ui.Asked<AssignPlayersRequest>())
        asked << r.teamId;
    EXPECT_EQ(asked, (QList<qlonglong>{50, 51}));

    // "<<" before the first team starts again from the last; Cancel ends.
    ui.Clear();
    ui.AnswerDialog<AssignPlayersRequest>(AssignPlayersRequest::Previous);
    ui.AnswerDialog<AssignPlayersRequest>(IDCANCEL);
    EXPECT_EQ(building.AssignLoop(10, PLAY_SYSTEM_THREE_OR_FOUR), IDCANCEL);
    asked.clear();
    for (const AssignPlayersRequest& r : ui.Asked<AssignPlayersRequest>())
        asked << r.teamId;
    EXPECT_EQ(asked, (QList<qlonglong>{50, 51}));

    // Enough free players: a new team is offered after the last.
    ui.Clear();
    Member(122, "Dritte", 1, 10, 0, 1);
    ui.AnswerDialog<AssignPlayersRequest>(AssignPlayersRequest::Next);
    ui.AnswerDialog<AssignPlayersRequest>(AssignPlayersRequest::Next);
    ui.AnswerDialog<AssignPlayersRequest>(IDCANCEL);
    EXPECT_EQ(building.AssignLoop(10, 10), IDCANCEL);
    const QList<AssignPlayersRequest> requests = ui.Asked<AssignPlayersRequest>();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[2].teamId, 0);
    EXPECT_EQ(requests[2].classId, 10);
}

TEST_F(TeamBuildingTest, BuildingAsksForEachClassWithACompetition)
{
    TeamComp(30, 10, PLAY_SYSTEM_THREE_OR_FOUR);
    ui.Answer(IDNO, Expect::Text(QStringLiteral("Mannschaften für Wettbewerb 'Herren-Mannschaft' bilden?")));
    EXPECT_FALSE(CTeamBuilding(doc.get()).BuildTeamsOfClasses({10, 11}));
    ASSERT_EQ(ui.Boxes().size(), 1) << "Damen have no competition";
    EXPECT_EQ(ui.Boxes()[0].type & 0xF, unsigned(MB_YESNOCANCEL));
}

// A class nobody plays in is asked about as any class with a competition; nothing is named at the end.
TEST_F(TeamBuildingTest, AClassWithoutPlayersIsAskedAboutLikeAnyOther)
{
    YouthTeamComp(0);
    TeamComp(30, 10, PLAY_SYSTEM_THREE_OR_FOUR);
    ui.Answer(IDNO, Expect::Text(QStringLiteral("Mannschaften für Wettbewerb 'Herren-Mannschaft' bilden?")));
    ui.Answer(IDNO, Expect::Text(QStringLiteral("Mannschaften für Wettbewerb 'Jugend-Mannschaft' bilden?")));
    EXPECT_FALSE(CTeamBuilding(doc.get()).BuildTeamsOfClasses({10, 12}));
    ui.VerifyAllUsed();
    EXPECT_EQ(ui.Boxes().size(), 2);
}

// A class whose players fill no team: asked as any class; after the build the
// assignment loop runs (it has no team to offer), and no message names the
// class at the end.
TEST_F(TeamBuildingTest, AClassWhosePlayersFillNoTeamIsAskedAndNotNamedAtTheEnd)
{
    YouthTeamComp(PLAY_SYSTEM_THREE_OR_FOUR);
    Member(140, "Einzeln", 1, 12, 0, 1);
    Member(141, "Andere", 2, 12, 0, 1);
    ui.Answer(IDYES, Expect::Text(QStringLiteral("Mannschaften für Wettbewerb 'Jugend-Mannschaft' bilden?")));
    EXPECT_TRUE(CTeamBuilding(doc.get()).BuildTeamsOfClasses({12}));
    ui.VerifyAllUsed();
    EXPECT_EQ(ui.Boxes().size(), 1) << "only the question";
}

TEST_F(TeamBuildingTest, CheckingTellsIncompleteTeamsOrSuccess)
{
    CTeamBuilding building(doc.get());
    ui.Answer(IDOK, Expect::Id(IDS_TV_CHECK_SUCCEEDED));
    EXPECT_TRUE(building.CheckTeams({50}));

    ui.Answer(IDOK, Expect::Text(QStringLiteral("Die Mannschaft 'TTC Nord II' ist nicht komplett.")));
    EXPECT_FALSE(building.CheckTeams({51, 50}));
    ui.VerifyAllUsed();

    ui.Answer(IDCANCEL, Expect::Id(IDS_TEAM_INCOMPLETE));
    EXPECT_FALSE(building.CheckTeams({51, 52}));  // Cancel: team 52 is not looked at
    EXPECT_EQ(ui.Boxes().size(), 3);
}

TEST_F(TeamBuildingTest, TwoPlayerTeamsAreRenamedAfterPlayersOrUnits)
{
    TeamComp(30, 10, 0);  // two singles players
    Team(60, "Paar", 10, 1);
    Team(61, "Gemischt", 10, 1, 2);
    Set("Teams", 61, {{"TeamLetter", T("B")}});
    Member(140, "Adler", 1, 10, 60, 1);
    Member(141, "Berg", 1, 10, 60, 1);
    Member(142, "Cramer", 1, 10, 60, 1);
    Rated(140, 1500);
    Rated(141, 1300);
    Rated(142, 1900);
    Row("CompTeams", 70, 30, 60);
    Row("CompTeams", 71, 30, 61);
    CTeamBuilding building(doc.get());
    EXPECT_TRUE(building.CanRename({60, 61}));
    EXPECT_FALSE(building.CanRename({60, 52})) << "Damen have no first-stage competition";

    EXPECT_EQ(building.RenameTeams({60}, true), QList<long>{60});
    const QString pair = CCompEntries(doc.get()).GetPlayerName(142, 140, 0);
    EXPECT_EQ(Get("Teams", 60, "Name").ToString(), pair) << "the two best";
    EXPECT_EQ(Get("CompTeams", 70, "Name").ToString(), pair + QStringLiteral(" (TTC Nord)"));

    ui.AnswerDialog<RenameTeamsRequest>(IDOK, [](RenameTeamsRequest& r) {
        EXPECT_EQ(r.teamKind, TEAM_KIND_CLUBS);
        r.choice = RenameTeamsRequest::kUnitNames;
    });
    EXPECT_EQ(building.RenameTeams({61}), QList<long>{61});
    EXPECT_EQ(Get("Teams", 61, "Name").ToString(), QStringLiteral("TTC Nord / SV Nord B"));
    EXPECT_EQ(Get("CompTeams", 71, "Name").ToString(), QStringLiteral("TTC Nord / SV Nord B"));

    ui.AnswerDialog<RenameTeamsRequest>(IDCANCEL);
    EXPECT_TRUE(building.RenameTeams({60}).isEmpty());
}

// A port that runs a step before the next message box is answered: another
// user's change made while a question is open.
class ChangingPort : public zortest::ScriptedUiPort
{
public:
    std::function<void()> beforeNextBox;
    int MessageBox(const QString& text, const QString& caption, unsigned type) override
    {
        if (auto step = std::exchange(beforeNextBox, {}))
            step();
        return ScriptedUiPort::MessageBox(text, caption, type);
    }
};

// Mended: the write of "Anwesend setzen" checks the players again; a team
// that lost its players while the limit notice was open is not set present.
TEST_F(TeamBuildingTest, PresenceIsCheckedAgainInsideTheWrite)
{
    AddRow(db, "Competitions",
           {{"ID", L(30)},
            {"Name", T("Herren-Mannschaft")},
            {"CompType", S(COMP_TYPE_TEAM)},
            {"ClassID", L(10)},
            {"TourneyStage", S(1)},
            {"MaxParticipCnt", S(1)}});
    Set("Teams", 51, {{"Present", Yes()}});
    ChangingPort port;
    port.beforeNextBox = [this] {
        for (long id = 102; id <= 106; ++id)
            Set("Persons", id, {{"TeamID", N()}});
    };
    port.Answer(IDOK, Expect::Id(IDS_TV_TEAM_LIMIT));
    port.Answer(IDOK, Expect::Id(IDS_TV_TOO_FEW_PLAYERS));  // asked again: the team has one player now
    const TeamRun run = CTeamCommands(doc.get()).SetFlag({50}, TeamFlag::Present);
    EXPECT_TRUE(run.changed.isEmpty());
    EXPECT_FALSE(Get("Teams", 50, "Present").ToBool());
    port.VerifyAllUsed();
}

// Header-click sorting: each column's order and tie-breakers, and the reverse.
struct SortCase
{
    zor::clubs::AssignColumn column;
    bool ascending;
    QList<long> order;
};

class AssignmentSortTable : public ::testing::TestWithParam<SortCase>
{};

QList<zor::clubs::AssignRow> SortRows()
{
    auto row = [](long id, const char* name, const char* pre, const char* club, const char* unit, int year, int sex,
                  int ttr) {
        zor::clubs::AssignRow r;
        r.id = id;
        r.name = QString::fromUtf8(name);
        r.preName = QString::fromUtf8(pre);
        r.club = QString::fromUtf8(club);
        r.unitText = QString::fromUtf8(unit);
        r.birthYear = year;
        r.sex = sex;
        r.ttr = ttr;
        return r;
    };
    return {row(1, "meier", "Udo", "TTC Neustadt", "Süd", 1990, SEX_MALE, 1500),
            row(2, "Albers", "Anna", "TSV Bergheim", "Nord", 1985, SEX_FEMALE, 1600),
            row(3, "Meier", "Bernd", "SV Altdorf", "Süd", 2001, SEX_MALE, 1700),
            row(4, "Zorn", "Anna", "SV Altdorf", "Nord", 1990, SEX_FEMALE, 1400)};
}

TEST_P(AssignmentSortTable, SortsByTheColumnThenItsTieBreakers)
{
    QList<zor::clubs::AssignRow> rows = SortRows();
    CPlayerAssignment::SortByColumn(rows, GetParam().column, GetParam().ascending);
    QList<long> order;
    for (const auto& r : rows)
        order << r.id;
    EXPECT_EQ(order, GetParam().order);
}

using zor::clubs::AssignColumn;
INSTANTIATE_TEST_SUITE_P(
    Columns, AssignmentSortTable,
    ::testing::Values(SortCase{AssignColumn::Name, true, {2, 3, 1, 4}},  // "meier" = "Meier": Bernd before Udo
                      SortCase{AssignColumn::Name, false, {4, 1, 3, 2}},
                      SortCase{AssignColumn::PreName, true, {2, 4, 3, 1}},    // two Annas: Albers before Zorn
                      SortCase{AssignColumn::Club, true, {3, 4, 2, 1}},       // SV Altdorf: Meier before Zorn
                      SortCase{AssignColumn::Unit, true, {4, 2, 3, 1}},       // Nord: SV Altdorf before TSV Bergheim
                      SortCase{AssignColumn::BirthYear, true, {2, 1, 4, 3}},  // 1990 twice: meier before Zorn
                      SortCase{AssignColumn::Sex, true, {3, 1, 2, 4}},        // men first, each best TTR first
                      SortCase{AssignColumn::TTR, true, {3, 2, 1, 4}},
                      SortCase{AssignColumn::TTR, false, {4, 1, 2, 3}}));

}  // namespace

// A club whose players fill one team that is there already gets no second,
// empty team when teams are built, whether or not the team has its club
// stored as second club too (a team added in the players' pane has not).
TEST_F(TeamBuildingTest, BuildingAddsNoEmptyTeamBesideAClubsTeam)
{
    struct Case
    {
        const char* what;
        long club2;
        bool assigned;
    };
    const Case cases[] = {
        {"second club stored, players free", 3, false},
        {"no second club, players free", 0, false},
        {"no second club, players in the team", 0, true},
    };
    Member(140, "Zweiter", 3, 10, 0, 1);
    TeamComp(30, 10, 0);  // two players a team
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            CDaoRecordset old(db);
            old.m_strFilter = QStringLiteral("ClubID = 3");
            old.Open(dbOpenDynaset, QStringLiteral("[Teams]"));
            for (; !old.IsEOF(); old.MoveNext())
                old.Delete();
        }
        Team(60, "TSV Süd", 10, 3, c.club2);
        for (long id : {121L, 140L})
            Set("Persons", id, {{"TeamID", c.assigned ? L(60) : N()}});
        CCompetitionsSet comp(doc.get(), db);
        comp.m_strFilter = QStringLiteral("ID = 30");
        comp.Open();
        ASSERT_TRUE(CTeamBuilder(doc.get()).BuildTeams(comp));
        EXPECT_EQ(CountRows(db, "Teams", QStringLiteral("ClubID = 3")), 1) << "only the club's own team";
        EXPECT_EQ(Get("Teams", 60, "Name").ToString(), QStringLiteral("TSV Süd"));
    }
}

// A team competition without a stored play system is built as the rest of
// team building reads it, with the two-player system: no message about an
// unknown system, and a club with two players gets its team.
TEST_F(TeamBuildingTest, ACompetitionWithoutAPlaySystemBuildsWithTheTwoPlayerSystem)
{
    Member(140, "Zweiter", 3, 10, 0, 1);
    AddRow(db, "Competitions",
           {{"ID", L(30)},
            {"Name", T("Herren-Mannschaft")},
            {"CompType", S(COMP_TYPE_TEAM)},
            {"ClassID", L(10)},
            {"TourneyStage", S(1)}});
    CCompetitionsSet comp(doc.get(), db);
    comp.m_strFilter = QStringLiteral("ID = 30");
    comp.Open();
    ASSERT_FALSE(comp.IsEOF());
    EXPECT_TRUE(CTeamBuilder(doc.get()).BuildTeams(comp));
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_EQ(CountRows(db, "Teams", QStringLiteral("ClubID = 3 And Name = 'TSV Süd'")), 1);
}
