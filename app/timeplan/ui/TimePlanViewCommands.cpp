// The time plan's commands: their routing and enabling, the printouts,
// exchanging rounds, the Swiss round count, the legend, the blocked tables and
// the column widths.

#include "timeplan/ui/TimePlanViewCommands.h"

#include "ResourceIds.h"
#include "timeplan/Legend.h"
#include "timeplan/SwissRoundCount.h"
#include "timeplan/TimePlanStore.h"
#include "games/TableBlocks.h"
#include "timeplan/ui/TimeGridCtrl.h"
#include "timeplan/ui/TimePlanCompFilter.h"
#include "timeplan/ui/TimePlanGridEdits.h"
#include "timeplan/ui/TimePlanPrint.h"
#include "timeplan/ui/TimePlanHost.h"
#include "timeplan/ui/LegendDlg.h"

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
#include "port/UiPort.h"
#include "docview/CmdUI.h"

#include <QApplication>

#include <algorithm>
#include <utility>

using namespace zor::timeplan;
using gamelist::BlockTablesRequest;
using gamelist::CTableBlocks;

// The handlers registered here capture this object, so it has to stay at its address for as long
// as the map can call them; the view holds it through a unique_ptr.
CTimePlanViewCommands::CTimePlanViewCommands(ITimePlanHost& view, const zor::kit::CommandMap& map)
    : m_view(view), m_map(map)
{
    mapCommands();
}

// Null as long as OnEditLegend has not created the window, so a caller has to test the result.
CLegendDlg* CTimePlanViewCommands::LegendWindow() const
{
    return m_legendDlg.data();
}

CTimePlanViewCommands::~CTimePlanViewCommands()
{
    // The legend goes with the view (its "Übernehmen" calls back here).
    delete m_legendDlg.data();
}

// Where a command depends on focus or selection, its handler tests the same condition as its
// update. A command that arrives without a fresh update therefore still does nothing when the
// condition fails.
void CTimePlanViewCommands::mapCommands()
{
    m_map.command(ID_VIEW_REFRESH, [this] { m_view.OnRefresh(); });
    // Asks the grid at each call instead of keeping a list, so handlers and updates see the
    // selection of that moment.
    auto gridRows = [this] { return m_view.Grid().Ctrl()->SelectedRows(); };
    // The commands of each list need its focus (or its open context menu).
    auto gridFocused = [this] { return m_view.FocusedPart() == ITimePlanHost::Focus::Grid; };
    auto listFocused = [this] { return m_view.FocusedPart() == ITimePlanHost::Focus::List; };
    // Deleting times and releasing tables run through the same edit and differ only in its flag:
    // false here, true for ID_TP_RELEASE_TABLES.
    m_map.command(ID_TP_DELETE_TIMES, [this, gridFocused, gridRows] {
        if (gridFocused() && !gridRows().isEmpty())
            m_view.Edits().DeleteTimeRows(false);
    });
    m_map.update(ID_TP_DELETE_TIMES,
                 [gridFocused, gridRows](CCmdUI* ui) { ui->Enable(gridFocused() && !gridRows().isEmpty()); });
    m_map.command(ID_TP_RELEASE_TABLES, [this, gridFocused, gridRows] {
        if (gridFocused() && !gridRows().isEmpty())
            m_view.Edits().DeleteTimeRows(true);
    });
    m_map.update(ID_TP_RELEASE_TABLES,
                 [gridFocused, gridRows](CCmdUI* ui) { ui->Enable(gridFocused() && !gridRows().isEmpty()); });
    // Exactly one row is required, since the edit takes a single row to work from and first() must
    // not be called on an empty selection.
    m_map.command(ID_TP_INSERT_TIMES, [this, gridFocused, gridRows] {
        if (gridFocused() && gridRows().size() == 1)
            m_view.Edits().InsertStartTimes(gridRows().first());
    });
    m_map.update(ID_TP_INSERT_TIMES,
                 [gridFocused, gridRows](CCmdUI* ui) { ui->Enable(gridFocused() && gridRows().size() == 1); });
    m_map.command(ID_TP_DUPLICATE_TIME, [this, gridFocused, gridRows] {
        if (gridFocused() && gridRows().size() == 1)
            m_view.Edits().DuplicateStartTime(gridRows().first());
    });
    m_map.update(ID_TP_DUPLICATE_TIME,
                 [gridFocused, gridRows](CCmdUI* ui) { ui->Enable(gridFocused() && gridRows().size() == 1); });
    m_map.command(ID_TP_REMOVE_LIST_TIMES, [this, listFocused] {
        if (listFocused() && !m_view.SelectedGames().isEmpty())
            m_view.Edits().RemoveListTimes();
    });
    m_map.update(ID_TP_REMOVE_LIST_TIMES,
                 [this, listFocused](CCmdUI* ui) { ui->Enable(listFocused() && !m_view.SelectedGames().isEmpty()); });
    m_map.command(ID_TP_BLOCK_TABLE, [this] { m_view.Edits().BlockTable(true, m_view.Grid().ContextColumn()); });
    m_map.command(ID_TP_UNBLOCK_TABLE, [this] { m_view.Edits().BlockTable(false, m_view.Grid().ContextColumn()); });
    // Decides for both commands whether the context column can be blocked (true) or unblocked
    // (false), so the two are not enabled together. With no row chosen in column 3 and a table
    // record that reads Blocked, blockState(true) gives false and blockState(false) gives true;
    // without a record both give false.
    auto blockState = [this, gridRows](bool block) {
        const QList<int> rows = gridRows();
        const int c = m_view.Grid().ContextColumn();
        const CTimeGrid& model = m_view.Grid().Model();
        // Column 0 holds the start times and tables run from 1 to ColumnCount() inclusive. The
        // range is tested before the model is asked about the column; with several rows chosen
        // neither command is offered.
        if (c < 1 || c > model.ColumnCount() || rows.size() > 1)
            return false;
        if (rows.size() == 1) {
            const int r = rows.first();
            // A cell that is not free can be neither blocked nor unblocked, so both commands go
            // grey on it.
            if (!model.IsFree(r, c))
                return false;
            return block ? !model.IsBlocked(r, c) : model.IsBlocked(r, c);
        }
        // No row chosen: the table's record as last read.
        switch (model.RecordOf(model.TableOfColumn(c))) {
        case CTimeGrid::TableRecord::None: return false;
        case CTimeGrid::TableRecord::Blocked: return !block;
        case CTimeGrid::TableRecord::Free: return block;
        }
        return false;
    };
    m_map.update(ID_TP_BLOCK_TABLE, [blockState](CCmdUI* ui) { ui->Enable(blockState(true)); });
    m_map.update(ID_TP_UNBLOCK_TABLE, [blockState](CCmdUI* ui) { ui->Enable(blockState(false)); });
    m_map.command(ID_TP_EXCHANGE_ROUNDS, [this, listFocused] {
        if (listFocused() && CanExchangeRounds())
            OnExchangeRounds();
    });
    m_map.update(ID_TP_EXCHANGE_ROUNDS,
                 [this, listFocused](CCmdUI* ui) { ui->Enable(listFocused() && CanExchangeRounds()); });
    m_map.command(ID_TP_ROUND_COUNT, [this] { OnRoundCount(); });
    // A selected game of a Swiss stage, or a Swiss competition or part chosen in the bar.
    m_map.update(ID_TP_ROUND_COUNT, [this](CCmdUI* ui) {
        // Only the first selected game counts, as in OnRoundCount. The empty test comes first
        // because first() needs an element.
        const QList<long> games = m_view.SelectedGames();
        ui->Enable((!games.isEmpty() && m_view.PlayModeOfGame(games.first()) == PLAY_MODE_SWISS) ||
                   m_view.Filter().SelectedPlayMode() == PLAY_MODE_SWISS);
    });
    m_map.command(ID_TP_LEGEND, [this] { OnEditLegend(); });
    m_map.command(ID_TP_BLOCK_TABLES, [this] { OnBlockTables(); });
    m_map.command(ID_TP_EQUAL_WIDTHS, [this] { OnEqualWidths(); });
    m_map.command(ID_TP_PRINT_PLAN, [this] { OnPrintout(false, false); });
    m_map.command(ID_TP_PREVIEW_PLAN, [this] { OnPrintout(false, true); });
    m_map.command(ID_TP_PRINT_MATRIX, [this] { OnPrintout(true, false); });
    m_map.command(ID_TP_PREVIEW_MATRIX, [this] { OnPrintout(true, true); });
    // Plain printing repeats the mode of the last printout and skips the choice of competitions.
    // Before the first printout m_printout is null, and the plan is taken.
    m_map.command(ID_FILE_PRINT,
                  [this] { OnPrintout(m_printout && m_printout->GetMode() == CTimePlanPrint::Matrix, false, false); });
}

// One print object is made on first use and kept, so the chosen competitions and the mode carry
// over to the next call. Mode, table flag and, for the matrix, the grid are set before HasContent
// is asked, because the answer has to concern the printout about to be made.
void CTimePlanViewCommands::OnPrintout(bool matrix, bool preview, bool chooser)
{
    CZorDoc* d = m_view.doc();
    if (!d)
        return;
    if (!m_printout)
        m_printout = std::make_unique<CTimePlanPrint>(d);
    if (!matrix && chooser) {
        CompetitionChoiceRequest request;
        request.doc = d;
        // The dialog opens with the competitions chosen last time. Cancelling returns before
        // anything is set, so the earlier choice and mode stay as they were.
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
    m_printout->SetTwoTablesPerMatch(m_view.TablesPerMatch() == 2);
    if (matrix) {
        // The grid as it is shown, and the legend of every competition.
        tpprint::MatrixGrid grid;
        // Table columns count from 1, rows from 0. Each row's cells are added in the same column
        // order as grid.tables, so with three tables columns 1 to 3 land at indexes 0 to 2 in both
        // lists; changing one loop alone would put labels under the wrong table.
        const CTimeGrid& model = m_view.Grid().Model();
        for (int c = 1; c <= model.ColumnCount(); ++c)
            grid.tables << int(model.TableOfColumn(c));
        for (int r = 0; r < model.RowCount(); ++r) {
            grid.times << model.Row(r).text;
            QStringList cells;
            for (int c = 1; c <= model.ColumnCount(); ++c)
                cells << model.Cell(r, c).label;
            grid.cells << cells;
        }
        const LegendRequest legend = CTimePlanLegend(d).Read();
        QList<tpprint::LegendEntry> entries;
        // The names set the number of entries. value() gives an empty abbreviation when that list
        // is shorter, where at() would run past its end.
        for (qsizetype i = 0; i < legend.names.size(); ++i)
            entries << tpprint::LegendEntry{legend.abbreviations.value(i), legend.names.at(i)};
        m_printout->SetGrid(grid, entries);
    }
    // Nothing to print opens no dialog.
    if (!m_printout->HasContent())
        return;
    const unsigned command = m_printout->PrintCommand();
    zor::printing::CViewPrinting printing(&m_view.Window(), m_view.PrintFunctions());
    // TakePrintDirect is called only in the branch that really prints; a preview leaves it alone.
    if (preview)
        printing.Preview(*m_printout, command);
    else
        printing.Print(*m_printout, command, m_view.TakePrintDirect());
}

// Needs exactly one selected game. The update asks this repeatedly, so the store's answer goes
// through m_facts; the key carries the game's ID, which keeps the answers of different games
// apart.
bool CTimePlanViewCommands::CanExchangeRounds()
{
    const QList<long> games = m_view.SelectedGames();
    CZorDoc* d = m_view.doc();
    if (!d || games.size() != 1)
        return false;
    const long game = games.first();
    return m_facts.Get(QStringLiteral("exchange %1").arg(game),
                       [d, game] { return CTimePlanStore(d).RoundsExchangeable(game); });
}

// Any outcome other than Exchanged leaves the plan as it is shown, without a rebuild.
void CTimePlanViewCommands::OnExchangeRounds()
{
    CZorDoc* d = m_view.doc();
    const QList<long> games = m_view.SelectedGames();
    if (!d || games.size() != 1)
        return;
    // The exchange's commit tells every view.
    if (CRoundExchange(d).FromSelectedGame(games.first()) != CRoundExchange::Outcome::Exchanged)
        return;
    m_view.Rebuild();
}

// Gathers the competitions, drops those that are not Swiss, asks for one number and applies it to
// each that remains. A selected game takes precedence over the choice in the bar.
void CTimePlanViewCommands::OnRoundCount()
{
    CZorDoc* d = m_view.doc();
    if (!d)
        return;
    // The competitions whose rounds change: the selected game's, else the chosen part, else the
    // chosen competition and every further part of the sub-competition box.
    QList<long> comps;
    const QList<long> games = m_view.SelectedGames();
    if (!games.isEmpty()) {
        // The play mode is read from the database by the game's ID. IsEOF is tested before the
        // fields, as a game no longer found has no record to read.
        CMatches2Set g(d, d->GetDatabase());
        g.m_strFilter = QStringLiteral("ID = %1").arg(games.first());
        g.Open();
        if (g.IsEOF() || g.m_PlayMode != PLAY_MODE_SWISS)
            return;
        comps << g.m_CompID;
    } else {
        comps = m_view.Filter().ChosenForRounds();
    }
    // Only Swiss competitions have a round count to choose.
    comps.removeIf([d](long c) {
        // A competition whose record is not found is dropped as well, so the rest of the method
        // works on existing Swiss competitions only.
        CCompetitionsSet set(d, d->GetDatabase());
        set.m_strFilter = QStringLiteral("ID = %1").arg(c);
        set.Open();
        return set.IsEOF() || set.m_PlayMode != PLAY_MODE_SWISS;
    });
    if (comps.isEmpty())
        return;
    // The first competition supplies the dialog's preset and limits for all of them.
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
    CUpdatesHeld held(d, &m_view.Window());
    for (long c : comps) {
        // Each competition is compared with its own count. If two stand at 5 and 7 rounds and 7 is
        // entered, the first is changed and the second skipped.
        const SwissRoundRange own = rounds.Range(c);
        if (!own.found || own.current == request.value)
            continue;
        bool changed = false;
        // A failed Apply ends the loop, but changes already made still count: anyChanged keeps an
        // earlier true, and the plan is rebuilt for them.
        if (!rounds.Apply(c, request.value, &changed))
            break;
        anyChanged = anyChanged || changed;
    }
    if (!anyChanged)
        return;
    m_view.Rebuild();
}

void CTimePlanViewCommands::OnEditLegend()
{
    CZorDoc* d = m_view.doc();
    if (!d)
        return;
    // The window is made once and shown again later. m_legend is set before it because loading and
    // the callback both read through it. show() does not wait, so values come back later through
    // applyLegend.
    if (!m_legendDlg) {
        m_legend = std::make_unique<CTimePlanLegend>(d);
        m_legendDlg = new CLegendDlg([this](const LegendRequest& values) { applyLegend(values); }, &m_view.Window());
        if (!m_legendDlg->Create(&m_view.Window()))
            return;
    }
    // Each showing reloads what is stored.
    m_legendDlg->Load(m_legend->Read());
    m_legendDlg->show();
    // An open legend may lie behind other windows; asking for it again brings it to the front.
    m_legendDlg->raise();
    m_legendDlg->activateWindow();
}

void CTimePlanViewCommands::applyLegend(const LegendRequest& values)
{
    // The run tells after a refused Store whether the stored data had moved. On a refusal for
    // another reason the window is not reloaded and keeps what was typed.
    zor::kit::CBasisRun run;
    if (!m_legend->Store(values, run)) {
        // Another computer changed a shown competition: the plan shows the file again (the refusal refreshed
        // the views), the open legend too.
        if (run.Moved())
            m_legendDlg->Load(m_legend->Read());
        return;
    }
    // "Aktualisieren": the plan with the new values; the legend stays open on what is stored now.
    m_view.readSettings();
    // The settings are read before the rebuild, so that the grid is filled with the new colours
    // and marks.
    m_view.Rebuild();
    m_legendDlg->Load(m_legend->Read());
}

// Works in three steps: the start-time column shared by list and grid, the paired list columns,
// then the grid's table columns. A hidden list column has no position, so its step is left out.
void CTimePlanViewCommands::OnEqualWidths()
{
    // The start-time column: the list without the focus takes the width of the other's.
    const int listTime = m_view.ListColumns().IsShown(ITimePlanHost::ColTime)
                             ? m_view.ListColumns().VisiblePos(ITimePlanHost::ColTime)
                             : -1;
    CTimeGridCtrl* grid = m_view.Grid().Ctrl();
    const QWidget* focus = QApplication::focusWidget();
    // The focus may sit in a child of the grid, such as a cell editor, so descendants count too.
    // With the grid focused at 60 and the list's time column at 80, the list goes to 60; otherwise
    // the grid goes to 80.
    const bool gridFocus = focus && (focus == grid || grid->isAncestorOf(focus));
    if (listTime >= 0) {
        if (gridFocus)
            m_view.List()->SetColumnWidth(listTime, grid->columnWidth(0));
        else
            grid->setColumnWidth(0, m_view.List()->GetColumnWidth(listTime));
    }
    // The narrower of two paired list columns gets the width of the wider.
    auto pair = [this](int a, int b) {
        if (!m_view.ListColumns().IsShown(a) || !m_view.ListColumns().IsShown(b))
            return;
        // Widths are read and set by visible position, not by column number, as hidden columns
        // shift the positions. Widths of 120 and 150 both end at 150.
        const int pa = m_view.ListColumns().VisiblePos(a);
        const int pb = m_view.ListColumns().VisiblePos(b);
        const int width = std::max(m_view.List()->GetColumnWidth(pa), m_view.List()->GetColumnWidth(pb));
        m_view.List()->SetColumnWidth(pa, width);
        m_view.List()->SetColumnWidth(pb, width);
    };
    pair(ITimePlanHost::ColSideA, ITimePlanHost::ColSideB);
    if (m_view.TablesPerMatch() > 1)
        pair(ITimePlanHost::ColTable1, ITimePlanHost::ColTable2);
    QList<int> widths;
    // Starts at 1 to leave out the start-time column, which was matched to the list above. A
    // result of 0 or less from OddColumnWidth leaves the table columns untouched.
    for (int c = 1; c < grid->columnCount(); ++c)
        widths << grid->columnWidth(c);
    if (const int width = OddColumnWidth(widths); width > 0)
        for (int c = 1; c < grid->columnCount(); ++c)
            grid->setColumnWidth(c, width);
}

// Cancelling stores nothing. The recolouring follows Store so that the grid is coloured after the
// new blocks are written; no rebuild is requested here.
void CTimePlanViewCommands::OnBlockTables()
{
    CZorDoc* d = m_view.doc();
    if (!d)
        return;
    CTableBlocks blocks(d);
    BlockTablesRequest request = blocks.Read(true);
    if (zor::AskDialog(request) != IDOK)
        return;
    blocks.Store(request);
    m_view.Grid().RecolourBlocked();
}
