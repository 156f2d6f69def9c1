#include "shell/OptionsCommands.h"

#include "competitions/CompEntries.h"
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
    if (request.pendingHint & hint::EntryNames) {
        // The entries store their names; a changed name form rewrites them.
        zor::WaitCursor wait;
        CCompEntries(doc).UpdateEntryNames();
    }
    if (request.pendingHint)
        doc->ExecUpdateAllViews(nullptr, request.pendingHint);
}

void RunApplicationOptions()
{
    OptionsRequest request;
    request.startPage = OptionsRequest::kExtendedPage;
    zor::AskDialog(request);
}

}  // namespace zor::shell
