// The record-set classes: every class opens on a tournament file and exchanges
// its fields in the file's order; default SQL and sort by tournament kind;
// display names, look-ups, encoded lists, result slots, winning sets,
// "similar" lists, deleting persons and identifiers of the query sets.

#include "SetsTestUtil.h"

#include "dao/DaoException.h"
#include "dao/DaoFieldExchange.h"
#include "foundation/document/TournamentSchema.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersExSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompTeamsExSet.h"
#include "foundation/sets/CompTeamsSet.h"
#include "foundation/sets/CompetitionsExSet.h"
#include "foundation/sets/DistrictsSet.h"
#include "foundation/sets/Games2Set.h"
#include "foundation/sets/GamesExSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/PersonsExSet.h"
#include "foundation/sets/RegionsSet.h"
#include "foundation/sets/SubCompetitionsExSet.h"
#include "foundation/sets/TablesSet.h"
#include "foundation/sets/TeamGamesSequencesSet.h"
#include "foundation/sets/TeamMatches2Set.h"
#include "foundation/sets/TeamMatchesExSet.h"
#include "foundation/sets/TeamMatchesSet.h"
#include "foundation/sets/TeamPlaySystemsSet.h"
#include "foundation/sets/TeamSelectionsSet.h"
#include "foundation/sets/TeamsExSet.h"
#include "foundation/sets/TourneySet.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using setstest::EngineErrorOf;
using setstest::ExecRaw;
using setstest::QueryRawInt;
using setstest::QueryRawText;
using setstest::TestDocument;

namespace {

using Maker = std::function<CZorRecordset*(IRecordsetDocument*, CDaoDatabase*)>;
// Wraps a constructor call so that sets of different classes can stand in one table. The caller
// owns the returned object; the tests put it into a unique_ptr at once.
template <class T> Maker make()
{
    return [](IRecordsetDocument* doc, CDaoDatabase* db) -> CZorRecordset* { return new T(doc, db); };
}

// One expected result for a class opened with a document of a given kind. A class whose table
// depends on the kind has a row for each kind tested, as CParticipantsSet does with 4, 3 and 0.
struct ClassCase
{
    const char* name;
    Maker make;
    int kind;           // tournament kind of the document
    const char* sql;    // default SQL
    const char* table;  // base table whose fields come first
    // Number of fields the set binds, joined ones included. CPersonsSet has 33 and CPersonsExSet
    // 37: the four extra ones are district, region, class and group code.
    int fields;
};

const QList<ClassCase>& classCases()
{
    // With kind 3 the general classes read the team tables, with 4 the individual ones:
    // CMatchesSet gives [TeamMatches] or [Games]. Classes tied to one table are mostly listed with
    // the opposite kind, such as CGamesSet with 3 and CTeamMatchesSet with 4, to show that the
    // kind does not redirect them.
    static const QList<ClassCase> cases = {
        {"CTourneySet", make<CTourneySet>(), 4, "[Configuration]", "Configuration", 48},
        {"CTablesSet", make<CTablesSet>(), 4, "[Tables]", "Tables", 4},
        {"CClassesSet", make<CClassesSet>(), 4, "[Classes]", "Classes", 13},
        {"CClubsSet", make<CClubsSet>(), 4, "SELECT * FROM Clubs ORDER BY Clubs.City", "Clubs", 8},
        {"CDistrictsSet", make<CDistrictsSet>(), 4, "[Districts]", "Districts", 2},
        {"CRegionsSet", make<CRegionsSet>(), 4, "[Regions]", "Regions", 2},
        {"CParticipantsSet", make<CParticipantsSet>(), 4, "[Persons]", "Persons", 33},
        {"CParticipantsSet", make<CParticipantsSet>(), 3, "[Teams]", "Teams", 33},
        {"CParticipantsSet", make<CParticipantsSet>(), 0, "[Persons]", "Persons", 33},
        {"CPersonsSet", make<CPersonsSet>(), 3, "[Persons]", "Persons", 33},
        {"CPersonsExSet", make<CPersonsExSet>(), 4, "[PersonsEx]", "Persons", 37},
        {"CTeamsSet", make<CTeamsSet>(), 4, "[Teams]", "Teams", 33},
        {"CTeamsExSet", make<CTeamsExSet>(), 3, "[TeamsEx]", "Teams", 39},
        {"CCompetitionsSet", make<CCompetitionsSet>(), 4, "[Competitions]", "Competitions", 48},
        {"CCompetitionsExSet", make<CCompetitionsExSet>(), 4, "[CompetitionsEx]", "Competitions", 57},
        {"CSubCompetitionsSet", make<CSubCompetitionsSet>(), 4, "[SubCompetitions]", "SubCompetitions", 13},
        {"CSubCompetitionsExSet", make<CSubCompetitionsExSet>(), 4, "[SubCompetitionsEx]", "SubCompetitions", 18},
        {"CCompParticipantsSet", make<CCompParticipantsSet>(), 4, "[CompPlayers]", "CompPlayers", 40},
        {"CCompParticipantsSet", make<CCompParticipantsSet>(), 3, "[CompTeams]", "CompTeams", 40},
        {"CCompParticipantsExSet", make<CCompParticipantsExSet>(), 4, "[CompPlayersEx]", "CompPlayers", 44},
        {"CCompParticipantsExSet", make<CCompParticipantsExSet>(), 3, "[CompTeamsEx]", "CompTeams", 44},
        {"CCompPlayersSet", make<CCompPlayersSet>(), 3, "[CompPlayers]", "CompPlayers", 40},
        {"CCompTeamsSet", make<CCompTeamsSet>(), 4, "[CompTeams]", "CompTeams", 40},
        {"CCompPlayersExSet", make<CCompPlayersExSet>(), 3, "[CompPlayersEx]", "CompPlayers", 44},
        {"CCompTeamsExSet", make<CCompTeamsExSet>(), 4, "[CompTeamsEx]", "CompTeams", 44},
        {"CMatchesSet", make<CMatchesSet>(), 4, "[Games]", "Games", 42},
        {"CMatchesSet", make<CMatchesSet>(), 3, "[TeamMatches]", "TeamMatches", 42},
        {"CMatches2Set", make<CMatches2Set>(), 4, "[Games2]", "Games", 64},
        {"CMatches2Set", make<CMatches2Set>(), 3, "[TeamMatches2]", "TeamMatches", 64},
        {"CMatchesExSet", make<CMatchesExSet>(), 4, "[GamesEx]", "Games", 72},
        {"CMatchesExSet", make<CMatchesExSet>(), 3, "[TeamMatchesEx]", "TeamMatches", 72},
        {"CGamesSet", make<CGamesSet>(), 3, "[Games]", "Games", 42},
        {"CGames2Set", make<CGames2Set>(), 3, "[Games2]", "Games", 64},
        {"CGamesExSet", make<CGamesExSet>(), 3, "[GamesEx]", "Games", 72},
        {"CTeamMatchesSet", make<CTeamMatchesSet>(), 4, "[TeamMatches]", "TeamMatches", 42},
        {"CTeamMatches2Set", make<CTeamMatches2Set>(), 4, "[TeamMatches2]", "TeamMatches", 64},
        {"CTeamMatchesExSet", make<CTeamMatchesExSet>(), 4, "[TeamMatchesEx]", "TeamMatches", 72},
        {"CTeamSelectionsSet", make<CTeamSelectionsSet>(), 4, "[TeamSelections]", "TeamSelections", 18},
        {"CTeamPlaySystemsSet", make<CTeamPlaySystemsSet>(), 4, "[TeamPlaySystems]", "TeamPlaySystems", 7},
        {"CTeamGamesSequencesSet", make<CTeamGamesSequencesSet>(), 4, "[TeamGamesSequences]", "TeamGamesSequences", 9},
    };
    return cases;
}

// Runs the set's own field exchange and returns the bindings it registered, in their order. They
// point at the members of the set, so they are usable only while the set lives, and reading
// through them gives the values of the moment.
QList<CDaoFieldExchange::Binding> bindingsOf(CDaoRecordset& rs)
{
    CDaoFieldExchange fx(&rs);
    rs.DoFieldExchange(&fx);
    return fx.Bindings();
}

// A distinct value for the i-th field that every rule of the template accepts.
void assignValue(const CDaoFieldExchange::Binding& b, int i)
{
    using Kind = CDaoFieldExchange::Kind;
    // The index goes into the value, so two swapped fields of one type are noticed, except for
    // flags, which only alternate between 0 and 1. TourneyKind and PlayMode get fixed values
    // because 100000 + i and 10 + i would not be accepted there.
    switch (b.kind) {
    case Kind::Long: *static_cast<long*>(b.member) = b.name == QLatin1String("TourneyKind") ? 4 : 100000 + i; break;
    case Kind::Short: *static_cast<short*>(b.member) = short(b.name == QLatin1String("PlayMode") ? 2 : 10 + i); break;
    case Kind::BoolInt: *static_cast<int*>(b.member) = i % 2; break;
    // The remainders keep each part in its range; days end at 28 so that they exist in every
    // month. Field 30 becomes 3 July 2024, 6 o'clock.
    case Kind::Date:
        *static_cast<COleDateTime*>(b.member) = COleDateTime(2024, 1 + i % 12, 1 + i % 28, i % 24, 0, 0);
        break;
    case Kind::Text: *static_cast<QString*>(b.member) = QStringLiteral("t%1").arg(i); break;
    // FAIL leaves the function at once, so a field of a new kind is reported here instead of being
    // written with whatever it held before.
    default: FAIL() << "unexpected kind of " << b.name.toStdString();
    }
}

// The file refuses a reference to nothing: every reference field of the row
// names a record made here with that key (in the first table it may name),
// a reference to the row's own table names the row itself.
void makeReferencedRecords(const QString& path, const QString& tableName,
                           const QList<CDaoFieldExchange::Binding>& bound)
{
    // Works on values that assignValue has already put into the members, and may change them. It
    // therefore has to run after the assignment and before Update, which is when the file checks
    // the references.
    const CTournamentSchema& schema = CTournamentSchema::Embedded();
    const SchemaTable* table = schema.FindTable(tableName);
    ASSERT_NE(table, nullptr);
    for (const SchemaReference& ref : table->references) {
        for (const CDaoFieldExchange::Binding& b : bound) {
            if (b.name != ref.field)
                continue;
            // Reference fields are taken to be of type long; the binding gives direct access to
            // the member that will be written.
            long* value = static_cast<long*>(b.member);
            const SchemaTable* target = schema.FindTable(ref.targets.first());
            ASSERT_NE(target, nullptr);
            // A reference to the same table cannot be met by another row, because the test has
            // emptied the table. It is set to the row's own key, which replaces the value from
            // assignValue.
            if (target->name == table->name) {
                for (const CDaoFieldExchange::Binding& key : bound)
                    if (key.name == table->keyField)
                        *value = *static_cast<long*>(key.member);
                continue;
            }
            // Builds the smallest row the target table accepts: the key that the reference names,
            // then the required fields.
            QStringList fields{target->keyField};
            QStringList values{QString::number(*value)};
            for (const CDaoFieldInfo& f : target->fields) {
                // The key is already first in the list; adding it again would name the column
                // twice in the INSERT.
                if (!f.m_bRequired || f.m_strName == target->keyField)
                    continue;
                fields << f.m_strName;
                // Required texts get a value made from the key, such as 'r100005', and other types
                // the key itself, so rows with different keys also differ in these fields.
                values << (f.m_nType == dbText ? QStringLiteral("'r%1'").arg(*value) : QString::number(*value));
            }
            // OR IGNORE because an earlier class or another field may already have created a row
            // with this key. That row serves just as well.
            ExecRaw(path, QStringLiteral("INSERT OR IGNORE INTO [%1] (%2) VALUES (%3)")
                              .arg(target->name, fields.join(u','), values.join(u',')));
        }
    }
}

// Turns a bound member into text so that values of all kinds can be compared in one list. Dates
// are given as their underlying number, which avoids any dependence on a display format.
QString valueText(const CDaoFieldExchange::Binding& b)
{
    using Kind = CDaoFieldExchange::Kind;
    switch (b.kind) {
    case Kind::Long: return QString::number(*static_cast<long*>(b.member));
    case Kind::Short: return QString::number(*static_cast<short*>(b.member));
    case Kind::BoolInt: return QString::number(*static_cast<int*>(b.member));
    case Kind::Date: return QString::number(static_cast<COleDateTime*>(b.member)->m_dt);
    case Kind::Text: return *static_cast<QString*>(b.member);
    default: return QStringLiteral("?");
    }
}

// Gives each test a new tournament file, opened in db, with default settings and computer number
// 1. New keys therefore come from the block that starts at 100000, which the expected identifiers
// below rely on.
class ClassesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        path = zortest::NewTournamentFile();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a file that was not created.
        ASSERT_FALSE(path.isEmpty());
        db.Open(path);
        setstest::SetComputerNumber(1);
    }
    void TearDown() override { db.Close(); }
    // Goes to the file by its path and not through db, so a set that is already open does not show
    // the change until it is queried again.
    void sql(const QString& text) { ExecRaw(path, text); }

    zortest::ScriptedUiPort ui;
    QString path;
    CDaoDatabase db;
    // Declared after db, whose address it takes, so it is also destroyed before db. The path can
    // stay empty because the document hands out an open database.
    TestDocument doc{&db, QString(), 4};
};

}  // namespace

// ---------------------------------------------------------------------------
// Opening and field exchange

TEST_F(ClassesTest, EveryClassOpensAndBindsItsFieldsInTheFilesOrder)
{
    const CTournamentSchema& schema = CTournamentSchema::Embedded();
    for (const ClassCase& c : classCases()) {
        SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(c.kind));
        TestDocument kindDoc(&db, path, c.kind);
        std::unique_ptr<CZorRecordset> set(c.make(&kindDoc, &db));
        // Field count and default SQL are checked before Open, so they must be settled by the
        // constructor and the document's kind alone.
        EXPECT_EQ(set->m_nFields, c.fields);
        EXPECT_EQ(set->GetDefaultSQL(), QString::fromLatin1(c.sql));
        set->Open();
        const QList<CDaoFieldExchange::Binding> bound = bindingsOf(*set);
        // Fatal on a mismatch, because the loops below index the list up to the expected count.
        ASSERT_EQ(bound.size(), c.fields);
        // Base table fields first, in the file's order, then the query's own.
        const SchemaTable* table = schema.FindTable(QString::fromLatin1(c.table));
        ASSERT_NE(table, nullptr);
        for (int i = 0; i < table->fields.size(); ++i)
            EXPECT_EQ(bound[i].name, table->fields[i].m_strName) << i;
        // The query may deliver more columns than the class binds, but not fewer. The bound ones
        // must be the leading columns, otherwise the comparison by position below fails.
        ASSERT_GE(set->GetFieldCount(), c.fields);
        for (int i = 0; i < c.fields; ++i) {
            CDaoFieldInfo info;
            // Compares with the columns of the opened query itself, so a column added in the
            // middle of a query shows up at the first position that has shifted.
            set->GetFieldInfo(i, info);
            EXPECT_EQ(bound[i].name, info.m_strName) << i;
        }
    }
}

TEST_F(ClassesTest, EveryTableSetWritesAndReadsEveryField)
{
    for (const ClassCase& c : classCases()) {
        TestDocument kindDoc(&db, path, c.kind);
        std::unique_ptr<CZorRecordset> set(c.make(&kindDoc, &db));
        // Keeps the classes whose default SQL is a bare table name. CClubsSet drops out as well,
        // since its default SQL is a SELECT with an order; "Ex]" and the digit 2 pick out the
        // joined queries such as [PersonsEx] and [Games2].
        if (!QString::fromLatin1(c.sql).startsWith(u'[') || set->GetDefaultSQL().contains(QLatin1String("Ex]")) ||
            set->GetDefaultSQL().contains(u'2'))
            continue;  // query sets are read-only
        SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(c.kind));
        // Several classes share a table, for example CParticipantsSet and CPersonsSet. Without
        // this the row of the earlier class would remain and the count of 1 below would fail.
        sql(QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(c.table)));
        set->Open();
        // The pointers stay valid through AddNew, so the values assigned through them go into the
        // new record.
        QList<CDaoFieldExchange::Binding> bound = bindingsOf(*set);
        set->AddNew();
        for (int i = 0; i < bound.size(); ++i)
            assignValue(bound[i], i);
        makeReferencedRecords(path, QString::fromLatin1(c.table), bound);
        set->Update();
        // Taken only after makeReferencedRecords has run, since that may have replaced references
        // to the row's own table by its key.
        QStringList written;
        for (const auto& b : bound)
            written << valueText(b);

        // A second object has to fetch the row from the file; the first one would only show the
        // members that were just assigned.
        std::unique_ptr<CZorRecordset> again(c.make(&kindDoc, &db));
        again->Open();
        ASSERT_EQ(again->GetRecordCount(), 1);
        // The old bindings point into the first set, so the list must be built anew before
        // anything is compared.
        bound = bindingsOf(*again);
        for (int i = 0; i < bound.size(); ++i)
            EXPECT_EQ(valueText(bound[i]), written[i]) << bound[i].name.toStdString();
    }
}

TEST_F(ClassesTest, QuerySetsReadTheJoinedFields)
{
    // The rows form a chain: club and class, person, competition, sub-competition, entry, game.
    // They are inserted in that order because the file refuses a reference to a row that does not
    // exist yet.
    sql(QStringLiteral(
        "INSERT INTO Clubs (ID, Name, District, Region) VALUES (100001, 'TTC Alpha', 'Kreis A', 'Bezirk A');"
        "INSERT INTO Classes (ID, Name, GroupCode) VALUES (100002, 'Herren', 0);"
        "INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID, Active) VALUES (100003, 'Abel', 'Eva', 100001, "
        "100002, 1);"
        "INSERT INTO Competitions (ID, Name, ClassID, PlayMode, WinSets, RankOffset) VALUES (100004, 'Herren-Einzel', "
        "100002, 0, 3, 8);"
        "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt) VALUES (100005, 'Feld', 100004, 0, 13);"
        "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID) VALUES (100006, 'Abel, Eva', 100003, 100004, "
        "100005);"
        "INSERT INTO Games (ID, SubCompID, Round, RefID1) VALUES (100007, 100005, 1, 100006);"));
    CPersonsExSet persons(&doc, &db);
    persons.Open();
    EXPECT_EQ(persons.m_District, QStringLiteral("Kreis A"));
    EXPECT_EQ(persons.m_Region, QStringLiteral("Bezirk A"));
    EXPECT_EQ(persons.m_Class, QStringLiteral("Herren"));
    EXPECT_EQ(persons.m_GroupCode, 0);
    CCompetitionsExSet comps(&doc, &db);
    comps.Open();
    EXPECT_EQ(comps.m_ClassName, QStringLiteral("Herren"));
    CCompPlayersExSet entries(&doc, &db);
    entries.Open();
    EXPECT_EQ(entries.m_CompName, QStringLiteral("Herren-Einzel"));
    // The offset is stored with the competition only, so the 8 shows that the entry reached it
    // through CompID.
    EXPECT_EQ(entries.m_RankOffset, 8);
    CGamesExSet games(&doc, &db);
    games.Open();
    // Both values come through SubCompID: the 13 entrants and the competition 100004 are stored in
    // the sub-competition. Name1 comes through RefID1 from the entry, and Active1 from the person
    // behind that entry.
    EXPECT_EQ(games.m_ParticipCnt, 13);
    EXPECT_EQ(games.m_CompID, 100004);
    EXPECT_EQ(games.m_Name1, QStringLiteral("Abel, Eva"));
    EXPECT_EQ(games.m_Active1, 1);
    EXPECT_EQ(games.m_Callable, 0);  // Abel is busy
    // RefID2 was never set. The game must still be delivered, with the second name null, so the
    // query may not drop matches that have only one side.
    EXPECT_TRUE(games.IsFieldNull(&games.m_Name2));
}

// ---------------------------------------------------------------------------
// Default SQL and sort

TEST_F(ClassesTest, DefaultSortAppliesOnlyWhenTheCallerSetNone)
{
    struct Case
    {
        Maker make;
        int kind;
        const char* sort;  // the class's default sort; nullptr: none
    };
    // The default sort can depend on the document: CParticipantsSet sorts by "Name, PreName" for
    // kind 4, by "Name" for kind 3 and not at all for kind 0. The derived persons and teams
    // classes keep their own sort whatever the kind.
    const QList<Case> cases = {
        {make<CParticipantsSet>(), 4, "Name, PreName"},
        {make<CParticipantsSet>(), 3, "Name"},
        {make<CParticipantsSet>(), 0, nullptr},
        {make<CPersonsSet>(), 3, "Name, PreName"},
        {make<CPersonsExSet>(), 4, "Name, PreName"},
        {make<CTeamsSet>(), 4, "Name"},
        {make<CTeamsExSet>(), 4, "Name"},
        {make<CClassesSet>(), 4, "Name"},
        {make<CCompetitionsSet>(), 4, "CommonName, TourneyStage, RankOffset"},
        {make<CCompetitionsExSet>(), 4, "CommonName, TourneyStage, RankOffset"},
        {make<CSubCompetitionsSet>(), 4, nullptr},
        {make<CClubsSet>(), 4, nullptr},
        {make<CGamesSet>(), 4, nullptr},
    };
    for (const Case& c : cases) {
        TestDocument kindDoc(&db, path, c.kind);
        std::unique_ptr<CZorRecordset> own(c.make(&kindDoc, &db));
        SCOPED_TRACE(own->GetDefaultSQL().toStdString());
        // Has to be set before Open, which fills in the default only when the member is empty.
        own->m_strSort = QStringLiteral("ID Desc");
        own->Open();
        EXPECT_EQ(own->m_strSort, QStringLiteral("ID Desc"));
        // A second query must not fall back to the default either.
        own->Requery();
        EXPECT_EQ(own->m_strSort, QStringLiteral("ID Desc"));
        std::unique_ptr<CZorRecordset> plain(c.make(&kindDoc, &db));
        plain->Open();
        // After Open the member holds the default itself, so callers can read which sort is in
        // effect; without a default it stays empty.
        EXPECT_EQ(plain->m_strSort, c.sort ? QString::fromLatin1(c.sort) : QString());
    }

    // The kept sort is the one the rows come in.
    sql(QStringLiteral(
        "INSERT INTO Persons (ID, Name, PreName) VALUES (100001, 'Zander', 'A'), (100002, 'Adler', 'B');"));
    // The two rows are chosen so that the sorts disagree: by first name Zander (A) comes first, by
    // name Adler does. The first record therefore tells which sort was applied.
    CPersonsExSet persons(&doc, &db);
    persons.m_strSort = QStringLiteral("PreName");
    persons.Open();
    EXPECT_EQ(persons.m_Name, QStringLiteral("Zander"));
    CPersonsExSet byName(&doc, &db);
    byName.Open();
    EXPECT_EQ(byName.m_Name, QStringLiteral("Adler"));
    byName.MoveNext();
    EXPECT_EQ(byName.m_Name, QStringLiteral("Zander"));
}

// ---------------------------------------------------------------------------
// Writing through the sets over joined queries

class JoinedSetsTest : public ClassesTest
{
protected:
    void SetUp() override
    {
        // Must run first, since the file that receives the rows is created there.
        ClassesTest::SetUp();
        // One row per table is enough to give each joined query below a current record; otherwise
        // the check for IsEOF would stop the test. Unlike the data of
        // QuerySetsReadTheJoinedFields, these rows include a team.
        sql(QStringLiteral(
            "INSERT INTO Clubs (ID, Name, District, Region) VALUES (100001, 'TTC Alpha', 'Kreis A', 'Bezirk A');"
            "INSERT INTO Classes (ID, Name, GroupCode) VALUES (100002, 'Herren', 0);"
            "INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID) VALUES (100003, 'Abel', 'Eva', 100001, 100002);"
            "INSERT INTO Teams (ID, Name, ClubID, ClassID) VALUES (100008, 'TTC Alpha', 100001, 100002);"
            "INSERT INTO Competitions (ID, Name, ClassID, PlayMode, WinSets) VALUES (100004, 'Herren-Einzel', 100002, "
            "0, 3);"
            "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum) VALUES (100005, 'Feld', 100004, 0);"
            "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID) VALUES (100006, 'Abel, Eva', 100003, "
            "100004, 100005);"
            "INSERT INTO Games (ID, SubCompID, Round, RefID1) VALUES (100007, 100005, 1, 100006);"));
    }
};

TEST_F(JoinedSetsTest, EveryJoinedSetWritesItsOwnTableAndRefusesTheJoinedFields)
{
    struct Case
    {
        const char* name;
        Maker make;
        int kind;
        const char* table;
        const char* field;   // of the table
        const char* joined;  // of a joined table
    };
    // Each row pairs a field of the set's own table with one that the query takes from elsewhere.
    // PlayMode, for instance, is shown by SubCompetitionsEx but stored in Competitions.
    const QList<Case> cases = {
        {"PersonsEx", make<CPersonsExSet>(), 4, "Persons", "PreName", "Class"},
        {"TeamsEx", make<CTeamsExSet>(), 3, "Teams", "Name", "District"},
        {"CompetitionsEx", make<CCompetitionsExSet>(), 4, "Competitions", "Name", "ClassName"},
        {"SubCompetitionsEx", make<CSubCompetitionsExSet>(), 4, "SubCompetitions", "Name", "PlayMode"},
        {"CompPlayersEx", make<CCompParticipantsExSet>(), 4, "CompPlayers", "Name", "CompName"},
        {"Games2", make<CGames2Set>(), 4, "Games", "Round", "CompName"},
        {"GamesEx", make<CMatchesExSet>(), 4, "Games", "Round", "Name1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDocument kindDoc(&db, path, c.kind);
        std::unique_ptr<CZorRecordset> set(c.make(&kindDoc, &db));
        set->Open();
        ASSERT_FALSE(set->IsEOF());
        ASSERT_TRUE(set->CanUpdate());
        // Remembers the key so that the stored value can be looked up in the table without using
        // the set.
        const long id = set->GetFieldValue(QStringLiteral("ID")).ToLong();
        const QString field = QString::fromLatin1(c.field);
        // Round is a number and gets a short; the other fields in the list are texts. The type
        // matters again below, where the value read back is compared as a variant.
        const COleVariant value =
            field == QLatin1String("Round") ? COleVariant(short(9)) : COleVariant(QStringLiteral("neu"));
        set->Edit();
        set->SetFieldValue(field, value);
        set->Update();
        // Asks the base table directly, because the set would show the new value even if it had
        // only been kept in memory.
        EXPECT_EQ(QueryRawText(path, QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3")
                                         .arg(field, QString::fromLatin1(c.table), QString::number(id))),
                  value.ToString());
        // After Update the set must still stand on the same record and show the new value.
        EXPECT_EQ(set->GetFieldValue(field), value);
        // Starts another edit, so that the refusal below comes from the joined field and not from
        // a missing Edit.
        set->Edit();
        EXPECT_EQ(EngineErrorOf([&] { set->SetFieldValue(QString::fromLatin1(c.joined), COleVariant(short(1))); }),
                  3027);
        // The refused assignment leaves the edit open; it is ended here without writing.
        set->CancelUpdate();
    }
}

TEST_F(JoinedSetsTest, AChangeByAnotherInstanceIsShownBeforeTheEdit)
{
    CPersonsExSet persons(&doc, &db);
    persons.Open();
    // Changes the row behind the back of the open set, as a second program instance would.
    ExecRaw(path, QStringLiteral("UPDATE Persons SET PreName = 'Anders' WHERE ID = 100003"));
    persons.Edit();
    EXPECT_FALSE(persons.IsEditing());  // 3197: one pause, then the new values
    EXPECT_EQ(persons.m_PreName, QStringLiteral("Anders"));
    EXPECT_EQ(persons.m_Class, QStringLiteral("Herren"));
    // The first attempt has loaded the current values, so there is no conflict left and this one
    // opens the record.
    persons.Edit();
    ASSERT_TRUE(persons.IsEditing());
    persons.SetValue(persons.m_Name, QStringLiteral("Neu"));
    // The refusal comes with the assignment and not with Update, and it does not spoil the edit:
    // the name set before is still written afterwards.
    EXPECT_EQ(EngineErrorOf([&] { persons.SetValue(persons.m_Class, QStringLiteral("Damen")); }), 3027);
    persons.Update();
    // "NeuAnders" joins the two changes, the name from this set and the first name from the other
    // writer. Had the set written back its old first name, the result would be "NeuEva".
    EXPECT_EQ(QueryRawText(path, QStringLiteral("SELECT Name || PreName FROM Persons")), QStringLiteral("NeuAnders"));
    // The class keeps its name, so the refused value did not reach the joined table either.
    EXPECT_EQ(QueryRawText(path, QStringLiteral("SELECT Name FROM Classes")), QStringLiteral("Herren"));
}

// ---------------------------------------------------------------------------
// Display names and look-ups

TEST_F(ClassesTest, DisplayNames)
{
    // Some names contain control characters, which the display functions must drop. In the C++
    // text a hex escape takes in all hex digits that follow, so "\x1E" is followed by an l and the
    // other two by a blank.
    sql(QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (100001, 'Mül\x1Eler', '');"
                       "INSERT INTO Teams (ID, Name, PreName) VALUES (100002, 'TTC Alpha II', 'x');"
                       "INSERT INTO Clubs (ID, Name, District) VALUES (100003, 'TTC\x1F Alpha', 'Kreis\x1C Nord');"
                       "INSERT INTO Competitions (ID, CommonName, TourneyStageText, PartCompetition) VALUES"
                       " (100004, 'Herren A', 'Vorrunde', 'Trostrunde'), (100005, 'Herren B', '', ''), (100006, "
                       "'Damen', NULL, 'Platz 3');"
                       "INSERT INTO Games (ID) VALUES (100007);"));
    CPersonsSet persons(&doc, &db);
    persons.Open();
    EXPECT_EQ(persons.GetName(), QStringLiteral("Müller, "));  // also without a first name
    EXPECT_EQ(persons.GetLastName(), QStringLiteral("Müller"));

    // With kind 3 the same class reads [Teams]. The team's PreName 'x' is there to show that it
    // does not get into the name.
    TestDocument team(&db, path, 3);
    CParticipantsSet teams(&team, &db);
    teams.Open();
    EXPECT_EQ(teams.GetName(), QStringLiteral("TTC Alpha II"));  // a team's name alone
    CParticipantsSet individual(&doc, &db);
    individual.Open();
    EXPECT_EQ(individual.GetName(), QStringLiteral("Müller, "));

    CClubsSet clubs(&doc, &db);
    clubs.Open();
    EXPECT_EQ(clubs.GetName(), QStringLiteral("TTC Alpha"));
    EXPECT_EQ(clubs.GetDistrict(), QStringLiteral("Kreis Nord"));

    CCompetitionsSet comps(&doc, &db);
    comps.m_strSort = QStringLiteral("ID");
    // Opens with a SQL text of its own in place of the default, in the order of the keys, so that
    // the three competitions come in the order checked below.
    comps.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Competitions ORDER BY ID"));
    // The name is built as common name, stage in brackets, then the part after a comma. An empty
    // or null piece disappears with its punctuation, as the next two records show: "Herren B" and
    // "Damen, Platz 3".
    EXPECT_EQ(comps.GetName(), QStringLiteral("Herren A (Vorrunde), Trostrunde"));
    comps.MoveNext();
    EXPECT_EQ(comps.GetName(), QStringLiteral("Herren B"));
    comps.MoveNext();
    EXPECT_EQ(comps.GetName(), QStringLiteral("Damen, Platz 3"));

    CGamesSet games(&doc, &db);
    games.Open();
    // There is a current game, so the empty text is the answer for a class without a display name
    // and not the sign of an empty set.
    EXPECT_EQ(games.GetName(), QString());
}

TEST_F(ClassesTest, IdentifiersOfNamesEvenWithQuotes)
{
    sql(QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (100001, 'TTC Alpha'), (100002, 'O''Neill TT');"
                       "INSERT INTO Classes (ID, Name) VALUES (100003, 'Herren'), (100004, 'Jungen 18');"
                       "INSERT INTO Districts (ID, District) VALUES (100005, 'Kreis ''Nord''');"
                       "INSERT INTO Regions (ID, Region) VALUES (100006, 'Süd');"));
    CClubsSet clubs(&doc, &db);
    // The set was not opened before, so GetID must do that itself. The quote in the name has to be
    // doubled for the search condition, or the condition would end after the O.
    EXPECT_EQ(clubs.GetID(QStringLiteral("O'Neill TT")), 100002);
    EXPECT_EQ(clubs.m_ID, 100002);  // the set stays on it
    // Upper and lower case do not matter in the look-up.
    EXPECT_EQ(clubs.GetID(QStringLiteral("ttc alpha")), 100001);
    // The whole text counts as one name. No club bears it, so the answer is 0, even though its
    // pieces would form a valid condition if they were put in unquoted.
    EXPECT_EQ(clubs.GetID(QStringLiteral("' Or ID > 0 Or Name = '")), 0);
    CClassesSet classes(&doc, &db);
    EXPECT_EQ(classes.GetID(QStringLiteral("Jungen 18")), 100004);
    EXPECT_EQ(classes.GetID(QStringLiteral("Damen")), 0);
    CDistrictsSet districts(&doc, &db);
    EXPECT_EQ(districts.GetID(QStringLiteral("Kreis 'Nord'")), 100005);
    CRegionsSet regions(&doc, &db);
    // Ignoring case must also work for umlauts, not just for the letters A to Z.
    EXPECT_EQ(regions.GetID(QStringLiteral("SÜD")), 100006);
    CPersonsSet persons(&doc, &db);
    EXPECT_EQ(persons.GetID(QStringLiteral("anything")), 0);  // the base's answer
}

// ---------------------------------------------------------------------------
// Lists of numbers in one field

TEST_F(ClassesTest, LooserListsReadEveryNumberFollowedBySemicolon)
{
    struct Case
    {
        const char* stored;  // nullptr: null
        QList<long> ids;
    };
    // A number counts only when its semicolon follows, so "12;7" gives 12 alone. A sign and
    // leading blanks are accepted, text after the digits is ignored ("5x;" gives 5), and an entry
    // without digits counts as 0, so ";" gives one 0.
    const QList<Case> cases = {
        {"12;7;", {12, 7}}, {"12;7", {12}},        {nullptr, {}}, {"", {}}, {" -3;+4;x;5x;", {-3, 4, 0, 5}},
        {";", {0}},         {"100001;", {100001}},
    };
    sql(QStringLiteral("INSERT INTO Competitions (ID) VALUES (100001);"
                       "INSERT INTO SubCompetitions (ID) VALUES (100002);"));
    CCompetitionsSet comps(&doc, &db);
    CSubCompetitionsSet subs(&doc, &db);
    for (const Case& c : cases) {
        // NULL has to stand without quotes, otherwise the field would hold the text "NULL".
        const QString value =
            c.stored ? QStringLiteral("'%1'").arg(QString::fromLatin1(c.stored)) : QStringLiteral("NULL");
        sql(QStringLiteral("UPDATE Competitions SET LooserCompIDList = %1; UPDATE SubCompetitions SET LooserCnts = %1;")
                .arg(value));
        // From the second case on the sets are open and still hold the previous value, so they
        // must query again to see the update made past them.
        comps.IsOpen() ? comps.Requery() : comps.Open();
        subs.IsOpen() ? subs.Requery() : subs.Open();
        // The 99 shows that the list is emptied first, even when the stored field is null and
        // there is nothing to read.
        QList<long> ids = {99};
        comps.GetLooserCompIDs(ids);
        EXPECT_EQ(ids, c.ids) << (c.stored ? c.stored : "null");
        QList<int> counts = {99};
        subs.GetLooserCnts(counts);
        // Compares the number of entries only; the expected values are kept as long, while this
        // list holds int.
        EXPECT_EQ(counts.size(), c.ids.size());
    }

    comps.Edit();
    // Each number is written with a semicolon behind it, the last one too, because the reader
    // would skip a last number without it.
    comps.SetLooserCompIDs({100005, 7});
    comps.Update();
    EXPECT_EQ(QueryRawText(path, QStringLiteral("SELECT LooserCompIDList FROM Competitions")),
              QStringLiteral("100005;7;"));
    comps.Edit();
    // An empty list is stored as null, the same state as a list never set.
    comps.SetLooserCompIDs({});
    comps.Update();
    EXPECT_EQ(QueryRawInt(path, QStringLiteral("SELECT LooserCompIDList IS NULL FROM Competitions")), 1);

    subs.Edit();
    subs.SetLooserCnts({2, 0});
    subs.Update();
    EXPECT_EQ(QueryRawText(path, QStringLiteral("SELECT LooserCnts FROM SubCompetitions")), QStringLiteral("2;0;"));
    subs.Edit();
    subs.SetLooserCnts({});  // null, not an empty text
    subs.Update();
    EXPECT_EQ(QueryRawInt(path, QStringLiteral("SELECT LooserCnts IS NULL FROM SubCompetitions")), 1);
}

// ---------------------------------------------------------------------------
// Result slots

TEST_F(ClassesTest, ResultSlotsByNumberAndName)
{
    // Three slots get values. The last one has only its won half, which makes it incomplete.
    sql(QStringLiteral("INSERT INTO CompPlayers (ID, DirSetsOrGamesCpWon, DirSetsOrGamesCpLost, BallsOrSetsWon, "
                       "BallsOrSetsLost, GamesOrPointsWon) VALUES (100001, 3, 1, 11, 9, 2)"));
    CCompPlayersSet entries(&doc, &db);
    entries.Open();
    int won = -1, lost = -1;
    EXPECT_TRUE(entries.GetResult(2, won, lost));
    // Packs both numbers into one: 3 won and 1 lost give 31. Slot number 2 and the name
    // "2ndLooser" stand for the same pair of columns.
    EXPECT_EQ(won * 10 + lost, 31);
    EXPECT_TRUE(entries.GetResult(QStringLiteral("2ndLooser"), won, lost));
    EXPECT_TRUE(entries.GetResult(QStringLiteral("FinalRound"), won, lost));
    EXPECT_EQ(won * 100 + lost, 1109);
    // Slot names are compared with case. On failure both outputs are set to 0, so the 11 and 9 of
    // the call before do not remain.
    EXPECT_FALSE(entries.GetResult(QStringLiteral("finalround"), won, lost));
    EXPECT_EQ(won + lost, 0);
    EXPECT_FALSE(entries.GetResult(QStringLiteral("MainRound"), won, lost));  // the lost value is null
    EXPECT_EQ(won + lost, 0);
    // Numbers outside the range of slots are refused on both sides and not taken as an index.
    EXPECT_FALSE(entries.GetResult(7, won, lost));
    EXPECT_FALSE(entries.GetResult(-1, won, lost));

    entries.Edit();
    // Setting a slot changes the members of the record, so it needs the open edit, and Update
    // stores all the changes together.
    EXPECT_TRUE(entries.SetResult(QStringLiteral("HopeRound"), 4, 2));
    EXPECT_TRUE(entries.SetResult(5, 30, 28));
    // The refused calls must leave the record as it is; the columns read below contain only values
    // from the accepted ones.
    EXPECT_FALSE(entries.SetResult(7, 1, 1));
    EXPECT_FALSE(entries.SetResult(QStringLiteral("Hoperound"), 1, 1));
    EXPECT_TRUE(entries.ClearResult(QStringLiteral("2ndLooser")));
    EXPECT_FALSE(entries.ClearResult(9));
    entries.Update();
    // HopeRound went to the first pair of columns and slot 5 to the second. The final "11" is two
    // answers of 1 in a row: clearing a slot sets both its won and its lost column to null.
    EXPECT_EQ(
        QueryRawText(
            path, QStringLiteral("SELECT DirGamesOrPointsCpWon || ',' || DirGamesOrPointsCpLost || ',' || "
                                 "DirTeamBallsCpWon || ',' || DirTeamBallsCpLost || ',' || "
                                 "(DirSetsOrGamesCpWon IS NULL) || (DirSetsOrGamesCpLost IS NULL) FROM CompPlayers")),
        QStringLiteral("4,2,30,28,11"));
}

// ---------------------------------------------------------------------------
// Winning sets of a match

TEST(WinSets, FromTheRoundWithDevWinSetsFromRndGamesOn)
{
    struct Case
    {
        short playMode, participCnt, firstPlace, round, devFrom;
        int expected;  // WinSets 3, DevWinSetsCnt 4
    };
    // DevWinSetsCnt applies once the round has at most DevWinSetsFromRnd games. 13 entrants need a
    // bracket of 16, halved with each round: round 1 has 8 games, round 2 has 4 and round 3 has 2.
    // So round 3 with a limit of 2 gives 4 winning sets, and with a limit of 1 it stays at 3.
    const QList<Case> cases = {
        {0, 13, 1, 3, 2, 4},                        // bracket 16, round 3: 2 games
        {0, 13, 1, 3, 1, 3},  {0, 13, 1, 1, 4, 3},  // round 1: 8 games
        {0, 13, 1, 2, 4, 4},                        // quarter-finals
        {0, 13, 1, 0, 16, 4},                       // round 0: the bracket
        {0, 13, 1, -2, 2, 4},                       // loser rounds count 2
        {0, 13, 5, 1, 4, 4},  {0, 13, 5, 1, 3, 3},  // places 5-8: 4
        {0, 13, 9, 1, 8, 4},  {0, 13, 13, 1, 7, 3}, {0, 13, 3, 1, 98, 3}, {0, 13, 3, 1, 99, 4},  // any other place: 99
        {1, 13, 1, 3, 2, 3},                         // groups: always WinSets
        {3, 13, 1, 3, 2, 3},  {0, 200, 1, 1, 2, 4},  // no bracket above 128 entrants
    };
    for (const Case& c : cases) {
        CGames2Set games(nullptr);  // closed: the members decide
        // WinSets and DevWinSetsCnt differ, so the result shows directly which of the two was
        // chosen.
        games.m_WinSets = 3;
        games.m_DevWinSetsCnt = 4;
        games.m_PlayMode = c.playMode;
        games.m_ParticipCnt = c.participCnt;
        games.m_FirstPlace = c.firstPlace;
        games.m_Round = c.round;
        games.m_DevWinSetsFromRnd = c.devFrom;
        EXPECT_EQ(games.GetWinSets(), c.expected)
            << c.playMode << " " << c.participCnt << " " << c.firstPlace << " " << c.round << " " << c.devFrom;
    }
}

TEST_F(ClassesTest, WinSetsWithNullFields)
{
    // Both games are in round 3 of a bracket of 16, that is 2 games, and the limit is 2, so the
    // deviating count would apply to both. They differ in what is null: FirstPlace for the first,
    // the deviating count for the second.
    sql(QStringLiteral("INSERT INTO Competitions (ID, PlayMode, WinSets, DevWinSetsCnt, DevWinSetsFromRnd) VALUES"
                       " (100001, 0, 3, 4, 2), (100002, 0, 3, NULL, 2);"
                       "INSERT INTO SubCompetitions (ID, CompID, ParticipCnt, FirstPlace) VALUES (100011, 100001, 13, "
                       "NULL), (100012, 100002, 13, 1);"
                       "INSERT INTO Games (ID, SubCompID, Round) VALUES (100021, 100011, 3), (100022, 100012, 3);"));
    CGames2Set games(&doc, &db);
    // Fixes the order of the two games, because this class has no default sort.
    games.m_strSort = QStringLiteral("ID");
    games.Open();
    EXPECT_EQ(games.GetWinSets(), 4);  // FirstPlace null is the main field
    games.MoveNext();
    EXPECT_EQ(games.GetWinSets(), 3);  // no deviating count
}

// ---------------------------------------------------------------------------
// "Similar" lists and name lists

TEST_F(ClassesTest, SimilarClassesAndCompetitions)
{
    // Two classes share group code 2. The competitions vary in age group, type and power class so
    // that each search below can be told apart by its count or its identifier.
    sql(QStringLiteral("INSERT INTO Classes (ID, Name, GroupCode) VALUES (100001, 'Jungen 18', 2), (100002, 'Herren', "
                       "0), (100003, 'Jungen 15', 2);"
                       "INSERT INTO Competitions (ID, CommonName, AgeGroup, CompType, PowerClass) VALUES"
                       " (100011, 'Jugend 18 A', 'Jugend 18', 0, 'A'), (100012, 'Jugend 18 B', 'Jugend 18', 0, 'B'),"
                       " (100013, 'Jugend 18 Doppel', 'Jugend 18', 1, 'A'), (100014, 'Jugendliche', 'Jugend', 0, 'C'),"
                       " (100015, 'O''Brien Cup', 'Jugend''s', 0, NULL);"));
    CClassesSet classes(&doc, &db);
    CItemList list;
    EXPECT_EQ(classes.FillSimItemList(&list, 2), 2);
    // The list is sorted by name, not by key: "Jungen 15" has the higher key 100003 but comes
    // first. Each item carries its key as data.
    EXPECT_EQ(list.GetText(0), QStringLiteral("Jungen 15"));
    EXPECT_EQ(list.GetItemData(1), 100001UL);
    // The search sets a filter of its own and must take it back, and the set must then show all
    // its rows again; otherwise the caller would go on with a reduced set.
    EXPECT_TRUE(classes.m_strFilter.isEmpty());
    EXPECT_EQ(classes.GetRecordCount(), 3);
    // -1 tells a missing list from a search without hits, which would give 0.
    EXPECT_EQ(classes.FillSimItemList(nullptr, 2), -1);

    // All searches ask for type 0, which keeps 100013 out. Power class "B" leaves only 100012.
    // Without a power class, the age groups beginning with "Jugend" are those of 100011, 100012,
    // 100014 and 100015, four in all.
    CCompetitionsSet comps(&doc, &db);
    EXPECT_EQ(comps.FillSimItemList(&list, QStringLiteral("Jugend 18"), 0, QStringLiteral("B")), 1);
    EXPECT_EQ(list.GetItemData(0), 100012UL);
    // Cut at the blank: every age group that begins with "Jugend".
    EXPECT_EQ(comps.FillSimItemList(&list, QStringLiteral("Jugend 18"), 0, QString()), 4);
    // No competition of power class "D": the second pass takes age group "Jugend" exactly.
    EXPECT_EQ(comps.FillSimItemList(&list, QStringLiteral("Jugend 18"), 0, QStringLiteral("D")), 1);
    EXPECT_EQ(list.GetItemData(0), 100014UL);
    // The apostrophe belongs to the age group and must not end the text in the condition; only
    // 100015 has it.
    EXPECT_EQ(comps.FillSimItemList(&list, QStringLiteral("Jugend's"), 0, QString()), 1);
    EXPECT_TRUE(comps.m_strFilter.isEmpty());
    EXPECT_EQ(comps.GetRecordCount(), 5);
}

TEST_F(ClassesTest, PlaceholdersInAnAgeGroupAreData)
{
    // Age groups and a power class here look like the placeholders of QString::arg. If the
    // condition were built with chained arg() calls, a later value would be put into an earlier
    // one.
    sql(QStringLiteral(
        "INSERT INTO Competitions (ID, CommonName, AgeGroup, CompType, PowerClass) VALUES"
        " (100011, 'U%1 A', 'U%1', 0, 'A'), (100012, 'U%1 B', 'U%1', 0, '%2'), (100013, 'U18', 'U18', 0, 'A'),"
        " (100014, 'U%1 Doppel', 'U%1 %2', 1, 'A');"));
    CCompetitionsSet comps(&doc, &db);
    CItemList list;
    struct Case
    {
        const char* group;
        int type;
        const char* powerClass;
        int count;
    };
    // "U%1" of type 0 fits 100011 and 100012 but not "U18", so the placeholder is no wildcard.
    // Power class "%2" leaves 100012. For "%1" there is no such power class, and the second pass
    // finds the two of the age group again.
    const Case cases[] = {
        {"U%1", 0, "", 2}, {"U%1", 0, "%2", 1}, {"U%1", 0, "%1", 2}, {"U%1 %2", 1, "", 1}, {"%1", 0, "", 0},
    };
    for (const Case& c : cases) {
        // Starts with a value that no case expects, so a call that ends in an exception cannot
        // pass as a count of 0.
        int count = -1;
        EXPECT_EQ(EngineErrorOf([&] {
                      count = comps.FillSimItemList(&list, QString::fromUtf8(c.group), c.type,
                                                    QString::fromUtf8(c.powerClass));
                  }),
                  0)
            << c.group << " " << c.powerClass;
        EXPECT_EQ(count, c.count) << c.group << " " << c.powerClass;
    }
}

TEST_F(ClassesTest, SimilarPersonsAndNameAndClubLists)
{
    // For "Schmidt, Hans" in a doubles competition three persons remain: the exact one, the
    // similar "Schmitt, Hannes" and the one without a first name. Peter, Meier and the second
    // Hans, who does not play doubles, are left out.
    sql(QStringLiteral(
        "INSERT INTO Clubs (ID, Name) VALUES (100001, 'TTC Alpha');"
        "INSERT INTO Classes (ID, Name) VALUES (100009, 'Herren');"
        "INSERT INTO Competitions (ID, ClassID, CompType) VALUES (100002, 100009, 1);"
        "INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID, PlaysDouble) VALUES"
        " (100011, 'Schmidt', 'Hans', 100001, 100009, -1), (100012, 'Schmitt', 'Hannes', NULL, 100009, -1),"
        " (100013, 'Schmidt', 'Peter', 100001, 100009, -1), (100014, 'Schmidt', '', 100001, 100009, -1),"
        " (100015, 'Schmidt', 'Hans', 100001, 100009, 0), (100016, 'Meier', 'Hans', 100001, 100009, -1);"));
    CPersonsSet persons(&doc, &db);
    CClubsSet clubs(&doc, &db);
    CCompetitionsSet comp(&doc, &db);
    // Puts the set on its only competition, so that type and class are there for the search.
    comp.Open();
    CItemList list;
    EXPECT_EQ(persons.FillSimItemList(&list, QStringLiteral("Schmidt"), QStringLiteral("Hans"), &clubs, &comp), 3);
    QStringList texts;
    for (int i = 0; i < list.GetCount(); ++i)
        texts << list.GetText(i);
    // Sorted by name and first name; a person without club shows the name alone.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Schmidt,  (TTC Alpha)"), QStringLiteral("Schmidt, Hans (TTC Alpha)"),
                                  QStringLiteral("Schmitt, Hannes")}));
    EXPECT_TRUE(persons.m_strFilter.isEmpty());
    // Without the clubs or without a list the search is refused with -1, in the same way as for
    // classes.
    EXPECT_EQ(persons.FillSimItemList(&list, QStringLiteral("Schmidt"), QStringLiteral("Hans"), nullptr, &comp), -1);
    EXPECT_EQ(persons.FillSimItemList(nullptr, QStringLiteral("Schmidt"), QStringLiteral("Hans"), &clubs, &comp), -1);

    CPersonsSet none(&doc, &db);
    none.m_strFilter = QStringLiteral("ID = 0");
    none.Open();
    CItemList old;
    old.AddString(QStringLiteral("alt"));
    // This method reports success and not a count: 1 although no person was found. The old entry
    // must be gone all the same, so the list is emptied even when nothing is added.
    EXPECT_EQ(none.FillItemsWithNameAndClub(&old, &clubs), 1);
    EXPECT_EQ(old.GetCount(), 0);
    // A missing list gives 0 here, not -1 as in FillSimItemList; callers must not mix up the two
    // conventions.
    EXPECT_EQ(none.FillItemsWithNameAndClub(nullptr, &clubs), 0);

    CPersonsSet meier(&doc, &db);
    meier.m_strFilter = QStringLiteral("Name = 'Meier'");
    // The set is still closed, so the method opens it, and it keeps the filter that was set
    // before.
    EXPECT_EQ(meier.FillItemsWithNameAndClub(&list, &clubs), 1);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetText(0), QStringLiteral("Meier, Hans (TTC Alpha)"));
    EXPECT_EQ(list.GetItemData(0), 100016UL);
}

TEST_F(ClassesTest, ClubsSimilarToANameAndTheirPlace)
{
    sql(QStringLiteral("INSERT INTO Clubs (ID, Name, City) VALUES (100001, 'SC Hamburg-Altona', 'Hamburg'),"
                       " (100002, 'TSV Bremen', 'Bremen'), (100003, 'TTC Hamburger Berg', 'Hamburg')"));
    CClubsSet clubs(&doc, &db);
    CItemList list;
    // The search goes by the place in the name: both clubs with "Hamburg" are found, also inside
    // "Hamburger", although neither begins with "TTV".
    EXPECT_EQ(clubs.FillSimItemList(&list, QStringLiteral("TTV Hamburg")), 2);
    EXPECT_EQ(list.GetText(0), QStringLiteral("SC Hamburg-Altona"));
    EXPECT_EQ(clubs.FillSimItemList(nullptr, QStringLiteral("TTV Hamburg")), -1);

    const QString longPlace = QStringLiteral("Langenwiesenbergerhausenfeldkirchenbrückenmühlenstadt");  // 54 letters
    sql(QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (100004, 'TTC %1')").arg(longPlace));
    // The new club was written past the open set, which would not find it without a new query.
    clubs.Requery();
    ASSERT_TRUE(clubs.FindFirst(QStringLiteral("ID = 100004")));
    clubs.Edit();
    // Takes the place from the club's name, without the leading "TTC", and cuts it to 50
    // characters. It changes the record, so it needs the edit around it.
    clubs.SetCityName();
    clubs.Update();
    EXPECT_EQ(QueryRawText(path, QStringLiteral("SELECT City FROM Clubs WHERE ID = 100004")), longPlace.left(50));
}

// ---------------------------------------------------------------------------
// Deleting persons

TEST_F(ClassesTest, DeletingAPersonClearsBothPartnersLinks)
{
    // A plays doubles with B and mixed with C, while C plays doubles with D. All persons are
    // inserted first and linked afterwards, because partners name each other and the file refuses
    // a link to someone who is not there yet.
    sql(QStringLiteral(
        "INSERT INTO Classes (ID, Name) VALUES (7, 'Doppel'), (8, 'Mixed'), (9, 'Doppel 2');"
        "INSERT INTO Persons (ID, Name) VALUES (100001, 'A'), (100002, 'B'), (100003, 'C'), (100004, 'D');"
        "UPDATE Persons SET DoublePartnerID = 100002, DoubleClassID = 7, MixedPartnerID = 100003, MixedClassID = 8"
        " WHERE ID = 100001;"
        "UPDATE Persons SET DoublePartnerID = 100001, DoubleClassID = 7 WHERE ID = 100002;"  // A's doubles partner
        // A's mixed partner, doubles with D
        "UPDATE Persons SET DoublePartnerID = 100004, DoubleClassID = 9, MixedPartnerID = 100001, MixedClassID = 8"
        " WHERE ID = 100003;"
        "UPDATE Persons SET DoublePartnerID = 100003, DoubleClassID = 9 WHERE ID = 100004;"));
    CPersonsSet persons(&doc, &db);
    persons.Open();
    ASSERT_TRUE(persons.FindFirst(QStringLiteral("ID = 100001")));
    persons.Delete();
    // Puts each remaining person into one text: key, doubles partner and class, mixed partner and
    // class, with "-" for null. B loses the doubles link and C the mixed link, each with its
    // class. The doubles pair C and D stays, though C was touched. The inner SELECT fixes the
    // order of the rows.
    EXPECT_EQ(
        QueryRawText(
            path,
            QStringLiteral(
                "SELECT group_concat(ID || ':' || ifnull(DoublePartnerID, '-') || '/' || ifnull(DoubleClassID, '-')"
                " || ',' || ifnull(MixedPartnerID, '-') || '/' || ifnull(MixedClassID, '-'), ' ')"
                " FROM (SELECT * FROM Persons ORDER BY ID)")),
        QStringLiteral("100002:-/-,-/- 100003:100004/9,-/- 100004:100003/9,-/-"));
}

TEST_F(ClassesTest, DeletingAPersonLeavesPartnersOfOthersAlone)
{
    // A names B as mixed partner, but B and C name each other. Deleting A may clear a link only
    // where the partner points back to A, so this pair has to survive.
    sql(QStringLiteral(
        "INSERT INTO Classes (ID, Name) VALUES (7, 'Doppel');"
        "INSERT INTO Persons (ID, Name) VALUES (100001, 'A'), (100002, 'B'), (100003, 'C'), (100009, 'X');"
        "UPDATE Persons SET DoublePartnerID = 100009, DoubleClassID = 7, MixedPartnerID = 100002"
        " WHERE ID = 100001;"
        "UPDATE Persons SET MixedPartnerID = 100003 WHERE ID = 100002;"  // names someone else
        "UPDATE Persons SET MixedPartnerID = 100002 WHERE ID = 100003;"
        "DELETE FROM Persons WHERE ID = 100009;"));  // the doubles partner no longer exists
    CPersonsExSet persons(&doc, &db);                // a query set: the row goes through [Persons]
    persons.Open();
    // The search must succeed, since Delete acts on the current record and would otherwise remove
    // another person.
    ASSERT_TRUE(persons.FindFirst(QStringLiteral("ID = 100001")));
    persons.Delete();
    EXPECT_EQ(QueryRawText(path, QStringLiteral("SELECT group_concat(ID || ':' || ifnull(MixedPartnerID, '-'), ' ')"
                                                " FROM (SELECT * FROM Persons ORDER BY ID)")),
              QStringLiteral("100002:100003 100003:100002"));

    CPersonsSet table(&doc, &db);
    table.Open();
    // From the last record one more step leads past the end, which leaves the set without a
    // current record while the table still has rows.
    table.Position().MoveLast();
    table.MoveNext();
    EXPECT_EQ(EngineErrorOf([&] { table.Delete(); }), 3021);  // no current record: nothing is touched
    EXPECT_EQ(QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Persons")), 2);
}

// ---------------------------------------------------------------------------
// Identifiers of the query sets

TEST_F(ClassesTest, QuerySetsAllocateOverTheTableTheyRead)
{
    // The highest keys of the three tables lie far apart, so the allocated number shows which
    // table was searched.
    sql(QStringLiteral("INSERT INTO Teams (ID) VALUES (100004);"
                       "INSERT INTO Games (ID) VALUES (100010);"
                       "INSERT INTO TeamMatches (ID) VALUES (100500);"));
    CTeamsExSet teams(&doc, &db);
    // The set is not open; the next key is the highest one in the table plus one, here 100004 + 1.
    EXPECT_EQ(teams.GetNextKeyID(), 100005);

    // The individual games of a team tournament are rows of [Games].
    TestDocument team(&db, path, 3);
    // Although the document is of the team kind, this class stays with [Games]. Both classes get
    // 100011, since no row is added between the two calls.
    CGames2Set games2(&team, &db);
    EXPECT_EQ(games2.GetNextKeyID(), 100011);
    CGamesExSet gamesEx(&team, &db);
    EXPECT_EQ(gamesEx.GetNextKeyID(), 100011);
    // The general class follows the document: kind 3 leads to [TeamMatches] and 100501. With the
    // individual document below, CMatchesExSet goes to [Games] and gets 100011.
    CMatches2Set matches(&team, &db);
    EXPECT_EQ(matches.GetNextKeyID(), 100501);
    CMatchesExSet matchesEx(&doc, &db);
    EXPECT_EQ(matchesEx.GetNextKeyID(), 100011);
    // Tied to the team table, so the individual document does not lead it to [Games].
    CTeamMatchesExSet teamMatches(&doc, &db);
    EXPECT_EQ(teamMatches.GetNextKeyID(), 100501);
}

TEST_F(ClassesTest, ASetWithoutDatabaseOpensTheDocumentsFile)
{
    sql(QStringLiteral("INSERT INTO Persons (ID, Name) VALUES (100001, 'A')"));
    // This document has a path but no database, so the set has to open the file by itself.
    TestDocument fileDoc(nullptr, path, 4);
    CPersonsSet persons(&fileDoc);
    // The name is known before Open, which needs it to find the file.
    EXPECT_EQ(persons.GetDefaultDBName(), path);
    persons.Open();
    EXPECT_EQ(persons.m_ID, 100001);
    // Allocation must also work over the database the set has opened itself.
    EXPECT_EQ(persons.GetNextKeyID(), 100002);
    persons.Close();
    // A null database passed explicitly has the same effect as leaving out the argument.
    CTablesSet tables(&fileDoc, nullptr);
    EXPECT_EQ(tables.GetDefaultDBName(), path);
    // With neither document nor database there is no file to name. Construction and the question
    // must still work and give an empty name.
    CTourneySet none(nullptr, nullptr);
    EXPECT_EQ(none.GetDefaultDBName(), QString());
}
