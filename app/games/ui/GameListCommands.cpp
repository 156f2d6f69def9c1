#include "games/ui/GameListCommands.h"
#include "ResourceIds.h"

#include "games/CallFromList.h"
#include "games/CurrentListEdits.h"
#include "games/GameListCommandIds.h"
#include "games/results/FinishedGames.h"
#include "games/results/ResultListFile.h"
#include "games/ui/MatchesView.h"

#include "docview/CmdUI.h"
#include "document/DocServices.h"
#include "document/Services.h"
#include "document/ZorDoc.h"
#include "drawfields/RoundExchange.h"
#include "ui/CommandIds.h"
#include "ui/ListCtrl.h"

using gamelist::Callable;
using gamelist::Current;
using gamelist::Finished;
using gamelist::ListKind;

CGameListCommands::CGameListCommands(CMatchesView& view) : m_view(view)
{}

void CGameListCommands::MapCommands(const zor::kit::CommandMap& map)
{
    // Games are not added or duplicated here: they belong to the draw.
    for (unsigned id : {ID_RECORD_ADD, ID_EDIT_DUPLICATE}) {
        map.command(id, [] {});
        map.update(id, [](CCmdUI* ui) { ui->Enable(false); });
    }
    for (unsigned id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE})
        map.update(id, [](CCmdUI* ui) { ui->Enable(false); });
    CMatchesView* v = &m_view;
    auto oneOrMore = [v](CCmdUI* ui, ListKind kind) {
        ui->Enable(v->Kind() == kind && !v->IsTeam() && !v->GetList()->IsEditing() &&
                   !v->SelectedRecordIDs().isEmpty());
    };
    // "Löschen" is the list's own deletion, as the Delete key: calls taken back, results deleted.
    map.command(ID_RECORD_DELETE, [this, v] {
        if (v->Kind() == Current)
            OnTakeBack();
        else if (v->Kind() == Finished)
            OnDeleteResults();
    });
    map.update(ID_RECORD_DELETE, [v, oneOrMore](CCmdUI* ui) {
        if (v->Kind() == Callable)
            ui->Enable(false);
        else
            oneOrMore(ui, v->Kind());
    });
    map.command(ID_GL_CALL, [this] { OnCallGames(); });
    map.update(ID_GL_CALL, [oneOrMore](CCmdUI* ui) { oneOrMore(ui, Callable); });
    map.command(ID_GL_SWAP_ROUNDS, [this] { OnSwapRounds(); });
    map.update(ID_GL_SWAP_ROUNDS, [v](CCmdUI* ui) {
        const QList<long> ids = v->SelectedRecordIDs();
        if (v->Kind() != Callable || ids.size() != 1) {
            ui->Enable(false);
            return;
        }
        // Read once for the game, then kept until the next change announcement.
        const long id = ids.first();
        ui->Enable(v->CommandFacts().Get(QStringLiteral("swap rounds %1").arg(id),
                                         [v, id] { return CCallFromList(v->Doc()).CanSwapRounds(id); }));
    });
    map.command(ID_GL_TAKE_BACK, [this] { OnTakeBack(); });
    map.update(ID_GL_TAKE_BACK, [oneOrMore](CCmdUI* ui) { oneOrMore(ui, Current); });
    map.command(ID_GL_CHANGE_TABLE, [this] { OnChangeTable(); });
    map.update(ID_GL_CHANGE_TABLE, [v](CCmdUI* ui) {
        ui->Enable(v->Kind() == Current && !v->IsTeam() && v->SelectedRecordIDs().size() == 1);
    });
    map.command(ID_GL_BLOCK_TABLES, [this] { OnLockTables(); });
    // Free-table rows count too: their tables can be locked.
    map.update(ID_GL_BLOCK_TABLES, [v](CCmdUI* ui) {
        ui->Enable(v->Kind() == Current && !v->IsTeam() && !v->GetList()->IsEditing() &&
                   v->GetList()->GetSelectedCount() > 0);
    });
    map.command(ID_GL_DELETE_RESULTS, [this] { OnDeleteResults(); });
    map.update(ID_GL_DELETE_RESULTS, [oneOrMore](CCmdUI* ui) { oneOrMore(ui, Finished); });
    map.command(ID_GL_UNDO_RETIREMENT, [this] { OnUndoRetirement(); });
    map.update(ID_GL_UNDO_RETIREMENT, [v](CCmdUI* ui) {
        const int clicked = v->RowMenu().ClickedColumn();
        ui->Enable(v->Kind() == Finished && v->SelectedRecordIDs().size() == 1 &&
                   (clicked == gamelist::ColSide1 || clicked == gamelist::ColSide2));
    });
    map.command(ID_GL_SAVE_RESULTS, [this] { OnSaveResultList(); });
    map.update(ID_GL_SAVE_RESULTS, [v](CCmdUI* ui) { ui->Enable(v->Kind() == Finished); });
}

void CGameListCommands::AfterMove(ListKind target, const QList<long>& ids)
{
    if (CMatchesView* v = m_view.ListOf(target))
        v->SelectGames(ids);
}

void CGameListCommands::OnCallGames()
{
    if (m_view.Kind() != Callable || !m_view.CommitEdit())
        return;
    const QList<long> called = CCallFromList(m_view.Doc()).CallSelected(m_view.SelectedRecordIDs());
    AfterMove(Current, called);
    m_view.Printing().PrintCalledPapers(called);
}

void CGameListCommands::OnTakeBack()
{
    if (m_view.Kind() != Current || !m_view.CommitEdit())
        return;
    const QList<long> ids = m_view.SelectedRecordIDs();
    AfterMove(Callable, CCurrentListEdits(m_view.Doc()).TakeBack(ids, m_view.Shown().Of(ids)));
}

void CGameListCommands::OnChangeTable()
{
    const QList<long> ids = m_view.SelectedRecordIDs();
    if (m_view.Kind() != Current || ids.size() != 1 || !m_view.CommitEdit())
        return;
    bool print = false;
    const ShownGame shown = m_view.Shown().Of(ids.first());  // the row as the user saw it
    if (CCurrentListEdits(m_view.Doc()).ChangeTable(ids.first(), &print, &shown) && print)
        m_view.Printing().PrintCalledPapers({ids.first()}, true);
}

void CGameListCommands::OnLockTables()
{
    if (m_view.Kind() != Current || !m_view.CommitEdit())
        return;
    m_view.FreeTables().LockSelected();
}

void CGameListCommands::OnSwapRounds()
{
    const QList<long> ids = m_view.SelectedRecordIDs();
    if (m_view.Kind() != Callable || ids.size() != 1 || !m_view.CommitEdit() || !m_view.Doc())
        return;
    if (CRoundExchange(m_view.Doc()).FromSelectedGame(ids.first()) == CRoundExchange::Outcome::Exchanged)
        m_view.Refresh().Refill();
}

void CGameListCommands::OnDeleteResults()
{
    CZorDoc* d = m_view.Doc();
    if (m_view.Kind() != Finished || !m_view.CommitEdit() || !d)
        return;
    const QList<long> ids = m_view.SelectedRecordIDs();
    CResultDeletion deletion(d, nullptr, int(ids.size()));
    QList<long> deleted;
    {
        // The games are callable again: every list hears it once, the callable list with them selected.
        CUpdatesHeld held(d);
        for (long id : ids) {
            const ShownGame shown = m_view.Shown().Of(id);
            const int row = deletion.DeleteRow(id, &shown);
            if (row == CResultDeletion::Deleted)
                deleted << id;
            if (row == CResultDeletion::Stop)
                break;
        }
    }
    if (deleted.isEmpty())
        return;
    AfterMove(Callable, deleted);
}

void CGameListCommands::OnUndoRetirement()
{
    const QList<long> ids = m_view.SelectedRecordIDs();
    if (m_view.Kind() != Finished || ids.size() != 1 || !m_view.CommitEdit())
        return;
    // The side under the click; any other column does nothing.
    const int clicked = m_view.RowMenu().ClickedColumn();
    const int side = clicked == gamelist::ColSide1 ? 1 : clicked == gamelist::ColSide2 ? 2 : 0;
    if (side == 0)
        return;
    ::UndoRetirement(m_view.Doc(), nullptr, ids.first(), side);
}

void CGameListCommands::OnSaveResultList()
{
    if (m_view.Kind() != Finished || !m_view.CommitEdit() || !m_view.Doc() ||
        !m_view.FilterBar().OnCompetitionFilterChosen())
        return;
    QStringList names;
    for (const auto& c : m_view.FilterBar().State().chosen)
        names << c.first.trimmed();
    CZorDoc* doc = m_view.Doc();
    CResultListFile(doc).Save(doc->Services().Shell(), m_view.Criteria(), names, m_view.Columns().Section());
}
