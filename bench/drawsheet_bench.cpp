// The draw-sheet view choosing a group stage and painting it: a finished
// stage of groups of four (made and played with the tests' tournament maker),
// chosen in the view's first box as the user does, then the visible part of
// the sheet painted. Printed, not a test:
//
//   build/bin/drawsheet_bench [groups] [runs]      (64 groups by default; 320 is 5x)
//
// Each run chooses the stage anew (the sheet's data loaded from the file) and
// paints the window once. The baseline reads the same rows with plain sqlite3
// in the same run: the competition, its groups, their entries with the
// players' names and their games, every column stepped.

#include "TournamentMaker.h"
#include "support/MadeTournamentBench.h"
#include "support/PlainSql.h"

#include "drawsheets/ui/MatchPlanDisplayView.h"
#include "foundation/vocab/Kinds.h"
#include "progress/Results.h"

#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The sheet's rows read with plain sqlite3 on a connection of its own.
double plainRead(const QString& path, long comp)
{
    sqlite3* db = zorbench::OpenPlainReadOnly(path);
    QElapsedTimer clock;
    clock.start();
    long long sum = zorbench::StepAll(db, "SELECT * FROM Competitions WHERE ID = ?", comp);
    sum += zorbench::StepAll(db, "SELECT * FROM SubCompetitions WHERE CompID = ? ORDER BY GroupNum", comp);
    sum += zorbench::StepAll(db,
                             "SELECT e.*, p.Name, p.PreName FROM CompPlayers e JOIN Persons p ON p.ID = e.PartID1 "
                             "WHERE e.CompID = ? ORDER BY e.SubCompID, e.Position",
                             comp);
    sum +=
        zorbench::StepAll(db,
                          "SELECT g.* FROM GamesEx g JOIN SubCompetitions s ON s.ID = g.SubCompID WHERE s.CompID = ? "
                          "ORDER BY g.SubCompID, g.Round, g.MatchNum",
                          comp);
    const double ms = clock.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return sum == 0 ? -1 : ms;
}

int run(int argc, char** argv)
{
    const int groups = argc > 1 ? std::atoi(argv[1]) : 64;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    tourney::TournamentMaker t(QStringLiteral("Spielplan.zorx"), TOURNEY_KIND_INDIVIDUAL, 20261215);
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
    const long long games = t.Int(QStringLiteral("SELECT Count(*) FROM Games"));

    CZorDoc& doc = t.Doc();
    CMatchPlanDisplayView view;
    doc.AddView(&view);
    view.resize(1280, 900);
    view.OnInitialUpdate();
    view.show();
    QCoreApplication::processEvents();
    QComboBox* box = view.findChild<QComboBox*>();
    const int entry = box ? box->findText(QStringLiteral("Gruppen"), Qt::MatchStartsWith) : -1;
    std::vector<double> choose, paint, plain;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer clock;
        clock.start();
        view.ChooseGroup(std::max(entry, 0));
        choose.push_back(clock.nsecsElapsed() / 1e6);
        clock.restart();
        const QPixmap shown = view.grab();
        paint.push_back(clock.nsecsElapsed() / 1e6);
        if (shown.isNull()) {
            std::fprintf(stderr, "nothing painted\n");
            return 1;
        }
        plain.push_back(plainRead(t.Path(), comp));
    }
    doc.RemoveView(&view);
    auto best = [](std::vector<double> v) { return *std::min_element(v.begin(), v.end()); };
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("%d groups of 4, %lld games, %d runs\n", groups, games, runs);
    std::printf("choose (load the sheet) : best %7.2f ms, median %7.2f ms\n", best(choose), median(choose));
    std::printf("paint (visible part)    : best %7.2f ms, median %7.2f ms\n", best(paint), median(paint));
    std::printf("plain sqlite3 read      : best %7.2f ms, median %7.2f ms (choose = %.1f x)\n", best(plain),
                median(plain), median(choose) / median(plain));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return zorbench::RunOnMadeTournament(
        argc, argv, [&] { return run(argc, argv); }, true);
}
