// The current games list of individual tournaments: a double click on a
// running game opens its result dialog, as the team lists open the match
// sheet. Typed results in the list's cells stay the quick way.

#include "games/ui/MatchesView.h"

#include "games/GameCellChecks.h"
#include "games/results/GameDialogRequests.h"

#include "foundation/document/ZorDocument.h"
#include "port/UiPort.h"
#include "ui/ListCtrl.h"

CCurrGamesView::CCurrGamesView(QWidget* parent) : CMatchesView(gamelist::Current, parent)
{
    connect(&m_listCtrl, &CListCtrl::itemDblClick, this, [this](const NMLISTVIEW& info) {
        if (info.iItem >= 0)
            OnEnterResult();
    });
}

void CCurrGamesView::OnEnterResult()
{
    const QList<long> ids = SelectedRecordIDs();
    auto* doc = dynamic_cast<CZorDocument*>(GetDocument());
    if (ids.size() != 1 || !doc || !CommitEdit())
        return;
    // A game whose competition must be drawn (again) takes no result, as its cells do not.
    if (gamelist::RefuseReasons(doc, ids.first(), gamelist::Current) & gamelist::refuse::NotDrawn) {
        AfxMessageBox(gamelist::RefusedEditMessage(doc, ids.first(), gamelist::refuse::NotDrawn, gamelist::Current),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ResultDialogRequest request;
    request.doc = doc;
    request.sender = nullptr;  // every list, this one too, shows the new state
    request.gameID = ids.first();
    request.shown = Shown().Of(ids.first());  // a row older than the file: OK is told, not written over
    const int end = AskGameResult(request);
    if (end == IDOK || end == ResultDialogRequest::SwissRoundDue)
        if (CMatchesView* finished = ListOf(gamelist::Finished))
            finished->SelectGames(ids);
}
