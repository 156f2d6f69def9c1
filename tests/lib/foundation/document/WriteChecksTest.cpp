// The file's own checks of references and names (WriteChecks.h), made from
// the schema: every reference and every distinct name the schema declares is
// refused by the engine to any connection that writes it, the program's and a
// plain one alike; none is allowed; rows a file already holds stay readable and
// usable; older files get the checks when first opened for writing and are
// never taken for foreign.

#include "DocumentTestUtil.h"

#include "dao/DaoConnection.h"
#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/WriteRefusal.h"
#include "foundation/document/FileUpgrade.h"
#include "foundation/document/WriteChecks.h"
#include "support/FileIntegrity.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TournamentFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using zortest::Expect;

namespace {

const CTournamentSchema& schema()
{
    return CTournamentSchema::Embedded();
}

// The error of raw SQL on the file (another program's write); empty when it went through.
QString rawError(const QString& path, const QString& sql)
{
    try {
        zortest::ExecRaw(path, sql);
    } catch (const std::runtime_error& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// A row of the table with its key and the required fields filled (texts made unique by the key).
QString insertRow(const SchemaTable& t, long key, const QString& field = {}, const QString& value = {})
{
    QStringList names{t.keyField}, values{QString::number(key)};
    for (const CDaoFieldInfo& f : t.fields) {
        if (f.m_strName == t.keyField || f.m_strName == field || !f.m_bRequired)
            continue;
        names << f.m_strName;
        values << (f.m_nType == dbText ? QStringLiteral("'r%1'").arg(key) : QStringLiteral("0"));
    }
    if (!field.isEmpty()) {
        names << field;
        values << value;
    }
    return QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3);")
        .arg(t.name, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

int checkCount(const QString& path)
{
    return int(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' "
                                                         "AND name LIKE 'zor_check_%'")));
}

// The file as an older program left it: without the checks.
void dropChecks(const QString& path)
{
    const QString names = zortest::QueryRawText(
        path, QStringLiteral("SELECT group_concat(name) FROM sqlite_master WHERE type = 'trigger' AND "
                             "substr(name, 1, 10) = 'zor_check_'"));
    for (const QString& name : names.split(u',', Qt::SkipEmptyParts))
        zortest::ExecRaw(path, QStringLiteral("DROP TRIGGER \"%1\"").arg(name));
}

// Gives the file the program's checks.
void installChecks(const QString& path)
{
    CDaoDatabase db;
    db.Open(path);
    {
        CDaoTransaction trans(db);
        CWriteChecks::Install(db, schema());
        trans.Commit();
    }
    db.Close();
}

// Every reference of the file, pinned here rather than taken from the schema: a declaration dropped from the
// schema drops its check, and the table below still asks for it.
struct PinnedReference
{
    const char* table;
    const char* field;
    const char* target;  // the first of its targets
};
const PinnedReference kReferences[] = {
    {"Persons", "ClubID", "Clubs"},
    {"Persons", "ClubID2", "Clubs"},
    {"Persons", "ClassID", "Classes"},
    {"Persons", "DoublePartnerID", "Persons"},
    {"Persons", "DoubleClassID", "Classes"},
    {"Persons", "MixedPartnerID", "Persons"},
    {"Persons", "MixedClassID", "Classes"},
    {"Persons", "TeamID", "Teams"},
    {"Teams", "ClubID", "Clubs"},
    {"Teams", "ClubID2", "Clubs"},
    {"Teams", "ClassID", "Classes"},
    {"Competitions", "ClassID", "Classes"},
    {"Competitions", "ClassID2", "Classes"},
    {"Competitions", "NextCompID", "Competitions"},
    {"SubCompetitions", "CompID", "Competitions"},
    {"SubCompetitions", "RefSubCompID", "SubCompetitions"},
    {"CompPlayers", "PartID1", "Persons"},
    {"CompPlayers", "PartID2", "Persons"},
    {"CompPlayers", "CompID", "Competitions"},
    {"CompPlayers", "SubCompID", "SubCompetitions"},
    {"CompTeams", "PartID1", "Teams"},
    {"CompTeams", "CompID", "Competitions"},
    {"CompTeams", "SubCompID", "SubCompetitions"},
    {"Games", "SubCompID", "SubCompetitions"},
    {"Games", "RefID1", "CompPlayers"},
    {"Games", "RefID2", "CompPlayers"},
    {"Games", "TeamMatchID", "TeamMatches"},
    {"TeamMatches", "SubCompID", "SubCompetitions"},
    {"TeamMatches", "RefID1", "CompTeams"},
    {"TeamMatches", "RefID2", "CompTeams"},
    {"TeamSelections", "Single1_ID", "Persons"},
    {"TeamSelections", "Single2_ID", "Persons"},
    {"TeamSelections", "Single3_ID", "Persons"},
    {"TeamSelections", "Single4_ID", "Persons"},
    {"TeamSelections", "Single5_ID", "Persons"},
    {"TeamSelections", "Single6_ID", "Persons"},
    {"TeamSelections", "Double1_ID1", "Persons"},
    {"TeamSelections", "Double1_ID2", "Persons"},
    {"TeamSelections", "Double2_ID1", "Persons"},
    {"TeamSelections", "Double2_ID2", "Persons"},
    {"TeamSelections", "Double3_ID1", "Persons"},
    {"TeamSelections", "Double3_ID2", "Persons"},
    {"TeamSelections", "Double4_ID1", "Persons"},
    {"TeamSelections", "Double4_ID2", "Persons"},
    {"TeamSelections", "Double5_ID1", "Persons"},
    {"TeamSelections", "Double5_ID2", "Persons"},
    {"TeamSelections", "TeamID", "Teams"},
    {"TeamGamesSequences", "TeamPlaySystem", "TeamPlaySystems"},
    {"Tables", "MatchID", "Games"},
};

class WriteChecksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = zortest::NewTournamentFile();
        installChecks(path);
    }
    QString path;
};

}  // namespace

TEST_F(WriteChecksTest, TheSchemaDeclaresTheReferencesAndNamesTheTablesHold)
{
    // The list the triggers and the tests are made from; a new reference joins by its "ref=".
    QStringList refs, names;
    for (const SchemaTable& t : schema().Tables()) {
        for (const SchemaReference& r : t.references)
            refs << t.name + u'.' + r.field;
        for (const QStringList& d : t.distinct)
            names << t.name + u':' + d.join(u',');
    }
    QStringList pinned;
    for (const PinnedReference& r : kReferences)
        pinned << QString::fromLatin1(r.table) + u'.' + QString::fromLatin1(r.field);
    refs.sort();
    pinned.sort();
    EXPECT_EQ(refs, pinned) << "a reference declared or dropped: the pinned table says which the file checks";
    // Classes and clubs have none: imports, merges and the assistant make namesakes of them.
    EXPECT_EQ(names, QStringList({"Teams:Name,ClassID"}));
    // The template holds them, so a new file refuses from its first record on; those of every table that has some.
    EXPECT_EQ(checkCount(zortest::TemplatePath()), checkCount(path));
    CDaoDatabase db;
    db.Open(path);
    EXPECT_EQ(checkCount(path), int(CWriteChecks::For(schema(), CWriteChecks::TablesOf(db)).size()));
    EXPECT_GT(checkCount(path), 20);
    db.Close();
}

TEST_F(WriteChecksTest, AReferenceToNothingIsRefusedToAPlainConnectionNoneIsAllowedAndOldRowsStayUsable)
{
    // One record (key 1) of every table a reference names.
    QStringList targets;
    for (const SchemaTable& t : schema().Tables())
        for (const SchemaReference& r : t.references)
            for (const QString& target : r.targets)
                if (!targets.contains(target))
                    targets << target;
    for (const QString& target : targets)
        ASSERT_EQ(rawError(path, insertRow(*schema().FindTable(target), 1)), QString()) << qPrintable(target);

    long key = 1000;
    int cases = 0;
    for (const PinnedReference& pin : kReferences) {
        const SchemaTable* table = schema().FindTable(QString::fromLatin1(pin.table));
        ASSERT_NE(table, nullptr) << pin.table;
        const SchemaTable& t = *table;
        const QString field = QString::fromLatin1(pin.field);
        {
            SCOPED_TRACE(qPrintable(t.name + u'.' + field));
            const QString refused = zor::dao::ReferenceRefusalText(t.name, field, QString::fromLatin1(pin.target));
            const QString where = QStringLiteral(" WHERE \"%1\" = %2").arg(t.keyField).arg(++key);
            // None: null, 0 and a bye's -1; a record the file holds.
            EXPECT_EQ(rawError(path, insertRow(t, key, field, QStringLiteral("NULL"))), QString());
            for (const char* none : {"0", "-1", "1"})
                EXPECT_EQ(
                    rawError(path,
                             QStringLiteral("UPDATE \"%1\" SET \"%2\" = %3").arg(t.name, field, QLatin1String(none)) +
                                 where),
                    QString())
                    << none;
            // A record the file does not hold: neither inserted nor written over a row's.
            EXPECT_TRUE(rawError(path, insertRow(t, key + 500000, field, QStringLiteral("99999"))).contains(refused));
            EXPECT_TRUE(rawError(path, QStringLiteral("UPDATE \"%1\" SET \"%2\" = 99999").arg(t.name, field) + where)
                            .contains(refused));
            EXPECT_EQ(
                zortest::QueryRawInt(path, QStringLiteral("SELECT \"%1\" FROM \"%2\"").arg(field, t.name) + where), 1);
            EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" = %3")
                                                     .arg(t.name, t.keyField)
                                                     .arg(key + 500000)),
                      0);
            ++cases;
        }
    }
    EXPECT_GT(cases, 40);

    // A reference another program left (its record deleted; deletions are the
    // program's to order): the row reads, and updates that leave it pass.
    ASSERT_EQ(rawError(path, QStringLiteral("INSERT INTO Classes (ID, Name) VALUES (7, 'Senioren');"
                                            "INSERT INTO Persons (ID, Name, ClassID) VALUES (70, 'Alt', 7);"
                                            "DELETE FROM Classes WHERE ID = 7;")),
              QString());
    EXPECT_EQ(rawError(path, QStringLiteral("UPDATE Persons SET Name = 'Altmann', TTRValue = 1500 WHERE ID = 70")),
              QString());
    EXPECT_EQ(rawError(path, QStringLiteral("UPDATE Persons SET ClassID = ClassID WHERE ID = 70")), QString());
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT Name || ClassID FROM Persons WHERE ID = 70")),
              QStringLiteral("Altmann7"));
    EXPECT_TRUE(rawError(path, QStringLiteral("UPDATE Persons SET ClassID = 8 WHERE ID = 70")).contains("zor_ref"));
}

TEST_F(WriteChecksTest, ASecondNameIsRefusedWithinItsFieldsAndNamesakesAFileHoldsStay)
{
    ASSERT_EQ(rawError(path, QStringLiteral("INSERT INTO Classes (ID, Name) VALUES (1, 'Herren'), (2, 'Damen');")),
              QString());
    struct Case
    {
        const char* table;
        QString first;    // a record of the name
        QString second;   // another record: its name is the first's (case apart)
        QString besides;  // another record of that name within other fields (empty: none)
        QString rename;   // the second renamed to the first's name
    };
    const QList<Case> cases = {
        {"Teams", "INSERT INTO Teams (ID, Name, ClassID) VALUES (10, 'TTC I', 1)",
         "INSERT INTO Teams (ID, Name, ClassID) VALUES (11, 'TTC I', 1)",
         "INSERT INTO Teams (ID, Name, ClassID) VALUES (11, 'TTC I', 2)",
         "UPDATE Teams SET Name = 'TTC I', ClassID = 1 WHERE ID = 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QString refused = zor::dao::NameRefusalText(QString::fromLatin1(c.table));
        ASSERT_EQ(rawError(path, c.first), QString());
        EXPECT_TRUE(rawError(path, c.second).contains(refused));
        if (!c.besides.isEmpty()) {
            EXPECT_EQ(rawError(path, c.besides), QString());
        }
        // No name is no name: never a namesake.
        EXPECT_EQ(rawError(path, QStringLiteral("INSERT INTO %1 (ID, Name) VALUES (12, ''); "
                                                "INSERT INTO %1 (ID, Name) VALUES (13, '');")
                                     .arg(QLatin1String(c.table))),
                  QString());
        EXPECT_TRUE(rawError(path, c.rename).contains(refused));
    }

    // Classes and clubs of one name are the file's to hold: added and renamed to a namesake, exactly or not.
    for (const char* table : {"Classes", "Clubs"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(rawError(path, QStringLiteral("INSERT INTO %1 (ID, Name) VALUES (20, 'Senioren'), (21, 'Senioren'),"
                                                " (22, 'SENIOREN'), (23, 'Neu');"
                                                "UPDATE %1 SET Name = 'Senioren' WHERE ID = 23;")
                                     .arg(QLatin1String(table))),
                  QString());
        EXPECT_EQ(
            zortest::QueryRawInt(
                path, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Name = 'Senioren'").arg(QLatin1String(table))),
            4)
            << "names compare without case";
    }

    // Namesakes an import left (the file's checks came later): both read, each may change otherwise.
    const QString older = zortest::NewTournamentFile(QStringLiteral("Namensvettern.zorx"));
    dropChecks(older);
    ASSERT_EQ(rawError(older, QStringLiteral("INSERT INTO Teams (ID, Name, ClassID) VALUES (1, 'TTC I', 0), "
                                             "(2, 'TTC I', 0)")),
              QString());
    installChecks(older);
    EXPECT_EQ(rawError(older, QStringLiteral("UPDATE Teams SET Announced = -1, Name = 'TTC I' WHERE ID = 2")),
              QString());
    EXPECT_EQ(rawError(older, QStringLiteral("UPDATE Teams SET Name = 'TTC II' WHERE ID = 2")), QString());
    EXPECT_TRUE(rawError(older, QStringLiteral("UPDATE Teams SET Name = 'TTC I' WHERE ID = 2")).contains("zor_name"));
}

TEST_F(WriteChecksTest, TheLayerNamesWhatTheFileRefusedInGerman)
{
    CDaoDatabase db;
    db.Open(path);
    CDaoRecordset persons(&db);
    persons.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    persons.AddNew();
    persons.SetFieldValue(QStringLiteral("ID"), COleVariant(long(5)));
    persons.SetFieldValue(QStringLiteral("ClubID"), COleVariant(long(77)));
    try {
        persons.Update();
        ADD_FAILURE() << "a club that is not there was stored";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.GetEngineError(), zor::dao::errRelatedRecordMissing);
        const auto refusal = zor::dao::WriteRefusalOf(e);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->table, QStringLiteral("Persons"));
        EXPECT_EQ(refusal->field, QStringLiteral("ClubID"));
        EXPECT_EQ(refusal->target, QStringLiteral("Clubs"));
        EXPECT_EQ(zor::dao::ErrorMessage(e),
                  QStringLiteral("Die Änderung ist nicht gespeichert worden, weil ein Datensatz, auf den sie sich "
                                 "bezieht (Verein), inzwischen an einem anderen Computer gelöscht worden ist. Die "
                                 "Anzeige wird neu eingelesen."));
    }
    persons.CancelUpdate();
    zortest::ExecRaw(path, QStringLiteral("INSERT INTO Teams (ID, Name) VALUES (1, 'TTC I')"));
    CDaoRecordset teams(&db);
    teams.Open(dbOpenDynaset, QStringLiteral("[Teams]"));
    teams.AddNew();
    teams.SetFieldValue(QStringLiteral("ID"), COleVariant(long(2)));
    teams.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("TTC I")));
    try {
        teams.Update();
        ADD_FAILURE() << "a second team 'TTC I' was stored";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.GetEngineError(), zor::dao::errNameTaken);
        const auto refusal = zor::dao::WriteRefusalOf(e);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->table, QStringLiteral("Teams"));
        EXPECT_TRUE(zor::dao::ErrorMessage(e).contains(QStringLiteral("(Mannschaft)")));
    }
    teams.CancelUpdate();
    teams.Close();
    persons.Close();
    db.Close();
}

TEST_F(WriteChecksTest, AFileWithoutTheChecksGetsThemKeepingItsRowsAndTheProgramsOwnAreNeverForeign)
{
    const int all = checkCount(path);
    dropChecks(path);
    ASSERT_EQ(checkCount(path), 0);
    // What it holds already stays: a reference to nothing, two teams of one name.
    ASSERT_EQ(rawError(path, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) VALUES ('12.0.0.0', 4);"
                                            "INSERT INTO Persons (ID, Name, ClubID) VALUES (1, 'Alt', 99);"
                                            "INSERT INTO Teams (ID, Name) VALUES (1, 'TTC I'), (2, 'TTC I');")),
              QString());
    installChecks(path);
    EXPECT_EQ(checkCount(path), all);
    {
        CDaoDatabase db;
        db.Open(path);
        EXPECT_TRUE(CWriteChecks::AreInstalled(db, schema()));
        db.Close();
    }
    CTestDocument doc;
    for (const bool readOnly : {true, false}) {
        // Opened by the program: its own checks are no foreign objects, and they stay.
        int status = -1;
        std::unique_ptr<CDaoDatabase> db(CFileUpgrade(&doc).Open(path, status, true, readOnly));
        ASSERT_TRUE(db) << readOnly;
        EXPECT_EQ(CFileUpgrade::ForeignObjects(*db), QStringList());
        db->Close();
        EXPECT_EQ(checkCount(path), all);
    }
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT ClubID FROM Persons WHERE ID = 1")), 99);
    EXPECT_TRUE(rawError(path, QStringLiteral("INSERT INTO Persons (ID, Name, ClubID) VALUES (2, 'Neu', 99)"))
                    .contains("zor_ref Persons.ClubID"));

    // A trigger under the program's name that is not the program's check is foreign.
    dropChecks(path);
    zortest::ExecRaw(path, QStringLiteral("CREATE TRIGGER zor_check_Persons_insert AFTER INSERT ON Persons BEGIN "
                                          "DELETE FROM Clubs; END"));
    zortest::ScriptedUiPort ui;
    ui.ExpectBox(Expect::Text(QStringLiteral("Trigger 'zor_check_Persons_insert'")));
    int status = -1;
    std::unique_ptr<CDaoDatabase> db(CFileUpgrade(&doc).Open(path, status));
    EXPECT_FALSE(db);
    ui.VerifyAllUsed();
}

TEST_F(WriteChecksTest, ATableRebuiltByTheLayerKeepsItsChecks)
{
    const int all = checkCount(path);
    {
        CDaoDatabase db;
        db.Open(path);
        CDaoTransaction trans(db);
        CDaoTableDef persons(&db);
        persons.Open(QStringLiteral("Persons"));
        persons.SetFieldSize(QStringLiteral("Name"), 60);
        persons.Close();
        CDaoTableDef clubs(&db);
        clubs.Open(QStringLiteral("Clubs"));
        clubs.SetFieldSize(QStringLiteral("City"), 60);
        clubs.Close();
        trans.Commit();
        db.Close();
    }
    EXPECT_EQ(checkCount(path), all);
    EXPECT_TRUE(rawError(path, QStringLiteral("INSERT INTO Persons (ID, Name, ClubID) VALUES (2, 'Neu', 99)"))
                    .contains("zor_ref Persons.ClubID"));
    EXPECT_EQ(rawError(path, QStringLiteral("INSERT INTO Teams (ID, Name) VALUES (1, 'TTC I')")), QString());
    EXPECT_TRUE(
        rawError(path, QStringLiteral("INSERT INTO Teams (ID, Name) VALUES (2, 'TTC I')")).contains("zor_name"));
}

// A file an older program wrote, holding a reference to nothing and two teams of one name, gets the
// checks at its first opening for writing; opened read-only, or written by a newer program, it gets
// nothing. What it holds stays usable either way; only new writes are refused.
TEST_F(WriteChecksTest, AFileMadeBeforeTheChecksGetsThemWhenOpenedForWritingAndKeepsWhatItHolds)
{
    const int all = checkCount(path);
    struct Case
    {
        const char* name;
        const char* version;
        bool readOnly;
        bool checked;  // afterwards
    };
    const Case cases[] = {
        {"opened for writing", "12.0.0.0", false, true},
        {"opened read-only", "12.0.0.0", true, false},
        {"a newer program's file", "99.0.0.0", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        path = zortest::NewTournamentFile();
        dropChecks(path);
        ASSERT_EQ(rawError(path, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) VALUES ('%1', 4);"
                                                "INSERT INTO Persons (ID, Name, ClubID) VALUES (1, 'Alt', 99);"
                                                "INSERT INTO Teams (ID, Name) VALUES (1, 'TTC I'), "
                                                "(2, 'TTC I');")
                                     .arg(QLatin1String(c.version))),
                  QString());
        zortest::ScriptedUiPort ui;
        if (QLatin1String(c.version).startsWith(QLatin1String("99")))
            ui.ExpectBox(Expect::Text(QStringLiteral("neueren Version")));
        CTestDocument doc;
        int status = -1;
        std::unique_ptr<CDaoDatabase> db(CFileUpgrade(&doc).Open(path, status, true, c.readOnly));
        ASSERT_TRUE(db);
        db->Close();
        ui.VerifyAllUsed();
        EXPECT_EQ(checkCount(path), c.checked ? all : 0);
        // The rows it held are read and written as before.
        EXPECT_EQ(rawError(path, QStringLiteral("UPDATE Persons SET Name = 'Älter' WHERE ID = 1;"
                                                "UPDATE Teams SET Announced = -1 WHERE ID = 2;")),
                  QString());
        EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT ClubID FROM Persons WHERE ID = 1")), 99);
        EXPECT_EQ(zortest::SecondNames(path), QStringList{QStringLiteral("Teams 'TTC I'")});
        // A new reference to nothing, a new namesake: refused once the file has its checks.
        EXPECT_EQ(rawError(path, QStringLiteral("INSERT INTO Persons (ID, Name, ClubID) VALUES (2, 'Neu', 98)"))
                      .contains(QLatin1String("zor_ref Persons.ClubID")),
                  c.checked);
        EXPECT_EQ(rawError(path, QStringLiteral("INSERT INTO Teams (ID, Name) VALUES (3, 'TTC I')"))
                      .contains(QLatin1String("zor_name")),
                  c.checked);
    }
}

// A file whose checks an earlier version made, refusing a second class or club name, opens as the program's
// own file and loses those refusals: namesakes an import or a merge makes are stored; the class's name index
// is there for the stores that refuse a second name themselves.
TEST_F(WriteChecksTest, TheChecksOfEarlierVersionsRefusingClassAndClubNamesGoAtTheFirstOpening)
{
    const int all = checkCount(path);
    ASSERT_EQ(rawError(path, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) VALUES ('12.0.0.0', 4)")),
              QString());
    for (const char* table : {"Classes", "Clubs"})
        for (const char* event : {"insert", "update"}) {
            const QString name = QStringLiteral("zor_check_%1_%2").arg(QLatin1String(table), QLatin1String(event));
            const bool update = QLatin1String(event) == QLatin1String("update");
            const QString changed = update ? QStringLiteral(" AND (NEW.\"Name\" IS NOT OLD.\"Name\")") : QString();
            zortest::ExecRaw(
                path, QStringLiteral("DROP TRIGGER IF EXISTS \"%1\"; CREATE TRIGGER \"%1\" AFTER %2 ON \"%3\" FOR "
                                     "EACH ROW BEGIN\nSELECT RAISE(ABORT, '%4') WHERE NEW.\"Name\" IS NOT NULL AND "
                                     "NEW.\"Name\" <> ''%5 AND EXISTS (SELECT 1 FROM \"%3\" AS o WHERE o.\"Name\" = "
                                     "NEW.\"Name\" AND o.rowid <> NEW.rowid);\nEND")
                          .arg(name, update ? QStringLiteral("UPDATE OF \"Name\"") : QStringLiteral("INSERT"),
                               QLatin1String(table), zor::dao::NameRefusalText(QLatin1String(table)), changed));
        }
    ASSERT_TRUE(rawError(path, QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (1, 'SV Neuland'), "
                                              "(2, 'SV Neuland')"))
                    .contains("zor_name"));
    {
        CDaoDatabase db;
        db.Open(path);
        for (const char* table : {"Classes", "Clubs"}) {
            zor::dao::Statement s = db.GetConnection().Prepare(
                QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'zor_check_%1_update'")
                    .arg(QLatin1String(table)));
            ASSERT_TRUE(s.Step()) << table;
            EXPECT_TRUE(CWriteChecks::IsOwn(QStringLiteral("zor_check_%1_update").arg(QLatin1String(table)), s.Text(0),
                                            schema(), CWriteChecks::TablesOf(db)))
                << table << ": " << s.Text(0).toStdString();
        }
        db.Close();
    }
    CTestDocument doc;
    int status = -1;
    std::unique_ptr<CDaoDatabase> db(CFileUpgrade(&doc).Open(path, status));
    ASSERT_TRUE(db) << "no foreign object";
    db->Close();
    EXPECT_EQ(checkCount(path), all);
    EXPECT_EQ(rawError(path, QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (1, 'SV Neuland'), (2, 'SV Neuland');"
                                            "INSERT INTO Classes (ID, Name) VALUES (1, 'Herren'), (2, 'Herren');"
                                            "UPDATE Classes SET Name = 'Herren' WHERE ID = 2;")),
              QString());
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                                        "tbl_name = 'Classes' AND sql LIKE '%Name%'")),
              1);
}
