#pragma once
// One SQLite connection of a CDaoDatabase: opening with the layer's settings
// (rollback journal, no double-quoted strings, extended result codes), the
// German collation ZORTEXT and Jet's like function, a statement cache, lock
// behaviour, transactions and the mapping of SQLite errors to engine errors.
// The schema as the layer sees it (tables with their Jet fields, stored
// queries) is its SchemaCache.

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QSet>
#include <QString>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "dao/DaoDefs.h"
#include "dao/DaoSchema.h"
#include "dao/JetSql.h"
#include "dao/OleVariant.h"
#include "dao/SchemaCache.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zor::dao {

class Connection;

// What the engine has done through the layer's statements in this process
// since it started: the rows and ends of results stepped, and the engine's
// own virtual-machine steps (which grow with the rows a query scans, even when
// it returns one). Tests take the difference around an operation.
struct EngineWork
{
    quint64 steps = 0;
    quint64 vmSteps = 0;
};
EngineWork EngineWorkDone();

// A prepared statement; reset (and given back to the cache) when it goes.
class Statement
{
public:
    Statement() = default;
    // writesSchema: a statement that changes a schema, whose every run tells the connection's schema cache.
    Statement(Connection* conn, sqlite3_stmt* stmt, bool cached, bool writesSchema = false);
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    void Bind(int index, const COleVariant& value);
    void BindAll(const QList<COleVariant>& values, int first = 1);
    void BindInt64(int index, qint64 value);
    void BindInt(int index, int value);
    void BindDouble(int index, double value);
    void BindText(int index, const QString& value);
    // true while there is a row; engine errors are thrown.
    bool Step();
    void Reset();

    int ColumnCount() const;
    bool IsNull(int col) const;
    qint64 Int64(int col) const;
    double Double(int col) const;
    QString Text(int col) const;
    // The column's value tagged by the Jet type (0: by what is stored).
    COleVariant Value(int col, short jetType) const;
    // The same, written into an existing value (no new variant per cell).
    void ValueInto(int col, short jetType, COleVariant& out) const;
    // The same; a text equal to `above` (the cell of the row read before) shares its string, so
    // the texts a column repeats row after row are neither decoded nor allocated again.
    void ValueInto(int col, short jetType, COleVariant& out, const COleVariant& above) const;
    sqlite3_stmt* Raw() const { return m_stmt; }

private:
    void release();
    Connection* m_conn = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_cached = false;
    bool m_writesSchema = false;
};

class Connection
{
public:
    // Opens an existing file; engine error 3051 when it cannot be opened, is
    // no database or is locked exclusively by another connection.
    static std::unique_ptr<Connection> Open(const QString& path, bool exclusive, bool readOnly);
    // Creates a new, empty file (engine error 3051 when it exists or cannot be made).
    static std::unique_ptr<Connection> Create(const QString& path);
    ~Connection();

    sqlite3* Handle() const { return m_db; }
    const QString& Path() const { return m_path; }
    bool ReadOnly() const { return m_readOnly; }
    ReadOnlyCause GetReadOnlyCause() const { return m_readOnlyCause; }
    void SetReadOnlyCause(ReadOnlyCause cause) { m_readOnlyCause = cause; }

    // A statement for the text: a cached one that is free, else a new one
    // (kept in the cache; a text used by several holders at once has several).
    Statement Prepare(const QString& sql);
    int CachedStatements() const { return int(m_cache.size()); }  // for tests

    // Finalizes the cached statements no holder has (when the schema changed under them).
    void DropFreeStatements();

    // The file's tables and queries as the layer sees them, and the record sets' plans made of them.
    SchemaCache& Schema() { return m_schema; }
    using CachedPlan = SchemaCache::CachedPlan;
    static constexpr int kPlanCacheMax = SchemaCache::kPlanCacheMax;
    int CachedPlans() const { return m_schema.CachedPlans(); }  // for tests
    // Runs statements that return no rows.
    void Exec(const QString& sql);
    qint64 LastInsertRowid() const;
    int Changes() const;

    // The engine error for an SQLite result code and the connection's message.
    [[noreturn]] void Fail(int rc, const QString& context = QString()) const;

    // Outside a transaction a write waits a moment for the lock only when
    // this connection holds no read lock (no statement is stepping), which is
    // when waiting cannot deadlock; while it waits the engine keeps new readers
    // out, so another instance's stream of short reads cannot starve it. Else
    // a busy file is engine error 3260 at once (the record-set bases retry).
    // Inside a transaction the write lock is already held; a write there
    // waits like a commit, only for readers to finish. Reads and commits wait
    // a little for another instance's commit to end.
    class WriteScope
    {
    public:
        explicit WriteScope(Connection& c);
        ~WriteScope();

    private:
        Connection& m_c;
        bool m_prev;
        int m_prevWaitMs;
    };
    static constexpr int kWriteWaitMs = 250;
    // True while a statement of this connection is stepping (it holds a read lock).
    bool HoldsReadLock() const;

    // How long the outermost BeginTrans waits for another connection's write
    // lock before it gives up with 3260. Waiting is safe only there: no lock
    // is held yet, so the holder's commit cannot be waiting for this one.
    // Long enough for another instance's whole user operation (team building,
    // an import), whose single writes inside wait no more.
    static constexpr int kBeginWaitMs = 5000;
    void SetBeginWait(int ms) { m_beginWaitMs = ms; }
    int BeginWait() const { return m_beginWaitMs; }

    // What the waits for another connection's lock read and spend: the time
    // in ms and a pause. Tests put in a clock whose pause moves its own time
    // on, so that a wait of seconds passes at once; null: the real clock.
    class WaitClock
    {
    public:
        virtual ~WaitClock() = default;
        virtual qint64 Now() = 0;
        virtual void Pause(int ms) = 0;
    };
    void SetWaitClock(WaitClock* clock) { m_waitClock = clock; }

    // Transactions of the caller: the outermost starts with BEGIN IMMEDIATE
    // (the write lock at once, never a read lock that a pause would keep
    // while another instance's commit waits for it); nested levels are savepoints.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    int TransDepth() const { return m_transDepth; }

    // All or nothing for the layer's own multi-statement changes; outside a
    // transaction it takes the write lock first, as BeginTrans does.
    class Savepoint
    {
    public:
        explicit Savepoint(Connection& c);
        ~Savepoint();
        void Commit();

    private:
        Connection& m_c;
        QString m_name;
        bool m_outer = false;
        bool m_done = false;
    };

    // Number of busy-handler waits; for tests.
    int BusyWaits() const { return m_busyWaits.load(); }

    // What tells a reader that rows it read may have changed: this
    // connection's writes, and the file's change counter (which every commit
    // of any connection raises in rollback-journal mode; read without a lock).
    quint64 WriteSeq() const { return m_writeSeq; }
    void NoteWrite() { ++m_writeSeq; }
    quint32 ChangeCounter() const;
    // Commits of other connections while the file is in WAL mode (kept so by
    // another program that holds it open), which leave the change counter as
    // it was: SQLite's data version then, 0 in rollback-journal mode (no lock
    // taken), a number no other call gives when it cannot be read.
    qint64 WalVersion() const;
    // Commits of other connections in any journal mode (SQLite's data version); it takes the file's read
    // lock unless a transaction of this connection holds it. A number no other call gives when unread.
    qint64 DataVersion() const;
    // The file at the path is no longer the one this connection opened: a
    // copy renamed over it, or deleted. Reads still see the old file.
    bool FileReplaced() const;

    // Rows this connection inserts, updates or deletes (SQLite's update hook,
    // rows of other connections are not seen), told to the watchers open now.
    // op is SQLITE_INSERT, SQLITE_UPDATE or SQLITE_DELETE; rowid is the row's
    // own number, not its ID field.
    class RowWatch
    {
    public:
        virtual ~RowWatch() = default;
        virtual void RowWritten(int op, const char* table, qint64 rowid) = 0;
    };
    void AddRowWatch(RowWatch* watch);
    void RemoveRowWatch(RowWatch* watch);
    // Rows changed by this connection since it opened (sqlite3_total_changes64).
    qint64 TotalChanges() const;
    // Raised by every rollback of this connection, of a whole transaction or
    // of a nested level, asked for or done by the engine after an error: rows
    // a watcher was told of may have gone back to what they were.
    quint64 RollbackSeq() const { return m_rollbackSeq; }

    // Data a layer above keeps for this connection (a cache of rows): it lives
    // as long as the connection and goes before it closes, so that it may
    // still take back its row watch.
    class Attachment
    {
    public:
        virtual ~Attachment() = default;
    };
    Attachment* Attached(const char* key) const;
    // Keeps attachment under key (the address of a static object of its kind).
    void Attach(const char* key, std::unique_ptr<Attachment> attachment);

private:
    Connection() = default;
    static std::unique_ptr<Connection> openImpl(const QString& path, int flags, bool exclusive, bool readOnly);
    void setup(bool exclusive);
    void finalizeAll();
    static int busyHandler(void* ctx, int count);
    static void updateHook(void* ctx, int op, const char* database, const char* table, qint64 rowid);
    static void rollbackHook(void* ctx);
    friend class Statement;

    sqlite3* m_db = nullptr;
    QString m_path;
    bool m_readOnly = false;
    ReadOnlyCause m_readOnlyCause = ReadOnlyCause::WriteProtected;
    bool m_noWait = false;
    int m_waitMs = 2000;
    qint64 m_busyStart = 0;
    std::atomic<int> m_busyWaits = 0;  // read by tests from another thread
    int m_transDepth = 0;
    int m_beginWaitMs = kBeginWaitMs;
    WaitClock* m_waitClock = nullptr;
    quint64 m_writeSeq = 0;
    int m_savepointNo = 0;
    QList<RowWatch*> m_rowWatches;
    quint64 m_rollbackSeq = 0;
    mutable sqlite3_stmt* m_dataVersion = nullptr;  // PRAGMA data_version, kept out of the statement cache
    mutable qint64 m_unreadVersions = 0;
    std::vector<std::pair<const char*, std::unique_ptr<Attachment>>> m_attachments;

    QMultiHash<QString, sqlite3_stmt*> m_cache;
    QSet<sqlite3_stmt*> m_inUse;
    SchemaCache m_schema{*this};
};

}  // namespace zor::dao
