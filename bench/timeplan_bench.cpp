// The time plan view on a running tournament, headless through the view's own
// class, printed, not a test:
//
//   build/bin/timeplan_bench [runs] [sizes...]
//
// A tournament of 12 group stages (125 entrants each in 31 groups, two
// qualifiers a group, an elimination stage after each, prepared as the plan
// prepares it), the group games planned on 32 tables; and five times as many
// entrants, groups and tables (sizes 1 and 5 by default; 310 qualifiers are
// more than an elimination stage takes, so size 5 has no stage after the groups). For each size, best
// and median of the runs:
// - open: a new view's initial update until it returns (the rows in sight are
//   shown), then until the rest of the list is in;
// - refresh: F5 (`OnRefresh`) on an open view, and whether the file's bytes
//   stayed the same (a refresh writes nothing);
// - baseline: the view's data read with plain sqlite3 in the same run: the
//   listed games with their joined competition fields in the list's order,
//   the side names, the planned games of the grid and the tables.

#include "support/GroupStagesTournament.h"
#include "support/MadeTournamentBench.h"
#include "support/PlainSql.h"

#include "timeplan/ui/TimePlanView.h"
#include "timeplan/ui/TimeGridCtrl.h"

#include "document/ZorDoc.h"
#include "strings/Collation.h"
#include "ui/ListCtrl.h"

#include <sqlite3.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

volatile double g_sink = 0;

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result();
}

// The view's data by plain sqlite3; the number of rows read.
long plainRead(const QString& path)
{
    sqlite3* db = zorbench::OpenPlain(path, SQLITE_OPEN_READONLY, &zorbench::PlainCollateNoCase);
    long rows = 0;
    auto walk = [&](const char* text) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, text, -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            return;
        }
        QString keep;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                    keep = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
                else
                    g_sink = g_sink + sqlite3_column_double(st, c);
        }
        sqlite3_finalize(st);
    };
    walk("SELECT ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, LooserMatchID, ResultWon, "
         "ResultLost, StartTime, PlannedTable1, PlannedTable2, ExchangeTeamAB, ResultTakenOver, CompName, SubName, "
         "CompID, GroupNum, PlayMode, ParticipCnt, Abbreviation, FirstPlace, FieldSize, PrevOffset, CommonName, "
         "TourneyStage, RankOffset, TourneyStageText, PartCompetition, GroupCnt FROM Games2 "
         "WHERE OnlyForClickTT = 0 AND Round <> 0 ORDER BY CommonName, TourneyStage, RankOffset, FirstPlace, "
         "(Round > 0) - (Round < 0) DESC, abs(Round), GroupNum, MatchNum");
    walk("SELECT ID, Name FROM CompPlayers");
    walk("SELECT ID, StartTime, PlannedTable1, PlannedTable2, CompID, Abbreviation, CompName, Round, GroupNum, "
         "PlayMode, GroupCnt FROM Games2 WHERE StartTime IS NOT NULL AND OnlyForClickTT = 0 AND Round <> 0 "
         "ORDER BY StartTime, ID");
    walk("SELECT TableNum, Disabled FROM Tables");
    walk("SELECT ID, StartDate, NextCompID, LooserCompIDList FROM Competitions ORDER BY StartDate");
    sqlite3_close(db);
    return rows;
}

struct Figures
{
    std::vector<double> values;
    void Add(double ms) { values.push_back(ms); }
    double Best() const { return values.empty() ? 0 : *std::min_element(values.begin(), values.end()); }
    double Median() const
    {
        if (values.empty())
            return 0;
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

double msSince(const QElapsedTimer& clock)
{
    return clock.nsecsElapsed() / 1e6;
}

std::unique_ptr<CTimePlanView> newView(CZorDoc& doc)
{
    auto view = std::make_unique<CTimePlanView>();
    doc.AddView(view.get());
    view->resize(1400, 900);
    return view;
}

// Until the list's rows are all in (rows still to come are filled from the event loop).
void finishFill(CTimePlanView& view)
{
    while (view.FillPending())
        QCoreApplication::processEvents();
}

int runSize(int size, int runs)
{
    QElapsedTimer clock;
    clock.start();
    // An elimination stage takes 128 entrants at most: the larger sizes have none after their groups.
    std::unique_ptr<tourney::TournamentMaker> t = zorbench::MakeGroupStagesTournament(size, 62 * size <= 128);
    if (!t)
        return 1;
    CZorDoc& doc = t->Doc();
    const long long games = t->Int(QStringLiteral("SELECT count(*) FROM Games"));
    const long long planned = t->Int(QStringLiteral("SELECT count(*) FROM Games WHERE StartTime IS NOT NULL"));
    std::printf("size %d: %d entrants, %lld games (%lld planned), %d tables; made in %.1f s\n", size,
                zorbench::kGroupStages * 125 * size, games, planned, 32 * size, msSince(clock) / 1000);
    {
        // The first opening prepares the follow-ups: the state a planner works in.
        auto first = newView(doc);
        first->OnInitialUpdate();
        finishFill(*first);
        doc.RemoveView(first.get());
    }
    std::printf("  after the first opening: %lld games, %lld list rows\n",
                t->Int(QStringLiteral("SELECT count(*) FROM Games")),
                t->Int(QStringLiteral("SELECT count(*) FROM Games WHERE OnlyForClickTT = 0 AND Round <> 0")));

    Figures open, complete, refresh, plain;
    int rowsShown = 0, rowsAll = 0;
    for (int r = 0; r < runs; ++r) {
        auto view = newView(doc);
        clock.restart();
        view->OnInitialUpdate();
        open.Add(msSince(clock));
        rowsShown = view->GetList()->GetItemCount();
        finishFill(*view);
        complete.Add(msSince(clock));
        rowsAll = view->GetList()->GetItemCount();
        doc.RemoveView(view.get());
    }
    auto view = newView(doc);
    view->OnInitialUpdate();
    finishFill(*view);
    bool unchanged = true;
    for (int r = 0; r < runs; ++r) {
        const QByteArray before = fileHash(t->Path());
        clock.restart();
        view->OnRefresh();
        finishFill(*view);
        refresh.Add(msSince(clock));
        unchanged = unchanged && fileHash(t->Path()) == before;
    }
    doc.RemoveView(view.get());
    long rows = 0;
    for (int r = 0; r < runs; ++r) {
        clock.restart();
        rows = plainRead(t->Path());
        plain.Add(msSince(clock));
    }
    std::printf("  open, rows in sight shown : best %8.1f ms, median %8.1f ms (%d rows)\n", open.Best(), open.Median(),
                rowsShown);
    std::printf("  open, whole list          : best %8.1f ms, median %8.1f ms (%d rows)\n", complete.Best(),
                complete.Median(), rowsAll);
    std::printf("  refresh (F5), whole list  : best %8.1f ms, median %8.1f ms; file %s\n", refresh.Best(),
                refresh.Median(), unchanged ? "unchanged" : "WRITTEN");
    std::printf("  baseline plain sqlite3    : best %8.1f ms, median %8.1f ms (%ld rows)\n", plain.Best(),
                plain.Median(), rows);
    return 0;
}

int run(int argc, char** argv)
{
    return zorbench::RunSizes(argc, argv, 5, {1, 5}, runSize);
}

}  // namespace

int main(int argc, char** argv)
{
    return zorbench::RunOnMadeTournament(
        argc, argv, [&] { return run(argc, argv); }, true);
}
