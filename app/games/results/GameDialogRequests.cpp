#include "games/results/GameDialogRequests.h"

#include "foundation/document/HintObject.h"
#include "foundation/document/ZorDocument.h"
#include "port/UiPort.h"
#include "progress/MatchesAdminEx.h"

int AskGameResult(ResultDialogRequest& request)
{
    const int end = zor::AskDialog(request);
    if (end != ResultDialogRequest::SwissRoundDue || !request.doc)
        return end;
    zor::WaitCursor wait;
    long hint = 0;
    CMatchesAdminEx admin(request.doc);
    admin.DrawNextSwissRound(request.gameID, hint);
    if (hint)
        request.doc->ExecUpdateAllViews(nullptr, hint);
    return end;
}
