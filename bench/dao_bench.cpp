// The database layer against plain sqlite3 calls doing the same work, on a
// file with 2,000 persons and 10,000 games. Prints the ratios at the end.
//
//   build-*/bin/dao_bench
//
// Reading: walking a filtered, sorted dynaset, 1,000 FindFirst by ID, every
// field of every row. Writing: 10,000 AddNew+Update in one transaction and
// 500 without (each one committed on its own).

#include "dao/DaoDatabase.h"
#include "dao/DaoFieldExchange.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTransaction.h"
#include "ole/OleDateTime.h"
#include "support/PlainSql.h"
#include "runtime/Program.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <set>
#include <random>
#include <string>
#include <optional>

namespace {

// Pairs of benchmarks do the same work once through the DAO layer and once in plain SQLite, all on
// one scratch file whose path is in g_path. main has buildFile write that file before the first
// benchmark runs. Games is only read afterwards; the insert benchmarks write to NewGames, which is
// emptied before each run. kGameFields ties the parts together: it gives the tables their columns,
// GamesSet its fields and the plain reader its types. RatioReporter finds the two halves of a pair
// by the endings _Layer and _Plain of their function names, so a new pair has to keep to that
// naming.
constexpr int kPersons = 2000;
constexpr int kGames = 10000;
constexpr int kFirstId = 100001;

// Each entry is a column name, one space and its type, in column order. Code below addresses
// fields by position: StartTime is the 33rd entry, thus parameter 33 in buildFile and m_date[32]
// in GamesSet. A field inserted in the middle shifts all of these; a new type needs a branch in
// DoFieldExchange and in BM_ReadAll_Plain.
const char* kGameFields[] = {"ID LONG",
                             "SubCompID LONG",
                             "Round SHORT",
                             "MatchNum SHORT",
                             "RefID1 LONG",
                             "RefID2 LONG",
                             "Table1 LONG",
                             "Table2 LONG",
                             "WinnerMatchID LONG",
                             "LooserMatchID LONG",
                             "Priority LONG",
                             "Printed YESNO",
                             "ResultWon SHORT",
                             "ResultLost SHORT",
                             "Set1Won SHORT",
                             "Set1Lost SHORT",
                             "Set2Won SHORT",
                             "Set2Lost SHORT",
                             "Set3Won SHORT",
                             "Set3Lost SHORT",
                             "Set4Won SHORT",
                             "Set4Lost SHORT",
                             "Set5Won SHORT",
                             "Set5Lost SHORT",
                             "Set6Won SHORT",
                             "Set6Lost SHORT",
                             "Set7Won SHORT",
                             "Set7Lost SHORT",
                             "SetsWon SHORT",
                             "SetsLost SHORT",
                             "SetPtsWon SHORT",
                             "SetPtsLost SHORT",
                             "StartTime DATETIME",
                             "PlannedTable1 LONG",
                             "PlannedTable2 LONG",
                             "TeamMatchID LONG",
                             "TeamSelectionID1 LONG",
                             "TeamSelectionID2 LONG",
                             "OnlyForTourney YESNO",
                             "OnlyForClickTT YESNO",
                             "ExchangeTeamAB YESNO",
                             "ResultTakenOver YESNO"};
constexpr int kGameFieldCount = int(sizeof(kGameFields) / sizeof(kGameFields[0]));

QString g_path;

// Runs several statements separated by semicolons in one call, which buildFile uses for the
// schema. A failure ends the program, since times measured on a half-made file would mean nothing.
void exec(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err ? err : "?");
        std::exit(1);
    }
}

// The caller owns the connection and closes it. The create flag is there for buildFile, whose call
// is the one that brings the file into being.
sqlite3* openPlain()
{
    // The plain side needs the collation only to read the schema.
    sqlite3* db = zorbench::OpenPlain(g_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    return db;
}

void buildFile(const QString& path)
{
    // openPlain takes its path from here, so this has to come first.
    g_path = path;
    sqlite3* db = openPlain();
    QStringList personCols = {"ID LONG",
                              "Name TEXT(50) COLLATE ZORTEXT",
                              "PreName TEXT(50) COLLATE ZORTEXT",
                              "ClubID LONG",
                              "ClassID LONG",
                              "BirthDate DATETIME",
                              "Present YESNO",
                              "TTRValue SHORT"};
    QStringList gameCols;
    for (const char* f : kGameFields)
        gameCols << QString::fromLatin1(f);
    // %2 is used twice so that NewGames gets the same columns as Games. It gets no index, so the
    // insert benchmarks measure the rows alone. A LONG column isn't SQLite's own row key; the
    // unique index on ID is what makes the look-ups of BM_Find_Plain quick.
    exec(db, QStringLiteral("CREATE TABLE Persons (%1); CREATE TABLE Games (%2); CREATE TABLE NewGames (%2);"
                            "CREATE UNIQUE INDEX Persons_PrimaryKey ON Persons (ID);"
                            "CREATE UNIQUE INDEX Games_PrimaryKey ON Games (ID);"
                            "CREATE INDEX Games_SubCompID ON Games (SubCompID);")
                 .arg(personCols.join(u','), gameCols.join(u',')));
    exec(db, QStringLiteral("BEGIN"));
    // The fixed seed gives the same file on every run, so that figures from different runs can be
    // compared.
    std::mt19937 rnd(1031);
    sqlite3_stmt* p = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Persons VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)", -1, &p, nullptr);
    static const char* last[] = {"Müller", "Meier", "Schmidt", "Özdemir", "Becker", "Weiß", "Krüger", "Lange"};
    for (int i = 0; i < kPersons; ++i) {
        sqlite3_bind_int(p, 1, kFirstId + i);
        const QByteArray name = QByteArray(last[i % 8]) + QByteArray::number(i);
        // SQLite takes its own copy, because the binding outlasts name, which ends with this pass
        // of the loop.
        sqlite3_bind_text(p, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 3, "Vorname", -1, SQLITE_STATIC);
        sqlite3_bind_int(p, 4, kFirstId + i % 50);
        sqlite3_bind_int(p, 5, kFirstId + i % 12);
        sqlite3_bind_double(p, 6, 30000.0 + i);
        // Yes is stored as -1 and No as 0, here and in the games' flags.
        sqlite3_bind_int(p, 7, i % 3 ? -1 : 0);
        sqlite3_bind_int(p, 8, 1000 + i % 900);
        sqlite3_step(p);
        sqlite3_reset(p);
    }
    sqlite3_finalize(p);
    QStringList placeholders;
    // Builds "?1" to "?42", one for each entry of kGameFields, so the statement follows the list
    // when it changes.
    for (int i = 1; i <= kGameFieldCount; ++i)
        placeholders << QStringLiteral("?%1").arg(i);
    sqlite3_prepare_v2(
        db, QStringLiteral("INSERT INTO Games VALUES (%1)").arg(placeholders.join(u',')).toUtf8().constData(), -1, &p,
        nullptr);
    for (int i = 0; i < kGames; ++i) {
        // sqlite3_reset keeps the bound values. Without clearing them, game 3, which has no result
        // (3 % 3 = 0), would take over the result and sets of game 2.
        for (int c = 1; c <= kGameFieldCount; ++c)
            sqlite3_bind_null(p, c);
        sqlite3_bind_int(p, 1, kFirstId + i);
        // 400 groups of 25 games each.
        sqlite3_bind_int(p, 2, kFirstId + i % 400);
        // Gives rounds -2 to 4; the cast comes before the subtraction because the generator's
        // numbers are unsigned. Four of the seven values pass the walk's filter Round > 0.
        sqlite3_bind_int(p, 3, int(rnd() % 7) - 2);
        // 400 is a multiple of 16, so the 25 games of a group all have the same number. In the
        // walk's sort order, games of one group and round are therefore ties, and their order is
        // left open.
        sqlite3_bind_int(p, 4, 1 + i % 16);
        sqlite3_bind_int(p, 5, kFirstId + int(rnd() % kPersons));
        sqlite3_bind_int(p, 6, kFirstId + int(rnd() % kPersons));
        // Two of three games have a result, 3 to 0, 1 or 2, and points from 0 to 11 in the first
        // three sets (parameters 15 to 20). The later sets stay null.
        if (i % 3) {
            sqlite3_bind_int(p, 13, 3);
            sqlite3_bind_int(p, 14, int(rnd() % 3));
            for (int s = 15; s <= 20; ++s)
                sqlite3_bind_int(p, s, int(rnd() % 12));
        }
        // The unit is a day, so successive games start 0.01 days, or 14.4 minutes, apart.
        sqlite3_bind_double(p, 33, 45000.0 + i / 100.0);
        sqlite3_bind_int(p, 12, 0);
        // The four flags at the end of the list are Yes together in every tenth game. They must
        // not stay null: a comparison with No is never true for null, and the walk would find no
        // rows.
        for (int b = 39; b <= 42; ++b)
            sqlite3_bind_int(p, b, i % 10 == 0 ? -1 : 0);
        sqlite3_step(p);
        sqlite3_reset(p);
    }
    sqlite3_finalize(p);
    exec(db, QStringLiteral("COMMIT"));
    sqlite3_close(db);
}

// A record set over the games as the record-set classes declare them.
class GamesSet : public CDaoRecordset
{
public:
    explicit GamesSet(CDaoDatabase* db, const QString& table = QStringLiteral("Games"))
        : CDaoRecordset(db), m_table(table)
    {
        // Has to match the number of fields DoFieldExchange passes on.
        m_nFields = kGameFieldCount;
    }
    QString GetDefaultSQL() override { return QLatin1Char('[') + m_table + u']'; }
    // Field i always uses slot i of the one array that fits its type; the same slot in the other
    // three arrays stays at its initial value. ID, for example, is m_long[0], and m_short[0]
    // remains 0. The declaration is taken apart anew at each call, and that work is part of the
    // layer's times.
    void DoFieldExchange(CDaoFieldExchange* pFX) override
    {
        for (int i = 0; i < kGameFieldCount; ++i) {
            const QString decl = QString::fromLatin1(kGameFields[i]);
            const QString name = decl.section(u' ', 0, 0);
            const QString type = decl.section(u' ', 1, 1);
            if (type == QLatin1String("LONG"))
                DFX_Long(pFX, name, m_long[i]);
            else if (type == QLatin1String("SHORT"))
                DFX_Short(pFX, name, m_short[i]);
            else if (type == QLatin1String("YESNO"))
                DFX_Bool(pFX, name, m_bool[i]);
            else
                DFX_DateTime(pFX, name, m_date[i]);
        }
    }
    long m_long[kGameFieldCount] = {};
    short m_short[kGameFieldCount] = {};
    int m_bool[kGameFieldCount] = {};
    COleDateTime m_date[kGameFieldCount];

private:
    QString m_table;
};

// Filter and sort order are in the DAO notation, with No as a literal. BM_Walk_Plain has the same
// conditions written out in SQL, so a change here must be made there too.
const char* kFilter = "Round > 0 And OnlyForClickTT = No";
const char* kSort = "SubCompID, Round Desc, MatchNum";

// ---- walking a filtered, sorted dynaset --------------------------------

void BM_Walk_Layer(benchmark::State& state)
{
    CDaoDatabase db;
    db.Open(g_path);
    long sum = 0;
    for (auto _ : state) {
        // A new record set for each run, so that the query is carried out again each time; opening
        // the database stays outside the loop.
        CDaoRecordset rs(&db);
        rs.m_strFilter = QString::fromLatin1(kFilter);
        rs.m_strSort = QString::fromLatin1(kSort);
        rs.Open(dbOpenDynaset, QStringLiteral("[Games]"));
        // The member read from the variant has to fit the column's type: lVal for the LONG in
        // column 0, iVal for the SHORT in column 2.
        for (; !rs.IsEOF(); rs.MoveNext())
            sum += rs.GetFieldValue(0).lVal + rs.GetFieldValue(2).iVal;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_Walk_Layer)->Unit(benchmark::kMillisecond);

void BM_Walk_Plain(benchmark::State& state)
{
    sqlite3* db = openPlain();
    long sum = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // Prepared inside the loop, since the layer's side also opens its query in every run.
        sqlite3_prepare_v2(db,
                           "SELECT * FROM Games WHERE Round > ?1 AND OnlyForClickTT = ?2 "
                           "ORDER BY SubCompID, Round DESC, MatchNum",
                           -1, &st, nullptr);
        sqlite3_bind_int(st, 1, 0);
        sqlite3_bind_int(st, 2, 0);
        while (sqlite3_step(st) == SQLITE_ROW)
            sum += sqlite3_column_int(st, 0) + sqlite3_column_int(st, 2);
        sqlite3_finalize(st);
    }
    benchmark::DoNotOptimize(sum);
    sqlite3_close(db);
}
BENCHMARK(BM_Walk_Plain)->Unit(benchmark::kMillisecond);

// ---- 1,000 FindFirst look-ups by ID -------------------------------------

void BM_Find_Layer(benchmark::State& state)
{
    CDaoDatabase db;
    db.Open(g_path);
    CDaoRecordset rs(&db);
    // One record set serves all look-ups, just as the plain side keeps one prepared statement;
    // only the searching is measured.
    rs.Open(dbOpenDynaset, QStringLiteral("[Games]"));
    long sum = 0;
    for (auto _ : state) {
        // Starting again from the same seed makes every run, on both sides, look for the same
        // 1,000 identifiers in the same order.
        std::mt19937 rnd(7);
        for (int i = 0; i < 1000; ++i) {
            // The remainder keeps the identifier between 100001 and 110000, all of which exist, so
            // every search finds its game.
            const int id = kFirstId + int(rnd() % kGames);
            if (rs.FindFirst(QStringLiteral("ID = %1").arg(id)))
                sum += rs.GetFieldValue(2).iVal;
        }
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_Find_Layer)->Unit(benchmark::kMillisecond);

void BM_Find_Plain(benchmark::State& state)
{
    sqlite3* db = openPlain();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Games WHERE ID = ?1", -1, &st, nullptr);
    long sum = 0;
    for (auto _ : state) {
        std::mt19937 rnd(7);
        for (int i = 0; i < 1000; ++i) {
            sqlite3_bind_int(st, 1, kFirstId + int(rnd() % kGames));
            if (sqlite3_step(st) == SQLITE_ROW)
                sum += sqlite3_column_int(st, 2);
            // Needed before the next round: SQLite refuses to bind to a statement that has been
            // stepped and not reset.
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_Find_Plain)->Unit(benchmark::kMillisecond);

// ---- reading every field of every row ------------------------------------

void BM_ReadAll_Layer(benchmark::State& state)
{
    CDaoDatabase db;
    db.Open(g_path);
    long sum = 0;
    for (auto _ : state) {
        // Goes through GamesSet, so each move fills all 42 members by way of DoFieldExchange,
        // unlike the walk above, which asks for two values by index.
        GamesSet set(&db);
        set.Open();
        for (; !set.IsEOF(); set.MoveNext())
            for (int i = 0; i < kGameFieldCount; ++i)
                sum += set.m_long[i] + set.m_short[i] + set.m_bool[i] + int(set.m_date[i].m_dt);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ReadAll_Layer)->Unit(benchmark::kMillisecond);

void BM_ReadAll_Plain(benchmark::State& state)
{
    sqlite3* db = openPlain();
    long sum = 0;
    long longs[kGameFieldCount];
    short shorts[kGameFieldCount];
    int bools[kGameFieldCount];
    double dates[kGameFieldCount];
    bool nulls[kGameFieldCount];
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM Games", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < kGameFieldCount; ++i) {
                // Asked before the value is read, because sqlite3_column_int returns 0 for null
                // and for a stored 0 alike.
                nulls[i] = sqlite3_column_type(st, i) == SQLITE_NULL;
                // The last letter is enough to tell the four types apart: G, T, O, and E of
                // DATETIME for the final branch. A type such as TEXT would be taken for SHORT.
                const char t = kGameFields[i][std::strlen(kGameFields[i]) - 1];
                if (t == 'G')  // LONG
                    longs[i] = sqlite3_column_int(st, i);
                else if (t == 'T')  // SHORT
                    shorts[i] = short(sqlite3_column_int(st, i));
                else if (t == 'O')  // YESNO
                    bools[i] = sqlite3_column_int(st, i) != 0;
                else
                    dates[i] = sqlite3_column_double(st, i);
            }
            for (int i = 0; i < kGameFieldCount; ++i)
                sum += nulls[i] ? 0 : longs[i] + shorts[i] + bools[i] + int(dates[i]);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ReadAll_Plain)->Unit(benchmark::kMillisecond);

// ---- AddNew + Update ----------------------------------------------------------
// A new game as the draw writes it: identifiers, round, number, sides, times;
// the other fields stay null (Yes/No fields: No).

void addGamesLayer(CDaoDatabase& db, int count, bool inTransaction)
{
    // The optional lets one function serve both cases; left empty, every Update below is committed
    // on its own.
    std::optional<CDaoTransaction> trans;
    if (inTransaction)
        trans.emplace(db);
    GamesSet set(&db, QStringLiteral("NewGames"));
    // Append-only, because the rows already there are of no interest when adding.
    set.Open(dbOpenDynaset, QString(), dbAppendOnly);
    for (int i = 0; i < count; ++i) {
        // AddNew has to come before the members are set, and Update then writes them through
        // DoFieldExchange. The indexes are positions in kGameFields.
        set.AddNew();
        set.m_long[0] = kFirstId + i;        // ID
        set.m_long[1] = kFirstId + i % 400;  // SubCompID
        set.m_short[2] = short(1 + i % 5);   // Round
        set.m_short[3] = short(1 + i % 16);  // MatchNum
        set.m_long[4] = kFirstId + i % kPersons;
        set.m_long[5] = kFirstId + (i + 7) % kPersons;
        set.m_long[8] = kFirstId + i / 2;  // WinnerMatchID
        set.m_long[10] = 0;                // Priority
        set.m_date[32] = COleDateTime(45000.0 + i / 100.0);
        set.Update();
    }
    set.Close();
    if (trans)
        trans->Commit();
}

// Writes the same values as addGamesLayer, formula by formula; the two must be changed together or
// the ratio compares different work. The five Yes/No fields are written as 0 in the statement, and
// columns not named stay null. Without BEGIN, SQLite commits after each step.
void addGamesPlain(sqlite3* db, int count, bool inTransaction)
{
    if (inTransaction)
        exec(db, QStringLiteral("BEGIN"));
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO NewGames (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, Priority, "
                       "Printed, StartTime, OnlyForTourney, OnlyForClickTT, ExchangeTeamAB, ResultTakenOver) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 0, ?9, 0, 0, 0, 0)",
                       -1, &st, nullptr);
    for (int i = 0; i < count; ++i) {
        sqlite3_bind_int(st, 1, kFirstId + i);
        sqlite3_bind_int(st, 2, kFirstId + i % 400);
        sqlite3_bind_int(st, 3, 1 + i % 5);
        sqlite3_bind_int(st, 4, 1 + i % 16);
        sqlite3_bind_int(st, 5, kFirstId + i % kPersons);
        sqlite3_bind_int(st, 6, kFirstId + (i + 7) % kPersons);
        sqlite3_bind_int(st, 7, kFirstId + i / 2);
        sqlite3_bind_int(st, 8, 0);
        sqlite3_bind_double(st, 9, 45000.0 + i / 100.0);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (inTransaction)
        exec(db, QStringLiteral("COMMIT"));
}

// Uses a connection of its own, so the one being measured must have no transaction open at this
// point; otherwise the DELETE would meet a lock and exec would end the program. NewGames has no
// unique index, so without this call each run would simply add the same identifiers again and the
// table would grow.
void emptyNewGames()
{
    sqlite3* db = openPlain();
    exec(db, QStringLiteral("DELETE FROM NewGames"));
    sqlite3_close(db);
}

void BM_AddInTransaction_Layer(benchmark::State& state)
{
    CDaoDatabase db;
    db.Open(g_path);
    for (auto _ : state) {
        // Emptying the table isn't part of the measured work.
        state.PauseTiming();
        emptyNewGames();
        state.ResumeTiming();
        // The count has to equal that of the plain half, because the reporter divides the times of
        // whole runs, not of single rows.
        addGamesLayer(db, 10000, true);
    }
}
BENCHMARK(BM_AddInTransaction_Layer)->Unit(benchmark::kMillisecond);

void BM_AddInTransaction_Plain(benchmark::State& state)
{
    sqlite3* db = openPlain();
    for (auto _ : state) {
        state.PauseTiming();
        emptyNewGames();
        state.ResumeTiming();
        addGamesPlain(db, 10000, true);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_AddInTransaction_Plain)->Unit(benchmark::kMillisecond);

void BM_AddEachCommitted_Layer(benchmark::State& state)
{
    CDaoDatabase db;
    db.Open(g_path);
    for (auto _ : state) {
        state.PauseTiming();
        emptyNewGames();
        state.ResumeTiming();
        addGamesLayer(db, 500, false);
    }
}
// A fixed number of runs, as every row waits for its own commit: 3 runs of 500 rows are already
// 1,500 commits.
BENCHMARK(BM_AddEachCommitted_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AddEachCommitted_Plain(benchmark::State& state)
{
    sqlite3* db = openPlain();
    for (auto _ : state) {
        state.PauseTiming();
        emptyNewGames();
        state.ResumeTiming();
        addGamesPlain(db, 500, false);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_AddEachCommitted_Plain)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- ratios ----------------------------------------------------------------

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    // Collects the times while the benchmarks report, then passes the runs on for the usual table.
    // The key is the bare function name, without additions such as the fixed iteration count, so
    // that Finalize can exchange the ending. Times are per iteration in the benchmark's own unit;
    // both halves of a pair must therefore use the same one.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With --benchmark_repetitions the medians count: one run of a
        // benchmark that waits for the disk can be far off.
        for (const Run& r : runs) {
            // Single runs overwrite each other, so without a median the last one counts. Once a
            // median is noted, no single run replaces it.
            if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !m_median.count(r.run_name.function_name))
                m_times[r.run_name.function_name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                m_times[r.run_name.function_name] = r.GetAdjustedRealTime();
                m_median.insert(r.run_name.function_name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Prints the ratios after all benchmarks are done, sorted by name as the map holds them. 2.00x
    // means the layer takes twice as long as plain SQLite.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nlayer / plain sqlite3 (real time):\n");
        for (const auto& [name, layer] : m_times) {
            const std::string::size_type at = name.find("_Layer");
            if (at == std::string::npos)
                continue;
            std::string plainName = name;
            // "_Layer" and "_Plain" are both six characters long; only the first length matters to
            // replace.
            plainName.replace(at, 6, "_Plain");
            // A command-line filter may have left out the plain half; the pair is then passed
            // over, and so is a time of 0, which can't be divided by. For "BM_Walk_Layer" the
            // ending is at 7, and substr(3, 4) leaves "Walk" to print.
            const auto it = m_times.find(plainName);
            if (it != m_times.end() && it->second > 0)
                std::printf("  %-24s %6.2fx\n", name.substr(3, at - 3).c_str(), layer / it->second);
        }
    }

private:
    std::map<std::string, double> m_times;
    // Names whose entry in m_times is a median and must no longer be replaced by a single run.
    std::set<std::string> m_median;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    zor::CProgram program;
    // The folder is removed with its file when main ends. The benchmarks close their connections
    // before they return, so nothing holds the file by then.
    QTemporaryDir dir;
    buildFile(dir.filePath(QStringLiteral("bench.zorx")));
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // The reporter has to be handed over here; with the default one the times would appear without
    // the ratios.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
