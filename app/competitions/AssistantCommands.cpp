#include "competitions/AssistantCommands.h"

#include "foundation/util/NotBuilt.h"

#include <QString>

namespace {

class CAssistantNotBuilt : public IAssistantCommands
{
public:
    bool MergeClasses(CZorDoc&, long, CViewBase*) override { return notBuilt(); }
    bool MergeCompetitions(CZorDoc&, long, CViewBase*) override { return notBuilt(); }
    bool SplitClass(CZorDoc&, long, CViewBase*) override { return notBuilt(); }
    bool RunConfigAssistant(CZorDoc&) override { return notBuilt(); }

private:
    static bool notBuilt()
    {
        zor::ServiceNotBuilt(QStringLiteral("Assistent"));
        return false;
    }
};

IAssistantCommands* g_assistantCommands = nullptr;

}  // namespace

IAssistantCommands& IAssistantCommands::Get()
{
    static CAssistantNotBuilt notBuilt;
    return g_assistantCommands ? *g_assistantCommands : notBuilt;
}

void IAssistantCommands::Install(IAssistantCommands* commands)
{
    g_assistantCommands = commands;
}
