// The time plan's changes through the grid: drops from the list, moves
// between cells, the time of a row, deleting and releasing rows, inserting
// and duplicating start times, blocking tables, and the game window of a cell.

#include "timeplan/ui/TimePlanGridEdits.h"

#include "timeplan/ui/TimePlanCompFilter.h"
#include "timeplan/ui/TimePlanHost.h"

#include "ResourceIds.h"
#include "stringids/compview.h"
#include "stringids/timeplan.h"
#include "timeplan/GameLabel.h"
#include "timeplan/GameWindow.h"
#include "timeplan/StartTimeCheck.h"
#include "timeplan/StartTimeSeries.h"
#include "timeplan/TimePlanStore.h"
#include "timeplan/ui/TimeGridCtrl.h"
#include "timeplan/ui/GameTimePlanDlg.h"

#include "document/ZorDoc.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/QuestionBasis.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"

#include <optional>

using namespace zor::timeplan;

namespace {

// The message id decides the arguments: the all-tables-taken text takes only the time, while other
// refusal texts take the table first and then the time.
void tellRefusal(const DropTarget& target, const QString& time)
{
    if (target.message == IDS_TP_ALL_TABLES_TAKEN)
        AfxMessageBox(zor::FormatString(IDS_TP_ALL_TABLES_TAKEN, time), MB_OK | MB_ICONEXCLAMATION);
    else
        AfxMessageBox(zor::FormatString(target.message, target.table, time), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// Both arguments are kept as references, so the view and its grid model must outlive this object.
CTimePlanGridEdits::CTimePlanGridEdits(ITimePlanHost& view, zor::timeplan::CTimeGrid& model)
    : m_view(view), m_model(model)
{}

// Null before the first ShowGameWindow and again once the window has been destroyed, because the
// QPointer clears itself.
CGameTimePlanDlg* CTimePlanGridEdits::GameWindow() const
{
    return m_gameWindow.data();
}

CTimePlanGridEdits::~CTimePlanGridEdits()
{
    // The game window goes with the view (its OK calls back here).
    delete m_gameWindow.data();
}

// Places the games one after another from the given cell, checking and writing each on its own. A
// failure midway keeps the games already placed and still returns true; false means that nothing
// was placed.
bool CTimePlanGridEdits::DropGames(const QList<long>& games, int row, int column)
{
    CZorDoc* d = m_view.doc();
    // Table columns count from 1, so ColumnCount() itself is a valid column. Column 0 passes here
    // because it leaves the choice of the cell to ResolveDrop.
    if (!d || games.isEmpty() || row < 0 || row >= m_model.RowCount() || column < 0 || column > m_model.ColumnCount())
        return false;
    CTimePlanStore store(d, &m_view.Window());
    const GamePlan first = store.Read(games.first());
    // Only the first game is resolved against the cell the user pointed at, with the second table
    // the file holds for it. The places of the later games come from NextTarget.
    const DropTarget target = m_model.ResolveDrop(row, column, m_view.TablesPerMatch(), games.first(), first.table2);
    if (!target.Ok()) {
        tellRefusal(target, m_view.Grid().RowText(row));
        return false;
    }
    // The row and columns carry the current place from one game to the next.
    int r = row;
    QList<int> columns = target.columns;
    CStartTimeCheck check(d);
    bool placedAny = false;
    // A write per game: the views hear of the drop once.
    CUpdatesHeld held(d, &m_view.Window());
    for (int i = 0; i < games.size(); ++i) {
        const long game = games.at(i);
        const COleDateTime time(m_model.Row(r).time);
        // A refusal ends the drop instead of skipping the game: with games A, B and C and B
        // refused, A stays placed and C is not tried.
        if (!check.Check(game, time))
            break;
        // A target with a single column stores 0 as the second table.
        GamePlan plan{game, time, m_model.TableOfColumn(columns.first()),
                      columns.size() > 1 ? m_model.TableOfColumn(columns.at(1)) : 0};
        if (!store.Write({plan}))
            break;
        placedAny = true;
        // The old cells are emptied only after the write succeeded, so a failed write leaves them
        // in the grid. It must also happen before Put, or a game whose new place overlaps its old
        // one would lose cells just filled.
        for (const auto& cell : m_model.CellsOf(game))
            m_model.Empty(cell.first, cell.second);
        CMatches2Set g(d, d->GetDatabase());
        g.m_strFilter = QStringLiteral("ID = %1").arg(game);
        g.Open();
        const QString label = g.IsEOF() ? QString() : CGameLabel::Label(GameLabelInput::FromSet(g));
        const long chosen = m_view.Filter().SelectedComp();
        // The mark needs a chosen id above 1: with 7 chosen, a game of competition 7 is marked,
        // and with 1 or less chosen none is. A game that can't be read gets an empty label and no
        // mark.
        const bool mark = !g.IsEOF() && chosen > 1 && g.m_CompID == chosen;
        for (int c : columns)
            m_model.Put(r, c, label, game, mark);
        // No further place is asked for after the last game, so three games call NextTarget at
        // most twice. When it finds none, the remaining games stay as they were.
        if (i + 1 < games.size() && !m_model.NextTarget(r, columns, m_view.TablesPerMatch()))
            break;
    }
    // The list is read again only when something was written. The grid needs just Show, since the
    // loop has already brought the model up to date.
    if (placedAny)
        m_view.RefillRows(true);
    m_view.Grid().Show();
    return placedAny;
}

// Moves a game in the file first and in the model afterwards, so each early return leaves both as
// they were. The game's other cells move along, whichever of them was dragged.
bool CTimePlanGridEdits::MoveGame(int fromRow, int fromColumn, int row, int column)
{
    CZorDoc* d = m_view.doc();
    if (!d || fromRow < 0 || fromRow >= m_model.RowCount() || fromColumn < 1 || fromColumn > m_model.ColumnCount())
        return false;
    // Unlike a drop from the list, a move must name a table column; 0 is refused.
    if (row < 0 || row >= m_model.RowCount() || column < 1 || column > m_model.ColumnCount())
        return false;
    const long game = m_model.Cell(fromRow, fromColumn).gameId;
    if (!game)
        return false;
    CTimePlanStore store(d, &m_view.Window());
    // The second table comes from the file, not from the cells, and goes into the choice of the
    // target columns.
    const GamePlan old = store.Read(game);
    const DropTarget target =
        m_model.ResolveMove(fromRow, fromColumn, row, column, m_view.TablesPerMatch(), game, old.table2);
    if (!target.Ok()) {
        tellRefusal(target, m_view.Grid().RowText(row));
        return false;
    }
    const COleDateTime time(m_model.Row(row).time);
    if (!CStartTimeCheck(d).Check(game, time))
        return false;
    // Stored whether the list shows the game or not: the grid never shows what the file does not hold.
    const GamePlan plan{game, time, m_model.TableOfColumn(target.columns.first()),
                        target.columns.size() > 1 ? m_model.TableOfColumn(target.columns.at(1)) : 0};
    if (!store.Write({plan}))
        return false;
    // The cell is copied before the loop empties it; otherwise its label and mark would be gone
    // when the new cells are filled.
    const GridCell moved = m_model.Cell(fromRow, fromColumn);
    for (const auto& cell : m_model.CellsOf(game))
        m_model.Empty(cell.first, cell.second);
    for (int c : target.columns)
        m_model.Put(row, c, moved.label, game, moved.mark == CellMark::Mark);
    m_view.RefillRows(true);
    m_view.Grid().Show();
    return true;
}

// Without a basis the plan is cleared unconditionally; with one, the store also gets what the user
// saw. The model is not touched here, so the grid needs a Refill from the file and not just Show.
void CTimePlanGridEdits::RemoveGameFromTimePlan(long game, const zor::kit::CQuestionBasis* basis)
{
    CZorDoc* d = m_view.doc();
    if (!d)
        return;
    CTimePlanStore store(d, &m_view.Window());
    zor::kit::CBasisRun run;
    if (!store.Clear({game}, basis ? std::optional(CTimePlanStore::Asked{*basis, run}) : std::nullopt))
        return;
    m_view.RefillRows(true);
    m_view.Grid().Refill();
}

// A game on two tables fills two cells but is listed once: a row holding 5, 5, 0, 8 gives 5 and 8.
// The order is row by row, from left to right.
QList<long> CTimePlanGridEdits::gamesOfRows(const QList<int>& rows) const
{
    QList<long> games;
    for (int r : rows)
        for (int c = 1; c <= m_model.ColumnCount(); ++c)
            if (const long g = m_model.Cell(r, c).gameId; g && !games.contains(g))
                games << g;
    return games;
}

// The model's row changes only after the store has moved the row's games. Unreadable text, an
// unchanged time, a declined question or a refused move returns false and leaves the row alone.
bool CTimePlanGridEdits::EditRowTime(int row, const QString& text)
{
    CZorDoc* d = m_view.doc();
    if (!d || row < 0 || row >= m_model.RowCount())
        return false;
    // Only the text before the first tab counts, without surrounding blanks.
    const QString typed = text.section(QLatin1Char('\t'), 0, 0).trimmed();
    double time = 0;
    if (!m_view.parseTime(typed, time)) {
        AfxMessageBox(zor::FormatString(IDS_COMPVIEW_BAD_START, typed), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Comparing the formatted text and not the typed one means another spelling of the row's own
    // time changes nothing.
    const QString formatted = m_view.formatTime(time);
    if (formatted == m_model.Row(row).text)
        return false;
    const QList<long> games = gamesOfRows({row});
    CTimePlanStore store(d, &m_view.Window());
    // Asked about: the row's games move only from the places the question left them at.
    std::optional<zor::kit::CQuestionBasis> basis;
    // The new text differs from this row's own, so a hit here is another row with that time.
    // Without a hit no question is asked and the basis stays empty.
    if (!m_model.RowsOf(formatted).isEmpty()) {
        basis.emplace([&store, games] { return store.PlanBasis(games); });
        if (AfxMessageBox(zor::FormatString(IDS_TP_TIME_EXISTS, formatted),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return false;
    }
    zor::kit::CBasisRun run;
    // A row without games exists only in the model, so its time changes without a write.
    if (!games.isEmpty() && !store.MoveToTime(games, COleDateTime(time),
                                              basis ? std::optional(CTimePlanStore::Asked{*basis, run}) : std::nullopt))
        return false;
    // Sorting can put the row elsewhere, so the row index must not be used after this.
    m_model.SetRowTime(row, formatted, time);
    m_model.SortRows();
    if (!games.isEmpty())
        m_view.RefillRows(true);
    m_view.Grid().Refill();
    return true;
}

// Deletes the selected rows, or with releaseOnly keeps them and empties their cells. In both cases
// their games leave the plan in the file before the model changes.
void CTimePlanGridEdits::DeleteTimeRows(bool releaseOnly)
{
    CZorDoc* d = m_view.doc();
    const QList<int> rows = m_view.Grid().Ctrl()->SelectedRows();
    if (!d || rows.isEmpty())
        return;
    const QString question = rows.size() == 1
                                 ? zor::FormatString(releaseOnly ? IDS_TP_RELEASE_TIME_ROW : IDS_TP_DELETE_TIME_ROW,
                                                     m_view.Grid().RowText(rows.first()))
                                 : zor::LoadString(releaseOnly ? IDS_TP_RELEASE_TIME_ROWS : IDS_TP_DELETE_TIME_ROWS);
    // Collected once before the question, so the basis and the clearing work on the same games.
    const QList<long> games = gamesOfRows(rows);
    CTimePlanStore store(d, &m_view.Window());
    // The rows' games leave the plan only from the places the question left them at.
    const zor::kit::CQuestionBasis basis([&store, games] { return store.PlanBasis(games); });
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    zor::kit::CBasisRun run;
    if (!games.isEmpty() && !store.Clear(games, CTimePlanStore::Asked{basis, run}))
        return;
    // Runs from the last row to the first, because a removal shifts the rows below it: with rows 2
    // and 5, removing 2 first would turn 5 into the former row 6. This relies on ascending
    // selected rows.
    for (int i = int(rows.size()) - 1; i >= 0; --i) {
        if (releaseOnly)
            for (int c = 1; c <= m_model.ColumnCount(); ++c)
                m_model.Empty(rows.at(i), c);
        else
            m_model.RemoveRow(rows.at(i));
    }
    if (!games.isEmpty())
        m_view.RefillRows(true);
    m_view.Grid().Refill();
}

// Works on the games selected in the list, not on grid rows. The model is left alone, so the grid
// is refilled from the file at the end.
void CTimePlanGridEdits::RemoveListTimes()
{
    CZorDoc* d = m_view.doc();
    const QList<long> games = m_view.SelectedGames();
    if (!d || games.isEmpty())
        return;
    CTimePlanStore store(d, &m_view.Window());
    // A plan another computer gave a game while the question stood is not taken out unseen.
    const zor::kit::CQuestionBasis basis([&store, games] { return store.PlanBasis(games); });
    if (AfxMessageBox(IDS_TP_REMOVE_LIST_TIMES, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    zor::kit::CBasisRun run;
    if (!store.Clear(games, CTimePlanStore::Asked{basis, run}))
        return;
    m_view.RefillRows(true);
    m_view.Grid().Refill();
}

// Proposes the span from this row's time to the next row's, with an empty end for the last row.
// The new rows go into the grid model only; the one thing stored is the interval, in the settings.
void CTimePlanGridEdits::InsertStartTimes(int row)
{
    CZorDoc* d = m_view.doc();
    if (!d || row < 0 || row >= m_model.RowCount())
        return;
    CRegistry reg;
    InsertTimesRequest request;
    request.start = m_model.Row(row).text;
    request.end = row + 1 < m_model.RowCount() ? m_model.Row(row + 1).text : QString();
    // Without a stored interval, team tournaments start with 60 and others with 25.
    request.interval = int(reg.GetProfileInt(QStringLiteral("ViewTimePlan"), QStringLiteral("TimeInterval"),
                                             m_view.doc()->GetTourneyKind() == TOURNEY_KIND_TEAM ? 60 : 25));
    // Missing date parts are the start time's (the selected row's).
    double reference = 0;
    const bool hasReference = m_view.parseTime(request.start, reference);
    // The dialog reads times by the same rule as the code after it, so a text means the same in
    // both.
    request.readTime = [this, hasReference, reference](const QString& text) -> std::optional<double> {
        double time = 0;
        if (!m_view.parseTime(text, time, hasReference ? &reference : nullptr))
            return std::nullopt;
        return time;
    };
    if (zor::AskDialog(request) != IDOK)
        return;
    if (!IsValidInterval(request.interval)) {
        AfxMessageBox(IDS_TP_BAD_INTERVAL, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    double start = 0;
    double end = 0;
    // The end takes its missing date parts from the start just read, not from the selected row.
    if (!m_view.parseTime(request.start, start, hasReference ? &reference : nullptr) ||
        !m_view.parseTime(request.end, end, &start))
        return;
    // Stored only once both times could be read, so an abandoned entry does not become the next
    // proposal.
    reg.WriteProfileInt(QStringLiteral("ViewTimePlan"), QStringLiteral("TimeInterval"), request.interval);
    QList<QPair<QString, double>> times;
    for (const COleDateTime& t : StartTimeSeries(COleDateTime(start), COleDateTime(end), request.interval))
        times.append({d->FormatStartTime(t), double(t)});
    m_model.InsertTimes(times);
    // The blocked tables are read from the file again, so that the inserted rows show them too.
    const TableRange tables = CTimePlanStore(d).ReadTables();
    m_model.RecolourBlocked(tables.numbers, tables.disabled);
    m_view.Grid().Show();
}

void CTimePlanGridEdits::DuplicateStartTime(int row)
{
    if (row < 0 || row >= m_model.RowCount())
        return;
    const int copy = m_model.DuplicateRow(row);
    if (CZorDoc* d = m_view.doc()) {
        const TableRange tables = CTimePlanStore(d).ReadTables();
        m_model.RecolourBlocked(tables.numbers, tables.disabled);
    }
    m_view.Grid().Show();
    // The selection is set after Show, when the control already displays the copy.
    m_view.Grid().Ctrl()->clearSelection();
    m_view.Grid().Ctrl()->selectRow(copy);
}

// The grid's selection sets the scope: no row means the whole table, one row a single cell, and
// several rows change nothing.
void CTimePlanGridEdits::BlockTable(bool block, int column)
{
    CZorDoc* d = m_view.doc();
    if (!d || column < 1 || column > m_model.ColumnCount())
        return;
    const QList<int> rows = m_view.Grid().Ctrl()->SelectedRows();
    CTimePlanStore store(d, &m_view.Window());
    const long table = m_model.TableOfColumn(column);
    if (rows.size() > 1)
        return;
    if (rows.isEmpty()) {
        for (int r = 0; r < m_model.RowCount(); ++r)
            m_model.SetBlocked(r, column, block);
        // The model's record of the table follows only when the file took the change.
        if (store.SetTableDisabled(table, block))
            m_model.SetTableRecordBlocked(table, block);
    } else {
        const int r = rows.first();
        if (m_model.IsFree(r, column))
            m_model.SetBlocked(r, column, block);
        // Blocking one cell stays in the grid model, but freeing one also lifts the block of the
        // whole table in the file.
        if (!block && store.SetTableDisabled(table, false))
            m_model.SetTableRecordBlocked(table, false);
    }
    m_view.Grid().Show();
}

// Reuses one window for each clicked cell. The game and its basis are members set anew per click,
// and the window's callback reads them when it runs, so it acts on the game shown last.
void CTimePlanGridEdits::ShowGameWindow(int row, int column)
{
    CZorDoc* d = m_view.doc();
    if (!d || row < 0 || row >= m_model.RowCount() || column < 1 || column > m_model.ColumnCount())
        return;
    const long game = m_model.Cell(row, column).gameId;
    if (!game)
        return;
    GameWindowRequest texts;
    // Leaves before the members change, so a window already open keeps its own game.
    if (!GameWindowRequest::Make(d, game, m_view.RowTexts().Previews(), texts))
        return;
    // The window shows the game's time and table: "Aus Zeitplan entfernen" takes out only those.
    m_windowGame = game;
    // The document and the game id are captured by value because the basis outlives this call.
    m_windowBasis = zor::kit::CQuestionBasis([d, game] { return CTimePlanStore(d).PlanBasis({game}); });
    if (!m_gameWindow) {
        m_gameWindow =
            new CGameTimePlanDlg([this] { RemoveGameFromTimePlan(m_windowGame, &m_windowBasis); }, &m_view.Window());
        if (!m_gameWindow->Create(&m_view.Window()))
            return;
        // Shown beside the plan; the keys stay with the grid.
        m_gameWindow->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    m_gameWindow->ShowGame(texts);
    m_gameWindow->show();
    m_gameWindow->raise();
    // The keys go back to the grid (its window again the active one where showing activated the new one).
    QWidget* grid = m_view.Grid().Ctrl();
    grid->window()->activateWindow();
    grid->setFocus(Qt::MouseFocusReason);
}
