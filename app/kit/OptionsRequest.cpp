#include "kit/OptionsRequest.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/NotBuilt.h"

#include <QStringList>

namespace zor::shell {

int OptionsStartPage(const QString& view, int tourneyKind)
{
    if (tourneyKind == 0)
        return 0;
    static const QStringList participants = {QStringLiteral("CIndivPlayersView"), QStringLiteral("CTeamPlayersView"),
                                             QStringLiteral("CTeamsView"), QStringLiteral("CTeamPlayersSubView")};
    static const QStringList forms = {QStringLiteral("CDocumentFormView"), QStringLiteral("CEntryFeeFormView")};
    if (participants.contains(view))
        return 0;
    if (view == QLatin1String("CEvaluationView"))
        return 1;
    if (view == QLatin1String("CMatchPlanDisplayView"))
        return 3;
    if (view == QLatin1String("CClubsView"))
        return 4;
    if (forms.contains(view))
        return 8;
    return 2;  // the game lists, any other view, no view
}

void RunDocumentOptions(CZorDoc* doc, const QString& activeViewClass)
{
    OptionsRequest request;
    request.doc = doc;
    request.startPage = OptionsStartPage(activeViewClass, doc ? doc->GetTourneyKind() : 0);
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
