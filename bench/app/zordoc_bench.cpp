// The tournament document against plain sqlite3 reads of the same rows:
//
//   build-*/bin/zordoc_bench
//
// BuildTeams: a team tournament with one class of 2,000 players from 200
// clubs (10 each, so every club gets teams A to E); each run starts without
// teams. Plain: reading the class's players with their clubs, the class's
// teams and the clubs with players in the class.
// Open: opening (and closing) a tournament file with 5,000 persons, 200
// competitions and 20,000 games. Plain: opening the file and reading every
// row of those three tables and [Configuration].
// Settings go to a temporary folder; nothing of the user's is touched.

#include "support/BenchTemplate.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/sets/CompetitionsSet.h"

#include "support/BenchMain.h"
#include "support/PlainSql.h"
#include "document/TeamBuilder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Two scratch tournament files are written through the DAO layer, and each benchmark of the layer
// has a plain SQLite counterpart that reads the same data. The callback in main makes both files
// and leaves their paths in g_teamFile and g_bigFile, so it has to run before the first benchmark.
// The big file is only read afterwards. The team file changes: BM_BuildTeams empties and refills
// [Teams] on every run, and the teams of its last run are the ones BM_BuildTeams_PlainRead finds.
// That pair therefore depends on the order in which the benchmarks are registered.
constexpr long kFirstId = 100001;
constexpr int kClubs = 200;
constexpr int kClassPlayers = 2000;
constexpr int kPersons = 5000;
constexpr int kCompetitions = 200;
constexpr int kGames = 20000;

QString g_teamFile;
QString g_bigFile;

// fill gets the row's index from 0 and sets the fields between AddNew and Update. The callers hold
// a transaction around it, so that thousands of rows share one commit.
void addRows(CDaoDatabase& db, const char* table, int count, const std::function<void(CDaoRecordset&, int)>& fill)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(QLatin1String(table)));
    for (int i = 0; i < count; ++i) {
        rs.AddNew();
        fill(rs, i);
        rs.Update();
    }
}

// A fresh copy of the template with its first [Configuration] record.
QString newFile(const QString& dir, const char* name, long kind)
{
    const QString path = dir + QLatin1Char('/') + QLatin1String(name);
    // QFile::copy doesn't overwrite, so an earlier file of this name has to go first.
    QFile::remove(path);
    QFile::copy(zorbench::TemplatePath(), path);
    // The copy takes over the template's permissions; a read-only template would otherwise give a
    // file that can't be written.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
        // The block ends the document's life before the caller opens the same file through its own
        // CDaoDatabase.
        CZorDoc doc;
        // The document lives on the stack, so it must not delete itself.
        doc.m_bAutoDelete = false;
        doc.OnOpenDocument(path);
        doc.SetTourneyKind(int(kind));
    }
    return path;
}

void makeTeamFile(const QString& dir)
{
    g_teamFile = newFile(dir, "Mannschaften.zorx", 3);
    CDaoDatabase db;
    db.Open(g_teamFile);
    CDaoTransaction trans(db);
    addRows(db, "Clubs", kClubs, [](CDaoRecordset& rs, int i) {
        rs.SetFieldValue("ID", COleVariant(kFirstId + i));
        rs.SetFieldValue("Name", COleVariant(QStringLiteral("TTC Verein %1").arg(i, 3, 10, QLatin1Char('0'))));
        // District and region fit together because 4 divides 20: clubs 7 and 27 are both in Kreis
        // 7 and Bezirk 3, and no Kreis spans two regions.
        rs.SetFieldValue("District", COleVariant(QStringLiteral("Kreis %1").arg(i % 20)));
        rs.SetFieldValue("Region", COleVariant(QStringLiteral("Bezirk %1").arg(i % 4)));
    });
    addRows(db, "Classes", 1, [](CDaoRecordset& rs, int) {
        // Each table numbers its own records, so 100001 is the first club, the only class, the
        // only competition and the first player at once.
        rs.SetFieldValue("ID", COleVariant(kFirstId));
        rs.SetFieldValue("Name", COleVariant("Herren"));
    });
    addRows(db, "Competitions", 1, [](CDaoRecordset& rs, int) {
        rs.SetFieldValue("ID", COleVariant(kFirstId));
        rs.SetFieldValue("Name", COleVariant("Herren Mannschaft"));
        rs.SetFieldValue("ClassID", COleVariant(kFirstId));
        rs.SetFieldValue("CompType", COleVariant(short(3)));
        rs.SetFieldValue("TeamPlaySystem", COleVariant(short(0)));
    });
    addRows(db, "Persons", kClassPlayers, [](CDaoRecordset& rs, int i) {
        rs.SetFieldValue("ID", COleVariant(kFirstId + i));
        rs.SetFieldValue("Name", COleVariant(QStringLiteral("Spieler %1").arg(i)));
        // Players 0, 200, 400 and so on up to 1800 share club 0. Their ratings below run from 1000
        // to 1800, with a tie at 1000 between players 0 and 1800 (1800 % 900 = 0).
        rs.SetFieldValue("ClubID", COleVariant(kFirstId + i % kClubs));
        rs.SetFieldValue("ClassID", COleVariant(kFirstId));
        rs.SetFieldValue("TTRValue", COleVariant(short(1000 + i % 900)));
    });
    trans.Commit();
    db.Close();
}

void makeBigFile(const QString& dir)
{
    g_bigFile = newFile(dir, "Gross.zorx", 4);
    CDaoDatabase db;
    db.Open(g_bigFile);
    CDaoTransaction trans(db);
    addRows(db, "Persons", kPersons, [](CDaoRecordset& rs, int i) {
        rs.SetFieldValue("ID", COleVariant(kFirstId + i));
        rs.SetFieldValue("Name", COleVariant(QStringLiteral("Spieler %1").arg(i)));
        rs.SetFieldValue("PreName", COleVariant("Vorname"));
        rs.SetFieldValue("TTRValue", COleVariant(short(1000 + i % 900)));
    });
    addRows(db, "Competitions", kCompetitions, [](CDaoRecordset& rs, int i) {
        rs.SetFieldValue("ID", COleVariant(kFirstId + i));
        rs.SetFieldValue("Name", COleVariant(QStringLiteral("Wettbewerb %1").arg(i)));
        rs.SetFieldValue("Status", COleVariant(short(i % 3)));
        rs.SetFieldValue("PlayMode", COleVariant(short(i % 3)));
    });
    addRows(db, "Games", kGames, [](CDaoRecordset& rs, int i) {
        rs.SetFieldValue("ID", COleVariant(kFirstId + i));
        // 20,000 games over 400 identifiers make 50 games for each.
        rs.SetFieldValue("SubCompID", COleVariant(kFirstId + i % 400));
        rs.SetFieldValue("Round", COleVariant(short(1 + i % 7)));
        rs.SetFieldValue("MatchNum", COleVariant(short(1 + i % 16)));
        rs.SetFieldValue("RefID1", COleVariant(kFirstId + i % kPersons));
        // Game 1 pairs 100002 with 100008. The product stays below 140,000, well within int.
        rs.SetFieldValue("RefID2", COleVariant(kFirstId + (i * 7) % kPersons));
    });
    trans.Commit();
    db.Close();
}

// Steps through every row, touching every column; the number of rows.
long readAll(sqlite3* db, const char* sql, long parameter = 0)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    // 0 stands for "no parameter", so a query can't be given 0 as its value: ?1 would stay unbound
    // and count as NULL.
    if (parameter)
        sqlite3_bind_int64(s, 1, parameter);
    long rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        // Asking for text makes SQLite convert numbers too, and DoNotOptimize keeps the compiler
        // from dropping the reads whose results nobody uses.
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(s, c));
        ++rows;
    }
    sqlite3_finalize(s);
    return rows;
}

// Works on a connection of its own, beside the document BM_BuildTeams keeps open on the same file.
// The single transaction spares a commit per team.
void deleteTeams()
{
    CDaoDatabase db;
    db.Open(g_teamFile);
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("[Teams]"));
    CDaoTransaction trans(db);
    // Delete leaves the position on the deleted record; MoveNext is what leads on to the next one.
    for (; !rs.IsEOF(); rs.MoveNext())
        rs.Delete();
    trans.Commit();
}

void BM_BuildTeams(benchmark::State& state)
{
    CZorDoc doc;
    doc.m_bAutoDelete = false;
    doc.OnOpenDocument(g_teamFile);
    long teams = 0;
    for (auto _ : state) {
        // Emptying the table and opening the competition are preparation and stay out of the
        // measured time.
        state.PauseTiming();
        deleteTeams();
        CCompetitionsSet comp(&doc, doc.GetDatabase());
        comp.Open();
        state.ResumeTiming();
        // Builds for the record comp stands on after Open, the file's only competition.
        CTeamBuilder(&doc).BuildTeams(comp);
        state.PauseTiming();
        CDaoRecordset rs(doc.GetDatabase());
        rs.Open(dbOpenDynaset, QStringLiteral("[Teams]"));
        teams = rs.GetRecordCount();
        // The timer must be running again when the loop comes round, as the pause above covers
        // only the counting.
        state.ResumeTiming();
    }
    state.counters["teams"] = double(teams);
}
BENCHMARK(BM_BuildTeams)->Unit(benchmark::kMillisecond);

// Opening and closing the connection is inside the measured time here, while BM_BuildTeams works
// on a document already open. The rows counter comes to 2,000 players and 200 clubs plus the teams
// present.
void BM_BuildTeams_PlainRead(benchmark::State& state)
{
    long rows = 0;
    for (auto _ : state) {
        sqlite3* db = zorbench::OpenPlainReadOnly(g_teamFile);
        rows = readAll(db,
                       "SELECT P.*, C.District, C.Region FROM Persons P LEFT JOIN Clubs C ON P.ClubID = C.ID "
                       "WHERE P.ClassID = ?1",
                       kFirstId);
        rows += readAll(db, "SELECT * FROM Teams WHERE ClassID = ?1", kFirstId);
        rows += readAll(db,
                        "SELECT DISTINCT C.ID, C.Name FROM Clubs C JOIN Persons P ON P.ClubID = C.ID "
                        "WHERE P.ClassID = ?1",
                        kFirstId);
        sqlite3_close(db);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_BuildTeams_PlainRead)->Unit(benchmark::kMillisecond);

void BM_OpenDocument(benchmark::State& state)
{
    for (auto _ : state) {
        // A new document for each run, so that no run profits from what an earlier one has loaded.
        CZorDoc doc;
        doc.m_bAutoDelete = false;
        if (!doc.OnOpenDocument(g_bigFile))
            state.SkipWithError("open failed");
        doc.CloseDatabase();
    }
}
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond);

// The counter shows 25,200 rows (5,000 + 200 + 20,000) plus those of [Configuration].
void BM_OpenDocument_PlainRead(benchmark::State& state)
{
    long rows = 0;
    for (auto _ : state) {
        sqlite3* db = zorbench::OpenPlainReadOnly(g_bigFile);
        rows = readAll(db, "SELECT * FROM Configuration");
        rows += readAll(db, "SELECT * FROM Persons");
        rows += readAll(db, "SELECT * FROM Competitions");
        rows += readAll(db, "SELECT * FROM Games");
        sqlite3_close(db);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_OpenDocument_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Both files are made whichever benchmarks are chosen on the command line.
    return zorbench::RunBenchmarks<QCoreApplication>(argc, argv, [](const QString& dir) {
        makeTeamFile(dir);
        makeBigFile(dir);
    });
}
