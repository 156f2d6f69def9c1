/*
 * Creates and alters tables in the SQLite file and keeps the catalog rows beside them in step. A
 * new table is collected in memory by Create and CreateField and written by Append; Open takes one
 * that exists, and from then on edits go straight to the file. Field edits that touch just catalog
 * rows or add a last column are done in place, while the others go through rebuild, which copies
 * the rows into a fresh table under the old name. An edit works on copies of the schema's lists,
 * writes table and catalog under one savepoint, and invalidates the schema so that later lookups
 * read the new state.
 */
#include "dao/DaoTableDef.h"

#include <algorithm>
#include <functional>

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/JetSql.h"

using namespace zor::dao;

namespace {

// Carries just name, type, size and collation, plus the Yes/No default; the required flag, default
// value and validation rule go to the catalog instead. A Text field City of size 50 gives "City"
// TEXT(50) COLLATE ZORTEXT.
QString columnSql(const FieldDef& f)
{
    QString sql = QuoteId(f.name) + u' ' + DeclaredType(f.type, f.size);
    if (f.type == dbBoolean)
        sql += QStringLiteral(" DEFAULT 0");  // a Yes/No field is No, never null
    return sql;
}

QString indexSql(const QString& table, const IndexDef& ix)
{
    QStringList cols;
    for (const CDaoIndexFieldInfo& f : ix.fields)
        cols << QuoteId(f.m_strName) + (f.m_bDescending ? QStringLiteral(" DESC") : QString());
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), QuoteId(ix.sqlName), QuoteId(table),
             cols.join(QStringLiteral(", ")));
}

// Physical order follows the ordinal position; equal positions keep their order.
void orderByPosition(QList<FieldDef>& fields)
{
    // Missing positions are filled from the list order before sorting: 3, 0, 1 becomes 3, 2, 1,
    // which reverses the list. Gaps and equal positions are not renumbered.
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].ordinal <= 0)
            fields[i].ordinal = short(i + 1);
    std::stable_sort(fields.begin(), fields.end(),
                     [](const FieldDef& a, const FieldDef& b) { return a.ordinal < b.ordinal; });
}

// Replaces all catalog rows of the table, so callers must pass the complete field and index lists:
// a field left out loses its required flag, default and rules. Callers open the write scope and
// savepoint around it.
void writeCatalog(Connection& c, const QString& table, const QList<FieldDef>& fields, const QList<IndexDef>& indexes)
{
    // Must come first, as the statements below cannot be prepared while the catalog tables do not
    // exist.
    c.Schema().EnsureCatalog();
    for (const char* cat : {kFieldCatalog, kIndexCatalog}) {
        Statement s = c.Prepare(QStringLiteral("DELETE FROM %1 WHERE TableName = ?1").arg(QLatin1String(cat)));
        s.Bind(1, COleVariant(table));
        s.Step();
    }
    for (const FieldDef& f : fields) {
        Statement s = c.Prepare(QStringLiteral(
            "INSERT INTO MSysZorFields (TableName, FieldName, Attributes, Required, AllowZeroLength, DefaultValue, "
            "ValidationRule, ValidationText, OrdinalPosition, CollatingOrder) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"));
        s.BindAll({COleVariant(table), COleVariant(f.name), COleVariant(int(f.attributes)),
                   COleVariant(f.required ? 1 : 0), COleVariant(f.allowZeroLength ? 1 : 0), COleVariant(f.defaultValue),
                   COleVariant(f.validationRule), COleVariant(f.validationText), COleVariant(int(f.ordinal)),
                   COleVariant(int(f.collatingOrder))});
        s.Step();
    }
    for (const IndexDef& ix : indexes) {
        // A rowid key has no SQLite index for a catalog row to name.
        if (ix.sqlName.isEmpty())
            continue;
        Statement s = c.Prepare(QStringLiteral(
            "INSERT INTO MSysZorIndexes (TableName, IndexName, SqlName, IsPrimary, IgnoreNulls, Required) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
        s.BindAll({COleVariant(table), COleVariant(ix.name), COleVariant(ix.sqlName), COleVariant(ix.primary ? 1 : 0),
                   COleVariant(ix.ignoreNulls ? 1 : 0), COleVariant(ix.required ? 1 : 0)});
        s.Step();
    }
}

// Views go while a table is rebuilt (SQLite checks them on every rename).
// Views made without the layer come back from their SQL; stored queries from
// their Jet text, so renamed fields resolve anew and a query that could not
// be made while a field was missing returns once the field is back.
QStringList dropViews(Connection& c)
{
    QStringList foreign;  // SQL of views the layer did not make
    QList<QPair<QString, QString>> views;
    {
        // The list is read to its end before the first DROP, because the drops delete rows from
        // sqlite_master, the table being scanned.
        Statement s =
            c.Prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'view' ORDER BY rowid"));
        while (s.Step())
            views.append({s.Text(0), s.Text(1)});
    }
    for (const auto& v : views) {
        const QuerySchema* q = c.Schema().FindQuery(v.first);
        // A view unknown to the schema, or whose query text is the view's own SQL, has no Jet text
        // to come back from, so its SQL is handed to the caller. The others are made again by
        // restoreViews from MSysZorQueries.
        if (!q || q->sql == v.second)
            foreign << v.second;
        c.Exec(QStringLiteral("DROP VIEW %1").arg(QuoteId(v.first)));
    }
    return foreign;
}

void restoreViews(Connection& c, const QStringList& foreign)
{
    QList<QPair<QString, QString>> stored;
    // Without the catalog there is no MSysZorQueries, and preparing the SELECT would fail.
    if (c.Schema().HasCatalog()) {
        Statement s = c.Prepare(QStringLiteral("SELECT Name, SQL FROM MSysZorQueries WHERE IsView = 1 ORDER BY rowid"));
        while (s.Step())
            stored.append({s.Text(0), s.Text(1)});
    }
    for (const QString& sql : foreign) {
        // A view that cannot be made is passed over, so that it does not abort the whole table
        // change.
        try {
            c.Exec(sql);
        } catch (const CDaoException&) {}
    }
    for (const auto& q : stored) {
        // TranslateSelect resolves names through the schema, so it is read anew for each query;
        // one built on a query restored earlier in this loop can then find it.
        c.Schema().Invalidate();
        try {
            SqlBinds binds(true);
            const TranslatedSelect sel = TranslateSelect(q.second, c.Schema(), binds, nullptr);
            c.Exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(QuoteId(q.first), sel.sql));
        } catch (const CDaoException&) {
            // A query that names a field that is gone stays stored and fails
            // when opened, as a Jet query did.
        }
    }
    c.Schema().Invalidate();
}

// Triggers go while a table is rebuilt too: dropping the table takes its own
// with it, and SQLite checks the others (whose bodies may name the table) on
// the rename. They come back from their SQL; one that names a field that is
// gone cannot; the program's checks are made again by CWriteChecks::Install.
QStringList dropTriggers(Connection& c)
{
    // Has to run before the old table is dropped: its own triggers go with it, and their SQL could
    // no longer be read from sqlite_master.
    QList<QPair<QString, QString>> triggers;
    {
        Statement s =
            c.Prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' ORDER BY rowid"));
        while (s.Step())
            triggers.append({s.Text(0), s.Text(1)});
    }
    QStringList sql;
    for (const auto& t : triggers) {
        sql << t.second;
        c.Exec(QStringLiteral("DROP TRIGGER %1").arg(QuoteId(t.first)));
    }
    return sql;
}

void restoreTriggers(Connection& c, const QStringList& triggers)
{
    for (const QString& sql : triggers) {
        try {
            c.Exec(sql);
        } catch (const CDaoException&) {}
    }
}

// Makes the table hold the given fields (sourceField: the old column a field
// takes its values from, empty for a new one), keeping rowids, indexes and views.
void rebuild(Connection& c, const TableSchema& old, QList<FieldDef> fields, QList<IndexDef> indexes)
{
    orderByPosition(fields);
    QStringList defs, targets, sources;
    for (const FieldDef& f : fields) {
        defs << columnSql(f);
        // A field without a source column stays out of the copy and takes its column default in
        // every row: 0 for Yes/No, null for the rest.
        if (!f.sourceField.isEmpty()) {
            targets << QuoteId(f.name);
            sources << QuoteId(f.sourceField);
        }
    }
    const QString tmp = QStringLiteral("MSysZorRebuild");
    // An exception anywhere before sp.Commit() leaves the savepoint uncommitted, so dropping,
    // copying and renaming must all stay between these two points.
    Connection::WriteScope w(c);
    Connection::Savepoint sp(c);
    const QStringList views = dropViews(c);
    const QStringList triggers = dropTriggers(c);
    c.Exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(tmp));
    c.Exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(tmp, defs.join(QStringLiteral(", "))));
    // The rowid is copied by name, as SQLite would otherwise number the rows afresh. Renaming A to
    // B in a table T with fields A and C runs INSERT INTO MSysZorRebuild (rowid, "B", "C") SELECT
    // rowid, "A", "C" FROM "T".
    c.Exec(QStringLiteral("INSERT INTO %1 (rowid%2) SELECT rowid%3 FROM %4")
               .arg(tmp, targets.isEmpty() ? QString() : QStringLiteral(", ") + targets.join(QStringLiteral(", ")),
                    sources.isEmpty() ? QString() : QStringLiteral(", ") + sources.join(QStringLiteral(", ")),
                    QuoteId(old.name)));
    // This also drops the table's indexes. Index names are shared by the whole database, so the
    // loop below can reuse them only after this step.
    c.Exec(QStringLiteral("DROP TABLE %1").arg(QuoteId(old.name)));
    c.Exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(tmp, QuoteId(old.name)));
    for (IndexDef& ix : indexes) {
        // A rowid key was part of the old table's SQL, which columnSql does not reproduce. It
        // becomes an ordinary index here: the key PrimaryKey of Orders gets the name
        // Orders::PrimaryKey. With a name set, writeCatalog records it too.
        if (ix.sqlName.isEmpty())
            ix.sqlName = old.name + QStringLiteral("::") + ix.name;
        c.Exec(indexSql(old.name, ix));
    }
    for (FieldDef& f : fields)
        f.sourceField.clear();
    // The order counts: restoreViews reads the schema anew, so the new catalog rows must be in
    // place before it runs. Triggers come last because one may sit on a view, which has to exist
    // by then.
    writeCatalog(c, old.name, fields, indexes);
    restoreViews(c, views);
    restoreTriggers(c, triggers);
    sp.Commit();
    c.Schema().Invalidate();
}

}  // namespace

CDaoTableDef::CDaoTableDef(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase)
{}

CDaoTableDef::~CDaoTableDef()
{
    Close();
}

// Nothing reaches the file yet. Open but not appended is the collecting state: CreateField fills
// m_newFields, and calls guarded by requireOpen fail until Append has run. An object still open on
// another table is closed first.
void CDaoTableDef::Create(const QString& name)
{
    Close();
    if (!m_pDatabase)
        ThrowEngineError(errObjectClosed);
    m_pDatabase->GetConnection();
    m_name = name;
    m_newFields.clear();
    m_appended = false;
    m_open = true;
    m_pDatabase->m_tableDefs.insert(this);
}

void CDaoTableDef::Append()
{
    if (!m_open)
        ThrowEngineError(errObjectClosed);
    if (m_appended)
        ThrowEngineError(errTableExists, {m_name});
    Connection& c = m_pDatabase->GetConnection();
    c.Schema().Check();
    // Stored queries count as well, since SQLite keeps views and tables in one namespace. The
    // MSysZor prefix is refused in any letter case because it belongs to the layer's own tables.
    if (c.Schema().FindTable(m_name) || c.Schema().FindQuery(m_name) ||
        m_name.startsWith(QLatin1String("MSysZor"), Qt::CaseInsensitive))
        ThrowEngineError(errTableExists, {m_name});
    if (m_newFields.isEmpty())
        ThrowEngineError(errNoFields, {m_name});
    QList<FieldDef> fields;
    for (const CDaoFieldInfo& info : m_newFields)
        fields.append(FieldDef::FromInfo(info));
    orderByPosition(fields);
    QStringList defs;
    for (const FieldDef& f : fields)
        defs << columnSql(f);
    Connection::WriteScope w(c);
    Connection::Savepoint sp(c);
    c.Exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(QuoteId(m_name), defs.join(QStringLiteral(", "))));
    // No indexes yet: CreateIndex needs an appended table.
    writeCatalog(c, m_name, fields, {});
    sp.Commit();
    c.Schema().Invalidate();
    // The state changes only after the commit. If creating the table throws, the collected fields
    // are still there and Append can be called again.
    m_newFields.clear();
    m_appended = true;
}

void CDaoTableDef::Open(const QString& name)
{
    Close();
    if (!m_pDatabase)
        ThrowEngineError(errObjectClosed);
    Connection& c = m_pDatabase->GetConnection();
    c.Schema().Check();
    const TableSchema* t = c.Schema().FindTable(name);
    if (!t)
        ThrowEngineError(errItemNotFound, {name});
    // Takes the schema's spelling rather than the caller's, so later SQL and catalog rows use the
    // stored name.
    m_name = t->name;
    m_appended = true;
    m_open = true;
    m_pDatabase->m_tableDefs.insert(this);
}

// May be called repeatedly; the destructor, Create and Open all rely on that. Taking the object
// out of m_tableDefs keeps the database from holding a pointer to it after it is destroyed.
void CDaoTableDef::Close()
{
    if (!m_open)
        return;
    m_open = false;
    m_newFields.clear();
    if (m_pDatabase)
        m_pDatabase->m_tableDefs.remove(this);
}

bool CDaoTableDef::CanUpdate() const
{
    return m_open && m_pDatabase && m_pDatabase->CanUpdate();
}

// A table still being collected is reported as closed, because its fields are not in the schema
// these methods read.
void CDaoTableDef::requireOpen() const
{
    if (!m_open || !m_appended)
        ThrowEngineError(errObjectClosed);
}

namespace {
// The reference points into the connection's schema and must not be used once that is invalidated
// or read anew. Methods that go on to write therefore copy the TableSchema, while plain readers
// keep the reference.
const TableSchema& schemaOf(CDaoDatabase* db, const QString& name)
{
    Connection& c = db->GetConnection();
    c.Schema().Check();
    const TableSchema* t = c.Schema().FindTable(name);
    if (!t)
        ThrowEngineError(errItemNotFound, {name});
    return *t;
}
}  // namespace

long CDaoTableDef::GetRecordCount() const
{
    requireOpen();
    Statement s = m_pDatabase->GetConnection().Prepare(QStringLiteral("SELECT count(*) FROM %1").arg(QuoteId(m_name)));
    return s.Step() ? long(s.Int64(0)) : 0;
}

short CDaoTableDef::GetFieldCount() const
{
    // Before Append the collected fields are counted, as the schema does not know the table yet.
    if (m_open && !m_appended)
        return short(m_newFields.size());
    requireOpen();
    return short(schemaOf(m_pDatabase, m_name).fields.size());
}

void CDaoTableDef::GetFieldInfo(int index, CDaoFieldInfo& info, unsigned options) const
{
    requireOpen();
    const TableSchema& t = schemaOf(m_pDatabase, m_name);
    if (index < 0 || index >= t.fields.size())
        ThrowEngineError(errItemNotFound, {QString::number(index)});
    info = t.fields.at(index).ToInfo();
    // A stored table is its own source, so whatever the definition held here is overwritten.
    info.m_strSourceTable = t.name;
    info.m_strSourceField = info.m_strName;
    // Details that were not asked for are reset, not left as stored: a required field reads as not
    // required without AFX_DAO_SECONDARY_INFO. The default value and validation texts need every
    // bit of AFX_DAO_ALL_INFO.
    if (!(options & AFX_DAO_SECONDARY_INFO)) {
        info.m_bRequired = false;
        info.m_bAllowZeroLength = false;
        info.m_nOrdinalPosition = 0;
    }
    if ((options & AFX_DAO_ALL_INFO) != AFX_DAO_ALL_INFO) {
        info.m_strDefaultValue.clear();
        info.m_strValidationRule.clear();
        info.m_strValidationText.clear();
    }
}

void CDaoTableDef::GetFieldInfo(const QString& name, CDaoFieldInfo& info, unsigned options) const
{
    requireOpen();
    const int i = schemaOf(m_pDatabase, m_name).FieldIndex(name);
    if (i < 0)
        ThrowEngineError(errItemNotFound, {name});
    GetFieldInfo(i, info, options);  // same schema: nothing changed in between
}

void CDaoTableDef::CreateField(const QString& name, short type, long size, long attributes)
{
    CDaoFieldInfo info;
    info.m_strName = name;
    info.m_nType = type;
    info.m_lSize = size;
    // Attributes of 0 ask for the usual ones: a Long gets dbFixedField | dbUpdatableField, a Text
    // field dbVariableField | dbUpdatableField.
    info.m_lAttributes = attributes
                             ? attributes
                             : ((type == dbText || type == dbMemo ? dbVariableField : dbFixedField) | dbUpdatableField);
    CreateField(info);
}

// Works in two modes. Before Append the field is just collected, after checking its name against
// the others; afterwards the table in the file is altered at once.
void CDaoTableDef::CreateField(const CDaoFieldInfo& info)
{
    if (!m_open)
        ThrowEngineError(errObjectClosed);
    if (info.m_strName.trimmed().isEmpty())
        ThrowEngineError(errInvalidArgument);
    if (!m_appended) {
        for (const CDaoFieldInfo& f : m_newFields)
            if (f.m_strName.compare(info.m_strName, Qt::CaseInsensitive) == 0)
                ThrowEngineError(errDuplicateFieldName, {info.m_strName});
        m_newFields.append(info);
        return;
    }
    Connection& c = m_pDatabase->GetConnection();
    const TableSchema t = schemaOf(m_pDatabase, m_name);
    if (t.FieldIndex(info.m_strName) >= 0)
        ThrowEngineError(errDuplicateFieldName, {info.m_strName});
    FieldDef f = FieldDef::FromInfo(info);
    QList<FieldDef> fields = t.fields;
    // Tells rebuild to copy each old column onto itself. The new field keeps an empty sourceField
    // and so starts without values.
    for (FieldDef& old : fields)
        old.sourceField = old.name;
    // With three fields, position 0 becomes 4 and position 7 stays 7; both are added in place.
    // Position 2 needs a rebuild: the fields at 2 and 3 move to 3 and 4 first.
    if (f.ordinal <= 0 || f.ordinal > t.fields.size()) {
        // At the end: added in place.
        if (f.ordinal <= 0)
            f.ordinal = short(t.fields.size() + 1);
        Connection::WriteScope w(c);
        Connection::Savepoint sp(c);
        // SQLite can add a column only at the end, which is why other positions go through
        // rebuild. Existing rows read 0 in a Yes/No field and null in others.
        c.Exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(QuoteId(t.name), columnSql(f)));
        fields.append(f);
        writeCatalog(c, t.name, fields, t.indexes);
        sp.Commit();
        c.Schema().Invalidate();
        return;
    }
    // Before existing fields: those from that position on move one place up.
    for (FieldDef& old : fields)
        if (old.ordinal >= f.ordinal)
            ++old.ordinal;
    fields.append(f);
    rebuild(c, t, fields, t.indexes);
}

void CDaoTableDef::DeleteField(const QString& name)
{
    requireOpen();
    Connection& c = m_pDatabase->GetConnection();
    const TableSchema t = schemaOf(m_pDatabase, m_name);
    const int i = t.FieldIndex(name);
    if (i < 0)
        ThrowEngineError(errItemNotFound, {name});
    // An index on the field blocks the deletion; rebuild would otherwise try to create that index
    // on a missing column.
    for (const IndexDef& ix : t.indexes)
        for (const CDaoIndexFieldInfo& f : ix.fields)
            if (f.m_strName.compare(name, Qt::CaseInsensitive) == 0)
                ThrowEngineError(errFieldInIndex, {name});
    if (t.fields.size() == 1)
        ThrowEngineError(errNoFields, {m_name});
    QList<FieldDef> fields = t.fields;
    // Closes the gap: deleting position 2 of 1, 2, 3 turns 3 into 2.
    const short gone = fields.at(i).ordinal;
    fields.removeAt(i);
    for (FieldDef& f : fields) {
        f.sourceField = f.name;
        if (f.ordinal > gone)
            --f.ordinal;
    }
    rebuild(c, t, fields, t.indexes);
}

void CDaoTableDef::DeleteField(int index)
{
    requireOpen();
    const TableSchema& t = schemaOf(m_pDatabase, m_name);
    if (index < 0 || index >= t.fields.size())
        ThrowEngineError(errItemNotFound, {QString::number(index)});
    const QString name = t.fields.at(index).name;  // a copy: the schema is read anew
    DeleteField(name);
}

void CDaoTableDef::SetFieldName(const QString& name, const QString& newName)
{
    requireOpen();
    Connection& c = m_pDatabase->GetConnection();
    const TableSchema t = schemaOf(m_pDatabase, m_name);
    const int i = t.FieldIndex(name);
    if (i < 0)
        ThrowEngineError(errItemNotFound, {name});
    if (newName.trimmed().isEmpty())
        ThrowEngineError(errInvalidArgument);
    const int other = t.FieldIndex(newName);
    // Finding the same field again is allowed, so a change of letter case alone, such as city to
    // City, goes through.
    if (other >= 0 && other != i)
        ThrowEngineError(errDuplicateFieldName, {newName});
    QList<FieldDef> fields = t.fields;
    // Must be done before the new name is set, since sourceField has to hold the column's old name
    // for the copy.
    for (FieldDef& f : fields)
        f.sourceField = f.name;
    fields[i].name = newName;
    QList<IndexDef> indexes = t.indexes;
    // Index definitions refer to fields by name; left as they were, rebuild would create the index
    // on a column that is gone.
    for (IndexDef& ix : indexes)
        for (CDaoIndexFieldInfo& f : ix.fields)
            if (f.m_strName.compare(name, Qt::CaseInsensitive) == 0)
                f.m_strName = newName;
    rebuild(c, t, fields, indexes);
}

void CDaoTableDef::SetFieldOrdinalPosition(const QString& name, short position)
{
    requireOpen();
    Connection& c = m_pDatabase->GetConnection();
    const TableSchema t = schemaOf(m_pDatabase, m_name);
    const int i = t.FieldIndex(name);
    if (i < 0)
        ThrowEngineError(errItemNotFound, {name});
    // The field moves to that place; the others keep their order around it.
    QList<FieldDef> fields = t.fields;
    for (FieldDef& f : fields)
        f.sourceField = f.name;
    const FieldDef moved = fields.takeAt(i);
    // The position is 1-based and is clamped to the list without the moved field. Moving D to 2 in
    // A, B, C, D leaves A, B, C and inserts at index 1, giving A, D, B, C. Position 0 means first,
    // 99 last.
    fields.insert(std::clamp(int(position) - 1, 0, int(fields.size())), moved);
    for (int k = 0; k < fields.size(); ++k)
        fields[k].ordinal = short(k + 1);
    bool sameOrder = true;
    for (int k = 0; k < fields.size(); ++k)
        sameOrder = sameOrder && fields[k].name == t.fields[k].name;
    // When the columns already stand in this order, the table itself is right and just the
    // position numbers in the catalog are written.
    if (sameOrder) {
        Connection::WriteScope w(c);
        Connection::Savepoint sp(c);
        writeCatalog(c, t.name, fields, t.indexes);
        sp.Commit();
        c.Schema().Invalidate();
        return;
    }
    rebuild(c, t, fields, t.indexes);
}

void CDaoTableDef::SetFieldSize(const QString& name, long size)
{
    requireOpen();
    Connection& c = m_pDatabase->GetConnection();
    const TableSchema t = schemaOf(m_pDatabase, m_name);
    const int i = t.FieldIndex(name);
    if (i < 0)
        ThrowEngineError(errItemNotFound, {name});
    if (t.fields[i].type != dbText || size <= 0 || size > 255)
        ThrowEngineError(errInvalidArgument);
    QList<FieldDef> fields = t.fields;
    for (FieldDef& f : fields)
        f.sourceField = f.name;
    fields[i].size = size;
    // The size is part of the column's declared type, so it takes a rebuild. The copy does not
    // shorten values: SQLite does not enforce the number in TEXT(n).
    rebuild(c, t, fields, t.indexes);
}

namespace {
// Changes catalog properties of one field.
void setProperty(CDaoDatabase* db, const QString& table, const QString& name,
                 const std::function<void(FieldDef&)>& change)
{
    Connection& c = db->GetConnection();
    const TableSchema t = schemaOf(db, table);
    const int i = t.FieldIndex(name);
    if (i < 0)
        ThrowEngineError(errItemNotFound, {name});
    QList<FieldDef> fields = t.fields;
    // The callback may change only what the catalog holds. The table's SQL is not touched here, so
    // a new name, type or size would not reach the column.
    change(fields[i]);
    Connection::WriteScope w(c);
    Connection::Savepoint sp(c);
    writeCatalog(c, t.name, fields, t.indexes);
    sp.Commit();
    c.Schema().Invalidate();
}
}  // namespace

void CDaoTableDef::SetFieldRequired(const QString& name, bool required)
{
    requireOpen();
    // Only the flag is recorded; rows already in the table are not examined here.
    setProperty(m_pDatabase, m_name, name, [required](FieldDef& f) { f.required = required; });
}

void CDaoTableDef::SetFieldAllowZeroLength(const QString& name, bool allow)
{
    requireOpen();
    setProperty(m_pDatabase, m_name, name, [allow](FieldDef& f) { f.allowZeroLength = allow; });
}

void CDaoTableDef::SetFieldDefaultValue(const QString& name, const QString& defaultValue)
{
    requireOpen();
    // Blank text skips the check, which lets a caller clear the default.
    if (!defaultValue.trimmed().isEmpty()) {
        // Proves the expression before it is stored.
        SqlBinds binds;
        JetContext ctx;
        ctx.binds = &binds;
        QString text = defaultValue.trimmed();
        // The equals sign is optional: "=Date()" is checked as "Date()". What gets stored is the
        // caller's text, equals sign and outer spaces included.
        if (text.startsWith(u'='))
            text = text.mid(1);
        // The result is dropped; the call matters for the exception that stops the store below.
        TranslateValue(text, ctx);
    }
    setProperty(m_pDatabase, m_name, name, [&defaultValue](FieldDef& f) { f.defaultValue = defaultValue; });
}

void CDaoTableDef::SetFieldValidationRule(const QString& name, const QString& rule)
{
    requireOpen();
    if (!rule.trimmed().isEmpty()) {
        SqlBinds binds;
        // A null bind stands in for the field's value, so the rule can be translated without a row
        // at hand. As the implicit operand it also serves rules that begin with an operator, such
        // as ">0".
        const QString slot = binds.Add(COleVariant::Null());
        JetContext ctx;
        ctx.binds = &binds;
        ctx.implicitOperand = FieldRef{slot, 0};
        // Only the field's own name without a qualifier resolves: for Price, "Price>0" finds the
        // slot, while Cost or Orders.Price yields no reference.
        ctx.resolve = [&name, &slot](const QString& qualifier, const QString& n) -> std::optional<FieldRef> {
            if (qualifier.isEmpty() && n.compare(name, Qt::CaseInsensitive) == 0)
                return FieldRef{slot, 0};
            return std::nullopt;
        };
        TranslateCondition(rule, ctx);
    }
    setProperty(m_pDatabase, m_name, name, [&rule](FieldDef& f) { f.validationRule = rule; });
}

void CDaoTableDef::SetFieldValidationText(const QString& name, const QString& text)
{
    requireOpen();
    setProperty(m_pDatabase, m_name, name, [&text](FieldDef& f) { f.validationText = text; });
}

short CDaoTableDef::GetIndexCount() const
{
    requireOpen();
    return short(schemaOf(m_pDatabase, m_name).indexes.size());
}

void CDaoTableDef::GetIndexInfo(int index, CDaoIndexInfo& info, unsigned) const
{
    requireOpen();
    const TableSchema& t = schemaOf(m_pDatabase, m_name);
    if (index < 0 || index >= t.indexes.size())
        ThrowEngineError(errItemNotFound, {QString::number(index)});
    info = t.indexes.at(index).ToInfo();
}

void CDaoTableDef::GetIndexInfo(const QString& name, CDaoIndexInfo& info, unsigned options) const
{
    requireOpen();
    const TableSchema& t = schemaOf(m_pDatabase, m_name);
    for (int i = 0; i < t.indexes.size(); ++i)
        if (t.indexes[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            // Passes the position on, so that filling the info is done in one place.
            GetIndexInfo(i, info, options);
            return;
        }
    ThrowEngineError(errIndexNotFound, {name});
}

void CDaoTableDef::CreateIndex(const CDaoIndexInfo& info)
{
    requireOpen();
    Connection& c = m_pDatabase->GetConnection();
    const TableSchema t = schemaOf(m_pDatabase, m_name);
    if (info.m_strName.trimmed().isEmpty() || info.m_fields.isEmpty())
        ThrowEngineError(errInvalidArgument);
    for (const IndexDef& ix : t.indexes) {
        if (ix.name.compare(info.m_strName, Qt::CaseInsensitive) == 0)
            ThrowEngineError(errIndexExists, {info.m_strName});
        // A table can have one primary key; the flag is compared apart from the name, so a second
        // one under another name is refused too.
        if (ix.primary && info.m_bPrimary)
            ThrowEngineError(errPrimaryKeyExists);
    }
    IndexDef ix;
    ix.name = info.m_strName;
    // SQLite index names are shared by the whole database. The table name in front lets Orders and
    // Customers both have a PrimaryKey: Orders::PrimaryKey and Customers::PrimaryKey.
    ix.sqlName = t.name + QStringLiteral("::") + info.m_strName;
    ix.primary = info.m_bPrimary;
    // A primary key is unique and required whatever the caller's flags say.
    ix.unique = info.m_bUnique || info.m_bPrimary;
    ix.required = info.m_bRequired || info.m_bPrimary;
    ix.ignoreNulls = info.m_bIgnoreNulls;
    for (CDaoIndexFieldInfo f : info.m_fields) {
        const int i = t.FieldIndex(f.m_strName);
        if (i < 0)
            ThrowEngineError(errItemNotFound, {f.m_strName});
        // The caller's spelling is replaced by the table's, so the index SQL and the definition
        // name the field as the table does.
        f.m_strName = t.fields.at(i).name;
        ix.fields.append(f);
    }
    QList<IndexDef> indexes = t.indexes;
    indexes.append(ix);
    Connection::WriteScope w(c);
    Connection::Savepoint sp(c);
    // A unique index fails here if the rows already hold duplicates; the exception comes before
    // the catalog is written and before the commit.
    c.Exec(indexSql(t.name, ix));
    writeCatalog(c, t.name, t.fields, indexes);
    sp.Commit();
    c.Schema().Invalidate();
}

void CDaoTableDef::DeleteIndex(const QString& name)
{
    requireOpen();
    Connection& c = m_pDatabase->GetConnection();
    const TableSchema t = schemaOf(m_pDatabase, m_name);
    QList<IndexDef> indexes = t.indexes;
    for (int i = 0; i < indexes.size(); ++i) {
        if (indexes[i].name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The list now holds the indexes that remain, which is what writeCatalog below needs as
        // its complete list.
        const IndexDef ix = indexes.takeAt(i);
        if (ix.sqlName.isEmpty() || ix.sqlName.startsWith(QLatin1String("sqlite_autoindex")))
            ThrowEngineError(errNotSupported);  // a key of the table's own SQL
        Connection::WriteScope w(c);
        Connection::Savepoint sp(c);
        c.Exec(QStringLiteral("DROP INDEX %1").arg(QuoteId(ix.sqlName)));
        writeCatalog(c, t.name, t.fields, indexes);
        sp.Commit();
        c.Schema().Invalidate();
        return;
    }
    ThrowEngineError(errIndexNotFound, {name});
}

void CDaoTableDef::DeleteIndex(int index)
{
    requireOpen();
    const TableSchema& t = schemaOf(m_pDatabase, m_name);
    if (index < 0 || index >= t.indexes.size())
        ThrowEngineError(errItemNotFound, {QString::number(index)});
    // Copied because DeleteIndex reads the schema again and then invalidates it, while t is a
    // reference into it.
    const QString name = t.indexes.at(index).name;
    DeleteIndex(name);
}
