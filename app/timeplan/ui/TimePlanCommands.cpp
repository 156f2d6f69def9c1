// The commands of the time plan: their routing and enabling, the context
// menus of both lists, exchanging rounds and the Swiss round count.

#include "timeplan/ui/TimePlanView.h"

#include "ResourceIds.h"
#include "StringIds.h"
#include "timeplan/SwissRoundCount.h"
#include "timeplan/ui/TimeGridCtrl.h"

#include "document/ZorDoc.h"
#include "drawfields/NumberRequest.h"
#include "drawfields/RoundExchange.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "docview/CmdUI.h"
#include "ui/CommandRouter.h"
#include "ui/ResourceScript.h"

#include <QContextMenuEvent>
#include <QMenu>

using namespace zor::timeplan;

namespace {

// The column a grid context menu was opened on (for the block commands).
int g_contextColumn = 0;

}  // namespace

void CTimePlanView::mapTimePlanCommands()
{
    MapCommand(ID_VIEW_REFRESH, [this] { OnRefresh(); });
    auto gridRows = [this] { return m_grid->SelectedRows(); };
    MapCommand(ID_TP_DELETE_TIMES, [this] {
        if (m_grid->hasFocus() || !m_grid->SelectedRows().isEmpty())
            DeleteTimeRows(false);
    });
    MapUpdate(ID_TP_DELETE_TIMES, [gridRows](CCmdUI* ui) { ui->Enable(!gridRows().isEmpty()); });
    MapCommand(ID_TP_RELEASE_TABLES, [this] { DeleteTimeRows(true); });
    MapUpdate(ID_TP_RELEASE_TABLES, [gridRows](CCmdUI* ui) { ui->Enable(!gridRows().isEmpty()); });
    MapCommand(ID_TP_INSERT_TIMES, [this, gridRows] {
        if (gridRows().size() == 1)
            InsertStartTimes(gridRows().first());
    });
    MapUpdate(ID_TP_INSERT_TIMES, [gridRows](CCmdUI* ui) { ui->Enable(gridRows().size() == 1); });
    MapCommand(ID_TP_DUPLICATE_TIME, [this, gridRows] {
        if (gridRows().size() == 1)
            DuplicateStartTime(gridRows().first());
    });
    MapUpdate(ID_TP_DUPLICATE_TIME, [gridRows](CCmdUI* ui) { ui->Enable(gridRows().size() == 1); });
    MapCommand(ID_TP_REMOVE_LIST_TIMES, [this] { RemoveListTimes(); });
    MapUpdate(ID_TP_REMOVE_LIST_TIMES, [this](CCmdUI* ui) { ui->Enable(!SelectedRecordIDs().isEmpty()); });
    MapCommand(ID_TP_BLOCK_TABLE, [this] { BlockTable(true, g_contextColumn); });
    MapCommand(ID_TP_UNBLOCK_TABLE, [this] { BlockTable(false, g_contextColumn); });
    auto blockState = [this, gridRows](bool block) {
        const QList<int> rows = gridRows();
        const int c = g_contextColumn;
        if (c < 1 || c > m_model.ColumnCount() || rows.size() > 1)
            return false;
        if (rows.size() == 1) {
            const int r = rows.first();
            if (!m_model.IsFree(r, c))
                return false;
            return block ? !m_model.IsBlocked(r, c) : m_model.IsBlocked(r, c);
        }
        const bool anyBlocked = [&] {
            for (int r = 0; r < m_model.RowCount(); ++r)
                if (m_model.IsBlocked(r, c))
                    return true;
            return false;
        }();
        return block ? !anyBlocked : anyBlocked || m_model.RowCount() == 0;
    };
    MapUpdate(ID_TP_BLOCK_TABLE, [blockState](CCmdUI* ui) { ui->Enable(blockState(true)); });
    MapUpdate(ID_TP_UNBLOCK_TABLE, [blockState](CCmdUI* ui) { ui->Enable(blockState(false)); });
    MapCommand(ID_TP_EXCHANGE_ROUNDS, [this] { OnExchangeRounds(); });
    MapUpdate(ID_TP_EXCHANGE_ROUNDS, [this](CCmdUI* ui) { ui->Enable(SelectedRecordIDs().size() == 1); });
    MapCommand(ID_TP_ROUND_COUNT, [this] { OnRoundCount(); });
    MapUpdate(ID_TP_ROUND_COUNT, [this](CCmdUI* ui) { ui->Enable(m_set != nullptr); });
}

void CTimePlanView::contextMenuEvent(QContextMenuEvent* event)
{
    zor::CommandRouter* router = zor::CommandRouter::Main();
    const zor::MenuTemplate* t = zor::Resources().FindMenu(IDR_TIMEPLAN_CONTEXT);
    if (!router || !t || t->items.size() < 2)
        return;
    const QPoint inGrid = m_grid->viewport()->mapFromGlobal(event->globalPos());
    const bool overGrid = m_grid->viewport()->rect().contains(inGrid);
    if (overGrid) {
        const QModelIndex index = m_grid->indexAt(inGrid);
        g_contextColumn = index.isValid() ? index.column() : 0;
    }
    QMenu menu(this);
    router->FillMenu(&menu, t->items.at(overGrid ? 0 : 1).items);
    router->UpdateAll();
    menu.exec(event->globalPos());
}

void CTimePlanView::OnExchangeRounds()
{
    CZorDoc* d = doc();
    const QList<long> games = SelectedRecordIDs();
    if (!d || games.size() != 1)
        return;
    if (CRoundExchange(d).FromSelectedGame(games.first()) != CRoundExchange::Outcome::Exchanged)
        return;
    Rebuild();
    // The other views learn of it as after a drop.
    d->ExecUpdateAllViews(this, hint::CallableList);
}

void CTimePlanView::DropOnListGame(long dragged, long target)
{
    CZorDoc* d = doc();
    if (!d || dragged == target)
        return;
    long hint = 0;
    if (CRoundExchange(d).FromDroppedGame(dragged, target, hint) != CRoundExchange::Outcome::Exchanged)
        return;
    Rebuild();
    d->ExecUpdateAllViews(this, hint ? hint : hint::CallableList);
}

void CTimePlanView::OnRoundCount()
{
    CZorDoc* d = doc();
    if (!d)
        return;
    long comp = 0;
    const QList<long> games = SelectedRecordIDs();
    if (!games.isEmpty()) {
        CMatches2Set g(d, d->GetDatabase());
        g.m_strFilter = QStringLiteral("ID = %1").arg(games.first());
        g.Open();
        if (g.IsEOF() || g.m_PlayMode != PLAY_MODE_SWISS)
            return;
        comp = g.m_CompID;
    } else {
        comp = m_selectedComp > 1 ? m_selectedComp : 0;
    }
    if (!comp)
        return;
    CSwissRoundCount rounds(d);
    const SwissRoundRange range = rounds.Range(comp);
    if (!range.found)
        return;
    NumberRequest request;
    request.kind = NumberRequest::SwissRounds;
    request.value = range.current;
    request.minimum = range.minimum;
    request.maximum = range.maximum;
    if (zor::AskDialog(request) != IDOK || request.value == range.current)
        return;
    bool changed = false;
    if (!rounds.Apply(comp, request.value, &changed) || !changed)
        return;
    Rebuild();
    d->ExecUpdateAllViews(this, hint::sender::TimePlan);
}
