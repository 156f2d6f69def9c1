/*
 * Gives the tests a way to the database file that bypasses the record sets, using SQLite directly.
 * Each helper opens its own connection through openRaw, runs its SQL and closes the connection
 * again, so nothing is shared between calls. Two further helpers turn an engine exception into its
 * number and set the computer number in the settings.
 */
#include "SetsTestUtil.h"

#include "dao/DaoException.h"
#include "foundation/Registry.h"
#include "strings/Collation.h"

#include <sqlite3.h>

#include <stdexcept>

namespace setstest {

namespace {
// SQLite passes the lengths in bytes, and a UTF-16 unit has two, hence the halving. The texts are
// not terminated by a zero, so the views need these lengths.
int collate(void*, int l1, const void* p1, int l2, const void* p2)
{
    return zor::CollateNoCase(QStringView(static_cast<const QChar*>(p1), l1 / 2),
                              QStringView(static_cast<const QChar*>(p2), l2 / 2));
}

// Without the create flag a wrong path fails and does not leave a new empty file. The caller has
// to close the connection.
sqlite3* openRaw(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open");
    // A collation belongs to one connection, so it must be registered each time; SQL that sorts or
    // compares by ZORTEXT would fail without it. The aligned form permits the cast to QChar in
    // collate.
    sqlite3_create_collation(db, "ZORTEXT", SQLITE_UTF16_ALIGNED, nullptr, &collate);
    // Waits up to five seconds if another connection holds a lock.
    sqlite3_busy_timeout(db, 5000);
    return db;
}
}  // namespace

// Returns 0 if nothing is thrown. Exceptions of other types pass through to the test.
int EngineErrorOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const CDaoException& e) {
        return e.GetEngineError();
    }
    return 0;
}

void ExecRaw(const QString& path, const QString& sql)
{
    sqlite3* db = openRaw(path);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    // The message is copied before SQLite frees it, and the connection is closed before the throw.
    const std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("raw SQL failed: " + msg);
}

long long QueryRawInt(const QString& path, const QString& sql)
{
    sqlite3* db = openRaw(path);
    sqlite3_stmt* st = nullptr;
    // Stays -1 if the SQL fails or yields no row. A NULL in the first column is read as 0.
    long long v = -1;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    // The statement must be finalized first, since SQLite refuses to close a connection with open
    // statements.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
}

// Failure, no row and NULL all give an empty string. The text is copied into v before the
// statement is finalized, because the pointer from SQLite ends with it.
QString QueryRawText(const QString& path, const QString& sql)
{
    sqlite3* db = openRaw(path);
    sqlite3_stmt* st = nullptr;
    QString v;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
        sqlite3_column_type(st, 0) != SQLITE_NULL)
        v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
}

void SetComputerNumber(int number)
{
    CRegistry().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("ComputerNumber"), number);
}

}  // namespace setstest
