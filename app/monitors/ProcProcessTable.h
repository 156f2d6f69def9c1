#pragma once
#include "monitors/ProcessTable.h"

namespace zor::monitors {

// The table of this computer: the start time in clock ticks after boot,
// field 22 of /proc/<pid>/stat.
class CProcProcessTable : public IProcessTable
{
public:
    qint64 CurrentProcessId() const override;
    QString StartMark(qint64 pid) const override;
};

}  // namespace zor::monitors
