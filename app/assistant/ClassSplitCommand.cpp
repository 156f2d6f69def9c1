#include "assistant/ClassSplitCommand.h"

#include "assistant/ClassSplit.h"
#include "assistant/ClassSplitRequest.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"

namespace assistant {

bool SplitClassCommand(CZorDoc& doc, long classID, CViewBase* sender)
{
    ClassSplitRequest request;
    request.doc = &doc;
    request.classID = classID;
    if (zor::AskDialog(request) != IDOK)
        return false;
    if (CClassSplit(doc).Run(classID, request.Plan()) != CClassSplit::Outcome::Split)
        return false;
    long h = hint::Classes | hint::Competitions | hint::Participants;
    if (doc.GetTourneyKind() == TOURNEY_KIND_TEAM)
        h |= hint::Teams;
    doc.ExecUpdateAllViews(sender, h);
    return true;
}

}  // namespace assistant
