#include "dao/FileHolders.h"

#include "dao/DaoFileCopy.h"
#include "runtime/SystemErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zor::dao {

namespace {

struct FileId
{
    dev_t dev;
    ino_t ino;
};

const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

QList<FileId> IdsOf(const QString& path)
{
    QList<FileId> ids;
    QStringList names{path};
    for (const char* suffix : kCompanions)
        names << path + QLatin1String(suffix);
    for (const QString& name : std::as_const(names)) {
        struct stat st
        {};
        if (::stat(QFile::encodeName(name).constData(), &st) == 0)
            ids.append({st.st_dev, st.st_ino});
    }
    return ids;
}

bool Matches(const QList<FileId>& ids, const struct stat& st)
{
    for (const FileId& id : ids)
        if (id.dev == st.st_dev && id.ino == st.st_ino)
            return true;
    return false;
}

bool IsNumber(const char* name)
{
    if (!*name)
        return false;
    for (; *name; ++name)
        if (*name < '0' || *name > '9')
            return false;
    return true;
}

bool OpenedByThisProcess(const QList<FileId>& ids)
{
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds)
        return false;
    bool found = false;
    while (const dirent* fd = ::readdir(fds)) {
        struct stat st
        {};
        if (IsNumber(fd->d_name) && ::stat((QByteArray("/proc/self/fd/") + fd->d_name).constData(), &st) == 0 &&
            Matches(ids, st)) {
            found = true;
            break;
        }
    }
    ::closedir(fds);
    return found;
}

// Any process of this computer whose open files the system shows us (this
// one's and the user's others) with one of the files open.
// this: set when this process has one of them open (it is not counted then).
bool OpenedByAnyProcess(const QList<FileId>& ids, bool* byThis = nullptr)
{
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return false;
    const QByteArray own = QByteArray::number(static_cast<qint64>(::getpid()));
    bool found = false;
    while (!found) {
        const dirent* process = ::readdir(proc);
        if (!process)
            break;
        if (!IsNumber(process->d_name))
            continue;
        if (byThis && own == process->d_name) {
            *byThis = OpenedByThisProcess(ids);
            continue;
        }
        const QByteArray fdDir = QByteArray("/proc/") + process->d_name + "/fd";
        DIR* fds = ::opendir(fdDir.constData());
        if (!fds)
            continue;  // another user's process, or one that ended meanwhile
        while (const dirent* fd = ::readdir(fds)) {
            if (!IsNumber(fd->d_name))
                continue;
            struct stat st
            {};
            if (::stat((fdDir + '/' + fd->d_name).constData(), &st) == 0 && Matches(ids, st)) {
                found = true;
                break;
            }
        }
        ::closedir(fds);
    }
    ::closedir(proc);
    return found;
}

// A lock anyone holds on the file (also another computer's, as far as the
// file system reports it). Only called when this process has the file open
// nowhere: closing the descriptor opened here would drop this process's own
// record locks on the file otherwise.
bool LockedByAnyone(const QString& name)
{
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct flock probe
    {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;  // the whole file
    const bool locked = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

bool HasLog(const QString& path)
{
    return QFileInfo::exists(path + QStringLiteral("-wal")) || QFileInfo::exists(path + QStringLiteral("-journal"));
}

// rename(2), which replaces the target in one step; across file systems a copy.
unsigned long RenameFile(const QString& source, const QString& target)
{
    if (const unsigned long error = RemoveStaleCompanions(target))
        return error;
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return 0;
    const int error = errno;
    if (error == EXDEV) {
        if (QFileInfo::exists(target) && !QFile::remove(target))
            return ERROR_ACCESS_DENIED;
        return QFile::rename(source, target) ? 0 : static_cast<unsigned long>(ERROR_ACCESS_DENIED);
    }
    if (error == ENOENT && QFileInfo::exists(source))
        return ERROR_PATH_NOT_FOUND;
    const unsigned long code = SystemErrorFromErrno(error);
    return code != 0 ? code : static_cast<unsigned long>(ERROR_ACCESS_DENIED);
}

int Exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

}  // namespace

bool IsSqliteFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    static const QByteArray kHeader("SQLite format 3", 16);  // with its closing zero
    return file.read(kHeader.size()) == kHeader;
}

bool IsFileHeld(const QString& path)
{
    const QList<FileId> ids = IdsOf(path);
    if (ids.isEmpty() || OpenedByAnyProcess(ids))
        return !ids.isEmpty();
    return LockedByAnyone(path) || LockedByAnyone(path + QStringLiteral("-shm"));
}

bool IsFileHeldElsewhere(const QString& path)
{
    const QList<FileId> ids = IdsOf(path);
    if (ids.isEmpty())
        return false;
    bool byThis = false;
    if (OpenedByAnyProcess(ids, &byThis))
        return true;
    // Probing the locks would drop this process's own record locks on the file.
    return !byThis && (LockedByAnyone(path) || LockedByAnyone(path + QStringLiteral("-shm")));
}

unsigned long MoveDatabaseFile(const QString& source, const QString& target)
{
    if (!QFileInfo::exists(source))
        return ERROR_FILE_NOT_FOUND;
    if (IsFileHeld(source))
        return ERROR_SHARING_VIOLATION;
    if (!IsSqliteFile(source))
        return RenameFile(source, target);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        // Without a connection nothing left beside it can be taken in.
        return HasLog(source) ? static_cast<unsigned long>(ERROR_SHARING_VIOLATION) : RenameFile(source, target);
    }
    sqlite3_busy_timeout(db, 2000);
    // A read rolls a hot journal back; leaving WAL mode takes the "-wal" into
    // the file (possible only when no one else has it open).
    Exec(db, "PRAGMA schema_version");
    Exec(db, "PRAGMA journal_mode=DELETE");
    const int locked = Exec(db, "BEGIN EXCLUSIVE");
    unsigned long error = 0;
    if ((locked & 0xff) == SQLITE_BUSY || (locked & 0xff) == SQLITE_LOCKED || HasLog(source))
        error = ERROR_SHARING_VIOLATION;
    else
        error = RenameFile(source, target);  // held locked: no one begins to read or write it meanwhile
    if (locked == SQLITE_OK)
        Exec(db, "ROLLBACK");
    sqlite3_close(db);
    return error;
}

}  // namespace zor::dao
