/*
 * Holds the time plan's grid in memory and answers where a game may go. SetTables fixes the
 * columns, rows are added per start time, and PlaceGame or Put fills cells; the Resolve methods
 * and NextTarget only compute target columns and leave the cells alone. Rows count from 0 but
 * table columns from 1, and table numbers are turned into columns through a shared offset. Looking
 * up rows by time text uses an index that is rebuilt on demand, so code that changes the rows has
 * to invalidate it.
 */
#include "timeplan/TimeGrid.h"

#include "stringids/timeplan.h"

#include <algorithm>

namespace zor::timeplan {

// Tables 5 to 12 give offset 4 and 8 columns, so table 5 is column 1. All cells are emptied
// because each row must hold exactly m_columns of them; the games have to be placed again
// afterwards.
void CTimeGrid::SetTables(long first, long last)
{
    m_offset = first - 1;
    m_columns = last >= first ? int(last - first + 1) : 0;
    if (m_columns == 0)
        m_offset = 0;
    for (GridRow& row : m_rows)
        row.cells = emptyCells();
}

// With offset 4 and 8 columns, table 6 is column 2, while table 13 would be column 9 and yields 0.
int CTimeGrid::ColumnOfTable(long table) const
{
    const long column = table - m_offset;
    return column >= 1 && column <= m_columns ? int(column) : 0;
}

QList<int> CTimeGrid::RowsOf(const QString& text) const
{
    // A fill places every game by its time's rows: an index, made again after the rows changed.
    if (!m_indexed) {
        m_rowsOf.clear();
        // Walking from top to bottom keeps each list ascending, which PlaceGame relies on to find
        // the first fitting row.
        for (int r = 0; r < RowCount(); ++r)
            m_rowsOf[m_rows[r].text].append(r);
        m_indexed = true;
    }
    return m_rowsOf.value(text);
}

int CTimeGrid::AppendRow(const QString& text, double time)
{
    return InsertRow(RowCount(), text, time);
}

// An index out of range is moved to the nearest end, so callers must use the returned one.
int CTimeGrid::InsertRow(int at, const QString& text, double time)
{
    at = std::clamp(at, 0, RowCount());
    m_rows.insert(at, GridRow{text, time, emptyCells()});
    m_indexed = false;
    return at;
}

void CTimeGrid::RemoveRow(int row)
{
    if (row >= 0 && row < RowCount()) {
        m_rows.removeAt(row);
        m_indexed = false;
    }
}

// The row keeps its position even if the new time breaks the order; SortRows restores it.
void CTimeGrid::SetRowTime(int row, const QString& text, double time)
{
    m_rows[row].text = text;
    m_rows[row].time = time;
    m_indexed = false;
}

void CTimeGrid::ClearCells()
{
    for (GridRow& row : m_rows)
        row.cells = emptyCells();
}

void CTimeGrid::SortRows()
{
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const GridRow& a, const GridRow& b) { return a.time < b.time; });
    m_indexed = false;
}

bool CTimeGrid::IsBlocked(int row, int column) const
{
    const GridCell& cell = Cell(row, column);
    return cell.IsFree() && cell.mark == CellMark::Block;
}

// The block mark is not considered here; callers that care ask IsBlocked as well.
bool CTimeGrid::IsFreeFor(int row, int column, long gameId) const
{
    const GridCell& cell = Cell(row, column);
    return cell.IsFree() || cell.gameId == gameId;
}

long CTimeGrid::TakenTableAt(const QString& text, long table1, long table2, long gameId) const
{
    // Rows are the outer loop, so a taken table in an upper row is reported before one further
    // down.
    for (int r : RowsOf(text)) {
        for (long table : {table1, table2}) {
            const int column = table ? ColumnOfTable(table) : 0;
            if (column && !IsFreeFor(r, column, gameId))
                return table;
        }
    }
    return 0;
}

// Overwrites whatever the cell held, a block mark included.
void CTimeGrid::Put(int row, int column, const QString& label, long gameId, bool mark)
{
    GridCell& cell = m_rows[row].cells[column - 1];
    cell.label = label;
    cell.gameId = gameId;
    cell.mark = mark ? CellMark::Mark : CellMark::None;
}

// The block mark goes too; a blocked table shows it again only after SetBlocked or
// RecolourBlocked.
void CTimeGrid::Empty(int row, int column)
{
    m_rows[row].cells[column - 1] = GridCell();
}

void CTimeGrid::SetBlocked(int row, int column, bool blocked)
{
    GridCell& cell = m_rows[row].cells[column - 1];
    // A cell with a game keeps its own mark, so blocking a table never hides a planned game.
    if (cell.IsFree())
        cell.mark = blocked ? CellMark::Block : CellMark::None;
}

QList<QPair<int, int>> CTimeGrid::CellsOf(long gameId) const
{
    QList<QPair<int, int>> cells;
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 1; c <= m_columns; ++c)
            if (Cell(r, c).gameId == gameId)
                cells.append({r, c});
    return cells;
}

int CTimeGrid::PlaceGame(const QString& text, double time, const QList<long>& tables, const QString& label, long gameId,
                         bool mark)
{
    QList<int> columns;
    for (long table : tables)
        if (const int c = ColumnOfTable(table))
            columns << c;
    int target = -1;
    for (int r : RowsOf(text)) {
        // All the game's cells must be free in the same row: for tables 3 and 4, a row with only 3
        // free is passed over. Block marks do not count. If no table lies in the grid the list is
        // empty, the condition holds, and the first row of that time is returned without a cell
        // being filled.
        if (std::all_of(columns.begin(), columns.end(), [&](int c) { return IsFree(r, c); })) {
            target = r;
            break;
        }
    }
    if (target < 0)
        target = AppendRow(text, time);
    for (int c : columns)
        Put(target, c, label, gameId, mark);
    return target;
}

void CTimeGrid::RecolourBlocked(const QSet<long>& disabledTables)
{
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 1; c <= m_columns; ++c)
            SetBlocked(r, c, disabledTables.contains(TableOfColumn(c)));
}

void CTimeGrid::RecolourBlocked(const QList<long>& tableRecords, const QSet<long>& disabledTables)
{
    m_tableRecords = QSet<long>(tableRecords.begin(), tableRecords.end());
    m_disabledTables = disabledTables;
    RecolourBlocked(disabledTables);
}

CTimeGrid::TableRecord CTimeGrid::RecordOf(long table) const
{
    // Asked first, so a disabled table without a record still yields None.
    if (!m_tableRecords.contains(table))
        return TableRecord::None;
    return m_disabledTables.contains(table) ? TableRecord::Blocked : TableRecord::Free;
}

// Updates only what RecordOf answers; the marks in the cells are left as they are.
void CTimeGrid::SetTableRecordBlocked(long table, bool blocked)
{
    if (!m_tableRecords.contains(table))
        return;
    if (blocked)
        m_disabledTables.insert(table);
    else
        m_disabledTables.remove(table);
}

DropTarget CTimeGrid::ResolveDrop(int row, int column, int tablesPerMatch, long gameId, long shownTable2) const
{
    DropTarget target;
    if (column == 0) {
        const int width = tablesPerMatch > 1 ? 2 : 1;
        // Pairs may start at any column: if 1 is taken and 2 and 3 are usable, the result is 2 and
        // 3.
        for (int k = 1; k + width - 1 <= m_columns; ++k) {
            if (usable(row, k) && (width == 1 || usable(row, k + 1))) {
                target.columns << k;
                if (width == 2)
                    target.columns << k + 1;
                return target;
            }
        }
        target.message = IDS_TP_ALL_TABLES_TAKEN;
        return target;
    }
    target.table = int(TableOfColumn(column));
    if (!IsFreeFor(row, column, gameId)) {
        target.message = IDS_TP_TABLE_TAKEN;
        return target;
    }
    if (IsBlocked(row, column)) {
        target.message = IDS_TP_TABLE_BLOCKED;
        return target;
    }
    target.columns << column;
    if (tablesPerMatch < 2)
        return target;
    // The partner goes on the side that keeps the pair's order. A game shown on tables 3 and 4 and
    // dropped on 4 looks left to 3 first; dropped elsewhere it looks right.
    const int d = TableOfColumn(column) == shownTable2 ? -1 : 1;
    int partner = column + d;
    // A blocked partner on the preferred side ends the search; only a taken one or the grid's edge
    // leads to the other side. The range is tested first because IsBlocked reads the cell.
    if (partner >= 1 && partner <= m_columns && IsBlocked(row, partner)) {
        target.message = IDS_TP_NO_PARTNER_TABLE;
        return target;
    }
    if (partner < 1 || partner > m_columns || !IsFreeFor(row, partner, gameId)) {
        partner = column - d;
        if (partner < 1 || partner > m_columns || !IsFreeFor(row, partner, gameId) || IsBlocked(row, partner)) {
            target.message = IDS_TP_NO_PARTNER_TABLE;
            return target;
        }
    }
    target.columns << partner;
    std::sort(target.columns.begin(), target.columns.end());
    return target;
}

// The search resumes one column after the first of the given ones. After the pair 3 and 4 it tries
// 4 and 5, so the previous game must already be put in its cells or they could be offered again.
// On false, row and columns stay unchanged.
bool CTimeGrid::NextTarget(int& row, QList<int>& columns, int tablesPerMatch) const
{
    const int width = tablesPerMatch > 1 ? 2 : 1;
    int r = row;
    int k = columns.isEmpty() ? 0 : columns.first();
    while (r < RowCount()) {
        for (++k; k + width - 1 <= m_columns; ++k) {
            if (usable(r, k) && (width == 1 || usable(r, k + 1))) {
                row = r;
                columns = width == 1 ? QList<int>{k} : QList<int>{k, k + 1};
                return true;
            }
        }
        ++r;
        k = 0;
    }
    return false;
}

DropTarget CTimeGrid::ResolveMove(int fromRow, int fromColumn, int row, int column, int tablesPerMatch, long gameId,
                                  long oldTable2) const
{
    Q_UNUSED(fromRow);
    DropTarget target;
    // Must come before the cell is read, since the row and column index the lists directly.
    if (column < 1 || column > m_columns || row < 0 || row >= RowCount())
        return DropTarget{IDS_TP_TABLE_TAKEN, 0, {}};
    target.table = int(TableOfColumn(column));
    // A move inside the grid does not look at blocked cells (a drop from the list does).
    if (!IsFreeFor(row, column, gameId)) {
        target.message = IDS_TP_TABLE_TAKEN;
        return target;
    }
    target.columns << column;
    if (tablesPerMatch < 2)
        return target;
    // The direction depends on which half was picked up: a game on 3 and 4 taken at 4 and moved to
    // 7 wants 6, then 8. Its own cells count as free, so a pair can shift by one column.
    const int d = TableOfColumn(fromColumn) == oldTable2 ? -1 : 1;
    auto fits = [&](int c) { return c >= 1 && c <= m_columns && IsFreeFor(row, c, gameId); };
    int partner = column + d;
    if (!fits(partner))
        partner = column - d;
    if (!fits(partner)) {
        target.message = IDS_TP_NO_PARTNER_TABLE;
        return target;
    }
    target.columns << partner;
    std::sort(target.columns.begin(), target.columns.end());
    return target;
}

int CTimeGrid::DuplicateRow(int row)
{
    return InsertRow(row + 1, m_rows[row].text, m_rows[row].time);
}

QList<int> CTimeGrid::InsertTimes(const QList<QPair<QString, double>>& times)
{
    QList<int> inserted;
    for (const auto& [text, time] : times) {
        // The index is rebuilt after each insertion, so a text given twice in times adds only one
        // row.
        if (!RowsOf(text).isEmpty())
            continue;
        // Rows stay in time order: a time before the selected row goes before it.
        int at = 0;
        while (at < RowCount() && m_rows.at(at).time <= time)
            ++at;
        // Indexes noted earlier move down when a row goes in at or above them: after an insertion
        // at 2, one at 1 turns the 2 into 3.
        for (int& row : inserted)
            if (row >= at)
                ++row;
        inserted << InsertRow(at, text, time);
    }
    std::sort(inserted.begin(), inserted.end());
    return inserted;
}

int OddColumnWidth(const QList<int>& widths)
{
    int best = 0;
    qsizetype fewest = 0;
    for (int w : widths) {
        const qsizetype sharing = widths.count(w);
        // 0 stands for no width seen yet, as each width counts at least itself. Widths 80, 80,
        // 120, 80 give 120; on a tie the strict comparison keeps the leftmost.
        if (fewest == 0 || sharing < fewest) {
            fewest = sharing;
            best = w;
        }
    }
    return best;
}

}  // namespace zor::timeplan
