// The database repair, one fixture per step with the rows before and after;
// a clean file stays exactly as it was; the played tournament (rows that
// games point at, games with results) is never deleted.

#include "EntriesTestUtil.h"

#include "competitions/DatabaseRepair.h"
#include "document/MaintenanceCommands.h"

#include "dao/DaoTransaction.h"
#include "foundation/document/TournamentSchema.h"
#include "foundation/document/WriteChecks.h"

#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "support/RawSql.h"
#include "stringids/common.h"
#include "stringids/competitions.h"

using namespace entriestest;
using zortest::Expect;

namespace {

class RepairTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        // Files as older programs left them: the rows the repair mends name records that are gone.
        setChecks(false);
        Club(1, "TTC Adorf");
        Class(10, "Herren");
        Class(11, "Damen");
    }
    CDatabaseRepair Repair()
    {
        // The repair works on the file as its opening for writing gives it: with its checks.
        setChecks(true);
        CDatabaseRepair repair(doc.get());
        repair.Run();
        // Later rows of the test are again an older program's.
        setChecks(false);
        return repair;
    }
    // A started doubles competition of class 10 with group 500.
    void StartedDoubles(long comp = 200)
    {
        Comp(comp, "Herren Doppel", COMP_TYPE_DOUBLES, 10, {{"Status", S(COMP_STATUS_STARTED)}});
        Sub(500, comp, "Gruppe A");
    }
    void setChecks(bool on)
    {
        CDaoTransaction trans(db);
        if (on)
            CWriteChecks::Install(*db, CTournamentSchema::Embedded());
        else
            CWriteChecks::Remove(*db);
        trans.Commit();
    }
    QStringList All()
    {
        return Snapshot({"Classes", "Competitions", "SubCompetitions", "Persons", "Teams", "CompPlayers", "CompTeams",
                         "Games", "TeamMatches", "TeamSelections"});
    }
};

TEST_F(RepairTest, CleanFileStaysAsItIs)
{
    Comp(200, "Herren Einzel", COMP_TYPE_SINGLES, 10, {{"Status", S(COMP_STATUS_STARTED)}});
    Sub(500, 200, "Gruppe A");
    Person(1, "Adam", "Anton", 1, 10);
    Person(2, "Berg", "Bernd", 1, 10);
    Row("CompPlayers", 300, 200, 1, 0, {{"SubCompID", L(500)}});
    Row("CompPlayers", 301, 200, 2, 0, {{"SubCompID", L(500)}});
    Game("Games", 400, 500, 300, 301,
         {{"ResultWon", S(3)},
          {"ResultLost", S(1)},
          {"Set1Won", S(11)},
          {"Set1Lost", S(5)},
          {"Set2Won", S(11)},
          {"Set2Lost", S(7)},
          {"Set3Won", S(9)},
          {"Set3Lost", S(11)},
          {"Set4Won", S(11)},
          {"Set4Lost", S(3)}});
    Person(3, "Conrad", "Carl", 1, 10);
    Row("CompPlayers", 302, 200, 3, 0, {{"SubCompID", L(500)}});
    Game("Games", 401, 500, 302, 300, {{"MatchNum", S(2)}, {"Round", S(2)}});
    doc->UpdateMultiStartFlags(0);
    const QStringList before = All();
    CDatabaseRepair repair = Repair();
    EXPECT_EQ(All(), before);
    EXPECT_EQ(repair.TotalChanged(), 0);
}

TEST_F(RepairTest, CompetitionsWithoutClass)
{
    Comp(200, "Verwaist", COMP_TYPE_SINGLES, 99);
    Sub(500, 200, "Gruppe A");
    Game("Games", 400, 500, 0, 0);
    Comp(201, "Verwaist gespielt", COMP_TYPE_SINGLES, 98, {{"Status", S(COMP_STATUS_STARTED)}});
    Sub(501, 201, "Gruppe A");
    Game("Games", 401, 501, 0, 0, {{"ResultWon", S(3)}, {"ResultLost", S(0)}});
    // A null class is no class of [Classes]: deleted too, unless it has played games.
    Comp(202, "Ohne Klasse", COMP_TYPE_SINGLES, 10);
    Set("Competitions", 202, {{"ClassID", N()}});
    Comp(203, "Ohne Klasse gespielt", COMP_TYPE_SINGLES, 10, {{"Status", S(COMP_STATUS_STARTED)}});
    Set("Competitions", 203, {{"ClassID", N()}});
    Sub(503, 203, "Gruppe A");
    Game("Games", 403, 503, 0, 0, {{"ResultWon", S(3)}, {"ResultLost", S(1)}});
    Comp(204, "Mit Klasse", COMP_TYPE_SINGLES, 10);
    CDatabaseRepair repair = Repair();
    EXPECT_EQ(Ids("Competitions"), (QList<long>{201, 203, 204}));
    EXPECT_EQ(Ids("SubCompetitions"), (QList<long>{501, 503}));
    EXPECT_EQ(Ids("Games"), (QList<long>{401, 403}));
    EXPECT_EQ(repair.Changed(CDatabaseRepair::CompetitionsWithoutClass), 2);
}

TEST_F(RepairTest, FinishedStagesOnlyWithGames)
{
    Comp(200, "Herren Einzel", COMP_TYPE_SINGLES, 10, {{"Status", S(COMP_STATUS_STARTED)}});
    Sub(500, 200, "Gruppe A");
    Sub(501, 200, "Gruppe B");
    Person(1, "Adam", "Anton", 1, 10);
    Person(2, "Berg", "Bernd", 1, 10);
    Row("CompPlayers", 300, 200, 1, 0, {{"SubCompID", L(500)}});
    Row("CompPlayers", 301, 200, 2, 0, {{"SubCompID", L(500)}});
    Game("Games", 400, 500, 300, 301, {{"ResultWon", S(3)}, {"ResultLost", S(0)}});
    // Group B has no games: not finished, and so neither the competition.
    Repair();
    EXPECT_EQ(GetLong("SubCompetitions", 500, "Status"), COMP_STATUS_FINISHED);
    EXPECT_EQ(GetLong("SubCompetitions", 501, "Status"), -1);
    EXPECT_EQ(GetLong("Competitions", 200, "Status"), COMP_STATUS_STARTED);

    Set("SubCompetitions", 501, {{"CompID", L(999)}});
    Repair();
    EXPECT_EQ(GetLong("Competitions", 200, "Status"), COMP_STATUS_FINISHED);
}

TEST_F(RepairTest, TwinOfTheClassReplacesThePersonInADrawnPair)
{
    StartedDoubles();
    Person(1, "Adam", "Anton", 1, 10);
    Person(2, "Berg", "Bernd", 1, 10);
    Person(3, "Berg", "Bernd", 1, 0);  // re-entered for the doubles class
    Person(4, "Berg", "Bernd", 1, 0, {{"BirthDate", COleVariant(COleDateTime(1990, 1, 1, 0, 0, 0))}});
    // The pair names a record of the player that now plays doubles in another class.
    Set("Persons", 2, {{"BirthDate", COleVariant(COleDateTime(1960, 1, 1, 0, 0, 0))}, {"DoubleClassID", L(11)}});
    Set("Persons", 1, {{"DoublePartnerID", L(2)}, {"DoubleClassID", L(10)}});
    Set("Persons", 3, {{"DoublePartnerID", L(1)}, {"DoubleClassID", L(10)}});
    Set("Persons", 4, {{"DoubleClassID", L(10)}});  // another person of that name: born elsewhen
    Row("CompPlayers", 300, 200, 1, 2, {{"SubCompID", L(500)}});
    Game("Games", 400, 500, 300, 0);
    Repair();
    EXPECT_EQ(GetLong("CompPlayers", 300, "PartID2"), 3);
}

TEST_F(RepairTest, UnplacedRowsOfStartedCompetitionsUnlessAGamePointsAtThem)
{
    StartedDoubles();
    Sub(501, 201, "Gruppe A");
    Person(1, "Adam", "Anton", 1, 10);
    Person(2, "Berg", "Bernd", 1, 10);
    Doubles(1, 2, 10);
    Row("CompPlayers", 300, 200, 1, 2);                           // no place, nobody points at it
    Row("CompPlayers", 301, 200, 2, 1, {{"SubCompID", L(501)}});  // place of another competition
    Person(3, "Conrad", "Carl", 1, 10);
    Person(4, "Dorn", "Dirk", 1, 10);
    Doubles(3, 4, 10);
    Row("CompPlayers", 302, 200, 3, 4, {{"Qualified", Yes()}});  // qualified: stays
    Row("CompPlayers", 303, 200, 1, 2);                          // a game points at it
    Game("Games", 400, 500, 303, 0);
    CDatabaseRepair repair = Repair();
    EXPECT_FALSE(Exists("CompPlayers", 300));
    EXPECT_FALSE(Exists("CompPlayers", 301));
    EXPECT_TRUE(Exists("CompPlayers", 302));
    EXPECT_TRUE(Exists("CompPlayers", 303));
    EXPECT_EQ(repair.Changed(CDatabaseRepair::UnplacedRows), 2);
}

TEST_F(RepairTest, PersonsTakeTheirDrawnPair)
{
    StartedDoubles();
    Person(1, "Adam", "Anton", 1, 10);
    Person(2, "Berg", "Bernd", 1, 10);
    Set("Persons", 1, {{"DoubleClassID", L(10)}});
    Set("Persons", 2, {{"DoubleClassID", L(10)}});
    Row("CompPlayers", 300, 200, 1, 2, {{"SubCompID", L(500)}, {"Registered", Yes()}});
    Repair();
    EXPECT_EQ(GetLong("Persons", 1, "DoublePartnerID"), 2);
    EXPECT_EQ(GetLong("Persons", 2, "DoublePartnerID"), 1);
    EXPECT_EQ(GetLong("Persons", 1, "Announced"), -1);
}

TEST_F(RepairTest, RowsThatDoNotFitTheirEntrants)
{
    Comp(200, "Herren Einzel", COMP_TYPE_SINGLES, 10);
    Comp(201, "Damen Einzel", COMP_TYPE_SINGLES, 11);
    Person(1, "Adam", "Anton", 1, 10);
    Row("CompPlayers", 300, 200, 1);   // fits
    Row("CompPlayers", 301, 201, 1);   // wrong class
    Row("CompPlayers", 302, 999, 1);   // no competition
    Row("CompPlayers", 303, 200, 77);  // no person
    Row("CompPlayers", 304, 201, 1);   // wrong class, but a game points at it
    Sub(500, 201, "Gruppe A");
    Game("Games", 400, 500, 304, 0);
    Repair();
    EXPECT_EQ(Ids("CompPlayers"), (QList<long>{300, 304}));
}

TEST_F(RepairTest, ClassEntriesWithoutRows)
{
    Class(12, "Senioren", true, true, false);
    Comp(200, "Herren Doppel", COMP_TYPE_DOUBLES, 10);
    Comp(210, "Senioren Einzel", COMP_TYPE_SINGLES, 12);
    Comp(211, "Senioren Doppel", COMP_TYPE_DOUBLES, 12);
    // Person 1: class 10 runs no singles, and the only rows are doubles: the class goes.
    Person(1, "Adam", "Anton", 1, 10);
    Person(2, "Berg", "Bernd", 1, 12);  // class 12 runs singles: not transferred yet, stays
    Doubles(1, 2, 10);
    Row("CompPlayers", 300, 200, 1, 2);
    CDatabaseRepair repair = Repair();
    EXPECT_EQ(GetLong("Persons", 1, "ClassID"), -1);
    EXPECT_EQ(GetLong("Persons", 1, "DoubleClassID"), 10);
    EXPECT_EQ(GetLong("Persons", 2, "ClassID"), 12);
    EXPECT_EQ(repair.Changed(CDatabaseRepair::ClassEntries), 1);
}

TEST_F(RepairTest, PersonSplitIntoTwoRecordsIsMerged)
{
    Comp(200, "Herren Einzel", COMP_TYPE_SINGLES, 10);
    Comp(201, "Herren Doppel", COMP_TYPE_DOUBLES, 10);
    Person(1, "Adam", "Anton", 1, 10);
    Person(2, "Adam", "Anton", 1, 0);
    Person(3, "Berg", "Bernd", 1, 10);
    Set("Persons", 2, {{"DoubleClassID", L(10)}, {"DoublePartnerID", L(3)}});
    Set("Persons", 3, {{"DoubleClassID", L(10)}, {"DoublePartnerID", L(2)}});
    Row("CompPlayers", 300, 200, 1);
    Row("CompPlayers", 301, 201, 3, 2);
    // A namesake in the same club with another licence is another person.
    Person(4, "Berg", "Bernd", 1, 0, {{"LicenseNum", T("B-2")}, {"MixedClassID", L(11)}});
    Set("Persons", 3, {{"LicenseNum", T("B-1")}});
    CDatabaseRepair repair = Repair();
    EXPECT_FALSE(Exists("Persons", 2));
    EXPECT_TRUE(Exists("Persons", 4));
    EXPECT_EQ(GetLong("Persons", 1, "DoubleClassID"), 10);
    EXPECT_EQ(GetLong("Persons", 1, "DoublePartnerID"), 3);
    EXPECT_EQ(GetLong("Persons", 3, "DoublePartnerID"), 1);
    EXPECT_EQ(GetLong("CompPlayers", 301, "PartID2"), 1);
    EXPECT_EQ(repair.Changed(CDatabaseRepair::SplitPersons), 1);
}

TEST_F(RepairTest, DuplicateRowsKeepTheOneGamesPointAt)
{
    Comp(200, "Herren Doppel", COMP_TYPE_DOUBLES, 10);
    Person(1, "Adam", "Anton", 1, 10);
    Person(2, "Berg", "Bernd", 1, 10);
    Doubles(1, 2, 10);
    Row("CompPlayers", 300, 200, 1, 2);
    Row("CompPlayers", 301, 200, 2, 1);  // the same pair the other way round
    Row("CompPlayers", 302, 200, 1, 2);
    Sub(500, 200, "Gruppe A");
    Game("Games", 400, 500, 302, 0);
    Repair();
    EXPECT_EQ(Ids("CompPlayers"), QList<long>{302});
}

TEST_F(RepairTest, GroupGames)
{
    Comp(200, "Herren Einzel", COMP_TYPE_SINGLES, 10, {{"Status", S(COMP_STATUS_STARTED)}});
    Sub(500, 200, "Gruppe A");
    Sub(501, 200, "Gruppe B");
    for (long p = 1; p <= 3; ++p)
        Person(p, "Spieler", QByteArray::number(p).constData(), 1, 10);
    Row("CompPlayers", 300, 200, 1, 0, {{"SubCompID", L(500)}});
    Row("CompPlayers", 301, 200, 2, 0, {{"SubCompID", L(500)}});
    Row("CompPlayers", 302, 200, 3, 0, {{"SubCompID", L(501)}});
    // Three games between the same two: the first in round, match and ID order stays.
    Game("Games", 402, 500, 300, 301, {{"Round", S(1)}, {"MatchNum", S(2)}});
    Game("Games", 401, 500, 301, 300, {{"Round", S(1)}, {"MatchNum", S(1)}});
    Game("Games", 403, 500, 300, 301, {{"Round", S(2)}, {"MatchNum", S(1)}});
    // A member of another group; the one with a result stays.
    Game("Games", 404, 500, 300, 302, {{"Round", S(3)}});
    Game("Games", 405, 500, 301, 302, {{"Round", S(3)}, {"MatchNum", S(2)}, {"ResultWon", S(3)}, {"ResultLost", S(0)}});
    // An empty game where a game with a side has the same round and number.
    Game("Games", 406, 500, 0, 0, {{"Round", S(1)}, {"MatchNum", S(1)}});
    Game("Games", 407, 500, 0, 0, {{"Round", S(4)}, {"MatchNum", S(1)}});
    CDatabaseRepair repair = Repair();
    EXPECT_EQ(Ids("Games"), (QList<long>{401, 405, 407}));
    EXPECT_EQ(repair.Changed(CDatabaseRepair::GroupGames), 4);
}

TEST_F(RepairTest, SetScoresAgainstResults)
{
    Comp(200, "Herren Einzel", COMP_TYPE_SINGLES, 10);
    Sub(500, 200, "Gruppe A");
    struct Case
    {
        const char* what;
        int won, lost;  // -1: no result
        QList<QPair<int, int>> sets;
        int kept;  // sets left
    } cases[] = {
        {"3:1 with three won of four", 3, 1, {{11, 5}, {11, 6}, {5, 11}, {11, 9}}, 4},
        {"3:1 with a fifth set", 3, 1, {{11, 5}, {11, 6}, {5, 11}, {11, 9}, {11, 2}}, 4},
        {"3:1 with two won of four", 3, 1, {{11, 5}, {5, 11}, {5, 11}, {11, 9}}, 0},
        {"3:1 with three sets only", 3, 1, {{11, 5}, {11, 6}, {5, 11}}, 3},
        {"no result", -1, -1, {{11, 5}, {11, 6}}, 0},
        {"no result, no set 1", -1, -1, {}, 0},
    };
    long id = 400;
    for (const Case& c : cases) {
        Values base = {{"ResultWon", c.won < 0 ? N() : S(c.won)}, {"ResultLost", c.lost < 0 ? N() : S(c.lost)}};
        Game("Games", id, 500, 300, 301, base);
        for (int i = 0; i < c.sets.size(); ++i) {
            const QByteArray w = "Set" + QByteArray::number(i + 1) + "Won";
            const QByteArray l = "Set" + QByteArray::number(i + 1) + "Lost";
            Set("Games", id, {{w.constData(), S(c.sets[i].first)}, {l.constData(), S(c.sets[i].second)}});
        }
        ++id;
    }
    Repair();
    id = 400;
    for (const Case& c : cases) {
        int kept = 0;
        for (int i = 1; i <= CMatchesAdmin::kMaxSets; ++i)
            if (!Get("Games", id, ("Set" + QByteArray::number(i) + "Won").constData()).IsNull())
                ++kept;
        EXPECT_EQ(kept, c.kept) << c.what;
        ++id;
    }
}

class TeamRepairTest : public RepairTest
{
protected:
    void SetUp() override
    {
        RepairTest::SetUp();
        SetKind(TOURNEY_KIND_TEAM);
    }
};

TEST_F(TeamRepairTest, TeamFieldsOfOlderFiles)
{
    AddRow(db, "Teams", {{"ID", L(50)}, {"Name", T("Adorf I")}, {"ClassID", L(10)}});
    Comp(200, "Herren Mannschaft", COMP_TYPE_TEAM, 10, {{"TeamPlaySystem", S(0)}});
    Person(1, "Adam", "Anton", 1, 10, {{"MixedPartnerID", L(50)}});
    Sub(500, 200, "Gruppe A");
    Game("TeamMatches", 600, 500, 0, 0);
    Game("Games", 400, 500, 0, 0, {{"LooserMatchID", L(600)}});
    Game("Games", 401, 500, 0, 0, {{"TeamMatchID", L(999)}});  // no such team match
    // The loser field names a team match that is gone: the game goes as one without its team match, and the
    // repair runs to its end.
    Game("Games", 402, 500, 0, 0, {{"LooserMatchID", L(777)}});
    AddRow(db, "TeamSelections", {{"ID", L(700)}, {"Single1_ID", L(1)}});
    Repair();
    EXPECT_EQ(GetLong("Persons", 1, "TeamID"), 50);
    EXPECT_EQ(GetLong("Persons", 1, "MixedPartnerID"), -1);
    EXPECT_EQ(GetLong("Games", 400, "TeamMatchID"), 600);
    EXPECT_FALSE(Exists("Games", 401));
    EXPECT_FALSE(Exists("Games", 402));
    EXPECT_EQ(GetLong("TeamSelections", 700, "TeamID"), 50);
}

TEST_F(TeamRepairTest, LineUpsHoldNoMorePlayersThanTheSystem)
{
    int code = -1, singles = 0, doublesAndMixed = 0;
    for (int c = 0; c <= PLAY_SYSTEM_BUILT_IN_LAST && code < 0; ++c) {
        int g = 0, p = 0, d = 0, m = 0;
        CMatchesAdmin(doc.get()).TeamGames().GetNumOfGamesAndPlayers(c, g, p, d, m);
        if (p == 4) {
            code = c;
            singles = p;
            doublesAndMixed = d + m;
        }
    }
    ASSERT_GE(code, 0);
    AddRow(db, "Teams", {{"ID", L(50)}, {"Name", T("Adorf I")}, {"ClassID", L(10)}});
    Comp(200, "Herren Mannschaft", COMP_TYPE_TEAM, 10, {{"TeamPlaySystem", S(code)}});
    AddRow(db, "TeamSelections",
           {{"ID", L(700)},
            {"TeamID", L(50)},
            {"Single1_ID", L(1)},
            {"Single2_ID", L(2)},
            {"Single3_ID", L(3)},
            {"Single4_ID", L(4)},
            {"Single5_ID", L(5)},
            {"Double3_ID1", L(1)},
            {"Double3_ID2", L(2)}});
    Repair();
    EXPECT_EQ(GetLong("TeamSelections", 700, "Single4_ID"), 4);
    EXPECT_EQ(GetLong("TeamSelections", 700, "Single5_ID"), -1);
    EXPECT_EQ(GetLong("TeamSelections", 700, "Double3_ID1"), doublesAndMixed >= 3 ? 1 : -1);
    EXPECT_EQ(singles, 4);
}

TEST_F(TeamRepairTest, TeamRowsOfAnotherClass)
{
    AddRow(db, "Teams", {{"ID", L(50)}, {"Name", T("Adorf I")}, {"ClassID", L(11)}});
    AddRow(db, "Teams", {{"ID", L(51)}, {"Name", T("Bdorf I")}, {"ClassID", L(10)}});
    Comp(200, "Herren Mannschaft", COMP_TYPE_TEAM, 10);
    Row("CompTeams", 300, 200, 50);
    Row("CompTeams", 301, 200, 51);
    Row("CompTeams", 302, 999, 51);
    Repair();
    EXPECT_EQ(Ids("CompTeams"), QList<long>{301});
    EXPECT_EQ(GetLong("Teams", 50, "ClassID"), 11);  // no row left: the class stays
}

// The command says only that the repair was done, also when it changed something.
TEST_F(RepairTest, TheCommandShowsItsOneMessage)
{
    Comp(200, "Verwaist", COMP_TYPE_SINGLES, 99);
    ui.ExpectBox(Expect::Id(IDS_REPAIR_DONE));
    EXPECT_TRUE(CMaintenanceCommands::RepairDatabase(
        doc.get(), [] { return 1; }, [this] { CCompEntries(doc.get()).RepairDatabase(); }));
    EXPECT_EQ(ui.Texts(), QStringList{zor::LoadString(IDS_REPAIR_DONE)});
    EXPECT_FALSE(Exists("Competitions", 200));
}

TEST_F(RepairTest, AFailureLeavesEveryStepUndone)
{
    Comp(200, "Verwaist", COMP_TYPE_SINGLES, 99);
    Comp(201, "Herren Einzel", COMP_TYPE_SINGLES, 10);
    Sub(500, 201, "Gruppe A");
    Game("Games", 400, 500, 0, 0, {{"Set1Won", S(11)}, {"Set1Lost", S(3)}});
    // The last step cannot write: the file refuses every change of a game.
    zortest::ExecRaw(path, QStringLiteral("CREATE TRIGGER NoGameUpdates BEFORE UPDATE ON Games "
                                          "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    const QStringList before = All();
    EXPECT_NE(zortest::EngineErrorOf([&] { Repair(); }), 0);
    EXPECT_EQ(All(), before);  // the competition without class is back too
}

}  // namespace
