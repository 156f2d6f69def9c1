#include "shell/FileCommands.h"

#include "shell/ShellHost.h"

#include "dao/DaoFileCopy.h"
#include "dao/FileHolders.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "runtime/SystemErrors.h"
#include "stringids/common.h"
#include "stringids/file-holders.h"
#include "stringids/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The form in which two names of one file compare equal: the canonical path of
// an existing file, the cleaned absolute path of one that does not exist yet.
QString ComparablePath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The system error code for a file operation from source to target that failed.
unsigned long FileOperationError(const QString& source, const QString& target)
{
    if (!QFileInfo::exists(source))
        return ERROR_FILE_NOT_FOUND;
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        return ERROR_PATH_NOT_FOUND;
    return ERROR_ACCESS_DENIED;
}

// A byte copy into a temporary file of its own beside the target (two
// instances may copy to one target at once), which replaces the target in one
// step when complete; a failed copy removes it.
unsigned long CopyPlainFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return FileOperationError(source, target);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return FileOperationError(source, target);
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return ERROR_ACCESS_DENIED;  // out's destructor removes its temporary file
        if (out.write(chunk) != chunk.size())
            return ERROR_CANTWRITE;
    }
    if (const unsigned long error = zor::dao::RemoveStaleCompanions(target))
        return error;
    return out.commit() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

}  // namespace

CFileCommands::CFileCommands(IShellHost& host) : m_host(host)
{}

bool CFileCommands::CheckFileExtension(const QString& path, bool allowOld)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : path.mid(dot + 1);
    if (extension.compare(QLatin1String("zorx"), Qt::CaseInsensitive) == 0)
        return true;
    if (allowOld && (extension.compare(QLatin1String("zor"), Qt::CaseInsensitive) == 0 ||
                     extension.compare(QLatin1String("zorm"), Qt::CaseInsensitive) == 0))
        return true;
    AfxMessageBox(zor::FormatString(IDS_ILLEGAL_FILE_TYPE, extension), MB_OK);
    return false;
}

QString CFileCommands::GetOpenFileFilter()
{
    return zor::LoadString(IDS_FILTER_TOURNEY_ALL);
}

bool CFileCommands::IsOpenHere(const QString& path) const
{
    const QString wanted = ComparablePath(path);
    for (const QString& open : m_host.OpenDocumentPaths()) {
        if (ComparablePath(open) == wanted)
            return true;
    }
    return false;
}

bool CFileCommands::refuseOpenFile(const QString& path) const
{
    if (!IsOpenHere(path))
        return false;
    AfxMessageBox(zor::FormatString(IDS_FILE_IS_OPEN, QDir::toNativeSeparators(path)), MB_OK | MB_ICONEXCLAMATION);
    return true;
}

bool CFileCommands::refuseHeldFile(const QString& path)
{
    if (!zor::dao::IsFileHeldElsewhere(path))
        return false;
    AfxMessageBox(zor::FormatString(IDS_FILE_HELD_ELSEWHERE, QDir::toNativeSeparators(path)),
                  MB_OK | MB_ICONEXCLAMATION);
    return true;
}

bool CFileCommands::askFile(bool open, const QString& title, unsigned filterId, const QString& fileName, QString& path)
{
    zor::FileDialogRequest request;
    request.open = open;
    request.title = title;
    request.filter = zor::LoadString(filterId);
    request.defaultExt = QStringLiteral("zorx");
    request.initialDir = m_defaultFolder;
    request.fileName = fileName;
    request.mustExist = open;
    request.confirmOverwrite = !open;
    unsigned error = 0;
    if (!zor::UiPort().GetFileName(request, path, error) || path.isEmpty()) {
        if (error != 0)
            AfxMessageBox(zor::FormatString(IDS_DIALOG_ERROR, error), MB_OK);
        return false;
    }
    m_defaultFolder = QFileInfo(path).absolutePath();
    return true;
}

void CFileCommands::OnFileNew()
{
    QString path;
    if (!askFile(false, zor::LoadString(IDS_TITLE_FILE_NEW), IDS_FILTER_TOURNEY, QString(), path))
        return;
    if (!CheckFileExtension(path, false))
        return;
    // Replacing the file of a tournament open here or elsewhere would pull it
    // from under the program that has it open, with what it writes next.
    if (refuseOpenFile(path) || refuseHeldFile(path))
        return;
    const QString templatePath = CRegistry().RegGetString(QStringLiteral("DatabaseTemplate"), QString());
    zor::WaitCursor wait;
    const unsigned long error = templatePath.isEmpty() ? static_cast<unsigned long>(ERROR_FILE_NOT_FOUND)
                                                       : zor::dao::CopyDatabaseFile(templatePath, path, 0);
    if (error != ERROR_SUCCESS) {
        DisplayLastError(error);
        return;
    }
    m_merge = false;
    m_host.OpenDocumentFile(path);
}

void CFileCommands::OnFileOpen()
{
    QString path;
    if (!askFile(true, zor::LoadString(IDS_TITLE_FILE_OPEN), IDS_FILTER_TOURNEY_ALL, QString(), path))
        return;
    if (!CheckFileExtension(path, true))
        return;
    m_merge = false;
    m_host.OpenDocumentFile(path);
}

bool CFileCommands::askSourceAndTarget(unsigned sourceTitle, unsigned targetTitle, bool sourceMayBeOpen,
                                       QString& source, QString& target)
{
    if (!askFile(true, zor::LoadString(sourceTitle), IDS_FILTER_TOURNEY, QString(), source))
        return false;
    const QString name = QFileInfo(source).fileName().left(256);
    if (!askFile(false, zor::LoadString(targetTitle), IDS_FILTER_TOURNEY, name, target))
        return false;
    const QString sourcePath = QDir::cleanPath(QFileInfo(source).absoluteFilePath());
    const QString targetPath = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    if (sourcePath.compare(targetPath, Qt::CaseInsensitive) == 0 || ComparablePath(source) == ComparablePath(target)) {
        AfxMessageBox(IDS_TARGET_EQUALS_SOURCE, MB_OK);
        return false;
    }
    // An open tournament would keep a stale path or be overwritten beneath it; a copy only reads its
    // source, as one consistent state of the database, so an open source may be copied.
    if (!sourceMayBeOpen && refuseOpenFile(source))
        return false;
    return !refuseOpenFile(target);
}

void CFileCommands::OnFileCopy()
{
    QString source, target;
    if (!askSourceAndTarget(IDS_TITLE_COPY_SOURCE, IDS_TITLE_COPY_TARGET, true, source, target))
        return;
    // The source is copied as one consistent state also while others write it.
    if (refuseHeldFile(target))
        return;
    unsigned long error = ERROR_SUCCESS;
    {
        zor::WaitCursor wait;
        // A tournament file is copied as one consistent state of its database.
        error = zor::dao::IsSqliteFile(source)
                    ? zor::dao::CopyDatabaseFile(source, target, zor::dao::kSourceModificationTime)
                    : CopyPlainFile(source, target);
    }
    if (error != ERROR_SUCCESS)
        DisplayLastError(error);
}

void CFileCommands::OnFileRename()
{
    QString source, target;
    if (!askSourceAndTarget(IDS_TITLE_RENAME_SOURCE, IDS_TITLE_RENAME_TARGET, false, source, target))
        return;
    // A program that holds either file would lose what it writes next (in WAL
    // mode also what its "-wal" still holds).
    if (refuseHeldFile(source) || refuseHeldFile(target))
        return;
    unsigned long error = ERROR_SUCCESS;
    {
        zor::WaitCursor wait;
        // The save dialog has asked before an existing target is replaced.
        error = zor::dao::MoveDatabaseFile(source, target);
    }
    if (error == ERROR_SHARING_VIOLATION)
        AfxMessageBox(zor::FormatString(IDS_FILE_HELD_ELSEWHERE, QDir::toNativeSeparators(source)),
                      MB_OK | MB_ICONEXCLAMATION);
    else if (error != ERROR_SUCCESS)
        DisplayLastError(error);
}

void CFileCommands::OnFileMerge()
{
    QString path;
    if (!askFile(true, zor::FormatString(IDS_MERGE_SOURCE_TITLE, 1), IDS_FILTER_TOURNEY, QString(), path))
        return;
    if (!CheckFileExtension(path, false))
        return;
    if (refuseOpenFile(path) || refuseHeldFile(path))
        return;
    m_merge = true;
    m_host.OpenDocumentFile(path);
}

bool CFileCommands::OnOpenRecentFile(unsigned commandId)
{
    if (commandId < kFirstRecentFile || commandId > kLastRecentFile)
        return false;
    const int index = int(commandId - kFirstRecentFile);
    if (index >= m_host.RecentFileCount())
        return false;
    const QString path = m_host.RecentFile(index);
    if (!CheckFileExtension(path, true)) {
        m_host.RemoveRecentFile(index);
        return true;
    }
    m_merge = false;
    if (!m_host.OpenDocumentFile(path))
        m_host.RemoveRecentFile(index);
    return true;
}
