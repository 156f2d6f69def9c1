#include "dao/DaoConnection.h"

#include <QAnyStringView>
#include <QDateTime>
#include <QFileInfo>
#include <QVarLengthArray>
#include <QThread>
#include <QUtf8StringView>

#include <sqlite3.h>

#include <cmath>
#include <cstring>

#include "dao/DaoException.h"
#include "dao/FileFaults.h"
#include "dao/ReadWork.h"
#include "dao/WriteRefusal.h"
#include "strings/Collation.h"

namespace zor::dao {

namespace {

constexpr int kReadWaitMs = 2000;  // how long a read or commit waits for another instance's commit
// Opening waits as long: a commit of another computer (a large one, on a slow disk or
// share) must not make the file look unreadable; an exclusive lock is told after it.
constexpr int kOpenWaitMs = kReadWaitMs;
constexpr int kStatementCacheMax = 256;
constexpr int kHeaderMapBytes = 4096;  // the first page of the file

// ZORTEXT: text compares and sorts as Jet did, through the German collator.
int collateText(void*, int len1, const void* p1, int len2, const void* p2)
{
    if (len1 == len2 && std::memcmp(p1, p2, size_t(len1)) == 0)
        return 0;
    const QStringView a(static_cast<const QChar*>(p1), len1 / 2);
    const QStringView b(static_cast<const QChar*>(p2), len2 / 2);
    return zor::CollateNoCase(a, b);
}

// UTF-8 to UTF-16 into out (room for len units); the end, or nullptr when
// the bytes are no valid UTF-8.
QChar* decodeUtf8(const unsigned char* p, int len, QChar* out)
{
    const unsigned char* const end = p + len;
    while (p < end) {
        const unsigned c = *p;
        if (c < 0x80) {
            *out++ = QChar(char16_t(c));
            ++p;
            continue;
        }
        int extra = 0;
        char32_t u = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            u = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            u = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            u = c & 0x07;
        } else {
            return nullptr;
        }
        if (end - p <= extra)
            return nullptr;
        for (int k = 1; k <= extra; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return nullptr;
            u = (u << 6) | (p[k] & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (u < kMin[extra] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
            return nullptr;
        p += extra + 1;
        if (u >= 0x10000) {
            *out++ = QChar(QChar::highSurrogate(u));
            *out++ = QChar(QChar::lowSurrogate(u));
        } else {
            *out++ = QChar(char16_t(u));
        }
    }
    return out;
}

// The same for a UTF-8 file's texts, decoded here on the stack: left to
// SQLite, every comparison would convert both texts on the heap.
int collateTextUtf8(void*, int len1, const void* p1, int len2, const void* p2)
{
    const int quick = zor::QuickCollateUtf8(static_cast<const char*>(p1), len1, static_cast<const char*>(p2), len2);
    if (quick != 2)
        return quick;
    if (len1 == len2 && std::memcmp(p1, p2, size_t(len1)) == 0)
        return 0;
    // UTF-16 never needs more units than UTF-8 has bytes.
    QVarLengthArray<QChar, 256> buf(qsizetype(len1) + len2);
    QChar* const a = buf.data();
    QChar* const aEnd = decodeUtf8(static_cast<const unsigned char*>(p1), len1, a);
    QChar* const bEnd = aEnd ? decodeUtf8(static_cast<const unsigned char*>(p2), len2, aEnd) : nullptr;
    if (!bEnd) {
        // Not valid UTF-8 (never written by this layer): as Qt reads it.
        return zor::CollateNoCase(QString::fromUtf8(static_cast<const char*>(p1), len1),
                                  QString::fromUtf8(static_cast<const char*>(p2), len2));
    }
    return zor::CollateNoCase(QStringView(a, aEnd), QStringView(aEnd, bEnd));
}

QStringView valueText16(sqlite3_value* v)
{
    const void* p = sqlite3_value_text16(v);
    const int bytes = sqlite3_value_bytes16(v);
    return QStringView(static_cast<const QChar*>(p), bytes / 2);
}

// like(pattern, text): the LIKE operator with Jet's wildcards.
void likeFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString pattern = valueText16(argv[0]).toString();
    const QStringView text = valueText16(argv[1]);
    sqlite3_result_int(ctx, JetLike(text, pattern) ? 1 : 0);
}

void sgnFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_numeric_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_value_int64(argv[0]);
        sqlite3_result_int(ctx, v > 0 ? 1 : (v < 0 ? -1 : 0));
        return;
    }
    default: {
        const double v = sqlite3_value_double(argv[0]);
        sqlite3_result_int(ctx, v > 0 ? 1 : (v < 0 ? -1 : 0));
        return;
    }
    }
}

// zor_print(a, b, ...): an FNV-1a print of every value of every row it is given (type, length and bytes),
// in the order the rows come; 0 for no row. The schema cache prints the catalog tables with it in one row.
void printStep(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* print = static_cast<quint64*>(sqlite3_aggregate_context(ctx, sizeof(quint64)));
    if (!print)
        return;
    if (*print == 0)
        *print = 14695981039346656037ull;
    const auto add = [print](const void* data, int size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (int i = 0; i < size; ++i)
            *print = (*print ^ bytes[i]) * 1099511628211ull;
    };
    for (int c = 0; c < argc; ++c) {
        const int type = sqlite3_value_type(argv[c]);
        add(&type, sizeof type);
        const void* value = sqlite3_value_blob(argv[c]);
        const int size = sqlite3_value_bytes(argv[c]);
        add(&size, sizeof size);
        add(value, size);
    }
}

void printFinal(sqlite3_context* ctx)
{
    const auto* print = static_cast<const quint64*>(sqlite3_aggregate_context(ctx, 0));
    sqlite3_result_int64(ctx, print ? qint64(*print) : 0);
}

void caseFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const bool upper = sqlite3_user_data(ctx) != nullptr;
    const QString s = valueText16(argv[0]).toString();
    const QString r = upper ? s.toUpper() : s.toLower();
    sqlite3_result_text16(ctx, r.utf16(), int(r.size() * 2), SQLITE_TRANSIENT);
}

QString sqliteMessage(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
}

std::atomic<quint64> s_steps{0};
std::atomic<quint64> s_vmSteps{0};
std::atomic<quint64> s_statements{0};
std::atomic<quint64> s_rows{0};

}  // namespace

EngineWork EngineWorkDone()
{
    return {s_steps.load(std::memory_order_relaxed), s_vmSteps.load(std::memory_order_relaxed)};
}

ReadWork ReadWorkDone()
{
    return {s_statements.load(std::memory_order_relaxed), s_rows.load(std::memory_order_relaxed)};
}

ReadWork ReadWorkSince(const ReadWork& before)
{
    const ReadWork now = ReadWorkDone();
    return {now.statements - before.statements, now.rows - before.rows};
}

// ---------------------------------------------------------------------------
// Statement

Statement::Statement(Connection* conn, sqlite3_stmt* stmt, bool cached, bool writesSchema)
    : m_conn(conn), m_stmt(stmt), m_cached(cached), m_writesSchema(writesSchema)
{}

Statement::Statement(Statement&& o) noexcept
    : m_conn(o.m_conn), m_stmt(o.m_stmt), m_cached(o.m_cached), m_writesSchema(o.m_writesSchema)
{
    o.m_stmt = nullptr;
    o.m_conn = nullptr;
}

Statement& Statement::operator=(Statement&& o) noexcept
{
    if (this != &o) {
        release();
        m_conn = o.m_conn;
        m_stmt = o.m_stmt;
        m_cached = o.m_cached;
        m_writesSchema = o.m_writesSchema;
        o.m_stmt = nullptr;
        o.m_conn = nullptr;
    }
    return *this;
}

Statement::~Statement()
{
    release();
}

void Statement::release()
{
    if (!m_stmt)
        return;
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    if (m_cached && m_conn)
        m_conn->m_inUse.remove(m_stmt);
    else
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

void Statement::Bind(int index, const COleVariant& v)
{
    int rc = SQLITE_OK;
    switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL: rc = sqlite3_bind_null(m_stmt, index); break;
    case VT_I2:
    case VT_BOOL: rc = sqlite3_bind_int(m_stmt, index, v.iVal); break;
    case VT_I4: rc = sqlite3_bind_int(m_stmt, index, v.lVal); break;
    case VT_UI1: rc = sqlite3_bind_int(m_stmt, index, v.bVal); break;
    case VT_R8:
    case VT_DATE: rc = sqlite3_bind_double(m_stmt, index, v.dblVal); break;
    case VT_R4:
    case VT_CY: rc = sqlite3_bind_double(m_stmt, index, v.ToDouble()); break;
    case VT_BSTR: BindText(index, v.bstrVal); return;
    default: rc = sqlite3_bind_null(m_stmt, index);
    }
    if (rc != SQLITE_OK)
        m_conn->Fail(rc);
}

void Statement::BindAll(const QList<COleVariant>& values, int first)
{
    for (int i = 0; i < values.size(); ++i)
        Bind(first + i, values.at(i));
}

void Statement::BindInt64(int index, qint64 value)
{
    const int rc = sqlite3_bind_int64(m_stmt, index, value);
    if (rc != SQLITE_OK)
        m_conn->Fail(rc);
}

void Statement::BindInt(int index, int value)
{
    const int rc = sqlite3_bind_int(m_stmt, index, value);
    if (rc != SQLITE_OK)
        m_conn->Fail(rc);
}

void Statement::BindDouble(int index, double value)
{
    const int rc = sqlite3_bind_double(m_stmt, index, value);
    if (rc != SQLITE_OK)
        m_conn->Fail(rc);
}

void Statement::BindText(int index, const QString& value)
{
    const QByteArray b = value.toUtf8();
    const int rc = sqlite3_bind_text(m_stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        m_conn->Fail(rc);
}

bool Statement::Step()
{
    // Not busy: this step starts a run of the statement.
    if (!sqlite3_stmt_busy(m_stmt))
        s_statements.fetch_add(1, std::memory_order_relaxed);
    const int rc = sqlite3_step(m_stmt);
    if (m_writesSchema)
        m_conn->m_schema.NoteSchemaWrite();
    s_steps.fetch_add(1, std::memory_order_relaxed);
    s_vmSteps.fetch_add(quint64(sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_VM_STEP, 1)), std::memory_order_relaxed);
    if (rc == SQLITE_ROW) {
        s_rows.fetch_add(1, std::memory_order_relaxed);
        return true;
    }
    if (rc == SQLITE_DONE)
        return false;
    const int err = sqlite3_reset(m_stmt);
    m_conn->Fail(err != SQLITE_OK ? err : rc);
}

void Statement::Reset()
{
    sqlite3_reset(m_stmt);
}

int Statement::ColumnCount() const
{
    return sqlite3_column_count(m_stmt);
}

bool Statement::IsNull(int col) const
{
    return sqlite3_column_type(m_stmt, col) == SQLITE_NULL;
}

qint64 Statement::Int64(int col) const
{
    return sqlite3_column_int64(m_stmt, col);
}

double Statement::Double(int col) const
{
    return sqlite3_column_double(m_stmt, col);
}

QString Statement::Text(int col) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, col)) : QString();
}

void Statement::ValueInto(int col, short jetType, COleVariant& out, const COleVariant& above) const
{
    if (above.vt == VT_BSTR && (jetType == dbText || jetType == dbMemo)) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
        if (p && QAnyStringView::equal(QUtf8StringView(p, sqlite3_column_bytes(m_stmt, col)), above.bstrVal)) {
            out.vt = VT_BSTR;
            out.cyVal = 0;
            out.bstrVal = above.bstrVal;
            return;
        }
    }
    ValueInto(col, jetType, out);
}

COleVariant Statement::Value(int col, short jetType) const
{
    COleVariant v;
    ValueInto(col, jetType, v);
    return v;
}

void Statement::ValueInto(int col, short jetType, COleVariant& out) const
{
    const int st = sqlite3_column_type(m_stmt, col);
    if (st == SQLITE_NULL) {
        out.vt = VT_NULL;
        out.cyVal = 0;
        if (!out.bstrVal.isNull())
            out.bstrVal = QString();
        return;
    }
    // Written in place: a walk reuses the same cells row after row.
    auto set = [&out](VARTYPE vt) {
        out.vt = vt;
        out.cyVal = 0;
        if (!out.bstrVal.isNull())
            out.bstrVal = QString();
    };
    switch (jetType) {
    case dbBoolean:
        set(VT_BOOL);
        out.boolVal = (st == SQLITE_TEXT ? Text(col).toDouble() != 0 : Double(col) != 0) ? VARIANT_TRUE : VARIANT_FALSE;
        return;
    case dbByte:
        set(VT_UI1);
        out.bVal = std::uint8_t(Int64(col));
        return;
    case dbInteger:
        set(VT_I2);
        out.iVal = std::int16_t(Int64(col));
        return;
    case dbLong:
        set(VT_I4);
        out.lVal = std::int32_t(Int64(col));
        return;
    case dbCurrency:
        set(VT_CY);
        out.cyVal = std::int64_t(std::llround(Double(col) * 10000.0));
        return;
    case dbSingle:
        set(VT_R4);
        out.fltVal = float(Double(col));
        return;
    case dbDouble:
        set(VT_R8);
        out.dblVal = Double(col);
        return;
    case dbDate:
        set(VT_DATE);
        out.date = Double(col);
        return;
    case dbText:
    case dbMemo:
        out.vt = VT_BSTR;
        out.cyVal = 0;
        out.bstrVal = Text(col);
        return;
    default: break;
    }
    switch (st) {
    case SQLITE_INTEGER: {
        const qint64 v = Int64(col);
        if (v >= INT32_MIN && v <= INT32_MAX) {
            set(VT_I4);
            out.lVal = std::int32_t(v);
        } else {
            set(VT_R8);
            out.dblVal = double(v);
        }
        return;
    }
    case SQLITE_FLOAT:
        set(VT_R8);
        out.dblVal = Double(col);
        return;
    case SQLITE_TEXT:
        out.vt = VT_BSTR;
        out.cyVal = 0;
        out.bstrVal = Text(col);
        return;
    default: set(VT_NULL); return;  // no Jet type is stored as a blob
    }
}

// ---------------------------------------------------------------------------
// Connection

std::unique_ptr<Connection> Connection::Open(const QString& path, bool exclusive, bool readOnly)
{
    const QFileInfo fi(path);
    // An empty file would open as an empty database; it is no tournament file.
    if (path.isEmpty() || !fi.isFile() || fi.size() == 0)
        ThrowEngineError(errCannotOpen, {path});
    return openImpl(path, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, exclusive, readOnly);
}

std::unique_ptr<Connection> Connection::Create(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        ThrowEngineError(errCannotOpen, {path});
    return openImpl(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false, false);
}

std::unique_ptr<Connection> Connection::openImpl(const QString& path, int flags, bool exclusive, bool readOnly)
{
    std::unique_ptr<Connection> c(new Connection);
    c->m_path = path;
    c->m_readOnly = readOnly;
    c->m_waitMs = kOpenWaitMs;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &c->m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        ThrowEngineError(errCannotOpen, {path});
    try {
        c->setup(exclusive);
    } catch (const CDaoException&) {
        // Not a database, locked exclusively, or unreadable: all the same to the caller.
        ThrowEngineError(errCannotOpen, {path});
    }
    c->m_waitMs = kReadWaitMs;
    return c;
}

void Connection::setup(bool exclusive)
{
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_handler(m_db, &Connection::busyHandler, this);
    sqlite3_update_hook(m_db, &Connection::updateHook, this);
    sqlite3_rollback_hook(m_db, &Connection::rollbackHook, this);
    m_schema.Watch(m_db);
    sqlite3_create_collation_v2(m_db, kCollation, SQLITE_UTF16_ALIGNED, nullptr, &collateText, nullptr);
    sqlite3_create_collation_v2(m_db, kCollation, SQLITE_UTF8, nullptr, &collateTextUtf8, nullptr);
    sqlite3_create_function_v2(m_db, "like", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, &likeFunction, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "zor_sgn", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &sgnFunction, nullptr,
                               nullptr, nullptr);
    static int upperTag = 1;  // only its address is read: it tells the function to make upper case
    sqlite3_create_function_v2(m_db, "zor_ucase", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, &upperTag, &caseFunction,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "zor_lcase", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, &caseFunction,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "zor_print", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, &printStep,
                               &printFinal, nullptr);
    // The file's first page mapped: the change counter that tells a walking
    // set whether rows it read ahead still count is then read without a
    // system call (SQLite serves reads inside the mapping from memory and
    // drops the mapping whenever another connection changed the file).
    Exec(QStringLiteral("PRAGMA mmap_size=%1").arg(kHeaderMapBytes));
    // Reading the schema proves the file is a database and not locked away.
    {
        Statement s = Prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        s.Step();
    }
    if (!m_readOnly) {
        // Rollback journal: the file's time changes with every write, and the
        // file may lie on a share where WAL does not work.
        Statement s = Prepare(QStringLiteral("PRAGMA journal_mode=DELETE"));
        try {
            s.Step();
        } catch (const CDaoException&) {
            // Another connection uses the file in WAL mode; it stays as it is.
        }
    }
    if (exclusive) {
        Exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
        if (m_readOnly) {
            Statement s = Prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            s.Step();
        } else {
            WriteScope w(*this);
            Exec(QStringLiteral("BEGIN EXCLUSIVE"));
            Exec(QStringLiteral("COMMIT"));
        }
    }
}

void Connection::updateHook(void* ctx, int op, const char*, const char* table, qint64 rowid)
{
    auto* c = static_cast<Connection*>(ctx);
    for (RowWatch* w : std::as_const(c->m_rowWatches))
        w->RowWritten(op, table, rowid);
}

void Connection::rollbackHook(void* ctx)
{
    auto* c = static_cast<Connection*>(ctx);
    ++c->m_rollbackSeq;
    c->m_schema.NoteSchemaWrite();  // the engine's own rollback too may take back a change of the schema
}

Connection::Attachment* Connection::Attached(const char* key) const
{
    for (const auto& [k, attachment] : m_attachments)
        if (k == key)
            return attachment.get();
    return nullptr;
}

void Connection::Attach(const char* key, std::unique_ptr<Attachment> attachment)
{
    for (auto& [k, held] : m_attachments)
        if (k == key) {
            held = std::move(attachment);
            return;
        }
    m_attachments.emplace_back(key, std::move(attachment));
}

void Connection::AddRowWatch(RowWatch* watch)
{
    m_rowWatches.append(watch);
}

void Connection::RemoveRowWatch(RowWatch* watch)
{
    m_rowWatches.removeOne(watch);
}

qint64 Connection::TotalChanges() const
{
    return sqlite3_total_changes64(m_db);
}

qint64 Connection::WalVersion() const
{
    // The file's write version (header byte 18) is 2 while it is in WAL mode;
    // read through the mapping of the first page, as the change counter is.
    sqlite3_file* f = nullptr;
    unsigned char mode = 0;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods ||
        f->pMethods->xRead(f, &mode, 1, 18) != SQLITE_OK)
        return -++m_unreadVersions;
    if (mode != 2)
        return 0;
    return DataVersion();
}

qint64 Connection::DataVersion() const
{
    if (!m_dataVersion && sqlite3_prepare_v3(m_db, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &m_dataVersion,
                                             nullptr) != SQLITE_OK)
        return -++m_unreadVersions;
    const qint64 version =
        sqlite3_step(m_dataVersion) == SQLITE_ROW ? sqlite3_column_int64(m_dataVersion, 0) : -++m_unreadVersions;
    sqlite3_reset(m_dataVersion);
    return version;
}

bool Connection::FileReplaced() const
{
    // SQLite compares the path's file with the one it holds open.
    int moved = 0;
    return sqlite3_file_control(m_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

Connection::~Connection()
{
    // Attachments go first: they may still take back their row watches.
    while (!m_attachments.empty())
        m_attachments.pop_back();
    finalizeAll();
    if (m_dataVersion)
        sqlite3_finalize(m_dataVersion);
    if (m_db)
        sqlite3_close_v2(m_db);
}

void Connection::finalizeAll()
{
    for (sqlite3_stmt* s : std::as_const(m_cache))
        if (!m_inUse.contains(s))
            sqlite3_finalize(s);
    m_cache.clear();
    // Statements still in use are finalized by their holders (they are not cached any more).
}

int Connection::busyHandler(void* ctx, int count)
{
    auto* c = static_cast<Connection*>(ctx);
    if (c->m_noWait)
        return 0;
    const qint64 now = c->m_waitClock ? c->m_waitClock->Now() : QDateTime::currentMSecsSinceEpoch();
    if (count == 0)
        c->m_busyStart = now;
    if (now - c->m_busyStart >= c->m_waitMs)
        return 0;
    ++c->m_busyWaits;
    // Short polls: another instance's next transaction may follow its commit closely.
    if (c->m_waitClock)
        c->m_waitClock->Pause(1);
    else
        QThread::msleep(1);
    return 1;
}

Statement Connection::Prepare(const QString& sql)
{
    for (auto it = m_cache.constFind(sql); it != m_cache.constEnd() && it.key() == sql; ++it) {
        if (!m_inUse.contains(*it)) {
            m_inUse.insert(*it);
            return Statement(this, *it, true);
        }
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const quint64 schemaWrites = m_schema.SchemaWrites();
    const int rc =
        sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK || !stmt) {
        if (stmt)
            sqlite3_finalize(stmt);
        Fail(rc == SQLITE_OK ? SQLITE_ERROR : rc, sql);
    }
    // A statement that changes a schema may run later than it is prepared: each of its runs tells the
    // schema cache again. Such statements are rare; they are not kept.
    if (m_schema.SchemaWrites() != schemaWrites)
        return Statement(this, stmt, false, true);
    if (m_cache.size() >= kStatementCacheMax)
        DropFreeStatements();
    if (m_cache.size() >= kStatementCacheMax)
        return Statement(this, stmt, false);  // every cached one is held
    m_cache.insert(sql, stmt);
    m_inUse.insert(stmt);
    return Statement(this, stmt, true);
}

void Connection::DropFreeStatements()
{
    for (auto c = m_cache.begin(); c != m_cache.end();) {
        if (!m_inUse.contains(*c)) {
            sqlite3_finalize(*c);
            c = m_cache.erase(c);
        } else {
            ++c;
        }
    }
}

void Connection::Exec(const QString& sql)
{
    s_statements.fetch_add(1, std::memory_order_relaxed);
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (err)
        sqlite3_free(err);
    if (rc != SQLITE_OK)
        Fail(rc, sql);
}

qint64 Connection::LastInsertRowid() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int Connection::Changes() const
{
    return sqlite3_changes(m_db);
}

void Connection::Fail(int rc, const QString& context) const
{
    const QString msg = sqliteMessage(m_db);
    const int primary = rc & 0xFF;
    auto after = [&msg](const char* prefix) {
        const qsizetype i = msg.indexOf(QLatin1String(prefix));
        return i < 0 ? QString() : msg.mid(i + qsizetype(std::strlen(prefix))).trimmed();
    };
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: ThrowEngineError(errLocked);
    case SQLITE_READONLY:
        if (rc == SQLITE_READONLY_DBMOVED)
            ThrowFileReplaced(m_path);
        if (m_readOnly)
            ThrowFileReadOnly(m_readOnlyCause);
        ThrowEngineError(errReadOnly);
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN: ThrowEngineError(errDiskIo);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: ThrowEngineError(errCannotOpen, {m_path});
    case SQLITE_CONSTRAINT:
        // The file's own checks (WriteRefusal.h); another trigger's text stays an unexpected failure.
        if (rc == SQLITE_CONSTRAINT_TRIGGER)
            if (const std::optional<WriteRefusal> refusal = ParseWriteRefusal(msg))
                ThrowWriteRefusal(*refusal);
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            ThrowEngineError(errDuplicateKey);
        if (rc == SQLITE_CONSTRAINT_NOTNULL) {
            QString field = after("failed:");
            if (field.contains(u'.'))
                field = field.mid(field.lastIndexOf(u'.') + 1);
            ThrowEngineError(errRequired, {field});
        }
        ThrowEngineError(errReserved, {msg});
    default: break;
    }
    if (msg.startsWith(QLatin1String("no such column:")))
        ThrowEngineError(errTooFewParameters, {after("no such column:")});
    if (msg.startsWith(QLatin1String("no such table:")))
        ThrowEngineError(errInputNotFound, {after("no such table:").remove(QLatin1String("main."))});
    if (msg.startsWith(QLatin1String("no such function:")))
        ThrowEngineError(errUndefinedFunction, {after("no such function:")});
    ThrowEngineError(errReserved, {context.isEmpty() ? msg : msg + QStringLiteral(" [") + context + u']'});
}

Connection::WriteScope::WriteScope(Connection& c) : m_c(c), m_prev(c.m_noWait), m_prevWaitMs(c.m_waitMs)
{
    // Inside a transaction this connection holds the write lock: what is
    // busy then are readers, who never wait for it, so waiting is safe.
    const bool autocommit = sqlite3_get_autocommit(m_c.m_db) != 0;
    if (autocommit && !m_c.m_readOnly && m_c.FileReplaced())
        ThrowFileReplaced(m_c.m_path);
    m_c.m_noWait = autocommit && m_c.HoldsReadLock();
    if (autocommit && !m_c.m_noWait)
        m_c.m_waitMs = kWriteWaitMs;
    ++m_c.m_writeSeq;
}

Connection::WriteScope::~WriteScope()
{
    m_c.m_noWait = m_prev;
    m_c.m_waitMs = m_prevWaitMs;
}

bool Connection::HoldsReadLock() const
{
    for (sqlite3_stmt* s = sqlite3_next_stmt(m_db, nullptr); s; s = sqlite3_next_stmt(m_db, s))
        if (sqlite3_stmt_busy(s))
            return true;
    return false;
}

quint32 Connection::ChangeCounter() const
{
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
        return 0;
    unsigned char b[4] = {0, 0, 0, 0};
    if (f->pMethods->xRead(f, b, 4, 24) != SQLITE_OK)
        return 0;
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

void Connection::BeginTrans()
{
    ++m_writeSeq;
    if (m_transDepth == 0) {
        // A file replaced under the connection: its writes would land in the old file (or, in WAL mode, in the
        // new file's log); refused, saying what happened.
        if (!m_readOnly && FileReplaced())
            ThrowFileReplaced(m_path);
        if (m_readOnly) {
            Exec(QStringLiteral("BEGIN"));
        } else {
            // The one place that waits for another connection's write lock.
            const bool prevNoWait = m_noWait;
            const int prevWait = m_waitMs;
            m_noWait = false;
            m_waitMs = m_beginWaitMs;
            try {
                Exec(QStringLiteral("BEGIN IMMEDIATE"));
            } catch (...) {
                m_noWait = prevNoWait;
                m_waitMs = prevWait;
                throw;
            }
            m_noWait = prevNoWait;
            m_waitMs = prevWait;
        }
    } else {
        Exec(QStringLiteral("SAVEPOINT zor_trans_%1").arg(m_transDepth));
    }
    ++m_transDepth;
}

void Connection::CommitTrans()
{
    if (m_transDepth == 0)
        ThrowEngineError(errNoTransaction);
    if (m_transDepth == 1)
        Exec(QStringLiteral("COMMIT"));  // waits for readers to finish
    else
        Exec(QStringLiteral("RELEASE zor_trans_%1").arg(m_transDepth - 1));
    --m_transDepth;
}

void Connection::Rollback()
{
    ++m_writeSeq;
    ++m_rollbackSeq;
    if (m_transDepth == 0)
        ThrowEngineError(errNoTransaction);
    if (m_transDepth == 1) {
        if (!sqlite3_get_autocommit(m_db))
            Exec(QStringLiteral("ROLLBACK"));
    } else {
        const QString sp = QStringLiteral("zor_trans_%1").arg(m_transDepth - 1);
        Exec(QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(sp));
    }
    --m_transDepth;
    m_schema.Invalidate();
}

Connection::Savepoint::Savepoint(Connection& c) : m_c(c), m_name(QStringLiteral("zor_op_%1").arg(++c.m_savepointNo))
{
    if (sqlite3_get_autocommit(m_c.m_db) && !m_c.m_readOnly) {
        if (m_c.FileReplaced())
            ThrowFileReplaced(m_c.m_path);
        m_c.Exec(QStringLiteral("BEGIN IMMEDIATE"));
        m_outer = true;
    }
    try {
        m_c.Exec(QStringLiteral("SAVEPOINT ") + m_name);
    } catch (...) {
        if (m_outer)
            sqlite3_exec(m_c.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

Connection::Savepoint::~Savepoint()
{
    if (m_done)
        return;
    ++m_c.m_rollbackSeq;
    const QByteArray sql =
        m_outer ? QByteArrayLiteral("ROLLBACK") : QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(m_name).toUtf8();
    char* err = nullptr;
    sqlite3_exec(m_c.m_db, sql.constData(), nullptr, nullptr, &err);
    if (err)
        sqlite3_free(err);
    m_c.m_schema.Invalidate();
}

void Connection::Savepoint::Commit()
{
    m_c.Exec(QStringLiteral("RELEASE ") + m_name);
    if (m_outer) {
        // Like CommitTrans: the write lock is ours, so waiting for readers is safe.
        const bool prev = m_c.m_noWait;
        m_c.m_noWait = false;
        try {
            m_c.Exec(QStringLiteral("COMMIT"));
        } catch (...) {
            m_c.m_noWait = prev;
            throw;
        }
        m_c.m_noWait = prev;
    }
    m_done = true;
}

}  // namespace zor::dao
