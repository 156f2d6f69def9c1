// The three game lists of a tournament with 1,500 players and 4,000 games
// (1,300 callable, 60 at a table, the rest finished) and of one with 6,000
// players and 16,000 games (5,200 callable, 120 at a table), against a plain
// SQLite read of the same rows:
//
//   build-*/bin/gamelists_bench
//
// Fill<kind>/<players>: a list's first fill (columns, competition boxes, one
// row per game). RefreshAfterResult<kind>/<players>: one game at a table gets
// its result (stored with plain SQL outside the timing, its two players free
// again) and the list refreshes on a hint that names no games: the whole
// refill, the way every list refreshed before hints named games.
// NamedRefreshAll/<players>: the same result written on the document's own
// connection while CTouchedGames watches (outside the timing), then the three
// lists refresh together on the hint that names the games it reached (the
// game and the games of its two players' entries). PlainRead<kind>: sqlite3
// reading the list's rows with the same criteria, the joined names and
// competition columns, every column read once. Runs offscreen; settings go to
// a temporary folder. Targets: each fill under 100 ms, each whole refresh
// under 50 ms, the three named refreshes together under 30 ms at 6,000 players.

#include "support/BenchTemplate.h"
#include "games/GameColumns.h"
#include "games/ui/MatchesView.h"

#include "dao/DaoDatabase.h"
#include "foundation/document/HintObject.h"
#include "foundation/document/TouchedGames.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "strings/Collation.h"

#include "support/BenchMain.h"
#include "support/PlainSql.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// One tournament size.
struct Size
{
    int players;
    int games;
    int callable;
    int atTable;
    QString file;
};
Size g_sizes[] = {{1500, 4000, 1300, 60, {}}, {6000, 16000, 5200, 120, {}}};
constexpr int kCompetitions = 20;
constexpr int kGroupsPerComp = 4;
QString g_file;  // the file of the size being made or measured

Size& sizeOf(int players)
{
    for (Size& s : g_sizes)
        if (s.players == players) {
            g_file = s.file;
            return s;
        }
    std::abort();
}

sqlite3* openPlain()
{
    sqlite3* db =
        zorbench::OpenPlain(g_file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, &zorbench::PlainCollateNoCase);
    return db;
}

void plainExec(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err ? err : "?");
        std::exit(1);
    }
}

void makeFile(const QString& dir, Size& size)
{
    size.file = g_file = dir + QStringLiteral("/Spiele%1.zorx").arg(size.players);
    QFile::copy(zorbench::TemplatePath(), g_file);
    QFile(g_file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = openPlain();
    plainExec(db, QStringLiteral("BEGIN"));
    plainExec(db, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) VALUES ('12.0.0.0', %1)")
                      .arg(TOURNEY_KIND_INDIVIDUAL));
    static const char* names[] = {"Müller", "Schäfer", "Özdemir", "Becker", "Weiß", "Zander", "Ahrens", "Lange"};
    for (int c = 0; c < kCompetitions; ++c) {
        const int mode = c % 3 == 0 ? PLAY_MODE_KO : c % 3 == 1 ? PLAY_MODE_GROUPS : PLAY_MODE_DOUBLE_KO;
        plainExec(db, QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, TourneyStage, "
                                     "GroupCnt, CompType, RankOffset) VALUES (%1, 'Klasse %2', 'Klasse %2', %3, 3, 1, "
                                     "%4, 0, 0)")
                          .arg(100 + c)
                          .arg(c)
                          .arg(mode)
                          .arg(kGroupsPerComp));
        for (int g = 0; g < kGroupsPerComp; ++g)
            plainExec(db,
                      QStringLiteral("INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, Status, "
                                     "FirstPlace) VALUES (%1, %2, 'Gruppe %3', %3, 32, 2, 1)")
                          .arg(1000 + c * kGroupsPerComp + g)
                          .arg(100 + c)
                          .arg(g + 1));
    }
    for (int p = 0; p < size.players; ++p) {
        plainExec(db,
                  QStringLiteral("INSERT INTO Persons (ID, Name, PreName, Active) VALUES (%1, '%2', 'Vorname %3', 0)")
                      .arg(50000 + p)
                      .arg(QString::fromUtf8(names[p % 8]))
                      .arg(p));
        plainExec(db, QStringLiteral("INSERT INTO CompPlayers (ID, Name, PartID1) VALUES (%1, '%2, Vorname %3 (TTC "
                                     "Verein %4)', %5)")
                          .arg(10000 + p)
                          .arg(QString::fromUtf8(names[p % 8]))
                          .arg(p)
                          .arg(p % 50)
                          .arg(50000 + p));
    }
    for (int i = 0; i < size.games; ++i) {
        const int sub = 1000 + i % (kCompetitions * kGroupsPerComp);
        const bool callable = i < size.callable;
        const bool atTable = !callable && i < size.callable + size.atTable;
        const QString table = atTable ? QString::number(i - size.callable + 1) : QStringLiteral("NULL");
        const QString result = callable || atTable ? QStringLiteral("NULL, NULL") : QStringLiteral("3, %1").arg(i % 3);
        const QString set = callable || atTable ? QStringLiteral("NULL, NULL") : QStringLiteral("11, %1").arg(i % 10);
        plainExec(db,
                  QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Table1, "
                                 "ResultWon, ResultLost, Set1Won, Set1Lost, Set2Won, Set2Lost, Set3Won, Set3Lost, "
                                 "Priority, OnlyForTourney, OnlyForClickTT, ExchangeTeamAB, ResultTakenOver, Printed) "
                                 "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %9, %9, %10, 0, 0, 0, 0, 0)")
                      .arg(100000 + i)
                      .arg(sub)
                      .arg(1 + i % 5)
                      .arg(1 + i % 16)
                      .arg(10000 + i % size.players)
                      .arg(10000 + (i * 7 + 1) % size.players)
                      .arg(table)
                      .arg(result)
                      .arg(set)
                      .arg(callable || atTable ? 0 : i));
        // The players of a game at a table are busy.
        if (atTable)
            plainExec(db, QStringLiteral("UPDATE Persons SET Active = 1 WHERE ID IN (%1, %2)")
                              .arg(50000 + i % size.players)
                              .arg(50000 + (i * 7 + 1) % size.players));
    }
    plainExec(db, QStringLiteral("COMMIT"));
    sqlite3_close(db);
}

struct Document
{
    Document()
    {
        doc.m_bAutoDelete = false;
        doc.OnOpenDocument(g_file);
    }
    ~Document() { doc.CloseDatabase(); }
    CZorDoc doc;
};

std::unique_ptr<CMatchesView> newList(CZorDoc& doc, gamelist::ListKind kind)
{
    std::unique_ptr<CMatchesView> view;
    if (kind == gamelist::Callable)
        view = std::make_unique<CCallGamesView>();
    else if (kind == gamelist::Current)
        view = std::make_unique<CCurrGamesView>();
    else
        view = std::make_unique<CResultGamesView>();
    doc.AddView(view.get());
    view->resize(1200, 700);
    return view;
}

int expectedRows(const Size& size, gamelist::ListKind kind)
{
    return kind == gamelist::Callable  ? size.callable
           : kind == gamelist::Current ? size.atTable
                                       : size.games - size.callable - size.atTable;
}

// The result of the first game at a table, or the game back at its table: the
// game and its two players' "Active" counts.
QString resultSql(const Size& size, bool finished)
{
    const int i = size.callable;
    const long game = 100000 + i;
    const QString players =
        QStringLiteral("%1, %2").arg(50000 + i % size.players).arg(50000 + (i * 7 + 1) % size.players);
    return finished ? QStringLiteral("UPDATE Games SET Table1 = NULL, ResultWon = 3, ResultLost = 1, Priority = 99999 "
                                     "WHERE ID = %1; UPDATE Persons SET Active = 0 WHERE ID IN (%2)")
                          .arg(game)
                          .arg(players)
                    : QStringLiteral("UPDATE Games SET Table1 = 1, ResultWon = NULL, ResultLost = NULL, Priority = 0 "
                                     "WHERE ID = %1; UPDATE Persons SET Active = 1 WHERE ID IN (%2)")
                          .arg(game)
                          .arg(players);
}

void fill(benchmark::State& state, gamelist::ListKind kind)
{
    const Size& size = sizeOf(int(state.range(0)));
    Document d;
    for (auto _ : state) {
        state.PauseTiming();
        auto view = newList(d.doc, kind);
        state.ResumeTiming();
        view->OnInitialUpdate();
        state.PauseTiming();
        if (view->GetList()->GetItemCount() != expectedRows(size, kind))
            state.SkipWithError("rows missing");
        d.doc.RemoveView(view.get());
        view.reset();
        state.ResumeTiming();
    }
}

// A game at a table gets its result and leaves its table; the next round puts it back.
void refresh(benchmark::State& state, gamelist::ListKind kind)
{
    const Size& size = sizeOf(int(state.range(0)));
    Document d;
    auto view = newList(d.doc, kind);
    view->OnInitialUpdate();
    view->show();
    sqlite3* db = openPlain();
    bool finished = false;
    for (auto _ : state) {
        state.PauseTiming();
        finished = !finished;
        plainExec(db, resultSql(size, finished));
        state.ResumeTiming();
        view->OnUpdate(nullptr, hint::Results | hint::Games | hint::sender::GameList, nullptr);
    }
    // Back at its table, so that the plain reads find the rows they expect.
    if (finished)
        plainExec(db, resultSql(size, false));
    sqlite3_close(db);
    d.doc.RemoveView(view.get());
}

// The same result on the document's connection, named: the three lists refresh together.
void namedRefreshAll(benchmark::State& state)
{
    const Size& size = sizeOf(int(state.range(0)));
    Document d;
    std::unique_ptr<CMatchesView> views[gamelist::kListKinds];
    for (int k = 0; k < gamelist::kListKinds; ++k) {
        views[k] = newList(d.doc, gamelist::ListKind(k));
        views[k]->OnInitialUpdate();
        views[k]->show();
    }
    zor::dao::Connection& conn = d.doc.GetDatabase()->GetConnection();
    bool finished = false;
    qint64 named = 0;
    for (auto _ : state) {
        state.PauseTiming();
        finished = !finished;
        CHintObject object(100, 0);
        {
            CTouchedGames touched(d.doc.GetDatabase());
            conn.Exec(resultSql(size, finished));
            touched.NameIn(object);
        }
        if (!object.gamesNamed)
            state.SkipWithError("games not named");
        named += object.games.size();
        state.ResumeTiming();
        for (auto& view : views)
            view->OnUpdate(nullptr, hint::Results | hint::Games, &object);
    }
    if (finished)
        conn.Exec(resultSql(size, false));
    for (auto& view : views)
        d.doc.RemoveView(view.get());
    state.counters["named_games"] = benchmark::Counter(double(named), benchmark::Counter::kAvgIterations);
}

// What naming costs the sender: the watch and the look-up of the reached games.
void nameTouched(benchmark::State& state)
{
    const Size& size = sizeOf(int(state.range(0)));
    Document d;
    zor::dao::Connection& conn = d.doc.GetDatabase()->GetConnection();
    bool finished = false;
    for (auto _ : state) {
        state.PauseTiming();
        finished = !finished;
        state.ResumeTiming();
        CHintObject object(100, 0);
        CTouchedGames touched(d.doc.GetDatabase());
        conn.Exec(resultSql(size, finished));
        touched.NameIn(object);
        benchmark::DoNotOptimize(object.games.size());
    }
    if (finished)
        conn.Exec(resultSql(size, false));
}

void plainRead(benchmark::State& state, gamelist::ListKind kind)
{
    const Size& size = sizeOf(int(state.range(0)));
    sqlite3* db = openPlain();
    static const char* criteria[gamelist::kListKinds] = {
        "G.Table1 IS NULL AND G.ResultWon IS NULL AND G.ResultLost IS NULL AND G.RefID1 IS NOT NULL AND "
        "G.RefID2 IS NOT NULL ORDER BY C.CommonName, C.TourneyStage, C.RankOffset, S.FirstPlace, "
        "G.Round > 0 DESC, abs(G.Round), S.GroupNum, G.MatchNum",
        "G.Table1 IS NOT NULL ORDER BY G.Table1",
        "G.Table1 IS NULL AND G.ResultWon IS NOT NULL AND G.ResultLost IS NOT NULL AND G.RefID1 IS NOT NULL AND "
        "G.RefID2 IS NOT NULL AND G.Round <> 0 AND G.OnlyForClickTT = 0 ORDER BY G.Priority DESC"};
    const QByteArray sql =
        QByteArray(
            "SELECT G.*, C.Name, S.Name, S.CompID, S.GroupNum, C.PlayMode, S.ParticipCnt, S.Status, S.FirstPlace, "
            "C.PrevOffset, C.WinSets, C.CommonName, C.TourneyStage, C.RankOffset, C.TourneyStageText, "
            "C.PartCompetition, C.GroupCnt, E1.Name, E2.Name FROM Games G "
            "LEFT JOIN SubCompetitions S ON G.SubCompID = S.ID LEFT JOIN Competitions C ON S.CompID = C.ID "
            "LEFT JOIN CompPlayers E1 ON G.RefID1 = E1.ID LEFT JOIN CompPlayers E2 ON G.RefID2 = E2.ID WHERE ") +
        criteria[kind];
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        int rows = 0;
        size_t bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                bytes += size_t(sqlite3_column_bytes(stmt, c));
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(bytes);
        if (rows != expectedRows(size, kind))
            state.SkipWithError("rows missing");
    }
    sqlite3_close(db);
}

void BM_FillCallable(benchmark::State& s)
{
    fill(s, gamelist::Callable);
}
void BM_FillCurrent(benchmark::State& s)
{
    fill(s, gamelist::Current);
}
void BM_FillFinished(benchmark::State& s)
{
    fill(s, gamelist::Finished);
}
void BM_RefreshAfterResultCallable(benchmark::State& s)
{
    refresh(s, gamelist::Callable);
}
void BM_RefreshAfterResultCurrent(benchmark::State& s)
{
    refresh(s, gamelist::Current);
}
void BM_RefreshAfterResultFinished(benchmark::State& s)
{
    refresh(s, gamelist::Finished);
}
void BM_PlainReadCallable(benchmark::State& s)
{
    plainRead(s, gamelist::Callable);
}
void BM_PlainReadCurrent(benchmark::State& s)
{
    plainRead(s, gamelist::Current);
}
void BM_PlainReadFinished(benchmark::State& s)
{
    plainRead(s, gamelist::Finished);
}
void BM_NamedRefreshAll(benchmark::State& s)
{
    namedRefreshAll(s);
}
void BM_NameTouchedGames(benchmark::State& s)
{
    nameTouched(s);
}
#define ZOR_SIZES ->Unit(benchmark::kMillisecond)->Arg(1500)->Arg(6000)
BENCHMARK(BM_FillCallable) ZOR_SIZES;
BENCHMARK(BM_FillCurrent) ZOR_SIZES;
BENCHMARK(BM_FillFinished) ZOR_SIZES;
BENCHMARK(BM_RefreshAfterResultCallable) ZOR_SIZES;
BENCHMARK(BM_RefreshAfterResultCurrent) ZOR_SIZES;
BENCHMARK(BM_RefreshAfterResultFinished) ZOR_SIZES;
BENCHMARK(BM_NamedRefreshAll) ZOR_SIZES;
BENCHMARK(BM_NameTouchedGames) ZOR_SIZES;
BENCHMARK(BM_PlainReadCallable) ZOR_SIZES;
BENCHMARK(BM_PlainReadCurrent) ZOR_SIZES;
BENCHMARK(BM_PlainReadFinished) ZOR_SIZES;

}  // namespace

int main(int argc, char** argv)
{
    return zorbench::RunBenchmarks<QApplication>(argc, argv, [](const QString& dir) {
        for (Size& size : g_sizes)
            makeFile(dir, size);
    });
}
