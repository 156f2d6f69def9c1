#pragma once
// Which processes run on this computer, as the monitor instance slots need
// it: the own process id and a mark of when a process started. A process id
// alone is not an identity: the kernel hands out a freed id again, and a slot
// whose process has ended must not look taken by whatever got its id since.
// A test hands the program a fake table (ProgramPart<IProcessTable>).

#include <QString>

namespace zor::monitors {

class IProcessTable
{
public:
    virtual ~IProcessTable() = default;
    virtual qint64 CurrentProcessId() const = 0;
    // The start mark of a running process (any text that differs for two
    // processes of one id); empty when no process has that id.
    virtual QString StartMark(qint64 pid) const = 0;
};

// The table the slots use unless one is given: the one handed to the
// program, else the computer's.
IProcessTable& ProcessTable();

}  // namespace zor::monitors
