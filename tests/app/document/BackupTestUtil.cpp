/*
 * Prepares and inspects tournament files through SQLite connections of its own, apart from the
 * program's database classes, so a test sees what is really stored. The statement helpers go
 * through OpenRaw and close their connection before they return, so no lock outlives a call.
 * Failures are reported as Google Test expectations.
 */
#include "BackupTestUtil.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace backuptest {

// The caller owns the connection and must close it. Without SQLITE_OPEN_CREATE a wrong path fails
// instead of leaving an empty database behind.
sqlite3* OpenRaw(const QString& path)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    // Text columns are declared with the program's collation; plain comparison is enough here.
    sqlite3_create_collation(db, "ZORTEXT", SQLITE_UTF8, nullptr,
                             [](void*, int n1, const void* a, int n2, const void* b) {
                                 // A common beginning leaves the decision to the length: "TTC"
                                 // against "TTC A" gives 3 - 5 = -2, so the shorter text sorts
                                 // first.
                                 const int c = memcmp(a, b, size_t(std::min(n1, n2)));
                                 return c != 0 ? c : n1 - n2;
                             });
    return db;
}

void ExecRaw(const QString& path, const QString& sql)
{
    sqlite3* db = OpenRaw(path);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "") << " in " << sql.toStdString();
    sqlite3_free(err);
    sqlite3_close(db);
}

long long QueryInt(const QString& path, const QString& sql)
{
    return QueryText(path, sql).toLongLong();
}

QString QueryText(const QString& path, const QString& sql)
{
    sqlite3* db = OpenRaw(path);
    sqlite3_stmt* st = nullptr;
    QString result;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK) << sql.toStdString();
    // No row, a failed statement and SQL NULL all leave result null, which QueryInt turns into 0.
    if (st && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
        result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

void SetMTime(const QString& path, qint64 ms)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::fromMSecsSinceEpoch(ms), QFileDevice::FileModificationTime));
}

}  // namespace backuptest
