// Backups: names, rotation beside another tournament's backups, unchanged
// files, failures, and copies taken while another process writes the file.

#include "BackupTestUtil.h"

#include "document/Backup.h"

#include "dao/DaoFileCopy.h"
#include "foundation/util/Registry.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"
#include "port/StringTable.h"
#include "stringids/common.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>
#include <sqlite3.h>

using backuptest::ExecRaw;
using backuptest::QueryInt;
using backuptest::SetMTime;

namespace {

class BackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        path = zortest::NewTournamentFile(QStringLiteral("Turnier.zorx"));
        folder = QFileInfo(path).absolutePath() + QStringLiteral("/Backup");
        QDir(folder).removeRecursively();
        SetMTime(path, base);
    }
    void SetMax(int max)
    {
        CRegistry reg;
        reg.WriteProfileInt(QStringLiteral("Backup"), QStringLiteral("MaxBackupCnt"), max);
    }
    // A backup file with a given number and age.
    QString Place(const QString& name, qint64 mtime)
    {
        QDir().mkpath(folder);
        const QString p = folder + QLatin1Char('/') + name;
        QFile::remove(p);
        EXPECT_TRUE(QFile::copy(path, p));
        SetMTime(p, mtime);
        return p;
    }
    QStringList Names() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    zortest::ScriptedUiPort ui;
    QString path, folder;
    const qint64 base = 1700000000000;
};

TEST_F(BackupTest, NamesTitleWithDotsAndReadsNumberAfterLastDot)
{
    const QString other = zortest::NewTournamentFile(QStringLiteral("Turnier.2024.zorx"));
    EXPECT_EQ(CBackup::Title(other), QStringLiteral("Turnier.2024"));
    EXPECT_EQ(CBackup::Title(QStringLiteral("Turnier")), QStringLiteral("Turnier"));
    EXPECT_EQ(CBackup::BackupFolder(QStringLiteral("Turnier.zorx")), QString());
    QString last;
    EXPECT_EQ(CBackup::CreateBackup(other, true, true, last), 1);
    EXPECT_EQ(last, folder + QStringLiteral("/Turnier.2024.0.backup"));
    EXPECT_EQ(CBackup::ListBackups(other).value(0).number, 0);
    // Not a backup of "Turnier", though "Turnier.*.backup" would match it.
    EXPECT_FALSE(CBackup::HasBackups(path));
}

TEST_F(BackupTest, PlaceholdersInTheTitleStayAsTheyAre)
{
    SetMax(2);
    for (const QString& title :
         {QStringLiteral("Turnier %1"), QStringLiteral("Kreis %1 %2 %3"), QStringLiteral("%%1")}) {
        SCOPED_TRACE(title.toStdString());
        const QString file = zortest::NewTournamentFile(title + QStringLiteral(".zorx"));
        const QString backups = QFileInfo(file).absolutePath() + QStringLiteral("/Backup");
        QString last;
        qint64 mtime = base;
        for (int n = 0; n < 3; ++n) {
            SetMTime(file, mtime += 60000);  // changed since the last backup
            ASSERT_EQ(CBackup::CreateBackup(file, true, true, last), 1);
            EXPECT_EQ(last, QStringLiteral("%1/%2.%3.backup").arg(backups, title, QString::number(n % 2)));
            SetMTime(last, mtime);
        }
        const auto list = CBackup::ListBackups(file);
        ASSERT_EQ(list.size(), 2);  // listed, and rotated within the maximum
        EXPECT_TRUE(CBackup::HasBackups(file));
    }
}

TEST_F(BackupTest, SecondCallWithoutChangeWritesNothing)
{
    QString last;
    EXPECT_EQ(CBackup::CreateBackup(path, false, true, last), 1);
    EXPECT_TRUE(last.isEmpty());
    EXPECT_TRUE(CBackup::HasBackups(path));
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/Turnier.0.backup")).lastModified().toMSecsSinceEpoch(), base);
    EXPECT_EQ(CBackup::CreateBackup(path, true, true, last), 7);
    EXPECT_EQ(last, folder + QStringLiteral("/Turnier.0.backup"));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Turnier.0.backup")});
}

TEST_F(BackupTest, CommandTellsWhetherABackupWasNeeded)
{
    ui.ExpectBox(zortest::Expect::Id(17090));
    ui.ExpectBox(zortest::Expect::Id(17091));
    EXPECT_EQ(CBackup::BackupCommand(path), 1);
    EXPECT_EQ(CBackup::BackupCommand(path), 7);
    EXPECT_EQ(ui.Texts(), (QStringList{zor::LoadString(IDS_BACKUP_CREATED), zor::LoadString(IDS_BACKUP_NOT_NEEDED)}));
}

// Nothing is copied, and no older backup is left as the one to restore after
// this import: it would take back everything stored since.
TEST_F(BackupTest, SwitchedOffBeforeImportDoesNothing)
{
    QString last = QStringLiteral("an earlier import's backup");
    EXPECT_EQ(CBackup::CreateBackup(path, true, false, last), 1);
    EXPECT_TRUE(last.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(BackupTest, RotationReplacesOldestAndLeavesOtherTournamentsBackups)
{
    SetMax(3);
    Place(QStringLiteral("Turnier.0.backup"), base - 1000);
    Place(QStringLiteral("Turnier.1.backup"), base - 2000);
    Place(QStringLiteral("Turnier.2.backup"), base - 3000);  // the oldest
    // Backups of "Turnier.2024" and other files in the same folder.
    Place(QStringLiteral("Turnier.2024.0.backup"), base - 9000);
    Place(QStringLiteral("Turnier.2024.1.backup"), base - 9500);
    Place(QStringLiteral("Turnier.x.backup"), base - 9900);
    QString last;
    EXPECT_EQ(CBackup::CreateBackup(path, false, true, last), 1);
    const QStringList expected{QStringLiteral("Turnier.0.backup"),      QStringLiteral("Turnier.1.backup"),
                               QStringLiteral("Turnier.2.backup"),      QStringLiteral("Turnier.2024.0.backup"),
                               QStringLiteral("Turnier.2024.1.backup"), QStringLiteral("Turnier.x.backup")};
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/Turnier.2.backup")).lastModified().toMSecsSinceEpoch(), base);
    const auto list = CBackup::ListBackups(path);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.last().number, 2);
    EXPECT_EQ(list.first().number, 1);
}

TEST_F(BackupTest, FirstFreeNumberAndMaxBelowOne)
{
    Place(QStringLiteral("Turnier.0.backup"), base - 1000);
    Place(QStringLiteral("Turnier.2.backup"), base - 2000);
    QString last;
    EXPECT_EQ(CBackup::CreateBackup(path, true, true, last), 1);
    EXPECT_EQ(QFileInfo(last).fileName(), QStringLiteral("Turnier.1.backup"));

    SetMax(0);  // counts as 1: only the newest stays
    SetMTime(path, base + 5000);
    EXPECT_EQ(CBackup::CreateBackup(path, false, true, last), 1);
    EXPECT_EQ(CBackup::ListBackups(path).size(), 1);
}

TEST_F(BackupTest, FailuresReportAndReturnZero)
{
    QString last;
    // A file named "Backup" where the folder belongs.
    QFile f(folder);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ui.ExpectBox(zortest::Expect());  // the system's text
    EXPECT_EQ(CBackup::CreateBackup(path, true, true, last), 0);
    EXPECT_EQ(ui.Boxes().size(), 1);
    QFile::remove(folder);
    ui.Clear();
    // The folder cannot be made (here a link to nowhere stands in its place,
    // usually the folder is read-only): the message names that cause, not a
    // missing file.
    ASSERT_TRUE(QFile::link(folder + QStringLiteral(".nirgends/x"), folder));
    ui.ExpectBox(zortest::Expect());
    EXPECT_EQ(CBackup::CreateBackup(path, true, true, last), 0);
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_FALSE(ui.Texts()[0].contains(QStringLiteral("nicht finden"))) << ui.Texts()[0].toStdString();
    QFile::remove(folder);
    ui.Clear();
    // A missing tournament file: no message.
    EXPECT_EQ(CBackup::CreateBackup(path + QStringLiteral(".missing"), false, true, last), 0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_TRUE(last.isEmpty());
    // Not a database: the copy fails with the system's text, nothing is left behind.
    const QString junk = QFileInfo(path).absolutePath() + QStringLiteral("/Junk.zorx");
    QFile j(junk);
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    j.write(QByteArray(4096, 'x'));
    j.close();
    ui.ExpectBox(zortest::Expect());  // the system's text
    EXPECT_EQ(CBackup::CreateBackup(junk, false, true, last), 0);
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_FALSE(CBackup::HasBackups(junk));
}

}  // namespace

// Writes pairs of persons, each pair in one transaction, until told to stop.
ZOR_TEST_CHILD(backup_writer)
{
    const QString path = args.value(0);
    const QString stop = args.value(1);
    sqlite3* db = backuptest::OpenRaw(path);
    const QString ready = stop + QStringLiteral(".ready");
    for (int i = 1; i < 200000 && !QFileInfo::exists(stop); ++i) {
        const QString sql = QStringLiteral("BEGIN IMMEDIATE; INSERT INTO Persons (ID, TextField) VALUES (%1, "
                                           "zeroblob(2000)); INSERT INTO Persons (ID, TextField) VALUES (%2, "
                                           "zeroblob(2000)); COMMIT;")
                                .arg(QString::number(2 * i), QString::number(2 * i + 1));
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            continue;
        }
        QThread::usleep(300);  // another instance writes often, not without a pause
        if (i == 50) {
            QFile r(ready);
            r.open(QIODevice::WriteOnly);
        }
    }
    sqlite3_close(db);
    return 0;
}

TEST_F(BackupTest, CopyTakenWhileAnotherProcessWritesIsConsistent)
{
    const QString stop = zortest::TempRoot() + QStringLiteral("/stop-writer");
    QFile::remove(stop);
    QFile::remove(stop + QStringLiteral(".ready"));
    zortest::ChildProcess writer(QStringLiteral("backup_writer"), {path, stop});
    // The writer starts slowly on a loaded machine or under the sanitizers.
    for (int i = 0; i < 6000 && !QFileInfo::exists(stop + QStringLiteral(".ready")); ++i)
        QThread::msleep(10);
    ASSERT_TRUE(QFileInfo::exists(stop + QStringLiteral(".ready")));
    QStringList copies;
    for (int i = 0; i < 5; ++i) {
        const QString copy = folder + QStringLiteral("/copy%1.zorx").arg(i);
        QDir().mkpath(folder);
        EXPECT_EQ(zor::dao::CopyDatabaseFile(path, copy, 0), 0UL);
        copies << copy;
    }
    QFile s(stop);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.close();
    EXPECT_EQ(writer.Wait(), 0);
    for (const QString& copy : copies) {
        EXPECT_EQ(backuptest::QueryText(copy, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        // Whole transactions only: the persons come in pairs.
        EXPECT_EQ(QueryInt(copy, QStringLiteral("SELECT COUNT(*) % 2 FROM Persons")), 0);
        EXPECT_GT(QueryInt(copy, QStringLiteral("SELECT COUNT(*) FROM Persons")), 0);
    }
}
