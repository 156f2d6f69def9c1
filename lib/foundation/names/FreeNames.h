#pragma once
// A record added beside a namesake: the first of "<Name>", "<Name> (2)",
// "<Name> (3)", ... that taken() does not report.

#include <QString>

namespace zor::names {

template <typename Taken> QString FirstFreeName(const QString& name, Taken taken)
{
    QString free = name;
    for (int n = 2; taken(free); ++n)
        free = QStringLiteral("%1 (%2)").arg(name, QString::number(n));
    return free;
}

}  // namespace zor::names
