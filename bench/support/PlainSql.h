#pragma once
// The plain-sqlite3 side of the benchmarks: a tournament file on a connection
// of its own that knows the file's text collation, and the baseline reader of
// the view benchmarks (every column of every row touched).

#include "strings/Collation.h"

#include <QString>
#include <QStringView>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zorbench {

// Byte order, enough for the file's text collation to be usable in a read.
inline int PlainCollate(void*, int l1, const void* p1, int l2, const void* p2)
{
    const int c = std::memcmp(p1, p2, size_t(std::min(l1, l2)));
    return c ? c : l1 - l2;
}

// The program's order (German, case ignored), where rows written or read on
// the plain side must sort as the program sorts them.
inline int PlainCollateNoCase(void*, int l1, const void* p1, int l2, const void* p2)
{
    return zor::CollateNoCase(QStringView(static_cast<const QChar*>(p1), l1 / 2),
                              QStringView(static_cast<const QChar*>(p2), l2 / 2));
}

using PlainCollation = int (*)(void*, int, const void*, int, const void*);

// A connection opened with the sqlite3_open_v2 flags given, with the file's
// collation ("ZORTEXT") in the order given.
inline sqlite3* OpenPlain(const QString& path, int flags, PlainCollation order = &PlainCollate)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    sqlite3_create_collation(db, "ZORTEXT", SQLITE_UTF16_ALIGNED, nullptr, order);
    return db;
}

// A read-only connection that knows the file's collation.
inline sqlite3* OpenPlainReadOnly(const QString& path)
{
    return OpenPlain(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
}

// Steps a statement with one ID bound, reading every column; a sum of what
// was read, so that nothing is optimised away.
inline long long StepAll(sqlite3* db, const char* sql, long id)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    sqlite3_bind_int64(s, 1, id);
    long long sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const int n = sqlite3_column_count(s);
        for (int c = 0; c < n; ++c) {
            if (sqlite3_column_type(s, c) == SQLITE_TEXT)
                sum += sqlite3_column_bytes16(s, c);
            else
                sum += sqlite3_column_int64(s, c);
        }
    }
    sqlite3_finalize(s);
    return sum;
}

}  // namespace zorbench
