/*
 * Binds the game list's commands to handlers and decides from list kind and selection when they
 * are enabled. A handler tests its own conditions again and, where it works on the rows, ends a
 * running cell edit with FinishEdit. It hands the game numbers to the classes that change the
 * document, then has the moved games selected in the sibling list of the same pane. Row order and
 * shown values are read before the change, since the rows may be gone afterwards. Answers that
 * need the document are kept in the host's KnownFacts under a text key until they are forgotten.
 */
#include "games/ui/GameListCommands.h"
#include "ResourceIds.h"

#include "games/CallFromList.h"
#include "games/CurrentListEdits.h"
#include "games/GameListCommandIds.h"
#include "games/results/FinishedGames.h"
#include "games/results/ResultListFile.h"
#include "games/ShownRows.h"
#include "games/TableBlocks.h"
#include "games/ui/GameListFilterBar.h"
#include "games/ui/GameListFreeTables.h"
#include "games/ui/GameListHost.h"
#include "games/ui/GameListPane.h"
#include "games/ui/GameListPrinting.h"
#include "games/ui/GameListRefresh.h"
#include "games/ui/GameListRowMenu.h"
#include "kit/ColumnModel.h"
#include "kit/CommandFacts.h"

#include "docview/CmdUI.h"
#include "document/DocServices.h"
#include "document/Services.h"
#include "document/ZorDoc.h"
#include "foundation/controls/RepListCtrl.h"
#include "drawfields/RoundExchange.h"
#include "matchadmin/MatchesAdmin.h"
#include "ui/CommandIds.h"
#include "ui/ListCtrl.h"

using gamelist::Callable;
using gamelist::Current;
using gamelist::Finished;
using gamelist::ListKind;

CGameListCommands::CGameListCommands(IGameListHost& host) : m_host(host)
{}

// The lambdas keep this object and the host by pointer, so both must live as long as the map can
// call them.
void CGameListCommands::MapCommands(const zor::kit::CommandMap& map)
{
    // Games are not added or duplicated here: they belong to the draw.
    for (unsigned id : {ID_RECORD_ADD, ID_EDIT_DUPLICATE}) {
        // The command is bound to an empty handler as well as switched off, so one that still
        // arrives here does nothing.
        map.command(id, [] {});
        map.update(id, [](CCmdUI* ui) { ui->Enable(false); });
    }
    for (unsigned id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE})
        map.update(id, [](CCmdUI* ui) { ui->Enable(false); });
    IGameListHost* v = &m_host;
    // Shared condition of the commands that take several games. It is copied into the update
    // lambdas, which run after this method has returned, so it holds the host pointer by value.
    auto oneOrMore = [v](CCmdUI* ui, ListKind kind) {
        ui->Enable(v->Kind() == kind && !v->IsTeam() && !v->List()->IsEditing() && !v->SelectedGames().isEmpty());
    };
    // "Löschen" is the list's own deletion, as the Delete key: calls taken back, results deleted.
    map.command(ID_RECORD_DELETE, [this, v] {
        if (v->Kind() == Current)
            OnTakeBack();
        else if (v->Kind() == Finished)
            OnDeleteResults();
    });
    // The callable list has nothing of its own to delete. For the other kinds the list's own kind
    // is passed, so the kind test in oneOrMore is always met and only team, edit and selection
    // decide.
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
        const QList<long> ids = v->SelectedGames();
        if (v->Kind() != Callable || ids.size() != 1) {
            ui->Enable(false);
            return;
        }
        // Read once for the game, then kept until the next change announcement.
        const long id = ids.first();
        // The key carries the game number, so selecting game 12 asks for "swap rounds 12" and
        // never gets the answer kept for another game.
        ui->Enable(v->KnownFacts().Get(QStringLiteral("swap rounds %1").arg(id),
                                       [v, id] { return CCallFromList(v->Doc()).CanSwapRounds(id); }));
    });
    map.command(ID_GL_TAKE_BACK, [this] { OnTakeBack(); });
    map.update(ID_GL_TAKE_BACK, [oneOrMore](CCmdUI* ui) { oneOrMore(ui, Current); });
    map.command(ID_GL_CHANGE_TABLE, [this] { OnChangeTable(); });
    map.update(ID_GL_CHANGE_TABLE,
               [v](CCmdUI* ui) { ui->Enable(v->Kind() == Current && !v->IsTeam() && v->SelectedGames().size() == 1); });
    map.command(ID_GL_BLOCK_TABLES, [this] { OnLockTables(); });
    // Free-table rows count too: their tables can be locked.
    map.update(ID_GL_BLOCK_TABLES, [this, v](CCmdUI* ui) {
        ui->Enable(v->Kind() == Current && !v->List()->IsEditing() && v->List()->GetSelectedCount() > 0 &&
                   !SelectedTableBlocked());
    });
    map.command(ID_GL_BLOCK_TABLES_DLG, [this] { OnBlockTables(); });
    map.command(ID_GL_DELETE_RESULTS, [this] { OnDeleteResults(); });
    map.update(ID_GL_DELETE_RESULTS, [oneOrMore](CCmdUI* ui) { oneOrMore(ui, Finished); });
    map.command(ID_GL_UNDO_RETIREMENT, [this] { OnUndoRetirement(); });
    map.update(ID_GL_UNDO_RETIREMENT, [v](CCmdUI* ui) {
        const int clicked = v->RowMenu().ClickedColumn();
        // A click in one of the two side columns gives 1 or 2; any other column gives 0, which
        // leaves the command off.
        const int side = clicked == gamelist::ColSide1 ? 1 : clicked == gamelist::ColSide2 ? 2 : 0;
        const QList<long> ids = v->SelectedGames();
        if (v->Kind() != Finished || ids.size() != 1 || side == 0) {
            ui->Enable(false);
            return;
        }
        // Only a side that has given up can take it back.
        const long id = ids.first();
        // Game and side are both in the key: "given up 12 1" and "given up 12 2" are separate
        // answers, because the two sides of a game can differ.
        ui->Enable(v->KnownFacts().Get(QStringLiteral("given up %1 %2").arg(QString::number(id), QString::number(side)),
                                       [v, id, side] { return SideHasGivenUp(v->Doc(), id, side); }));
    });
    map.command(ID_GL_SAVE_RESULTS, [this] { OnSaveResultList(); });
    map.update(ID_GL_SAVE_RESULTS, [v](CCmdUI* ui) { ui->Enable(v->Kind() == Finished); });
}

// ListOf returns null when the pane has no list of that kind; the operation itself is done by
// then, only the selection is left out.
void CGameListCommands::AfterMove(ListKind target, const QList<long>& ids)
{
    if (IGameListHost* v = m_host.Pane().ListOf(target))
        v->SelectGames(ids);
}

// Selection and printing use the list CallSelected returned, not the selection it was given, so a
// game that was not called gets no papers.
void CGameListCommands::OnCallGames()
{
    if (m_host.Kind() != Callable || !m_host.FinishEdit())
        return;
    const QList<long> called = CCallFromList(m_host.Doc()).CallSelected(m_host.SelectedGames());
    AfterMove(Current, called);
    m_host.Printing().PrintCalledPapers(called);
}

void CGameListCommands::OnTakeBack()
{
    if (m_host.Kind() != Current || !m_host.FinishEdit())
        return;
    const QList<long> ids = m_host.SelectedGames();
    // The row order has to be taken before TakeBack: SelectAfterRemoval works out from it where
    // the removed rows stood.
    const QList<long> before = m_host.RowIDs();
    const QList<long> taken = CCurrentListEdits(m_host.Doc()).TakeBack(ids, m_host.Shown().Of(ids));
    SelectAfterRemoval(before, taken);
    AfterMove(Callable, taken);
}

void CGameListCommands::SelectAfterRemoval(const QList<long>& before, const QList<long>& removed)
{
    if (removed.isEmpty())
        return;
    // Removed top down, the last one went from the index of the rows kept above it.
    int index = -1;
    // kept counts the remaining rows seen so far. With rows 10, 11, 12, 13, 14 and 11 and 13
    // removed, 11 sets index to 1 and 13 sets it to 2. The remaining rows are 10, 12, 14, so row 2
    // is game 14, the one that followed the last removed row.
    int kept = 0;
    for (long id : before) {
        if (removed.contains(id))
            index = kept;
        else
            ++kept;
    }
    // None of the removed games stood in this list, so its selection is left alone.
    if (index < 0)
        return;
    // The rows go with the announcement; a list that has not heard it yet reads the file now.
    for (long id : m_host.RowIDs())
        if (removed.contains(id)) {
            // One refill reads the whole list again, so the search ends at the first removed game
            // still shown.
            m_host.Refresh().Refill();
            break;
        }
    CRepListCtrl* list = m_host.List();
    const int count = list->GetItemCount();
    if (count == 0)
        return;
    // When the bottom row went, index equals the new row count: with 3 rows left and index 3, row
    // 2 is taken.
    const int row = qMin(index, count - 1);
    // Row -1 addresses all rows. The old selection is cleared first so that exactly one row is
    // selected at the end.
    list->SetItemState(-1, 0, LVIS_SELECTED);
    list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list->Geometry().EnsureVisible(row, false);
}

void CGameListCommands::OnChangeTable()
{
    const QList<long> ids = m_host.SelectedGames();
    if (m_host.Kind() != Current || ids.size() != 1 || !m_host.FinishEdit())
        return;
    bool print = false;
    const ShownGame shown = m_host.Shown().Of(ids.first());  // the row as the user saw it
    // ChangeTable runs before print is read, as it fills print through the pointer. Papers are
    // printed only if the change went through and print was set.
    if (CCurrentListEdits(m_host.Doc()).ChangeTable(ids.first(), &print, &shown) && print)
        m_host.Printing().PrintCalledPapers({ids.first()}, true);
}

void CGameListCommands::OnLockTables()
{
    if (m_host.Kind() != Current || !m_host.FinishEdit())
        return;
    m_host.FreeTables().LockSelected();
    // The lock is not announced: the command's state is read again.
    m_host.KnownFacts().Forget();
}

// Walks the selected rows and stops at the first blocked table, so a single blocked one switches
// the lock command off for the whole selection.
bool CGameListCommands::SelectedTableBlocked()
{
    CRepListCtrl* list = m_host.List();
    CZorDoc* d = m_host.Doc();
    if (!d)
        return false;
    // The second table column counts only while it is shown.
    const bool second = m_host.ListColumns().IsShown(gamelist::ColTable2);
    for (int row = list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list->GetNextItem(row, LVNI_SELECTED)) {
        // Text that is not a number becomes 0 here, and the test for table > 0 below skips it.
        QList<long> tables{m_host.CellOf(row, gamelist::ColTable1).toLong()};
        if (second)
            tables << m_host.CellOf(row, gamelist::ColTable2).toLong();
        for (long table : tables) {
            // Read once per table until the next change announcement.
            if (table > 0 && m_host.KnownFacts().Get(QStringLiteral("table blocked %1").arg(table), [d, table] {
                    CMatchesAdmin admin(d);
                    return admin.Tables().IsTableBlocked(int(table));
                }))
                return true;
        }
    }
    return false;
}

// Needs neither a certain list kind nor a selection: the request is filled from the document and
// stored only on OK, so cancelling stores nothing.
void CGameListCommands::OnBlockTables()
{
    CZorDoc* doc = m_host.Doc();
    if (!doc)
        return;
    gamelist::CTableBlocks blocks(doc);
    gamelist::BlockTablesRequest request = blocks.Read(false);
    if (zor::AskDialog(request) != IDOK)
        return;
    blocks.Store(request);
    // The current list shows the blocks: read again with its free tables' rows, its selection kept.
    if (IGameListHost* current = m_host.Pane().ListOf(Current)) {
        // Taken before Refill, because the rows are built anew there.
        const QList<long> ids = current->SelectedGames();
        current->Refresh().Refill();
        current->SelectGames(ids);
    }
}

void CGameListCommands::OnSwapRounds()
{
    const QList<long> ids = m_host.SelectedGames();
    if (m_host.Kind() != Callable || ids.size() != 1 || !m_host.FinishEdit() || !m_host.Doc())
        return;
    // Any other outcome leaves the list as it is, without a refill.
    if (CRoundExchange(m_host.Doc()).FromSelectedGame(ids.first()) == CRoundExchange::Outcome::Exchanged)
        m_host.Refresh().Refill();
}

// Deletes game by game and sorts the verdicts of DeleteRow: Deleted is collected, Stop ends the
// run, and any other value just goes on to the next game.
void CGameListCommands::OnDeleteResults()
{
    CZorDoc* d = m_host.Doc();
    if (m_host.Kind() != Finished || !m_host.FinishEdit() || !d)
        return;
    const QList<long> ids = m_host.SelectedGames();
    const QList<long> before = m_host.RowIDs();
    CResultDeletion deletion(d, nullptr, int(ids.size()));
    QList<long> deleted;
    bool stopped = false;
    {
        // The games are callable again: every list hears it once, the callable list with them selected.
        CUpdatesHeld held(d);
        for (long id : ids) {
            // Read while the updates are held, so games later in the run are still found with the
            // values the user saw.
            const ShownGame shown = m_host.Shown().Of(id);
            const int row = deletion.DeleteRow(id, &shown);
            if (row == CResultDeletion::Deleted)
                deleted << id;
            if (row == CResultDeletion::Stop) {
                // Games deleted before the stop stay deleted and are still selected in the
                // callable list below.
                stopped = true;
                break;
            }
        }
    }
    // The block above has closed and released held, so the lists have had their announcement
    // before rows are selected. Selecting inside the block would work on the old rows.
    if (deleted.isEmpty())
        return;
    // A stopped run leaves the selection as it is.
    if (!stopped)
        SelectAfterRemoval(before, deleted);
    AfterMove(Callable, deleted);
}

void CGameListCommands::OnUndoRetirement()
{
    const QList<long> ids = m_host.SelectedGames();
    if (m_host.Kind() != Finished || ids.size() != 1 || !m_host.FinishEdit())
        return;
    // The side under the click; any other column does nothing.
    const int clicked = m_host.RowMenu().ClickedColumn();
    // The same mapping as in the command's update callback; the handler does not rely on that
    // callback having run.
    const int side = clicked == gamelist::ColSide1 ? 1 : clicked == gamelist::ColSide2 ? 2 : 0;
    if (side == 0)
        return;
    ::UndoRetirement(m_host.Doc(), nullptr, ids.first(), side);
}

void CGameListCommands::OnSaveResultList()
{
    // The tests run from left to right, so the competition chooser opens only when all the others
    // hold. Cancelling it returns false and nothing is saved.
    if (m_host.Kind() != Finished || !m_host.FinishEdit() || !m_host.Doc() ||
        !m_host.FilterBar().OnCompetitionFilterChosen())
        return;
    // Names and criteria are read after the chooser, which has changed the filter state; read
    // earlier they would describe the previous choice.
    QStringList names;
    for (const auto& c : m_host.FilterBar().State().chosen)
        names << c.first.trimmed();
    CZorDoc* doc = m_host.Doc();
    CResultListFile(doc).Save(doc->Services().Shell(), m_host.Criteria(), names, m_host.ListColumns().Section());
}
