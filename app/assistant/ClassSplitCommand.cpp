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
    // The split announces itself; the view that asked for it refreshes itself.
    CUpdatesHeld held(&doc, sender);
    return CClassSplit(doc).Run(classID, request.Plan(), request.backedUp) == CClassSplit::Outcome::Split;
}

}  // namespace assistant
