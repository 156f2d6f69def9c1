#pragma once
// Reading a record set's rows: the row at its position, read ahead for sets
// walked row by row, the columns a read-ahead left out, and the row as the
// file holds it now (for Edit and a failed Update).
//
// Read-ahead: one statement reads the next rows; they count as read when
// reached while nothing can have changed them (no write here, the file's
// change counter unchanged) and for at most a second.

#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <vector>

#include "dao/DaoConnection.h"
#include "dao/FileStamp.h"
#include "dao/RecordsetState.h"

namespace zor::dao {

class RecordsetReader
{
public:
    explicit RecordsetReader(RecordsetState& state) : s(state) {}

    // Forgets the statements and what was read ahead (a new source).
    void Reset();
    // Gives the statements back (the set closes).
    void Release();
    // After Open/Requery of a keyed set: the statement that reads one row.
    void PrepareFetch() { m_fetchStmt = s.conn->Prepare(s.fetchSql); }
    void ForgetWantedColumns() { m_aheadCols.clear(); }
    void DropAhead() { m_aheadSlot.clear(); }
    // The next fetch is no step of a walk.
    void ForgetWalk() { m_lastFetchPos = -2; }
    // The set stands on p, read by other means.
    void SetWalkPos(int p) { m_lastFetchPos = p; }

    // Reads the row at the set's position; 3167 when another connection deleted it.
    void Fetch();
    // A column asked for that read-ahead rows do not hold: later rows bring it.
    // True when it was not wanted before (what reads wanted columns is made anew).
    bool WantColumn(int col);
    // The columns of the current row that read-ahead left out, read now.
    void CompleteRow();
    bool ReadRow(qint64 key, QList<COleVariant>& out);
    // The current row as the file holds it now: a keyed set's row, or a joined
    // set's held row with its base-table columns read again. False when the
    // row is gone.
    bool Reread(QList<COleVariant>& out);

private:
    static constexpr int kAhead = 64;
    // A long walk's batches grow to this many rows: each statement run takes
    // and gives back the file's read lock, a cost per batch, not per row.
    static constexpr int kAheadLong = 256;

    bool aheadValid() const;
    void takeAheadRow(int row);
    // Reads the rows from the position on in the direction of the walk.
    void readAhead(int step);

    RecordsetState& s;
    Statement m_fetchStmt;
    Statement m_baseStmt;
    std::vector<int> m_aheadCols;           // the columns a read-ahead row holds
    std::vector<COleVariant> m_aheadCells;  // row after row, m_aheadCols.size() each
    QHash<qint64, int> m_aheadSlot;         // asked key -> row in m_aheadCells, -1 when gone
    quint64 m_aheadWriteSeq = 0;
    // Rows the next read-ahead asks for: fewer while walks write between
    // their moves (each write makes the rows read ahead count no more).
    int m_aheadSize = 64;
    FileStamp m_aheadStamp;  // the file as the rows were read ahead
    std::chrono::steady_clock::time_point m_aheadTime;
    int m_lastFetchPos = -2;
    QString m_aheadSql;
    Statement m_aheadStmt;
    // The same for a batch of more than kAhead keys.
    QString m_aheadLongSql;
    Statement m_aheadLongStmt;
    // The same columns for a range of keys: a batch of keys lying close
    // together is read in one pass instead of a look-up per key.
    QString m_aheadRangeSql;
    Statement m_aheadRangeStmt;
};

}  // namespace zor::dao
