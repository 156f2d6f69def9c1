#include "monitors/ProcessTable.h"
#include "monitors/ProcProcessTable.h"

#include "runtime/Program.h"

namespace zor::monitors {

IProcessTable& ProcessTable()
{
    zor::CProgram& program = zor::CProgram::Current();
    if (IProcessTable* handed = program.Find<IProcessTable>())
        return *handed;
    return program.Own<CProcProcessTable>();
}

}  // namespace zor::monitors
