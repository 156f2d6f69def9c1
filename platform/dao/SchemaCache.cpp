/*
 * Keeps what is known of a SQLite file's tables, stored queries, views and statement plans, so
 * that a lookup asks the database once and then answers from memory. Names that were not found are
 * remembered too, and every answer stands until Invalidate. Check decides when that is due:
 * authorize flags schema statements as this connection prepares them, and the file's stamps show
 * the commits of others. Lookups do not call Check, so it has to run before them for their answers
 * to be current. What SQLite itself cannot tell, such as validation rules and Jet index names,
 * comes from the MSysZor catalogs, laid over the engine's own description.
 */
#include "dao/SchemaCache.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "dao/DaoConnection.h"

namespace zor::dao {

void SchemaCache::Watch(sqlite3* db)
{
    // SQLite keeps one authorizer per connection, so this replaces one set earlier. It holds the
    // bare this pointer, so the cache must stay at its address and live as long as db prepares
    // statements.
    sqlite3_set_authorizer(db, &SchemaCache::authorize, this);
}

// Called by the engine for each action of a statement it prepares (and prepares again); it allows all.
int SchemaCache::authorize(void* self, int action, const char* arg1, const char* arg2, const char*, const char*)
{
    // The callback runs while a statement is prepared, not when it is stepped: the flag goes up
    // before the change is made, and also for a statement that is never run.
    bool writes = false;
    switch (action) {
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_ALTER_TABLE:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE: writes = true; break;
    // A rollback may take back a change of the schema made before it.
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT: writes = arg1 && std::strcmp(arg1, "ROLLBACK") == 0; break;
    // The schema's own pragmas, when they set a value.
    case SQLITE_PRAGMA:
        writes = arg1 && arg2 && (strcasecmp(arg1, "schema_version") == 0 || strcasecmp(arg1, "writable_schema") == 0);
        break;
    default: break;
    }
    // m_written is lowered again by Check; m_writes only rises here, so two readings of it tell
    // whether a schema statement was prepared between them.
    if (writes) {
        auto* cache = static_cast<SchemaCache*>(self);
        cache->m_written = true;
        ++cache->m_writes;
    }
    return SQLITE_OK;
}

void SchemaCache::KeepPlan(const QString& key, std::shared_ptr<const CachedPlan> plan)
{
    // A full cache is emptied whole rather than by age, so no order of use is kept and the map
    // does not grow past kPlanCacheMax. Plans are shared, so one that a caller still holds
    // outlives the clearing.
    if (m_plans.size() >= kPlanCacheMax)
        m_plans.clear();
    m_plans.insert(key, std::move(plan));
}

// Forgets the misses along with the finds, or a table created after a failed lookup would stay
// unknown. The pointers FindTable and FindQuery gave lead into the maps cleared here, so callers
// must look up again afterwards. m_statementSchema is left alone, as it describes the connection's
// statements and not this cache.
void SchemaCache::Invalidate()
{
    m_tables.clear();
    m_queries.clear();
    m_viewFields.clear();
    m_missingTables.clear();
    m_missingQueries.clear();
    // Both go back to "not known": HasCatalog asks the database again, and the next Check cannot
    // return early.
    m_catalogState = -1;
    m_schemaStamp = -1;
    m_plans.clear();
}

void SchemaCache::Check()
{
    // The file's stamp before the reads: a commit between the two is seen by the next check.
    const quint32 counter = m_conn.ChangeCounter();
    const qint64 wal = m_conn.WalVersion();
    // The cheap way out, without running a statement: nothing flagged, a schema stamp known, and
    // both file stamps the same as last time. A counter of 0 or a negative WAL version is no
    // usable stamp, so then the full check runs each time.
    if (!m_written && m_schemaStamp != -1 && counter != 0 && wal >= 0 && counter == m_checkedCounter &&
        wal == m_checkedWal)
        return;
    qint64 schema = 0;
    qint64 data = 0;
    {
        Statement s = m_conn.Prepare(QStringLiteral("PRAGMA schema_version"));
        if (s.Step())
            schema = s.Int64(0);
    }
    data = m_conn.DataVersion();
    // After Invalidate the stamp is -1, so even a new file whose schema_version is 0 differs here
    // and gets its first catalog print.
    if (schema != m_schemaStamp) {
        // Must come before the stamps are stored, because it sets m_schemaStamp back to -1.
        Invalidate();
        m_schemaStamp = schema;
        m_dataStamp = data;
        m_catalogPrint = catalogPrint();
    } else if (data != m_dataStamp) {
        // Another connection committed: the schema is as known unless it wrote the catalog's rows (fields,
        // indexes, stored queries). Its rows are few; translating every statement again is not.
        const quint64 print = catalogPrint();
        if (print != m_catalogPrint) {
            Invalidate();
            // Puts back the stamp that Invalidate has just cleared; left at -1 it would make the
            // next Check drop everything once more.
            m_schemaStamp = schema;
        }
        m_dataStamp = data;
        m_catalogPrint = print;
    }
    // SQLite prepares a statement again when the schema changed under it;
    // dropping the free ones as well keeps a statement of a table made anew
    // from answering differently from a fresh one.
    if (schema != m_statementSchema) {
        // Compared with a stamp of its own: Invalidate also runs when only catalog rows changed,
        // and the prepared statements are still good then.
        m_conn.DropFreeStatements();
        m_statementSchema = schema;
    }
    m_checkedCounter = counter;
    m_checkedWal = wal;
    m_written = false;
}

// Gives one number for the contents of the catalogs, to be compared with the last one. Bytes are
// mixed in one after another, so their order counts; with no catalog in the file the result is the
// starting value.
quint64 SchemaCache::catalogPrint()
{
    quint64 print = 14695981039346656037ull;
    auto add = [&print](const void* data, int size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (int i = 0; i < size; ++i)
            print = (print ^ bytes[i]) * 1099511628211ull;
    };
    QStringList present;
    {
        // Asks first which catalogs exist, since preparing a SELECT from an absent table fails.
        // The fixed order by name matters because the same prints added in another order would
        // give another result.
        Statement s = m_conn.Prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name IN (?1, ?2, ?3) ORDER BY name"));
        s.BindText(1, QString::fromLatin1(kFieldCatalog));
        s.BindText(2, QString::fromLatin1(kIndexCatalog));
        s.BindText(3, QString::fromLatin1(kQueryCatalog));
        while (s.Step())
            present << s.Text(0);
    }
    // Each catalog printed by the engine in one row (zor_print over its columns, which its statement names
    // without a step): a check after another connection's commit reads a handful of rows, not the catalog's.
    for (const QString& table : present) {
        QStringList columns;
        {
            // The table name can go into the text unquoted, being one of the three constants
            // matched above. The columns are taken from the table itself, so a catalog with other
            // columns than EnsureCatalog creates is printed in full too.
            Statement all = m_conn.Prepare(QStringLiteral("SELECT * FROM ") + table);
            for (int c = 0; c < all.ColumnCount(); ++c)
                columns << QLatin1Char('"') + QString::fromUtf8(sqlite3_column_name(all.Raw(), c)) + QLatin1Char('"');
        }
        Statement s = m_conn.Prepare(QStringLiteral("SELECT zor_print(%1) FROM %2").arg(columns.join(u','), table));
        const qint64 tablePrint = s.Step() ? s.Int64(0) : 0;
        add(&tablePrint, sizeof tablePrint);
    }
    return print;
}

// m_catalogState is -1 for not asked, 0 for no and 1 for yes. The field catalog alone is looked
// for and stands for all three, which EnsureCatalog creates together.
bool SchemaCache::HasCatalog()
{
    if (m_catalogState < 0) {
        Statement s =
            m_conn.Prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1"));
        s.Bind(1, COleVariant(QString::fromLatin1(kFieldCatalog)));
        m_catalogState = s.Step() && s.Int64(0) > 0 ? 1 : 0;
    }
    return m_catalogState == 1;
}

void SchemaCache::EnsureCatalog()
{
    if (HasCatalog())
        return;
    // IF NOT EXISTS leaves an index or query catalog that is already there, with its rows, and
    // adds just what is absent.
    m_conn.Exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS MSysZorFields (TableName TEXT NOT NULL COLLATE NOCASE, "
        "FieldName TEXT NOT NULL COLLATE NOCASE, Attributes INTEGER, Required INTEGER, AllowZeroLength INTEGER, "
        "DefaultValue TEXT, ValidationRule TEXT, ValidationText TEXT, OrdinalPosition INTEGER, "
        "CollatingOrder INTEGER, PRIMARY KEY (TableName, FieldName));"
        "CREATE TABLE IF NOT EXISTS MSysZorIndexes (TableName TEXT NOT NULL COLLATE NOCASE, "
        "IndexName TEXT NOT NULL COLLATE NOCASE, SqlName TEXT NOT NULL, IsPrimary INTEGER, IgnoreNulls INTEGER, "
        "Required INTEGER, PRIMARY KEY (TableName, IndexName));"
        "CREATE TABLE IF NOT EXISTS MSysZorQueries (Name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, SQL TEXT, "
        "Parameters TEXT, ExprTypes TEXT, IsView INTEGER);"));
    // Needed because HasCatalog has just stored 0: without it the new catalogs would go on being
    // reported as absent, and tables read before would lack their rows.
    Invalidate();
}

// Finds a table whatever the case of the name, or gives null. The result belongs to the cache and
// holds until the next Invalidate, so it should not be kept across Check or EnsureCatalog.
const TableSchema* SchemaCache::FindTable(const QString& name)
{
    const QString key = name.toLower();
    if (auto it = m_tables.constFind(key); it != m_tables.constEnd())
        return it->get();
    if (m_missingTables.contains(key))
        return nullptr;
    // The layer's catalogs and SQLite's internal tables are answered as missing, so they cannot be
    // opened as a user's table.
    if (key.startsWith(QLatin1String("msyszor")) || key.startsWith(QLatin1String("sqlite_"))) {
        m_missingTables.insert(key);
        return nullptr;
    }
    QString realName;
    {
        Statement s = m_conn.Prepare(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
        s.Bind(1, COleVariant(name));
        if (s.Step())
            realName = s.Text(0);
    }
    if (realName.isEmpty()) {
        m_missingTables.insert(key);
        return nullptr;
    }
    auto t = std::make_shared<TableSchema>();
    // The spelling stored in the file, not the caller's: the queries below and the field sources
    // in DescribeStatement use it.
    t->name = realName;
    {
        Statement s = m_conn.Prepare(QStringLiteral(
            "SELECT cid, name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1) ORDER BY cid"));
        s.Bind(1, COleVariant(realName));
        while (s.Step()) {
            FieldDef f;
            f.name = s.Text(1);
            ParseDeclaredType(s.Text(2), f.type, f.size);
            // What the declaration alone can tell; a row of the field catalog replaces these
            // values below. The ordinal counts from 1 while cid counts from 0, so the first
            // column, cid 0, gets 1.
            f.attributes = (IsTextType(f.type) ? dbVariableField : dbFixedField) | dbUpdatableField;
            f.required = s.Int64(3) != 0;
            f.defaultValue = s.IsNull(4) ? QString() : s.Text(4);
            f.ordinal = short(s.Int64(0) + 1);
            t->fields.append(f);
        }
    }
    if (HasCatalog()) {
        Statement s = m_conn.Prepare(QStringLiteral(
            "SELECT FieldName, Attributes, Required, AllowZeroLength, DefaultValue, ValidationRule, ValidationText, "
            "OrdinalPosition, CollatingOrder FROM MSysZorFields WHERE TableName = ?1"));
        s.Bind(1, COleVariant(realName));
        while (s.Step()) {
            // Rows are matched by field name, and one for a column the table no longer has is
            // passed over. A column without a row keeps the values read from its declaration.
            const int i = t->FieldIndex(s.Text(0));
            if (i < 0)
                continue;
            FieldDef& f = t->fields[i];
            t->hasCatalog = true;
            f.attributes = long(s.Int64(1));
            f.required = s.Int64(2) != 0;
            f.allowZeroLength = s.Int64(3) != 0;
            f.defaultValue = s.Text(4);
            f.validationRule = s.Text(5);
            f.validationText = s.Text(6);
            f.ordinal = short(s.Int64(7));
            f.collatingOrder = long(s.Int64(8));
        }
    }
    // Indexes, with their Jet names from the catalog.
    QHash<QString, IndexDef> catalogIndexes;  // by SQLite name
    if (HasCatalog()) {
        Statement s = m_conn.Prepare(QStringLiteral(
            "SELECT IndexName, SqlName, IsPrimary, IgnoreNulls, Required FROM MSysZorIndexes WHERE TableName = ?1"));
        s.Bind(1, COleVariant(realName));
        while (s.Step()) {
            IndexDef d;
            d.name = s.Text(0);
            d.sqlName = s.Text(1);
            d.primary = s.Int64(2) != 0;
            d.ignoreNulls = s.Int64(3) != 0;
            d.required = s.Int64(4) != 0;
            catalogIndexes.insert(d.sqlName.toLower(), d);
        }
    }
    {
        QList<IndexDef> list;
        {
            Statement s = m_conn.Prepare(QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?1)"));
            s.Bind(1, COleVariant(realName));
            while (s.Step()) {
                IndexDef d;
                d.sqlName = s.Text(0);
                d.unique = s.Int64(1) != 0;
                const QString origin = s.Text(2);
                // The catalog's word goes before SQLite's. An index it does not list is called
                // PrimaryKey when it comes from a PRIMARY KEY clause (origin "pk"), and otherwise
                // goes by its SQLite name.
                if (auto it = catalogIndexes.constFind(d.sqlName.toLower()); it != catalogIndexes.constEnd()) {
                    d.name = it->name;
                    d.primary = it->primary;
                    d.ignoreNulls = it->ignoreNulls;
                    d.required = it->required;
                } else if (origin == QLatin1String("pk")) {
                    d.name = QStringLiteral("PrimaryKey");
                    d.primary = true;
                    d.required = true;
                } else {
                    d.name = d.sqlName;
                }
                list.append(d);
            }
        }
        for (IndexDef& d : list) {
            // key = 1 leaves out the columns SQLite appends to an index to reach the row, such as
            // the rowid; they are no part of its definition.
            Statement s = m_conn.Prepare(
                QStringLiteral("SELECT name, \"desc\" FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno"));
            s.Bind(1, COleVariant(d.sqlName));
            while (s.Step()) {
                CDaoIndexFieldInfo fi;
                fi.m_strName = s.Text(0);
                fi.m_bDescending = s.Int64(1) != 0;
                d.fields.append(fi);
            }
        }
        // An INTEGER PRIMARY KEY has no index of its own.
        bool hasPrimary = false;
        for (const IndexDef& d : list)
            hasPrimary = hasPrimary || d.primary;
        if (!hasPrimary) {
            // pk is the column's place in the key, from 1, and 0 outside it. For PRIMARY KEY (b,
            // a) b has 1 and a has 2, so the fields come out as b, a whatever their order in the
            // table.
            Statement s =
                m_conn.Prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk"));
            s.Bind(1, COleVariant(realName));
            IndexDef d;
            while (s.Step()) {
                CDaoIndexFieldInfo fi;
                fi.m_strName = s.Text(0);
                d.fields.append(fi);
            }
            // A table without any key gets no such entry. The one added here has no SQLite index
            // behind it, so its sqlName is not set.
            if (!d.fields.isEmpty()) {
                d.name = QStringLiteral("PrimaryKey");
                d.primary = d.unique = d.required = true;
                list.prepend(d);
            }
        }
        // Primary first, then in name order, as the engine lists them.
        std::stable_sort(list.begin(), list.end(), [](const IndexDef& a, const IndexDef& b) {
            // With Zip, city and a primary Key the order becomes Key, city, Zip: the flag decides
            // first, and the names are compared only when both flags are equal.
            if (a.primary != b.primary)
                return a.primary;
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        });
        t->indexes = list;
    }
    m_tables.insert(key, t);
    return t.get();
}

// Looks in the query catalog first and among SQLite's views after that, so a view that has a
// catalog row is described by the row, with its parameters and types. The pointer holds until
// Invalidate, as with FindTable.
const QuerySchema* SchemaCache::FindQuery(const QString& name)
{
    const QString key = name.toLower();
    if (auto it = m_queries.constFind(key); it != m_queries.constEnd())
        return it->get();
    if (m_missingQueries.contains(key))
        return nullptr;
    auto q = std::make_shared<QuerySchema>();
    bool found = false;
    if (HasCatalog()) {
        Statement s = m_conn.Prepare(
            QStringLiteral("SELECT Name, SQL, Parameters, ExprTypes, IsView FROM MSysZorQueries WHERE Name = ?1"));
        s.Bind(1, COleVariant(name));
        if (s.Step()) {
            found = true;
            q->name = s.Text(0);
            q->sql = s.Text(1);
            // One parameter a line, name and type number parted by a tab: "Since", a tab and "8"
            // give the name Since and type 8. A line without a usable number gives type 0.
            for (const QString& line : s.Text(2).split(u'\n', Qt::SkipEmptyParts)) {
                const QStringList parts = line.split(u'\t');
                CDaoParameterInfo p;
                p.m_strName = parts.value(0);
                p.m_nType = short(parts.value(1).toInt());
                q->params.append(p);
            }
            for (const QString& line : s.Text(3).split(u'\n', Qt::SkipEmptyParts)) {
                const QStringList parts = line.split(u'\t');
                // Keyed in lower case because DescribeStatement looks the names up that way.
                q->exprTypes.insert(parts.value(0).toLower(), short(parts.value(1).toInt()));
            }
            q->isView = s.Int64(4) != 0;
        }
    }
    if (!found) {
        // A view made without the layer.
        Statement s = m_conn.Prepare(
            QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'view' AND name = ?1 COLLATE NOCASE"));
        s.Bind(1, COleVariant(name));
        if (s.Step()) {
            found = true;
            q->name = s.Text(0);
            // sqlite_master holds the whole CREATE VIEW statement, so sql begins with that here.
            // Parameters and expression types stay empty.
            q->sql = s.Text(1);
            q->isView = true;
        }
    }
    if (!found) {
        m_missingQueries.insert(key);
        return nullptr;
    }
    m_queries.insert(key, q);
    return q.get();
}

// Describes the columns of a text by preparing it, without running it. The statement is made
// directly with SQLite and not through m_conn.Prepare, so each way out has to finalize it.
QList<FieldDef> SchemaCache::Describe(const QString& sql, const QHash<QString, short>& exprTypes)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_conn.Handle(), utf8.constData(), int(utf8.size()), &stmt, nullptr);
    // An empty text or a mere comment prepares with SQLITE_OK but yields no statement; that is
    // reported as SQLITE_ERROR.
    if (rc != SQLITE_OK || !stmt) {
        if (stmt)
            sqlite3_finalize(stmt);
        m_conn.Fail(rc == SQLITE_OK ? SQLITE_ERROR : rc, sql);
    }
    QList<FieldDef> out;
    // DescribeStatement may query the schema through FindTable, and an error there must not leave
    // stmt open.
    try {
        out = DescribeStatement(stmt, exprTypes);
    } catch (...) {
        sqlite3_finalize(stmt);
        throw;
    }
    sqlite3_finalize(stmt);
    return out;
}

QList<FieldDef> SchemaCache::ViewFields(const QuerySchema& view)
{
    if (auto it = m_viewFields.constFind(view.name); it != m_viewFields.constEnd())
        return *it;
    // The base class works the fields out; this override only remembers them, an empty list
    // included, until Invalidate.
    QList<FieldDef> fields = SchemaLookup::ViewFields(view);
    m_viewFields.insert(view.name, fields);
    return fields;
}

// Finds each column's type from the best source there is: the table field it comes from, then the
// type stored for the expression, then the declared type. It reads only what preparing gave, so
// stmt need not be stepped, and it stays the caller's to finalize.
QList<FieldDef> SchemaCache::DescribeStatement(sqlite3_stmt* stmt, const QHash<QString, short>& exprTypes)
{
    QList<FieldDef> out;
    const int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i) {
        FieldDef f;
        f.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        const char* table = sqlite3_column_table_name(stmt, i);
        const char* origin = sqlite3_column_origin_name(stmt, i);
        // SQLite names the real table and column behind an alias, and gives null for a computed
        // column, which then falls to the next sources.
        const TableSchema* ts = table ? FindTable(QString::fromUtf8(table)) : nullptr;
        const int fi = ts && origin ? ts->FieldIndex(QString::fromUtf8(origin)) : -1;
        if (fi >= 0) {
            const FieldDef& src = ts->fields.at(fi);
            f.type = src.type;
            f.size = src.size;
            f.attributes = src.attributes;
            f.sourceTable = ts->name;
            // A stored type of 0 counts as unknown and leaves the choice to the declared type.
            // Expression text has no declared length, so it gets size 255.
            f.sourceField = src.name;
        } else if (auto it = exprTypes.constFind(f.name.toLower()); it != exprTypes.constEnd() && *it != 0) {
            f.type = *it;
            f.size = IsTextType(f.type) ? 255 : JetTypeSize(f.type);
        } else if (const char* decl = sqlite3_column_decltype(stmt, i)) {
            ParseDeclaredType(QString::fromUtf8(decl), f.type, f.size);
        }
        // Fields not taken from a table get no dbUpdatableField here, unlike those FindTable
        // builds from a declaration.
        if (f.attributes == 0)
            f.attributes = IsTextType(f.type) ? dbVariableField : dbFixedField;
        f.ordinal = short(i + 1);
        out.append(f);
    }
    return out;
}

QStringList SchemaCache::TableNames()
{
    QStringList names;
    Statement s = m_conn.Prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'MSysZor' "
                       "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name COLLATE NOCASE"));
    while (s.Step())
        names << s.Text(0);
    return names;
}

QStringList SchemaCache::QueryNames()
{
    QStringList names;
    QSet<QString> seen;
    if (HasCatalog()) {
        Statement s = m_conn.Prepare(QStringLiteral("SELECT Name FROM MSysZorQueries"));
        while (s.Step()) {
            names << s.Text(0);
            seen.insert(names.last().toLower());
        }
    }
    // A query stored as a view is in both places, so names already seen are skipped, whatever
    // their case.
    Statement s = m_conn.Prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'"));
    while (s.Step())
        if (!seen.contains(s.Text(0).toLower()))
            names << s.Text(0);
    // Sorted here and not in SQL, since the names come from two statements and have to form one
    // list.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

}  // namespace zor::dao
