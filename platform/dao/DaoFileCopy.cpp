#include "dao/DaoFileCopy.h"

#include "runtime/SystemErrors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>

namespace zor::dao {

namespace {

unsigned long systemErrorOf(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ERROR_SHARING_VIOLATION;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH: return ERROR_ACCESS_DENIED;
    case SQLITE_NOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case SQLITE_CANTOPEN: return ERROR_FILE_NOT_FOUND;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return ERROR_INVALID_DATA;
    default: return ERROR_CANTWRITE;
    }
}

// Closes both connections however the copy ends.
struct Connections
{
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    ~Connections()
    {
        sqlite3_close(to);
        sqlite3_close(from);
    }
};

constexpr int kBusyTimeoutMs = 5000;  // another instance's commit holds the file only briefly
constexpr int kStepTries = 50;
constexpr int kStepPauseMs = 100;

// The partial copy and what SQLite keeps beside it: a journal left by a killed
// copy would otherwise lie there, or be played into the next copy.
void RemovePartialCopy(const QString& temp)
{
    QFile::remove(temp);
    QFile::remove(temp + QStringLiteral("-journal"));
    QFile::remove(temp + QStringLiteral("-wal"));
}

}  // namespace

unsigned long CopyDatabaseFile(const QString& source, const QString& target, qint64 modifiedMs)
{
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isFile())
        return sourceInfo.exists() ? ERROR_ACCESS_DENIED : FileOpenErrorCode(source);
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        return ERROR_PATH_NOT_FOUND;
    if (modifiedMs == kSourceModificationTime)
        modifiedMs = sourceInfo.lastModified().toMSecsSinceEpoch();
    const QString temp = target + QStringLiteral(".part");
    RemovePartialCopy(temp);

    int rc = SQLITE_OK;
    {
        Connections c;
        rc = sqlite3_open_v2(QFile::encodeName(source).constData(), &c.from, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK)
            return systemErrorOf(rc);
        sqlite3_busy_timeout(c.from, kBusyTimeoutMs);
        if (sqlite3_open_v2(QFile::encodeName(temp).constData(), &c.to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            RemovePartialCopy(temp);
            return ERROR_ACCESS_DENIED;
        }
        // The whole file in one step under one read lock: a consistent state.
        sqlite3_backup* backup = sqlite3_backup_init(c.to, "main", c.from, "main");
        if (!backup) {
            rc = sqlite3_errcode(c.to);
        } else {
            for (int tries = 0; tries < kStepTries; ++tries) {
                rc = sqlite3_backup_step(backup, -1);
                if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
                    break;
                sqlite3_sleep(kStepPauseMs);
            }
            const int finished = sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE)
                rc = finished;
        }
        if (rc == SQLITE_OK)
            rc = sqlite3_close(c.to) == SQLITE_OK ? SQLITE_OK : SQLITE_IOERR;
        c.to = nullptr;
    }
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        RemovePartialCopy(temp);
        return systemErrorOf(rc);
    }
    // rename(2) replaces the target in one step.
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        unsigned long error = SystemErrorFromErrno(errno);
        RemovePartialCopy(temp);
        return error != 0 ? error : ERROR_CANTWRITE;
    }
    if (modifiedMs > 0) {
        QFile copy(target);
        if (copy.open(QIODevice::ReadWrite))
            copy.setFileTime(QDateTime::fromMSecsSinceEpoch(modifiedMs), QFileDevice::FileModificationTime);
    }
    return 0;
}

}  // namespace zor::dao
