// Separator-delimited tables: 5,000 participants imported from a file into
// an empty tournament and exported again, against plain sqlite3 inserting
// the same rows into [Persons] in one transaction. Prints the ratios at the end.
//
//   build-*/bin/delimited_bench
//
// The tournament files are copies of the template the build made
// (share/zor/Zor.zorx beside bin/); settings go to a temporary folder.

#include "exchange/DelimitedTable.h"
#include "exchange/ExcelTableParam.h"
#include "exchange/ExchangeHost.h"
#include "strings/StringUtil.h"

#include "dao/DaoDatabase.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/TourneySet.h"
#include "support/PlainSql.h"
#include "runtime/Program.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// Measures the import and export of a generated participant table through CDelimitedTable, with a
// raw sqlite3 insert as the yardstick. main redirects the settings, writes the table file once and
// then lets the benchmarks run in the order they are registered. That order matters: the first
// import pass leaves a filled tournament file behind, and the export benchmark opens that file.
// Import and raw insert start each pass from a new copy of the template made by freshFile. Each
// benchmark keeps its fastest pass in g_best, from which main computes the ratios.
constexpr int kRows = 5000;

// The measured import alone: no class has started, nothing after it, no dialogs.
class CBenchHost : public IExchangeHost
{
public:
    // None of these answers touches the document: checks and completion steps report success,
    // lists come back null and texts empty, so the host adds no noticeable time to the import.
    int ClassStatus(long, int) override { return 0; }
    void AfterImport() override {}
    void AfterMerge() override {}
    QString PlayerName(long) override { return QString(); }
    bool CreateBackup() override { return true; }
    bool HasImportBackup() override { return false; }
    bool RestoreBackup() override { return false; }
    int ChooseTable(const QString&) override { return -1; }
    bool HasCompetitions() override { return false; }
    void CompetitionParams(QList<CompetitionParam>&) override {}
    void FillCompetitionAgeGroups() override {}
    bool CheckImportedTTRValues(CZorDocument*) override { return true; }
    bool CheckImportedBirthDates(CZorDocument*) override { return true; }
    bool CompleteImportedTournament(const QList<long>&, bool) override { return true; }
    bool BuildTeamsOfCompetition(long, bool) override { return false; }
    CTTClubList* ClubList(const QString&) override { return nullptr; }
    CTTRegionList* RegionList() override { return nullptr; }
    QString FederationName(const QString&) override { return {}; }
    int CompleteImportedKoField(long) override { return kFieldCompleted; }
};

QString g_template;
QString g_dir;
QString g_csv;
// Empty until the first import pass has copied its result; that emptiness is also the flag that
// makes the copy happen once.
QString g_exported;
// Fastest pass in seconds: slot 0 import, slot 1 export, slot 2 raw insert. The huge start value
// makes std::min accept the first sample.
double g_best[3] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                    std::numeric_limits<double>::max()};

class CBenchDocument : public CZorDocument
{
public:
    // The documents here are local variables, so they must not delete themselves on closing.
    CBenchDocument() { m_bAutoDelete = false; }
    bool OpenDatabase(const QString& path) override
    {
        if (!CZorDocument::OpenDatabase(path))
            return false;
        OpenTourneySet();
        return true;
    }
};

QString freshFile(const QString& name)
{
    const QString path = QDir(g_dir).filePath(name);
    // QFile::copy refuses to overwrite, so without the removal a second pass would work on the
    // file already filled by the first.
    QFile::remove(path);
    QFile::copy(g_template, path);
    // The copy takes over the template's permissions, which may be read-only, and the row below
    // has to be written.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    CDaoDatabase db;
    db.Open(path);
    // Declared after db and therefore destroyed before it, while the database it points to still
    // exists.
    CTourneySet set(nullptr, &db);
    set.Open();
    set.AddNew();
    set.m_TourneyKind = 4;
    set.Update();
    return path;
}

struct Person
{
    QString last, first, club, cls, birth, ttr;
};

// Derives each person from the index alone, so every call gives the same list. Index 1234 gives
// Schmidt1234 (1234 % 8 = 2), TTC Ort34, Jungen 15, birth year 1984 (1950 + 34) and TTR 1334 (1000
// + 334). The appended index keeps the last names distinct.
QList<Person> people()
{
    static const char* lasts[] = {"Müller", "Meier", "Schmidt", "Özdemir", "Becker", "Weiß", "Krüger", "Lange"};
    static const char* classes[] = {"Herren",    "Damen",      "Jungen 15",   "Mädchen 15",
                                    "Jungen 13", "Mädchen 13", "Senioren 40", "Seniorinnen 40"};
    QList<Person> list;
    for (int i = 0; i < kRows; ++i)
        list << Person{QString::fromUtf8(lasts[i % 8]) + QString::number(i),
                       QStringLiteral("Vorname"),
                       QStringLiteral("TTC Ort%1").arg(i % 300),
                       QString::fromUtf8(classes[i % 8]),
                       QString::number(1950 + i % 60),
                       QString::number(1000 + i % 900)};
    return list;
}

void writeCsv()
{
    QStringList lines{QStringLiteral("Nachname;Vorname;Verein;Klasse;Geburtsjahr;TTR-Wert")};
    // Fields are joined in the order of the header; none of the generated values contains a
    // semicolon, so no quoting is needed.
    for (const Person& p : people())
        lines << QStringList{p.last, p.first, p.club, p.cls, p.birth, p.ttr}.join(u';');
    zor::WriteTextFileLines(g_csv, lines);
    CExcelTableParam param;
    // Loading first keeps the other settings as they are. The values 4 and 5 are the zero-based
    // positions of Geburtsjahr and TTR-Wert in the header above, so a changed header must be
    // followed here.
    param.Load(QStringLiteral("Participants"));
    param.m_nColumns[6] = 4;
    param.m_nColumns[7] = 5;
    param.Save(QStringLiteral("Participants"));
}

void BM_ImportParticipants(benchmark::State& state)
{
    for (auto _ : state) {
        const QString path = freshFile(QStringLiteral("import.zorx"));
        CBenchDocument doc;
        doc.OpenDatabase(path);
        CBenchHost host;
        CDelimitedTable table(&doc, host);
        table.m_bShowNotes = false;
        QElapsedTimer t;
        // The clock covers the import call alone; copying the template and opening the document
        // are already done.
        t.start();
        const int ok = table.ImportParticipants(g_csv);
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        g_best[0] = std::min(g_best[0], s);
        // Notes are not shown but still count: an import that reports success and leaves a note is
        // treated as failed.
        if (!ok || !table.GetNotes().isEmpty())
            state.SkipWithError("import failed");
        if (g_exported.isEmpty()) {
            g_exported = QDir(g_dir).filePath(QStringLiteral("exported.zorx"));
            QFile::remove(g_exported);
            QFile::copy(path, g_exported);
        }
        doc.CloseDatabase();
    }
}
BENCHMARK(BM_ImportParticipants)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_ExportParticipants(benchmark::State& state)
{
    // One open document serves all passes, while host and table are made anew for each.
    CBenchDocument doc;
    doc.OpenDatabase(g_exported);
    const QString out = QDir(g_dir).filePath(QStringLiteral("out.csv"));
    for (auto _ : state) {
        CBenchHost host;
        CDelimitedTable table(&doc, host);
        QElapsedTimer t;
        t.start();
        if (!table.ExportParticipants(out))
            state.SkipWithError("export failed");
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        g_best[1] = std::min(g_best[1], s);
    }
    doc.CloseDatabase();
}
BENCHMARK(BM_ExportParticipants)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_PlainSqliteInsert(benchmark::State& state)
{
    const QList<Person> list = people();
    for (auto _ : state) {
        const QString path = freshFile(QStringLiteral("plain.zorx"));
        QElapsedTimer t;
        // Unlike in the import, the clock here includes opening and closing the file, as well as
        // preparing and committing; the list of people is built beforehand.
        t.start();
        sqlite3* db = zorbench::OpenPlain(path, SQLITE_OPEN_READWRITE);
        // Without the explicit transaction SQLite would commit after each INSERT, and the commits
        // would dominate the time.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* p = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID, BirthDate, TTRValue, Announced) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, -1)",
                           -1, &p, nullptr);
        long id = 100001;
        for (const Person& r : list) {
            // The counter moves on here, so the binds below see the next value: the first row has
            // ID 100001, but ClubID 100103 (100002 % 300 = 102) and ClassID 100003.
            sqlite3_bind_int(p, 1, int(id++));
            const QByteArray last = r.last.toUtf8();
            // SQLite takes its own copy, because the binding survives sqlite3_reset while the byte
            // array ends with the loop pass; the literal below lasts and needs no copy.
            sqlite3_bind_text(p, 2, last.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(p, 3, "Vorname", -1, SQLITE_STATIC);
            sqlite3_bind_int(p, 4, 100001 + int(id % 300));
            sqlite3_bind_int(p, 5, 100001 + int(id % 8));
            sqlite3_bind_double(p, 6, 20000.0 + double(id % 20000));
            sqlite3_bind_int(p, 7, r.ttr.toInt());
            sqlite3_step(p);
            sqlite3_reset(p);
        }
        // sqlite3_close refuses to close a connection that still has an open statement.
        sqlite3_finalize(p);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        g_best[2] = std::min(g_best[2], s);
    }
}
BENCHMARK(BM_PlainSqliteInsert)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    g_dir = dir.path();
    // Both variables must be set before the application and CProgram exist, so that no settings
    // are looked up in the user's own folders first.
    qputenv("XDG_CONFIG_HOME", QDir(g_dir).filePath(QStringLiteral("config")).toUtf8());
    qputenv("ZOR_MACHINE_CONFIG", QDir(g_dir).filePath(QStringLiteral("machine.reg")).toUtf8());
    QCoreApplication app(argc, argv);
    zor::CProgram program;
    g_template = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/zor/Zor.zorx"));
    if (!QFile::exists(g_template)) {
        std::fprintf(stderr, "no template at %s\n", qPrintable(g_template));
        return 1;
    }
    g_csv = QDir(g_dir).filePath(QStringLiteral("persons.csv"));
    writeCsv();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%d participants (best of each)\n", kRows);
    // Seconds become milliseconds; an import of 0.2 s against an insert of 0.05 s would print
    // 200.0 ms = 4.00 x.
    std::printf("import from the file : %8.1f ms = %.2f x plain sqlite3\n", g_best[0] * 1e3, g_best[0] / g_best[2]);
    std::printf("export to a file     : %8.1f ms = %.2f x plain sqlite3 insert\n", g_best[1] * 1e3,
                g_best[1] / g_best[2]);
    std::printf("plain sqlite3 insert : %8.1f ms (one transaction)\n", g_best[2] * 1e3);
    return 0;
}
