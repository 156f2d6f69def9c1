// The three game lists of a tournament with 1,500 players and 4,000 games
// (1,300 callable, 60 at a table, the rest finished), against a plain SQLite
// read of the same rows:
//
//   build-*/bin/gamelists_bench
//
// Fill<kind>: a list's first fill (columns, competition boxes, one row per
// game). RefreshAfterResult<kind>: one game at a table gets its result
// (stored with plain SQL outside the timing) and the list refreshes on the
// hint the result road publishes. PlainRead<kind>: sqlite3 reading the
// list's rows with the same criteria, the joined names and competition
// columns, every column read once. Runs offscreen; settings go to a
// temporary folder. Target: each fill under 100 ms, each refresh under 50 ms.

#include "support/BenchTemplate.h"
#include "games/GameColumns.h"
#include "games/ui/MatchesView.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "strings/Collation.h"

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

constexpr int kPlayers = 1500;
constexpr int kGames = 4000;
constexpr int kCompetitions = 20;
constexpr int kGroupsPerComp = 4;
constexpr int kAtTable = 60;
constexpr int kCallable = 1300;
QString g_file;

// The tournament file's text collation, so that the rows written here sort as the program's.
int plainCollate(void*, int l1, const void* p1, int l2, const void* p2)
{
    return zor::CollateNoCase(QStringView(static_cast<const QChar*>(p1), l1 / 2),
                              QStringView(static_cast<const QChar*>(p2), l2 / 2));
}

sqlite3* openPlain()
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_create_collation(db, "ZORTEXT", SQLITE_UTF16_ALIGNED, nullptr, &plainCollate);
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

void makeFile(const QString& dir)
{
    g_file = dir + QStringLiteral("/Spiele.zorx");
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
            plainExec(db, QStringLiteral("INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, Status, "
                                         "FirstPlace) VALUES (%1, %2, 'Gruppe %3', %3, 32, 2, 1)")
                              .arg(1000 + c * kGroupsPerComp + g)
                              .arg(100 + c)
                              .arg(g + 1));
    }
    for (int p = 0; p < kPlayers; ++p)
        plainExec(db, QStringLiteral("INSERT INTO CompPlayers (ID, Name) VALUES (%1, '%2, Vorname %3 (TTC Verein %4)')")
                          .arg(10000 + p)
                          .arg(QString::fromUtf8(names[p % 8]))
                          .arg(p)
                          .arg(p % 50));
    for (int i = 0; i < kGames; ++i) {
        const int sub = 1000 + i % (kCompetitions * kGroupsPerComp);
        const bool callable = i < kCallable;
        const bool atTable = !callable && i < kCallable + kAtTable;
        const QString table = atTable ? QString::number(i - kCallable + 1) : QStringLiteral("NULL");
        const QString result = callable || atTable ? QStringLiteral("NULL, NULL") : QStringLiteral("3, %1").arg(i % 3);
        const QString set = callable || atTable ? QStringLiteral("NULL, NULL") : QStringLiteral("11, %1").arg(i % 10);
        plainExec(db, QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Table1, "
                                     "ResultWon, ResultLost, Set1Won, Set1Lost, Set2Won, Set2Lost, Set3Won, Set3Lost, "
                                     "Priority, OnlyForTourney, OnlyForClickTT, ExchangeTeamAB, ResultTakenOver, Printed) "
                                     "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %9, %9, %10, 0, 0, 0, 0, 0)")
                          .arg(100000 + i)
                          .arg(sub)
                          .arg(1 + i % 5)
                          .arg(1 + i % 16)
                          .arg(10000 + i % kPlayers)
                          .arg(10000 + (i * 7 + 1) % kPlayers)
                          .arg(table)
                          .arg(result)
                          .arg(set)
                          .arg(callable || atTable ? 0 : i));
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

int expectedRows(gamelist::ListKind kind)
{
    return kind == gamelist::Callable ? kCallable : kind == gamelist::Current ? kAtTable : kGames - kCallable - kAtTable;
}

void fill(benchmark::State& state, gamelist::ListKind kind)
{
    Document d;
    for (auto _ : state) {
        state.PauseTiming();
        auto view = newList(d.doc, kind);
        state.ResumeTiming();
        view->OnInitialUpdate();
        state.PauseTiming();
        if (view->GetList()->GetItemCount() != expectedRows(kind))
            state.SkipWithError("rows missing");
        d.doc.RemoveView(view.get());
        view.reset();
        state.ResumeTiming();
    }
}

// A game at a table gets its result and leaves its table; the next round puts it back.
void refresh(benchmark::State& state, gamelist::ListKind kind)
{
    Document d;
    auto view = newList(d.doc, kind);
    view->OnInitialUpdate();
    view->show();
    sqlite3* db = openPlain();
    const long game = 100000 + kCallable;
    bool finished = false;
    for (auto _ : state) {
        state.PauseTiming();
        finished = !finished;
        plainExec(db, finished ? QStringLiteral("UPDATE Games SET Table1 = NULL, ResultWon = 3, ResultLost = 1, "
                                                "Priority = 99999 WHERE ID = %1").arg(game)
                               : QStringLiteral("UPDATE Games SET Table1 = 1, ResultWon = NULL, ResultLost = NULL, "
                                                "Priority = 0 WHERE ID = %1").arg(game));
        state.ResumeTiming();
        view->OnUpdate(nullptr, hint::Results | hint::Games | hint::sender::GameList, nullptr);
    }
    // Back at its table, so that the plain reads find the rows they expect.
    if (finished)
        plainExec(db, QStringLiteral("UPDATE Games SET Table1 = 1, ResultWon = NULL, ResultLost = NULL, Priority = 0 "
                                     "WHERE ID = %1").arg(game));
    sqlite3_close(db);
    d.doc.RemoveView(view.get());
}

void plainRead(benchmark::State& state, gamelist::ListKind kind)
{
    sqlite3* db = openPlain();
    static const char* criteria[gamelist::kListKinds] = {
        "G.Table1 IS NULL AND G.ResultWon IS NULL AND G.ResultLost IS NULL AND G.RefID1 IS NOT NULL AND "
        "G.RefID2 IS NOT NULL ORDER BY C.CommonName, C.TourneyStage, C.RankOffset, S.FirstPlace, "
        "G.Round > 0 DESC, abs(G.Round), S.GroupNum, G.MatchNum",
        "G.Table1 IS NOT NULL ORDER BY G.Table1",
        "G.Table1 IS NULL AND G.ResultWon IS NOT NULL AND G.ResultLost IS NOT NULL AND G.RefID1 IS NOT NULL AND "
        "G.RefID2 IS NOT NULL AND G.Round <> 0 AND G.OnlyForClickTT = 0 ORDER BY G.Priority DESC"};
    const QByteArray sql =
        QByteArray("SELECT G.*, C.Name, S.Name, S.CompID, S.GroupNum, C.PlayMode, S.ParticipCnt, S.Status, S.FirstPlace, "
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
        if (rows != expectedRows(kind))
            state.SkipWithError("rows missing");
    }
    sqlite3_close(db);
}

void BM_FillCallable(benchmark::State& s) { fill(s, gamelist::Callable); }
void BM_FillCurrent(benchmark::State& s) { fill(s, gamelist::Current); }
void BM_FillFinished(benchmark::State& s) { fill(s, gamelist::Finished); }
void BM_RefreshAfterResultCallable(benchmark::State& s) { refresh(s, gamelist::Callable); }
void BM_RefreshAfterResultCurrent(benchmark::State& s) { refresh(s, gamelist::Current); }
void BM_RefreshAfterResultFinished(benchmark::State& s) { refresh(s, gamelist::Finished); }
void BM_PlainReadCallable(benchmark::State& s) { plainRead(s, gamelist::Callable); }
void BM_PlainReadCurrent(benchmark::State& s) { plainRead(s, gamelist::Current); }
void BM_PlainReadFinished(benchmark::State& s) { plainRead(s, gamelist::Finished); }
BENCHMARK(BM_FillCallable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillCurrent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillFinished)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshAfterResultCallable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshAfterResultCurrent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshAfterResultFinished)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadCallable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadCurrent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadFinished)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
    qputenv("ZOR_MACHINE_CONFIG", (dir.path() + QStringLiteral("/machine.reg")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    makeFile(dir.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
