/*
 * Makes a new tournament file for each fixture test and checks it through the DAO classes: the
 * table layouts against the embedded schema, field rules and defaults, the column order of the
 * join queries and the rows that stored queries deliver. Rows go in through one helper that adds a
 * record per call and come back through recordsets on the same open database. Expected lists are
 * compared in order, so a column or row in the wrong place fails as surely as a missing one. The
 * last test needs no file: it hands text to the schema parser and checks its messages and results.
 */
#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoQueryDef.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTableDef.h"
#include "foundation/document/TournamentSchema.h"
#include "support/TournamentFile.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

// Googletest builds a new fixture object for each test, so path and db are not shared and rows
// written by one test are not seen by the next.
class TemplateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = zortest::NewTournamentFile();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // database that had no file to open.
        ASSERT_FALSE(path.isEmpty());
        db.Open(path);
    }
    void TearDown() override { db.Close(); }

    // Returns the names in the recordset's own column order and does not sort them; the join query
    // test relies on that to check positions too.
    QStringList fieldNames(CDaoRecordset& rs)
    {
        QStringList names;
        for (int i = 0; i < rs.GetFieldCount(); ++i) {
            CDaoFieldInfo fi;
            rs.GetFieldInfo(i, fi);
            names << fi.m_strName;
        }
        return names;
    }
    // Adds one record to the table. A field left out of the values is not touched, so it holds its
    // default or null; the tests use this to get a null Active or a placement field without
    // GroupNum.
    void exec(const QString& table, const QList<QPair<QString, COleVariant>>& values)
    {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM [%1]").arg(table));
        // AddNew starts an empty record buffer, SetFieldValue fills it and only Update writes it
        // to the table. Without Update the record would be dropped when the recordset goes away.
        rs.AddNew();
        for (const auto& v : values)
            rs.SetFieldValue(v.first, v.second);
        rs.Update();
    }

    QString path;
    CDaoDatabase db;
};

}  // namespace

TEST_F(TemplateTest, EveryTableWithItsFieldCountOrderAndKey)
{
    // The counts are the file format's; the upgrade of older files relies on them.
    const QList<QPair<const char*, int>> expected = {{"Configuration", 48},
                                                     {"Classes", 13},
                                                     {"Clubs", 8},
                                                     {"Districts", 2},
                                                     {"Regions", 2},
                                                     {"Persons", 33},
                                                     {"Teams", 33},
                                                     {"Competitions", 48},
                                                     {"SubCompetitions", 13},
                                                     {"CompPlayers", 40},
                                                     {"CompTeams", 40},
                                                     {"Games", 42},
                                                     {"TeamMatches", 42},
                                                     {"TeamSelections", 18},
                                                     {"TeamPlaySystems", 7},
                                                     {"TeamGamesSequences", 9},
                                                     {"Tables", 4}};
    // The loop below looks only at the 17 listed names, so this comparison is what catches an
    // extra table in the file.
    EXPECT_EQ(db.GetTableDefCount(), expected.size());
    const CTournamentSchema& schema = CTournamentSchema::Embedded();
    for (const auto& [name, count] : expected) {
        CDaoTableDef td(&db);
        td.Open(QString::fromLatin1(name));
        // Fatal, because the inner loop asks for exactly this many fields by index and would run
        // past the end of a shorter table.
        ASSERT_EQ(td.GetFieldCount(), count) << name;
        const SchemaTable* st = schema.FindTable(QString::fromLatin1(name));
        ASSERT_NE(st, nullptr);
        for (int i = 0; i < count; ++i) {
            CDaoFieldInfo fi;
            td.GetFieldInfo(i, fi, AFX_DAO_ALL_INFO);
            const CDaoFieldInfo& want = st->fields[i];
            EXPECT_EQ(fi.m_strName, want.m_strName) << name << " #" << i;
            EXPECT_EQ(fi.m_nType, want.m_nType) << name << "." << qPrintable(want.m_strName);
            EXPECT_EQ(fi.m_lSize, want.m_lSize) << name << "." << qPrintable(want.m_strName);
            // Ordinal positions count from 1 while the index counts from 0: the first field, i =
            // 0, must report position 1.
            EXPECT_EQ(fi.m_nOrdinalPosition, i + 1) << name << "." << qPrintable(want.m_strName);
        }
        // Picks the expected key field: TableNum for [Tables], ID for the others, and an empty
        // string for [Configuration], which stands for "no primary key" in the branch below.
        const QString key = QString::fromLatin1(name) == QLatin1String("Tables")          ? QStringLiteral("TableNum")
                            : QString::fromLatin1(name) == QLatin1String("Configuration") ? QString()
                                                                                          : QStringLiteral("ID");
        // For the table without a key every index is looked at, since a primary one could have any
        // name. A table with no index at all passes as well.
        if (key.isEmpty()) {
            for (int i = 0; i < td.GetIndexCount(); ++i) {
                CDaoIndexInfo ii;
                td.GetIndexInfo(i, ii);
                EXPECT_FALSE(ii.m_bPrimary) << name;
            }
        } else {
            CDaoIndexInfo ii;
            // The index is fetched by its name, so the key must be called PrimaryKey besides being
            // primary and unique. The size check that follows is fatal because the first key field
            // is read right after it.
            td.GetIndexInfo(QStringLiteral("PrimaryKey"), ii, AFX_DAO_ALL_INFO);
            EXPECT_TRUE(ii.m_bPrimary && ii.m_bUnique) << name;
            ASSERT_EQ(ii.m_fields.size(), 1);
            EXPECT_EQ(ii.m_fields[0].m_strName, key) << name;
        }
    }
    // The upgrade turns the second index of [Clubs] non-unique: it must exist.
    CDaoTableDef clubs(&db);
    clubs.Open(QStringLiteral("Clubs"));
    ASSERT_GE(clubs.GetIndexCount(), 2);
}

// Reads rules and defaults from the field definitions first, then shows on a real record that the
// engine applies them.
TEST_F(TemplateTest, FieldRulesAndDefaultsOfTheFormat)
{
    CDaoTableDef cfg(&db);
    cfg.Open(QStringLiteral("Configuration"));
    CDaoFieldInfo kind;
    cfg.GetFieldInfo(QStringLiteral("TourneyKind"), kind, AFX_DAO_ALL_INFO);
    EXPECT_TRUE(kind.m_bRequired);
    // The rule is compared as text, so a rule of the same meaning with other spacing or order
    // would fail here.
    EXPECT_EQ(kind.m_strValidationRule, QStringLiteral("0 Or 3 Or 4"));
    CDaoTableDef comp(&db);
    comp.Open(QStringLiteral("Competitions"));
    CDaoFieldInfo f;
    comp.GetFieldInfo(QStringLiteral("PlayMode"), f, AFX_DAO_ALL_INFO);
    EXPECT_FALSE(f.m_bRequired);
    // Null has to be allowed twice: the field is not required, and the rule itself names Is Null
    // next to the range 0 to 3.
    EXPECT_EQ(f.m_strValidationRule, QStringLiteral("(>=0 And <=3) Or Is Null"));
    comp.GetFieldInfo(QStringLiteral("TourneyStageText"), f, AFX_DAO_ALL_INFO);
    EXPECT_TRUE(f.m_bAllowZeroLength);
    EXPECT_EQ(f.m_lSize, 20);

    // A new configuration record carries the structure version and the defaults.
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("Configuration"));
    // A new file holds no configuration record, so the one added next is the only one and Requery
    // lands on it.
    EXPECT_TRUE(rs.IsEOF());
    rs.AddNew();
    // Only the title is set. Every other value read below must therefore come from the field
    // defaults.
    rs.SetFieldValue(QStringLiteral("TourneyTitle"), COleVariant("<Turnier-Titel>"));
    rs.Update();
    // Runs the query again, which makes the stored record, defaults included, the current one.
    rs.Requery();
    ASSERT_FALSE(rs.IsEOF());
    const QStringList version = rs.GetFieldValue(QStringLiteral("Version")).ToString().split(QLatin1Char('.'));
    ASSERT_EQ(version.size(), 4);
    // Folds the first three parts of the version into one number so that they compare in order:
    // 11.9.2 gives 11 * 10000 + 9 * 100 + 2 = 110902, and 12.0.0 gives 120000. The fourth part
    // must exist but is not compared.
    EXPECT_GE(version[0].toInt() * 10000 + version[1].toInt() * 100 + version[2].toInt(), 110902);
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("TourneyKind")).ToLong(), 0);
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("BackupTimeIntval")).ToLong(), 10);
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("WinSets")).ToLong(), 3);
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("EntryFeeAdults")).ToString(), QStringLiteral("0"));
    rs.Edit();
    // Setting the value stands outside the try block: 5 must be accepted into the buffer and
    // refused only when Update writes the record. The exception then has to carry the engine's
    // validation error, not just any error.
    rs.SetFieldValue(QStringLiteral("TourneyKind"), COleVariant(5L));
    try {
        rs.Update();
        FAIL() << "the rule 0 Or 3 Or 4 let 5 through";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.GetEngineError(), zor::dao::errValidationRule);
    }
}

// The expected columns are the base table's fields, read from the file itself, followed by the
// query's own. A field added to a base table is thus expected in its query without a change here.
TEST_F(TemplateTest, JoinQueriesExposeBaseFieldsThenTheirOwn)
{
    const QList<QPair<const char*, QStringList>> expected = {
        {"PersonsEx", {"District", "Region", "Class", "GroupCode"}},
        {"TeamsEx", {"District", "Region", "District2", "Region2", "Class", "GroupCode"}},
        {"CompetitionsEx",
         {"ClassName", "GroupCode", "Stage", "LowerDate", "UpperDate", "TTRMin", "TTRMax", "SexCode", "Age"}},
        {"SubCompetitionsEx", {"PlayMode", "CompType", "GroupCnt", "MatchesForRanks", "NextMatchesForRanks"}},
        {"CompPlayersEx", {"GroupNum", "RankOffset", "CompName", "PlayMode"}},
        {"CompTeamsEx", {"GroupNum", "RankOffset", "CompName", "PlayMode"}},
    };
    // These columns are shared by four queries: the two ending in 2 have just these after the base
    // fields, the two ending in Ex have them followed by the list ex.
    const QStringList games2 = {
        "CompName",        "SubName",  "CompID",        "GroupNum",         "PlayMode",   "TeamPlaySystem",
        "ParticipCnt",     "CompType", "Abbreviation",  "Status",           "FirstPlace", "FieldSize",
        "PrevOffset",      "WinSets",  "CommonName",    "TourneyStage",     "RankOffset", "TourneyStageText",
        "PartCompetition", "GroupCnt", "DevWinSetsCnt", "DevWinSetsFromRnd"};
    const QStringList ex = {"Name1",   "Name2",   "Active1",  "Active2",
                            "Active3", "Active4", "Callable", "CheckMultiStart"};
    // Builds the wanted list from the table named base plus the extra names and compares it with
    // what the opened query shows. The recordset may be empty; only its columns matter.
    auto check = [&](const QString& query, const QString& base, const QStringList& extra) {
        CDaoTableDef td(&db);
        td.Open(base);
        QStringList want;
        for (int i = 0; i < td.GetFieldCount(); ++i) {
            CDaoFieldInfo fi;
            td.GetFieldInfo(i, fi);
            want << fi.m_strName;
        }
        want += extra;
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, query);
        EXPECT_EQ(fieldNames(rs), want) << qPrintable(query);
    };
    for (const auto& [q, extra] : expected) {
        QString base = QString::fromLatin1(q);
        // Cuts the ending Ex to get the base table: PersonsEx becomes Persons. The match queries
        // below name their base themselves, since Games2 would be cut to Game.
        base.chop(2);
        check(QString::fromLatin1(q), base, extra);
    }
    check(QStringLiteral("Games2"), QStringLiteral("Games"), games2);
    check(QStringLiteral("TeamMatches2"), QStringLiteral("TeamMatches"), games2);
    check(QStringLiteral("GamesEx"), QStringLiteral("Games"), games2 + ex);
    check(QStringLiteral("TeamMatchesEx"), QStringLiteral("TeamMatches"), games2 + ex);
}

// Three persons with Active 0, 1 and null are entered as players 11, 12 and 13. A game points to
// its players through RefID1 and RefID2, and a player to its person through PartID1.
TEST_F(TemplateTest, GamesExTellsCallableGames)
{
    exec("Persons", {{"ID", COleVariant(1L)}, {"Name", COleVariant("Alt")}, {"Active", COleVariant(short(0))}});
    exec("Persons", {{"ID", COleVariant(2L)}, {"Name", COleVariant("Beck")}, {"Active", COleVariant(short(1))}});
    exec("Persons", {{"ID", COleVariant(3L)}, {"Name", COleVariant("Cord")}});  // Active null
    exec("CompPlayers", {{"ID", COleVariant(11L)}, {"Name", COleVariant("Alt")}, {"PartID1", COleVariant(1L)}});
    exec("CompPlayers", {{"ID", COleVariant(12L)}, {"Name", COleVariant("Beck")}, {"PartID1", COleVariant(2L)}});
    exec("CompPlayers", {{"ID", COleVariant(13L)}, {"Name", COleVariant("Cord")}, {"PartID1", COleVariant(3L)}});
    // Game 21 pairs Active 0 with Active 1 and must not be callable. Game 22 pairs 0 with null and
    // must be, so null counts like 0 here.
    exec("Games", {{"ID", COleVariant(21L)}, {"RefID1", COleVariant(11L)}, {"RefID2", COleVariant(12L)}});
    exec("Games", {{"ID", COleVariant(22L)}, {"RefID1", COleVariant(11L)}, {"RefID2", COleVariant(13L)}});
    CDaoRecordset rs(&db);
    // The filter has to be set before Open, which builds it into the query.
    rs.m_strFilter = QStringLiteral("(Callable = Yes)");
    rs.Open(dbOpenDynaset, QStringLiteral("GamesEx"));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ID")).ToLong(), 22);
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name1")).ToString(), QStringLiteral("Alt"));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name2")).ToString(), QStringLiteral("Cord"));
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
}

// Two groups of three players with two winners each; the rank lists must deliver ranks 1 and 2,
// the losers' list rank 3, group after group. Further rows are added that must not show up.
TEST_F(TemplateTest, RankListsDeliverQualifiersOrLosersGroupByGroup)
{
    exec("Clubs", {{"ID", COleVariant(1L)}, {"Name", COleVariant("TTC Nord")}});
    exec("Competitions", {{"ID", COleVariant(7L)}, {"Name", COleVariant("Herren")}});
    exec("Competitions", {{"ID", COleVariant(8L)}, {"Name", COleVariant("Damen")}});
    for (long g = 1; g <= 2; ++g)
        exec("SubCompetitions", {{"ID", COleVariant(100 + g)},
                                 {"CompID", COleVariant(7L)},
                                 {"GroupNum", COleVariant(short(g))},
                                 {"WinnerCnt", COleVariant(short(2))}});
    // A placement field of another place range takes no part.
    exec("SubCompetitions", {{"ID", COleVariant(103L)},
                             {"CompID", COleVariant(7L)},
                             {"FirstPlace", COleVariant(short(5))},
                             {"WinnerCnt", COleVariant(short(2))}});
    long id = 200;
    for (long g = 1; g <= 2; ++g) {
        // The ranks are written as 3, 1, 2, so insertion order differs from rank order and the
        // expected lists hold only if the query sorts. The IDs run from 201 to 206 and serve both
        // the person and the player.
        for (short rank : {short(3), short(1), short(2)}) {
            ++id;
            exec("Persons", {{"ID", COleVariant(id)}, {"Name", COleVariant("P")}, {"ClubID", COleVariant(1L)}});
            exec("CompPlayers", {{"ID", COleVariant(id)},
                                 {"PartID1", COleVariant(id)},
                                 {"CompID", COleVariant(7L)},
                                 {"SubCompID", COleVariant(100 + g)},
                                 {"Rank", COleVariant(rank)}});
        }
    }
    // Rank 1 in the placement field 103: it would be among the first two there, yet it must be
    // missing from the lists.
    exec("CompPlayers", {{"ID", COleVariant(299L)},
                         {"CompID", COleVariant(7L)},
                         {"SubCompID", COleVariant(103L)},
                         {"Rank", COleVariant(short(1))}});
    // This player names subcompetition 101 but competition 8. A query that went by the
    // subcompetition alone would list it as another first of group 1.
    exec("CompPlayers", {{"ID", COleVariant(298L)},
                         {"CompID", COleVariant(8L)},
                         {"SubCompID", COleVariant(101L)},
                         {"Rank", COleVariant(short(1))}});

    // Runs a stored query for competition 7 and turns each row into "group/rank/club". The
    // parameter must be given before the recordset is opened on the query definition.
    auto ranks = [&](const QString& query) {
        CDaoQueryDef qd(&db);
        qd.Open(query);
        qd.SetParamValue(QStringLiteral("CompIDNum"), COleVariant(7L));
        CDaoRecordset rs(&db);
        rs.Open(&qd, dbOpenDynaset);
        QStringList got;
        for (; !rs.IsEOF(); rs.MoveNext())
            got << QStringLiteral("%1/%2/%3")
                       .arg(QString::number(rs.GetFieldValue(QStringLiteral("GroupNum")).ToLong()),
                            QString::number(rs.GetFieldValue(QStringLiteral("Rank")).ToLong()),
                            QString::number(rs.GetFieldValue(QStringLiteral("ClubID1")).ToLong()));
        return got;
    };
    // "1/2/1" reads as group 1, rank 2, club 1. The club comes from the person behind the player,
    // since the player rows carry no club.
    EXPECT_EQ(ranks(QStringLiteral("SingleRankList")), (QStringList{"1/1/1", "1/2/1", "2/1/1", "2/2/1"}));
    EXPECT_EQ(ranks(QStringLiteral("SingleRankListLoosers")), (QStringList{"1/3/1", "2/3/1"}));
    EXPECT_EQ(ranks(QStringLiteral("DoubleRankList")).size(), 4);
    // No team was entered, so the team list has nothing to deliver for the same competition
    // number.
    EXPECT_TRUE(ranks(QStringLiteral("TeamRankList")).isEmpty());
}

// Clubs name their district and region by text, while the queries return the ID of the matching
// [Districts] or [Regions] record.
TEST_F(TemplateTest, GroupsPerClassListTheGroupsWithPlayersInTheClass)
{
    exec("Districts", {{"ID", COleVariant(31L)}, {"District", COleVariant("Kreis Süd")}});
    exec("Districts", {{"ID", COleVariant(32L)}, {"District", COleVariant("Kreis Nord")}});
    exec("Regions", {{"ID", COleVariant(41L)}, {"Region", COleVariant("Bezirk Mitte")}});
    exec("Clubs", {{"ID", COleVariant(1L)},
                   {"Name", COleVariant("TTC Zell")},
                   {"District", COleVariant("Kreis Süd")},
                   {"Region", COleVariant("Bezirk Mitte")}});
    exec("Clubs", {{"ID", COleVariant(2L)},
                   {"Name", COleVariant("SV Au")},
                   {"District", COleVariant("Kreis Süd")},
                   {"Region", COleVariant("Bezirk Mitte")}});
    exec("Clubs", {{"ID", COleVariant(3L)}, {"Name", COleVariant("TV Berg")}, {"District", COleVariant("Kreis Nord")}});
    exec("Classes", {{"ID", COleVariant(5L)}, {"Name", COleVariant("Herren")}});
    exec("Classes", {{"ID", COleVariant(9L)}, {"Name", COleVariant("Damen")}});
    long id = 100;
    // Persons 101 to 104 belong to clubs 1, 1, 2 and 3. Those of clubs 1 and 2 are in class 5, the
    // one of club 3 in class 9, so club 3 and its district must be missing for class 5.
    for (long club : {1L, 1L, 2L, 3L})
        exec("Persons",
             {{"ID", COleVariant(++id)}, {"ClubID", COleVariant(club)}, {"ClassID", COleVariant(club == 3 ? 9L : 5L)}});
    auto rows = [&](const QString& query) {
        CDaoQueryDef qd(&db);
        qd.Open(query);
        qd.SetParamValue(QStringLiteral("ClassIDNum"), COleVariant(5L));
        CDaoRecordset rs(&db);
        rs.Open(&qd, dbOpenDynaset);
        QStringList got;
        for (; !rs.IsEOF(); rs.MoveNext())
            got << QStringLiteral("%1 %2").arg(QString::number(rs.GetFieldValue(QStringLiteral("ID")).ToLong()),
                                               rs.GetFieldValue(QStringLiteral("Name")).ToString());
        return got;
    };
    // Club 1 has two players in the class but appears once. The order goes by name: SV Au with ID
    // 2 comes before TTC Zell with ID 1.
    EXPECT_EQ(rows(QStringLiteral("ClubsPerClass")), (QStringList{"2 SV Au", "1 TTC Zell"}));
    // Both clubs of the class lie in the same district and region, so each of these lists must
    // fold them into one row.
    EXPECT_EQ(rows(QStringLiteral("DistrictsPerClass")), (QStringList{"31 Kreis Süd"}));
    EXPECT_EQ(rows(QStringLiteral("RegionsPerClass")), (QStringList{"41 Bezirk Mitte"}));
}

TEST(TournamentSchema, MalformedDescriptionsNameTheLine)
{
    struct Case
    {
        const char* schema;
        const char* error;
    };
    const Case cases[] = {
        {"  ID Long\n", "line 1: field outside a table"},
        {"table T\n  A Float\n", "line 2: unknown type Float"},
        {"table T\n  A Text(300)\n", "line 2: text size 1 to 255"},
        {"table T key X\n  A Long\n", "line 0: key X of T is no field"},
        {"table T\n  A Long fancy\n", "line 2: unknown option fancy"},
    };
    // Each case gets its own schema object and error string, so nothing of an earlier failure can
    // reach the next. Messages are compared whole, not by a part.
    for (const Case& c : cases) {
        CTournamentSchema s;
        QString error;
        EXPECT_FALSE(s.Parse(QString::fromUtf8(c.schema), QString(), &error));
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
    CTournamentSchema ok;
    EXPECT_TRUE(ok.Parse(QStringLiteral("table T key ID\n  ID Long required\n  N Text(5) default=\"x\"\n"),
                         QStringLiteral("query Q\nSELECT * FROM T;\n")));
    ASSERT_EQ(ok.Tables().size(), 1);
    // The words "key ID" in the table head turn into an index named PrimaryKey.
    EXPECT_EQ(ok.Tables()[0].indexes[0].m_strName, QStringLiteral("PrimaryKey"));
    // The quotes belong to the default and stay in it: the stored value is "x" with its quotes,
    // three characters long.
    EXPECT_EQ(ok.Tables()[0].fields[1].m_strDefaultValue, QStringLiteral("\"x\""));
    // Query names are found without regard to case, q for Q. The statement starts after the head
    // line and loses its final line break but keeps the semicolon.
    EXPECT_EQ(ok.FindQuery(QStringLiteral("q"))->sql, QStringLiteral("SELECT * FROM T;"));
}
