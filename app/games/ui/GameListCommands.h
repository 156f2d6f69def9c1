#pragma once
#include "ui/UiOnly.h"
// The commands of the game lists that move games between them or change the
// games of a list: calling, taking back, changing and locking tables,
// swapping rounds, deleting results, undoing a retirement, saving the result
// list. The work is done by CCallFromList, CCurrentListEdits and the result
// classes; afterwards the moved games are selected in the list that shows them.
// Games are not deleted, added, duplicated or copied as rows: those commands
// stay off.

#include "games/GameListRules.h"
#include "kit/ui/CommandMap.h"

#include <QList>

class IGameListHost;

class CGameListCommands
{
public:
    explicit CGameListCommands(IGameListHost& host);

    void MapCommands(const zor::kit::CommandMap& map);

    void OnCallGames();
    void OnTakeBack();
    void OnChangeTable();
    void OnLockTables();
    // "Tische sperren...": the tables' blocks for the table allocation in the blocking dialog.
    void OnBlockTables();
    void OnSwapRounds();
    void OnDeleteResults();
    void OnUndoRetirement();
    void OnSaveResultList();
    // After an operation: the games selected in the list they moved to.
    void AfterMove(gamelist::ListKind target, const QList<long>& ids);
    // After a complete deletion run: the row now at the index the last removed
    // row had when it went (the last row when that is past the end) is selected
    // and focused. before: the list's rows when the run started.
    void SelectAfterRemoval(const QList<long>& before, const QList<long>& removed);

private:
    // A table of a selected row is blocked already (the lock command's state).
    bool SelectedTableBlocked();
    IGameListHost& m_host;
};
