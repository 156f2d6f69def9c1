#pragma once
// The descriptors of this process that name a database file or one SQLite
// keeps beside it ("-wal", "-shm", "-journal"), as the system shows them:
// what a closed document or window must no longer hold.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <dirent.h>
#include <unistd.h>

namespace zortest {

inline QStringList DescriptorsOf(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    QStringList names{file};
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        names << file + QLatin1String(suffix);
    QStringList found;
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds)
        return {QStringLiteral("/proc/self/fd cannot be read")};
    while (const dirent* fd = ::readdir(fds)) {
        char target[4096];
        const QByteArray link = QByteArray("/proc/self/fd/") + fd->d_name;
        const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
        if (n <= 0)
            continue;
        QString name = QFile::decodeName(QByteArray(target, int(n)));
        name.remove(QStringLiteral(" (deleted)"));
        if (names.contains(name))
            found << QStringLiteral("%1 -> %2").arg(QLatin1String(fd->d_name), name);
    }
    ::closedir(fds);
    return found;
}

}  // namespace zortest
