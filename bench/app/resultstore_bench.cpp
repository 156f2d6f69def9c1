// The store of a result typed into a current game list's row and Return, as
// the list stores it (CCurrentListEdits::EnterResult with the row it showed),
// on the time plan benchmark's tournament: 12 group stages of 125 entrants in
// 31 groups with an elimination stage after each (1,500 players, 2,280 group
// games; size 5: five times as many). Printed, not a test:
//
//   build-*/bin/resultstore_bench [results] [sizes...]
//
// Each game is called onto a table first (not measured), as the current list
// holds it. Results (default 40) stores per series; CPU time (user + system)
// and wall time per store, the rows SQLite stepped and the statements run:
// - first results: round-1 games of many groups, nothing finishes;
// - groups finished: every game of the first competition group by group, so
//   that every sixth store finishes its group and the last the stage (its
//   follow-up filled: the slowest store);
// - with each view a director keeps open (the three game lists, the time
//   plan, the placings, a draw sheet), shown, alone and then all six: the
//   views hear of the result inside the store (the commit's announcement);
//   what they post for the event loop is done between two stores and printed
//   apart.
// Baseline in the same run: the same road in plain sqlite3 (the row read, its
// table freed, result, sets and running number written, the group's games and
// entries read, sums and ranks written, the group's status) on other round-1
// games, one transaction each, on the same file.

#include "support/GroupStagesTournament.h"
#include "support/MadeTournamentBench.h"
#include "support/PlainSql.h"

#include "games/CurrentListEdits.h"
#include "games/ShownGame.h"
#include "games/ui/MatchesView.h"
#include "drawsheets/ui/MatchPlanDisplayView.h"
#include "placings/ui/ResultsView.h"
#include "timeplan/ui/TimePlanView.h"
#include "ui/View.h"
#include "progress/MatchesAdminEx.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "document/ZorDoc.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

namespace {

const QStringList kSets31 = {QStringLiteral("11:5"), QStringLiteral("11:7"), QStringLiteral("5:11"),
                             QStringLiteral("11:9")};

// The first three figures of /proc/loadavg, with the line's end.
QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown\n");
    const QStringList parts = QString::fromLatin1(f.readAll()).split(QLatin1Char(' '));
    return parts.mid(0, 3).join(QLatin1Char(' ')) + QLatin1Char('\n');
}

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Figures
{
    std::vector<double> values;
    void Add(double v) { values.push_back(v); }
    double Mean() const
    {
        double sum = 0;
        for (double v : values)
            sum += v;
        return values.empty() ? 0 : sum / double(values.size());
    }
    double At(double q) const
    {
        if (values.empty())
            return 0;
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
    }
};

struct Series
{
    Figures cpu, wall, rows, statements;
    Figures events;      // CPU of the posted events the store left (views open), not in cpu
    Figures eventsRows;  // the rows SQLite stepped in them
    void Print(const char* name) const
    {
        std::printf("  %-28s CPU median %7.2f ms, mean %7.2f, 90 %% %7.2f, max %7.2f; wall median %7.2f ms; "
                    "rows stepped median %.0f, statements median %.0f (%zu stores)\n",
                    name, cpu.At(0.5), cpu.Mean(), cpu.At(0.9), cpu.At(1.0), wall.At(0.5), rows.At(0.5),
                    statements.At(0.5), cpu.values.size());
        if (!events.values.empty())
            std::printf("  %-28s then the views' posted work: CPU median %7.2f ms, 90 %% %7.2f, max %7.2f; rows "
                        "stepped median %.0f\n",
                        "", events.At(0.5), events.At(0.9), events.At(1.0), eventsRows.At(0.5));
    }
};

int traceCount(unsigned, void* counter, void*, void*)
{
    ++*static_cast<long*>(counter);
    return 0;
}

std::vector<long> ids(const QString& path, const char* sql)
{
    sqlite3* db = zorbench::OpenPlainReadOnly(path);
    std::vector<long> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        out.push_back(long(sqlite3_column_int64(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Each game called onto a table (not measured), then stored as the current list stores a typed result.
// Until nothing is left to do for the views (their refills wait for the event loop).
void drainEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

Series storeThroughList(CZorDoc& doc, const std::vector<long>& games, bool views = false)
{
    Series s;
    sqlite3* handle = doc.GetDatabase()->GetConnection().Handle();
    long statements = 0;
    int n = 0;
    for (long id : games) {
        const long table = 1 + n++ % 32;
        if (!CMatchesAdminEx(&doc).AllocateTables(table, 0, id)) {
            std::fprintf(stderr, "game %ld could not be called\n", id);
            std::exit(1);
        }
        ShownGame shown;
        shown.id = id;
        shown.table1 = table;
        statements = 0;
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &traceCount, &statements);
        const zor::dao::EngineWork before = zor::dao::EngineWorkDone();
        QElapsedTimer wall;
        wall.start();
        const double cpu = cpuMs();
        const CCurrentListEdits::Edit done =
            CCurrentListEdits(&doc).EnterResult(id, QStringLiteral("3:1"), kSets31, &shown);
        s.cpu.Add(cpuMs() - cpu);
        s.wall.Add(double(wall.nsecsElapsed()) / 1e6);
        s.rows.Add(double(zor::dao::EngineWorkDone().steps - before.steps));
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        s.statements.Add(double(statements));
        if (views) {
            const double before = cpuMs();
            const zor::dao::EngineWork stepped = zor::dao::EngineWorkDone();
            drainEvents();
            s.events.Add(cpuMs() - before);
            s.eventsRows.Add(double(zor::dao::EngineWorkDone().steps - stepped.steps));
        }
        if (done != CCurrentListEdits::Edit::Stored) {
            std::fprintf(stderr, "game %ld: not stored\n", id);
            std::exit(1);
        }
    }
    return s;
}

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::exit(1);
    }
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::exit(1);
    }
    return st;
}

struct Sums
{
    int games = 0, gamesLost = 0, sets = 0, setsLost = 0, balls = 0, ballsLost = 0;
};

// The least a stored group result writes, in plain sqlite3: the row read, its
// table freed, result, sets and running number written, the group's games and
// entries read, each entry's sums and rank written, the group's status.
void plainStore(sqlite3* db, long id)
{
    exec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* game = prepare(db, "SELECT * FROM Games WHERE ID = ?");
    sqlite3_bind_int64(game, 1, id);
    long subComp = 0, table = 0;
    if (sqlite3_step(game) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(game); ++c) {
            const QByteArray name = sqlite3_column_name(game, c);
            if (name == "SubCompID")
                subComp = long(sqlite3_column_int64(game, c));
            else if (name == "Table1")
                table = long(sqlite3_column_int64(game, c));
        }
    }
    sqlite3_finalize(game);
    sqlite3_stmt* release = prepare(db, "UPDATE Tables SET MatchID = NULL WHERE TableNum = ?");
    sqlite3_bind_int64(release, 1, table);
    sqlite3_step(release);
    sqlite3_finalize(release);
    sqlite3_stmt* store =
        prepare(db, "UPDATE Games SET Table1 = NULL, ResultWon = 3, ResultLost = 1, Set1Won = 11, Set1Lost = 5, "
                    "Set2Won = 11, Set2Lost = 7, Set3Won = 5, Set3Lost = 11, Set4Won = 11, Set4Lost = 9, "
                    "Priority = 1 + (SELECT Priority FROM Games ORDER BY Priority DESC LIMIT 1) WHERE ID = ?");
    sqlite3_bind_int64(store, 1, id);
    sqlite3_step(store);
    sqlite3_finalize(store);

    std::map<long, Sums> sums;
    sqlite3_stmt* entries = prepare(db, "SELECT ID FROM CompPlayers WHERE SubCompID = ?");
    sqlite3_bind_int64(entries, 1, subComp);
    while (sqlite3_step(entries) == SQLITE_ROW)
        sums[long(sqlite3_column_int64(entries, 0))];
    sqlite3_finalize(entries);
    int open = 0;
    sqlite3_stmt* games = prepare(db, "SELECT RefID1, RefID2, ResultWon, ResultLost, Set1Won, Set1Lost, Set2Won, "
                                      "Set2Lost, Set3Won, Set3Lost, Set4Won, Set4Lost, Set5Won, Set5Lost, Set6Won, "
                                      "Set6Lost, Set7Won, Set7Lost FROM Games WHERE SubCompID = ?");
    sqlite3_bind_int64(games, 1, subComp);
    while (sqlite3_step(games) == SQLITE_ROW) {
        if (sqlite3_column_type(games, 2) == SQLITE_NULL) {
            ++open;
            continue;
        }
        Sums& a = sums[long(sqlite3_column_int64(games, 0))];
        Sums& b = sums[long(sqlite3_column_int64(games, 1))];
        const int won = sqlite3_column_int(games, 2), lost = sqlite3_column_int(games, 3);
        (won > lost ? a.games : b.games) += 1;
        (won > lost ? b.gamesLost : a.gamesLost) += 1;
        a.sets += won, a.setsLost += lost, b.sets += lost, b.setsLost += won;
        for (int c = 4; c < 18; c += 2) {
            const int x = sqlite3_column_int(games, c), y = sqlite3_column_int(games, c + 1);
            a.balls += x, a.ballsLost += y, b.balls += y, b.ballsLost += x;
        }
    }
    sqlite3_finalize(games);
    std::vector<std::pair<long, Sums>> order(sums.begin(), sums.end());
    std::sort(order.begin(), order.end(), [](const auto& x, const auto& y) {
        if (x.second.games != y.second.games)
            return x.second.games > y.second.games;
        return x.second.sets - x.second.setsLost > y.second.sets - y.second.setsLost;
    });
    sqlite3_stmt* write = prepare(db, "UPDATE CompPlayers SET GamesOrPointsWon = ?, GamesOrPointsLost = ?, "
                                      "SetsOrGamesWon = ?, SetsOrGamesLost = ?, BallsOrSetsWon = ?, "
                                      "BallsOrSetsLost = ?, Rank = ? WHERE ID = ?");
    int rank = 0;
    for (const auto& [entry, s] : order) {
        sqlite3_reset(write);
        const int values[] = {s.games, s.gamesLost, s.sets, s.setsLost, s.balls, s.ballsLost, ++rank};
        for (int i = 0; i < 7; ++i)
            sqlite3_bind_int(write, i + 1, values[i]);
        sqlite3_bind_int64(write, 8, entry);
        sqlite3_step(write);
    }
    sqlite3_finalize(write);
    sqlite3_stmt* status = prepare(db, "UPDATE SubCompetitions SET Status = ? WHERE ID = ?");
    sqlite3_bind_int(status, 1, open == 0 ? 3 : 2);
    sqlite3_bind_int64(status, 2, subComp);
    sqlite3_step(status);
    sqlite3_finalize(status);
    exec(db, "COMMIT");
}

Series storePlain(const QString& path, const std::vector<long>& games)
{
    Series s;
    sqlite3* db = zorbench::OpenPlain(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    exec(db, "PRAGMA busy_timeout = 5000");
    int n = 0;
    for (long id : games) {
        const long table = 1 + n++ % 32;
        exec(db, QStringLiteral("UPDATE Games SET Table1 = %1 WHERE ID = %2; UPDATE Tables SET MatchID = %2 "
                                "WHERE TableNum = %1;")
                     .arg(QString::number(table), QString::number(id))
                     .toUtf8()
                     .constData());
        QElapsedTimer wall;
        wall.start();
        const double cpu = cpuMs();
        plainStore(db, id);
        s.cpu.Add(cpuMs() - cpu);
        s.wall.Add(double(wall.nsecsElapsed()) / 1e6);
    }
    sqlite3_close(db);
    return s;
}

int runSize(int size, int results)
{
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<tourney::TournamentMaker> t = zorbench::MakeGroupStagesTournament(size, 62 * size <= 128);
    if (!t)
        return 1;
    CZorDoc& doc = t->Doc();
    std::printf("size %d: %d entrants, %lld games, %d tables; made in %.1f s; load %s", size,
                zorbench::kGroupStages * 125 * size, t->Int(QStringLiteral("SELECT count(*) FROM Games")), 32 * size,
                double(clock.nsecsElapsed()) / 1e9, qPrintable(loadAverage()));
    // The first competition's groups are the ones finished; the other competitions give the first results.
    const long firstComp = t->Int(QStringLiteral("SELECT min(ID) FROM Competitions"));
    const QByteArray others =
        QStringLiteral("SELECT g.ID FROM Games g JOIN SubCompetitions s ON s.ID = g.SubCompID WHERE s.CompID <> %1 "
                       "AND g.Round = 1 AND g.RefID1 IS NOT NULL AND g.RefID2 IS NOT NULL ORDER BY g.SubCompID, g.ID")
            .arg(firstComp)
            .toUtf8();
    std::vector<long> firstResults = ids(t->Path(), others.constData());
    const QByteArray ofFirst =
        QStringLiteral("SELECT g.ID FROM Games g JOIN SubCompetitions s ON s.ID = g.SubCompID WHERE s.CompID = %1 "
                       "AND g.RefID1 IS NOT NULL AND g.RefID2 IS NOT NULL ORDER BY g.SubCompID, g.Round, g.ID")
            .arg(firstComp)
            .toUtf8();
    const std::vector<long> finishing = ids(t->Path(), ofFirst.constData());
    // Chunks of round-1 games: headless, the plain baseline, each view alone, all views.
    constexpr int kViews = 6;
    if (int(firstResults.size()) < (3 + kViews) * results) {
        std::fprintf(stderr, "only %zu first results\n", firstResults.size());
        return 1;
    }
    auto chunk = [&](int i) {
        return std::vector<long>(firstResults.begin() + i * results, firstResults.begin() + (i + 1) * results);
    };
    const Series first = storeThroughList(doc, chunk(0));
    const Series finished = storeThroughList(doc, finishing);
    first.Print("first results");
    finished.Print("groups finished");
    // The views a director keeps open, shown: the commit's announcement reaches them inside the store; what
    // they post for later is done between two stores.
    const char* const names[kViews] = {"callable games list", "current games list", "finished games list",
                                       "time plan",           "placings",           "draw sheet"};
    auto makeView = [](int kind) -> std::unique_ptr<CView> {
        switch (kind) {
        case 0: return std::make_unique<CCallGamesView>();
        case 1: return std::make_unique<CCurrGamesView>();
        case 2: return std::make_unique<CResultGamesView>();
        case 3: return std::make_unique<CTimePlanView>();
        case 4: return std::make_unique<CResultsView>();
        default: return std::make_unique<CMatchPlanDisplayView>();
        }
    };
    auto withViews = [&](const QList<int>& kinds, const std::vector<long>& games) {
        std::vector<std::unique_ptr<CView>> views;
        for (int kind : kinds) {
            views.push_back(makeView(kind));
            doc.AddView(views.back().get());
            views.back()->resize(1400, 900);
            views.back()->OnInitialUpdate();
            views.back()->show();
        }
        drainEvents();
        const Series s = storeThroughList(doc, games, true);
        for (auto& view : views)
            doc.RemoveView(view.get());
        return s;
    };
    for (int kind = 0; kind < kViews; ++kind)
        withViews({kind}, chunk(3 + kind))
            .Print(qPrintable(QStringLiteral("with the %1").arg(QLatin1String(names[kind]))));
    withViews({0, 1, 2, 3, 4, 5}, chunk(2)).Print("with all six views");
    storePlain(t->Path(), chunk(1)).Print("baseline plain sqlite3");
    std::printf("  load after: %s", qPrintable(loadAverage()));
    return 0;
}

int run(int argc, char** argv)
{
    return zorbench::RunSizes(argc, argv, 40, {1}, runSize);
}

}  // namespace

int main(int argc, char** argv)
{
    return zorbench::RunOnMadeTournament(
        argc, argv, [&] { return run(argc, argv); }, true);
}
