// The look-up of the next priority after a stored result (the highest
// priority of a finished game), on a tournament file on disk, printed, not a
// test:
//
//   build/bin/nextprio_bench [runs]
//
// For the games of 1,500 players (about 5,000 games, nine in ten finished)
// and five times as many, times per look-up: the query the program runs now
// (the index on Priority walked from the top) and, as the baseline in the
// same run, the aggregate it ran before (count and max over every game), each
// on the file as the template makes it and on the file without the index (a
// file not yet upgraded). Best and median of the runs, 500 look-ups each.

#include "support/BenchTemplate.h"
#include "runtime/Program.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

const char* kNow =
    "SELECT Priority FROM Games WHERE Table1 IS NULL AND NOT (ResultWon IS NULL OR ResultLost IS NULL) AND "
    "NOT (RefID1 IS NULL OR RefID2 IS NULL) ORDER BY Priority DESC LIMIT 1";
const char* kBefore =
    "SELECT count(*), max(Priority) FROM Games WHERE Table1 IS NULL AND NOT (ResultWon IS NULL OR ResultLost IS "
    "NULL) AND NOT (RefID1 IS NULL OR RefID2 IS NULL)";

bool Exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, err ? err : "?");
        sqlite3_free(err);
        return false;
    }
    return true;
}

// Games of a tournament: nine in ten finished, with the priorities of their
// order of entry; the rest keep the default 0.
bool Fill(sqlite3* db, int games)
{
    if (!Exec(db, "BEGIN"))
        return false;
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, "
                       "Priority) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &ins, nullptr);
    std::mt19937 rng(20261215);
    std::vector<int> order(static_cast<size_t>(games));
    for (int i = 0; i < games; ++i)
        order[size_t(i)] = i;
    std::shuffle(order.begin(), order.end(), rng);
    for (int i = 0; i < games; ++i) {
        const bool finished = order[size_t(i)] < games * 9 / 10;
        sqlite3_bind_int(ins, 1, 100001 + i);
        sqlite3_bind_int(ins, 2, 1 + i / 120);
        sqlite3_bind_int(ins, 3, 1 + (i % 120) / 16);
        sqlite3_bind_int(ins, 4, 1 + i % 16);
        sqlite3_bind_int(ins, 5, 1 + int(rng() % 1500));
        sqlite3_bind_int(ins, 6, 1 + int(rng() % 1500));
        if (finished) {
            sqlite3_bind_int(ins, 7, 3);
            sqlite3_bind_int(ins, 8, int(rng() % 3));
        } else {
            sqlite3_bind_null(ins, 7);
            sqlite3_bind_null(ins, 8);
        }
        sqlite3_bind_int(ins, 9, finished ? order[size_t(i)] : 0);
        if (sqlite3_step(ins) != SQLITE_DONE)
            return false;
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    return Exec(db, "COMMIT");
}

// Best and median milliseconds per look-up; the answer in next.
void Time(sqlite3* db, const char* sql, int runs, double& best, double& median, long long& next)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    std::vector<double> per;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 500; ++i) {
            next = -1;
            if (sqlite3_step(st) == SQLITE_ROW) {
                const int col = sqlite3_column_count(st) - 1;
                next = sqlite3_column_type(st, col) == SQLITE_NULL ? 1 : sqlite3_column_int64(st, col) + 1;
            }
            sqlite3_reset(st);
        }
        per.push_back(t.nsecsElapsed() / 1e6 / 500);
    }
    sqlite3_finalize(st);
    std::sort(per.begin(), per.end());
    best = per.front();
    median = per[per.size() / 2];
}

void Report(sqlite3* db, const char* what, int runs)
{
    double bn = 0, mn = 0, bb = 0, mb = 0;
    long long nextNow = 0, nextBefore = 0;
    Time(db, kNow, runs, bn, mn, nextNow);
    Time(db, kBefore, runs, bb, mb, nextBefore);
    std::printf("  %-28s now: best %.4f ms, median %.4f ms | before: best %.4f ms, median %.4f ms | %.0fx%s\n", what,
                bn, mn, bb, mb, mb / std::max(mn, 1e-9), nextNow == nextBefore ? "" : "  ANSWERS DIFFER");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    zor::CProgram program;
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/nextprio-XXXXXX"));
    for (int games : {5000, 25000}) {
        const QString path = dir.filePath(QStringLiteral("Prio%1.zorx").arg(games));
        QFile::copy(zorbench::TemplatePath(), path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        sqlite3* db = nullptr;
        if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK || !Fill(db, games)) {
            std::fprintf(stderr, "the file could not be made\n");
            return 1;
        }
        std::printf("%d games, %d finished, file on disk:\n", games, games * 9 / 10);
        Report(db, "with the index on Priority", runs);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT il.name FROM pragma_index_list('Games') il, pragma_index_info(il.name) ii "
                           "WHERE ii.name = 'Priority'",
                           -1, &st, nullptr);
        QByteArray index;
        if (sqlite3_step(st) == SQLITE_ROW)
            index = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        if (index.isEmpty()) {
            std::printf("  (the template has no index on Priority)\n");
        } else {
            Exec(db, ("DROP INDEX \"" + index + "\"").constData());
            Report(db, "without it (file not upgraded)", runs);
        }
        sqlite3_close(db);
    }
    return 0;
}
