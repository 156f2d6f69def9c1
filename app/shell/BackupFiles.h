#pragma once
// The backup files the two backup dialogs list: the backups of one
// tournament file (restore) and every backup below a folder (delete), their
// order, and the deletion of marked ones.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class CZorDoc;

namespace zor::shell {

struct BackupRow
{
    QString fullPath;   // where the file is; never rebuilt from the shown text
    QString shownName;  // file name, or the path below the folder without "Backup/"
    QDateTime time;     // last write; invalid when it could not be read
};

// "%d.%m.%Y %H:%M:%S", "***" for an unreadable time.
QString BackupTimeText(const QDateTime& time);

// The sort of both lists: column 0 by time (with sign +1 the newest first;
// equal or unreadable times fall back to the names), column 1 by name
// ignoring case (with +1 ascending). Negative when a goes first.
int CompareBackupRows(const BackupRow& a, const BackupRow& b, int column, int sign);
void SortBackupRows(QList<BackupRow>& rows, int column, int sign);

// The backups of the tournament file, newest first.
QList<BackupRow> RestoreRows(const QString& tourneyPath);

// Every file with the extension "backup" (exact case) in a folder named
// "Backup" below folder, at any depth; symbolic links are not followed.
QList<BackupRow> FindBackupFiles(const QString& folder);

struct DeleteOutcome
{
    int deleted = 0;
    int failed = 0;
    QStringList removedFolders;
};

// Deletes the given files below folder (each one checked again: a backup
// file below the folder, not a link), then removes every empty subfolder
// whose path ends in "Backup", deepest first (links are not followed).
DeleteOutcome DeleteBackupFiles(const QString& folder, const QStringList& fullPaths);

// The restore command: the chosen backup (never an empty path) is restored
// into the document. False when nothing was restored.
bool RunRestoreCommand(CZorDoc* doc);

}  // namespace zor::shell
