// Recomputing standings: Swiss stages of 200, 1,000, 5,000 and 25,000 players
// after 9 rounds, and 32 groups of 6.
//
//   build-*/bin/standings_bench
//
// BM_SwissStandings/n starts from emptied standings (cleared outside the
// timing), so every entry is written again: the worst case. BM_SwissInPlace/n
// recomputes standings that are in place, as after a result that changes
// nothing: read, compute, compare. The baselines do the same work with plain
// sqlite3: read the same entry and game rows, run the same computation
// (CStandings) and write the rows that changed with one prepared UPDATE in one
// transaction.
//
// BM_SwissAfterResult/n turns one result of the last round (won becomes
// lost, not timed) and times what follows a stored result
// (CMatchesAdminEx::AfterSaveResult: running number, round check, status,
// standings) in the result's transaction (its commit not timed).
// BM_SwissAfterResultSteps/n times, after the same turn, the former standings
// steps of a stored result: the sums of both sides, then the order (three
// recalculations). BM_SwissAfterResultFull does those with the rows read whole
// at every step (the row cache switched off), as before the cache.

#include "support/BenchTemplate.h"
#include "support/PlainSql.h"
#include "dao/DaoTransaction.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/Standings.h"
#include "matchadmin/StandingsRows.h"
#include "matchadmin/MatchesAdminRows.h"
#include "foundation/sets/Matches2Set.h"
#include "progress/MatchesAdminEx.h"
#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "runtime/Random.h"
#include "runtime/Program.h"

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

// Each size must be even: buildFile pairs neighbours i and i + 1, and an odd size would read past
// the last player. The Arg lists of the benchmarks have to name the same sizes, since sizeIndex
// finds the stage and the result row through them.
constexpr int kSwissSizes[] = {200, 1000, 5000, 25000};
constexpr int kSwissCount = 4;
constexpr int kSwissRounds = 9;
constexpr long kSwissSub = 10;  // + the size's index
// Goes into the Configuration row for the layer and into the Context of plainRecompute; both sides
// have to follow the same rules for their times to compare.
constexpr int kSwissRules = SWISS_RULE_BUCHHOLZ | SWISS_RULE_FINE_BUCHHOLZ | SWISS_RULE_DIRECT | SWISS_RULE_SET_DIFF |
                            SWISS_RULE_BALL_DIFF | SWISS_RULE_RANDOM;
constexpr int kGroups = 32;
constexpr int kGroupSize = 6;
// Groups take stage IDs 100 to 131, clear of the Swiss stages 10 to 13, so a range of IDs picks
// out the group games.
constexpr long kFirstGroupSub = 100;

QString g_path;
// Best times in seconds: slot 1 the group standings, slot 3 the plain read of the group games.
// They start at the maximum so that std::min takes the first time measured.
double g_best[4] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                    std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
// Per Swiss size: layer from empty, plain from empty, layer in place, plain in
// place, after a result, the former steps, the former steps read whole.
double g_swiss[kSwissCount][7];

// Position of a size in kSwissSizes, used for the stage ID and for the row in g_swiss. Any other
// number gives 0; BM_GroupStandings passes 0, and there the Swiss stage found this way goes
// unused.
int sizeIndex(int players)
{
    for (int i = 0; i < kSwissCount; ++i)
        if (kSwissSizes[i] == players)
            return i;
    return 0;
}

class CBenchDocument : public CZorDocument
{
public:
    // The documents made here are locals, so they must not delete themselves.
    CBenchDocument() { m_bAutoDelete = false; }
};

sqlite3* openPlain()
{
    sqlite3* db = zorbench::OpenPlain(g_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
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
    // The loser takes at most lost sets: once lostSets reaches it, every further set goes to the
    // winner, so the loop ends after at most 3 + 2 = 5 sets.
    const int lost = int(rng() % 3);
    const bool firstWins = rng() % 2;
    QStringList sets;
    int won = 0, lostSets = 0;
    while (won < 3) {
        const bool winnerTakes = lostSets == lost || rng() % 2;
        const int loserPoints = int(rng() % 10);
        // The set goes to side 1 if the match winner takes it and is side 1, or if the loser takes
        // it and side 1 lost. With firstWins false and winnerTakes true, side 2 took it, and 4
        // points for the loser are written as 4,11.
        const bool side1 = winnerTakes == firstWins;
        sets << (side1 ? QStringLiteral("11,%1").arg(loserPoints) : QStringLiteral("%1,11").arg(loserPoints));
        ++(winnerTakes ? won : lostSets);
    }
    // The INSERT names seven pairs of set columns for every row, so a match of four sets needs
    // three pairs of NULL.
    while (sets.size() < 7)
        sets << QStringLiteral("NULL,NULL");
    return QStringLiteral("(%1,%2,%3,%4,%5,%6,%7,%8,%9,0)")
        .arg(QString::number(id), QString::number(sub), QString::number(round), QString::number(num),
             QString::number(ref1), QString::number(ref2), QString::number(firstWins ? 3 : lost),
             QString::number(firstWins ? lost : 3), sets.join(QLatin1Char(',')));
}

// Collects the whole content as one SQL text and runs it as one transaction. Stages and entries
// are inserted as they are made; the game rows are gathered aside and added last, after everything
// they refer to. The fixed seed repeats the same draws on every run.
void buildFile()
{
    sqlite3* db = openPlain();
    std::mt19937 rng(4711);
    QString sql = QStringLiteral("BEGIN;");
    sql += QStringLiteral("INSERT INTO Configuration (Version, TourneyKind, SwitzerRules) VALUES ('12.0.0.0', %1, %2);")
               .arg(QString::number(TOURNEY_KIND_INDIVIDUAL), QString::number(kSwissRules));
    sql += QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) VALUES "
                          "(1, 'Schweizer', 'Schweizer', %1, 3, 1), (2, 'Gruppen', 'Gruppen', %2, 3, %3);")
               .arg(QString::number(PLAY_MODE_SWISS), QString::number(PLAY_MODE_GROUPS), QString::number(kGroups));
    const QString gameCols = QStringLiteral(
        "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, Set1Won, Set1Lost, "
        "Set2Won, Set2Lost, Set3Won, Set3Lost, Set4Won, Set4Lost, Set5Won, Set5Lost, Set6Won, Set6Lost, Set7Won, "
        "Set7Lost, OnlyForClickTT) VALUES ");
    // Raised before use, so entry IDs start at 1001; game is raised after use and starts at 1.
    // Both run on through all stages, which keeps the IDs unique in their tables.
    long entry = 1000;
    long game = 1;
    QStringList rows;
    for (int s = 0; s < kSwissCount; ++s) {
        const int players = kSwissSizes[s];
        const long sub = kSwissSub + s;
        sql += QStringLiteral("INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace, "
                              "Status) VALUES (%1, 'S', 1, %2, %3, 1, %4);")
                   .arg(QString::number(sub), QString::number(s + 1), QString::number(players),
                        QString::number(COMP_STATUS_FINISHED));
        std::vector<long> swiss;
        for (int i = 0; i < players; ++i) {
            swiss.push_back(++entry);
            sql += QStringLiteral("INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, TTRValue) VALUES (%1, 'S%1', "
                                  "1, %2, %3);")
                       .arg(QString::number(entry), QString::number(sub), QString::number(1000 + int(rng() % 900)));
        }
        for (int round = 1; round <= kSwissRounds; ++round) {
            // A new shuffle for each round, then neighbours play: each player has one game per
            // round, whatever the score so far, and may meet an opponent again. 200 players make
            // 100 games a round and 900 in 9 rounds.
            std::shuffle(swiss.begin(), swiss.end(), rng);
            for (int i = 0; i < players; i += 2)
                rows << gameRow(rng, game++, sub, round, i / 2 + 1, swiss[size_t(i)], swiss[size_t(i) + 1]);
        }
    }
    for (int g = 0; g < kGroups; ++g) {
        const long sub = kFirstGroupSub + g;
        sql += QStringLiteral("INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace, "
                              "Status) VALUES (%1, 'G', 2, %2, %3, 1, %4);")
                   .arg(QString::number(sub), QString::number(g + 1), QString::number(kGroupSize),
                        QString::number(COMP_STATUS_FINISHED));
        std::vector<long> members;
        for (int i = 0; i < kGroupSize; ++i) {
            members.push_back(++entry);
            sql += QStringLiteral("INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (%1, 'G%1', 2, %2);")
                       .arg(QString::number(entry), QString::number(sub));
        }
        // Numbers the games within a group. Each pair meets once, with i < k: 5 + 4 + 3 + 2 + 1 =
        // 15 games for six members.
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
    // Adding up every column makes sqlite3 hand over each value; stepping alone would not fetch
    // the fields. NULL adds 0.
    long sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sum += sqlite3_column_int(st, c);
    sqlite3_finalize(st);
    return sum;
}

// The standings fields of an entry row, in the order of zor::standings::Field.
const char* const kEntryColumns[zor::standings::FieldCount] = {"Rank",
                                                               "GamesOrPointsWon",
                                                               "GamesOrPointsLost",
                                                               "SetsOrGamesWon",
                                                               "SetsOrGamesLost",
                                                               "BallsOrSetsWon",
                                                               "BallsOrSetsLost",
                                                               "TeamBallsWon",
                                                               "TeamBallsLost",
                                                               "RankCode",
                                                               "FineRankCode",
                                                               "CompareFlags",
                                                               "DirGamesOrPointsCpWon",
                                                               "DirGamesOrPointsCpLost",
                                                               "DirSetsOrGamesCpWon",
                                                               "DirSetsOrGamesCpLost",
                                                               "DirBallsOrSetsCpWon",
                                                               "DirBallsOrSetsCpLost",
                                                               "DirTeamBallsCpWon",
                                                               "DirTeamBallsCpLost",
                                                               "RandomCode",
                                                               "TTRValue"};

// Keeps NULL apart from 0, as sqlite3_column_int returns 0 for both; an empty standings field and
// a zero sum are different values to the comparison in plainRecompute.
zor::standings::Value column(sqlite3_stmt* st, int c)
{
    if (sqlite3_column_type(st, c) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int(st, c);
}

// The layer's work done with plain sqlite3: read the entries and games of the
// stage, compute, write the entries that changed in one transaction.
int plainRecompute(sqlite3* db, long sub)
{
    using namespace zor::standings;
    QByteArray sql = "SELECT ID";
    for (const char* c : kEntryColumns)
        sql += QByteArray(", ") + c;
    sql += " FROM CompPlayers WHERE SubCompID = ?1 ORDER BY ID";
    sqlite3_stmt* st = nullptr;
    // Takes the write lock before the first read, so no other connection can write between the
    // reading of the rows and the update.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, sub);
    std::vector<Entry> entries;
    while (sqlite3_step(st) == SQLITE_ROW) {
        Entry e;
        e.id = long(sqlite3_column_int64(st, 0));
        // Column 0 is the ID, so field f sits in column f + 1. That holds because the SELECT is
        // built from kEntryColumns in field order.
        for (int f = 0; f < FieldCount; ++f)
            e.f[size_t(f)] = column(st, f + 1);
        entries.push_back(e);
    }
    sqlite3_finalize(st);
    // A copy, since entries is moved into CStandings below; the comparison after the computation
    // needs the values as they were read.
    const std::vector<Entry> read = entries;
    sqlite3_prepare_v2(db,
                       "SELECT ID, RefID1, RefID2, Round, ResultWon, ResultLost, Set1Won, Set1Lost, Set2Won, "
                       "Set2Lost, Set3Won, Set3Lost, Set4Won, Set4Lost, Set5Won, Set5Lost, Set6Won, Set6Lost, "
                       "Set7Won, Set7Lost, SetsWon, SetsLost, SetPtsWon, SetPtsLost FROM Games WHERE SubCompID = ?1 "
                       "AND Not OnlyForClickTT ORDER BY ID",
                       -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, sub);
    std::vector<Game> games;
    while (sqlite3_step(st) == SQLITE_ROW) {
        Game g;
        g.id = long(sqlite3_column_int64(st, 0));
        g.ref1 = long(sqlite3_column_int64(st, 1));
        g.ref2 = long(sqlite3_column_int64(st, 2));
        g.round = sqlite3_column_int(st, 3);
        g.won = column(st, 4);
        g.lost = column(st, 5);
        // Set k lies in columns 6 + 2k and 7 + 2k: the first set in 6 and 7, the seventh in 18 and
        // 19, directly before the sums in 20 to 23.
        for (int k = 0; k < kSetCount; ++k) {
            g.setWon[size_t(k)] = column(st, 6 + 2 * k);
            g.setLost[size_t(k)] = column(st, 7 + 2 * k);
        }
        g.setsWon = sqlite3_column_int(st, 20);
        g.setsLost = sqlite3_column_int(st, 21);
        g.setPtsWon = sqlite3_column_int(st, 22);
        g.setPtsLost = sqlite3_column_int(st, 23);
        games.push_back(g);
    }
    sqlite3_finalize(st);
    // The stage's settings for the computation: Swiss, the rules also stored in the file, and
    // finished, matching the status buildFile gives the stages. The draw uses the generator that
    // plainSwiss seeds with 1.
    Context ctx;
    ctx.mode = PLAY_MODE_SWISS;
    ctx.swissRules = kSwissRules;
    ctx.finished = true;
    ctx.draw = [] { return zor::Rand(); };
    CStandings standings(std::move(entries), std::move(games), std::move(ctx));
    const bool ok = standings.CalcAll();
    sql = "UPDATE CompPlayers SET ";
    // Stops before TTRValue, the last field, which is read but not written back. Parameters 1 to
    // 21 are the fields and 22 is the ID.
    for (int f = 0; f < TTRValue; ++f)
        sql += QByteArray(f ? ", " : "") + kEntryColumns[f] + " = ?" + QByteArray::number(f + 1);
    sql += " WHERE ID = ?" + QByteArray::number(int(TTRValue) + 1);
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    for (size_t i = 0; i < read.size(); ++i) {
        // Paired by index, which relies on Entries() keeping the order in which the rows were
        // handed in.
        const Entry& e = standings.Entries()[i];
        // Rows that came out as they were read are not written; in the in-place benchmark this
        // leaves the UPDATE little or nothing to do.
        if (e.f == read[i].f)
            continue;
        for (int f = 0; f < TTRValue; ++f) {
            if (e.f[size_t(f)])
                sqlite3_bind_int(st, f + 1, *e.f[size_t(f)]);
            else
                sqlite3_bind_null(st, f + 1);
        }
        sqlite3_bind_int64(st, int(TTRValue) + 1, e.id);
        sqlite3_step(st);
        // A statement has to be reset before it can be bound again. Bindings survive the reset,
        // which is why NULL is bound explicitly above: leaving it out would write the previous
        // entry's value.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return ok ? 1 : 0;
}

void clearPlain(sqlite3* db, long sub)
{
    QByteArray sql = "UPDATE CompPlayers SET ";
    int n = 0;
    for (int f = 0; f < zor::standings::FieldCount; ++f) {
        // These three keep their values. TTRValue in particular is not written by plainRecompute,
        // so clearing it would lose it for the rest of the run.
        if (f == zor::standings::FineRankCode || f == zor::standings::RandomCode || f == zor::standings::TTRValue)
            continue;
        sql += QByteArray(n++ ? ", " : "") + kEntryColumns[f] + " = NULL";
    }
    sql += " WHERE SubCompID = " + QByteArray::number(qlonglong(sub));
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
}

// Times the layer's full recalculation of one Swiss stage or of all 32 groups and lowers best, a
// slot of the result tables, to the fastest round. Only the stretch between t.start() and
// nsecsElapsed() is reported; clearing stays outside. Without clear, one untimed calculation first
// puts the standings in place.
void recompute(benchmark::State& state, bool swiss, double& best, bool clear = true)
{
    CBenchDocument doc;
    doc.OpenDatabase(g_path);
    doc.OpenTourneySet();
    CMatchesAdmin admin(&doc);
    zor::SRand(1);
    const long swissSub = kSwissSub + sizeIndex(int(state.range(0)));
    if (!clear)
        admin.CalcSumOfResults(swissSub, PLAY_MODE_SWISS);
    for (auto _ : state) {
        if (!clear) {
        } else if (swiss) {
            admin.ClearSumOfResults(swissSub);
        } else {
            for (int g = 0; g < kGroups; ++g)
                admin.ClearSumOfResults(kFirstGroupSub + g);
        }
        QElapsedTimer t;
        t.start();
        int ok = 1;
        if (swiss) {
            ok = admin.CalcSumOfResults(swissSub, PLAY_MODE_SWISS);
        } else {
            // One user operation (the competition's standings after an option
            // change) recomputes all its groups in one transaction.
            CDaoTransaction trans(doc.GetDatabase());
            // &= evaluates every call, so a group that fails does not keep the later ones from
            // being computed and timed.
            for (int g = 0; g < kGroups; ++g)
                ok &= admin.CalcSumOfResults(kFirstGroupSub + g, PLAY_MODE_GROUPS);
            // Still within the timing: the commit is part of the operation measured here, unlike
            // in afterResult.
            trans.Commit();
        }
        const double s = double(t.nsecsElapsed()) / 1e9;
        // SetIterationTime takes seconds; UseManualTime at the registration makes this the time
        // reported.
        state.SetIterationTime(s);
        best = std::min(best, s);
        benchmark::DoNotOptimize(ok);
    }
    doc.CloseDatabase();
}

void BM_SwissStandings(benchmark::State& state)
{
    recompute(state, true, g_swiss[sizeIndex(int(state.range(0)))][0]);
}
// The number of rounds is fixed because the library would otherwise go by the manual time and add
// rounds, each with its untimed clearing.
BENCHMARK(BM_SwissStandings)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(25000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

void BM_SwissInPlace(benchmark::State& state)
{
    recompute(state, true, g_swiss[sizeIndex(int(state.range(0)))][2], false);
}
BENCHMARK(BM_SwissInPlace)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(25000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// Turns a game's result: the winner becomes the loser, set by set.
QString turnResult(long game)
{
    // SQL takes every right-hand side from the row as it was, so the pairs swap without a helper:
    // 3:1 becomes 1:3 and a set of 11:7 becomes 7:11. Running it twice restores the game.
    QString sql = QStringLiteral("UPDATE Games SET ResultWon = ResultLost, ResultLost = ResultWon");
    for (int k = 1; k <= zor::standings::kSetCount; ++k)
        sql += QStringLiteral(", Set%1Won = Set%1Lost, Set%1Lost = Set%1Won").arg(k);
    return sql + QStringLiteral(" WHERE ID = %1").arg(game);
}

enum class Road {
    AfterSaveResult,  // what the program runs after a stored result
    Steps,            // the former steps: both sides' sums, then the order
    StepsReadWhole,   // the same, the row cache switched off
};

// Each round turns one game and then times one road of bringing the standings up to date. The
// turned results are committed and stay in the file for the benchmarks that follow, so the
// standings are calculated once before the loop to start from a state that fits the games.
void afterResult(benchmark::State& state, Road road, double& best)
{
    CBenchDocument doc;
    doc.OpenDatabase(g_path);
    doc.OpenTourneySet();
    zor::dao::Connection& conn = doc.GetDatabase()->GetConnection();
    // Set on the document's own connection before the first calculation, so that StepsReadWhole
    // reads its rows whole from the start.
    zor::matchadmin::CStandingsRowCache::Of(conn).SetEnabled(road != Road::StepsReadWhole);
    CMatchesAdminEx admin(&doc);
    zor::SRand(1);
    const long sub = kSwissSub + sizeIndex(int(state.range(0)));
    admin.CalcSumOfResults(sub, PLAY_MODE_SWISS);
    struct Played
    {
        long id, ref1, ref2;
    };
    std::vector<Played> games;
    {
        // The smallest stage has 100 games in its last round, so each size yields 64, and 20
        // rounds use 20 different games. An empty result would make the modulo below divide by
        // zero.
        zor::dao::Statement s = conn.Prepare(
            QStringLiteral("SELECT ID, RefID1, RefID2 FROM Games WHERE SubCompID = ? And Round = %1 LIMIT 64")
                .arg(kSwissRounds));
        s.BindInt64(1, sub);
        while (s.Step())
            games.push_back({long(s.Int64(0)), long(s.Int64(1)), long(s.Int64(2))});
    }
    size_t next = 0;
    for (auto _ : state) {
        const Played& g = games[next++ % games.size()];
        CDaoTransaction trans(doc.GetDatabase());
        {
            zor::dao::Connection::WriteScope write(conn);
            conn.Exec(turnResult(g.id));
        }
        // Opened after the turn, so the row handed to AfterSaveResult holds the turned result.
        // Opening it is not timed.
        CMatches2Set row(&doc, doc.GetDatabase());
        zor::matchadmin::OpenWhere(row, zor::matchadmin::IdCriteria(g.id));
        QElapsedTimer t;
        t.start();
        int ok = 1;
        if (road == Road::AfterSaveResult) {
            ok = admin.AfterSaveResult(&row) >= 0;
        } else {
            // Both sums come first because the order is worked out from them.
            ok &= admin.CalcSumResultsOfPlayer(g.ref1, PLAY_MODE_SWISS, 0);
            ok &= admin.CalcSumResultsOfPlayer(g.ref2, PLAY_MODE_SWISS, 0);
            ok &= admin.CalcPlayerSequence(sub, PLAY_MODE_SWISS);
        }
        // Read before the commit, so the wait for the disk stays out of the figure.
        const double s = double(t.nsecsElapsed()) / 1e9;
        trans.Commit();
        state.SetIterationTime(s);
        best = std::min(best, s);
        benchmark::DoNotOptimize(ok);
    }
    doc.CloseDatabase();
}

void BM_SwissAfterResult(benchmark::State& state)
{
    afterResult(state, Road::AfterSaveResult, g_swiss[sizeIndex(int(state.range(0)))][4]);
}
BENCHMARK(BM_SwissAfterResult)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(25000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

void BM_SwissAfterResultSteps(benchmark::State& state)
{
    afterResult(state, Road::Steps, g_swiss[sizeIndex(int(state.range(0)))][5]);
}
BENCHMARK(BM_SwissAfterResultSteps)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(25000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

void BM_SwissAfterResultFull(benchmark::State& state)
{
    afterResult(state, Road::StepsReadWhole, g_swiss[sizeIndex(int(state.range(0)))][6]);
}
BENCHMARK(BM_SwissAfterResultFull)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(25000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

void plainSwiss(benchmark::State& state, bool clear, double& best)
{
    sqlite3* db = openPlain();
    const long sub = kSwissSub + sizeIndex(int(state.range(0)));
    zor::SRand(1);
    // Untimed: brings the standings in place for the runs without clearing, whatever earlier
    // benchmarks left in the file.
    plainRecompute(db, sub);
    for (auto _ : state) {
        if (clear)
            clearPlain(db, sub);
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(plainRecompute(db, sub));
        const double s = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(s);
        best = std::min(best, s);
    }
    sqlite3_close(db);
}

void BM_PlainSwissStandings(benchmark::State& state)
{
    plainSwiss(state, true, g_swiss[sizeIndex(int(state.range(0)))][1]);
}
BENCHMARK(BM_PlainSwissStandings)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(25000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

void BM_PlainSwissInPlace(benchmark::State& state)
{
    plainSwiss(state, false, g_swiss[sizeIndex(int(state.range(0)))][3]);
}
BENCHMARK(BM_PlainSwissInPlace)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(25000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

void BM_GroupStandings(benchmark::State& state)
{
    recompute(state, false, g_best[1]);
}
// The argument 0 is there only because recompute reads state.range(0); it does not choose a size.
BENCHMARK(BM_GroupStandings)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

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

// The stage range is half open, 100 up to but not including 132, which takes in the 480 group
// games and no Swiss game.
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
    // Has to run before the benchmarks, as std::min against a zero would keep the zero. A slot
    // whose benchmark did not run keeps the maximum.
    for (auto& row : g_swiss)
        for (double& v : row)
            v = std::numeric_limits<double>::max();
    // Declared first and so destroyed last: the folder with the file and the settings outlives the
    // program object.
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", QDir(dir.path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("ZOR_MACHINE_CONFIG", QDir(dir.path()).filePath(QStringLiteral("machine.reg")).toUtf8());
    QCoreApplication app(argc, argv);
    zor::CProgram program;
    g_path = QDir(dir.path()).filePath(QStringLiteral("Standings.zorx"));
    QFile::copy(zorbench::TemplatePath(), g_path);
    QFile::setPermissions(g_path, QFile::ReadOwner | QFile::WriteOwner);
    buildFile();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nbest of each (ms); Swiss after %d rounds; the plain side reads, computes and writes the same rows\n",
                kSwissRounds);
    std::printf("%-8s %12s %12s %7s   %12s %12s %7s   %12s %12s %7s %12s\n", "players", "from empty", "plain", "ratio",
                "in place", "plain", "ratio", "after result", "steps", "ratio", "read whole");
    // Times are kept in seconds and printed in ms. The first two ratios are layer over plain, so
    // 2.00x means the layer took twice as long; the third is AfterSaveResult over the former
    // steps.
    for (int i = 0; i < kSwissCount; ++i)
        std::printf("%-8d %12.2f %12.2f %6.2fx   %12.2f %12.2f %6.2fx   %12.2f %12.2f %6.2fx %12.2f\n", kSwissSizes[i],
                    g_swiss[i][0] * 1e3, g_swiss[i][1] * 1e3, g_swiss[i][0] / g_swiss[i][1], g_swiss[i][2] * 1e3,
                    g_swiss[i][3] * 1e3, g_swiss[i][2] / g_swiss[i][3], g_swiss[i][4] * 1e3, g_swiss[i][5] * 1e3,
                    g_swiss[i][4] / g_swiss[i][5], g_swiss[i][6] * 1e3);
    std::printf("%d groups of %d: %7.2f ms (plain read of their %d games %6.2f ms; a read only, no ratio)\n", kGroups,
                kGroupSize, g_best[1] * 1e3, kGroups * kGroupSize * (kGroupSize - 1) / 2, g_best[3] * 1e3);
    return 0;
}
