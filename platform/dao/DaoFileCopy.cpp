#include "dao/DaoFileCopy.h"

#include "runtime/SystemErrors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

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

// The partial copy and what SQLite keeps beside it.
void RemovePartialCopy(const QString& temp)
{
    QFile::remove(temp);
    QFile::remove(temp + QStringLiteral("-journal"));
    QFile::remove(temp + QStringLiteral("-wal"));
}

// A partial copy this old belongs to a copy that was killed: a running one
// writes its file within seconds.
constexpr qint64 kStaleLeftoverSecs = 3600;

// Removes what killed copies into target left beside it ("<name>.part" of
// older versions, "<name>.<tag>.part" and their journals). Fresh ones belong
// to copies running in other instances and stay.
void RemoveStaleLeftovers(const QString& target)
{
    const QFileInfo info(target);
    const QString prefix = info.fileName() + QLatin1Char('.');
    static const QRegularExpression kLeftover(QStringLiteral("^(?:[0-9a-f]+\\.)?part(?:-journal|-wal)?$"));
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-kStaleLeftoverSecs);
    const QFileInfoList entries = QDir(info.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (name.startsWith(prefix) && kLeftover.match(name.mid(prefix.size())).hasMatch() &&
            entry.lastModified() < staleBefore)
            QFile::remove(entry.absoluteFilePath());
    }
}

// Creates an empty file of a name no other copy uses, "<target>.<tag>.part"
// (process id and a random number; O_EXCL settles any race, also between
// computers sharing the folder). Returns 0 or the system error code.
unsigned long ReservePartialCopy(const QString& target, QString& temp)
{
    const QString pid = QString::number(::getpid(), 16);
    for (int tries = 0; tries < 100; ++tries) {
        const QString tag = pid + QString::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, u'0');
        temp = QStringLiteral("%1.%2.part").arg(target, tag);
        const int fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            // A journal by this name can only be a killed copy's.
            QFile::remove(temp + QStringLiteral("-journal"));
            QFile::remove(temp + QStringLiteral("-wal"));
            return 0;
        }
        if (errno != EEXIST) {
            const unsigned long error = SystemErrorFromErrno(errno);
            temp.clear();
            return error != 0 ? error : ERROR_ACCESS_DENIED;
        }
    }
    temp.clear();
    return ERROR_CANTWRITE;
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
    RemoveStaleLeftovers(target);
    QString temp;
    if (const unsigned long error = ReservePartialCopy(target, temp))
        return error;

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
    if (const unsigned long error = RemoveStaleCompanions(target)) {
        RemovePartialCopy(temp);
        return error;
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

unsigned long RemoveStaleCompanions(const QString& path)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        // unlink(2) removes a link itself, not the file it points to.
        if (::unlink(QFile::encodeName(path + QLatin1String(suffix)).constData()) != 0 && errno != ENOENT) {
            const unsigned long error = SystemErrorFromErrno(errno);
            return error != 0 ? error : ERROR_ACCESS_DENIED;
        }
    }
    return 0;
}

}  // namespace zor::dao
