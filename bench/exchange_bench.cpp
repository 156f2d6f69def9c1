// The federation's interface file at federation scale: one competition of
// 375 groups of four (1,500 players, 150 clubs, 2,000 games with results),
// first imported from a file written here, then exported; that own export is
// what the benchmarks import into fresh tournaments and export again. /5 is
// the same at five times the size (7,500 players, 10,000 games).
//
// The baseline inserts the rows the import wrote (every table it filled) with
// plain sqlite3 into a fresh tournament file, in one transaction. The import's
// goal is set against the CPU time of reading the same file with
// QXmlStreamReader (every attribute taken as a string) plus that insert. The
// goal's figures come from processes of their own, started after the
// benchmarks in the same run (support/ImportAlone.h): the import, the parse and
// the insert each alone, in fresh state, three rounds, the medians compared (in
// one process, the parse and insert after the benchmarks' imports cost twice
// what each costs alone). The benchmarks' own figures are CPU time of the
// benchmark's thread (the machine's load counts less than in wall time; the
// load is printed beside). Memory: the peak resident size during one import
// above the size before it (the peak is reset through /proc/self/clear_refs),
// against the file's size.
//
//   build-*/bin/exchange_bench
//   build-*/bin/exchange_bench --alone prepare|import|parse|insert dir scale  (one part, for the above)
//   ZOR_BENCH_SMALL=1 build-*/bin/exchange_bench --benchmark_filter=/1/
//   ZOR_BENCH_SCALES=1,2 build-*/bin/exchange_bench  (the sizes, in 375 groups each; for profilers)
//   ZOR_BENCH_KEEP=dir: the tournament of the last import of each size is kept there
//   (import<size>.zorx), to compare what two builds wrote

#include "support/BenchMain.h"
#include "support/BenchTemplate.h"
#include "support/ImportAlone.h"
#include "support/PlainSql.h"

#include "exchange/ExchangeHost.h"
#include "exchange/FederationImport.h"
#include "exchange/ImportTourneyRequest.h"
#include "exchange/IndivXmlExport.h"
#include "exchange/IndivXmlFile.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoRecordset.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "port/UiPort.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

#include <time.h>

namespace {

// Nothing to decide: the import's options take all competitions, every
// question its first answer (Ja: import the results). Counted, so that an
// unexpected question shows.
class CBenchPort : public zor::IUiPort
{
public:
    int MessageBox(const QString& text, const QString&, unsigned type) override
    {
        ++messages;
        last = text;
        if (qEnvironmentVariableIsSet("ZOR_BENCH_VERBOSE"))
            std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return (type & 0xf) == MB_YESNO || (type & 0xf) == MB_YESNOCANCEL ? IDYES : IDOK;
    }
    bool GetFileName(const zor::FileDialogRequest&, QString&, unsigned&) override { return false; }
    int DoModal(const QString&, QVariantMap&) override
    {
        ++dialogs;
        return IDOK;
    }
    int messages = 0;
    int dialogs = 0;
    QString last;
};

class CBenchHost : public IExchangeHost
{
public:
    explicit CBenchHost(CZorDocument* doc) : m_pDoc(doc) {}
    int ClassStatus(long, int) override { return 0; }
    void AfterImport() override {}
    void AfterMerge() override {}
    QString PlayerName(long) override { return QString(); }
    bool CreateBackup() override { return true; }
    bool HasImportBackup() override { return false; }
    bool RestoreBackup() override { return false; }
    int ChooseTable(const QString&) override { return -1; }
    bool HasCompetitions() override
    {
        CDaoRecordset rs(m_pDoc->GetDatabase());
        rs.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM [Competitions]"));
        return !rs.IsEOF();
    }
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

private:
    CZorDocument* m_pDoc;
};

class CBenchDocument : public CZorDocument
{
public:
    CBenchDocument() { m_bAutoDelete = false; }
    bool OpenDatabase(const QString& path) override
    {
        if (!CZorDocument::OpenDatabase(path))
            return false;
        OpenTourneySet();
        return true;
    }
};

QString g_dir;
CBenchPort g_port;

// CPU time of this thread, in seconds.
double threadCpu()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

QByteArray loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return "?";
    return f.readAll().split(' ').mid(0, 3).join(' ');
}

constexpr double kNone = std::numeric_limits<double>::max();

// Per size (1 or 5): the own export, the tournament it came from.
struct Sized
{
    QString ownFile;
    QString imported;
    // Wall time: import, export, plain insert.
    double best[3] = {kNone, kNone, kNone};
    // CPU time: import, parse.
    double bestCpu[2] = {kNone, kNone};
    double peakMb = 0;
    double fileMb = 0;
    int players = 0;
    int games = 0;
};
std::map<int, Sized> g_sizes;

QString freshFile(const QString& name)
{
    const QString path = QDir(g_dir).filePath(name);
    QFile::remove(path);
    QFile::copy(zorbench::TemplatePath(), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    CDaoDatabase db;
    db.Open(path);
    CTourneySet set(nullptr, &db);
    set.Open();
    set.AddNew();
    set.m_TourneyKind = TOURNEY_KIND_INDIVIDUAL;
    set.Update();
    return path;
}

QByteArray matchLine(int group, int round, int nr, int a, int b, int won, int lost)
{
    QByteArray line = "      <match group=\"Vorrunde Gruppe " + QByteArray::number(group) + " (Runde " +
                      QByteArray::number(round) + ")\" nr=\"" + QByteArray::number(nr) + "\" player-a=\"P" +
                      QByteArray::number(a) + "\" player-b=\"P" + QByteArray::number(b) +
                      "\" matches-a=\"1\" "
                      "matches-b=\"0\" sets-a=\"" +
                      QByteArray::number(won) + "\" sets-b=\"" + QByteArray::number(lost) + "\"";
    int pointsA = 0;
    int pointsB = 0;
    for (int i = 0; i < 7; ++i) {
        int sa = 0;
        int sb = 0;
        if (i < lost) {
            sa = 7;
            sb = 11;
        } else if (i < lost + won) {
            sa = 11;
            sb = 4 + i;
        }
        line += " set-a-" + QByteArray::number(i + 1) + "=\"" + QByteArray::number(sa) + "\" set-b-" +
                QByteArray::number(i + 1) + "=\"" + QByteArray::number(sb) + "\"";
        pointsA += sa;
        pointsB += sb;
    }
    return line + " games-a=\"" + QByteArray::number(pointsA) + "\" games-b=\"" + QByteArray::number(pointsB) +
           "\"/>\r\n";
}

// The file as the federation would send it: groups of four, the first two
// thirds played to their end, the rest after two rounds.
QByteArray federationFile(int scale, int& players, int& games)
{
    static const char* lasts[] = {"Müller", "Meier", "Schmidt", "Özdemir", "Becker", "Weiß", "Krüger", "Lange"};
    const int groups = 375 * scale;
    players = groups * 4;
    QByteArray f = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                   "<!DOCTYPE tournament SYSTEM \"https://example.org/dtd/TournamentPortal.dtd\">\r\n"
                   "<!-- Created by Zor2020 -->\r\n"
                   "<tournament name=\"Verbandsrangliste 2026\" start-date=\"2026-05-01\" end-date=\"2026-05-02\" "
                   "table-count=\"40\" winning-sets=\"3\" tournament-id=\"T-4711\">\r\n"
                   "  <tournament-location city=\"Bonn\" name=\"Sporthalle Nord\"/>\r\n"
                   "  <competition age-group=\"Herren\" type=\"Einzel\" start-date=\"2026-05-01 10:00\" "
                   "preliminary-round-playmode=\"Gruppen Jeder gegen jeden\" final-round-playmode=\"Einfaches "
                   "K.-o.-System\">\r\n    <players>\r\n";
    for (int i = 1; i <= players; ++i) {
        const QByteArray id = QByteArray::number(i);
        const QByteArray club = QByteArray::number(1 + i % (150 * scale));
        f += "      <player type=\"single\" id=\"P" + id + "\">\r\n        <person lastname=\"" + lasts[i % 8] + id +
             "\" firstname=\"Vorname\" birthyear=\"" + QByteArray::number(1950 + i % 60) + "\" licence-nr=\"L" + id +
             "\" club-nr=\"" + club + "\" club-name=\"TTC Ort" + club + "\" club-federation-nickname=\"WTTV\" ttr=\"" +
             QByteArray::number(1000 + (i * 37) % 1200) + "\" sex=\"1\" internal-nr=\"N" + id +
             "\"/>\r\n      </player>\r\n";
    }
    f += "    </players>\r\n    <matches>\r\n";
    games = 0;
    // Rounds of four: 1-4, 2-3 / 1-3, 4-2 / 1-2, 3-4.
    static const int pairs[3][4] = {{0, 3, 1, 2}, {0, 2, 3, 1}, {0, 1, 2, 3}};
    for (int g = 1; g <= groups; ++g) {
        const int first = (g - 1) * 4 + 1;
        const int rounds = g <= groups * 2 / 3 ? 3 : 2;
        for (int r = 0; r < rounds; ++r) {
            f += matchLine(g, r + 1, 2 * r + 1, first + pairs[r][0], first + pairs[r][1], 3, 1);
            f += matchLine(g, r + 1, 2 * r + 2, first + pairs[r][2], first + pairs[r][3], 3, 2);
            games += 2;
        }
    }
    return f + "    </matches>\r\n  </competition>\r\n</tournament>\r\n";
}

int importInto(const QString& tournament, const QString& file)
{
    CBenchDocument doc;
    doc.OpenDatabase(tournament);
    CBenchHost host(&doc);
    const int ok = CFederationImport(&doc, host).Run(file);
    doc.CloseDatabase();
    return ok;
}

bool exportFrom(const QString& tournament, const QString& file)
{
    CBenchDocument doc;
    doc.OpenDatabase(tournament);
    // The first stages: later ones are written inside their block.
    QList<long> firsts;
    QList<long> later;
    {
        CDaoRecordset rs(doc.GetDatabase());
        rs.Open(dbOpenSnapshot, QStringLiteral("SELECT ID, NextCompID FROM Competitions ORDER BY ID"));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            firsts << rs.GetFieldValue(0).ToLong();
            if (rs.GetFieldValue(1).vt != VT_NULL)
                later << rs.GetFieldValue(1).ToLong();
        }
    }
    for (long id : std::as_const(later))
        firsts.removeAll(id);
    CIndivXmlFile xml(&doc);
    const bool ok = CIndivXmlExport(xml).ExportFile(file, firsts, 0);
    doc.CloseDatabase();
    return ok;
}

long residentKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The sizes, in 375 groups each: 1 and 5; ZOR_BENCH_SMALL=1 the first only,
// ZOR_BENCH_SCALES a list of its own ("1,2": a profiler's run).
QList<int> benchScales()
{
    if (qEnvironmentVariableIsSet("ZOR_BENCH_SMALL"))
        return {1};
    QList<int> scales;
    for (const QByteArray& item : qgetenv("ZOR_BENCH_SCALES").split(',')) {
        const int scale = item.trimmed().toInt();
        if (scale >= 1 && scale <= 20 && !scales.contains(scale))
            scales << scale;
    }
    return scales.isEmpty() ? QList<int>{1, 5} : scales;
}

void prepare(const QString& dir)
{
    g_dir = dir;
    CRegistry().WriteProfileInt(QStringLiteral("Click-TT"), QStringLiteral("CheckCompetitions"), 0);
    for (int scale : benchScales()) {
        Sized& s = g_sizes[scale];
        const QString source = QDir(dir).filePath(QStringLiteral("federation%1.xml").arg(scale));
        QFile out(source);
        out.open(QIODevice::WriteOnly);
        out.write(federationFile(scale, s.players, s.games));
        out.close();
        s.imported = freshFile(QStringLiteral("imported%1.zorx").arg(scale));
        QElapsedTimer t;
        t.start();
        if (!importInto(s.imported, source))
            std::fprintf(stderr, "the federation's file was not imported: %s\n", qPrintable(g_port.last));
        std::fprintf(stderr, "scale %d: federation's file imported in %.1f s\n", scale, t.nsecsElapsed() / 1e9);
        {
            CDaoDatabase db;
            db.Open(s.imported);
            for (const char* table : {"Persons", "CompPlayers", "SubCompetitions", "Games"}) {
                CDaoRecordset rs(&db);
                rs.Open(dbOpenSnapshot, QStringLiteral("SELECT Count(*) FROM %1").arg(QLatin1String(table)));
                std::fprintf(stderr, "  %s: %ld\n", table, long(rs.GetFieldValue(0).ToLong()));
            }
        }
        s.ownFile = QDir(dir).filePath(QStringLiteral("own%1.xml").arg(scale));
        if (!exportFrom(s.imported, s.ownFile))
            std::fprintf(stderr, "the own export failed\n");
        s.fileMb = QFileInfo(s.ownFile).size() / (1024.0 * 1024.0);
    }
}

void BM_Import(benchmark::State& state)
{
    if (!g_sizes.count(int(state.range(0)))) {
        state.SkipWithError("size not prepared");
        return;
    }
    Sized& s = g_sizes[int(state.range(0))];
    for (auto _ : state) {
        const QString path = freshFile(QStringLiteral("import.zorx"));
        g_port.messages = g_port.dialogs = 0;
        const long before = residentKb("VmRSS");
        resetPeak();
        QElapsedTimer t;
        t.start();
        const double cpu = threadCpu();
        const int ok = importInto(path, s.ownFile);
        s.bestCpu[0] = std::min(s.bestCpu[0], threadCpu() - cpu);
        const double secs = t.nsecsElapsed() / 1e9;
        s.peakMb = std::max(s.peakMb, (residentKb("VmHWM") - before) / 1024.0);
        state.SetIterationTime(secs);
        s.best[0] = std::min(s.best[0], secs);
        if (!ok)
            state.SkipWithError("import failed");
        if (const QString keep = qEnvironmentVariable("ZOR_BENCH_KEEP"); !keep.isEmpty()) {
            const QString kept = QDir(keep).filePath(QStringLiteral("import%1.zorx").arg(state.range(0)));
            QFile::remove(kept);
            QFile::copy(path, kept);
        }
        state.counters["questions"] = g_port.messages + g_port.dialogs;
    }
}

void BM_Export(benchmark::State& state)
{
    if (!g_sizes.count(int(state.range(0)))) {
        state.SkipWithError("size not prepared");
        return;
    }
    Sized& s = g_sizes[int(state.range(0))];
    const QString out = QDir(g_dir).filePath(QStringLiteral("again.xml"));
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const bool ok = exportFrom(s.imported, out);
        const double secs = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(secs);
        s.best[1] = std::min(s.best[1], secs);
        if (!ok)
            state.SkipWithError("export failed");
    }
}

// Every row of the tables the import fills, read from the imported tournament.
struct TableRows
{
    QByteArray insert;
    std::vector<std::vector<sqlite3_value*>> rows;
};

std::vector<TableRows> readImportedRows(const QString& path)
{
    std::vector<TableRows> tables;
    sqlite3* db = zorbench::OpenPlain(path, SQLITE_OPEN_READONLY);
    for (const char* table :
         {"Classes", "Competitions", "SubCompetitions", "Clubs", "Persons", "CompPlayers", "Games"}) {
        TableRows t;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, (QByteArray("SELECT * FROM ") + table).constData(), -1, &st, nullptr);
        const int n = sqlite3_column_count(st);
        QByteArrayList names;
        QByteArrayList marks;
        for (int i = 0; i < n; ++i) {
            names << QByteArray("[") + sqlite3_column_name(st, i) + "]";
            marks << "?";
        }
        t.insert = QByteArray("INSERT INTO ") + table + " (" + names.join(',') + ") VALUES (" + marks.join(',') + ")";
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<sqlite3_value*> row;
            for (int i = 0; i < n; ++i)
                row.push_back(sqlite3_value_dup(sqlite3_column_value(st, i)));
            t.rows.push_back(std::move(row));
        }
        sqlite3_finalize(st);
        tables.push_back(std::move(t));
    }
    sqlite3_close(db);
    return tables;
}

// Every row into a fresh tournament file (path) with plain sqlite3, one transaction.
bool plainInsert(const QString& path, const std::vector<TableRows>& tables)
{
    sqlite3* db = zorbench::OpenPlain(path, SQLITE_OPEN_READWRITE);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    bool ok = true;
    for (const TableRows& table : tables) {
        sqlite3_stmt* p = nullptr;
        sqlite3_prepare_v2(db, table.insert.constData(), -1, &p, nullptr);
        for (const auto& row : table.rows) {
            for (size_t i = 0; i < row.size(); ++i)
                sqlite3_bind_value(p, int(i + 1), row[i]);
            ok = ok && sqlite3_step(p) == SQLITE_DONE;
            sqlite3_reset(p);
        }
        sqlite3_finalize(p);
    }
    ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    sqlite3_close(db);
    return ok;
}

void freeRows(std::vector<TableRows>& tables)
{
    for (TableRows& table : tables) {
        for (auto& row : table.rows) {
            for (sqlite3_value* v : row)
                sqlite3_value_free(v);
        }
    }
}

// The file read and parsed with QXmlStreamReader, every attribute's value
// taken as a string (what any reader of the file does at least); the
// elements seen, 0 when the file is not well-formed.
long plainParse(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QXmlStreamReader xml(file.readAll());
    long elements = 0;
    qsizetype chars = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        ++elements;
        for (const QXmlStreamAttribute& a : xml.attributes())
            chars += a.value().toString().size();
    }
    benchmark::DoNotOptimize(chars);
    return xml.hasError() ? 0 : elements;
}

void BM_PlainSqliteInsert(benchmark::State& state)
{
    if (!g_sizes.count(int(state.range(0)))) {
        state.SkipWithError("size not prepared");
        return;
    }
    Sized& s = g_sizes[int(state.range(0))];
    std::vector<TableRows> tables = readImportedRows(s.imported);
    for (auto _ : state) {
        const QString path = freshFile(QStringLiteral("plain.zorx"));
        QElapsedTimer t;
        t.start();
        const bool ok = plainInsert(path, tables);
        const double secs = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(secs);
        s.best[2] = std::min(s.best[2], secs);
        if (!ok)
            state.SkipWithError("plain insert failed");
    }
    freeRows(tables);
}

// The parse of the own file, in CPU time (the goal's figures: support/ImportAlone.h).
void BM_PlainParse(benchmark::State& state)
{
    if (!g_sizes.count(int(state.range(0)))) {
        state.SkipWithError("size not prepared");
        return;
    }
    Sized& s = g_sizes[int(state.range(0))];
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const double cpu = threadCpu();
        const bool ok = plainParse(s.ownFile) > 0;
        const double used = threadCpu() - cpu;
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        s.bestCpu[1] = std::min(s.bestCpu[1], used);
        state.counters["cpu_ms"] = used * 1e3;
        if (!ok)
            state.SkipWithError("plain parse failed");
    }
}

// CPU time of the whole process, in ms.
double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// One part of the goal's measurement in this process (support/ImportAlone.h): the files of a
// scale written into dir (prepare), or one part timed alone, its CPU printed.
int alonePart(int argc, char** argv)
{
    const QString part = QString::fromLatin1(argv[2]);
    const QString dir = QString::fromLocal8Bit(argv[3]);
    const int scale = std::atoi(argv[4]);
    zorbench::UseOwnSettings(QDir(dir).filePath(QStringLiteral("settings-") + part));
    QCoreApplication app(argc, argv);
    zor::CProgram program;
    zor::ProgramPart<zor::IUiPort> portInFront(&g_port);
    g_dir = dir;
    CRegistry().WriteProfileInt(QStringLiteral("Click-TT"), QStringLiteral("CheckCompetitions"), 0);
    const QString own = QDir(dir).filePath(QStringLiteral("own%1.xml").arg(scale));
    const QString imported = QDir(dir).filePath(QStringLiteral("imported%1.zorx").arg(scale));
    bool ok = false;
    double cpu = 0;
    if (part == QLatin1String("prepare")) {
        const QString source = QDir(dir).filePath(QStringLiteral("federation%1.xml").arg(scale));
        QFile out(source);
        int players = 0;
        int games = 0;
        ok = out.open(QIODevice::WriteOnly) && out.write(federationFile(scale, players, games)) > 0;
        out.close();
        freshFile(QFileInfo(imported).fileName());
        ok = ok && importInto(imported, source) && exportFrom(imported, own);
    } else {
        // Two rounds, the second timed: the first warms code, heap and file cache for each part alike
        // (a first round in a fresh process costs more, the short parse most).
        std::vector<TableRows> tables;
        if (part == QLatin1String("insert"))
            tables = readImportedRows(imported);
        for (int round = 0; round < 2; ++round) {
            const QString path = part == QLatin1String("parse")
                                     ? QString()
                                     : freshFile(QStringLiteral("alone-%1-%2.zorx").arg(part).arg(round));
            const double cpu0 = processCpuMs();
            if (part == QLatin1String("import"))
                ok = importInto(path, own) != 0;
            else if (part == QLatin1String("parse"))
                ok = plainParse(own) > 0;
            else if (part == QLatin1String("insert"))
                ok = plainInsert(path, tables);
            cpu = processCpuMs() - cpu0;
            if (!ok)
                break;
        }
        freeRows(tables);
    }
    if (!ok) {
        std::fprintf(stderr, "%s failed: %s\n", argv[2], qPrintable(g_port.last));
        return 1;
    }
    std::printf("cpu_ms %.3f\n", cpu);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && !std::strcmp(argv[1], "--alone"))
        return alonePart(argc, argv);
    for (const auto& [name, run] : {std::pair{"BM_Import", &BM_Import}, std::pair{"BM_Export", &BM_Export},
                                    std::pair{"BM_PlainSqliteInsert", &BM_PlainSqliteInsert}}) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, run);
        for (int scale : benchScales())
            b->Arg(scale);
        b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
    }
    benchmark::internal::Benchmark* plain = benchmark::RegisterBenchmark("BM_PlainParse", &BM_PlainParse);
    for (int scale : benchScales())
        plain->Arg(scale);
    plain->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
    const QByteArray loadBefore = loadAverage();
    const int rc = zorbench::RunBenchmarks<QCoreApplication>(argc, argv, prepare, &g_port);
    std::printf("\nload (1, 5, 15 min) before the run: %s, after: %s\n", loadBefore.constData(),
                loadAverage().constData());
    for (const auto& [scale, s] : g_sizes) {
        const double fileMb = s.fileMb;
        std::printf("\n%d players, %d games, own file %.1f MB (best of each)\n", s.players, s.games, fileMb);
        if (s.best[0] != kNone)
            std::printf("import of the own file : %8.1f ms, CPU %.1f ms\n", s.best[0] * 1e3, s.bestCpu[0] * 1e3);
        if (s.best[1] != kNone)
            std::printf("export                 : %8.1f ms\n", s.best[1] * 1e3);
        if (s.best[2] != kNone)
            std::printf("plain sqlite3 insert   : %8.1f ms (the imported rows, one transaction)\n", s.best[2] * 1e3);
        if (s.bestCpu[1] != kNone)
            std::printf("parse (QXmlStreamReader): CPU %.1f ms\n", s.bestCpu[1] * 1e3);
        if (s.peakMb > 0)
            std::printf("import peak memory     : %8.1f MB above the start = %.1f x the file\n", s.peakMb,
                        fileMb > 0 ? s.peakMb / fileMb : 0.0);
    }
    // The goal: each part alone, in a process of its own, medians of three rounds.
    QTemporaryDir alone;
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    for (int scale : benchScales()) {
        const QString dir = QDir(alone.path()).filePath(QString::number(scale));
        QDir().mkpath(dir);
        const zorbench::ImportAlone m = zorbench::MeasureImportAlone(self, dir, scale, 3);
        std::printf("\n%d players, each part alone in a process of its own (median of 3 rounds, CPU), load %s\n",
                    375 * 4 * scale, loadAverage().constData());
        if (!m.ok) {
            std::printf("not measured: %s\n", qPrintable(m.why));
            continue;
        }
        std::printf("import                 : %8.1f ms (%.1f-%.1f)\n", m.import.Median(), m.import.Min(),
                    m.import.Max());
        std::printf("parse                  : %8.1f ms (%.1f-%.1f)\n", m.parse.Median(), m.parse.Min(), m.parse.Max());
        std::printf("plain insert           : %8.1f ms (%.1f-%.1f)\n", m.insert.Median(), m.insert.Min(),
                    m.insert.Max());
        const zorbench::Ratio r = zorbench::RatioOf(m.import, m.baseline);
        std::printf("import / (parse + insert) = %.1f x ± %.1f (goal 10 x): %s\n", r.value, r.spread,
                    zorbench::VerdictText(zorbench::Judge(r, 10)));
    }
    return rc;
}
