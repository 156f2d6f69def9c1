#pragma once
// The monitor instance slots: per-user settings sections
// "ViewMonitor\Instance<n>", one per monitor instance of this computer, with
// the display settings of the monitor view and the process that uses the
// slot. A freshly started instance finds its settings by its own process, the
// monitor dialog offers free slots, and instances on one computer keep off
// each other's display monitor.
//
// A slot's number is the number in its key name ("Instance12" is slot 12), so
// numbers from 10 on work like the others. A slot is taken while its process
// runs: the slot keeps the process id and its start mark (ProcessTable.h), so
// a later process that got the same id does not keep a dead slot taken.
// Finding and taking a slot happen under a lock file beside the settings
// file, so two instances starting at once never take one slot. An instance
// that hangs while it holds the lock keeps the others waiting only for
// kDefaultLockWaitMs: they say so once and go on without a slot.

#include "monitors/ProcessTable.h"

#include "document/DocServices.h"

#include <QList>
#include <QString>

namespace zor::monitors {

// Defaults of a slot's values.
constexpr int kDefaultShowFlags = 0x1;
constexpr int kDefaultInterval = 10;
constexpr int kDefaultViewSize = 100;
constexpr int kDefaultAfterEnd = 15;

}  // namespace zor::monitors

class CMonitorInstances
{
public:
    // How long taking a slot waits for the lock by default.
    static constexpr int kDefaultLockWaitMs = 3 * 1000;

    // table: the processes to check against; none: the computer's (or a test's, ProcessTable()).
    // lockWaitMs: how long taking a slot waits for the lock.
    explicit CMonitorInstances(zor::monitors::IProcessTable* table = nullptr, int lockWaitMs = kDefaultLockWaitMs);

    static QString SlotSection(int n);
    // The lock file taken while a slot is found and taken.
    static QString LockFilePath();
    // Numbers of the existing slots, ascending.
    QList<int> GetInstanceNumbers() const;
    // The first slot taken by the running process pid; 0 when none.
    int FindByProcessID(qint64 pid) const;
    // The first free slot numbered above after (a slot whose process ended is
    // cleared on the way); one past the highest when none is free.
    int GetFreeInstance(int after);
    qint64 GetProcessID(int n) const;
    // Marks slot n taken by pid (its start mark with it); 0 frees it.
    bool SetProcessID(int n, qint64 pid);
    bool SetMonitor(int n, int monitor);
    // Whether slot n names a running process (the same one that took it).
    bool IsTaken(int n) const;

    // Reads slot n into info (instance number n). With a path: true only for
    // an explicit competition list (select mode below 0) made for exactly that file.
    bool ReadInstance(int n, MonitorInfo& info, const QString& path = QString()) const;
    // Writes the settings of info and the file into slot n; the process stays.
    bool WriteInstance(int n, const MonitorInfo& info, const QString& path);
    // The slot of this process, taken now when it has none; 0 when none can be
    // taken (also when the lock stays held by another instance).
    int OwnInstance();
    // Reads this process's slot (taken first when needed); the slot number
    // when ReadInstance is true, else 0 (info is filled either way).
    int ReadOwnInstance(MonitorInfo& info, const QString& path = QString());
    bool WriteOwnInstance(const MonitorInfo& info, const QString& path);

    // The wanted monitor unless another slot uses it, else the first of 1..count
    // that no other slot uses (the wanted one when all are used); 1 when no slot exists.
    int GetFreeMonitor(int wanted, int count, int n) const;

private:
    zor::monitors::IProcessTable& m_table;
    int m_lockWaitMs;
};
