#include "support/TournamentFile.h"

#include "support/TestEnv.h"
#include "foundation/util/Registry.h"

#include <QDir>
#include <QFile>

namespace zortest {

QString TemplatePath()
{
    return QStringLiteral(ZOR_TEST_TEMPLATE);
}

QString NewTournamentFile(const QString& fileName)
{
    const QString dir = TempRoot() + QStringLiteral("/files");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + fileName;
    QFile::remove(path);
    // A log or journal an earlier test left beside it (a file kept in WAL mode) would be read into the new file.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
    if (!QFile::copy(TemplatePath(), path))
        return {};
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    CRegistry reg;
    reg.CreateAppKey(QString(), HKEY_LOCAL_MACHINE);
    reg.RegSetString(QStringLiteral("DatabaseTemplate"), TemplatePath());
    return path;
}

}  // namespace zortest
