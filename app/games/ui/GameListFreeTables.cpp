#include "games/ui/GameListFreeTables.h"

#include "games/CurrentListEdits.h"
#include "games/GameColumns.h"
#include "games/ui/GameListHost.h"

#include "document/ZorDoc.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/util/Registry.h"
#include "kit/ColumnModel.h"
#include "kit/ListViewTypes.h"
#include "matchadmin/TableRoster.h"
#include "ui/ListCtrl.h"

CGameListFreeTables::CGameListFreeTables(IGameListHost& host) : m_host(host)
{}

void CGameListFreeTables::LockSelected()
{
    CRepListCtrl* list = m_host.List();
    QList<long> freeTables;
    for (int row = list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list->GetNextItem(row, LVNI_SELECTED))
        if (list->GetItemData(row) == 0)
            freeTables << m_host.CellOf(row, gamelist::ColTable1).toLong();
    CCurrentListEdits(m_host.Doc())
        .LockTables(m_host.SelectedGames(), m_host.ListColumns().IsShown(gamelist::ColTable2), freeTables);
    // Nothing is published: only the free-table rows show the lock.
    if (m_bShown) {
        const QList<long> selected = m_host.SelectedGames();
        AddRows();
        m_host.SelectGames(selected);
    }
}

void CGameListFreeTables::RemoveRows()
{
    CRepListCtrl* list = m_host.List();
    m_blocked.clear();
    // Only the current games show free tables: the other lists are not read row by row for them.
    if (m_host.Kind() != gamelist::Current)
        return;
    for (int row = list->GetItemCount() - 1; row >= 0; --row)
        if (list->GetItemData(row) == 0)
            list->DeleteItem(row);
}

void CGameListFreeTables::AddRows()
{
    RemoveRows();
    CZorDoc* d = m_host.Doc();
    if (m_host.Kind() != gamelist::Current || !d || !d->GetDatabase())
        return;
    m_bShown = CRegistry().GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("ShowFreeTables"), 0) != 0;
    if (!m_bShown || !m_host.ListColumns().IsShown(gamelist::ColTable1))
        return;
    CRepListCtrl* list = m_host.List();
    const int tablePos = m_host.ListColumns().VisiblePos(gamelist::ColTable1);
    // The rows the table search reads too: a table shown free and not red is one a call finds.
    for (const zor::matchadmin::FreeTable& free : zor::matchadmin::CTableRoster(d, d->GetDatabase()).FreeTables()) {
        const long table = free.number;
        // Among the games by table number.
        int row = 0;
        while (row < list->GetItemCount() && list->GetItemText(row, tablePos).toLong() < table &&
               list->GetItemText(row, tablePos).toLong() > 0)
            ++row;
        row = list->InsertItem(row, QString());
        list->SetItemData(row, 0);
        list->SetItemText(row, tablePos, QString::number(table));
        if (free.blocked)
            m_blocked << table;
    }
}
