// Recomputing standings against a plain sqlite3 read of the same game rows:
// a Swiss stage of 200 players after 9 rounds, and 32 groups of 6.
//
//   build-*/bin/standings_bench
//
// Every recomputation starts from emptied standings (cleared outside the
// timing), so every entry is written again: the worst case after a result.

#include "dao/DaoTransaction.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "matchadmin/MatchesAdmin.h"
#include "runtime/Random.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr int kSwissPlayers = 200;
constexpr int kSwissRounds = 9;
constexpr long kSwissSub = 10;
constexpr int kGroups = 32;
constexpr int kGroupSize = 6;
constexpr long kFirstGroupSub = 100;

QString g_path;
double g_best[4] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                    std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};

class CBenchDocument : public CZorDocument
{
public:
    CBenchDocument() { m_bAutoDelete = false; }
};

int collate(void*, int l1, const void* p1, int l2, const void* p2)
{
    const int c = std::memcmp(p1, p2, size_t(std::min(l1, l2)));
    return c ? c : l1 - l2;
}

sqlite3* openPlain()
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_create_collation(db, "ZORTEXT", SQLITE_UTF16_ALIGNED, nullptr, &collate);
    return db;
}

void exec(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err ? err : "?");
        std::exit(1);
    }
}

// A game row with a random best-of-five result and its set scores.
QString gameRow(std::mt19937& rng, long id, long sub, int round, int num, long ref1, long ref2)
{
    const int lost = int(rng() % 3);
    const bool firstWins = rng() % 2;
    QStringList sets;
    int won = 0, lostSets = 0;
    while (won < 3) {
        const bool winnerTakes = lostSets == lost || rng() % 2;
        const int loserPoints = int(rng() % 10);
        const bool side1 = winnerTakes == firstWins;
        sets << (side1 ? QStringLiteral("11,%1").arg(loserPoints) : QStringLiteral("%1,11").arg(loserPoints));
        ++(winnerTakes ? won : lostSets);
    }
    while (sets.size() < 7)
        sets << QStringLiteral("NULL,NULL");
    return QStringLiteral("(%1,%2,%3,%4,%5,%6,%7,%8,%9,0)")
        .arg(QString::number(id), QString::number(sub), QString::number(round), QString::number(num),
             QString::number(ref1), QString::number(ref2), QString::number(firstWins ? 3 : lost),
             QString::number(firstWins ? lost : 3), sets.join(QLatin1Char(',')));
}

void buildFile()
{
    sqlite3* db = openPlain();
    std::mt19937 rng(4711);
    QString sql = QStringLiteral("BEGIN;");
    sql += QStringLiteral("INSERT INTO Configuration (Version, TourneyKind, SwitzerRules) VALUES ('12.0.0.0', %1, %2);")
               .arg(QString::number(TOURNEY_KIND_INDIVIDUAL),
                    QString::number(SWISS_RULE_BUCHHOLZ | SWISS_RULE_FINE_BUCHHOLZ | SWISS_RULE_DIRECT | SWISS_RULE_SET_DIFF | SWISS_RULE_BALL_DIFF | SWISS_RULE_RANDOM));
    sql += QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) VALUES "
                          "(1, 'Schweizer', 'Schweizer', %1, 3, 1), (2, 'Gruppen', 'Gruppen', %2, 3, %3);")
               .arg(QString::number(PLAY_MODE_SWISS),
                    QString::number(PLAY_MODE_GROUPS),
                    QString::number(kGroups));
    sql += QStringLiteral("INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace, Status) "
                          "VALUES (%1, 'S', 1, 1, %2, 1, %3);")
               .arg(QString::number(kSwissSub),
                    QString::number(kSwissPlayers),
                    QString::number(COMP_STATUS_FINISHED));
    const QString gameCols = QStringLiteral(
        "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, Set1Won, Set1Lost, "
        "Set2Won, Set2Lost, Set3Won, Set3Lost, Set4Won, Set4Lost, Set5Won, Set5Lost, Set6Won, Set6Lost, Set7Won, "
        "Set7Lost, OnlyForClickTT) VALUES ");
    long entry = 1000;
    long game = 1;
    std::vector<long> swiss;
    for (int i = 0; i < kSwissPlayers; ++i) {
        swiss.push_back(++entry);
        sql += QStringLiteral("INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (%1, 'S%1', 1, %2);")
                   .arg(QString::number(entry),
                        QString::number(kSwissSub));
    }
    QStringList rows;
    for (int round = 1; round <= kSwissRounds; ++round) {
        std::shuffle(swiss.begin(), swiss.end(), rng);
        for (int i = 0; i < kSwissPlayers; i += 2)
            rows << gameRow(rng, game++, kSwissSub, round, i / 2 + 1, swiss[size_t(i)], swiss[size_t(i) + 1]);
    }
    for (int g = 0; g < kGroups; ++g) {
        const long sub = kFirstGroupSub + g;
        sql += QStringLiteral("INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace, "
                              "Status) VALUES (%1, 'G', 2, %2, %3, 1, %4);")
                   .arg(QString::number(sub),
                        QString::number(g + 1),
                        QString::number(kGroupSize),
                        QString::number(COMP_STATUS_FINISHED));
        std::vector<long> members;
        for (int i = 0; i < kGroupSize; ++i) {
            members.push_back(++entry);
            sql += QStringLiteral("INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (%1, 'G%1', 2, %2);")
                       .arg(QString::number(entry),
                            QString::number(sub));
        }
        int num = 0;
        for (int i = 0; i < kGroupSize; ++i)
            for (int k = i + 1; k < kGroupSize; ++k)
                rows << gameRow(rng, game++, sub, 1, ++num, members[size_t(i)], members[size_t(k)]);
    }
    sql += gameCols + rows.join(QLatin1Char(',')) + QLatin1Char(';');
    sql += QStringLiteral("COMMIT;");
    exec(db, sql);
    sqlite3_close(db);
}

// The same game rows read by plain sqlite3, every field the standings use.
long plainRead(sqlite3* db, const char* where)
{
    const QByteArray sql = QByteArray("SELECT ID, RefID1, RefID2, Round, ResultWon, ResultLost, Set1Won, Set1Lost, "
                                      "Set2Won, Set2Lost, Set3Won, Set3Lost, Set4Won, Set4Lost, Set5Won, Set5Lost, "
                                      "Set6Won, Set6Lost, Set7Won, Set7Lost, SetsWon, SetsLost, SetPtsWon, SetPtsLost, "
                                      "OnlyForClickTT FROM Games WHERE ") +
                           where + " ORDER BY ID";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    long sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sum += sqlite3_column_int(st, c);
    sqlite3_finalize(st);
    return sum;
}

void recompute(benchmark::State& state, bool swiss, double& best)
{
    CBenchDocument doc;
    doc.OpenDatabase(g_path);
    doc.OpenTourneySet();
    CMatchesAdmin admin(&doc);
    zor::SRand(1);
    for (auto _ : state) {
        if (swiss) {
            admin.ClearSumOfResults(kSwissSub);
        } else {
            for (int g = 0; g < kGroups; ++g)
                admin.ClearSumOfResults(kFirstGroupSub + g);
        }
        QElapsedTimer t;
        t.start();
        int ok = 1;
        if (swiss) {
            ok = admin.CalcSumOfResults(kSwissSub, PLAY_MODE_SWISS);
        } else {
            // One user operation (the competition's standings after an option
            // change) recomputes all its groups in one transaction.
            CDaoTransaction trans(doc.GetDatabase());
            for (int g = 0; g < kGroups; ++g)
                ok &= admin.CalcSumOfResults(kFirstGroupSub + g, PLAY_MODE_GROUPS);
            trans.Commit();
        }
        const double s = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(s);
        best = std::min(best, s);
        benchmark::DoNotOptimize(ok);
    }
    doc.CloseDatabase();
}

void BM_SwissStandings(benchmark::State& state)
{
    recompute(state, true, g_best[0]);
}
BENCHMARK(BM_SwissStandings)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_GroupStandings(benchmark::State& state)
{
    recompute(state, false, g_best[1]);
}
BENCHMARK(BM_GroupStandings)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void plainBench(benchmark::State& state, const QByteArray& where, double& best)
{
    sqlite3* db = openPlain();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(plainRead(db, where.constData()));
        const double s = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(s);
        best = std::min(best, s);
    }
    sqlite3_close(db);
}

void BM_PlainReadSwissGames(benchmark::State& state)
{
    plainBench(state, QByteArray("SubCompID = ") + QByteArray::number(qlonglong(kSwissSub)), g_best[2]);
}
BENCHMARK(BM_PlainReadSwissGames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_PlainReadGroupGames(benchmark::State& state)
{
    plainBench(state,
               QByteArray("SubCompID >= ") + QByteArray::number(qlonglong(kFirstGroupSub)) + " And SubCompID < " +
                   QByteArray::number(qlonglong(kFirstGroupSub + kGroups)),
               g_best[3]);
}
BENCHMARK(BM_PlainReadGroupGames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", QDir(dir.path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("ZOR_MACHINE_CONFIG", QDir(dir.path()).filePath(QStringLiteral("machine.reg")).toUtf8());
    QCoreApplication app(argc, argv);
    g_path = QDir(dir.path()).filePath(QStringLiteral("Standings.zorx"));
    QFile::copy(QStringLiteral(ZOR_TEMPLATE), g_path);
    QFile::setPermissions(g_path, QFile::ReadOwner | QFile::WriteOwner);
    buildFile();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nbest of each; target: each recomputation under 50 ms\n");
    std::printf("Swiss, %d players after %d rounds: %7.2f ms (plain read of its %d games %6.2f ms)\n", kSwissPlayers,
                kSwissRounds, g_best[0] * 1e3, kSwissPlayers / 2 * kSwissRounds, g_best[2] * 1e3);
    std::printf("%d groups of %d                   : %7.2f ms (plain read of their %d games %6.2f ms)\n", kGroups,
                kGroupSize, g_best[1] * 1e3, kGroups * kGroupSize * (kGroupSize - 1) / 2, g_best[3] * 1e3);
    return 0;
}
