/*
 * Picks the process table for the instance slots: one handed to the program comes first, otherwise
 * the program's own OwnProcessTable supplies the computer's.
 */
#include "monitors/ProcessTable.h"
#include "monitors/ProcProcessTable.h"

#include "runtime/Program.h"

namespace zor::monitors {

namespace {
struct OwnProcessTable
{
    static constexpr zor::ProgramState kState = zor::ProgramState::ProcessTable;
    CProcProcessTable table;
};
}  // namespace

IProcessTable& ProcessTable()
{
    zor::CProgram& program = zor::CProgram::Current();
    if (IProcessTable* handed = program.Find<IProcessTable>())
        return *handed;
    return program.Own<OwnProcessTable>().table;
}

}  // namespace zor::monitors
