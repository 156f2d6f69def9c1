// What a list does with games dropped on itself or on a sibling list: the
// decisions are CGameListDrop's (core); here the rows are read and the moved
// games selected in the list that shows them afterwards.

#include "games/ui/MatchesView.h"

#include "games/CallFromList.h"
#include "games/GameDragDrop.h"

#include "document/ZorDoc.h"
#include "drawfields/RoundExchange.h"
#include "foundation/vocab/UpdateHints.h"

using namespace gamelist;

void CMatchesView::DropGames(CMatchesView* target, int targetRow, const QList<long>& dragged, int dragRow)
{
    CZorDoc* d = doc();
    if (!d || !target || dragged.isEmpty() || target->m_bTeam != m_bTeam || !CommitEdit())
        return;
    const long targetID = targetRow >= 0 ? long(target->m_listCtrl.GetItemData(targetRow)) : 0;
    const long targetTable = targetRow >= 0 ? target->CellOf(targetRow, ColTable1).trimmed().toLong() : 0;
    const int tablesPerGame = m_columns.IsShown(ColTable2) ? 2 : 1;
    CGameListDrop drop(d);
    switch (m_kind) {
    case Callable: {
        if (target == this) {
            // Onto another game of its group: the two rounds change places.
            if (targetRow < 0 || dragged.size() != 1 || targetID <= 0 || targetID == dragged.first() ||
                !CCallFromList(d).CanSwapRounds(dragged.first()))
                break;
            // The exchange's commit tells every list.
            CRoundExchange(d).FromDroppedGame(dragged.first(), targetID);
            SelectGames(dragged);
            return;
        }
        if (target->m_kind != Current)
            break;
        QList<long> called;
        if (targetRow < 0)
            called = drop.CallIntoFreeArea(dragged);
        else if (drop.CallOntoTable(dragged, targetTable, tablesPerGame) == CGameListDrop::Outcome::Done)
            called = dragged;
        if (called.isEmpty())
            break;
        target->SelectGames(called);
        target->PrintCalledPapers(called);
        return;
    }
    case Current: {
        if (target == this) {
            if (targetRow < 0 || targetRow == dragRow)
                break;
            const CGameListDrop::Outcome done = targetID > 0 ? drop.SwapTables(dragged, targetID)
                                                             : drop.MoveToTable(dragged, targetTable, tablesPerGame);
            if (done == CGameListDrop::Outcome::Done) {
                refill();
                SelectGames(dragged);
                return;
            }
            break;
        }
        if (target->m_kind != Callable)
            break;
        const QList<long> taken = drop.TakeBack(dragged, ShownRows(dragged));
        if (taken.isEmpty())
            break;
        target->SelectGames(taken);
        return;
    }
    case Finished: {
        if (target->m_kind != Callable)
            break;
        const QList<long> deleted = drop.DeleteResults(dragged, ShownRows(dragged));
        if (deleted.isEmpty())
            break;
        target->SelectGames(deleted);
        return;
    }
    }
    // Nothing happened: the dragged rows stay selected.
    SelectGames(dragged);
}
