/*
 * Carries out a drop according to source kind, target list and target row. Callable games are
 * called or swap rounds, current games change tables or are taken back, and finished games lose
 * their results. A branch that succeeds selects the games where they now stand and returns; a
 * branch that cannot act breaks out of the switch to the common end, which selects the dragged
 * rows in the source again.
 */
#include "games/ui/GameListDropping.h"

#include "games/CallFromList.h"
#include "games/GameColumns.h"
#include "games/GameDragDrop.h"
#include "games/ShownRows.h"
#include "games/ui/GameListHost.h"
#include "games/ui/GameListPrinting.h"
#include "games/ui/GameListRefresh.h"
#include "kit/ColumnModel.h"

#include "document/ZorDoc.h"
#include "drawfields/RoundExchange.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/vocab/UpdateHints.h"

namespace gamelist {

void DropGames(IGameListHost& source, IGameListHost* target, int targetRow, const QList<long>& dragged, int dragRow)
{
    CZorDoc* d = source.Doc();
    // FinishEdit stands last, so a running edit is ended only for a drop that passes the other
    // tests.
    if (!d || !target || dragged.isEmpty() || target->IsTeam() != source.IsTeam() || !source.FinishEdit())
        return;
    // The row's data is the game number and 0 for a free-table row. Without a row both values are
    // 0.
    const long targetID = targetRow >= 0 ? long(target->List()->GetItemData(targetRow)) : 0;
    const long targetTable = targetRow >= 0 ? target->CellOf(targetRow, ColTable1).trimmed().toLong() : 0;
    const int tablesPerGame = source.ListColumns().IsShown(ColTable2) ? 2 : 1;
    CGameListDrop drop(d);
    switch (source.Kind()) {
    case Callable: {
        if (target == &source) {
            // Onto another game of its group: the two rounds change places.
            if (targetRow < 0 || dragged.size() != 1 || targetID <= 0 || targetID == dragged.first() ||
                !CCallFromList(d).CanSwapRounds(dragged.first()))
                break;
            // The exchange's commit tells every list.
            CRoundExchange(d).FromDroppedGame(dragged.first(), targetID);
            source.SelectGames(dragged);
            return;
        }
        if (target->Kind() != Current)
            break;
        QList<long> called;
        // The free area names no table, so CallIntoFreeArea reports which games it called; on a
        // row the call counts for all dragged games or for none.
        if (targetRow < 0)
            called = drop.CallIntoFreeArea(dragged, tablesPerGame);
        else if (drop.CallOntoTable(dragged, targetTable, tablesPerGame) == CGameListDrop::Outcome::Done)
            called = dragged;
        if (called.isEmpty())
            break;
        target->SelectGames(called);
        target->Printing().PrintCalledPapers(called);
        return;
    }
    case Current: {
        if (target == &source) {
            // Letting go over the row where the drag began changes nothing.
            if (targetRow < 0 || targetRow == dragRow)
                break;
            // A row with a game swaps tables with it; a free-table row has no game, so the dragged
            // games move to its table.
            const CGameListDrop::Outcome done = targetID > 0 ? drop.SwapTables(dragged, targetID)
                                                             : drop.MoveToTable(dragged, targetTable, tablesPerGame);
            if (done == CGameListDrop::Outcome::Done) {
                // Refilled first, so the selection is made on the rows in their new places.
                source.Refresh().Refill();
                source.SelectGames(dragged);
                return;
            }
            break;
        }
        if (target->Kind() != Callable)
            break;
        const QList<long> taken = drop.TakeBack(dragged, source.Shown().Of(dragged));
        if (taken.isEmpty())
            break;
        target->SelectGames(taken);
        return;
    }
    case Finished: {
        if (target->Kind() != Callable)
            break;
        const QList<long> deleted = drop.DeleteResults(dragged, source.Shown().Of(dragged));
        if (deleted.isEmpty())
            break;
        target->SelectGames(deleted);
        return;
    }
    }
    // Nothing happened: the dragged rows stay selected.
    source.SelectGames(dragged);
}

}  // namespace gamelist
