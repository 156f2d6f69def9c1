// The document's members: the backup before an import and the restore of it
// after a failed import.

#include "BackupTestUtil.h"

#include "document/ZorDoc.h"

#include "foundation/util/Registry.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Runs CZorDoc on real files, once for backup and restore and once for the stored path of the QTTR
// list. The first test clears the Backup folder so that numbering starts at 0, backs up, adds a
// club behind the document's back and expects the restore to remove it again. Both tests keep the
// document on the stack, so they switch off m_bAutoDelete.
TEST(ZorDocBackup, BackupBeforeImportAndRestoreWithoutPath)
{
    zortest::ResetSettings();
    zortest::ScriptedUiPort ui;
    const QString path = zortest::NewTournamentFile(QStringLiteral("Dokument.zorx"));
    QDir(QFileInfo(path).absolutePath() + QStringLiteral("/Backup")).removeRecursively();
    CRegistry().WriteProfileInt(QStringLiteral("Backup"), QStringLiteral("BackupBeforeImport"), 1);
    CZorDoc doc;
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_FALSE(doc.CanRestore());
    EXPECT_EQ(doc.CreateBackup(true), 1);
    EXPECT_TRUE(doc.CanRestore());
    EXPECT_EQ(QFileInfo(doc.GetLastBackupPath()).fileName(), QStringLiteral("Dokument.0.backup"));

    backuptest::ExecRaw(path, QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (100001, 'TTC Nord')"));
    EXPECT_TRUE(doc.RestoreFromDatabase());
    EXPECT_EQ(backuptest::QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM Clubs")), 0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    doc.CloseDatabase();
}

TEST(ZorDocBackup, QTTRListStoredRelativeToTheFile)
{
    zortest::ResetSettings();
    zortest::ScriptedUiPort ui;
    const QString path = zortest::NewTournamentFile(QStringLiteral("Liste.zorx"));
    const QString list = QFileInfo(path).absolutePath() + QStringLiteral("/Bezirk.qttr");
    // Creates an empty file to choose; canonicalFilePath below gives an empty string for a path
    // that does not exist.
    QFile(list).open(QIODevice::WriteOnly);
    CZorDoc doc;
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    // An empty file name answers the dialog as cancelled.
    ui.AnswerFile(QString());
    doc.OnQTTRList();  // cancelled: nothing stored
    EXPECT_TRUE(doc.Files().GetQTTRListName().isEmpty());
    ui.AnswerFile(list);
    doc.OnQTTRList();
    // The record holds the bare file name, while GetQTTRListName gives a path that leads to the
    // file again.
    EXPECT_EQ(backuptest::QueryText(path, QStringLiteral("SELECT QTTRListFile FROM Configuration")),
              QStringLiteral("Bezirk.qttr"));
    EXPECT_EQ(QFileInfo(doc.Files().GetQTTRListName()).canonicalFilePath(), QFileInfo(list).canonicalFilePath());
    EXPECT_TRUE(ui.Boxes().isEmpty());
    doc.CloseDatabase();
}

}  // namespace
