/*
 * Holds the lifetime of one SQLite connection and answers questions about the tables and stored
 * queries of its file. Open and Create replace m_conn; other methods reach it through
 * GetConnection(), which throws when the database is closed, while a few state queries test the
 * pointer and give a default instead. Work on the schema calls Schema().Check() before it looks a
 * name up. The two deletions then change file and catalog under one savepoint and invalidate the
 * schema cache last.
 */
#include "dao/DaoDatabase.h"

#include "dao/DaoConnection.h"
#include "dao/DaoException.h"
#include "dao/FileFaults.h"
#include "dao/DaoQueryDef.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTableDef.h"

using namespace zor::dao;

CDaoDatabase::CDaoDatabase() = default;

// A virtual call in a destructor stays in this class, so a derived class's own Close() does not
// run here.
CDaoDatabase::~CDaoDatabase()
{
    Close();
}

void CDaoDatabase::Open(const QString& name, bool bExclusive, bool bReadOnly, const QString& /*connect*/)
{
    // The old connection goes first and m_conn is set only on success, so an Open that throws
    // leaves the object closed, not on the previous file.
    Close();
    m_conn = Connection::Open(name, bExclusive, bReadOnly);
}

void CDaoDatabase::Create(const QString& name)
{
    Close();
    m_conn = Connection::Create(name);
}

void CDaoDatabase::Close()
{
    // The loops walk copies of the sets, so an object that takes itself out of its set while
    // closing cannot upset the iteration.
    for (CDaoRecordset* rs : QSet<CDaoRecordset*>(m_recordsets))
        rs->Close();
    for (CDaoTableDef* td : QSet<CDaoTableDef*>(m_tableDefs))
        td->Close();
    for (CDaoQueryDef* qd : QSet<CDaoQueryDef*>(m_queryDefs))
        qd->Close();
    m_recordsets.clear();
    m_tableDefs.clear();
    m_queryDefs.clear();
    if (m_conn && m_conn->TransDepth() > 0) {
        // An open transaction ends with the database, as the engine ends it: rolled back.
        try {
            // Nested levels count in the depth, so one Rollback need not bring it to 0. An engine
            // error ends the loop, and the connection is still closed below.
            while (m_conn->TransDepth() > 0)
                m_conn->Rollback();
        } catch (const CDaoException&) {}
    }
    // Goes last, because a Statement keeps a plain pointer to its Connection and must not outlive
    // it.
    m_conn.reset();
}

QString CDaoDatabase::GetName() const
{
    return m_conn ? m_conn->Path() : QString();
}

bool CDaoDatabase::CanUpdate() const
{
    return m_conn && !m_conn->ReadOnly();
}

void CDaoDatabase::SetReadOnlyCause(ReadOnlyCause cause)
{
    GetConnection().SetReadOnlyCause(cause);
}

QString CDaoDatabase::ReadOnlyText() const
{
    return FileReadOnlyText(m_conn ? m_conn->GetReadOnlyCause() : ReadOnlyCause::WriteProtected);
}

Connection& CDaoDatabase::GetConnection() const
{
    if (!m_conn)
        ThrowEngineError(errObjectClosed);
    return *m_conn;
}

bool CDaoDatabase::InTransaction() const
{
    return m_conn && m_conn->TransDepth() > 0;
}

void CDaoDatabase::SetTransactionWait(int ms)
{
    GetConnection().SetBeginWait(ms);
}

void CDaoDatabase::BeginTrans()
{
    GetConnection().BeginTrans();
}

void CDaoDatabase::CommitTrans()
{
    GetConnection().CommitTrans();
}

void CDaoDatabase::Rollback()
{
    GetConnection().Rollback();
}

bool CDaoDatabase::HasRow(const QString& source, const QString& criteria)
{
    Connection& c = GetConnection();
    c.Schema().Check();
    SqlBinds binds;
    const TranslatedSelect sel = TranslateSelect(source, c.Schema(), binds, nullptr, criteria);
    // The translated select becomes a subquery, so its own columns do not matter: the first row
    // found makes Step() true, and no row makes it false.
    Statement s = c.Prepare(QStringLiteral("SELECT 1 FROM (%1) LIMIT 1").arg(sel.sql));
    s.BindAll(binds.values);
    return s.Step();
}

short CDaoDatabase::GetTableDefCount()
{
    Connection& c = GetConnection();
    c.Schema().Check();
    return short(c.Schema().TableNames().size());
}

void CDaoDatabase::GetTableDefInfo(int index, CDaoTableDefInfo& info, unsigned options)
{
    Connection& c = GetConnection();
    c.Schema().Check();
    const QStringList names = c.Schema().TableNames();
    // With three tables, 0 to 2 are valid; -1 and 3 throw. An index holds only for the current
    // list, so after a deletion it may mean another table.
    if (index < 0 || index >= names.size())
        ThrowEngineError(errItemNotFound, {QString::number(index)});
    GetTableDefInfo(names.at(index), info, options);
}

void CDaoDatabase::GetTableDefInfo(const QString& name, CDaoTableDefInfo& info, unsigned options)
{
    Connection& c = GetConnection();
    c.Schema().Check();
    const TableSchema* t = c.Schema().FindTable(name);
    if (!t)
        ThrowEngineError(errItemNotFound, {name});
    // Clears what an earlier call left in info, such as a record count that is not asked for this
    // time.
    info = CDaoTableDefInfo();
    info.m_strName = t->name;
    info.m_bUpdatable = !c.ReadOnly();
    // Counted only on request, since count(*) has to walk the whole table.
    if (options & AFX_DAO_SECONDARY_INFO) {
        Statement s = c.Prepare(QStringLiteral("SELECT count(*) FROM %1").arg(QuoteId(t->name)));
        if (s.Step())
            info.m_lRecordCount = long(s.Int64(0));
    }
}

short CDaoDatabase::GetQueryDefCount()
{
    Connection& c = GetConnection();
    c.Schema().Check();
    return short(c.Schema().QueryNames().size());
}

void CDaoDatabase::GetQueryDefInfo(int index, CDaoQueryDefInfo& info, unsigned options)
{
    Connection& c = GetConnection();
    c.Schema().Check();
    const QStringList names = c.Schema().QueryNames();
    if (index < 0 || index >= names.size())
        ThrowEngineError(errItemNotFound, {QString::number(index)});
    GetQueryDefInfo(names.at(index), info, options);
}

void CDaoDatabase::GetQueryDefInfo(const QString& name, CDaoQueryDefInfo& info, unsigned /*options*/)
{
    Connection& c = GetConnection();
    c.Schema().Check();
    const QuerySchema* q = c.Schema().FindQuery(name);
    if (!q)
        ThrowEngineError(errItemNotFound, {name});
    info = CDaoQueryDefInfo();
    info.m_strName = q->name;
    info.m_strSQL = q->sql;
    info.m_bReturnsRecords = true;
    // Tells of the connection only; the query's SQL is not examined.
    info.m_bUpdatable = !c.ReadOnly();
}

void CDaoDatabase::DeleteTableDef(const QString& name)
{
    Connection& c = GetConnection();
    c.Schema().Check();
    const TableSchema* t = c.Schema().FindTable(name);
    if (!t)
        ThrowEngineError(errItemNotFound, {name});
    // Copied because t points into the schema cache, which need not keep it once the table is
    // dropped.
    const QString real = t->name;
    // Declared before the savepoint and so destroyed after it: the lock waiting set here still
    // holds while the savepoint ends.
    Connection::WriteScope w(c);
    Connection::Savepoint sp(c);
    c.Exec(QStringLiteral("DROP TABLE %1").arg(QuoteId(real)));
    if (c.Schema().HasCatalog()) {
        // DROP TABLE does not touch these rows; left behind, they would describe a later table of
        // the same name.
        for (const char* cat : {kFieldCatalog, kIndexCatalog}) {
            Statement s = c.Prepare(QStringLiteral("DELETE FROM %1 WHERE TableName = ?1").arg(QLatin1String(cat)));
            s.Bind(1, COleVariant(real));
            s.Step();
        }
    }
    sp.Commit();
    // Reached only after the commit; an exception earlier skips it and the savepoint undoes the
    // drop.
    c.Schema().Invalidate();
}

void CDaoDatabase::DeleteQueryDef(const QString& name)
{
    Connection& c = GetConnection();
    c.Schema().Check();
    const QuerySchema* q = c.Schema().FindQuery(name);
    if (!q)
        ThrowEngineError(errItemNotFound, {name});
    const QString real = q->name;
    Connection::WriteScope w(c);
    Connection::Savepoint sp(c);
    // IF EXISTS lets a query whose view is absent still lose its catalog row.
    c.Exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(QuoteId(real)));
    if (c.Schema().HasCatalog()) {
        Statement s = c.Prepare(QStringLiteral("DELETE FROM MSysZorQueries WHERE Name = ?1"));
        s.Bind(1, COleVariant(real));
        s.Step();
    }
    sp.Commit();
    c.Schema().Invalidate();
}
