// The Swiss pairing search on plain data (the draw reads its met pairs once
// and then touches no database), printed, not a test:
//
//   build/bin/swiss_bench
//
// 1. The next round of 200 entrants after 8 rounds played with random
//    results: score-group layout and search, best of 20. Target under 100 ms.
// 2. 128 entrants after 7 rounds whose met pairs leave no repeat-free round
//    (the 7 rounds plus a block of 9 entrants that met everybody outside it,
//    placed last in the positions): the answer must come within the time
//    bound + 1 s.
// Both inputs also go through a brute-force check (pair the lowest free
// position with every possible opponent in turn, recursively) so the ratio
// shows; the brute force gives up after 10 s.
// 3. The next round of 1,000 and of 2,000 entrants after 3 rounds: the whole
//    pairing (possible pairs, matching, candidate order, search) must end
//    within the time bound.
//
// 4. The worst round of 5,000 and 25,000 entrants: rounds 1 to 4 (the first,
//    one score group without met pairs, is the worst), each timed. The former
//    search, which listed n - 1 opponents per position, took 1,528 ms and
//    138 MB at 5,000 (docs/BENCHMARKS.md); its pairings are held as recorded
//    cases by SwissPairingTest. The peak memory of the process after each is
//    printed.
//
//   build/bin/swiss_bench 2000 [runs]
//
// runs only the third part for that many entrants (a stage of its own seed),
// the given number of times (default 5), and prints each time, the best and
// the median: the form to compare instruction counts (valgrind) or loaded runs.

#include "drawfields/FieldTypes.h"
#include "drawfields/SwissPairing.h"
#include "runtime/Random.h"

#include <sys/resource.h>

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <functional>

using namespace zor::swiss;

namespace {

struct Stage
{
    QList<long> ids;
    QHash<long, int> wins;
    CMetPairs met;
};

QList<Slot> Layout(const Stage& s)
{
    QList<Ranked> ranked;
    for (long id : s.ids)
        ranked.append({id, s.wins.value(id)});
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.wins > b.wins; });
    QList<Slot> pos;
    CSwissPairing::LayOutScoreGroups(ranked, int(s.ids.size() + 1) / 2 * 2, CSwissPairing::PlaceAtRandom, pos);
    for (int i = 0; i < pos.size(); ++i)
        pos[i].rank = i + 1;
    return pos;
}

Stage Played(int n, int rounds)
{
    Stage s;
    for (long id = 1; id <= n; ++id) {
        s.ids.append(id);
        s.wins[id] = 0;
    }
    for (int r = 0; r < rounds; ++r) {
        const SearchResult found = CSwissPairing::FindPairings(Layout(s), s.met);
        if (found.outcome != PairingOutcome::Found) {
            std::fprintf(stderr, "round %d could not be drawn\n", r + 1);
            break;
        }
        for (int k = 0; k + 1 < found.positions.size(); k += 2) {
            const long a = found.positions[k].participant;
            const long b = found.positions[k + 1].participant;
            s.met.Add(a, b);
            ++s.wins[b == zor::draw::kJoker || zor::Rand() % 2 ? a : b];
        }
    }
    return s;
}

// Whether a repeat-free pairing exists, by trying every pairing in turn.
struct BruteForce
{
    bool answered = false;
    bool feasible = false;
    long long steps = 0;
    double ms = 0;
};

BruteForce BruteForceCheck(const QList<Slot>& pos, const CMetPairs& met, qint64 giveUpMs)
{
    BruteForce out;
    const int n = int(pos.size());
    std::vector<char> placed(n, 0);
    QElapsedTimer clock;
    clock.start();
    bool stop = false;
    std::function<bool()> rec = [&]() -> bool {
        int f = 0;
        while (f < n && placed[f])
            ++f;
        if (f == n)
            return true;
        placed[f] = 1;
        for (int q = f + 1; q < n && !stop; ++q) {
            if (placed[q] || met.Met(pos[f].participant, pos[q].participant))
                continue;
            if (++out.steps % 65536 == 0 && clock.elapsed() > giveUpMs)
                stop = true;
            placed[q] = 1;
            const bool ok = rec();
            placed[q] = 0;
            if (ok) {
                placed[f] = 0;
                return true;
            }
        }
        placed[f] = 0;
        return false;
    };
    out.feasible = rec();
    out.answered = !stop;
    out.ms = clock.nsecsElapsed() / 1e6;
    return out;
}

void PrintBruteForce(const BruteForce& b)
{
    if (b.answered)
        std::printf("  brute force: %s after %.2f ms (%lld steps)\n", b.feasible ? "feasible" : "no repeat-free round",
                    b.ms, b.steps);
    else
        std::printf("  brute force: no answer after %.0f ms (%lld steps), gave up\n", b.ms, b.steps);
}

long PeakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// The fourth part: rounds 1 to 4 of n entrants.
void WorstRound(int n)
{
    zor::SRand(20261215u + unsigned(n));
    Stage s;
    for (long id = 1; id <= n; ++id) {
        s.ids.append(id);
        s.wins[id] = 0;
    }
    double worstNow = 0;
    for (int r = 0; r < 4; ++r) {
        const QList<Slot> pos = Layout(s);
        QElapsedTimer t;
        t.start();
        const SearchResult now = CSwissPairing::FindPairings(pos, s.met);
        const double msNow = t.nsecsElapsed() / 1e6;
        worstNow = std::max(worstNow, msNow);
        std::printf("  %d entrants, round %d: now %.1f ms (peak %ld MB so far)", n, r + 1, msNow, PeakMegabytes());
        std::printf("%s\n", now.cutByLimit ? ", cut by a bound" : "");
        if (now.outcome != PairingOutcome::Found)
            break;
        for (int k = 0; k + 1 < now.positions.size(); k += 2) {
            const long a = now.positions[k].participant;
            const long b = now.positions[k + 1].participant;
            s.met.Add(a, b);
            ++s.wins[b == zor::draw::kJoker || zor::Rand() % 2 ? a : b];
        }
    }
    std::printf("  %d entrants: worst round now %.1f ms (target under 200 ms)\n", n, worstNow);
}

}  // namespace

// The third part alone: runs pairings of the next round of n entrants.
int LargeOnly(int n, int runs)
{
    zor::SRand(20261214u + unsigned(n));
    const SearchLimits limits;
    const Stage s = Played(n, 3);
    const QList<Slot> pos = Layout(s);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const SearchResult r = CSwissPairing::FindPairings(pos, s.met, limits);
        times.push_back(t.nsecsElapsed() / 1e6);
        std::printf("next round of %d entrants after 3 rounds: whole pairing %.2f ms: %s%s, %ld steps\n", n,
                    times.back(), r.outcome == PairingOutcome::Found ? "found" : "none",
                    r.cutByLimit ? ", cut by a bound" : "", r.steps);
    }
    std::sort(times.begin(), times.end());
    std::printf("%d entrants: best %.2f ms, median %.2f ms of %d\n", n, times.front(), times[times.size() / 2], runs);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc > 1)
        return LargeOnly(std::atoi(argv[1]), argc > 2 ? std::max(1, std::atoi(argv[2])) : 5);
    zor::SRand(20261213);
    const SearchLimits limits;  // the defaults: 100000 pairings, 5 s

    {
        const Stage s = Played(200, 8);
        double best = 1e9;
        SearchResult last;
        for (int i = 0; i < 20; ++i) {
            QElapsedTimer t;
            t.start();
            const QList<Slot> pos = Layout(s);
            last = CSwissPairing::FindPairings(pos, s.met, limits);
            best = std::min(best, t.nsecsElapsed() / 1e6);
        }
        std::printf("next round of 200 entrants after 8 rounds: best %.2f ms (target under 100 ms), %s, "
                    "%ld complete pairings, %ld steps%s\n",
                    best, last.outcome == PairingOutcome::Found ? "found" : "none", last.completePairings, last.steps,
                    last.cutByLimit ? ", cut by a bound" : "");
        PrintBruteForce(BruteForceCheck(Layout(s), s.met, 10000));
    }

    {
        Stage s = Played(128, 7);
        for (long a = 120; a <= 128; ++a)
            for (long b = 1; b < 120; ++b)
                s.met.Add(a, b);
        QList<Slot> pos;
        for (long id : s.ids)
            pos.append(Slot{id, s.wins.value(id), id});
        QElapsedTimer t;
        t.start();
        const SearchResult r = CSwissPairing::FindPairings(pos, s.met, limits);
        std::printf("128 entrants after 7 rounds, no repeat-free round: answered in %.2f ms (bound %lld ms + 1 s): %s, "
                    "%ld steps\n",
                    t.nsecsElapsed() / 1e6, (long long)limits.maxMillis,
                    r.outcome == PairingOutcome::Found ? "found (wrong)" : "no repeat-free round", r.steps);
        PrintBruteForce(BruteForceCheck(pos, s.met, 10000));
    }

    for (int n : {1000, 2000}) {
        const Stage s = Played(n, 3);
        const QList<Slot> pos = Layout(s);
        QElapsedTimer t;
        t.start();
        const SearchResult r = CSwissPairing::FindPairings(pos, s.met, limits);
        std::printf("next round of %d entrants after 3 rounds: whole pairing %.2f ms (bound %lld ms): %s%s%s, "
                    "%ld complete pairings, %ld steps\n",
                    n, t.nsecsElapsed() / 1e6, (long long)limits.maxMillis,
                    r.outcome == PairingOutcome::Found ? "found" : "none", r.cutByLimit ? ", cut by a bound" : "",
                    r.fromMatching ? ", the matching taken" : "", r.completePairings, r.steps);
    }
    std::printf("worst round:\n");
    WorstRound(5000);
    WorstRound(25000);
    return 0;
}
