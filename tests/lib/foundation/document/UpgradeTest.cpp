// Files of older structures climb to the current one when they are opened;
// the data steps of old versions; a current file is left as it is.

#include "DocumentTestUtil.h"

#include "dao/DaoException.h"
#include "dao/DaoQueryDef.h"
#include "dao/WriteRefusal.h"
#include "foundation/util/Registry.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"
#include "foundation/document/FileUpgrade.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <csignal>

#include <gtest/gtest.h>

#include <memory>

using namespace doctest;
using zortest::Expect;

namespace {

// The field counts the ladder of each table starts from, oldest first.
const QList<QPair<QString, QList<int>>>& LadderCounts()
{
    // Each list rises, and list index k is the table's k-th step; the current count is not among
    // them. Being static, the list is built once and the returned reference stays valid.
    static const QList<QPair<QString, QList<int>>> counts = {
        {"Configuration", {21, 22, 24, 26, 30, 31, 34, 35, 36, 38, 39, 40, 41, 45}},
        {"Games", {40, 41}},
        {"TeamMatches", {40, 41}},
        {"CompPlayers", {26, 28, 29, 37, 38, 39}},
        {"CompTeams", {26, 28, 29, 37, 38, 39}},
        {"Persons", {24, 25, 28, 31, 32}},
        {"Teams", {24, 25, 28, 31, 32}},
        {"Competitions", {33, 34, 40, 44, 45, 47}},
        {"SubCompetitions", {11, 12}},
        {"Clubs", {5, 6}},
        {"TeamSelections", {14}},
        {"Tables", {2, 3}},
        {"Classes", {11, 12}},
    };
    return counts;
}

// The field rows are ordered by.
QString KeyOf(const QString& table)
{
    // [Configuration] has no ID, so its rows are ordered by Version; [Tables] is keyed by
    // TableNum. Reading before and after the upgrade with the same key is what lets rows be
    // compared by position.
    return table == "Tables" ? "TableNum" : table == "Configuration" ? "Version" : "ID";
}

// The old line-up table: three doubles, the team last.
OldTable OldTeamSelections()
{
    // The shape is picked by name because it is not a leading part of the current table: TeamID
    // comes last here, after the 13 other fields.
    return PickFields("TeamSelections", {"ID", "Single1_ID", "Single2_ID", "Single3_ID", "Single4_ID", "Single5_ID",
                                         "Single6_ID", "Double1_ID1", "Double1_ID2", "Double2_ID1", "Double2_ID2",
                                         "Double3_ID1", "Double3_ID2", "TeamID"});
}

// The count plays no part for TeamSelections, which has a single old shape; the other tables are
// cut to their first count fields.
OldTable OldShape(const QString& table, int count)
{
    return table == "TeamSelections" ? OldTeamSelections() : FirstFields(table, count);
}

// Works on files in one directory shared by the tests, so each test uses file names of its own.
// The ui member is declared before doc and so is built earlier and destroyed later.
class UpgradeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::NewTournamentFile();  // names the template
        dir = zortest::TempRoot() + "/upgrade";
        QDir().mkpath(dir);
    }

    // Opens with the upgrade and closes again; false when the open failed.
    bool OpenAndClose(const QString& path)
    {
        // Starts at -1 so that the expected 0 proves OpenTmpDb set it. An upgrade that fails still
        // gives status 0; what tells the failure is the null pointer.
        int status = -1;
        std::unique_ptr<CDaoDatabase> db(doc.OpenTmpDb(path, status));
        EXPECT_EQ(status, 0);
        if (!db)
            return false;
        // Closed before returning, because the callers open the same file again, without the
        // upgrade, to see what is really stored in it.
        db->Close();
        return true;
    }

    // Writes the one configuration record, whose version and kind steer the version steps. Pass
    // withKind as false when [Configuration] has only its first 21 fields: TourneyKind is not
    // among them and setting it would fail.
    void SetConfiguration(const QString& path, const QString& version, int kind, bool withKind = true)
    {
        CDaoDatabase db;
        db.Open(path);
        Row row{{"Version", COleVariant(version)}, {"TourneyTitle", COleVariant("Stadtmeisterschaft")}};
        if (withKind)
            row.insert("TourneyKind", COleVariant(long(kind)));
        AddRow(db, "Configuration", row);
        db.Close();
    }

    QStringList QueryNames(CDaoDatabase& db)
    {
        QStringList names;
        for (int i = 0; i < db.GetQueryDefCount(); ++i) {
            CDaoQueryDefInfo info;
            db.GetQueryDefInfo(i, info);
            names << info.m_strName;
        }
        return names;
    }

    zortest::ScriptedUiPort ui;
    CTestDocument doc;
    QString dir;
};

}  // namespace

// For each step a file with old tables and sample rows is made, its rows are read, the file is
// upgraded, and then fields and rows are compared through a new connection.
TEST_F(UpgradeTest, EveryOlderStructureEndsWithTheCurrentFieldsAndKeepsItsRows)
{
    // File k holds every table at the k-th step of its ladder (or its last).
    int files = 0;
    // The longest ladder sets the number of files. That is the one of [Configuration] with 14
    // steps, so k runs from 0 to 13.
    for (const auto& table : LadderCounts())
        files = std::max(files, int(table.second.size()));
    for (int k = 0; k < files; ++k) {
        SCOPED_TRACE(k);
        QList<OldTable> shapes;
        // A table with fewer steps stays at its last one: Games has 40 fields in file 0 and 41 in
        // all the later ones.
        for (const auto& [name, counts] : LadderCounts())
            shapes << OldShape(name, counts.value(k, counts.last()));
        const QString path = dir + QStringLiteral("/Stufe%1.zorx").arg(k);
        MakeFile(path, shapes);
        QMap<QString, QList<Row>> before;
        {
            CDaoDatabase db;
            db.Open(path);
            for (const OldTable& t : shapes) {
                for (int seed = 1; seed <= 2; ++seed) {
                    // The step goes into the seed so that rows differ between files as well: file
                    // 3 uses the seeds 31 and 32.
                    Row row = SampleRow(t, seed + 10 * k);
                    if (t.name == "Configuration") {
                        // With this version only the field counts make the file old, so the data
                        // steps of older versions do not alter the sampled values.
                        row["Version"] = COleVariant("12.0.0.0");
                        // A sampled number could break the rule 0 Or 3 Or 4, so the kind is set to
                        // 4. With 21 fields the column does not exist yet and must not be named.
                        if (t.fields.size() > 21)
                            row["TourneyKind"] = COleVariant(4L);
                        // Leaves before the second row is added: a file has one configuration
                        // record.
                        if (seed == 2)
                            break;
                    }
                    AddRow(db, t.name, row);
                }
                // Takes the rows as the database returns them, not as they were sampled, so any
                // conversion on writing is already in both sides of the comparison. The scope then
                // ends this connection before the upgrade opens the file.
                before[t.name] = ReadRows(db, t.name, KeyOf(t.name));
            }
        }
        ASSERT_TRUE(OpenAndClose(path)) << ui.Texts().join('\n').toStdString();

        CDaoDatabase db;
        db.Open(path);
        for (const OldTable& old : shapes) {
            const SchemaTable& current = CurrentTable(old.name);
            CDaoTableDef def(&db);
            def.Open(old.name);
            // Fatal, since the loop below reads the fields by the indexes of the current table.
            ASSERT_EQ(def.GetFieldCount(), current.fields.size()) << old.name.toStdString();
            for (int i = 0; i < current.fields.size(); ++i) {
                CDaoFieldInfo info;
                def.GetFieldInfo(i, info, AFX_DAO_ALL_INFO);
                const CDaoFieldInfo& want = current.fields[i];
                EXPECT_EQ(info.m_strName, want.m_strName) << old.name.toStdString() << " " << i;
                EXPECT_EQ(info.m_nType, want.m_nType) << want.m_strName.toStdString();
                // Only the size of text fields is compared; the size of the other types is left
                // open here.
                if (want.m_nType == dbText) {
                    EXPECT_EQ(info.m_lSize, want.m_lSize) << want.m_strName.toStdString();
                }
            }
            const QList<Row> after = ReadRows(db, old.name, KeyOf(old.name));
            const QList<Row>& was = before[old.name];
            ASSERT_EQ(after.size(), was.size()) << old.name.toStdString();
            // Goes through the fields of the old row only. Fields the upgrade added may hold
            // anything, but each old value must be found again under its name.
            for (int r = 0; r < was.size(); ++r)
                for (auto it = was[r].begin(); it != was[r].end(); ++it)
                    EXPECT_EQ(after[r].value(it.key()), it.value())
                        << old.name.toStdString() << "." << it.key().toStdString();
        }
        // Rule and default are checked after every step, also for the file with 21 fields, where
        // TourneyKind came in only through the upgrade.
        CDaoTableDef config(&db);
        config.Open("Configuration");
        CDaoFieldInfo kind;
        config.GetFieldInfo("TourneyKind", kind, AFX_DAO_ALL_INFO);
        EXPECT_TRUE(kind.m_bRequired);
        EXPECT_EQ(kind.m_strValidationRule, "0 Or 3 Or 4");
        CDaoFieldInfo fee;
        config.GetFieldInfo("EntryFeeYouth", fee, AFX_DAO_ALL_INFO);
        // The default of a text field is an expression, so the quotes are part of it: "0" with
        // quotes, not the bare digit.
        EXPECT_EQ(fee.m_strDefaultValue, "\"0\"");
    }
    // One check for all files: none of the upgrades may have shown a message.
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Texts().join('\n').toStdString();
}

// A file made before the index on Priority gets it on both match tables, at
// every step of their ladder, once: a second opening adds nothing.
TEST_F(UpgradeTest, MatchTablesGetThePriorityIndexOnce)
{
    // Counts the indexes whose single field is Priority, whatever they are called, so a second one
    // under another name is noticed. The total of all indexes goes out through the pointer.
    auto priorityIndexes = [](CDaoDatabase& db, const QString& table, int* all) {
        CDaoTableDef def(&db);
        def.Open(table);
        int found = 0;
        *all = def.GetIndexCount();
        for (int i = 0; i < def.GetIndexCount(); ++i) {
            CDaoIndexInfo index;
            def.GetIndexInfo(i, index, AFX_DAO_ALL_INFO);
            if (index.m_fields.size() == 1 && index.m_fields.first().m_strName == "Priority")
                ++found;
        }
        return found;
    };
    // 42 is the current count: such a file has no ladder step left to climb and must get the index
    // all the same.
    for (int count : {40, 41, 42}) {
        SCOPED_TRACE(count);
        QList<OldTable> shapes;
        for (const char* name : {"Games", "TeamMatches"}) {
            OldTable t = FirstFields(name, count);
            // The index comes along with the fields taken from the current table, so it is removed
            // to get a file that lacks it.
            t.indexes.removeIf([](const CDaoIndexInfo& ix) { return ix.m_strName == "Priority"; });
            shapes << t;
        }
        const QString path = dir + QStringLiteral("/Prioritaet%1.zorx").arg(count);
        MakeFile(path, shapes);
        QMap<QString, int> allAfterFirst;
        for (int opening = 1; opening <= 2; ++opening) {
            ASSERT_TRUE(OpenAndClose(path)) << ui.Texts().join('\n').toStdString();
            CDaoDatabase db;
            db.Open(path);
            for (const OldTable& t : shapes) {
                int all = 0;
                EXPECT_EQ(priorityIndexes(db, t.name, &all), 1) << t.name.toStdString() << " " << opening;
                if (opening == 1)
                    allAfterFirst[t.name] = all;
                // At the first opening the total has just been stored and equals itself; the check
                // tells something at the second, where one more index of any kind would fail it.
                EXPECT_EQ(all, allAfterFirst[t.name]) << t.name.toStdString();
            }
        }
    }
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Texts().join('\n').toStdString();
}

// 23 lies between the steps 22 and 24 of [Configuration]. A count that matches no step is not
// climbed from and, by itself, does not make the opening fail.
TEST_F(UpgradeTest, AnOffLadderCountIsLeftAlone)
{
    const QString path = dir + "/Zwischen.zorx";
    MakeFile(path, {FirstFields("Configuration", 23)});
    ASSERT_TRUE(OpenAndClose(path));
    CDaoDatabase db;
    db.Open(path);
    EXPECT_EQ(FieldNames(db, "Configuration").size(), 23);
}

// 31 fields and SpecialFlags make 32, the same count as a real step of the ladder. The count alone
// cannot tell the two apart, so the upgrade must notice the field, drop it and still end with the
// current 33.
TEST_F(UpgradeTest, PersonsOfADevelopmentVersionLoseSpecialFlags)
{
    OldTable persons = FirstFields("Persons", 31);
    CDaoFieldInfo flags = persons.fields.last();
    flags.m_strName = "SpecialFlags";
    flags.m_nType = dbLong;
    flags.m_lSize = 4;
    // Positions count from 1, so the field appended after 31 others is number 32.
    flags.m_nOrdinalPosition = 32;
    persons.fields << flags;
    // A remark field still of the old size.
    for (CDaoFieldInfo& f : persons.fields)
        if (f.m_strName == "TextField")
            f.m_lSize = 100;
    const QString path = dir + "/Entwicklung.zorx";
    MakeFile(path, {persons});
    // Fills the old field size of 100 to the last character, so a copy that shortened the text
    // would be seen.
    const QString remark = QString(100, u'x');
    {
        CDaoDatabase db;
        db.Open(path);
        AddRow(db, "Persons",
               {{"ID", COleVariant(100001L)},
                {"Name", COleVariant("Meier")},
                {"TextField", COleVariant(remark)},
                {"SpecialFlags", COleVariant(7L)}});
    }
    ASSERT_TRUE(OpenAndClose(path));
    CDaoDatabase db;
    db.Open(path);
    const QStringList names = FieldNames(db, "Persons");
    ASSERT_EQ(names.size(), 33);
    // Index 31 is where SpecialFlags stood. Finding Utf8Replacement there shows the extra field
    // was taken out and not just followed by new ones.
    EXPECT_EQ(names[31], "Utf8Replacement");
    EXPECT_EQ(names[32], "Organizer");
    CDaoTableDef def(&db);
    def.Open("Persons");
    CDaoFieldInfo text;
    def.GetFieldInfo("TextField", text);
    EXPECT_EQ(text.m_lSize, 255);
    const Row row = ReadRows(db, "Persons").value(0);
    EXPECT_EQ(row["TextField"].ToString(), remark);
    EXPECT_EQ(row["Name"].ToString(), "Meier");
}

// Both tables already have their current field counts, so no ladder step applies. What changes
// here are properties of existing fields and of an index, corrected on opening regardless of the
// count.
TEST_F(UpgradeTest, PerOpeningCorrectionsOfCompetitionsAndClubs)
{
    OldTable comps = FirstFields("Competitions", 48);
    for (CDaoFieldInfo& f : comps.fields) {
        if (f.m_strName == "PlayMode") {
            f.m_bRequired = true;
            f.m_strDefaultValue = "0";
            f.m_strValidationRule = ">=0 And <=2";
        }
        if (f.m_strName == "NextPlayMode")
            f.m_strValidationRule = ">=0 And <=2";
        if (f.m_strName == "PrelimPlayMode" || f.m_strName == "FinalPlayMode")
            f.m_lSize = 50;
    }
    OldTable clubs = FirstFields("Clubs", 8);
    // Fatal, because the next line changes the second index, the one on the club name.
    ASSERT_EQ(clubs.indexes.size(), 2);
    clubs.indexes[1].m_bUnique = true;

    for (const char* version : {"11.5.0.0", "11.7.0.0"}) {
        SCOPED_TRACE(version);
        const QString path = dir + "/Korrektur.zorx";
        MakeFile(path, {comps, clubs});
        SetConfiguration(path, version, 4);
        {
            CDaoDatabase db;
            db.Open(path);
            // The value fills the old size of 50 completely and has to survive the widening to 80.
            AddRow(db, "Competitions",
                   {{"ID", COleVariant(100001L)},
                    {"Name", COleVariant("Herren A")},
                    {"PlayMode", COleVariant(short(1))},
                    {"PrelimPlayMode", COleVariant(QString(50, u'g'))}});
        }
        ASSERT_TRUE(OpenAndClose(path)) << ui.Texts().join('\n').toStdString();
        CDaoDatabase db;
        db.Open(path);
        CDaoTableDef def(&db);
        def.Open("Competitions");
        CDaoFieldInfo playMode, next, prelim;
        def.GetFieldInfo("PlayMode", playMode, AFX_DAO_ALL_INFO);
        def.GetFieldInfo("NextPlayMode", next, AFX_DAO_ALL_INFO);
        def.GetFieldInfo("PrelimPlayMode", prelim, AFX_DAO_ALL_INFO);
        EXPECT_FALSE(playMode.m_bRequired);
        EXPECT_TRUE(playMode.m_strDefaultValue.isEmpty());
        EXPECT_EQ(playMode.m_strValidationRule, "(>=0 And <=3) Or Is Null");
        EXPECT_EQ(next.m_strValidationRule, QString(version).startsWith("11.5") ? "" : ">=0 And <=2");
        EXPECT_EQ(prelim.m_lSize, 80);
        EXPECT_EQ(ReadRows(db, "Competitions").value(0)["PrelimPlayMode"].ToString(), QString(50, u'g'));
        def.Close();

        // The name index is no longer unique: clubs of one name an older file holds stay, and an
        // import may add another namesake (another region's club).
        CDaoTableDef clubsDef(&db);
        clubsDef.Open("Clubs");
        CDaoIndexInfo nameIndex;
        clubsDef.GetIndexInfo(1, nameIndex, AFX_DAO_ALL_INFO);
        EXPECT_FALSE(nameIndex.m_bUnique);
        clubsDef.Close();
        AddRow(db, "Clubs", {{"ID", COleVariant(1L)}, {"Name", COleVariant("TTC Neustadt")}});
        AddRow(db, "Clubs", {{"ID", COleVariant(2L)}, {"Name", COleVariant("TTC Neustadt")}});
        EXPECT_EQ(ReadRows(db, "Clubs").size(), 2);
    }
}

TEST_F(UpgradeTest, AnOldTeamFileGetsTheTeamTablesAndTheQueriesOfTheTemplate)
{
    struct Case
    {
        const char* version;
        int kind;
        bool teamTables;
    };
    for (const Case c : {Case{"10.8.1.0", 3, true}, Case{"10.8.1.0", 4, false}, Case{"11.3.0.0", 3, false}}) {
        SCOPED_TRACE(c.version + std::to_string(c.kind));
        const QString path = dir + "/Mannschaft.zorx";
        // The third argument names tables the new file is to lack, here the two the upgrade may
        // have to add.
        MakeFile(path, {FirstFields("Configuration", 22)}, {"TeamPlaySystems", "TeamGamesSequences"});
        SetConfiguration(path, c.version, c.kind);
        ASSERT_TRUE(OpenAndClose(path)) << ui.Texts().join('\n').toStdString();
        CDaoDatabase db;
        db.Open(path);
        QStringList tables;
        for (int i = 0; i < db.GetTableDefCount(); ++i) {
            CDaoTableDefInfo info;
            db.GetTableDefInfo(i, info);
            tables << info.m_strName;
        }
        EXPECT_EQ(tables.contains("TeamPlaySystems"), c.teamTables);
        EXPECT_EQ(tables.contains("TeamGamesSequences"), c.teamTables);
        if (c.teamTables) {
            // The names are compared in order, since an added table must match the current layout
            // field by field and not just in number.
            QStringList want;
            for (const CDaoFieldInfo& f : CurrentTable("TeamGamesSequences").fields)
                want << f.m_strName;
            EXPECT_EQ(FieldNames(db, "TeamGamesSequences"), want);
            CDaoTableDef def(&db);
            def.Open("TeamPlaySystems");
            EXPECT_EQ(def.GetFieldCount(), CurrentTable("TeamPlaySystems").fields.size());
            EXPECT_GE(def.GetIndexCount(), 1);  // the key came along
        }
        // Below 11.7 the queries are the template's.
        EXPECT_EQ(QueryNames(db).size(), CTournamentSchema::Embedded().Queries().size());
    }
}

TEST_F(UpgradeTest, AnOldFileGetsTheTemplatesQueriesOnce)
{
    const QString path = dir + "/Abfragen.zorx";
    // Leaves two marks a replacement would wipe out: PersonsEx is missing and TeamsEx has a
    // trivial statement. The name is looked up before deleting because it may still be missing
    // from the previous round, when the opening did not bring it back.
    auto changeQueries = [&] {
        CDaoDatabase db;
        db.Open(path);
        if (QueryNames(db).contains("PersonsEx"))
            db.DeleteQueryDef("PersonsEx");
        CDaoQueryDef q(&db);
        q.Open("TeamsEx");
        q.SetSQL("SELECT * FROM Teams");
    };
    auto replaced = [&] {
        CDaoDatabase db;
        db.Open(path);
        CDaoQueryDef q(&db);
        q.Open("TeamsEx");
        const bool personsEx = QueryNames(db).contains("PersonsEx");
        // Both marks have to agree. Either PersonsEx is back and TeamsEx has its own statement
        // again, or neither happened; a half replaced set fails here.
        EXPECT_EQ(personsEx, q.GetSQL() != "SELECT * FROM Teams");
        return personsEx;
    };
    for (const char* version : {"11.6.0.0", "11.7.0.0"}) {
        SCOPED_TRACE(version);
        MakeFile(path, {}, {}, true);
        SetConfiguration(path, version, 4);
        changeQueries();
        ASSERT_TRUE(OpenAndClose(path));
        EXPECT_EQ(replaced(), QString(version).startsWith("11.6"));
        // The file's version stays old; the queries changed since are its own.
        changeQueries();
        ASSERT_TRUE(OpenAndClose(path));
        EXPECT_FALSE(replaced());
    }
}

TEST_F(UpgradeTest, WithoutTemplateTheQueriesStayAsTheyAre)
{
    const QString path = dir + "/OhneVorlage.zorx";
    MakeFile(path, {}, {}, true);
    SetConfiguration(path, "11.6.0.0", 4);
    CRegistry reg;
    reg.CreateAppKey(QString(), HKEY_LOCAL_MACHINE);
    // Kept so that the real template path can be put back below; the setting outlives this
    // document and other tests need it.
    const QString templateFile = reg.RegGetString("DatabaseTemplate", QString());
    reg.RegSetString("DatabaseTemplate", dir + "/fehlt.zorx");
    // The box has to be announced before the opening that shows it. The number 3051 is looked for
    // in its text.
    ui.ExpectBox(Expect::Text("(3051)"));
    // A template that cannot be read costs a message but not the opening: the file still opens,
    // with its own queries.
    ASSERT_TRUE(OpenAndClose(path));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_TRUE(ui.Texts()[0].contains("(3051)"));
    {
        CDaoDatabase db;
        db.Open(path);
        EXPECT_EQ(QueryNames(db).size(), CTournamentSchema::Embedded().Queries().size());
        // Removing one query makes the next opening visible: PersonsEx can only come back from the
        // template.
        db.DeleteQueryDef("PersonsEx");
    }
    // Not done, so the next opening with the template does it.
    reg.RegSetString("DatabaseTemplate", templateFile);
    ASSERT_TRUE(OpenAndClose(path));
    CDaoDatabase db;
    db.Open(path);
    EXPECT_TRUE(QueryNames(db).contains("PersonsEx"));
}

// Goes by the bytes of the file, so even a write that changes no value, such as a rewritten query
// or a mark, would be noticed.
TEST_F(UpgradeTest, ACurrentFileOpensUnchanged)
{
    const QString path = zortest::NewTournamentFile("Aktuell.zorx");
    SetConfiguration(path, "12.0.0.0", 4);
    {
        CDaoDatabase db;
        db.Open(path);
        AddRow(db, "Clubs", {{"ID", COleVariant(1L)}, {"Name", COleVariant("TTC Altstadt")}});
        // The name has the ending a data step would cut off, but CommonName is already filled, so
        // there is nothing left to derive.
        AddRow(db, "Competitions",
               {{"ID", COleVariant(2L)},
                {"Name", COleVariant("Herren A (Endrunde)")},
                {"CommonName", COleVariant("Herren A")}});
    }
    // Reads the whole file. It is called only while no connection is open, before and after the
    // opening under test.
    auto bytes = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray before = bytes();
    ASSERT_TRUE(OpenAndClose(path));
    EXPECT_EQ(bytes(), before);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// There are two ways to open without climbing: the third argument false, or a read-only opening
// through the fourth. The second holds even though the third argument is true.
TEST_F(UpgradeTest, SourcesOpenWithoutUpgrade)
{
    const QString path = dir + "/Quelle.zorx";
    MakeFile(path, {FirstFields("Configuration", 21), FirstFields("Tables", 2)});
    int status = -1;
    {
        // The block ends this connection before the file is opened a second time.
        std::unique_ptr<CDaoDatabase> db(doc.OpenTmpDb(path, status, false));
        ASSERT_TRUE(db);
        EXPECT_EQ(FieldNames(*db, "Tables").size(), 2);
    }
    {
        std::unique_ptr<CDaoDatabase> db(doc.OpenTmpDb(path, status, true, true));
        ASSERT_TRUE(db);
        EXPECT_EQ(FieldNames(*db, "Configuration").size(), 21);
        try {
            AddRow(*db, "Tables", {{"TableNum", COleVariant(1L)}});
            ADD_FAILURE() << "a read-only source took a row";
        } catch (const CDaoException& e) {
            // The refusal must come from the database as error 3027. AddRow returning normally
            // would be the failure noted above.
            EXPECT_EQ(e.GetEngineError(), 3027);
        }
    }
}

TEST_F(UpgradeTest, AnErrorInTheMiddleLeavesTheOldFileAsItWas)
{
    // Without [Tables] the ladder fails there, after [Configuration] and
    // others have climbed: all of it is rolled back.
    const QString path = dir + "/Kaputt.zorx";
    // Both tables stand at their first step, so there is real work to undo. With 21 fields there
    // is no TourneyKind, hence the false in the next call.
    MakeFile(path, {FirstFields("Configuration", 21), FirstFields("Persons", 24)}, {"Tables"});
    SetConfiguration(path, "10.0.0.0", 4, false);
    ui.ExpectBox(Expect::Text("(3265)"));
    // The failed upgrade gives no database, unlike the missing template above, which only shows
    // its message.
    EXPECT_FALSE(OpenAndClose(path));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_TRUE(ui.Texts()[0].contains("(3265)")) << ui.Texts()[0].toStdString();
    CDaoDatabase db;
    db.Open(path);
    // The counts are back at 21 and 24. The configuration row counted below shows that the
    // rollback kept the data too.
    EXPECT_EQ(FieldNames(db, "Configuration").size(), 21);
    EXPECT_EQ(FieldNames(db, "Persons").size(), 24);
    EXPECT_EQ(zortest::QueryRawInt(path, "SELECT COUNT(*) FROM Configuration"), 1);
    // Still writable as the old version left it.
    AddRow(db, "Persons", {{"ID", COleVariant(1L)}, {"Name", COleVariant("Alt")}});
    // Counted through separate raw access to the file, so the row is really stored and not just
    // held by the open connection.
    EXPECT_EQ(zortest::QueryRawInt(path, "SELECT COUNT(*) FROM Persons"), 1);
}

TEST_F(UpgradeTest, PlayersOfAnOldIndividualFileGetTheirEntryFlags)
{
    for (const char* version : {"11.1.0.0", "11.2.0.0"}) {
        SCOPED_TRACE(version);
        const QString path = dir + "/Spieler.zorx";
        MakeFile(path, {}, {}, true);
        SetConfiguration(path, version, 4);
        {
            CDaoDatabase db;
            db.Open(path);
            AddRow(db, "Classes",
                   {{"ID", COleVariant(10L)},
                    {"Name", COleVariant("Herren")},
                    {"SingleCompetition", COleVariant::Bool(true)}});
            AddRow(db, "Classes", {{"ID", COleVariant(11L)}, {"Name", COleVariant("Damen")}});
            // This competition links the classes 10 and 11, which is the only way to get from a
            // mixed class to its partner class.
            AddRow(db, "Competitions",
                   {{"ID", COleVariant(20L)},
                    {"Name", COleVariant("Mixed")},
                    {"CompType", COleVariant(short(2))},
                    {"ClassID", COleVariant(10L)},
                    {"ClassID2", COleVariant(11L)}});
            // Singles and doubles; doubles only; mixed only (its class through the mixed competition).
            AddRow(db, "Persons",
                   {{"ID", COleVariant(1L)},
                    {"Name", COleVariant("A")},
                    {"ClassID", COleVariant(10L)},
                    {"DoubleClassID", COleVariant(10L)}});
            AddRow(db, "Persons",
                   {{"ID", COleVariant(2L)}, {"Name", COleVariant("B")}, {"DoubleClassID", COleVariant(11L)}});
            AddRow(db, "Persons",
                   {{"ID", COleVariant(3L)}, {"Name", COleVariant("C")}, {"MixedClassID", COleVariant(11L)}});
            // Flags already set are kept.
            AddRow(db, "Persons",
                   {{"ID", COleVariant(4L)},
                    {"Name", COleVariant("D")},
                    {"ClassID", COleVariant(10L)},
                    {"PlaysMixed", COleVariant::Bool(true)}});
        }
        ASSERT_TRUE(OpenAndClose(path)) << ui.Texts().join('\n').toStdString();
        CDaoDatabase db;
        db.Open(path);
        const QList<Row> persons = ReadRows(db, "Persons");
        ASSERT_EQ(persons.size(), 4);
        // Writes a person as three digits for single, double and mixed, then the class: "110 10"
        // plays single and double in class 10. A null class is written as 0.
        auto flags = [&](int i) {
            return QStringLiteral("%1%2%3 %4")
                .arg(QString::number(persons[i]["PlaysSingle"].ToBool()),
                     QString::number(persons[i]["PlaysDouble"].ToBool()),
                     QString::number(persons[i]["PlaysMixed"].ToBool()),
                     QString::number(persons[i]["ClassID"].IsNull() ? 0 : persons[i]["ClassID"].ToLong()));
        };
        if (QString(version).startsWith("11.1")) {
            // Person 1 has a class and a doubles class and gets both flags. Person 2 has only
            // doubles class 11, which also becomes the class. Person 3 has only mixed class 11 and
            // gets class 10, its partner in the mixed competition.
            EXPECT_EQ(flags(0), "110 10");
            EXPECT_EQ(flags(1), "010 11");
            EXPECT_EQ(flags(2), "001 10");
        } else {
            EXPECT_EQ(flags(0), "000 10");
            EXPECT_EQ(flags(1), "000 0");
        }
        // Person 4 has a class and would get the single flag, but one flag was set already and so
        // nothing is added. This holds for both versions.
        EXPECT_EQ(flags(3), "001 10");
        // The partner is found from either side, 11 to 10 and 10 to 11. A class without a mixed
        // competition gives 0.
        EXPECT_EQ(CFileUpgrade(&doc).GetMixedPartnerClass(11, &db), 10);
        EXPECT_EQ(CFileUpgrade(&doc).GetMixedPartnerClass(10, &db), 11);
        EXPECT_EQ(CFileUpgrade(&doc).GetMixedPartnerClass(12, &db), 0);
    }
}

// The file's version stays old after opening; the data steps run once all the
// same, so a later change of the user is not overwritten at the next opening.
TEST_F(UpgradeTest, DataStepsRunOnce)
{
    const QString path = dir + "/Einmal.zorx";
    MakeFile(path, {}, {}, true);
    SetConfiguration(path, "11.1.0.0", 4);
    {
        CDaoDatabase db;
        db.Open(path);
        AddRow(db, "Classes", {{"ID", COleVariant(11L)}, {"Name", COleVariant("Damen")}});
        AddRow(db, "Persons",
               {{"ID", COleVariant(2L)}, {"Name", COleVariant("B")}, {"DoubleClassID", COleVariant(11L)}});
        AddRow(db, "Competitions", {{"ID", COleVariant(2L)}, {"Name", COleVariant("Herren A (Endrunde)")}});
    }
    // Opens the file without the upgrade and returns one mark for each data step: the doubles flag
    // of the person and the common name of the competition.
    auto state = [&] {
        CDaoDatabase db;
        db.Open(path);
        const QList<Row> persons = ReadRows(db, "Persons");
        const QList<Row> comps = ReadRows(db, "Competitions");
        return QStringList{persons[0]["PlaysDouble"].ToBool() ? "doppel" : "-",
                           comps[0]["CommonName"].IsNull() ? "-" : comps[0]["CommonName"].ToString()};
    };
    ASSERT_TRUE(OpenAndClose(path));
    EXPECT_EQ(state(), QStringList({"doppel", "Herren A"}));
    // The user changes both afterwards.
    zortest::ExecRaw(path, "UPDATE Persons SET PlaysDouble = 0; UPDATE Competitions SET CommonName = 'Herren'");
    ASSERT_TRUE(OpenAndClose(path));
    EXPECT_EQ(state(), QStringList({"-", "Herren"}));
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Texts().join('\n').toStdString();
}

// The names contain %1 and %2, which QString::arg would replace if a name were used as a pattern.
// They must pass through the step that derives CommonName as plain text.
TEST_F(UpgradeTest, PlaceholdersInCompetitionNamesStayData)
{
    const QString path = dir + "/Platzhalter.zorx";
    MakeFile(path, {}, {}, true);
    SetConfiguration(path, "11.1.0.0", 4);
    const QStringList names = {"Damen %1", "Damen %1 (Endrunde)", "Herren %2 %1", "Jugend 100% %3"};
    {
        CDaoDatabase db;
        db.Open(path);
        // The IDs 1 to 4 follow the order of the names, so the rows read back can be compared with
        // the expected list by position.
        long id = 0;
        for (const QString& name : names)
            AddRow(db, "Competitions", {{"ID", COleVariant(++id)}, {"Name", COleVariant(name)}});
    }
    ASSERT_TRUE(OpenAndClose(path));
    CDaoDatabase db;
    db.Open(path);
    QStringList common;
    for (const Row& row : ReadRows(db, "Competitions"))
        common << row["CommonName"].ToString();
    // Only the ending " (Endrunde)" is cut, which gives the second name the same common name as
    // the first. Names without it are taken over whole.
    EXPECT_EQ(common, QStringList({"Damen %1", "Damen %1", "Herren %2 %1", "Jugend 100% %3"}));
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Texts().join('\n').toStdString();
}

// A data step that cannot work on the file (here [Persons] with a field count
// that matches no step, as a killed upgrade of an older program left it) is
// shown, and the opening fails without throwing.
TEST_F(UpgradeTest, AFailingDataStepIsShownAndTheOpeningFails)
{
    const QString path = dir + "/Abseits.zorx";
    MakeFile(path, {FirstFields("Persons", 30)});
    SetConfiguration(path, "11.1.0.0", 4);
    ui.ExpectBox(Expect::Text("(3265)"));
    // Starts as true so that the false checked below can only come from the call itself.
    bool opened = true;
    EXPECT_NO_THROW(opened = OpenAndClose(path));
    EXPECT_FALSE(opened);
    EXPECT_EQ(ui.Boxes().size(), 1);
}

namespace {

// Ends this process at once (as a crash or a kill would) when the database
// begins its n-th statement, counted over every connection opened afterwards.
int statementsLeft = 0;

// Counts the statements begun in this process; the child turns it into its exit code when it was
// not told to die.
int statementsRun = 0;

// SQLite calls this as a statement begins. With statementsLeft at 3 the third call reaches 0 and
// kills the process before that statement does its work. With 0 the first call makes it -1, so 0
// is never met and the opening runs to its end.
int dieAtStatement(unsigned, void*, void*, void*)
{
    ++statementsRun;
    // SIGKILL cannot be caught, so no destructor runs and nothing is rolled back or closed by the
    // program; the file stays as the last write left it.
    if (--statementsLeft == 0)
        std::raise(SIGKILL);
    return 0;
}

// Has the form of an SQLite extension entry point, so SQLite itself calls it for each new
// connection and the trace is in place before the caller can run a statement.
int traceConnection(sqlite3* db, char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &dieAtStatement, nullptr);
    return SQLITE_OK;
}

}  // namespace

// Opens the file with the upgrade and dies at the statement given (0: never;
// then the exit code is the number of statements the opening took, by 100).
ZOR_TEST_CHILD(upgrade_and_die)
{
    zortest::ScriptedUiPort ui;
    CTestDocument doc;
    statementsLeft = args.value(1).toInt();
    // Must come before OpenTmpDb, since only connections opened after the registration are traced.
    // The cast is needed because the function takes a pointer without parameters and passes the
    // real ones anyway.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&traceConnection));
    int status = 0;
    std::unique_ptr<CDaoDatabase> db(doc.OpenTmpDb(args.value(0), status));
    if (!db)
        return 255;
    // An exit code has only eight bits, so the count is sent in hundreds plus one: 250 statements
    // give 3. The cap of 254 keeps 255 free for a failed opening.
    return std::min(statementsRun / 100 + 1, 254);
}

// An upgrade killed anywhere leaves the old structure or the new one, never a
// mix; the next opening climbs the rest and keeps the rows.
TEST_F(UpgradeTest, AKilledUpgradeLeavesAllOrNothing)
{
    // Each table stands at the first step of its ladder, so the upgrade is long and a kill can
    // strike many different places in it.
    const QList<OldTable> oldest = {FirstFields("Configuration", 21), FirstFields("Persons", 24),
                                    FirstFields("Competitions", 33), FirstFields("Games", 40),
                                    FirstFields("Classes", 11)};
    const int current = int(CurrentTable("Persons").fields.size());
    // Builds the same old file each time, so the count taken on the first one also fits the files
    // that are to be killed.
    auto makeOld = [&](const QString& path) {
        MakeFile(path, oldest);
        SetConfiguration(path, "10.0.0.0", 4, false);
        CDaoDatabase db;
        db.Open(path);
        AddRow(db, "Persons", {{"ID", COleVariant(7L)}, {"Name", COleVariant("Alt")}});
    };
    // How many statements a whole opening takes (in hundreds).
    const QString whole = dir + QStringLiteral("/Ganz.zorx");
    makeOld(whole);
    zortest::ChildProcess counter(QStringLiteral("upgrade_and_die"), {whole, "0"});
    const int hundreds = counter.Wait();
    // More than 1 means at least 100 statements, enough to spread the kills. Below 254 rules out
    // the capped count and the code 255 of a failed opening.
    ASSERT_GT(hundreds, 1) << counter.Output().toStdString();
    ASSERT_LT(hundreds, 254) << counter.Output().toStdString();

    for (int percent : {1, 10, 30, 50, 70, 90, 99}) {
        // Turns the percentage into a statement number. If the whole opening took 450, hundreds is
        // 5 and 50 percent gives 4 * 50 = 200. At 99 it is 396, still below the total, so the
        // child always dies before it is through.
        const int statement = std::max(1, (hundreds - 1) * percent);
        SCOPED_TRACE(statement);
        const QString path = dir + QStringLiteral("/Abbruch%1.zorx").arg(percent);
        makeOld(path);
        zortest::ChildProcess child(QStringLiteral("upgrade_and_die"), {path, QString::number(statement)});
        // Wait returns -1 for a child that was killed; any exit code would mean the opening came
        // to its end.
        EXPECT_EQ(child.Wait(), -1) << "the opening was to die: " << child.Output().toStdString();
        {
            // Raw SQLite, so that nothing of the layer touches the file before the look.
            auto fields = [&](const char* table) {
                return zortest::QueryRawInt(
                    path, QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('%1')").arg(QLatin1String(table)));
            };
            // All three tables have to agree, on the old counts or on the current ones. One
            // climbed table beside an old one makes both conditions false.
            const bool old = fields("Persons") == 24 && fields("Configuration") == 21 && fields("Games") == 40;
            const bool climbed = fields("Persons") == current &&
                                 fields("Configuration") == CurrentTable("Configuration").fields.size() &&
                                 fields("Games") == CurrentTable("Games").fields.size();
            EXPECT_TRUE(old || climbed) << fields("Persons") << " " << fields("Configuration") << " "
                                        << fields("Games");
        }
        // The file is now opened in this process, where nothing is killed. It must climb from
        // either state, whether the work was undone or already complete.
        ASSERT_TRUE(OpenAndClose(path)) << ui.Texts().join('\n').toStdString();
        CDaoDatabase db;
        db.Open(path);
        EXPECT_EQ(FieldNames(db, "Persons").size(), current);
        const QList<Row> persons = ReadRows(db, "Persons");
        // One row, neither lost nor doubled: a copy of the table repeated by the second opening
        // would show up here.
        ASSERT_EQ(persons.size(), 1);
        EXPECT_EQ(persons[0]["Name"].ToString(), "Alt");
    }
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Texts().join('\n').toStdString();
}
