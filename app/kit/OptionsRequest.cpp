#include "kit/OptionsRequest.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/NotBuilt.h"

namespace zor::shell {

int OptionsStartPage(ViewKind view, int tourneyKind)
{
    if (tourneyKind == 0)
        return 0;
    switch (view) {
    case ViewKind::IndivPlayers:
    case ViewKind::TeamPlayers:
    case ViewKind::Teams:
    case ViewKind::TeamPlayersSub: return 0;
    case ViewKind::Evaluation: return 1;
    case ViewKind::MatchPlanDisplay: return 3;
    case ViewKind::Clubs: return 4;
    case ViewKind::DocumentForm:
    case ViewKind::EntryFeeForm: return 8;
    default: return 2;  // the game lists, any other view, no view
    }
}

void RunDocumentOptions(CZorDoc* doc, ViewKind activeView)
{
    OptionsRequest request;
    request.doc = doc;
    request.startPage = OptionsStartPage(activeView, doc ? doc->GetTourneyKind() : 0);
    if (zor::AskDialog(request) != IDOK || !doc)
        return;
    if (request.pendingHint & hint::EntryNames)
        zor::ServiceNotBuilt(QStringLiteral("Namen der Meldungen aktualisieren"));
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
