// The separated draw of a whole field: 128 entrants of 40 clubs in 10
// districts and 3 regions into a bracket of 128, separated by club, district
// and region. Prints the best time of a draw and the share of it that
// SQLite's statements took (measured with SQLite's own profile callback, so
// the share is an upper bound: it also counts the time between the steps of
// a statement).
//
//   build-*/bin/draw_bench
//
// Target: under 50 ms per draw.

#include "support/BenchTemplate.h"
#include "support/PlainSql.h"
#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "document/ZorDoc.h"
#include "drawfields/CompField.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "runtime/Random.h"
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
#include <cstring>
#include <limits>

namespace {

// Times repeated draws of one competition and splits off the part spent in SQLite. main copies the
// template and buildFile fills it with clubs, persons and entrants by plain SQL; BM_SeparatedDraw
// then opens that file as a document. Each pass draws into a new BracketField, which keeps its
// positions in memory, while the profile callback adds up statement times in g_sqlNanos. The
// fastest pass leaves its time, SQL share and query count in globals that main prints after the
// run.
constexpr int kEntrants = 128;
constexpr int kClubs = 40;
constexpr int kDistricts = 10;
constexpr int kRegions = 3;

QString g_path;
double g_best = std::numeric_limits<double>::max();
double g_bestSqlShare = 0;
qint64 g_sqlNanos = 0;
int g_queries = 0;

// SQLite calls this when a statement finishes; for this event the last argument points to the
// elapsed nanoseconds. The sum keeps growing until the benchmark resets it before a draw.
int profile(unsigned type, void*, void*, void* nanos)
{
    if (type == SQLITE_TRACE_PROFILE)
        g_sqlNanos += *static_cast<sqlite3_int64*>(nanos);
    return 0;
}

// The file's text collation, as far as inserting rows needs it.

// A bracket: areas spread so that consecutive positions of an area fall
// into different halves, quarters and so on.
class BracketField : public CCompField
{
public:
    explicit BracketField(CZorDoc* doc) : CCompField(doc) { m_fieldKind = PLAY_MODE_KO; }
    bool OpenForQualifiers(const QList<GroupData>&) override { return false; }
    bool Open(long comp, IDrawList* list) override
    {
        m_compID = comp;
        m_pPosList = list;
        if (ReadCompetition() < 0)
            return false;
        // The bracket has as many positions as buildFile enters players, so a complete draw leaves
        // none free.
        CreatePositions(kEntrants);
        return true;
    }
    // Numbers the positions from 1 and builds m_order, the zero-based sequence in which
    // ReserveArea hands them out. The sequence reverses the bits of a counter: for 8 positions it
    // is 0, 4, 2, 6, 1, 5, 3, 7, so neighbours in it lie in opposite halves.
    void CreatePositions(int count) override
    {
        m_positions.clear();
        for (int i = 0; i < count; ++i) {
            FieldElem e;
            e.position = i + 1;
            m_positions << e;
        }
        m_order.clear();
        int bits = 0;
        // Finds the smallest power of two that holds count: 128 gives 7 bits, 6 gives 3.
        while ((1 << bits) < count)
            ++bits;
        for (int i = 0; i < (1 << bits); ++i) {
            int r = 0;
            // Bit b moves to the mirrored place: with 3 bits, 3 (011) becomes 6 (110).
            for (int b = 0; b < bits; ++b)
                if (i & (1 << b))
                    r |= 1 << (bits - 1 - b);
            // If count is no power of two, the mirrored values beyond the end are dropped; 6
            // positions give 0, 4, 2, 1, 5, 3.
            if (r < count)
                m_order << r;
        }
    }
    void LoadPositions() override {}
    void SavePositions() override {}
    bool WriteSubCompetitions() override { return false; }
    bool CreateMatches() override { return false; }
    bool FillFromPreviousStage() override { return false; }
    // Marks up to count empty positions in the half-open range from first to end with an area
    // code, and lowers free by one for each. Returns true if all found a place; on false, those
    // already marked stay marked. In an empty bracket of 8, the range 4 to 8 is filled in the
    // order 4, 6, 5, 7, so a part of the bracket is spread as well.
    bool ReserveArea(long code, long count, const QString& name, int& free, int first, int end) override
    {
        // An end of zero or less stands for the whole rest of the bracket.
        end = end <= 0 ? GetPosCount() : end;
        for (int o : m_order) {
            if (count <= 0)
                break;
            if (o < first || o >= end || m_positions[o].participant != zor::draw::kEmpty)
                continue;
            FieldElem& p = m_positions[o];
            // The code makes the position count as taken for later calls; the name goes to the
            // club, the district or, for any other code, the region.
            p.participant = code;
            (code == zor::draw::kClubArea ? p.club : code == zor::draw::kDistrictArea ? p.district : p.region) = name;
            --free;
            --count;
        }
        return count <= 0;
    }

private:
    QList<int> m_order;
};

void buildFile()
{
    QString sql = QStringLiteral("BEGIN;INSERT INTO Configuration (Version, TourneyKind) VALUES ('12.0.0.0', %1);"
                                 "INSERT INTO Competitions (ID, Name, CompType, PlayMode, WinSets, ParticipCnt) "
                                 "VALUES (1, 'Herren', 0, 0, 3, %2);")
                      .arg(QString::number(TOURNEY_KIND_INDIVIDUAL), QString::number(kEntrants));
    for (int c = 1; c <= kClubs; ++c) {
        // The region follows from the district, so clubs of one district share a region: club 27
        // lies in Kreis 7 and Bezirk 1. Each district gets four clubs.
        const int district = c % kDistricts;
        sql += QStringLiteral("INSERT INTO Clubs (ID, Name, District, Region) VALUES (%1, 'Verein %1', 'Kreis %2', "
                              "'Bezirk %3');")
                   .arg(QString::number(c), QString::number(district), QString::number(district % kRegions));
    }
    // Clubs of different sizes: 128 entrants, the first clubs larger.
    for (int i = 0; i < kEntrants; ++i) {
        // The first 48 entrants give clubs 1 to 12 four players each. The other 80 go round clubs
        // 13 to 40, so clubs 13 to 36 get three and clubs 37 to 40 get two.
        const int club = 1 + (i < 48 ? i / 4 : 12 + (i - 48) % 28);
        sql += QStringLiteral("INSERT INTO Persons (ID, Name, ClubID) VALUES (%1, 'P%1', %2);"
                              "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, Present, OnWaitingList) "
                              "VALUES (%1, 'P%1', %1, 1, -1, 0);")
                   .arg(QString::number(1000 + i), QString::number(club));
    }
    sql += QStringLiteral("COMMIT;");
    sqlite3* db = zorbench::OpenPlain(g_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    char* err = nullptr;
    // A failing statement stops the script before COMMIT, and closing the connection then rolls
    // back what was inserted. The message is allocated by SQLite and must be released with
    // sqlite3_free.
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err);
        sqlite3_free(err);
    }
    sqlite3_close(db);
}

void BM_SeparatedDraw(benchmark::State& state)
{
    CZorDoc doc;
    doc.m_bAutoDelete = false;
    if (!doc.OnOpenDocument(g_path)) {
        state.SkipWithError("cannot open the file");
        return;
    }
    CRegistry reg;
    reg.WriteProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("Dependence"),
                        zor::draw::kSeparateDistricts | zor::draw::kSeparateRegions);
    sqlite3* handle = doc.GetDatabase()->GetConnection().Handle();
    // Hooked to the document's own connection, so statements run on other connections are not
    // counted.
    sqlite3_trace_v2(handle, SQLITE_TRACE_PROFILE, profile, nullptr);
    // Seeded once before the loop, so the random sequence runs on from draw to draw instead of
    // starting over.
    zor::SRand(1);
    for (auto _ : state) {
        BracketField field(&doc);
        field.Open(1, nullptr);
        // Reset after Open, so the statements that read the competition do not count towards the
        // draw.
        g_sqlNanos = 0;
        QElapsedTimer t;
        t.start();
        const bool ok = field.DrawWithSeparation(COMP_TYPE_SINGLES);
        const qint64 total = t.nsecsElapsed();
        if (!ok) {
            std::fprintf(stderr, "queries run: %s\n", qPrintable(field.Draw().QueriesRun().join(QLatin1Char(' '))));
            state.SkipWithError("the draw failed");
            break;
        }
        const double s = double(total) / 1e9;
        state.SetIterationTime(s);
        // Share and query count are taken along with the time, so the three printed figures belong
        // to the same draw. 12 ms of SQL in a draw of 30 ms is a share of 0.4, printed as 40 %.
        if (s < g_best) {
            g_best = s;
            g_bestSqlShare = double(g_sqlNanos) / double(total);
            g_queries = int(field.Draw().QueriesRun().size());
        }
    }
    // An empty mask and a null callback switch the profiling off before the document closes.
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    doc.OnCloseDocument();
}
BENCHMARK(BM_SeparatedDraw)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    // Declared first and so destroyed last: the folder is removed after program and app are gone.
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", QDir(dir.path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("ZOR_MACHINE_CONFIG", QDir(dir.path()).filePath(QStringLiteral("machine.reg")).toUtf8());
    QCoreApplication app(argc, argv);
    zor::CProgram program;
    g_path = QDir(dir.path()).filePath(QStringLiteral("Draw.zorx"));
    QFile::copy(zorbench::TemplatePath(), g_path);
    QFile::setPermissions(g_path, QFile::ReadOwner | QFile::WriteOwner);
    // Needs the writable copy of the template, whose tables it fills, and must be done before the
    // benchmark opens the file.
    buildFile();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nseparated draw of %d entrants (%d clubs, %d districts, %d regions) into %d positions\n", kEntrants,
                kClubs, kDistricts, kRegions, kEntrants);
    std::printf("best: %.2f ms, of which SQLite statements %.0f %% (%d stored queries); target under 50 ms\n",
                g_best * 1e3, g_bestSqlShare * 100.0, g_queries);
    return 0;
}
