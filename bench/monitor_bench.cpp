// The monitor view on a running tournament, headless through the view's own
// class at 1920 x 1080, printed, not a test:
//
//   build/bin/monitor_bench [runs] [sizes...]
//
// 12 group stages of 125 entrants in 31 groups each (sizes 1 and 5 by
// default: five times the entrants and groups). For each size, best and median
// of the runs:
// - open: a new view's initial update, the first sheet loaded and its first
//   page drawn; split into the lists and the sheet's read, and the drawing;
// - page: each further page of the first sheets (F3 by hand, then the page
//   drawn; between pages the events are processed untimed, as while a page
//   stands), the slowest page and the median page;
// - baseline: the first sheet's data read with plain sqlite3 in the same run
//   (the competition, its groups, their entries and games).

#include "support/GroupStagesTournament.h"
#include "support/MadeTournamentBench.h"
#include "support/PlainSql.h"

#include "monitors/MonitorInstances.h"
#include "monitors/MonitorMessages.h"
#include "monitors/ui/MatchPlanMonitorView.h"

#include "document/ZorDoc.h"
#include "strings/Collation.h"

#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

volatile double g_sink = 0;
constexpr int kSheetsPaged = 3;

struct Figures
{
    std::vector<double> values;
    void Add(double ms) { values.push_back(ms); }
    double Best() const { return values.empty() ? 0 : *std::min_element(values.begin(), values.end()); }
    double Worst() const { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }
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

// The first sheet's data (all groups of the first competition) by plain sqlite3; the rows read.
long plainRead(const QString& path, long comp)
{
    sqlite3* db = zorbench::OpenPlain(path, SQLITE_OPEN_READONLY, &zorbench::PlainCollateNoCase);
    long rows = 0;
    auto walk = [&](const QString& text) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, text.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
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
    const QString id = QString::number(comp);
    walk(QStringLiteral("SELECT * FROM Competitions WHERE ID = %1").arg(id));
    walk(QStringLiteral("SELECT * FROM SubCompetitions WHERE CompID = %1 ORDER BY FirstPlace, GroupNum").arg(id));
    walk(QStringLiteral("SELECT p.*, s.Name, s.PreName, c.Name FROM CompPlayers p LEFT JOIN Persons s ON s.ID = "
                        "p.PartID1 LEFT JOIN Clubs c ON c.ID = s.ClubID WHERE p.CompID = %1 ORDER BY p.SubCompID, "
                        "p.Position")
             .arg(id));
    walk(QStringLiteral("SELECT g.* FROM Games g JOIN SubCompetitions s ON s.ID = g.SubCompID WHERE s.CompID = %1 "
                        "ORDER BY s.GroupNum, g.Round, g.MatchNum")
             .arg(id));
    sqlite3_close(db);
    return rows;
}

void drawNow(CMatchPlanMonitorView& view, QImage& image)
{
    QPainter painter(&image);
    view.render(&painter);
}

std::unique_ptr<CMatchPlanMonitorView> newView(CZorDoc& doc)
{
    auto view = std::make_unique<CMatchPlanMonitorView>();
    doc.AddView(view.get());
    view->resize(1920, 1080);
    return view;
}

int runSize(int size, int runs)
{
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<tourney::TournamentMaker> t = zorbench::MakeGroupStagesTournament(size, false);
    if (!t)
        return 1;
    CZorDoc& doc = t->Doc();
    std::printf("size %d: %d entrants in %d group stages of %d groups, %lld games; made in %.1f s\n", size,
                zorbench::kGroupStages * 125 * size, zorbench::kGroupStages, 31 * size,
                t->Int(QStringLiteral("SELECT count(*) FROM Games")), msSince(clock) / 1000);
    // This instance's slot: sheets only, all competitions, a page every 10 s.
    {
        MonitorInfo info;
        CMonitorInstances store;
        store.ReadOwnInstance(info, doc.GetPathName());
        info.show = zor::monitors::kShowSheets;
        info.select = 0;
        store.WriteOwnInstance(info, doc.GetPathName());
    }
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    Figures open, openRead, openDraw, page, plain;
    int pages = 0, sheets = 0;
    for (int r = 0; r < runs; ++r) {
        clock.restart();
        auto view = newView(doc);
        view->OnInitialUpdate();
        view->StartShowing();
        const double read = msSince(clock);
        drawNow(*view, image);
        open.Add(msSince(clock));
        openRead.Add(read);
        openDraw.Add(msSince(clock) - read);
        QCoreApplication::processEvents();
        sheets = view->SheetCount();
        pages = 0;
        // The pages of the first sheets, one by one.
        while (view->Pager().Index() < std::min(kSheetsPaged, sheets)) {
            const int index = view->Pager().Index();
            clock.restart();
            view->OnNextPage();
            drawNow(*view, image);
            const double ms = msSince(clock);
            if (view->Pager().Index() < index)
                break;
            page.Add(ms);
            ++pages;
            // The page stands (seconds on a monitor): what the view does meanwhile is not timed.
            QCoreApplication::processEvents();
        }
        doc.RemoveView(view.get());
    }
    const long comp = long(t->Int(QStringLiteral("SELECT min(ID) FROM Competitions")));
    long rows = 0;
    for (int r = 0; r < runs; ++r) {
        clock.restart();
        rows = plainRead(t->Path(), comp);
        plain.Add(msSince(clock));
    }
    std::printf("  open, first page drawn    : best %8.1f ms, median %8.1f ms (%d sheets)\n", open.Best(),
                open.Median(), sheets);
    std::printf("    of it lists + sheet read : best %8.1f ms, median %8.1f ms\n", openRead.Best(), openRead.Median());
    std::printf("    of it first page drawn   : best %8.1f ms, median %8.1f ms\n", openDraw.Best(), openDraw.Median());
    std::printf("  a page (F3, drawn)        : median %8.1f ms, slowest %8.1f ms (%d pages of the first %d sheets)\n",
                page.Median(), page.Worst(), pages, kSheetsPaged);
    std::printf("  baseline plain sqlite3    : best %8.1f ms, median %8.1f ms (%ld rows of the first sheet)\n",
                plain.Best(), plain.Median(), rows);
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
