#include "monitors/ProcProcessTable.h"

#include <QCoreApplication>
#include <QFile>

namespace zor::monitors {

qint64 CProcProcessTable::CurrentProcessId() const
{
    return QCoreApplication::applicationPid();
}

QString CProcProcessTable::StartMark(qint64 pid) const
{
    if (pid <= 0)
        return QString();
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray line = stat.readAll();
    // The command name in parentheses may hold blanks: count fields after its last ')'.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return QString();
    const QList<QByteArray> fields = line.mid(close + 1).simplified().split(' ');
    // After the name: state (field 3) ... starttime (field 22), i.e. index 19 here.
    if (fields.size() <= 19 || fields.at(0) == "Z" || fields.at(0) == "X")
        return QString();
    return QString::fromLatin1(fields.at(19));
}

}  // namespace zor::monitors
