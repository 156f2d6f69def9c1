#pragma once
// A process table the tests write: which ids run, with which start mark,
// and which one is "this" process.

#include "monitors/ProcessTable.h"

#include "runtime/Program.h"

#include <QHash>
#include <QString>

namespace montest {

class FakeProcessTable : public zor::monitors::IProcessTable
{
public:
    qint64 CurrentProcessId() const override { return own; }
    QString StartMark(qint64 pid) const override { return running.value(pid); }

    void Run(qint64 pid, const QString& mark = QStringLiteral("100")) { running.insert(pid, mark); }
    void End(qint64 pid) { running.remove(pid); }

    qint64 own = 4000;
    QHash<qint64, QString> running;
};

// Hands a table to the program for the slots of the whole program while it lives.
using ProcessTableScope = zor::ProgramPart<zor::monitors::IProcessTable>;

}  // namespace montest
