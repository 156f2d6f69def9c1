// The time plan's context menus of both lists, the game dropped on a list game,
// the blocked tables and the game window of a grid cell; its other commands
// are CTimePlanViewCommands.

#include "timeplan/ui/TimePlanView.h"
#include "kit/ui/ViewActivation.h"

#include "ResourceIds.h"
#include "stringids/timeplan.h"
#include "timeplan/GameWindow.h"
#include "timeplan/Legend.h"
#include "timeplan/ParticipantTexts.h"
#include "timeplan/SwissRoundCount.h"
#include "timeplan/TableBlocks.h"
#include "timeplan/TimePlanStore.h"
#include "timeplan/ui/TimeGridCtrl.h"
#include "timeplan/ui/TimePlanCompFilter.h"
#include "timeplan/ui/TimePlanGridEdits.h"
#include "timeplan/ui/TimePlanPrint.h"

#include "games/CompChoiceRequest.h"
#include "kit/PrintFunctions.h"
#include "printing/ui/ViewPrinting.h"
#include "ui/CommandIds.h"

#include "document/ZorDoc.h"
#include "drawfields/NumberRequest.h"
#include "drawfields/RoundExchange.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "docview/CmdUI.h"
#include "ui/CommandRouter.h"
#include "ui/ResourceScript.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

#include <algorithm>
#include <utility>

using namespace zor::timeplan;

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
        m_contextColumn = index.isValid() ? index.column() : 0;
    }
    QMenu menu(this);
    router->FillMenu(&menu, t->items.at(overGrid ? 0 : 1).items);
    router->UpdateAll();
    zor::kit::ExecViewPopup(&menu, event->globalPos(), this);
}

void CTimePlanView::DropOnListGame(long dragged, long target)
{
    CZorDoc* d = doc();
    if (!d || dragged == target)
        return;
    if (CRoundExchange(d).FromDroppedGame(dragged, target) != CRoundExchange::Outcome::Exchanged)
        return;
    Rebuild();
}

void CTimePlanView::OnBlockTables()
{
    CZorDoc* d = doc();
    if (!d)
        return;
    CTableBlocks blocks(d);
    BlockTablesRequest request = blocks.Read(true);
    if (zor::AskDialog(request) != IDOK)
        return;
    blocks.Store(request);
    m_model.RecolourBlocked(CTimePlanStore(d).ReadTables().disabled);
    showGrid();
}

void CTimePlanView::ShowGameWindow(int row, int column)
{
    CZorDoc* d = doc();
    if (!d || row < 0 || row >= m_model.RowCount() || column < 1 || column > m_model.ColumnCount())
        return;
    const long game = m_model.Cell(row, column).gameId;
    if (!game)
        return;
    if (!m_placeholders)
        m_placeholders = std::make_unique<CParticipantTexts>(d);
    GameWindowRequest request;
    if (!GameWindowRequest::Make(d, game, *m_placeholders, request))
        return;
    if (zor::AskDialog(request) == IDOK && request.remove)
        m_edits->RemoveGameFromTimePlan(game);
}
