#include "monitors/ProcessTable.h"
#include "monitors/ProcProcessTable.h"

namespace zor::monitors {

namespace {
IProcessTable* g_processTable = nullptr;
}  // namespace

IProcessTable& ProcessTable()
{
    static CProcProcessTable own;
    return g_processTable ? *g_processTable : own;
}

void SetProcessTable(IProcessTable* table)
{
    g_processTable = table;
}

}  // namespace zor::monitors
