#pragma once
// Backups of a tournament file: consistent copies in the folder "Backup"
// beside it, named "<title>.<n>.backup", at most "Backup"/"MaxBackupCnt" of
// them per file, the oldest replaced first. A copy keeps the file's
// modification time, which is how an unchanged file is recognised.

#include <QList>
#include <QString>

class CBackup
{
public:
    // One backup of a file.
    struct FileInfo
    {
        QString path;
        int number = 0;        // the running number of the name
        qint64 lastWrite = 0;  // modification time, ms since the epoch
    };

    // Results of CreateBackup.
    enum { BACKUP_FAILED = 0, BACKUP_WRITTEN = 1, BACKUP_UNCHANGED = 7 };

    // "<folder of path>/Backup", empty when the path has no folder.
    static QString BackupFolder(const QString& path);
    // The file name without the part from its last ".".
    static QString Title(const QString& path);
    // The file's backups, oldest first (equal times keep the order found).
    // Only "<title>.<digits>.backup" counts, so the backups of a file whose
    // title begins with this title and a dot are never taken for these.
    static QList<FileInfo> ListBackups(const QString& path);
    // Whether the file has a backup (the restore command's enabling).
    static bool HasBackups(const QString& path);

    // Makes a new backup of the tournament file at path. With beforeImport
    // and backupBeforeImport off nothing is copied (1) and lastBackupPath is
    // cleared, as no backup belongs to this import. 7 when the newest
    // backup already has the file's modification time, 1 after a copy, 0 on
    // failure (a folder or copy failure has been shown). With beforeImport
    // lastBackupPath receives the new or the unchanged newest backup.
    static int CreateBackup(const QString& path, bool beforeImport, bool backupBeforeImport, QString& lastBackupPath);

    // The command "Sicherung erstellen": a backup (not before an import),
    // then IDS_BACKUP_CREATED for a new one or IDS_BACKUP_NOT_NEEDED when none was needed. The result of
    // CreateBackup.
    static int BackupCommand(const QString& path);

    // The number of backups kept ("Backup"/"MaxBackupCnt", default 10, at least 1).
    static int MaxBackupCount();
};
