#include "dao/DaoTempCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

namespace zor::dao {

namespace {

const QString kCopyPrefix = QStringLiteral("zor-copy-");

}  // namespace

CTempCopyFolder::CTempCopyFolder()
    : m_dir(QDir::tempPath() + QLatin1Char('/') + kCopyPrefix + QString::number(QCoreApplication::applicationPid()) +
            QStringLiteral("-XXXXXX"))
{}

int RemoveStaleTempCopies(const ProcessRunning& running, const QString& folder)
{
    static const QRegularExpression kCopyFolder(QLatin1Char('^') + kCopyPrefix + QStringLiteral("(\\d+)-[^/]+$"));
    int removed = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        const QRegularExpressionMatch match = kCopyFolder.match(entry.fileName());
        if (!match.hasMatch() || entry.isSymLink())
            continue;
        bool ok = false;
        const qint64 pid = match.captured(1).toLongLong(&ok);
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
