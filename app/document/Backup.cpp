/*
 * Copies a tournament file into a numbered set of backups beside it and finds that set again by
 * reading the folder, keeping no list of its own. CreateBackup takes the sorted result of
 * ListBackups, compares its newest entry with the file's modification time, makes room, picks a
 * free number and copies. BackupCommand adds the wait cursor and the messages for the user.
 */
#include "Backup.h"

#include "dao/DaoFileCopy.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "runtime/SystemErrors.h"
#include "port/UiPort.h"
#include "stringids/common.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

#include <sys/stat.h>

namespace {

// Splits at the last "/" or "\"; false when there is none.
bool splitPath(const QString& path, QString& folder, QString& name)
{
    // Either separator may be the last one in a mixed path. When both searches give -1, folder and
    // name stay untouched, which Title relies on for a bare file name.
    const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (slash < 0)
        return false;
    folder = path.left(slash);
    name = path.mid(slash + 1);
    return true;
}

}  // namespace

QString CBackup::BackupFolder(const QString& path)
{
    QString folder, name;
    if (!splitPath(path, folder, name))
        return QString();
    return folder + QStringLiteral("/Backup");
}

QString CBackup::Title(const QString& path)
{
    QString folder, name = path;
    splitPath(path, folder, name);
    // Only the last dot counts: "cup.2.x" gives "cup.2", and a name without a dot is the title
    // itself.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QList<CBackup::FileInfo> CBackup::ListBackups(const QString& path)
{
    QList<FileInfo> list;
    const QString folder = BackupFolder(path);
    // QDir would take an empty name for the current directory.
    if (folder.isEmpty())
        return list;
    // The title is escaped because its dots or brackets would otherwise act as pattern signs. At
    // most nine digits keep the number within an int.
    const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(Title(path)) +
                                     QStringLiteral("\\.(\\d{1,9})\\.backup$"));
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch())
            continue;
        const QFileInfo fi(dir.filePath(name));
        list << FileInfo{fi.filePath(), m.captured(1).toInt(), fi.lastModified().toMSecsSinceEpoch()};
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const FileInfo& a, const FileInfo& b) { return a.lastWrite < b.lastWrite; });
    return list;
}

bool CBackup::HasBackups(const QString& path)
{
    return !ListBackups(path).isEmpty();
}

int CBackup::MaxBackupCount()
{
    CRegistry reg;
    const int max = int(reg.GetProfileInt(QStringLiteral("Backup"), QStringLiteral("MaxBackupCnt"), 10));
    return max < 1 ? 1 : max;
}

int CBackup::CreateBackup(const QString& path, bool beforeImport, bool backupBeforeImport, QString& lastBackupPath)
{
    if (beforeImport && !backupBeforeImport) {
        // No backup belongs to this import: an older one must not be restored for it.
        lastBackupPath.clear();
        return BACKUP_WRITTEN;
    }

    QString folder, name;
    if (!splitPath(path, folder, name))
        return BACKUP_FAILED;
    const QString title = Title(path);
    QList<FileInfo> list = ListBackups(path);

    const QFileInfo source(path);
    if (!source.exists() || !source.isFile())
        return BACKUP_FAILED;
    const qint64 mtime = source.lastModified().toMSecsSinceEpoch();

    // The list is sorted by time, so its last entry is the newest. The check comes before the
    // removal below, so that an unchanged file costs no old backup.
    if (!list.isEmpty() && list.last().lastWrite == mtime) {
        if (beforeImport)
            lastBackupPath = list.last().path;
        return BACKUP_UNCHANGED;
    }

    const int max = MaxBackupCount();
    if (list.size() >= max) {
        // Makes room for one more: with 12 backups and a limit of 10, entries 2, 1 and 0 go and 9
        // stay. Counting down keeps the indexes still to come valid after each removeAt.
        for (int i = int(list.size()) - max; i >= 0; --i) {
            QFile::remove(list[i].path);  // one that stays is no longer counted
            list.removeAt(i);
        }
    }
    // At most max - 1 entries are left, so one of the numbers 0 to max - 1 is free. The number
    // says nothing about age: with 0, 1 and 3 taken, the new backup gets 2.
    int number = 0;
    for (; number < max; ++number) {
        bool used = false;
        for (const FileInfo& fi : std::as_const(list))
            used = used || fi.number == number;
        if (!used)
            break;
    }

    const QString backupFolder = folder + QStringLiteral("/Backup");
    if (!QFileInfo(backupFolder).isDir()) {
        // mkdir(2) itself, so that its errno is the one shown (a read-only
        // folder is "access denied", not the "not found" of a later look).
        if (::mkdir(QFile::encodeName(backupFolder).constData(), 0777) != 0) {
            // errno is saved at once, as the calls that follow may change it.
            const int error = errno;
            DisplayLastError(QFileInfo::exists(backupFolder) ? ERROR_ALREADY_EXISTS : zor::SystemErrorFromErrno(error));
            return BACKUP_FAILED;
        }
    }

    const QString target = QStringLiteral("%1/%2.%3.backup").arg(backupFolder, title, QString::number(number));
    // The file's own time is handed to the copy, because the next call compares it to recognise an
    // unchanged file.
    if (const unsigned long error = zor::dao::CopyDatabaseFile(path, target, mtime)) {
        zor::UiPort().EndWaitCursor();
        DisplayLastError(error);
        return BACKUP_FAILED;
    }
    if (beforeImport)
        lastBackupPath = target;
    return BACKUP_WRITTEN;
}

int CBackup::BackupCommand(const QString& path)
{
    zor::UiPort().BeginWaitCursor();
    QString unused;
    const int result = CreateBackup(path, false, true, unused);
    if (result == BACKUP_WRITTEN)
        AfxMessageBox(IDS_BACKUP_CREATED, MB_OK | MB_ICONINFORMATION);
    else if (result == BACKUP_UNCHANGED)
        AfxMessageBox(IDS_BACKUP_NOT_NEEDED, MB_OK | MB_ICONINFORMATION);
    zor::UiPort().EndWaitCursor();
    return result;
}
