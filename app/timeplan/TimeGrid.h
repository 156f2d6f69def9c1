#pragma once
// The time grid of the time plan without widgets: one row per start time
// (the same time may have several rows), a column per table from the first
// to the last table number, and in each cell the label and ID of the game
// planned there, or the block mark. The view mirrors it into its table
// widget; every rule about free, taken and blocked cells lives here.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace zor::timeplan {

enum class CellMark { None, Mark, Block };

struct GridCell
{
    QString label;
    long gameId = 0;
    CellMark mark = CellMark::None;
    bool IsFree() const { return label.isEmpty() && gameId == 0; }
};

struct GridRow
{
    QString text;           // the start time as the document formats it
    double time = 0;        // the same as a date-time value
    QList<GridCell> cells;  // index c - 1 for table column c
};

// Where a drop goes: the columns (ascending) or the message that refuses it.
struct DropTarget
{
    unsigned message = 0;  // 0: accepted, else the string id to show
    int table = 0;         // the table number for the message
    QList<int> columns;
    bool Ok() const { return message == 0; }
};

// "Spaltenbreiten anpassen": of the table columns' widths the one that the
// fewest columns share, the first such from the left (the column the user
// resized); it goes to all table columns. 0 without columns.
int OddColumnWidth(const QList<int>& widths);

class CTimeGrid
{
public:
    // Columns for the tables first..last (none when last < first).
    void SetTables(long first, long last);
    int ColumnCount() const { return m_columns; }
    long Offset() const { return m_offset; }
    // 1..ColumnCount, or 0 when the table lies outside the grid.
    int ColumnOfTable(long table) const;
    long TableOfColumn(int column) const { return column + m_offset; }

    int RowCount() const { return int(m_rows.size()); }
    const GridRow& Row(int row) const { return m_rows.at(row); }
    const GridCell& Cell(int row, int column) const { return m_rows.at(row).cells.at(column - 1); }
    QList<int> RowsOf(const QString& text) const;
    int AppendRow(const QString& text, double time);
    int InsertRow(int at, const QString& text, double time);
    void RemoveRow(int row);
    void SetRowTime(int row, const QString& text, double time);
    void Clear()
    {
        m_rows.clear();
        m_indexed = false;
    }
    // Empties every cell, keeps the rows.
    void ClearCells();
    // Stable ascending order by time.
    void SortRows();

    bool IsFree(int row, int column) const { return Cell(row, column).IsFree(); }
    bool IsBlocked(int row, int column) const;
    // Free, or holding that game.
    bool IsFreeFor(int row, int column, long gameId) const;
    // A game typed in for a time and its tables: the first of the tables
    // (table 1 before table 2) that another game holds in any row of that
    // time, 0 when every one is free or holds the game. Tables outside the
    // grid and 0 are not looked at.
    long TakenTableAt(const QString& text, long table1, long table2, long gameId) const;
    void Put(int row, int column, const QString& label, long gameId, bool mark);
    void Empty(int row, int column);
    void SetBlocked(int row, int column, bool blocked);
    // The (row, column) pairs holding the game.
    QList<QPair<int, int>> CellsOf(long gameId) const;

    // A planned game as the fill places it: the first row of its time in
    // which all its table cells are free, else a new row; tables outside the
    // grid get no cell. The row used.
    int PlaceGame(const QString& text, double time, const QList<long>& tables, const QString& label, long gameId,
                  bool mark);
    // Empty cells of blocked tables get the block mark, the others lose it.
    void RecolourBlocked(const QSet<long>& disabledTables);
    // The same from the tables' records as read, which are kept: the block commands without a chosen row are
    // enabled by them (no record: neither; blocked: only the release; else only the block).
    void RecolourBlocked(const QList<long>& tableRecords, const QSet<long>& disabledTables);
    enum class TableRecord { None, Blocked, Free };
    TableRecord RecordOf(long table) const;
    // A block stored for the table (its record, when known, follows).
    void SetTableRecordBlocked(long table, bool blocked);

    // The cells a drop onto (row, column) fills; column 0 takes the first
    // free cell (or pair) of the row. shownTable2 is the second table of the
    // dragged game as its list row shows it (0: none).
    DropTarget ResolveDrop(int row, int column, int tablesPerMatch, long gameId, long shownTable2) const;
    // The cells after these for the next game of a multi-game drop: to the
    // right, then on in the following rows; false when the grid is exhausted.
    bool NextTarget(int& row, QList<int>& columns, int tablesPerMatch) const;
    // A move of a game inside the grid from (fromRow, fromColumn) to (row,
    // column); blocked cells refuse it like taken ones.
    DropTarget ResolveMove(int fromRow, int fromColumn, int row, int column, int tablesPerMatch, long gameId,
                           long oldTable2) const;

    // A row with the same time and empty cells directly below; its index.
    int DuplicateRow(int row);
    // Rows for the times not yet present anywhere, each at its place in time
    // order (after the rows of an equal time); their indexes, ascending.
    QList<int> InsertTimes(const QList<QPair<QString, double>>& times);

private:
    bool usable(int row, int column) const { return IsFree(row, column) && !IsBlocked(row, column); }
    QList<GridCell> emptyCells() const { return QList<GridCell>(m_columns); }

    long m_offset = 0;
    int m_columns = 0;
    QList<GridRow> m_rows;
    mutable QHash<QString, QList<int>> m_rowsOf;  // RowsOf's index while m_indexed
    mutable bool m_indexed = false;
    QSet<long> m_tableRecords;    // the tables with a record, as last read
    QSet<long> m_disabledTables;  // those of them blocked for the plan
};

}  // namespace zor::timeplan
