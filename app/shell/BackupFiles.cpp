/*
 * Lists, sorts, deletes and restores backup files. Both listings produce the same row type, so one
 * comparison orders them, and a row's full path is what identifies the file later. Deletion
 * doesn't rely on an earlier listing: each path is tested again on disk before it is removed, and
 * emptied folders are cleared only after the last file. Restoring asks for a backup through a
 * dialog request and leaves the work to the document.
 */
#include "shell/BackupFiles.h"

#include "document/Backup.h"
#include "document/ZorDoc.h"
#include "shell/RestoreRequest.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace zor::shell {

namespace {

const QString kBackupFolder = QStringLiteral("Backup");

bool IsBackupFileName(const QString& name)
{
    // Only the text after the last dot counts: "cup.backup" passes, "cup.backup.zip" and
    // "cup.Backup" do not.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && name.mid(dot + 1) == QLatin1String("backup");
}

void Search(const QDir& dir, const QString& root, QList<BackupRow>& rows)
{
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& e : entries) {
        if (e.isSymLink())
            continue;  // a link may lead out of the folder or round in a circle
        if (e.isDir()) {
            Search(QDir(e.filePath()), root, rows);
            continue;
        }
        if (!IsBackupFileName(e.fileName()))
            continue;
        // The marker is looked for below root only, so a file lying directly in root is not listed
        // even if root itself is called "Backup". "2024/Backup/cup.backup" is shown as
        // "2024/cup.backup".
        const QString relative = QDir(root).relativeFilePath(e.filePath());
        const QString marker = kBackupFolder + QLatin1Char('/');
        if (!relative.contains(marker))
            continue;
        QString shown = relative;
        shown.remove(marker);
        rows.append({e.filePath(), shown, e.lastModified()});
    }
}

// The path lies below root, and no part of it below root is a symbolic link.
bool IsPlainlyBelow(const QString& path, const QString& root)
{
    // Cleaning resolves ".." before the prefix test, so "/t/../x" does not count as below "/t".
    // The slash added to the root keeps "/t2/x" from matching "/t".
    const QString cleanRoot = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    const QString cleanPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!cleanPath.startsWith(cleanRoot + QLatin1Char('/')))
        return false;
    // Canonical paths have their links resolved and are empty for a file that does not exist,
    // which is then refused.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    if (canonicalRoot.isEmpty() || canonicalPath.isEmpty())
        return false;
    // The part below root must be the same before and after links are resolved. A link in root
    // itself does no harm: with "/t" leading to "/data/t", "/t/Backup/a" becomes
    // "/data/t/Backup/a" and still matches.
    return canonicalPath == canonicalRoot + cleanPath.mid(cleanRoot.size());
}

// Depth first, each subfolder after its own: one whose path ends in "Backup" is removed when empty.
void RemoveEmptyBackupFolders(const QDir& dir, QStringList& removed)
{
    const QFileInfoList subfolders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& sub : subfolders) {
        if (sub.isSymLink())
            continue;  // a link may lead out of the folder or round in a circle
        // Going down first lets a folder that held only empty backup folders become empty itself.
        // rmdir fails on a folder with content, so it doubles as the test for emptiness.
        RemoveEmptyBackupFolders(QDir(sub.filePath()), removed);
        if (sub.filePath().endsWith(kBackupFolder) && QDir().rmdir(sub.filePath()))
            removed << sub.filePath();
    }
}

}  // namespace

QString BackupTimeText(const QDateTime& time)
{
    if (!time.isValid())
        return QStringLiteral("***");
    return time.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

int CompareBackupRows(const BackupRow& a, const BackupRow& b, int column, int sign)
{
    // With sign +1 the later time yields -1 and goes first. Times within the same second count as
    // equal, and the names decide.
    if (column == 0 && a.time.isValid() && b.time.isValid()) {
        // Whole seconds, as the list shows them.
        const qint64 ta = a.time.toSecsSinceEpoch();
        const qint64 tb = b.time.toSecsSinceEpoch();
        if (ta != tb)
            return ta > tb ? -sign : sign;
    }
    // An unknown column makes all rows equal, and the stable sort then keeps their order.
    if (column != 0 && column != 1)
        return 0;
    // Built once, on the first comparison, and shared by all later ones.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int byName = collator.compare(a.shownName, b.shownName);
    return (byName < 0 ? -1 : byName > 0 ? 1 : 0) * sign;
}

void SortBackupRows(QList<BackupRow>& rows, int column, int sign)
{
    std::stable_sort(rows.begin(), rows.end(), [column, sign](const BackupRow& a, const BackupRow& b) {
        return CompareBackupRows(a, b, column, sign) < 0;
    });
}

QList<BackupRow> RestoreRows(const QString& tourneyPath)
{
    QList<BackupRow> rows;
    for (const CBackup::FileInfo& f : CBackup::ListBackups(tourneyPath)) {
        const QFileInfo info(f.path);
        const QDateTime time = info.lastModified();
        if (!time.isValid())
            continue;  // an unreadable time is left out of this list
        rows.append({f.path, info.fileName(), time});
    }
    SortBackupRows(rows, 0, +1);
    return rows;
}

QList<BackupRow> FindBackupFiles(const QString& folder)
{
    QList<BackupRow> rows;
    QString root = folder;
    // A lone "/" is kept, since chopping it would leave no path.
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return rows;
    Search(QDir(root), root, rows);
    return rows;
}

DeleteOutcome DeleteBackupFiles(const QString& folder, const QStringList& fullPaths)
{
    DeleteOutcome out;
    // An empty path would make QDir mean the current directory, and the folder cleanup below would
    // run there.
    if (folder.isEmpty())
        return out;
    for (const QString& path : fullPaths) {
        const QFileInfo info(path);
        // A refused path is counted as failed and the loop goes on, so one bad entry does not stop
        // the rest.
        if (!IsPlainlyBelow(path, folder) || info.isSymLink() || !info.isFile() || !IsBackupFileName(info.fileName())) {
            ++out.failed;
            continue;
        }
        if (!QFile::remove(path)) {
            ++out.failed;
            continue;
        }
        ++out.deleted;
    }
    // Every empty backup folder goes, also one emptied before; a folder that is not empty stays.
    RemoveEmptyBackupFolders(QDir(folder), out.removedFolders);
    return out;
}

bool RunRestoreCommand(CZorDoc* doc)
{
    if (!doc)
        return false;
    RestoreDbRequest request;
    request.tourneyPath = doc->GetDatabasePath();
    // Cancelling and confirming without a choice both end here, before the document is touched.
    if (zor::AskDialog(request) != IDOK || request.backupPath.isEmpty())
        return false;
    return doc->RestoreFromDatabase(request.backupPath);
}

}  // namespace zor::shell
