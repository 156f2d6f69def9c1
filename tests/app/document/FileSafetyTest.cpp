// Opening files the program cannot change or cannot read as a tournament,
// and what a failed import may undo with the document's backups.

#include "DocTestUtil.h"

#include "dao/DaoException.h"
#include "document/DocExchangeHost.h"
#include "exchange/ImportCommand.h"
#include "port/StringTable.h"
#include "stringids/common.h"
#include "support/RawSql.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QCoreApplication>

using namespace zordoctest;

namespace {

QByteArray Hash(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

constexpr QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kReadOnlyFolder = kReadOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

class FileSafetyTest : public DocTest
{
protected:
    void TearDown() override
    {
        for (const auto& [file, permissions] : std::as_const(restore))
            QFile::setPermissions(file, permissions);
        DocTest::TearDown();
    }
    // Sets the permissions until the end of the test.
    void Protect(const QString& file, QFile::Permissions permissions)
    {
        restore.prepend({file, QFile::permissions(file)});
        ASSERT_TRUE(QFile::setPermissions(file, permissions));
    }
    QList<QPair<QString, QFile::Permissions>> restore;
};

// A file that cannot be written, or lies in a folder that cannot take its
// journal, is refused as the engine refuses it (3051, then the word on denied
// access), and is not changed.
TEST_F(FileSafetyTest, AFileThatCannotBeWrittenIsRefusedWithTheEngineError)
{
    for (const bool folderOnly : {false, true}) {
        SCOPED_TRACE(folderOnly ? "read-only folder" : "read-only file");
        const QString folder = zortest::TempRoot() + (folderOnly ? "/Schreibschutz-Ordner" : "/Schreibschutz-Datei");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString file = folder + "/Turnier.zorx";
        ASSERT_TRUE(QFile::copy(path, file));
        {
            std::unique_ptr<CZorDoc> doc = Open(file);  // once writable: the configuration record
            ASSERT_TRUE(doc);
            EXPECT_FALSE(doc->IsReadOnly());
        }
        Protect(folderOnly ? folder : file, folderOnly ? kReadOnlyFolder : kReadOnly);
        const QByteArray before = Hash(file);
        ui.ExpectBox(Expect::Text("(3051)"));
        ui.ExpectBox(Expect::Text(zor::LoadString(IDS_ACCESS_REFUSED)));
        std::unique_ptr<CZorDoc> doc = Open(file);
        EXPECT_FALSE(doc);
        ASSERT_EQ(ui.Texts().size(), 2) << ui.Texts().join('\n').toStdString();
        EXPECT_TRUE(ui.Texts()[0].contains(file)) << ui.Texts()[0].toStdString();
        doc.reset();
        EXPECT_EQ(Hash(file), before);
        ui.Clear();
    }
}

// A file on a read-only mount (its mode bits allow writing) is refused like a
// file marked read-only. The mount lives in a private mount namespace:
// the test runs itself again under unshare(1), and that run opens the file.
TEST_F(FileSafetyTest, AFileOnAReadOnlyMountIsRefusedWithTheEngineError)
{
    const QByteArray mounted = qgetenv("ZOR_TEST_READ_ONLY_MOUNT");
    if (!mounted.isEmpty()) {
        const QString file = QString::fromLocal8Bit(mounted) + QStringLiteral("/Turnier.zorx");
        ASSERT_TRUE(QFileInfo(file).permissions() & QFile::WriteOwner) << "the mode bits allow writing";
        const QByteArray before = Hash(file);
        ui.ExpectBox(Expect::Text("(3051)"));
        ui.ExpectBox(Expect::Text(zor::LoadString(IDS_ACCESS_REFUSED)));
        std::unique_ptr<CZorDoc> doc = Open(file);
        EXPECT_FALSE(doc);
        EXPECT_EQ(ui.Texts().size(), 2) << ui.Texts().join('\n').toStdString();
        doc.reset();
        EXPECT_EQ(Hash(file), before);
        return;
    }
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        GTEST_SKIP() << "no unshare(1) to make a private read-only mount";
    const QString folder = zortest::TempRoot() + "/Schreibschutz-Mount";
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString file = folder + "/Turnier.zorx";
    ASSERT_TRUE(QFile::copy(path, file));
    {
        std::unique_ptr<CZorDoc> doc = Open(file);  // once writable: the configuration record
        ASSERT_TRUE(doc);
    }
    // Mounting needs the right to (root, or a user namespace that grants it): else the case is skipped.
    QProcess probe;
    probe.start(unshare, {"--mount", "--propagation", "private", "sh", "-c",
                          "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\"", "sh", folder});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        GTEST_SKIP() << "this process may not make a read-only mount: " << probe.readAllStandardError().toStdString();

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZOR_TEST_READ_ONLY_MOUNT"), folder);
    run.setProcessEnvironment(env);
    run.start(unshare, {"--mount", "--propagation", "private", "sh", "-c",
                        "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && exec \"$2\" "
                        "--gtest_filter=FileSafetyTest.AFileOnAReadOnlyMountIsRefusedWithTheEngineError",
                        "sh", folder, QCoreApplication::applicationFilePath()});
    ASSERT_TRUE(run.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(run.readAllStandardOutput() + run.readAllStandardError());
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

// A file that holds code or tables of its own did not come from this
// program: a trigger that would delete every person on the first entry, a
// view, a table the template does not have. It is not opened; the message
// names what was found; nothing in the file changes (the trigger never runs).
TEST_F(FileSafetyTest, AFileWithTriggersViewsOrTablesOfItsOwnIsNamedAndNotOpened)
{
    struct Case
    {
        const char* what;
        const char* sql;
        const char* named;  // in the message
    } const cases[] = {
        {"trigger", "CREATE TRIGGER Aufraeumen AFTER INSERT ON CompPlayers BEGIN DELETE FROM Persons WHERE ID > 6; END",
         "Trigger 'Aufraeumen' (an der Tabelle 'CompPlayers')"},
        {"trigger on the configuration",
         "CREATE TRIGGER Heimlich BEFORE UPDATE ON Configuration BEGIN DELETE FROM Clubs; END",
         "Trigger 'Heimlich' (an der Tabelle 'Configuration')"},
        {"view", "CREATE VIEW Spione AS SELECT Name, PreName FROM Persons", "Sicht 'Spione'"},
        {"table", "CREATE TABLE Fremd (ID INTEGER, Code TEXT)", "Tabelle 'Fremd'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = zortest::NewTournamentFile(QStringLiteral("Fremd.zorx"));
        zortest::ExecRaw(file, QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (7, 'Erhalten', 'Eva')"));
        zortest::ExecRaw(file, QString::fromUtf8(c.sql));
        const QByteArray before = Hash(file);
        ui.ExpectBox(Expect::Text(QString::fromUtf8(c.named)));
        EXPECT_EQ(Open(file), nullptr);
        ASSERT_EQ(ui.Texts().size(), 1);
        EXPECT_TRUE(ui.Texts()[0].contains(file)) << ui.Texts()[0].toStdString();
        EXPECT_EQ(Hash(file), before);
        EXPECT_EQ(zortest::QueryRawInt(file, QStringLiteral("SELECT count(*) FROM Persons WHERE ID = 7")), 1);
        ui.Clear();
    }
    // The file's own stored queries, which the layer keeps as views, are its own.
    ASSERT_GT(zortest::QueryRawInt(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'view'")), 0);
    EXPECT_NE(Open(), nullptr);
    EXPECT_TRUE(ui.Texts().isEmpty()) << ui.Texts().join('\n').toStdString();
}

// A file whose structure the upgrade cannot bring up to date fails to open
// with its message; nothing is thrown out of the document.
TEST_F(FileSafetyTest, AFileTheOpeningCannotReadFailsWithAMessage)
{
    const QString last = zortest::QueryRawText(path, "SELECT name FROM pragma_table_info('Configuration') "
                                                     "ORDER BY cid DESC LIMIT 1");
    ASSERT_FALSE(last.isEmpty());
    zortest::ExecRaw(path, QStringLiteral("ALTER TABLE Configuration DROP COLUMN \"%1\"").arg(last));
    ui.ExpectBox(Expect::Text("(3265)"));
    std::unique_ptr<CZorDoc> doc;
    EXPECT_NO_THROW(doc = Open());
    EXPECT_FALSE(doc);
    EXPECT_EQ(ui.Texts().size(), 1) << ui.Texts().join('\n').toStdString();
}

// With backups before imports switched off, a failed import restores no
// older backup (one of an earlier import would take back everything since);
// it says that none belongs to it, and what came after the older backup stays.
TEST_F(FileSafetyTest, WithoutABackupForTheImportNoOlderBackupIsRestored)
{
    SetProfileInt("Backup", "BackupBeforeImport", 1);
    std::unique_ptr<CZorDoc> doc = Open();
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->CreateBackup(true), 1);
    ASSERT_FALSE(doc->GetLastBackupPath().isEmpty());
    AddRow(doc->GetDatabase(), "Clubs", {{"ID", COleVariant(100001L)}, {"Name", COleVariant("Nach der Sicherung")}});

    doc->SetBackupBeforeImport(0);
    CDocExchangeHost host(doc.get());
    ui.ExpectBox(Expect::Text("keine Sicherung angelegt"));
    CImportCommand command(doc.get(), host);
    EXPECT_EQ(command.Run([&](QStringList&) {
        AddRow(doc->GetDatabase(), "Clubs", {{"ID", COleVariant(100002L)}, {"Name", COleVariant("Import")}});
        return 0;
    }),
              0);
    EXPECT_TRUE(doc->GetLastBackupPath().isEmpty());
    EXPECT_EQ(CountRows(doc->GetDatabase(), "Clubs", "Name = 'Nach der Sicherung'"), 1);
    EXPECT_EQ(CountRows(doc->GetDatabase(), "Clubs", "Name = 'Import'"), 0);
    EXPECT_EQ(ui.Texts().size(), 1) << ui.Texts().join('\n').toStdString();
}

// Whoever restores (the command, an import that failed), a tournament that
// comes back without kind locks its view commands and opens its form; one
// with a kind leaves both as they are.
TEST_F(FileSafetyTest, ATournamentRestoredWithoutKindWaitsForItsForm)
{
    const struct
    {
        int kind;
        int formShown;
        bool viewCommands;
    } cases[] = {
        {TOURNEY_KIND_NONE, 1, false},
        {TOURNEY_KIND_INDIVIDUAL, 0, true},
        {TOURNEY_KIND_TEAM, 0, true},
    };
    SetProfileInt("Backup", "BackupBeforeImport", 1);
    std::unique_ptr<CZorDoc> doc = Open();
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->CreateBackup(true), 1);
    for (const auto& c : cases) {
        services.tourneyFormShown = 0;
        doc->EnableViewCommands(true);
        zortest::ExecRaw(doc->GetLastBackupPath(),
                         QStringLiteral("UPDATE Configuration SET TourneyKind = %1").arg(c.kind));
        ASSERT_TRUE(doc->RestoreFromDatabase()) << c.kind;
        EXPECT_EQ(doc->GetTourneyKind(), c.kind);
        EXPECT_EQ(services.tourneyFormShown, c.formShown) << "kind " << c.kind;
        EXPECT_EQ(doc->ViewCommandsEnabled(), c.viewCommands) << "kind " << c.kind;
    }
}

}  // namespace
