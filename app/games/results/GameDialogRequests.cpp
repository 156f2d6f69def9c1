/*
 * Runs the result dialog and, when it ends with SwissRoundDue and a document is set, draws the
 * next Swiss round before returning the dialog's end code unchanged.
 */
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
    // The draw announces its games on its own commit.
    zor::WaitCursor wait;
    CMatchesAdminEx admin(request.doc);
    admin.DrawNextSwissRound(request.gameID);
    return end;
}
