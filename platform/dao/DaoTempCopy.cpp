#include "dao/DaoTempCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dirent.h>

#include <cstring>

namespace zor::dao {

namespace {

const QString kCopyPrefix = QStringLiteral("zor-copy-");

// The names in folder that start with the copy prefix. The system's temporary folder may hold
// thousands of entries of other programs: a file information object for each (as QDir lists) took
// a twentieth of the program's start here; the names are compared as bytes before any becomes text.
QStringList copyNamesIn(const QString& folder)
{
    QStringList names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    static const QByteArray prefix = kCopyPrefix.toLatin1();
    while (const dirent* entry = ::readdir(dir))
        if (std::strncmp(entry->d_name, prefix.constData(), size_t(prefix.size())) == 0)
            names << QFile::decodeName(entry->d_name);
    ::closedir(dir);
    return names;
}

}  // namespace

CTempCopyFolder::CTempCopyFolder()
    : m_dir(QDir::tempPath() + QLatin1Char('/') + kCopyPrefix + QString::number(QCoreApplication::applicationPid()) +
            QStringLiteral("-XXXXXX"))
{}

int RemoveStaleTempCopies(const ProcessRunning& running, const QString& folder)
{
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name : copyNamesIn(folder)) {
        // "zor-copy-<pid>-<anything>"
        const qsizetype digits = kCopyPrefix.size();
        qsizetype dash = digits;
        while (dash < name.size() && name.at(dash) >= u'0' && name.at(dash) <= u'9')
            ++dash;
        if (dash == digits || dash + 1 >= name.size() || name.at(dash) != u'-')
            continue;
        const QFileInfo entry(dir.filePath(name));
        if (!entry.isDir() || entry.isSymLink())
            continue;
        bool ok = false;
        const qint64 pid = QStringView(name).mid(digits, dash - digits).toLongLong(&ok);
        if (!ok || pid <= 0 || running(pid))
            continue;
        if (QDir(entry.absoluteFilePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

int RemoveStaleTempCopies(const ProcessRunning& running)
{
    return RemoveStaleTempCopies(running, QDir::tempPath());
}

}  // namespace zor::dao
