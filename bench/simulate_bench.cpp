// A whole tournament drawn and simulated to its end: 1,500 players in 40
// competitions of every individual play mode (elimination with third place
// and with all places, double elimination, groups before an elimination or a
// group stage, Swiss, groups taken into Swiss rounds), each stage drawn
// through its field and its results generated through match progress.
// Printed, not a test:
//
//   build/bin/simulate_bench          1,500 players
//   build/bin/simulate_bench 7500     five times as many, in five times as many competitions
//
// Prints the whole time, the stored results and the time per stored result,
// and checks the finished tournament like the whole-tournament tests do.

#include "TournamentMaker.h"
#include "support/MadeTournamentBench.h"

#include "foundation/vocab/Kinds.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

namespace {

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Makes the tournament, simulates it to its end and prints the times.
int simulateTournament(int players)
{
    // 40 competitions at 1,500 players; more players make more competitions of that size.
    const int competitions = std::max(1, players * 40 / 1500);
    tourney::TournamentMaker t(QStringLiteral("Simulation.zorx"), TOURNEY_KIND_INDIVIDUAL, 20261213);
    if (!t.IsOpen()) {
        std::fprintf(stderr, "the tournament file does not open\n");
        return 1;
    }
    t.Clubs(60, 12, 4);
    const long cls = t.Class(QStringLiteral("Offene Klasse"));

    // Eight kinds of competition, five of each.
    QList<tourney::StageSetup> kinds;
    {
        tourney::StageSetup s;
        s.playMode = PLAY_MODE_KO;
        s.third = true;
        kinds << s;
        s.matchesForRanks = 2;
        kinds << s;
        s = tourney::StageSetup();
        s.playMode = PLAY_MODE_DOUBLE_KO;
        kinds << s;
        s = tourney::StageSetup();
        s.playMode = PLAY_MODE_GROUPS;
        s.groupCnt = 8;
        s.nextPlayMode = PLAY_MODE_KO;
        kinds << s;
        s.nextPlayMode = PLAY_MODE_GROUPS;
        s.nextGroupCnt = 2;
        kinds << s;
        s = tourney::StageSetup();
        s.playMode = PLAY_MODE_SWISS;
        s.roundCnt = 6;
        kinds << s;
        s = tourney::StageSetup();
        s.playMode = PLAY_MODE_GROUPS;
        s.groupCnt = 8;
        s.nextPlayMode = PLAY_MODE_SWISS;
        s.nextRoundCnt = 5;
        s.takeOver = true;
        kinds << s;
        s = tourney::StageSetup();
        s.playMode = PLAY_MODE_GROUPS;
        s.groupCnt = 9;
        s.nextPlayMode = PLAY_MODE_KO;
        s.looserRounds = true;
        kinds << s;
    }
    QList<long> comps;
    int placed = 0;
    for (int c = 0; c < competitions; ++c) {
        const int entrants = (players - placed) / (competitions - c);
        const long comp = t.Competition(QStringLiteral("Konkurrenz %1").arg(c + 1), cls, kinds[c % kinds.size()]);
        t.Entrants(comp, entrants);
        placed += entrants;
        comps << comp;
    }

    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = cpuSeconds();
    int failed = 0;
    for (long comp : comps) {
        const QString why = t.PlayThrough(comp);
        if (!why.isEmpty()) {
            std::fprintf(stderr, "competition %ld: %s\n", comp, qPrintable(why));
            ++failed;
        }
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;
    const long long results = t.Int(QStringLiteral("SELECT Count(*) FROM Games WHERE ResultWon Is Not Null"));
    std::printf("%d players in %d competitions (%lld competitions played with their follow-ups), drawn and "
                "simulated to the end: %.2f s\n",
                placed, competitions, (long long)t.Played().size(), seconds);
    std::printf("stored results: %lld, %.2f ms per stored result (draws included)\n", results,
                results > 0 ? seconds * 1e3 / double(results) : 0.0);
    // What is not CPU is waiting: on disk mostly the commits' fsync.
    std::printf("CPU (user + system): %.2f s, %.2f ms per stored result; waited %.2f s\n", cpu,
                results > 0 ? cpu * 1e3 / double(results) : 0.0, seconds - cpu);
    const QStringList faults =
        t.OpenGames() + t.EntrantsTwiceInARound() + t.PlacesNotGivenOnce() + t.DanglingReferences();
    std::printf("checks: %s\n", faults.isEmpty() && failed == 0 ? "sound" : "FAULTS");
    for (const QString& f : faults.mid(0, 20))
        std::printf("  %s\n", qPrintable(f));
    return faults.isEmpty() && failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const int players = argc > 1 ? std::atoi(argv[1]) : 1500;
    if (players < 38) {
        std::fprintf(stderr, "at least 38 players\n");
        return 2;
    }
    return zorbench::RunOnMadeTournament(argc, argv, [players] { return simulateTournament(players); });
}
