// The work of the team lists is done by CTeamMatchLists, CTeamMatchCall and
// CMatchSheet; the dialogs open through the UI port.

#include "games/ui/TeamMatchesViews.h"
#include "kit/ui/ListSelection.h"
#include "ResourceIds.h"

#include "games/GameListCommandIds.h"
#include "games/GameRowText.h"
#include "games/lineups/LineupRequests.h"
#include "games/teammatch/MatchSheetRequest.h"
#include "games/teammatch/TeamMatchLists.h"

#include "docview/CmdUI.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/util/NotBuilt.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/ListCtrl.h"
#include "stringids/listcalls.h"

using namespace gamelist;
using namespace zor::matchadmin;

namespace {

// Null if the view's document is not a CZorDocument; teamDrawReady accepts that and answers false.
CZorDocument* teamViewDoc(const CMatchesView* view)
{
    return dynamic_cast<CZorDocument*>(view->GetDocument());
}

enum class TeamDrawCheck {
    Started,   // the draw is complete (status 2 or finished)
    AnyKnown,  // the finished list: any status
};

// The refusal while the draw of the match's competition is open; true when the match may go on.
bool teamDrawReady(CZorDocument* doc, long matchID, TeamDrawCheck check)
{
    // Without a document, a database or a record for the match the answer is false with no
    // message; the message below is for a match that was found but whose draw is not ready.
    if (!doc || !doc->GetDatabase())
        return false;
    CMatchesExSet match(doc, doc->GetDatabase());
    OpenWhere(match, IdCriteria(matchID));
    if (match.IsEOF())
        return false;
    // A null status counts as not ready in both checks, so even the finished list refuses such a
    // match.
    const bool known = !match.IsFieldNull(&match.m_Status);
    const bool ready = check == TeamDrawCheck::AnyKnown
                           ? known
                           : known && (match.m_Status == COMP_STATUS_STARTED || match.m_Status == COMP_STATUS_FINISHED);
    if (!ready)
        AfxMessageBox(zor::FormatString(IDS_LC_DRAW_NOT_FINISHED, match.m_CompName), MB_OK | MB_ICONEXCLAMATION);
    return ready;
}

// The match sheet of a match; true when it ended with a stored change.
bool openTeamSheet(CMatchesView* view, long matchID)
{
    MatchSheetRequest request;
    request.doc = teamViewDoc(view);
    request.sender = view;
    request.teamMatchID = matchID;
    request.shown = view->Shown().Of(matchID);
    // The dialog leaves its answers in the request, so printSheet is valid to read only after this
    // call.
    const int end = zor::AskDialog(request);
    // The current list prints after OK and after "Merken"; the finished list after OK only.
    const bool finished = view->Kind() == gamelist::Finished;
    // For example, "Merken" with printing wanted prints from the current list as SelectedCurrent,
    // but prints nothing from the finished list.
    if (request.printSheet && (end == IDOK || (end == MatchSheetRequest::Keep && !finished)))
        view->Printing().PrintSheetOf(matchID, finished ? gameprint::SelectedFinished : gameprint::SelectedCurrent);
    return end == IDOK || end == MatchSheetRequest::Keep;
}

// Opens the calling dialog for one match and returns true only if it ended with OK and the request
// reports the match as called. It serves both the first call and the later change of tables, so OK
// alone does not mean that the match was called. Printing depends on OK and printSheet, not on
// called.
bool teamCalling(CMatchesView* view, long matchID)
{
    TeamMatchCallRequest request;
    request.doc = teamViewDoc(view);
    request.sender = view;
    request.teamMatchID = matchID;
    request.shown = view->Shown().Of(matchID);
    const int end = zor::AskDialog(request);
    if (end == IDOK && request.printSheet)
        view->Printing().PrintSheetOf(matchID, gameprint::SelectedCallable);
    return end == IDOK && request.called;
}

}  // namespace

// --- callable -------------------------------------------------------------------------

CCallTeamMatchesView::CCallTeamMatchesView(QWidget* parent) : CMatchesView(gamelist::Callable, parent)
{
    using namespace gamecmd;
    MapCommand(ID_GL_CALL, [this] { OnCallTeamMatches(); });
    // Disabled while a cell is being edited, as well as without a selection.
    MapUpdate(ID_GL_CALL,
              [this](CCmdUI* ui) { ui->Enable(!m_listCtrl.IsEditing() && !SelectedRecordIDs().isEmpty()); });
    MapCommand(ID_GL_DELETE_LINEUPS, [this] { OnDeleteLineups(); });
    MapUpdate(ID_GL_DELETE_LINEUPS, [this](CCmdUI* ui) { ui->Enable(zor::kit::HasSelectedRecord(m_listCtrl)); });
    connect(&m_listCtrl, &CListCtrl::itemDblClick, this, [this](const NMLISTVIEW& info) {
        // A double click beside the rows has no item (-1) and must not act on the rows still
        // selected.
        if (info.iItem >= 0)
            OnCallTeamMatches();
    });
}

void CCallTeamMatchesView::OnCallTeamMatches()
{
    const QList<long> ids = SelectedRecordIDs();
    // An open cell edit is stored first; if that fails, nothing is called and the user stays in
    // the list.
    if (ids.isEmpty() || !CommitEdit())
        return;
    // Several matches are called together without the dialog. CallSelected returns the ids that
    // are then selected in the current list, which may be fewer than were chosen here.
    if (ids.size() > 1) {
        const QList<long> called = zor::teammatch::CTeamMatchLists(teamViewDoc(this)).CallSelected(ids);
        if (CMatchesView* current = ListOf(Current))
            current->SelectGames(called);
        return;
    }
    if (!teamDrawReady(teamViewDoc(this), ids.first(), TeamDrawCheck::Started))
        return;
    // A single match goes through the dialog, after the draw check. The selection moves to the
    // current list only if the match was really called; ListOf may give null, in which case
    // nothing is selected.
    if (teamCalling(this, ids.first()))
        if (CMatchesView* current = ListOf(Current))
            current->SelectGames(ids);
}

void CCallTeamMatchesView::OnDeleteLineups()
{
    const QList<long> ids = SelectedRecordIDs();
    // As with calling, a cell edit that cannot be committed stops the command before anything is
    // deleted.
    if (ids.isEmpty() || !CommitEdit())
        return;
    zor::teammatch::CTeamMatchLists lists(teamViewDoc(this));
    lists.DeleteLineups(ids);
}

// --- current --------------------------------------------------------------------------

CCurrTeamMatchesView::CCurrTeamMatchesView(QWidget* parent) : CMatchesView(gamelist::Current, parent)
{
    using namespace gamecmd;
    MapCommand(ID_GL_ENTER_RESULT, [this] { OnEnterTeamResult(); });
    // The sheet takes one match, so the command is off for an empty or a multiple selection. A
    // double click does not pass through this state, which is why the handler tests the count
    // again.
    MapUpdate(ID_GL_ENTER_RESULT, [this](CCmdUI* ui) { ui->Enable(SelectedRecordIDs().size() == 1); });
    MapCommand(ID_GL_CHANGE_TABLE, [this] { OnChangeTeamTables(); });
    MapUpdate(ID_GL_CHANGE_TABLE, [this](CCmdUI* ui) { ui->Enable(SelectedRecordIDs().size() == 1); });
    connect(&m_listCtrl, &CListCtrl::itemDblClick, this, [this](const NMLISTVIEW& info) {
        if (info.iItem >= 0)
            OnEnterTeamResult();
    });
}

void CCurrTeamMatchesView::OnEnterTeamResult()
{
    const QList<long> ids = SelectedRecordIDs();
    if (ids.size() != 1 || !teamDrawReady(teamViewDoc(this), ids.first(), TeamDrawCheck::Started))
        return;
    // True after OK and after "Merken", so in both cases the match is looked up and selected in
    // the finished list.
    if (openTeamSheet(this, ids.first()))
        if (CMatchesView* finished = ListOf(Finished))
            finished->SelectGames(ids);
}

// Uses the same dialog as the first call. Its result is ignored, since no selection has to move to
// another list.
void CCurrTeamMatchesView::OnChangeTeamTables()
{
    const QList<long> ids = SelectedRecordIDs();
    if (ids.size() == 1 && teamDrawReady(teamViewDoc(this), ids.first(), TeamDrawCheck::Started))
        teamCalling(this, ids.first());
}

// --- finished -------------------------------------------------------------------------

CResultTeamMatchesView::CResultTeamMatchesView(QWidget* parent) : CMatchesView(gamelist::Finished, parent)
{
    using namespace gamecmd;
    MapCommand(ID_GL_ENTER_RESULT, [this] { OnEnterTeamResult(); });
    MapUpdate(ID_GL_ENTER_RESULT, [this](CCmdUI* ui) { ui->Enable(SelectedRecordIDs().size() == 1); });
    connect(&m_listCtrl, &CListCtrl::itemDblClick, this, [this](const NMLISTVIEW& info) {
        if (info.iItem >= 0)
            OnEnterTeamResult();
    });
}

void CResultTeamMatchesView::OnEnterTeamResult()
{
    const QList<long> ids = SelectedRecordIDs();
    // The draw check is looser here than in the current list: any status that is not null will do,
    // so results stay open to correction whatever state the competition is in. The result of the
    // sheet is ignored because the match is already in this list.
    if (ids.size() == 1 && teamDrawReady(teamViewDoc(this), ids.first(), TeamDrawCheck::AnyKnown))
        openTeamSheet(this, ids.first());
}
