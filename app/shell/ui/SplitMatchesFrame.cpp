/*
 * Shows three game lists in one split window and chooses the set of views by the tournament kind
 * of the document in the creation context. The base frame does the rest: it builds the rows,
 * attaches the views and keeps the shares.
 */
#include "shell/ui/SplitMatchesFrame.h"

#include "games/ui/TeamMatchesViews.h"

#include "docview/Document.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "ui/DocTemplate.h"

CSplitMatchesFrame::CSplitMatchesFrame(QWidget* parent) : CSplitChildFrame(3, QStringLiteral("ViewMatches"), parent)
{}

void CSplitMatchesFrame::CreatePaneViews(int, int, CCreateContext* context)
{
    // A missing context, a missing document and a document of another class all end as
    // TOURNEY_KIND_NONE, which leaves the three rows without views.
    auto* doc = context ? dynamic_cast<CZorDocument*>(context->m_pCurrentDoc) : nullptr;
    const int kind = doc ? doc->GetTourneyKind() : TOURNEY_KIND_NONE;
    if (kind != TOURNEY_KIND_INDIVIDUAL && kind != TOURNEY_KIND_TEAM)
        return;
    if (kind == TOURNEY_KIND_TEAM) {
        CreatePaneView(0, context, [] { return static_cast<CView*>(new CCallTeamMatchesView); });
        CreatePaneView(1, context, [] { return static_cast<CView*>(new CCurrTeamMatchesView); });
        CreatePaneView(2, context, [] { return static_cast<CView*>(new CResultTeamMatchesView); });
        return;
    }
    CreatePaneView(0, context, [] { return static_cast<CView*>(new CCallGamesView); });
    CreatePaneView(1, context, [] { return static_cast<CView*>(new CCurrGamesView); });
    CreatePaneView(2, context, [] { return static_cast<CView*>(new CResultGamesView); });
}
