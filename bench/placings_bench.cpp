// The placings view's "Aktualisieren" (F5) on a finished stage of groups of
// four (made and played with the tests' tournament maker): the standings of
// every group recomputed, then the rows and columns of the event made anew
// and the list filled. Printed, not a test:
//
//   build/bin/placings_bench [groups] [runs]      (128 groups by default; 640 is 5x)
//
// The baseline reads the view's data with plain sqlite3 in the same run: the
// entries of the event with the players' names, and the games of its groups
// (the standings' input), every column stepped.

#include "TournamentMaker.h"
#include "support/MadeTournamentBench.h"
#include "support/PlainSql.h"

#include "foundation/vocab/Kinds.h"
#include "progress/Results.h"
#include "placings/ui/ResultsView.h"

#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double plainRead(const QString& path, long comp)
{
    sqlite3* db = zorbench::OpenPlainReadOnly(path);
    QElapsedTimer clock;
    clock.start();
    long long sum =
        zorbench::StepAll(db,
                          "SELECT e.*, p.Name, p.PreName FROM CompPlayers e JOIN Persons p ON p.ID = e.PartID1 "
                          "WHERE e.CompID = ? ORDER BY e.SubCompID, e.Rank",
                          comp);
    sum += zorbench::StepAll(
        db, "SELECT g.* FROM Games g JOIN SubCompetitions s ON s.ID = g.SubCompID WHERE s.CompID = ?", comp);
    const double ms = clock.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return sum == 0 ? -1 : ms;
}

int run(int argc, char** argv)
{
    const int groups = argc > 1 ? std::atoi(argv[1]) : 128;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    tourney::TournamentMaker t(QStringLiteral("Platzierungen.zorx"), TOURNEY_KIND_INDIVIDUAL, 20261215);
    if (!t.IsOpen()) {
        std::fprintf(stderr, "the tournament file does not open\n");
        return 1;
    }
    t.Clubs(60, 12, 4);
    const long cls = t.Class(QStringLiteral("Offene Klasse"));
    tourney::StageSetup s;
    s.playMode = PLAY_MODE_GROUPS;
    s.groupCnt = groups;
    const long comp = t.Competition(QStringLiteral("Gruppen"), cls, s);
    t.Entrants(comp, groups * 4);
    // The stage alone, drawn and played to its end (no later stage drawn).
    if (const QString why = t.Draw(comp); !why.isEmpty()) {
        std::fprintf(stderr, "the stage was not drawn: %s\n", qPrintable(why));
        return 1;
    }
    if (!CIndividualResults(&t.Doc(), nullptr).SimulateStage(comp, PLAY_MODE_GROUPS, 0)) {
        std::fprintf(stderr, "the stage was not played\n");
        return 1;
    }

    CZorDoc& doc = t.Doc();
    CResultsView view;
    doc.AddView(&view);
    view.resize(1280, 900);
    view.OnInitialUpdate();
    view.show();
    QCoreApplication::processEvents();
    QComboBox* box = view.Chooser();
    box->setCurrentIndex(std::max(box->findText(QStringLiteral("Gruppen"), Qt::MatchStartsWith), 0));
    view.OnSelectCompetition();
    std::vector<double> refresh, plain;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer clock;
        clock.start();
        view.OnRefresh();
        refresh.push_back(clock.nsecsElapsed() / 1e6);
        plain.push_back(plainRead(t.Path(), comp));
    }
    const int rows = view.GetList()->GetItemCount();
    doc.RemoveView(&view);
    auto best = [](std::vector<double> v) { return *std::min_element(v.begin(), v.end()); };
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("%d entrants in %d groups, %d rows listed, %d runs\n", groups * 4, groups, rows, runs);
    std::printf("F5 (refresh)       : best %7.2f ms, median %7.2f ms\n", best(refresh), median(refresh));
    std::printf("plain sqlite3 read : best %7.2f ms, median %7.2f ms (F5 = %.1f x)\n", best(plain), median(plain),
                median(refresh) / median(plain));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return zorbench::RunOnMadeTournament(
        argc, argv, [&] { return run(argc, argv); }, true);
}
