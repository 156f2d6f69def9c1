#include "shell/OptionsCommands.h"

#include "competitions/CompEntries.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/OptionsRequest.h"
#include "port/UiPort.h"

namespace zor::shell {

void RunDocumentOptions(CZorDoc* doc, ViewKind activeView)
{
    OptionsRequest request;
    request.doc = doc;
    request.startPage = OptionsStartPage(activeView, doc ? doc->GetTourneyKind() : 0);
    if (zor::AskDialog(request) != IDOK || !doc)
        return;
    if (!request.pendingHint)
        return;
    if (!(request.pendingHint & hint::EntryNames)) {
        doc->AnnounceChange(request.pendingHint);  // settings only, stored already
        return;
    }
    // The entries store their names; a changed name form rewrites them, and
    // the views hear of the settings and the names once, on the commit.
    zor::WaitCursor wait;
    CDaoTransaction trans(doc->GetDatabase());
    CCompEntries(doc).UpdateEntryNames();
    doc->AnnounceChange(request.pendingHint);
    trans.Commit();
}

void RunApplicationOptions()
{
    OptionsRequest request;
    request.startPage = OptionsRequest::kExtendedPage;
    zor::AskDialog(request);
}

}  // namespace zor::shell
