/*
 * Reads database rows into maps keyed by field name, or flattens them into texts that can be
 * compared later. The map readers return an empty record when there is no database or no matching
 * row, and the field accessors take such a record without a special case. The basis texts depend
 * on a fixed row and field order, since two readings are compared as plain strings.
 */
#include "kit/RecordRows.h"

#include "dao/DaoRecordset.h"

namespace zor::rows {

Record CurrentRow(CDaoRecordset& rs)
{
    Record record;
    for (int i = 0; i < rs.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        rs.GetFieldInfo(i, info);
        // If two fields carry the same name, the later one replaces the earlier in the map.
        record.insert(info.m_strName, rs.GetFieldValue(i));
    }
    return record;
}

Record ReadRecord(CDaoDatabase* db, const QString& table, const QString& criteria, const QString& sort)
{
    if (!db)
        return {};
    CDaoRecordset rs(db);
    rs.m_strFilter = criteria;
    rs.m_strSort = sort;
    rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(table));
    if (rs.IsEOF())
        return {};
    return CurrentRow(rs);
}

Record ById(CDaoDatabase* db, const QString& table, long id)
{
    // No query runs for such an ID; the empty record is the answer.
    if (id <= 0)
        return {};
    return ReadRecord(db, table, QStringLiteral("ID = %1").arg(id));
}

QString RowsBasis(CDaoDatabase* db, const QString& table, const QString& criteria, const QStringList& fields)
{
    if (!db)
        return {};
    CDaoRecordset rs(db);
    rs.m_strFilter = criteria;
    // Without a fixed order the same rows could come back rearranged and look like a change.
    rs.m_strSort = QStringLiteral("ID");
    rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(table));
    QStringList rows;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        QStringList values;
        for (const QString& field : fields) {
            const COleVariant v = rs.GetFieldValue(field);
            // The dash keeps the place of a null: rows 4 and 7 with a second field null and 2 give
            // "4:-,7:2" after the table name and "=".
            values << (v.IsNullOrEmpty() ? QStringLiteral("-") : v.ToString());
        }
        rows << values.join(QLatin1Char(':'));
    }
    return table + QLatin1Char('=') + rows.join(QLatin1Char(','));
}

QString RecordBasis(CDaoDatabase* db, const QString& table, long id)
{
    if (!db || id <= 0)
        return {};
    CDaoRecordset rs(db);
    rs.m_strFilter = QStringLiteral("ID = %1").arg(id);
    rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(table));
    QStringList values;
    // A row that is gone yields just the table name and "#", which differs from the text of an
    // existing row.
    if (!rs.IsEOF())
        for (int i = 0; i < rs.GetFieldCount(); ++i) {
            const COleVariant v = rs.GetFieldValue(i);
            values << (v.IsNullOrEmpty() ? QStringLiteral("-") : v.ToString());
        }
    return table + QLatin1Char('#') + values.join(QLatin1Char('\x1f'));
}

QString Text(const Record& r, const char* field)
{
    // A name the record lacks yields a default-constructed variant, not an error.
    const COleVariant v = r.value(QString::fromLatin1(field));
    return v.IsNullOrEmpty() ? QString() : v.ToString();
}

long Number(const Record& r, const char* field)
{
    const COleVariant v = r.value(QString::fromLatin1(field));
    return v.IsNullOrEmpty() ? 0 : long(v.ToLong());
}

bool IsNull(const Record& r, const char* field)
{
    return r.value(QString::fromLatin1(field)).IsNullOrEmpty();
}

QString PersonName(const Record& person)
{
    // The space is added even when a part is empty, so a missing first name leaves a leading
    // space.
    return Text(person, "PreName") + QLatin1Char(' ') + Text(person, "Name");
}

}  // namespace zor::rows
