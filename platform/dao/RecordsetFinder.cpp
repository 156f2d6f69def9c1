/*
 * Turns Jet criteria into the positions of the matching rows in the set. A keyed set queries its
 * table once and maps each rowid it gets back to a position, while a set holding its rows tests
 * them one at a time through SQLite. The keyed path keeps its statement between calls and leaves
 * the first rows it read in m_foundRows, so a caller can show a hit without reading it again.
 */
#include "dao/RecordsetFinder.h"

namespace zor::dao {

// An empty prefix is what makes matchesKeyed pick the wanted columns again. The translated shapes
// stay, since a condition does not depend on which columns are read.
void RecordsetFinder::ForgetStatement()
{
    m_findPrefix.clear();
    m_findCond.clear();
    m_findStmt = Statement();
}

void RecordsetFinder::Reset()
{
    m_findPrefix.clear();
    m_findCond.clear();
    // Translated conditions name fields of the old source, so they go as well.
    m_findShapes.Clear();
    m_findStmt = Statement();
}

QList<int> RecordsetFinder::Matches(const QString& criteria)
{
    // Rows left from an earlier search would otherwise pass for hits of this one.
    m_foundRows.clear();
    return s.keyed ? matchesKeyed(criteria) : matchesHeld(criteria);
}

QList<int> RecordsetFinder::matchesKeyed(const QString& criteria)
{
    const QList<SetColumn>& cols = s.cols;
    QList<int> out;
    SqlBinds binds;
    JetContext ctx;
    ctx.binds = &binds;
    ctx.errorCode = errSyntaxInCriteria;
    ctx.resolve = [this, &cols](const QString& qualifier, const QString& name) -> std::optional<FieldRef> {
        // A qualifier may be the table's name or its alias; the alias is compared in quoted form.
        if (!qualifier.isEmpty() && qualifier.compare(s.table.name, Qt::CaseInsensitive) != 0 &&
            QuoteId(qualifier).compare(s.tableAlias, Qt::CaseInsensitive) != 0)
            return std::nullopt;
        // The set's own column names come first, so a renamed column wins over a table field of
        // that name. Table fields outside the set can still be used in criteria.
        if (auto it = s.colByName.constFind(name.toLower()); it != s.colByName.constEnd())
            return FieldRef{cols.at(*it).sqlName, cols.at(*it).def.type};
        const int fi = s.table.FieldIndex(name);
        if (fi < 0)
            return std::nullopt;
        return FieldRef{QuoteId(s.table.fields.at(fi).name), s.table.fields.at(fi).type};
    };
    // Look-ups repeat one criteria with other values: parsed once.
    const QString cond = m_findShapes.Translate(criteria, ctx);
    s.buildPosMap();
    if (m_findPrefix.isEmpty()) {
        // The columns wanted, as a walk reads them; the rest when asked for.
        if (s.want.size() != size_t(cols.size()))
            s.want.assign(size_t(cols.size()), 0);
        // The rowid takes statement column 0, so m_findCols[k] is read from column k + 1. With
        // columns 0 and 3 wanted, m_findCols is {0, 3}, and k = 1 reads statement column 2 into
        // row[3].
        QStringList sqlCols{QStringLiteral("rowid")};
        m_findCols.clear();
        for (int i = 0; i < cols.size(); ++i)
            if (s.want[size_t(i)]) {
                sqlCols << cols.at(i).sqlName;
                m_findCols.push_back(i);
            }
        m_findPrefix =
            QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(sqlCols.join(QStringLiteral(", ")), QuoteId(s.table.name));
    }
    // Look-ups repeat one criteria with other values: keep its statement.
    if (cond != m_findCond || !m_findStmt.Raw()) {
        m_findStmt = s.conn->Prepare(m_findPrefix + cond);
        m_findCond = cond;
    }
    Statement& st = m_findStmt;
    st.BindAll(binds.values);
    const int n = int(cols.size());
    while (st.Step()) {
        const qint64 key = st.Int64(0);
        auto it = s.posOfKey.constFind(key);
        // The query sees the whole table, so it can return rows that the set does not hold or has
        // deleted.
        if (it == s.posOfKey.constEnd() || s.deleted.contains(key))
            continue;
        out.append(*it);
        // Only the first 8 hits keep their values, which bounds the memory of a broad search; the
        // others give a position only.
        if (m_foundRows.size() < 8) {
            QList<COleVariant> row(n);
            for (size_t k = 0; k < m_findCols.size(); ++k)
                st.ValueInto(int(k) + 1, cols.at(m_findCols[k]).def.type, row[m_findCols[k]]);
            m_foundRows.insert(*it, std::move(row));
        }
    }
    st.Reset();
    return out;
}

// Rows held in memory: the criteria is evaluated by SQLite with the
// row's values bound in place of the fields.
QList<int> RecordsetFinder::matchesHeld(const QString& criteria)
{
    const QList<SetColumn>& cols = s.cols;
    QList<int> out;
    SqlBinds binds;
    JetContext ctx;
    ctx.binds = &binds;
    ctx.errorCode = errSyntaxInCriteria;
    // A column named twice shares one slot. The slot is the size of binds after adding, which fits
    // SQLite's parameters counting from 1: if binds already holds one value, the next column
    // becomes ?2.
    QHash<int, int> paramSlots;  // column -> parameter number
    ctx.resolve = [this, &cols, &binds, &paramSlots](const QString& qualifier,
                                                     const QString& name) -> std::optional<FieldRef> {
        int col = -1;
        for (int i = 0; i < cols.size() && col < 0; ++i) {
            const FieldDef& f = cols.at(i).def;
            if (!qualifier.isEmpty()) {
                if (f.sourceTable.compare(qualifier, Qt::CaseInsensitive) == 0 &&
                    f.sourceField.compare(name, Qt::CaseInsensitive) == 0)
                    col = i;
            } else if (f.name.compare(name, Qt::CaseInsensitive) == 0) {
                col = i;
            }
        }
        // A qualified name that matches no source table and field falls back to the column name
        // alone.
        if (col < 0 && !qualifier.isEmpty())
            if (auto it = s.colByName.constFind(name.toLower()); it != s.colByName.constEnd())
                col = *it;
        if (col < 0)
            return std::nullopt;
        if (!paramSlots.contains(col)) {
            binds.Add(COleVariant::Null());
            paramSlots.insert(col, int(binds.values.size()));
        }
        return FieldRef{QStringLiteral("?%1").arg(paramSlots.value(col)), cols.at(col).def.type};
    };
    const QString cond = TranslateCondition(criteria, ctx);
    // CASE turns a NULL condition into 0, so a row whose comparison is unknown does not match.
    Statement st = s.conn->Prepare(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END").arg(cond));
    st.BindAll(binds.values);
    for (int p = 0; p < int(s.rows.size()); ++p) {
        if (s.isTomb(p))
            continue;
        // Only the columns named in the criteria are bound again; the other values stay bound from
        // before the loop.
        for (auto it = paramSlots.constBegin(); it != paramSlots.constEnd(); ++it)
            st.Bind(it.value(), s.rows.At(size_t(p), it.key()));
        if (st.Step() && st.Int64(0) == 1)
            out.append(p);
        // SQLite refuses new bindings on a stepped statement until it is reset.
        st.Reset();
    }
    return out;
}

}  // namespace zor::dao
