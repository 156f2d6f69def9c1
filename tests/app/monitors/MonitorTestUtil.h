#pragma once
// A process table the tests write: which ids run, with which start mark,
// and which one is "this" process.

#include "monitors/ProcessTable.h"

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

// Installs a table for the slots of the whole program while it lives.
class ProcessTableScope
{
public:
    explicit ProcessTableScope(zor::monitors::IProcessTable& table) { zor::monitors::SetProcessTable(&table); }
    ~ProcessTableScope() { zor::monitors::SetProcessTable(nullptr); }
    ProcessTableScope(const ProcessTableScope&) = delete;
    ProcessTableScope& operator=(const ProcessTableScope&) = delete;
};

}  // namespace montest
