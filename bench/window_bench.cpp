// The real program window at federation size, printed, not a test:
//
//   build-*/bin/window_bench [--players 1500|7500]... [--views v,v,...] [--idle seconds] [--results n]
//                            [--maximized]
//
// The application object started as main() starts it, its main window shown
// (offscreen unless QT_QPA_PLATFORM names a platform), a running tournament of
// 12 group stages (1,500 players; 7,500 with --players 7500) opened in it, and
// the views a director keeps open: the three game lists, the time plan, a draw
// sheet, the monitor, the placings and the participants, tiled so that each
// repaints. The idle command updates run as the program runs them (every
// 250 ms from the event loop). Measured, as CPU time of the whole process
// (CLOCK_PROCESS_CPUTIME_ID) and wall time:
// - idle: each view in front, the event loop left alone for 5 s: CPU as a
//   share of a core, and the longest stall: the longest single event the loop
//   delivered (an input arriving meanwhile waits that long);
// - actions, each until the event loop is idle again (150 ms with under 4 ms
//   of CPU, the idle updates' share): opening each view (the first open in
//   the process), a result typed into the current games through key events
//   (the time from Enter on), a header click sorting a list, F5 twice in each
//   view;
// - baselines of the same run: an empty QMainWindow's idle CPU and stall, and
//   each view's rows read by plain sqlite3.
// The games: the group games in plan order, 45 % finished, the first open game
// of a group at each table, the rest callable (a third of them printed).
// Options: --players (repeatable; default 1500), --views (names as printed;
// default all), --idle (seconds per view; default 5), --results (typed
// results; default 3), --maximized (every window maximised instead of tiled;
// covered windows still take each announcement at once). Questions the
// program asks take their default answer and are printed.

#include "support/GroupStagesTournament.h"
#include "app/tournament/TourneyFixture.h"
#include "support/PlainSql.h"

#include "ResourceIds.h"
#include "document/ZorDoc.h"
#include "foundation/controls/RepListCtrl.h"
#include "games/ui/MatchesView.h"
#include "monitors/MonitorInstances.h"
#include "monitors/MonitorMessages.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"
#include "support/RawSql.h"
#include "placings/ui/ResultsView.h"
#include "timeplan/ui/TimePlanView.h"
#include "ui/CommandRouter.h"
#include "ui/GuardedApplication.h"
#include "ui/MDIChildWnd.h"
#include "ui/DialogUnits.h"
#include "ui/QtTranslations.h"
#include "ui/QtUiPort.h"
#include "ui/View.h"
#include "foundation/util/Registry.h"
#include "runtime/Program.h"

#include <optional>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

QTemporaryDir* g_dir = nullptr;

}  // namespace

namespace zortest {
QString TempRoot()
{
    return g_dir->path();
}
}  // namespace zortest

namespace {

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double wallMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The program's application, timing every event it delivers from the event
// loop (the outermost ones: an event sent from within another counts with it).
class TimedApplication : public zor::GuardedApplication
{
public:
    TimedApplication(int& argc, char** argv) : zor::GuardedApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (m_depth++ > 0) {
            const bool r = zor::GuardedApplication::notify(receiver, event);
            --m_depth;
            return r;
        }
        // The receiver may be gone after its event; its class name is static.
        const char* receiverClass = receiver->metaObject()->className();
        const int type = int(event->type());
        const double start = wallMs();
        const bool r = zor::GuardedApplication::notify(receiver, event);
        const double took = wallMs() - start;
        --m_depth;
        if (took > m_longest) {
            m_longest = took;
            m_longestWhat = QString::fromLatin1(receiverClass) + QLatin1Char('/') + QString::number(type);
        }
        return r;
    }
    void ResetLongest()
    {
        m_longest = 0;
        m_longestWhat.clear();
    }
    double Longest() const { return m_longest; }
    const QString& LongestWhat() const { return m_longestWhat; }

private:
    int m_depth = 0;
    double m_longest = 0;
    QString m_longestWhat;
};

TimedApplication* timedApp()
{
    return static_cast<TimedApplication*>(QCoreApplication::instance());
}

// The program's port, except that every question takes its default answer and is printed.
class BenchUiPort : public zor::QtUiPort
{
public:
    int MessageBox(const QString& text, const QString&, unsigned type) override
    {
        std::printf("    [question: %s -> default]\n", qPrintable(text.simplified()));
        ++questions;
        return zor::DefaultButtonResult(type);
    }
    bool GetFileName(const zor::FileDialogRequest& request, QString&, unsigned& error) override
    {
        std::printf("    [file dialog: %s -> cancelled]\n", qPrintable(request.title));
        ++questions;
        error = 0;
        return false;
    }
    int DoModal(const QString& dialog, QVariantMap&) override
    {
        std::printf("    [dialog %s -> cancelled]\n", qPrintable(dialog));
        ++questions;
        return IDCANCEL;
    }
    int questions = 0;
};

// Runs the event loop for ms milliseconds.
void runLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Cost
{
    double cpu = 0;    // ms of CPU until idle again
    double wall = 0;   // ms until idle again
    double stall = 0;  // the longest event meanwhile
};

// What action costs until the event loop has been quiet for a while: the CPU
// and wall time up to the end of the last window with work in it.
// With ZOR_BENCH_PERF naming the control fifo of `perf record --control=fifo:<fifo> -D -1`, perf
// records only the actions whose name holds ZOR_BENCH_PROFILE (or one of its parts between "|").
void perfControl(const QString& what, bool on)
{
    static const QString fifo = qEnvironmentVariable("ZOR_BENCH_PERF");
    static const QStringList wanted = qEnvironmentVariable("ZOR_BENCH_PROFILE").split(QLatin1Char('|'));
    if (fifo.isEmpty() ||
        std::none_of(wanted.begin(), wanted.end(), [&](const QString& w) { return what.contains(w); }))
        return;
    QFile f(fifo);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(on ? "enable\n" : "disable\n");
        f.close();
    }
    QThread::msleep(20);
}

Cost untilIdle(const QString& what, const std::function<void()>& action)
{
    perfControl(what, true);
    constexpr int kWindowMs = 150;
    constexpr double kQuietCpuMs = 4.0;  // an idle update or two
    timedApp()->ResetLongest();
    const double cpu0 = cpuMs(), wall0 = wallMs();
    action();
    double busyCpu = cpuMs(), busyWall = wallMs();
    for (int i = 0; i < 200; ++i) {
        const double before = cpuMs();
        runLoop(kWindowMs);
        const double used = cpuMs() - before;
        if (used < kQuietCpuMs)
            break;
        busyCpu = cpuMs();
        busyWall = wallMs();
    }
    perfControl(what, false);
    return {busyCpu - cpu0, busyWall - wall0, timedApp()->Longest()};
}

struct Idle
{
    double share = 0;  // % of a core
    double stall = 0;  // ms
    QString what;
};

Idle measureIdle(double seconds)
{
    // Whatever the last step left running first.
    runLoop(300);
    timedApp()->ResetLongest();
    const double cpu0 = cpuMs(), wall0 = wallMs();
    runLoop(int(seconds * 1000));
    const double cpu = cpuMs() - cpu0, wall = wallMs() - wall0;
    return {100.0 * cpu / wall, timedApp()->Longest(), timedApp()->LongestWhat()};
}

// --- the printed table ---------------------------------------------------------

struct Row
{
    QString what;
    QString figure;
    QString goal;
    QString verdict;
};
std::vector<Row> g_rows;

void addRow(const QString& what, const QString& figure, const QString& goal = {}, int met = -1)
{
    g_rows.push_back({what, figure, goal,
                      met < 0 ? QString()
                      : met   ? QStringLiteral("met")
                              : QStringLiteral("MISSED")});
    std::printf("  %-58s %s\n", qPrintable(what), qPrintable(figure));
    std::fflush(stdout);
}

void addCost(const QString& what, const Cost& c, double goalMs)
{
    addRow(what,
           QStringLiteral("%1 ms CPU (wall %2 ms, longest event %3 ms)")
               .arg(c.cpu, 0, 'f', 1)
               .arg(c.wall, 0, 'f', 0)
               .arg(c.stall, 0, 'f', 0),
           goalMs > 0 ? QStringLiteral("< %1 ms").arg(goalMs) : QString(), goalMs > 0 ? int(c.cpu < goalMs) : -1);
}

void addIdle(const QString& what, const Idle& i, bool withGoal)
{
    addRow(what,
           QStringLiteral("%1 % of a core, longest stall %2 ms (%3)")
               .arg(i.share, 0, 'f', 2)
               .arg(i.stall, 0, 'f', 1)
               .arg(i.what),
           withGoal ? QStringLiteral("< 3 %, < 50 ms") : QString(), withGoal ? int(i.share < 3 && i.stall < 50) : -1);
}

// --- plain sqlite3 baselines ------------------------------------------------------

volatile long long g_sink = 0;

long walk(sqlite3* db, const QString& text)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, text.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 0;
    }
    long rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                g_sink = g_sink + sqlite3_column_bytes16(st, c);
            else
                g_sink = g_sink + sqlite3_column_int64(st, c);
    }
    sqlite3_finalize(st);
    return rows;
}

const char* kGameJoin =
    "SELECT G.*, C.Name, S.Name, S.CompID, S.GroupNum, C.PlayMode, S.ParticipCnt, S.Status, S.FirstPlace, "
    "C.PrevOffset, C.WinSets, C.CommonName, C.TourneyStage, C.RankOffset, C.TourneyStageText, C.PartCompetition, "
    "C.GroupCnt, P1.Name, P1.PreName, P2.Name, P2.PreName FROM Games G LEFT JOIN SubCompetitions S ON G.SubCompID = "
    "S.ID LEFT JOIN Competitions C ON S.CompID = C.ID LEFT JOIN CompPlayers E1 ON G.RefID1 = E1.ID LEFT JOIN Persons "
    "P1 ON P1.ID = E1.PartID1 LEFT JOIN CompPlayers E2 ON G.RefID2 = E2.ID LEFT JOIN Persons P2 ON P2.ID = "
    "E2.PartID1 WHERE ";

// The rows each view shows, read with plain sqlite3; name -> statements.
QList<QStringList> plainReads(long comp)
{
    const QString c = QString::number(comp);
    return {
        {QString::fromLatin1(kGameJoin) +
         "G.Table1 IS NULL AND G.ResultWon IS NULL AND G.ResultLost IS NULL AND G.RefID1 IS NOT NULL AND "
         "G.RefID2 IS NOT NULL ORDER BY C.CommonName, C.TourneyStage, C.RankOffset, S.FirstPlace, G.Round > 0 DESC, "
         "abs(G.Round), S.GroupNum, G.MatchNum"},
        {QString::fromLatin1(kGameJoin) + "G.Table1 IS NOT NULL ORDER BY G.Table1"},
        {QString::fromLatin1(kGameJoin) +
         "G.Table1 IS NULL AND G.ResultWon IS NOT NULL AND G.ResultLost IS NOT NULL AND G.RefID1 IS NOT NULL AND "
         "G.RefID2 IS NOT NULL AND G.Round <> 0 AND G.OnlyForClickTT = 0 ORDER BY G.Priority DESC"},
        {QStringLiteral(
             "SELECT ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, LooserMatchID, ResultWon, "
             "ResultLost, StartTime, PlannedTable1, PlannedTable2, ExchangeTeamAB, ResultTakenOver, CompName, SubName, "
             "CompID, GroupNum, PlayMode, ParticipCnt, Abbreviation, FirstPlace, FieldSize, PrevOffset, CommonName, "
             "TourneyStage, RankOffset, TourneyStageText, PartCompetition, GroupCnt FROM Games2 "
             "WHERE OnlyForClickTT = 0 AND Round <> 0 ORDER BY CommonName, TourneyStage, RankOffset, FirstPlace, "
             "(Round > 0) - (Round < 0) DESC, abs(Round), GroupNum, MatchNum"),
         QStringLiteral("SELECT ID, Name FROM CompPlayers"),
         QStringLiteral("SELECT ID, StartTime, PlannedTable1, PlannedTable2, CompID, Abbreviation, CompName, Round, "
                        "GroupNum, PlayMode, GroupCnt FROM Games2 WHERE StartTime IS NOT NULL AND OnlyForClickTT = 0 "
                        "AND Round <> 0 ORDER BY StartTime, ID"),
         QStringLiteral("SELECT TableNum, Disabled FROM Tables"),
         QStringLiteral("SELECT ID, StartDate, NextCompID, LooserCompIDList FROM Competitions ORDER BY StartDate")},
        // draw sheet and monitor: the first competition's groups, entries and games
        {QStringLiteral("SELECT * FROM Competitions WHERE ID = %1").arg(c),
         QStringLiteral("SELECT * FROM SubCompetitions WHERE CompID = %1 ORDER BY GroupNum").arg(c),
         QStringLiteral("SELECT e.*, p.Name, p.PreName, k.Name FROM CompPlayers e JOIN Persons p ON p.ID = e.PartID1 "
                        "LEFT JOIN Clubs k ON k.ID = p.ClubID WHERE e.CompID = %1 ORDER BY e.SubCompID, e.Position")
             .arg(c),
         QStringLiteral("SELECT g.* FROM GamesEx g JOIN SubCompetitions s ON s.ID = g.SubCompID WHERE s.CompID = %1 "
                        "ORDER BY g.SubCompID, g.Round, g.MatchNum")
             .arg(c)},
        // placings: the competition's entries and games
        {QStringLiteral("SELECT e.*, p.Name, p.PreName FROM CompPlayers e JOIN Persons p ON p.ID = e.PartID1 WHERE "
                        "e.CompID = %1 ORDER BY e.SubCompID, e.Rank")
             .arg(c),
         QStringLiteral("SELECT g.* FROM Games g JOIN SubCompetitions s ON s.ID = g.SubCompID WHERE s.CompID = %1")
             .arg(c)},
        // participants: persons with their clubs
        {QStringLiteral("SELECT p.*, k.Name FROM Persons p LEFT JOIN Clubs k ON k.ID = p.ClubID ORDER BY p.Name, "
                        "p.PreName")},
    };
}

// --- the tournament ------------------------------------------------------------------

// Group games in plan order: 45 % finished, one at each table, the rest callable
// (a third of those printed).
QString gameStatesSql(int tables)
{
    // At a table: the first open game of a group, one group a table, so that nobody plays twice at once;
    // the tables name their games and the players count as busy, as the program leaves them.
    return QStringLiteral(
               "CREATE TEMP TABLE O AS SELECT G.ID, G.SubCompID, row_number() OVER (ORDER BY G.StartTime, G.ID) - 1 "
               "AS N FROM Games G WHERE G.StartTime IS NOT NULL AND G.RefID1 IS NOT NULL AND G.RefID2 IS NOT NULL;"
               "CREATE TEMP TABLE K AS SELECT CAST(count(*) * 0.45 AS INTEGER) AS F FROM O;"
               "UPDATE Games SET ResultWon = 3, ResultLost = (SELECT N FROM O WHERE O.ID = Games.ID) % 3, "
               "Set1Won = 11, Set1Lost = 5, Set2Won = 11, Set2Lost = 7, Set3Won = 11, Set3Lost = 9, "
               "Priority = (SELECT N FROM O WHERE O.ID = Games.ID) + 1, Printed = -1 "
               "WHERE ID IN (SELECT ID FROM O WHERE N < (SELECT F FROM K));"
               "CREATE TEMP TABLE A AS SELECT ID, row_number() OVER (ORDER BY N) AS T FROM (SELECT ID, N FROM O o "
               "WHERE N >= (SELECT F FROM K) AND N = (SELECT min(N) FROM O p WHERE p.SubCompID = o.SubCompID AND "
               "p.N >= (SELECT F FROM K))) ORDER BY N LIMIT %1;"
               "UPDATE Games SET Table1 = (SELECT T FROM A WHERE A.ID = Games.ID), Printed = -1 WHERE ID IN (SELECT "
               "ID FROM A);"
               "UPDATE Tables SET MatchID = (SELECT ID FROM A WHERE A.T = Tables.TableNum);"
               "UPDATE Games SET Printed = -1 WHERE Table1 IS NULL AND ResultWon IS NULL AND ID IN (SELECT ID FROM O "
               "WHERE N % 3 = 0);"
               "UPDATE Persons SET Active = 1 WHERE ID IN (SELECT E.PartID1 FROM CompPlayers E JOIN Games G ON E.ID "
               "IN (G.RefID1, G.RefID2) WHERE G.Table1 IS NOT NULL);")
        .arg(tables);
}

struct Tournament
{
    QString path;
    long firstComp = 0;
    long long games = 0, finished = 0, atTables = 0, callable = 0, persons = 0;
};

bool makeTournament(int players, Tournament& out)
{
    const int size = players / 1500;
    const double wall0 = wallMs();
    // An elimination stage takes 128 entrants at most: the larger size has none after its groups.
    std::unique_ptr<tourney::TournamentMaker> t = zorbench::MakeGroupStagesTournament(size, 62 * size <= 128);
    if (!t)
        return false;
    {
        // The first opening of the time plan prepares the follow-ups, as on the day.
        auto first = std::make_unique<CTimePlanView>();
        t->Doc().AddView(first.get());
        first->OnInitialUpdate();
        while (first->FillPending())
            QCoreApplication::processEvents();
        t->Doc().RemoveView(first.get());
    }
    // The tournament's data as the form checks it: the view commands are enabled.
    tourneytest::TourneyData data;
    data.title = QStringLiteral("Bezirksmeisterschaften");
    data.year = QStringLiteral("2026");
    data.start = COleDateTime(2026, 5, 9, 0, 0, 0);
    tourneytest::WriteTourney(t->Doc(), data);
    out.path = t->Path();
    t.reset();
    zortest::ExecRaw(out.path, gameStatesSql(32 * size));
    auto count = [&](const char* sql) { return zortest::QueryRawInt(out.path, QString::fromLatin1(sql)); };
    out.games = count("SELECT count(*) FROM Games");
    out.finished = count("SELECT count(*) FROM Games WHERE ResultWon IS NOT NULL");
    out.atTables = count("SELECT count(*) FROM Games WHERE Table1 IS NOT NULL");
    out.callable = count("SELECT count(*) FROM Games WHERE Table1 IS NULL AND ResultWon IS NULL AND RefID1 IS NOT "
                         "NULL AND RefID2 IS NOT NULL");
    out.persons = count("SELECT count(*) FROM Persons");
    out.firstComp = long(count("SELECT min(ID) FROM Competitions"));
    std::printf("%d players: %lld persons, %lld games (%lld finished, %lld at tables, %lld callable); made in %.1f s\n",
                players, out.persons, out.games, out.finished, out.atTables, out.callable, (wallMs() - wall0) / 1000);
    return true;
}

// --- the program window -------------------------------------------------------------

void settle(int rounds = 3)
{
    for (int i = 0; i < rounds; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

struct OpenView
{
    QString name;
    unsigned command;
    unsigned pane;  // game lists: the pane command
    CMDIChildWnd* child = nullptr;
};

int columnOf(QTreeView* list, const QString& title)
{
    QAbstractItemModel* m = list->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString().remove(QLatin1Char('&')).compare(title, Qt::CaseInsensitive) ==
            0)
            return c;
    return -1;
}

void clickCell(QTreeView* list, int row, int column)
{
    const QModelIndex index = list->model()->index(row, column);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
    settle(2);
}

void typeInto(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(w, c.toLatin1());
    settle(1);
}

class Bench
{
public:
    Bench(const Tournament& t, const QStringList& views, double idleSeconds, int results, bool maximized)
        : m_t(t), m_only(views), m_idleSeconds(idleSeconds), m_results(results), m_maximized(maximized)
    {}

    bool Run(double goalMs)
    {
        m_goal = goalMs;
        if (!start())
            return false;
        openAll();
        idle();
        typedResults();
        sorting();
        refreshes();
        plain();
        quit();
        return true;
    }

private:
    bool wanted(const QString& name) const { return m_only.isEmpty() || m_only.contains(name); }

    bool start()
    {
        CRegistry reg;
        // The update check done today: nothing started beside the program.
        reg.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("LastCheck"),
                            int(quint32(QDateTime::currentSecsSinceEpoch())));
        // This instance's monitor: sheets only, all competitions.
        {
            MonitorInfo info;
            CMonitorInstances store;
            store.ReadOwnInstance(info, m_t.path);
            info.show = zor::monitors::kShowSheets;
            info.select = 0;
            store.WriteOwnInstance(info, m_t.path);
        }
        QApplication::setDoubleClickInterval(120);
        m_app = std::make_unique<CZorApp>();
        if (!m_app->InitInstance(QStringList()))
            return false;
        m_frame = m_app->GetMainFrame();
        m_frame->resize(1920, 1080);
        m_frame->show();
        m_frame->activateWindow();
        settle(5);
        CZorDoc* doc = nullptr;
        const Cost open = untilIdle(QStringLiteral("file opened"), [&] { doc = m_app->OpenDocumentFile(m_t.path); });
        if (!doc)
            return false;
        addCost(QStringLiteral("file opened"), open, 0);
        return true;
    }

    void quit()
    {
        m_frame->close();
        settle(3);
        m_app->ExitInstance();
        m_app.reset();
    }

    CMDIChildWnd* active() const { return m_frame->MDIGetActive(); }
    CView* activeView() const { return active() ? active()->GetActiveView() : nullptr; }

    void openAll()
    {
        std::printf(" opening the views (the first open in the process):\n");
        m_views = {{QStringLiteral("participants"), ID_VIEW_PARTICIPANTS, 0},
                   {QStringLiteral("time plan"), ID_VIEW_TIMEPLAN, 0},
                   {QStringLiteral("draw sheet"), ID_VIEW_MATCHPLANS, 0},
                   {QStringLiteral("monitor"), ID_VIEW_MONITOR, 0},
                   {QStringLiteral("placings"), ID_VIEW_RESULTS, 0},
                   {QStringLiteral("callable games"), ID_VIEW_CALLGAMES, ID_GL_PANE_CALLABLE},
                   {QStringLiteral("current games"), ID_VIEW_CALLGAMES, ID_GL_PANE_CURRENT},
                   {QStringLiteral("finished games"), ID_VIEW_CALLGAMES, ID_GL_PANE_FINISHED}};
        for (OpenView& v : m_views) {
            if (v.pane && v.pane != ID_GL_PANE_CALLABLE) {
                v.child = m_views[5].child;  // the game lists' frame, opened with the callable pane
                continue;
            }
            if (v.command == ID_VIEW_MONITOR)
                pressOkWhenModal();
            const Cost c = untilIdle(QStringLiteral("open: ") + v.name, [&] { m_frame->Router()->Execute(v.command); });
            v.child = active();
            addCost(v.pane ? QStringLiteral("open: the three game lists") : QStringLiteral("open: ") + v.name, c,
                    m_goal);
            if (v.command == ID_VIEW_MATCHPLANS)
                chooseFirst(QStringLiteral("draw sheet: first stage chosen"), chooserBox());
            if (v.command == ID_VIEW_RESULTS) {
                auto* placings = dynamic_cast<CResultsView*>(activeView());
                chooseFirst(QStringLiteral("placings: first competition chosen"),
                            placings ? placings->Chooser() : nullptr);
            }
        }
        // Side by side, so that every view repaints what changes; or each maximised, the others hidden
        // behind the one in front (a hidden view takes an announcement when it comes to the front).
        if (m_maximized) {
            for (const OpenView& v : m_views)
                if (v.child)
                    v.child->showMaximized();
        } else {
            m_frame->MdiArea()->tileSubWindows();
        }
        settle(5);
        runLoop(500);
    }

    // The monitor dialog comes first: "Start" (its first row, this window) once it is up.
    static void pressOkWhenModal()
    {
        auto attempts = std::make_shared<int>(0);
        auto press = std::make_shared<std::function<void()>>();
        *press = [attempts, press] {
            QPushButton* ok = nullptr;
            QStringList seen;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (qobject_cast<QDialog*>(top) && top->isVisible())
                    for (QPushButton* b : top->findChildren<QPushButton*>()) {
                        seen << b->text();
                        if (b->isVisible() && b->text().remove(QLatin1Char('&')) == QLatin1String("Start"))
                            ok = b;
                    }
            if (!ok) {
                if (++*attempts < 200)
                    QTimer::singleShot(10, *press);
                else
                    std::printf("    [no Start button in a dialog; buttons: %s]\n", qPrintable(seen.join(", ")));
                return;
            }
            QTest::mouseClick(ok, Qt::LeftButton);
        };
        QTimer::singleShot(0, *press);
    }

    // The choosers of the draw sheet and the placings stand in a tool bar of the main window while their view is
    // active.
    QComboBox* chooserBox() const
    {
        for (QToolBar* bar : m_frame->findChildren<QToolBar*>())
            if (bar->isVisible() && bar->objectName() != QLatin1String("MainToolBar"))
                if (auto* box = bar->findChild<QComboBox*>())
                    return box;
        return activeView() ? activeView()->findChild<QComboBox*>() : nullptr;
    }

    void chooseFirst(const QString& what, QComboBox* box)
    {
        if (!box || box->count() == 0) {
            addRow(what, box ? QStringLiteral("(the chooser is empty)") : QStringLiteral("(no chooser found)"));
            return;
        }
        const Cost c = untilIdle(what, [&] {
            box->setCurrentIndex(0);
            emit box->activated(0);
        });
        addCost(what + QStringLiteral(" (") + box->itemText(0) + QStringLiteral(")"), c, m_goal);
    }

    void bringToFront(const OpenView& v)
    {
        if (!v.child)
            return;
        m_frame->MdiArea()->setActiveSubWindow(v.child);
        settle(2);
        if (v.pane)
            m_frame->Router()->Execute(v.pane);
        settle(3);
    }

    void idle()
    {
        std::printf(" idle, each view in front, %.0f s:\n", m_idleSeconds);
        for (const OpenView& v : m_views) {
            if (!wanted(v.name))
                continue;
            bringToFront(v);
            addIdle(QStringLiteral("idle: ") + v.name + QStringLiteral(" in front"), measureIdle(m_idleSeconds), true);
        }
    }

    CMatchesView* gameList(gamelist::ListKind kind) const
    {
        for (CMatchesView* v : m_frame->findChildren<CMatchesView*>())
            if (CMatchesView* l = v->ListOf(kind))
                return l;
        return nullptr;
    }

    void typedResults()
    {
        std::printf(" typed results (Enter until idle; all views open):\n");
        bringToFront(m_views[6]);
        CMatchesView* current = gameList(gamelist::Current);
        if (!current) {
            addRow(QStringLiteral("typed result"), QStringLiteral("(no current games list)"));
            return;
        }
        CRepListCtrl* list = current->GetList();
        const int column = columnOf(list, QStringLiteral("Ergebnis"));
        std::vector<double> cpu;
        for (int r = 0; r < m_results && list->GetItemCount() > 0; ++r) {
            const int before = list->GetItemCount();
            clickCell(list, 0, column);
            if (!list->IsEditing()) {
                QTest::qWait(QApplication::doubleClickInterval() + 60);
                clickCell(list, 0, column);
            }
            if (!list->IsEditing()) {
                addRow(QStringLiteral("typed result"), QStringLiteral("(the result cell did not open)"));
                return;
            }
            const QModelIndex index = list->model()->index(0, column);
            const QPoint at = list->visualRect(index).center();
            QWidget* editor = list->viewport()->childAt(at);
            if (editor) {
                QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, editor->mapFrom(list->viewport(), at));
                settle(1);
            }
            QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : editor;
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            typeInto(w, QStringLiteral("3:1"));
            for (const char* set : {"-8", "6", "6", "6"}) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                settle(1);
                typeInto(QApplication::focusWidget(), QString::fromLatin1(set));
            }
            const Cost c = untilIdle(QStringLiteral("typed result"),
                                     [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
            const bool stored = list->GetItemCount() == before - 1;
            addCost(QStringLiteral("typed result %1: Enter until every view is idle%2")
                        .arg(r + 1)
                        .arg(stored ? QString() : QStringLiteral(" (NOT STORED)")),
                    c, m_goal);
        }
    }

    void sortBy(const QString& what, QTreeView* list, int column)
    {
        if (!list || column < 0) {
            addRow(what, QStringLiteral("(no list)"));
            return;
        }
        QHeaderView* header = list->header();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        const Cost c =
            untilIdle(what, [&] { QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at); });
        addCost(what, c, m_goal);
    }

    void sorting()
    {
        std::printf(" sorting by a header click:\n");
        for (int i : {5, 7}) {
            bringToFront(m_views[size_t(i)]);
            CMatchesView* l = gameList(i == 5 ? gamelist::Callable : gamelist::Finished);
            QTreeView* list = l ? l->GetList() : nullptr;
            sortBy(QStringLiteral("sort: ") + m_views[size_t(i)].name + QStringLiteral(" by \"Spieler 1\""), list,
                   list ? columnOf(list, QStringLiteral("Spieler 1")) : -1);
        }
        bringToFront(m_views[0]);
        auto* players = dynamic_cast<QWidget*>(activeView());
        QTreeView* list = players ? players->findChild<QTreeView*>() : nullptr;
        sortBy(QStringLiteral("sort: participants by the second column"), list, 1);
    }

    void refreshes()
    {
        std::printf(" F5, each view in front:\n");
        for (const OpenView& v : m_views) {
            if (!wanted(v.name))
                continue;
            bringToFront(v);
            // The key goes to the view in front, as after a click into it.
            if (auto* view = dynamic_cast<QWidget*>(activeView()))
                view->setFocus();
            settle(2);
            QWidget* target = QApplication::focusWidget();
            if (!target || !m_frame->isAncestorOf(target))
                target = dynamic_cast<QWidget*>(activeView());
            // The first F5 may have something to mend or store (standings, follow-ups); the second shows the
            // refresh of a file that is as F5 leaves it.
            for (const QString& what : {QStringLiteral("F5: "), QStringLiteral("F5 again: ")}) {
                const Cost c = untilIdle(what + v.name, [&] { QTest::keyClick(target, Qt::Key_F5); });
                addCost(what + v.name, c, m_goal);
            }
        }
    }

    void plain()
    {
        std::printf(" baselines: each view's rows read with plain sqlite3:\n");
        static const char* names[] = {"callable games",
                                      "current games",
                                      "finished games",
                                      "time plan",
                                      "draw sheet / monitor (first stage)",
                                      "placings (first stage)",
                                      "participants"};
        const QList<QStringList> reads = plainReads(m_t.firstComp);
        for (int i = 0; i < reads.size(); ++i) {
            sqlite3* db = zorbench::OpenPlain(m_t.path, SQLITE_OPEN_READONLY, &zorbench::PlainCollateNoCase);
            const double cpu0 = cpuMs(), wall0 = wallMs();
            long rows = 0;
            for (const QString& sql : reads[i])
                rows += walk(db, sql);
            const double cpu = cpuMs() - cpu0, wall = wallMs() - wall0;
            sqlite3_close(db);
            addRow(
                QStringLiteral("plain read: %1").arg(QString::fromLatin1(names[i])),
                QStringLiteral("%1 ms CPU (wall %2 ms, %3 rows)").arg(cpu, 0, 'f', 1).arg(wall, 0, 'f', 1).arg(rows));
        }
    }

    const Tournament& m_t;
    QStringList m_only;
    double m_idleSeconds;
    int m_results;
    bool m_maximized;
    double m_goal = 100;
    std::unique_ptr<CZorApp> m_app;
    CMainFrame* m_frame = nullptr;
    std::vector<OpenView> m_views;
};

void emptyWindowBaseline(double seconds)
{
    std::printf("baseline: an empty QMainWindow, %.0f s idle:\n", seconds);
    QMainWindow window;
    window.resize(1920, 1080);
    window.show();
    settle(5);
    addIdle(QStringLiteral("idle: empty QMainWindow"), measureIdle(seconds), false);
}

void printTable(const QString& machine)
{
    std::printf("\n%s\n| what | figure | goal | |\n|---|---|---|---|\n", qPrintable(machine));
    for (const Row& r : g_rows)
        std::printf("| %s | %s | %s | %s |\n", qPrintable(r.what), qPrintable(r.figure), qPrintable(r.goal),
                    qPrintable(r.verdict));
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2)
                                       : QStringLiteral("?");
}

int run(int argc, char** argv)
{
    std::vector<int> players;
    QStringList views;
    double idleSeconds = 5;
    int results = 3;
    bool maximized = false;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--players") && more)
            players.push_back(std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--views") && more)
            views = QString::fromLocal8Bit(argv[++i]).split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (!std::strcmp(argv[i], "--idle") && more)
            idleSeconds = std::max(0.5, std::atof(argv[++i]));
        else if (!std::strcmp(argv[i], "--maximized"))
            maximized = true;
        else if (!std::strcmp(argv[i], "--results") && more)
            results = std::max(0, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: window_bench [--players 1500|7500]... [--views name,name] [--idle s] "
                                 "[--results n] [--maximized]\n");
            return 2;
        }
    }
    if (players.empty())
        players = {1500};
    std::printf("load at start: %s\n", qPrintable(loadAverage()));
    emptyWindowBaseline(idleSeconds);
    BenchUiPort port;
    std::optional<zor::ProgramPart<zor::IUiPort>> portInFront(&port);
    for (int p : players) {
        if (p < 1500 || p % 1500) {
            std::fprintf(stderr, "--players takes multiples of 1500\n");
            return 2;
        }
        Tournament t;
        if (!makeTournament(p, t))
            return 1;
        g_rows.push_back(
            {QStringLiteral("**%1 players**, %2 games, load %3").arg(p).arg(t.games).arg(loadAverage()), {}, {}, {}});
        Bench bench(t, views, idleSeconds, results, maximized);
        if (!bench.Run(p <= 1500 ? 100 : 250))
            return 1;
    }
    portInFront.reset();
    printTable(
        QStringLiteral("load at end: %1; questions answered by default: %2").arg(loadAverage()).arg(port.questions));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // As main() of the program.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
#endif
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;
    g_dir = &dir;
    qputenv("XDG_CONFIG_HOME", QDir(dir.path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("ZOR_MACHINE_CONFIG", QDir(dir.path()).filePath(QStringLiteral("machine.reg")).toUtf8());
    qputenv("HOME", dir.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    zor::CProgram program;
    QApplication::setApplicationName(QStringLiteral("Zor"));
    QApplication::setOrganizationName(QStringLiteral("Mirexa"));
    zor::InstallQtTranslations();
    zor::InstallFontSubstitutions();
    return run(argc, argv);
}
