// The draw of a large group stage: 1,024 entrants of 60 clubs into groups,
// drawn through the group field as the program does (positions, then the
// games of every group), on a tournament made with the tests' tournament
// maker. Printed, not a test:
//
//   build/bin/groupdraw_bench [entrants] [groups]
//
// Prints the time of each draw (a fresh competition each time) and the best.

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

namespace {

// Draws the group stage runs times and prints the times.
int drawGroups(int argc, char** argv)
{
    const int entrants = argc > 1 ? std::atoi(argv[1]) : 1024;
    const int groups = argc > 2 ? std::atoi(argv[2]) : 256;
    const int runs = 3;
    tourney::TournamentMaker t(QStringLiteral("Gruppen.zorx"), TOURNEY_KIND_INDIVIDUAL, 20261214);
    if (!t.IsOpen()) {
        std::fprintf(stderr, "the tournament file does not open\n");
        return 1;
    }
    t.Clubs(60, 12, 4);
    const long cls = t.Class(QStringLiteral("Offene Klasse"));
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        tourney::StageSetup s;
        s.playMode = PLAY_MODE_GROUPS;
        s.groupCnt = groups;
        const long comp = t.Competition(QStringLiteral("Gruppen %1").arg(run + 1), cls, s);
        t.Entrants(comp, entrants);
        QElapsedTimer clock;
        clock.start();
        const QString why = t.Draw(comp);
        const double ms = clock.nsecsElapsed() / 1e6;
        if (!why.isEmpty()) {
            std::fprintf(stderr, "the draw failed: %s\n", qPrintable(why));
            return 1;
        }
        best = run == 0 ? ms : std::min(best, ms);
        std::printf("draw %d: %d entrants into %d groups: %.1f ms\n", run + 1, entrants, groups, ms);
    }
    const long long games = t.Int(QStringLiteral("SELECT Count(*) FROM Games"));
    std::printf("best %.1f ms; %lld games made in all\n", best, games);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return zorbench::RunOnMadeTournament(argc, argv, [&] { return drawGroups(argc, argv); });
}
