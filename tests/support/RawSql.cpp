/*
 * Runs SQL on a database file over connections opened here. The plain helpers open one per call
 * and close it before they return, while HeldWrite keeps its own on a thread until the transaction
 * ends and WalHolder until destruction. HeldWrite's thread releases the waiting constructor
 * through a promise and leaves its result in Impl, which is read after the join.
 */
#include "support/RawSql.h"

#include "dao/DaoException.h"
#include "strings/Collation.h"

#include <sqlite3.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

namespace zortest {

namespace {
// SQLite passes lengths in bytes while QStringView counts 16-bit units, hence the halving: 10
// bytes are 5 units.
int collate(void*, int l1, const void* p1, int l2, const void* p2)
{
    return zor::CollateNoCase(QStringView(static_cast<const QChar*>(p1), l1 / 2),
                              QStringView(static_cast<const QChar*>(p2), l2 / 2));
}

sqlite3* openRaw(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open");
    }
    // The ALIGNED form gives the text at even addresses, which the cast to QChar needs. SQL that
    // compares by ZORTEXT fails on a connection without this collation.
    sqlite3_create_collation(db, "ZORTEXT", SQLITE_UTF16_ALIGNED, nullptr, &collate);
    sqlite3_busy_timeout(db, 5000);
    return db;
}

// Steps the statement once; fn reads the row when there is one.
template <class F> void queryFirstRow(const QString& path, const QString& sql, F&& fn)
{
    sqlite3* db = openRaw(path);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        fn(st);
    // Finalizing comes first because sqlite3_close refuses a connection with open statements; a
    // failed prepare leaves st null, which finalize accepts.
    sqlite3_finalize(st);
    sqlite3_close(db);
}
}  // namespace

void ExecRaw(const QString& path, const QString& sql)
{
    sqlite3* db = openRaw(path);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    const std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("raw SQL failed: " + msg);
}

long long QueryRawInt(const QString& path, const QString& sql)
{
    // A statement that fails also gives -1, whereas a row holding NULL gives 0.
    long long v = -1;
    queryFirstRow(path, sql, [&v](sqlite3_stmt* st) { v = sqlite3_column_int64(st, 0); });
    return v;
}

QString QueryRawText(const QString& path, const QString& sql)
{
    QString v;
    queryFirstRow(path, sql, [&v](sqlite3_stmt* st) {
        if (sqlite3_column_type(st, 0) != SQLITE_NULL)
            v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    });
    return v;
}

struct HeldWrite::Impl
{
    std::thread thread;
    bool ok = false;
    bool joined = false;
};

HeldWrite::HeldWrite(const QString& path, const QString& sql, int holdMs) : d(std::make_unique<Impl>())
{
    std::promise<void> locked;
    std::future<void> lockedNow = locked.get_future();
    const QByteArray text = sql.toUtf8();
    d->thread = std::thread([this, path, text, holdMs, &locked] {
        sqlite3* db = nullptr;
        bool told = false;
        try {
            db = openRaw(path);
            const bool begun = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            const bool written = begun && sqlite3_exec(db, text.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
            locked.set_value();
            told = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            d->ok = written && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (!d->ok && begun)
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        } catch (const std::exception&) {
            d->ok = false;
        }
        // When openRaw threw, the promise is still unset and the constructor would wait forever.
        if (!told)
            locked.set_value();
        sqlite3_close(db);
    });
    lockedNow.wait();
}

HeldWrite::~HeldWrite()
{
    Committed();
}

bool HeldWrite::Committed()
{
    // The destructor calls this again after a test did, and a thread can be joined just once.
    if (!d->joined) {
        d->thread.join();
        d->joined = true;
    }
    return d->ok;
}

WalHolder::WalHolder(const QString& path) : m_db(openRaw(path))
{
    if (!m_db)
        return;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        m_wal = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == QLatin1String("wal");
    sqlite3_finalize(st);
    // A read opens the log and its index: from now on the file stays in WAL while this connection is open.
    sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
}

WalHolder::~WalHolder()
{
    sqlite3_close(m_db);
}

// Only a CDaoException is turned into a number; other exceptions pass through to the caller.
int EngineErrorOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const CDaoException& e) {
        return e.GetEngineError();
    }
    return 0;
}

}  // namespace zortest
