/*
 * Brings the row at the shared position into s.values and from there into the bound members. A set
 * that is not keyed copies the row from the ones it holds; a keyed set reads by rowid, one row at
 * a time through ReadRow or, when the position moved by one, from a batch that readAhead filled.
 * Batch rows carry the wanted columns alone, so CompleteRow fills the gaps when the whole row is
 * needed. WantColumn widens later batches and throws away the present one. Reread gives the writer
 * the row as it stands now, without touching s.values.
 */
#include "dao/RecordsetReader.h"

#include <algorithm>
#include <limits>

#include "dao/DaoException.h"

namespace zor::dao {

void RecordsetReader::Reset()
{
    m_fetchStmt = Statement();
    m_aheadStmt = Statement();
    m_aheadLongStmt = Statement();
    m_aheadRangeStmt = Statement();
    // An empty text makes the next readAhead spell out all three statements again, with the
    // columns then wanted.
    m_aheadSql.clear();
    m_baseStmt = Statement();
    DropAhead();
    // From -2 no row is one step away: row 0 gives a step of 2, so the first fetch reads a single
    // row.
    m_lastFetchPos = -2;
}

void RecordsetReader::Release()
{
    // The SQL texts stay, so a later readAhead only has to prepare its statement again.
    m_fetchStmt = Statement();
    m_aheadStmt = Statement();
    m_aheadLongStmt = Statement();
    m_aheadRangeStmt = Statement();
    m_baseStmt = Statement();
}

void RecordsetReader::Fetch()
{
    // Cleared first, so that BOF, EOF and a failing read leave the set without a current row.
    s.haveRow = s.rowGone = false;
    const int pos = s.pos;
    if (pos < 0 || pos >= s.count())
        return;
    if (!s.keyed) {
        if (s.isTomb(pos)) {
            s.rowGone = true;
            ThrowEngineError(errRecordDeleted);
        }
        s.rows.CopyRow(size_t(pos), s.values);
        s.haveRow = true;
        s.loadMembers();
        return;
    }
    const qint64 key = s.keys[size_t(pos)];
    if (s.deleted.contains(key)) {
        s.rowGone = true;
        ThrowEngineError(errRecordDeleted);
    }
    // Going from row 4 to row 5 gives 1, back to row 3 gives -1; a jump to row 9, or the same row
    // again, is read singly.
    const int step = pos - m_lastFetchPos;
    // Noted before the read, so a walk that meets a deleted row and goes on still counts as a
    // walk.
    m_lastFetchPos = pos;
    bool found = false;
    if (step == 1 || step == -1) {
        auto it = m_aheadSlot.constFind(key);
        // A key that was not asked for means the batch is used up or the walk turned: 64 grows to
        // 128, then 256. A key asked for in a stale batch shrinks it: 128 to 16, 16 to 2, then 1.
        if (it == m_aheadSlot.constEnd() || !aheadValid()) {
            // A batch that went stale before the walk reached this row was
            // read for nothing (a loop that edits every row it visits
            // would read 64 rows per row): the next batch is smaller, and
            // grows again while batches are used up.
            if (it != m_aheadSlot.constEnd())
                m_aheadSize = std::max(1, m_aheadSize / 8);
            else
                m_aheadSize = std::min(kAheadLong, m_aheadSize * 2);
            readAhead(step);
            it = m_aheadSlot.constFind(key);
        }
        // A slot of -1 was asked for but not returned by the statement, so the row is gone from
        // the table.
        found = it != m_aheadSlot.constEnd() && *it >= 0;
        if (found)
            takeAheadRow(*it);
    } else {
        found = ReadRow(key, s.values);
    }
    if (!found) {
        s.rowGone = true;
        ThrowEngineError(errRecordDeleted);
    }
    s.haveRow = true;
    s.loadMembers();
}

bool RecordsetReader::aheadValid() const
{
    // The counter and the clock are compared first; the file's stamp is taken only when both still
    // hold.
    return !m_aheadSlot.isEmpty() && m_aheadWriteSeq == s.conn->WriteSeq() &&
           std::chrono::steady_clock::now() - m_aheadTime < std::chrono::seconds(1) &&
           m_aheadStamp == FileStamp::Of(*s.conn);
}

bool RecordsetReader::WantColumn(int col)
{
    std::vector<char>& want = s.want;
    if (want.size() == size_t(s.cols.size()) && want[size_t(col)])
        return false;
    if (want.size() != size_t(s.cols.size()))
        want.assign(size_t(s.cols.size()), 0);
    want[size_t(col)] = 1;
    // The column list is part of the texts, and the rows already read lack the new column, so both
    // have to go.
    m_aheadSql.clear();
    m_aheadStmt = Statement();
    m_aheadLongStmt = Statement();
    m_aheadRangeStmt = Statement();
    DropAhead();
    return true;
}

void RecordsetReader::takeAheadRow(int row)
{
    const int n = int(s.cols.size());
    if (s.values.size() != n)
        s.values = QList<COleVariant>(n);
    COleVariant* out = s.values.data();
    const size_t w = m_aheadCols.size();
    // A column outside the batch must not keep the previous row's value; VT_EMPTY is what
    // CompleteRow looks for.
    if (w < size_t(n))
        for (int i = 0; i < n; ++i)
            if (!s.want[size_t(i)] && out[i].vt != VT_EMPTY)
                out[i].Clear();
    const COleVariant* cell = m_aheadCells.data() + size_t(row) * w;
    for (size_t k = 0; k < w; ++k) {
        COleVariant& to = out[m_aheadCols[k]];
        const COleVariant& from = cell[k];
        to.vt = from.vt;
        to.cyVal = from.cyVal;
        // The string is assigned when either side has one, so old text does not stay behind a
        // number and plain numbers skip the assignment.
        if (!from.bstrVal.isNull() || !to.bstrVal.isNull())
            to.bstrVal = from.bstrVal;
    }
}

void RecordsetReader::CompleteRow()
{
    bool partial = false;
    for (const COleVariant& v : std::as_const(s.values))
        partial = partial || v.vt == VT_EMPTY;
    if (!partial)
        return;
    QList<COleVariant> full;
    if (!ReadRow(s.keys[size_t(s.pos)], full)) {
        s.rowGone = true;
        s.haveRow = false;
        ThrowEngineError(errRecordDeleted);
    }
    // Values already read are left alone: they are what the check in an Update compares with the
    // file.
    for (int i = 0; i < s.values.size(); ++i)
        if (s.values.at(i).vt == VT_EMPTY)
            s.values[i] = full.at(i);
}

void RecordsetReader::readAhead(int step)
{
    const QList<SetColumn>& cols = s.cols;
    DropAhead();
    if (m_aheadSql.isEmpty()) {
        if (s.want.size() != size_t(cols.size()))
            s.want.assign(size_t(cols.size()), 0);
        QStringList sqlCols{QStringLiteral("rowid")};
        m_aheadCols.clear();
        for (int i = 0; i < cols.size(); ++i)
            if (s.want[size_t(i)]) {
                sqlCols << cols.at(i).sqlName;
                m_aheadCols.push_back(i);
            }
        // "?1,?2,...": the same for every set, made once (each set that read ahead made them anew).
        const auto placeholders = [](int count) {
            QStringList params;
            for (int i = 1; i <= count; ++i)
                params << QStringLiteral("?%1").arg(i);
            return params.join(u',');
        };
        static const QString shortList = placeholders(kAhead);
        static const QString longList = placeholders(kAheadLong);
        const QString inSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (")
                                  .arg(sqlCols.join(QStringLiteral(", ")), QuoteId(s.table.name));
        m_aheadSql = inSql + shortList + u')';
        m_aheadLongSql = inSql + longList + u')';
        m_aheadRangeSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid BETWEEN ?1 AND ?2")
                              .arg(sqlCols.join(QStringLiteral(", ")), QuoteId(s.table.name));
    }
    // Taken before the rows are read, so that a change made during the read counts against the
    // batch.
    m_aheadStamp = FileStamp::Of(*s.conn);
    m_aheadWriteSeq = s.conn->WriteSeq();
    m_aheadTime = std::chrono::steady_clock::now();
    qint64 lo = std::numeric_limits<qint64>::max(), hi = std::numeric_limits<qint64>::min();
    int asked = 0;
    // Stops at either end of the set: walking back from row 2 asks for rows 2, 1 and 0.
    for (int p = s.pos; asked < m_aheadSize && p >= 0 && p < s.count(); p += step, ++asked) {
        const qint64 key = s.keys[size_t(p)];
        m_aheadSlot.insert(key, -1);
        lo = std::min(lo, key);
        hi = std::max(hi, key);
    }
    // Keys close together (a set in the table's order, or nearly): the rows
    // between them are read and the ones not asked for skipped.
    const bool range = asked > 1 && hi - lo < 2 * qint64(std::max(asked, kAhead));
    const bool isLong = !range && asked > kAhead;
    Statement& stmt = range ? m_aheadRangeStmt : isLong ? m_aheadLongStmt : m_aheadStmt;
    if (!stmt.Raw())
        stmt = s.conn->Prepare(range ? m_aheadRangeSql : isLong ? m_aheadLongSql : m_aheadSql);
    if (range) {
        stmt.BindInt64(1, lo);
        stmt.BindInt64(2, hi);
    } else {
        int slot = 1;
        for (int p = s.pos; slot <= asked; p += step)
            stmt.BindInt64(slot++, s.keys[size_t(p)]);
        // The placeholders left over are bound to null, which matches no rowid; without this they
        // would keep keys of an earlier batch. Ten keys leave slots 11 to 64 to fill.
        for (const int width = isLong ? kAheadLong : kAhead; slot <= width; ++slot)
            stmt.Bind(slot, COleVariant::Null());
    }
    // Cells for the rows asked, not for a whole batch: most sets hold a few
    // rows, and a batch of 64 rows of 70 columns is an allocation large
    // enough to go back to the system when the set goes.
    const size_t w = m_aheadCols.size();
    // The buffer grows but does not shrink here; leftovers of earlier batches are out of reach
    // once their slots are cleared.
    if (m_aheadCells.size() < size_t(asked) * w)
        m_aheadCells.resize(size_t(asked) * w);
    int row = 0;
    while (stmt.Step()) {
        const qint64 key = stmt.Int64(0);
        // Rows may arrive in another order than the set's, so the key decides which slot gets the
        // row.
        auto it = m_aheadSlot.find(key);
        if (it == m_aheadSlot.end())
            continue;  // inside the range, not in this set
        COleVariant* cell = m_aheadCells.data() + size_t(row) * w;
        for (size_t k = 0; k < w; ++k)
            stmt.ValueInto(int(k) + 1, cols.at(m_aheadCols[k]).def.type, cell[k]);
        *it = row++;
    }
    stmt.Reset();
}

// Leaves out as it was when there is no such row.
bool RecordsetReader::ReadRow(qint64 key, QList<COleVariant>& out)
{
    if (!m_fetchStmt.Raw())
        m_fetchStmt = s.conn->Prepare(s.fetchSql);
    m_fetchStmt.BindInt64(1, key);
    const bool found = m_fetchStmt.Step();
    if (found) {
        const int n = int(s.cols.size());
        out.clear();
        out.reserve(n);
        for (int i = 0; i < n; ++i)
            out.append(m_fetchStmt.Value(i, s.cols.at(i).def.type));
    }
    m_fetchStmt.Reset();
    return found;
}

bool RecordsetReader::Reread(QList<COleVariant>& out)
{
    if (s.keyed)
        return ReadRow(s.keys[size_t(s.pos)], out);
    if (!m_baseStmt.Raw())
        m_baseStmt = s.conn->Prepare(s.baseReadSql);
    // The key comes from the held values, so the base row is found as this set last knew it.
    for (int k = 0; k < s.keyCols.size(); ++k)
        m_baseStmt.Bind(k + 1, s.values.at(s.keyCols.at(k)));
    const bool found = m_baseStmt.Step();
    if (found) {
        // Starts from the held row, so columns of the other tables keep their values and the base
        // table's are laid over them.
        out = s.values;
        for (int i = 0; i < s.cols.size(); ++i)
            if (!s.cols.at(i).sqlName.isEmpty())
                out[i] = m_baseStmt.Value(i, s.cols.at(i).def.type);
    }
    m_baseStmt.Reset();
    return found;
}

}  // namespace zor::dao
