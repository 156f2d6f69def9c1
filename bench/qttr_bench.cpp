// Q-TTR list: loading 50,000 players and looking players up by name and club,
// against reading the same file line by line without parsing.
//
//   build-*/bin/qttr_bench
//
// The list is generated once into a temporary folder (plain ".csv" and
// enciphered ".qttr"); settings point into that folder too.

#include "foundation/lists/QTTRCipher.h"
#include "foundation/lists/QTTRList.h"
#include "runtime/Program.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kPlayers = 50000;
constexpr int kLookups = 10000;

// Holds what makeFixture generates. The folder is removed when dir is destroyed, so both paths are
// good only while the fixture lives; main keeps it as a local until after printComparison.
struct Fixture
{
    QTemporaryDir dir;
    QString csv;
    QString qttr;
    std::vector<QTTRParam> probes;  // players to look up, with the club as listed
};

// A registered benchmark receives nothing but its State, so the fixture reaches it through this
// pointer, which has to be set before RunSpecifiedBenchmarks.
Fixture* g_fixture = nullptr;

quint32 g_seed = 20240601;
// Returns 0 to n - 1 from a linear congruential generator that wraps modulo 2^32. The low 8 bits
// are dropped because their periods are short: the lowest bit merely alternates. n is the divisor
// and must be above 0.
int next(int n)
{
    g_seed = g_seed * 1103515245u + 12345u;
    return int((g_seed >> 8) % quint32(n));
}

// Joins count randomly picked syllables. count must be at least 1, because the first character is
// then upper-cased; QChar::toUpper leaves a leading ß as it is.
QString word(const QStringList& parts, int count)
{
    QString w;
    for (int i = 0; i < count; ++i)
        w += parts[next(parts.size())];
    w[0] = w[0].toUpper();
    return w;
}

void makeFixture(Fixture& f)
{
    const QStringList syllables{"ber", "mül", "ler", "schä", "fer", "wag", "ner", "ko", "ch", "grö", "ß", "ha",
                                "rtm", "ann", "zi",  "mm",   "er",  "bau", "sch", "ul", "tz", "ö",   "ü"};
    QStringList clubs;
    for (int i = 0; i < 3000; ++i)
        clubs << QStringLiteral("TTC ") + word(syllables, 3) + (i % 3 == 0 ? QStringLiteral(" 1920") : QString());

    CQTTRList list;
    list.InitHeadLine(QStringLiteral("Nachname;Vorname;Verein;TTR"));
    // Ratings run from 800 to 2499. C++ leaves the order of the draws within this one call to the
    // compiler, so the fixed seed promises the same list only for the same build.
    for (int i = 0; i < kPlayers; ++i)
        list.AddEntry(word(syllables, 2 + next(3)), word(syllables, 2), clubs[next(clubs.size())],
                      QString::number(800 + next(1700)));
    list.Sort();
    f.csv = f.dir.filePath(QStringLiteral("ratings.csv"));
    f.qttr = f.dir.filePath(QStringLiteral("ratings.qttr"));
    list.Write(f.csv);
    list.WriteEncrypted(f.qttr);
    // Drawn from the list itself, so a look-up searches for a player who is there with this name
    // and club. A player may be drawn more than once.
    for (int i = 0; i < kLookups; ++i)
        f.probes.push_back(list.GetParameters(next(list.GetCount())));
}

// The baseline: every line of the file read, nothing done with it.
qint64 readLinesOnly(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    qint64 lines = 0;
    char buffer[4096];
    // The result counts the newline, so an empty line is still above 0; at the end of the file, or
    // if the open failed, the loop stops. A line over 4,095 bytes would count in pieces.
    while (file.readLine(buffer, sizeof buffer) > 0)
        ++lines;
    return lines;
}

void BM_ReadLinesWithoutParsing(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readLinesOnly(g_fixture->csv));
}
BENCHMARK(BM_ReadLinesWithoutParsing)->Unit(benchmark::kMillisecond);

// Loading only: the list of the previous round is freed outside the timing.
void BM_ReadPlainList(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<CQTTRList>();
        state.ResumeTiming();
        list->Read(g_fixture->csv);
        benchmark::DoNotOptimize(list->GetCount());
        // The list is destroyed after the pause; freeing 50,000 entries would otherwise go into
        // the load time.
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadPlainList)->Unit(benchmark::kMillisecond);

void BM_ReadEncipheredList(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<CQTTRList>();
        state.ResumeTiming();
        list->ReadEncrypted(g_fixture->qttr);
        benchmark::DoNotOptimize(list->GetCount());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadEncipheredList)->Unit(benchmark::kMillisecond);

// The share of the enciphered read that is deciphering and checking.
void BM_DecipherOnly(benchmark::State& state)
{
    QFile file(g_fixture->qttr);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const QString key = CQTTRCipher::KeyText();
    for (auto _ : state) {
        QByteArray plain;
        benchmark::DoNotOptimize(CQTTRCipher::Decipher(bytes, key, plain));
    }
}
BENCHMARK(BM_DecipherOnly)->Unit(benchmark::kMillisecond);

void BM_LookUpByNameAndClub(benchmark::State& state)
{
    CQTTRList list;
    list.Read(g_fixture->csv);
    // Summed over all rounds, hence the division by iterations times kLookups below: 3 rounds with
    // every player found give 30000 / 30000 = 1. A negative value from GetTTRValue counts as not
    // found.
    int found = 0;
    for (auto _ : state) {
        for (const QTTRParam& p : g_fixture->probes)
            found += list.GetTTRValue(p.lastName, p.firstName, p.club) >= 0;
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
    state.counters["found"] = double(found) / double(state.iterations() * kLookups);
}
BENCHMARK(BM_LookUpByNameAndClub)->Unit(benchmark::kMillisecond);

// Best of several runs, in milliseconds.
template <class F> double bestOf(int runs, F&& f)
{
    // Larger than any measured time, so the first run replaces it. The minimum is kept because
    // interruptions only add time.
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// Best time of the read alone (a fresh list each time, freed afterwards).
template <class F> double bestLoad(int runs, F&& read)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        auto list = std::make_unique<CQTTRList>();
        QElapsedTimer t;
        t.start();
        read(*list);
        // Taken while the list still exists; its destructor runs at the end of the loop body,
        // after the time is read.
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

void printComparison()
{
    const double plain = bestOf(15, [] { readLinesOnly(g_fixture->csv); });
    const double csv = bestLoad(15, [](CQTTRList& l) { l.Read(g_fixture->csv); });
    const double qttr = bestLoad(15, [](CQTTRList& l) { l.ReadEncrypted(g_fixture->qttr); });
    CQTTRList list;
    list.Read(g_fixture->csv);
    int found = 0;
    const double lookups = bestOf(5, [&] {
        for (const QTTRParam& p : g_fixture->probes)
            found += list.GetTTRValue(p.lastName, p.firstName, p.club) >= 0;
    });
    std::printf("\n%d players, file %lld bytes (.csv), %lld bytes (.qttr)\n", kPlayers, QFile(g_fixture->csv).size(),
                QFile(g_fixture->qttr).size());
    std::printf("lines read without parsing : %7.2f ms\n", plain);
    std::printf("CQTTRList::Read (.csv)     : %7.2f ms  = %.2f x the plain read\n", csv, csv / plain);
    std::printf("CQTTRList::ReadEncrypted   : %7.2f ms  = %.2f x the plain read\n", qttr, qttr / plain);
    // found covers all five runs of bestOf, hence the division by 5, which must follow the run
    // count above. 50 ms for 10,000 look-ups print as 5 us each.
    std::printf("%d look-ups by name and club: %7.2f ms  = %.2f us each (%d of %d found)\n", kLookups, lookups,
                lookups * 1000.0 / kLookups, found / 5, kLookups);
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir settings;
    // Set before the application and the program object exist, so that neither can pick up the
    // user's own settings.
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("ZOR_MACHINE_CONFIG", (settings.path() + QStringLiteral("/machine.reg")).toLocal8Bit());
    QCoreApplication app(argc, argv);
    zor::CProgram program;

    Fixture fixture;
    makeFixture(fixture);
    g_fixture = &fixture;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printComparison();
    return 0;
}
