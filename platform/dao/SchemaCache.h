#pragma once
// The schema of a connection's file as the layer sees it (tables with their
// Jet fields and indexes, stored queries, the columns of views) and what
// record sets made of it (their plans), kept until the schema changes.
//
// Whether it changed is asked before each use (Check). While the file is as
// it was at the last full check (its change counter and, in WAL mode, its
// data version stand: no connection committed) and this connection ran no
// statement that changes a schema (the engine's authorizer tells of each,
// as it is prepared) nor rolled one back, the answer costs no statement. Else
// the schema version and the catalog's rows are read as before: the cache
// goes when another connection changed the schema or the catalog (a column
// added by a newer program, an upgrade); another connection's rows keep it.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

#include "dao/DaoSchema.h"
#include "dao/JetSql.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zor::dao {

class Connection;

class SchemaCache : public SchemaLookup
{
public:
    explicit SchemaCache(Connection& conn) : m_conn(conn) {}
    SchemaCache(const SchemaCache&) = delete;
    SchemaCache& operator=(const SchemaCache&) = delete;

    // Tells the cache of the statements that change a schema on db from now on (set once, when the
    // connection is set up).
    void Watch(sqlite3* db);

    // SchemaLookup: cached until this or another connection changes the file.
    const TableSchema* FindTable(const QString& name) override;
    const QuerySchema* FindQuery(const QString& name) override;
    QList<FieldDef> Describe(const QString& sql, const QHash<QString, short>& exprTypes) override;
    // Kept with the schema: every set over the view (each game list's) asks for them.
    QList<FieldDef> ViewFields(const QuerySchema& view) override;
    QList<FieldDef> DescribeStatement(sqlite3_stmt* stmt, const QHash<QString, short>& exprTypes);

    QStringList TableNames();  // user tables, in alphabetical order
    QStringList QueryNames();  // stored queries, in alphabetical order
    // Drops the cached schema; Check does so when another connection changed the schema or the catalog.
    void Invalidate();
    void Check();
    void EnsureCatalog();
    bool HasCatalog();

    // What a record set made of a statement's texts (translation, columns),
    // kept for the next set opened on the same texts. Dropped with the
    // schema, so nothing survives a change of tables, queries or the
    // catalogs; at most kPlanCacheMax plans.
    struct CachedPlan
    {
        virtual ~CachedPlan() = default;
    };
    static constexpr int kPlanCacheMax = 512;
    std::shared_ptr<const CachedPlan> FindPlan(const QString& key) const { return m_plans.value(key); }
    void KeepPlan(const QString& key, std::shared_ptr<const CachedPlan> plan);
    int CachedPlans() const { return int(m_plans.size()); }  // for tests

    // A statement that changes a schema was prepared (it may run from now on) or run, or a transaction
    // was rolled back: the next Check reads the schema version.
    void NoteSchemaWrite() { m_written = true; }
    // Raised by every such note; Connection::Prepare compares it around a prepare.
    quint64 SchemaWrites() const { return m_writes; }

private:
    static int authorize(void* self, int action, const char* arg1, const char* arg2, const char*, const char*);
    // The catalog tables' rows, hashed, as the cached schema read them.
    quint64 catalogPrint();

    Connection& m_conn;
    // The file as the last full check found it: its change counter and WAL data version.
    quint32 m_checkedCounter = 0;
    qint64 m_checkedWal = -1;
    bool m_written = true;
    quint64 m_writes = 0;

    qint64 m_statementSchema = -1;  // schema version the connection's cached statements were made under
    QHash<QString, std::shared_ptr<const CachedPlan>> m_plans;
    qint64 m_schemaStamp = -1;
    qint64 m_dataStamp = -1;
    quint64 m_catalogPrint = 0;
    int m_catalogState = -1;  // -1 unknown, 0 none, 1 present
    QHash<QString, std::shared_ptr<TableSchema>> m_tables;
    QHash<QString, std::shared_ptr<QuerySchema>> m_queries;
    QSet<QString> m_missingTables;
    QSet<QString> m_missingQueries;
    QHash<QString, QList<FieldDef>> m_viewFields;
};

}  // namespace zor::dao
