/*
 * Builds the database files and sample rows that the document tests work on, and records the
 * updates a view receives. Table descriptions come from the embedded schema. They are cut down to
 * an older shape and passed to MakeFile, which writes them in place of the current tables of the
 * same name. The row helpers then fill and read such a file through a database the caller has
 * already opened.
 */
#include "DocumentTestUtil.h"

#include "dao/DaoQueryDef.h"
#include "dao/DaoTransaction.h"
#include "foundation/document/HintObject.h"
#include "foundation/document/WriteChecks.h"

#include <QFile>

#include <optional>
#include <stdexcept>

// The cast yields null both for no hint object and for one of another type, and name and subname
// are then 0; withObject tells the two cases apart.
void CRecordingView::OnUpdate(CViewBase* sender, long hint, CObject* hintObject)
{
    const auto* names = dynamic_cast<CHintObject*>(hintObject);
    updates << Update{sender, hint, hintObject != nullptr, names ? names->name : 0, names ? names->subname : 0};
    // Runs after the append, so the callback already finds this update as the last entry.
    if (onUpdate)
        onUpdate();
}

namespace doctest {

// Throws on an unknown name, so a misspelt table stops the test instead of dereferencing null.
const SchemaTable& CurrentTable(const QString& name)
{
    const SchemaTable* t = CTournamentSchema::Embedded().FindTable(name);
    if (!t)
        throw std::invalid_argument(name.toStdString());
    return *t;
}

namespace {
OldTable withIndexesOver(const SchemaTable& current, QList<CDaoFieldInfo> fields)
{
    // Ordinals are renumbered from 1 because picked fields may come in another order than in the
    // schema.
    OldTable t{current.name, std::move(fields), {}};
    for (int i = 0; i < t.fields.size(); ++i)
        t.fields[i].m_nOrdinalPosition = short(i + 1);
    for (const CDaoIndexInfo& ix : current.indexes) {
        bool all = true;
        for (const CDaoIndexFieldInfo& f : ix.m_fields) {
            bool found = false;
            for (const CDaoFieldInfo& fi : t.fields)
                found = found || fi.m_strName == f.m_strName;
            all = all && found;
        }
        // An index survives only if every field it covers was kept: one over two fields goes as
        // soon as either is missing.
        if (all)
            t.indexes << ix;
    }
    return t;
}
}  // namespace

// A count beyond the table's last field gives all fields, since mid() stops at the end.
OldTable FirstFields(const QString& name, int count)
{
    const SchemaTable& current = CurrentTable(name);
    return withIndexesOver(current, current.fields.mid(0, count));
}

OldTable PickFields(const QString& name, const QStringList& names)
{
    const SchemaTable& current = CurrentTable(name);
    QList<CDaoFieldInfo> fields;
    for (const QString& n : names) {
        bool found = false;
        for (const CDaoFieldInfo& f : current.fields)
            if (f.m_strName == n) {
                fields << f;
                found = true;
            }
        if (!found)
            throw std::invalid_argument(n.toStdString());
    }
    return withIndexesOver(current, fields);
}

void MakeFile(const QString& path, const QList<OldTable>& tables, const QStringList& leaveOut, bool withQueries)
{
    QFile::remove(path);
    CDaoDatabase db;
    db.Create(path);
    // Held in an optional so that reset() can end the transaction object before the database is
    // closed.
    std::optional<CDaoTransaction> trans(std::in_place, db);
    for (const SchemaTable& current : CTournamentSchema::Embedded().Tables()) {
        if (leaveOut.contains(current.name))
            continue;
        OldTable t{current.name, current.fields, current.indexes};
        // The last entry of a name wins; an entry whose name is not in the schema is never looked
        // at, so no table is made for it.
        for (const OldTable& old : tables)
            if (old.name == current.name)
                t = old;
        CDaoTableDef def(&db);
        def.Create(t.name);
        for (const CDaoFieldInfo& f : t.fields)
            def.CreateField(f);
        def.Append();
        for (const CDaoIndexInfo& ix : t.indexes)
            def.CreateIndex(ix);
        def.Close();
    }
    if (withQueries) {
        for (const SchemaQuery& q : CTournamentSchema::Embedded().Queries()) {
            CDaoQueryDef def(&db);
            def.Create(q.name, q.sql);
            def.Append();
            def.Close();
        }
    }
    trans->Commit();
    trans.reset();
    db.Close();
}

void AddRow(CDaoDatabase& db, const QString& table, const Row& row)
{
    CDaoTableDef def(&db);
    def.Open(table);
    CDaoRecordset rs(&db);
    rs.Open(&def, dbOpenDynaset);
    rs.AddNew();
    for (auto it = row.begin(); it != row.end(); ++it)
        rs.SetFieldValue(it.key(), it.value());
    rs.Update();
}

// Rows come back in the given order, but within a Row the fields are sorted by name, as QMap keeps
// its keys.
QList<Row> ReadRows(CDaoDatabase& db, const QString& table, const QString& order)
{
    CDaoRecordset rs(&db);
    rs.m_strSort = order;
    CDaoTableDef def(&db);
    def.Open(table);
    rs.Open(&def, dbOpenDynaset);
    QList<Row> rows;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        Row row;
        for (int i = 0; i < rs.GetFieldCount(); ++i) {
            CDaoFieldInfo info;
            rs.GetFieldInfo(i, info);
            row.insert(info.m_strName, rs.GetFieldValue(i));
        }
        rows << row;
    }
    return rows;
}

// Seed 3 gives true, 22, 3000 plus the name's length, 4 April 2020 10:30, or the name followed by
// "3", cut to the field's size. Days stop at 28, so the date exists in every month.
COleVariant SampleValue(const CDaoFieldInfo& field, int seed)
{
    switch (field.m_nType) {
    case dbBoolean: return COleVariant::Bool(seed % 2 == 1);
    case dbInteger: return COleVariant(short(seed * 7 % 1000 + 1));
    case dbLong: return COleVariant(long(seed * 1000 + field.m_strName.size()));
    case dbDate: return COleVariant(COleDateTime(2020, 1 + seed % 12, 1 + seed % 28, 10, 30, 0));
    default:
        return COleVariant(
            QStringLiteral("%1 %2").arg(field.m_strName, QString::number(seed)).left(int(field.m_lSize)));
    }
}

Row SampleRow(const OldTable& table, int seed)
{
    Row row;
    // Fields with a validation rule get no key at all, so AddRow does not set them.
    for (const CDaoFieldInfo& f : table.fields)
        if (f.m_strValidationRule.isEmpty())
            row.insert(f.m_strName, SampleValue(f, seed));
    return row;
}

QStringList FieldNames(CDaoDatabase& db, const QString& table)
{
    CDaoTableDef def(&db);
    def.Open(table);
    QStringList names;
    for (int i = 0; i < def.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        def.GetFieldInfo(i, info);
        names << info.m_strName;
    }
    return names;
}

void WithoutWriteChecks(CDaoDatabase& db)
{
    CDaoTransaction trans(db);
    CWriteChecks::Remove(db);
    trans.Commit();
}

}  // namespace doctest
