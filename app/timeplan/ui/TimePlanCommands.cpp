// The commands of the time plan: their routing and enabling, the context
// menus of both lists, exchanging rounds and the Swiss round count.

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

void CTimePlanView::mapTimePlanCommands()
{
    MapCommand(ID_VIEW_REFRESH, [this] { OnRefresh(); });
    auto gridRows = [this] { return m_grid->SelectedRows(); };
    MapCommand(ID_TP_DELETE_TIMES, [this] {
        if (m_grid->hasFocus() || !m_grid->SelectedRows().isEmpty())
            m_edits->DeleteTimeRows(false);
    });
    MapUpdate(ID_TP_DELETE_TIMES, [gridRows](CCmdUI* ui) { ui->Enable(!gridRows().isEmpty()); });
    MapCommand(ID_TP_RELEASE_TABLES, [this] { m_edits->DeleteTimeRows(true); });
    MapUpdate(ID_TP_RELEASE_TABLES, [gridRows](CCmdUI* ui) { ui->Enable(!gridRows().isEmpty()); });
    MapCommand(ID_TP_INSERT_TIMES, [this, gridRows] {
        if (gridRows().size() == 1)
            m_edits->InsertStartTimes(gridRows().first());
    });
    MapUpdate(ID_TP_INSERT_TIMES, [gridRows](CCmdUI* ui) { ui->Enable(gridRows().size() == 1); });
    MapCommand(ID_TP_DUPLICATE_TIME, [this, gridRows] {
        if (gridRows().size() == 1)
            m_edits->DuplicateStartTime(gridRows().first());
    });
    MapUpdate(ID_TP_DUPLICATE_TIME, [gridRows](CCmdUI* ui) { ui->Enable(gridRows().size() == 1); });
    MapCommand(ID_TP_REMOVE_LIST_TIMES, [this] { m_edits->RemoveListTimes(); });
    MapUpdate(ID_TP_REMOVE_LIST_TIMES, [this](CCmdUI* ui) { ui->Enable(!SelectedRecordIDs().isEmpty()); });
    MapCommand(ID_TP_BLOCK_TABLE, [this] { m_edits->BlockTable(true, m_contextColumn); });
    MapCommand(ID_TP_UNBLOCK_TABLE, [this] { m_edits->BlockTable(false, m_contextColumn); });
    auto blockState = [this, gridRows](bool block) {
        const QList<int> rows = gridRows();
        const int c = m_contextColumn;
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
    MapCommand(ID_TP_LEGEND, [this] { OnEditLegend(); });
    MapCommand(ID_TP_BLOCK_TABLES, [this] { OnBlockTables(); });
    MapCommand(ID_TP_EQUAL_WIDTHS, [this] { OnEqualWidths(); });
    MapCommand(ID_TP_PRINT_PLAN, [this] { OnPrintout(false, false); });
    MapCommand(ID_TP_PREVIEW_PLAN, [this] { OnPrintout(false, true); });
    MapCommand(ID_TP_PRINT_MATRIX, [this] { OnPrintout(true, false); });
    MapCommand(ID_TP_PREVIEW_MATRIX, [this] { OnPrintout(true, true); });
    MapCommand(ID_FILE_PRINT,
               [this] { OnPrintout(m_printout && m_printout->GetMode() == CTimePlanPrint::Matrix, false, false); });
}

void CTimePlanView::OnPrintout(bool matrix, bool preview, bool chooser)
{
    CZorDoc* d = doc();
    if (!d)
        return;
    if (!m_printout)
        m_printout = std::make_unique<CTimePlanPrint>(d);
    if (!matrix && chooser) {
        CompetitionChoiceRequest request;
        request.doc = d;
        for (const long id : m_printout->Competitions())
            request.ids << int(id);
        if (zor::AskDialog(request) != IDOK)
            return;
        QList<long> ids;
        for (const int id : request.ids)
            ids << id;
        m_printout->SetCompetitions(ids);
    }
    m_printout->SetMode(matrix ? CTimePlanPrint::Matrix : CTimePlanPrint::Plan);
    m_printout->SetTwoTablesPerMatch(m_tablesPerMatch == 2);
    if (matrix) {
        // The grid as it is shown, and the legend of every competition.
        tpprint::MatrixGrid grid;
        for (int c = 1; c <= m_model.ColumnCount(); ++c)
            grid.tables << int(m_model.TableOfColumn(c));
        for (int r = 0; r < m_model.RowCount(); ++r) {
            grid.times << m_model.Row(r).text;
            QStringList cells;
            for (int c = 1; c <= m_model.ColumnCount(); ++c)
                cells << m_model.Cell(r, c).label;
            grid.cells << cells;
        }
        const LegendRequest legend = CTimePlanLegend(d).Read();
        QList<tpprint::LegendEntry> entries;
        for (qsizetype i = 0; i < legend.names.size(); ++i)
            entries << tpprint::LegendEntry{legend.abbreviations.value(i), legend.names.at(i)};
        m_printout->SetGrid(grid, entries);
    }
    // Nothing to print opens no dialog.
    if (!m_printout->HasContent())
        return;
    const unsigned command = m_printout->PrintCommand();
    zor::printing::CViewPrinting printing(this, m_printFunctions);
    if (preview)
        printing.Preview(*m_printout, command);
    else
        printing.Print(*m_printout, command, std::exchange(m_bPrintDirect, false));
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
        m_contextColumn = index.isValid() ? index.column() : 0;
    }
    QMenu menu(this);
    router->FillMenu(&menu, t->items.at(overGrid ? 0 : 1).items);
    router->UpdateAll();
    zor::kit::ExecViewPopup(&menu, event->globalPos(), this);
}

void CTimePlanView::OnExchangeRounds()
{
    CZorDoc* d = doc();
    const QList<long> games = SelectedRecordIDs();
    if (!d || games.size() != 1)
        return;
    // The exchange's commit tells every view.
    if (CRoundExchange(d).FromSelectedGame(games.first()) != CRoundExchange::Outcome::Exchanged)
        return;
    Rebuild();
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

void CTimePlanView::OnRoundCount()
{
    CZorDoc* d = doc();
    if (!d)
        return;
    // The competitions whose rounds change: the selected game's, else the chosen part, else the
    // chosen competition and every further part of the sub-competition box.
    QList<long> comps;
    const QList<long> games = SelectedRecordIDs();
    if (!games.isEmpty()) {
        CMatches2Set g(d, d->GetDatabase());
        g.m_strFilter = QStringLiteral("ID = %1").arg(games.first());
        g.Open();
        if (g.IsEOF() || g.m_PlayMode != PLAY_MODE_SWISS)
            return;
        comps << g.m_CompID;
    } else {
        comps = m_filter->ChosenForRounds();
    }
    // Only Swiss competitions have a round count to choose.
    comps.removeIf([d](long c) {
        CCompetitionsSet set(d, d->GetDatabase());
        set.m_strFilter = QStringLiteral("ID = %1").arg(c);
        set.Open();
        return set.IsEOF() || set.m_PlayMode != PLAY_MODE_SWISS;
    });
    if (comps.isEmpty())
        return;
    const long comp = comps.first();
    CSwissRoundCount rounds(d);
    const SwissRoundRange range = rounds.Range(comp);
    if (!range.found)
        return;
    NumberRequest request;
    request.kind = NumberRequest::SwissRounds;
    request.value = range.current;
    request.minimum = range.minimum;
    request.maximum = range.maximum;
    if (zor::AskDialog(request) != IDOK)
        return;
    bool anyChanged = false;
    // Each competition's rounds announce themselves; the views hear of them once.
    CUpdatesHeld held(d, this);
    for (long c : comps) {
        const SwissRoundRange own = rounds.Range(c);
        if (!own.found || own.current == request.value)
            continue;
        bool changed = false;
        if (!rounds.Apply(c, request.value, &changed))
            break;
        anyChanged = anyChanged || changed;
    }
    if (!anyChanged)
        return;
    Rebuild();
}

void CTimePlanView::OnEditLegend()
{
    CZorDoc* d = doc();
    if (!d)
        return;
    CTimePlanLegend legend(d);
    // Each showing reloads what is stored; "Übernehmen" stores, rebuilds and shows it again.
    for (;;) {
        LegendRequest request = legend.Read();
        if (zor::AskDialog(request) != LegendRequest::Apply || !legend.Store(request))
            return;
        readSettings();
        Rebuild();
    }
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

void CTimePlanView::OnEqualWidths()
{
    // The start-time column: the list without the focus takes the width of the other's.
    const int listTime = m_columns.IsShown(ColTime) ? m_columns.VisiblePos(ColTime) : -1;
    const QWidget* focus = QApplication::focusWidget();
    const bool gridFocus = focus && (focus == m_grid || m_grid->isAncestorOf(focus));
    if (listTime >= 0) {
        if (gridFocus)
            m_listCtrl.SetColumnWidth(listTime, m_grid->columnWidth(0));
        else
            m_grid->setColumnWidth(0, m_listCtrl.GetColumnWidth(listTime));
    }
    // The narrower of two paired list columns gets the width of the wider.
    auto pair = [this](int a, int b) {
        if (!m_columns.IsShown(a) || !m_columns.IsShown(b))
            return;
        const int pa = m_columns.VisiblePos(a);
        const int pb = m_columns.VisiblePos(b);
        const int width = std::max(m_listCtrl.GetColumnWidth(pa), m_listCtrl.GetColumnWidth(pb));
        m_listCtrl.SetColumnWidth(pa, width);
        m_listCtrl.SetColumnWidth(pb, width);
    };
    pair(ColSideA, ColSideB);
    if (m_tablesPerMatch > 1)
        pair(ColTable1, ColTable2);
    QList<int> widths;
    for (int c = 1; c < m_grid->columnCount(); ++c)
        widths << m_grid->columnWidth(c);
    if (const int width = OddColumnWidth(widths); width > 0)
        for (int c = 1; c < m_grid->columnCount(); ++c)
            m_grid->setColumnWidth(c, width);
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
