/*
 * Hands the views' merge and split commands on to the code that does the work, with a merge object
 * that lives for one call, and puts up the settings assistant, where only IDOK from the dialog
 * counts as true.
 */
#include "assistant/AssistantCommands.h"

#include "assistant/ClassMerge.h"
#include "assistant/ClassSplitCommand.h"
#include "assistant/CompMerge.h"
#include "assistant/ConfigAssistantRequest.h"
#include "document/ZorDoc.h"

namespace assistant {

bool CAssistantCommands::MergeClasses(CZorDoc& doc, long classID, CViewBase* sender)
{
    return CClassMerge(doc, classID).Run(sender);
}

bool CAssistantCommands::MergeCompetitions(CZorDoc& doc, long competitionID, CViewBase* sender)
{
    return CCompMerge(doc, competitionID).Run(sender);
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
