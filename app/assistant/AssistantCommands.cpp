#include "assistant/AssistantCommands.h"

#include "assistant/ClassMerge.h"
#include "assistant/ClassSplitCommand.h"
#include "assistant/CompMerge.h"
#include "assistant/ConfigAssistantRequest.h"
#include "document/ZorDoc.h"

namespace assistant {

bool CAssistantCommands::MergeClasses(CZorDoc& doc, long classID, long& hint)
{
    if (!CClassMerge(doc, classID).Run())
        return false;
    hint = CPutTogetherJob::MergeHint(doc);
    return true;
}

bool CAssistantCommands::MergeCompetitions(CZorDoc& doc, long competitionID, long& hint)
{
    if (!CCompMerge(doc, competitionID).Run())
        return false;
    hint = CPutTogetherJob::MergeHint(doc);
    return true;
}

bool CAssistantCommands::SplitClass(CZorDoc& doc, long classID, CViewBase* sender)
{
    return SplitClassCommand(doc, classID, sender);
}

bool CAssistantCommands::RunConfigAssistant(CZorDoc& doc)
{
    ConfigAssistantRequest request;
    request.doc = &doc;
    return zor::AskDialog(request) == IDOK;
}

}  // namespace assistant
