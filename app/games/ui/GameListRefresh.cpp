#include "games/ui/GameListRefresh.h"

#include "games/ui/GameListFilterBar.h"
#include "games/ui/GameListFreeTables.h"
#include "games/ui/GameListHost.h"
#include "games/ui/GameListPane.h"
#include "kit/ui/ListSetRows.h"

#include "progress/MatchesAdminEx.h"
#include "progress/TableOccupationCheck.h"

#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/sets/MatchesExSet.h"
#include "ui/CommandIds.h"

CGameListRefresh::CGameListRefresh(IGameListHost& host) : m_host(host)
{}

void CGameListRefresh::MapCommands(const zor::kit::CommandMap& map)
{
    map.command(ID_VIEW_REFRESH, [this] { OnRefreshAll(); });
    map.update(ID_VIEW_REFRESH, [](CCmdUI* ui) { ui->Enable(true); });
}

void CGameListRefresh::OnRefreshAll()
{
    if (!m_host.FinishEdit())
        return;
    Refill();
    // Marks and counters that went wrong are mended; sound ones are left alone. The current list without a
    // filter has just read every game at a table, which the check would read again.
    if (CZorDoc* d = m_host.Doc()) {
        CMatchesExSet* set = m_host.GamesSet();
        if (set && set->IsOpen() && set->m_strFilter == gamelist::BaseCriteria(gamelist::Current)) {
            const auto read = zor::progress::GamesAtTables::Of(*set, m_filledAt.Key());
            CMatchesAdminEx(d).RepairTableOccupation(&read);
        } else {
            CMatchesAdminEx(d).RepairTableOccupation();
        }
    }
    // F5 shows the file in all three panes, each keeping its chosen games; a pane with an open row
    // (never the one pressed in) reads its rows once that row is closed and the pane activated.
    for (IGameListHost* v : m_host.Pane().Lists()) {
        if (v == &m_host)
            continue;
        if (v->IsEditing()) {
            v->Refresh().MarkForActivation();
            continue;
        }
        const QList<long> selected = v->SelectedGames();
        v->Refresh().Refill();
        v->SelectGames(selected);
    }
}

void CGameListRefresh::MarkForActivation()
{
    if (MayBeStale())
        m_refillWhenActivated = true;
}

void CGameListRefresh::Refill()
{
    using namespace gamelist;
    Filling();
    CGameListFilterBar& filterBar = m_host.FilterBar();
    filterBar.ForgetCurrentRounds();
    if (m_host.Kind() == Callable && (filterBar.State().flags & filter::CurrentRound)) {
        // Rows of a round no longer current must go: every row is made anew.
        const QList<long> selected = m_host.SelectedGames();
        m_host.List()->RemoveAllItems();
        m_host.RefillRows(true);
        m_host.SelectGames(selected);
        return;
    }
    m_host.FreeTables().RemoveRows();
    m_host.RefillRows(true);
    m_host.FreeTables().AddRows();
}

void CGameListRefresh::Filling()
{
    m_refillWhenActivated = false;
    if (const CMatchesExSet* set = m_host.GamesSet())
        m_filledAt.Keep(listview::ReadKeyOf(*set));
    else
        m_filledAt.Forget();
}

bool CGameListRefresh::MayBeStale() const
{
    const CMatchesExSet* set = m_host.GamesSet();
    return !set || m_gate.RefreshNeeded() || m_host.HintsWaiting() || !m_filledAt.IsCurrent(listview::ReadKeyOf(*set));
}

void CGameListRefresh::RefillIfMarked()
{
    if (!m_refillWhenActivated || m_host.IsEditing())
        return;
    m_refillWhenActivated = false;
    if (MayBeStale())
        Refill();
}

void CGameListRefresh::OnHint(long hint, const CHintObject* object)
{
    switch (m_gate.OnHint(hint, m_host.IsEditing())) {
    case gamelist::CRefreshGate::FillNow: m_host.RefreshRows(hint, object); break;
    case gamelist::CRefreshGate::Marked:
        // Joined with the hints marked before; a hint without named games names none.
        if (m_waitingHint == 0)
            m_waiting = object ? *object : CHintObject();
        else
            m_waiting.Join(object ? *object : CHintObject());
        m_waitingHint |= hint;
        break;
    case gamelist::CRefreshGate::Ignore: break;
    }
}

void CGameListRefresh::AfterEdit()
{
    const long hint = m_waitingHint;
    const CHintObject waiting = m_waiting;
    m_waitingHint = 0;
    m_waiting.Init();
    if (m_gate.TakeMark())
        m_host.RefreshRows(hint, &waiting);
}

void CGameListRefresh::DropWaiting()
{
    m_waitingHint = 0;
    m_waiting.Init();
    m_gate.TakeMark();
}
