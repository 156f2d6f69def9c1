/*
 * Gives callers a document's assistant commands as a reference they can use without a null test.
 * The document's own service is preferred; otherwise a fallback object answers, whose commands all
 * end in one function.
 */
#include "competitions/AssistantCommands.h"

#include "document/Services.h"
#include "document/ZorDoc.h"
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
        // False means nothing was changed, so callers have no views to tell.
        return false;
    }
};

}  // namespace

IAssistantCommands& IAssistantCommands::Of(const CZorDoc& doc)
{
    static CAssistantNotBuilt notBuilt;  // keeps no state
    IAssistantCommands* own = doc.Services().assistant;
    return own ? *own : notBuilt;
}
