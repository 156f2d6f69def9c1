#pragma once
#include "ui/UiOnly.h"
// The free-table rows of the current list ("ViewMatches"/"ShowFreeTables"):
// one row without a game per free table, among the games by table number; a
// blocked free table shows red. Locking the selected tables takes the games'
// tables and the free rows' tables.

#include <QList>

class IGameListHost;

class CGameListFreeTables
{
public:
    explicit CGameListFreeTables(IGameListHost& host);

    // Free tables as rows of the current list.
    bool Shown() const { return m_bShown; }
    bool Blocked(long table) const { return m_blocked.contains(table); }
    void RemoveRows();
    void AddRows();
    void LockSelected();

private:
    IGameListHost& m_host;
    bool m_bShown = false;
    QList<long> m_blocked;  // of the free-table rows shown
};
