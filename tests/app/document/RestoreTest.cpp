// Restoring from a backup: the round trip, the question before it, the
// warning for another tournament's backup, atomicity, and older backups
// that are read but never changed.

#include "BackupTestUtil.h"

#include "document/Backup.h"
#include "document/Restore.h"
#include "document/SourceDatabase.h"

#include "dao/DaoTableDef.h"
#include "foundation/vocab/UpdateHints.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"
#include "port/StringTable.h"
#include "stringids/common.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using backuptest::ExecRaw;
using backuptest::QueryInt;
using backuptest::QueryText;
using zortest::Expect;

namespace {

// Hashes the complete contents, so comparing the value taken before a restore with the one taken
// after it shows a change of a single byte.
QByteArray hashOf(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class RestoreTest : public ::testing::Test
{
protected:
    // The order matters: the rows are written first, then the backup is taken of them, and then
    // the document opens the file. A test therefore starts with a file and a backup that hold the
    // same data. A failed assertion in here makes gtest skip the test body.
    void SetUp() override
    {
        zortest::ResetSettings();
        path = zortest::NewTournamentFile(QStringLiteral("Turnier.zorx"));
        // Backups left by an earlier run would shift the number in the expected name
        // Turnier.0.backup and spoil the check that ListBackups finds exactly one.
        QDir(QFileInfo(path).absolutePath() + QStringLiteral("/Backup")).removeRecursively();
        // The first INSERT adds a configuration record if the table is empty, so the UPDATE after
        // it has a row to change in either case. Kind 4 is what the round trip expects to read
        // back as TOURNEY_KIND_INDIVIDUAL.
        ExecRaw(path, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) SELECT '12.0.0.0', 4"
                                     " WHERE NOT EXISTS (SELECT 1 FROM Configuration);"
                                     "UPDATE Configuration SET TourneyKind = 4, TourneyTitle = 'Stadtmeisterschaft';"
                                     "INSERT INTO Classes (ID, Name) VALUES (100001, 'Herren');"
                                     "INSERT INTO Persons (ID, Name, PreName) VALUES (100001, 'Alt', 'Anna');"
                                     "INSERT INTO Persons (ID, Name, PreName) VALUES (100002, 'Bach', 'Bernd');"
                                     "INSERT INTO Districts (ID, District) VALUES (7, 'Nord');"));
        backup = QFileInfo(path).absolutePath() + QStringLiteral("/Backup/Turnier.0.backup");
        QString last;
        ASSERT_EQ(CBackup::CreateBackup(path, true, true, last), 1);
        ASSERT_EQ(last, backup);
        ASSERT_TRUE(doc.OnOpenDocument(path));
        // The view is attached after the opening, so the hints it collects stem from what the test
        // does to the open document.
        doc.AddView(&view);
    }
    void TearDown() override
    {
        // view is declared after doc and is therefore destroyed first. Detaching it here keeps the
        // document from pointing at a view that is gone.
        doc.RemoveView(&view);
        doc.CloseDatabase();
    }
    // Changes after the backup, through another connection.
    void ChangeAfterBackup()
    {
        // The first four statements touch persons and the configuration, which a restore must put
        // back. The last four touch districts, regions, team play systems and game sequences,
        // which a restore must leave as they are.
        ExecRaw(path, QStringLiteral(
                          "UPDATE Persons SET Name = 'Neu' WHERE ID = 100001;"
                          "DELETE FROM Persons WHERE ID = 100002;"
                          "INSERT INTO Persons (ID, Name) VALUES (100003, 'Später');"
                          "UPDATE Configuration SET TourneyTitle = 'Geändert';"
                          "UPDATE Districts SET District = 'Süd' WHERE ID = 7;"
                          "INSERT INTO Regions (ID, Region) VALUES (3, 'West');"
                          "INSERT INTO TeamPlaySystems (ID, Name) VALUES (900001, 'Eigenes');"
                          "INSERT INTO TeamGamesSequences (ID, TeamPlaySystem, GameNum) VALUES (900001, 900001, 1);"));
    }

    zortest::ScriptedUiPort ui;
    CBackupTestDocument doc;
    CHintView view;
    QString path, backup;
};

TEST_F(RestoreTest, RoundTripUndoesChangesAndKeepsTheFourTables)
{
    // Counted before the changes, plus one for the system 900001 that ChangeAfterBackup adds. If
    // the restore replaced this table, the count would fall back by one.
    const long long systems = QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM TeamPlaySystems")) + 1;
    ChangeAfterBackup();
    // The changed title makes it another tournament's backup: a warning, no question.
    ui.ExpectBox(Expect::Id(IDS_BACKUP_NOT_MATCHING));
    ASSERT_TRUE(CRestore::RestoreFromDatabase(&doc, backup));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(QueryText(path, QStringLiteral("SELECT Name FROM Persons WHERE ID = 100001")), QStringLiteral("Alt"));
    // Person 100002 was deleted after the backup. Reading the first name shows that the whole
    // record came back and not just its ID.
    EXPECT_EQ(QueryText(path, QStringLiteral("SELECT PreName FROM Persons WHERE ID = 100002")),
              QStringLiteral("Bernd"));
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM Persons WHERE ID = 100003")), 0);
    EXPECT_EQ(doc.GetTourneySet()->m_TourneyTitle, QStringLiteral("Stadtmeisterschaft"));
    // Not restored: districts, regions, team systems.
    EXPECT_EQ(QueryText(path, QStringLiteral("SELECT District FROM Districts WHERE ID = 7")), QStringLiteral("Süd"));
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM Regions")), 1);
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM TeamPlaySystems")), systems);
    // This row refers to the added system 900001, so the two have to survive together.
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM TeamGamesSequences WHERE ID = 900001")), 1);
    EXPECT_EQ(doc.GetTourneyKind(), TOURNEY_KIND_INDIVIDUAL);
    // The other computers re-read the restored configuration record too.
    EXPECT_EQ(view.hints, QList<long>{0x817F | hint::Configuration});
    // The restore writes nothing else: no backup of the state it replaced.
    EXPECT_EQ(CBackup::ListBackups(path).size(), 1);
}

// The restore takes the chosen backup without a question and makes no backup of its own, so with the
// most backups kept the oldest one stays restorable.
TEST_F(RestoreTest, TheRestoreAsksNothingAndWritesNoBackup)
{
    // The title stays the same here, so the backup belongs to this tournament and not even the
    // warning may appear.
    ExecRaw(path, QStringLiteral("UPDATE Persons SET Name = 'Neu' WHERE ID = 100001"));
    const qsizetype before = CBackup::ListBackups(path).size();
    EXPECT_TRUE(CRestore::RestoreFromDatabase(&doc, backup));
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_EQ(QueryText(path, QStringLiteral("SELECT Name FROM Persons WHERE ID = 100001")), QStringLiteral("Alt"));
    EXPECT_EQ(CBackup::ListBackups(path).size(), before);
    EXPECT_TRUE(QFileInfo::exists(backup));
}

TEST_F(RestoreTest, BackupOfAnotherTournamentIsWarnedAboutAndRestored)
{
    // The title is changed in the backup file itself, so after the restore the document must show
    // the backup's title.
    ExecRaw(backup, QStringLiteral("UPDATE Configuration SET TourneyTitle = 'Kreisrangliste'"));
    for (int round = 0; round < 2; ++round) {
        // The first round leaves the file with the title Kreisrangliste, which would match the
        // backup. Setting the old title again makes the second round a mismatch too and shows that
        // the warning comes again on a repeated restore.
        ExecRaw(path, QStringLiteral("UPDATE Configuration SET TourneyTitle = 'Stadtmeisterschaft'"));
        ui.Clear();
        ui.ExpectBox(Expect::Id(IDS_BACKUP_NOT_MATCHING));
        EXPECT_TRUE(CRestore::RestoreFromDatabase(&doc, backup));
        EXPECT_EQ(ui.Texts(), QStringList{zor::LoadString(IDS_BACKUP_NOT_MATCHING)});
        EXPECT_EQ(doc.GetTourneySet()->m_TourneyTitle, QStringLiteral("Kreisrangliste"));
    }
}

TEST_F(RestoreTest, EngineErrorLeavesTheFileAsItWas)
{
    ChangeAfterBackup();
    // Classes are copied before the failure, so this name would be lost if the steps already done
    // were not rolled back.
    ExecRaw(path, QStringLiteral("UPDATE Classes SET Name = 'Damen' WHERE ID = 100001"));
    // A competition the file's rule refuses: the copy fails after configuration and classes.
    ExecRaw(backup, QStringLiteral("INSERT INTO Competitions (ID, Name, PlayMode) VALUES (5, 'Herren A', 9)"));
    ui.ExpectBox(Expect::Id(16576));
    // The text is matched up to the digits 331 because the engine may refuse with 3316 or 3317.
    // The full code is checked below.
    ui.ExpectBox(Expect::Text(QStringLiteral("   (331")));  // the engine's refusal
    EXPECT_FALSE(CRestore::RestoreFromDatabase(&doc, backup));
    // The changed title makes it another tournament's backup; then the engine's error.
    ASSERT_EQ(ui.Boxes().size(), 2);
    EXPECT_TRUE(ui.Boxes()[1].text.contains(QStringLiteral("(3316)")) ||
                ui.Boxes()[1].text.contains(QStringLiteral("(3317)")))
        << ui.Boxes()[1].text.toStdString();
    EXPECT_EQ(QueryText(path, QStringLiteral("SELECT Name FROM Persons WHERE ID = 100001")), QStringLiteral("Neu"));
    // The two are 100001 and 100003: the deleted 100002 has not come back and the added person has
    // not gone.
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM Persons")), 2);
    EXPECT_EQ(QueryText(path, QStringLiteral("SELECT Name FROM Classes WHERE ID = 100001")), QStringLiteral("Damen"));
    EXPECT_EQ(QueryText(path, QStringLiteral("SELECT TourneyTitle FROM Configuration")), QStringLiteral("Geändert"));
    // A restore that failed changed nothing, so the views must not be told to refresh.
    EXPECT_TRUE(view.hints.isEmpty());
}

TEST_F(RestoreTest, KindZeroResetsTheDocumentKind)
{
    ExecRaw(backup, QStringLiteral("UPDATE Configuration SET TourneyKind = 0"));
    // The document is given another kind first, so the return to DOC_KIND_ORDINARY must come from
    // the restore.
    doc.SetDocKind(DOC_KIND_TT_RACE);
    EXPECT_TRUE(CRestore::RestoreFromDatabase(&doc, backup));
    EXPECT_EQ(doc.GetTourneyKind(), TOURNEY_KIND_NONE);
    EXPECT_EQ(doc.GetDocKind(), DOC_KIND_ORDINARY);
}

TEST_F(RestoreTest, OlderBackupIsUpgradedInACopyAndNeverChanged)
{
    {
        // Dropping a column gives the backup the structure of an older file. The block closes the
        // database before the hash is taken, so the hash covers the finished file.
        CDaoDatabase db;
        db.Open(backup);
        CDaoTableDef table(&db);
        table.Open(QStringLiteral("Persons"));
        table.DeleteField(QStringLiteral("Organizer"));
        table.Close();
        db.Close();
    }
    // Hash and time are taken after the column was dropped and before the backup is first read as
    // a source, so they cover both the direct opening and the restore below.
    const QByteArray before = hashOf(backup);
    const qint64 mtime = QFileInfo(backup).lastModified().toMSecsSinceEpoch();
    {
        // The block ends the life of this source before the restore opens the same backup again.
        CSourceDatabase source;
        ASSERT_TRUE(source.Open(backup, doc.GetDatabase()));
        EXPECT_TRUE(source.IsUpgradedCopy());
        EXPECT_TRUE(CSourceDatabase::FieldNames(source.GetDatabase(), QStringLiteral("Persons"))
                        .contains(QStringLiteral("Organizer")));
    }
    ChangeAfterBackup();
    ui.ExpectBox(Expect::Id(16576));
    EXPECT_TRUE(CRestore::RestoreFromDatabase(&doc, backup));
    EXPECT_EQ(QueryText(path, QStringLiteral("SELECT Name FROM Persons WHERE ID = 100001")), QStringLiteral("Alt"));
    EXPECT_EQ(hashOf(backup), before);
    EXPECT_EQ(QFileInfo(backup).lastModified().toMSecsSinceEpoch(), mtime);
    // A current backup is read as it is.
    CSourceDatabase current;
    // The tournament file itself serves as a source with the current structure, compared with the
    // document's own database, so no upgraded copy is needed.
    ASSERT_TRUE(current.Open(path, doc.GetDatabase()));
    EXPECT_FALSE(current.IsUpgradedCopy());
}

}  // namespace
