// The real program window at federation size, printed, not a test (WindowBenchRatios runs it small):
//
//   build-*/bin/window_bench [--players n]... [--views v,v,...] [--idle seconds] [--results n]
//                            [--repeat n] [--reopen n] [--starts n] [--imports n] [--no-sorting] [--maximized]
//
// The application object started as main() starts it, its main window shown
// (offscreen unless QT_QPA_PLATFORM names a platform), a running tournament of
// 12 group stages (--players, default 1,500; 7,500 is the federation's size)
// opened in it, and the views a director keeps open: the three game lists,
// the time plan, a draw sheet, the monitor, the placings and the participants,
// tiled so that each repaints. The idle command updates run as the program
// runs them (every 250 ms from the event loop). Every figure is CPU time of
// the whole process (CLOCK_PROCESS_CPUTIME_ID; wall time beside), printed with
// its baseline measured in the same run, the ratio and the goal's verdict:
// - opening each view (the first open in the process; --reopen n: closed and
//   opened again n times), choosing the first stage of the draw sheet and the
//   placings, F5 in each view but the monitor (which has no refresh; the first
//   F5, then --repeat n more), a header
//   click sorting a list, each until the event loop is idle again (150 ms with
//   under 4 ms of CPU, the idle updates' share). Baseline: the rows the view
//   shows read with plain sqlite3 (--repeat n times). Goal: at most 3x;
// - linear (two sizes or more in one run): the largest size's figure against
//   the smallest's, at most 1.125x the players' ratio (4x the players, 4.5x);
// - idle: each view in front, the event loop left alone (--idle s, default 5;
//   0 leaves it out): CPU as a share of a core (goal 1 % up to 1,500 players,
//   2 % above; the empty QMainWindow's share beside) and the longest stall;
// - typed results (--results n, default 20): a result typed into the current
//   games through key events, from Enter until every open view is idle; goal
//   under 50 ms up to 1,500 players, 150 ms above, in 19 of 20 tries;
// - start-up (--starts n, default 5): the program (bin/Zor, update check done
//   today) against an empty Qt window (bin/empty_window), each started and left
//   after the first turn of its event loop, whole processes; goal 1.3x;
// - the federation import at multiples of 1,500 players (--imports n rounds,
//   default 3; needs bin/exchange_bench): the import against the plain parse
//   plus the plain insert, each part alone in a process of its own
//   (support/ImportAlone.h); goal 10x, and under 1.5 s at 1,500.
// A ratio goal is MISSED when the ratio of the medians is above it, and
// MISSED within the spread when it is above by less than the spread (the
// interquartile distances of both sides; a figure measured once borrows the
// relative spread of its view's repeated F5). The machine's load is printed
// at the start, per size and at the end. Questions the program asks take their
// default answer and are printed.

#include "support/GroupStagesTournament.h"
#include "app/tournament/TourneyFixture.h"
#include "support/ChildProcess.h"
#include "support/ImportAlone.h"
#include "support/PlainSql.h"
#include "support/Samples.h"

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
#include <QFileInfo>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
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

// --- the figures, their baselines and the goals --------------------------------------

using zorbench::Samples;

// What one size measured: CPU ms per action (repeated actions add samples),
// the plain reads per view, the idle shares, the typed results.
struct SizeFigures
{
    int players = 0;
    QString load;
    std::vector<QString> order;  // actions in the order first measured
    std::map<QString, Samples> cpu;
    std::map<QString, Cost> last;
    std::map<QString, Samples> plain;
    std::vector<std::pair<QString, Idle>> idle;
    Samples typed;
    int typedNotStored = 0;
};
std::vector<SizeFigures> g_sizes;
Idle g_emptyIdle;

SizeFigures& figures()
{
    return g_sizes.back();
}

void addNote(const QString& what, const QString& note)
{
    std::printf("  %-58s %s\n", qPrintable(what), qPrintable(note));
}

void addCost(const QString& what, const Cost& c)
{
    SizeFigures& f = figures();
    if (!f.cpu.count(what))
        f.order.push_back(what);
    f.cpu[what].Add(c.cpu);
    f.last[what] = c;
    std::printf("  %-58s %.1f ms CPU (wall %.0f ms, longest event %.0f ms)\n", qPrintable(what), c.cpu, c.wall,
                c.stall);
}

// One goal's verdict, printed in the table and as a line the ratio test reads:
// GOAL <tab> id <tab> verdict <tab> value <tab> spread <tab> limit.
struct Goal
{
    QString id;
    QString figure;
    QString baseline;
    zorbench::Ratio ratio;
    double limit = 0;
    QString goal;
    bool judged = true;  // false: printed without a verdict
    int samples = 1;     // the fewest measurements of either side
    zorbench::Verdict verdict = zorbench::Verdict::Met;
};
std::vector<Goal> g_goals;

void addGoal(Goal g)
{
    if (g.judged)
        g.verdict = zorbench::Judge(g.ratio, g.limit);
    g_goals.push_back(std::move(g));
}

QString ms(double v)
{
    return QString::number(v, 'f', v < 10 ? 2 : 1) + QStringLiteral(" ms");
}

QString samplesText(const Samples& s)
{
    if (s.Count() == 1)
        return ms(s.Median());
    return QStringLiteral("%1 (median of %2, %3-%4)")
        .arg(ms(s.Median()))
        .arg(s.Count())
        .arg(s.Min(), 0, 'f', 1)
        .arg(s.Max(), 0, 'f', 1);
}

QString ratioText(const zorbench::Ratio& r)
{
    return QStringLiteral("%1x ± %2").arg(r.value, 0, 'f', 2).arg(r.spread, 0, 'f', 2);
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

// The views whose rows plainReads reads, in its order (the draw sheet's rows are the monitor's too).
const char* const kPlainNames[] = {"callable games", "current games", "finished games", "time plan",
                                   "draw sheet",     "placings",      "participants"};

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
    const zorbench::GroupStagesShape shape = zorbench::GroupStagesOf(players);
    const double wall0 = wallMs();
    // An elimination stage takes 128 entrants at most: the larger size has none after its groups.
    std::unique_ptr<tourney::TournamentMaker> t =
        zorbench::MakeGroupStagesTournamentOf(players, 2 * shape.groups <= 128);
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
    zortest::ExecRaw(out.path, gameStatesSql(shape.tables));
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
    struct Options
    {
        QStringList views;       // empty: all
        double idleSeconds = 5;  // 0: no idle measurement
        int results = 20;        // typed results
        int repeat = 3;          // F5 again, plain reads
        int reopen = 0;          // each view closed and opened again
        bool maximized = false;
        bool sorting = true;
    };

    Bench(const Tournament& t, const Options& options) : m_t(t), m_o(options) {}

    bool Run()
    {
        if (!start())
            return false;
        openAll();
        arrange();
        if (m_o.idleSeconds > 0)
            idle();
        if (m_o.results > 0)
            typedResults();
        if (m_o.sorting)
            sorting();
        refreshes();
        for (int i = 0; i < m_o.reopen; ++i)
            reopenAll();
        plain();
        quit();
        return true;
    }

private:
    bool wanted(const QString& name) const { return m_o.views.isEmpty() || m_o.views.contains(name); }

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
        addCost(QStringLiteral("file opened"), open);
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
        for (OpenView& v : m_views)
            openOne(v);
    }

    // Each view closed and opened again (the open that is not the first of the process).
    void reopenAll()
    {
        std::printf(" each view closed and opened again:\n");
        for (OpenView& v : m_views) {
            if (v.pane && v.pane != ID_GL_PANE_CALLABLE)
                continue;
            if (v.child) {
                QPointer<CMDIChildWnd> child = v.child;
                child->close();
                settle(5);
                runLoop(50);
                if (child && m_frame->MdiArea()->subWindowList().contains(child)) {
                    addNote(QStringLiteral("open: ") + v.name, QStringLiteral("(not reopened: its window stayed)"));
                    continue;
                }
            }
            openOne(v);
        }
    }

    void openOne(OpenView& v)
    {
        if (v.pane && v.pane != ID_GL_PANE_CALLABLE) {
            v.child = m_views[5].child;  // the game lists' frame, opened with the callable pane
            return;
        }
        if (v.command == ID_VIEW_MONITOR)
            pressOkWhenModal();
        const Cost c = untilIdle(QStringLiteral("open: ") + v.name, [&] { m_frame->Router()->Execute(v.command); });
        v.child = active();
        if (v.pane)
            for (OpenView& pane : m_views)
                if (pane.pane)
                    pane.child = v.child;
        addCost(v.pane ? QStringLiteral("open: the three game lists") : QStringLiteral("open: ") + v.name, c);
        if (v.command == ID_VIEW_MATCHPLANS)
            chooseFirst(QStringLiteral("draw sheet: first stage chosen"), chooserBox());
        if (v.command == ID_VIEW_RESULTS) {
            auto* placings = dynamic_cast<CResultsView*>(activeView());
            chooseFirst(QStringLiteral("placings: first competition chosen"), placings ? placings->Chooser() : nullptr);
        }
    }

    void arrange()
    {
        // Side by side, so that every view repaints what changes; or each maximised, the others hidden
        // behind the one in front (a hidden view takes an announcement when it comes to the front).
        if (m_o.maximized) {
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
        settle(3);
        for (QToolBar* bar : m_frame->findChildren<QToolBar*>())
            if (bar->isVisible() && bar->objectName() != QLatin1String("MainToolBar"))
                if (auto* box = bar->findChild<QComboBox*>())
                    return box;
        return activeView() ? activeView()->findChild<QComboBox*>() : nullptr;
    }

    void chooseFirst(const QString& what, QComboBox* box)
    {
        if (!box || box->count() == 0) {
            addNote(what, box ? QStringLiteral("(the chooser is empty)") : QStringLiteral("(no chooser found)"));
            return;
        }
        const Cost c = untilIdle(what, [&] {
            box->setCurrentIndex(0);
            emit box->activated(0);
        });
        addCost(what, c);
        if (!m_chosenNamed.contains(what)) {
            m_chosenNamed.insert(what);
            addNote(QStringLiteral("    (chosen: %1)").arg(box->itemText(0)), QString());
        }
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
        std::printf(" idle, each view in front, %.0f s:\n", m_o.idleSeconds);
        for (const OpenView& v : m_views) {
            if (!wanted(v.name))
                continue;
            bringToFront(v);
            const Idle i = measureIdle(m_o.idleSeconds);
            figures().idle.emplace_back(v.name, i);
            std::printf("  %-58s %.2f %% of a core, longest stall %.1f ms (%s)\n",
                        qPrintable(QStringLiteral("idle: ") + v.name + QStringLiteral(" in front")), i.share, i.stall,
                        qPrintable(i.what));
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
            addNote(QStringLiteral("typed result"), QStringLiteral("(no current games list)"));
            return;
        }
        CRepListCtrl* list = current->GetList();
        const int column = columnOf(list, QStringLiteral("Ergebnis"));
        for (int r = 0; r < m_o.results && list->GetItemCount() > 0; ++r) {
            const int before = list->GetItemCount();
            clickCell(list, 0, column);
            if (!list->IsEditing()) {
                QTest::qWait(QApplication::doubleClickInterval() + 60);
                clickCell(list, 0, column);
            }
            if (!list->IsEditing()) {
                addNote(QStringLiteral("typed result"), QStringLiteral("(the result cell did not open)"));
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
            figures().typed.Add(c.cpu);
            if (!stored)
                ++figures().typedNotStored;
            std::printf("  %-58s %.1f ms CPU (wall %.0f ms, longest event %.0f ms)%s\n",
                        qPrintable(QStringLiteral("typed result %1: Enter until every view is idle").arg(r + 1)), c.cpu,
                        c.wall, c.stall, stored ? "" : " (NOT STORED)");
        }
    }

    void sortBy(const QString& what, QTreeView* list, int column)
    {
        if (!list || column < 0) {
            addNote(what, QStringLiteral("(no list)"));
            return;
        }
        QHeaderView* header = list->header();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        const Cost c =
            untilIdle(what, [&] { QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at); });
        addCost(what, c);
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
            if (v.command == ID_VIEW_MONITOR) {
                addNote(QStringLiteral("F5: monitor"), QStringLiteral("(none: the monitor has no refresh command)"));
                continue;
            }
            bringToFront(v);
            // The key goes to the view in front, as after a click into it.
            if (auto* view = dynamic_cast<QWidget*>(activeView()))
                view->setFocus();
            settle(2);
            QWidget* target = QApplication::focusWidget();
            if (!target || !m_frame->isAncestorOf(target))
                target = dynamic_cast<QWidget*>(activeView());
            // The first F5 may have something to mend or store (standings, follow-ups); the next ones show the
            // refresh of a file that is as F5 leaves it.
            for (int i = 0; i <= m_o.repeat; ++i) {
                const QString what = (i ? QStringLiteral("F5 again: ") : QStringLiteral("F5: ")) + v.name;
                const Cost c = untilIdle(what, [&] { QTest::keyClick(target, Qt::Key_F5); });
                addCost(what, c);
            }
        }
    }

    void plain()
    {
        std::printf(" baselines: each view's rows read with plain sqlite3:\n");
        const QList<QStringList> reads = plainReads(m_t.firstComp);
        for (int i = 0; i < reads.size(); ++i) {
            const QString name = QString::fromLatin1(kPlainNames[i]);
            for (int k = 0; k < std::max(1, m_o.repeat); ++k) {
                sqlite3* db = zorbench::OpenPlain(m_t.path, SQLITE_OPEN_READONLY, &zorbench::PlainCollateNoCase);
                const double cpu0 = cpuMs(), wall0 = wallMs();
                long rows = 0;
                for (const QString& sql : reads[i])
                    rows += walk(db, sql);
                const double cpu = cpuMs() - cpu0, wall = wallMs() - wall0;
                sqlite3_close(db);
                figures().plain[name].Add(cpu);
                std::printf("  %-58s %.2f ms CPU (wall %.1f ms, %ld rows)\n",
                            qPrintable(QStringLiteral("plain read: ") + name), cpu, wall, rows);
            }
        }
    }

    const Tournament& m_t;
    Options m_o;
    QSet<QString> m_chosenNamed;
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
    g_emptyIdle = measureIdle(seconds);
    std::printf("  %-58s %.2f %% of a core, longest stall %.1f ms\n", "idle: empty QMainWindow", g_emptyIdle.share,
                g_emptyIdle.stall);
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2)
                                       : QStringLiteral("?");
}

// --- judging --------------------------------------------------------------------------

// The view an action is about ("" when none) and whether the view goal holds for it.
QString viewOf(const QString& action, bool& viewGoal)
{
    viewGoal = true;
    for (const char* prefix : {"open: ", "F5: ", "F5 again: "})
        if (action.startsWith(QLatin1String(prefix)))
            return action.mid(int(std::strlen(prefix)));
    if (action.startsWith(QLatin1String("draw sheet: ")))
        return QStringLiteral("draw sheet");
    if (action.startsWith(QLatin1String("placings: ")))
        return QStringLiteral("placings");
    viewGoal = false;
    if (action.startsWith(QLatin1String("sort: ")))
        return action.mid(6).section(QLatin1String(" by "), 0, 0);
    return {};
}

QStringList plainNamesOf(const QString& view)
{
    if (view == QLatin1String("the three game lists"))
        return {QStringLiteral("callable games"), QStringLiteral("current games"), QStringLiteral("finished games")};
    if (view == QLatin1String("monitor"))
        return {QStringLiteral("draw sheet")};
    return {view};
}

// The plain reads of the view's rows; several views' reads added round by round.
Samples baselineOf(const SizeFigures& f, const QString& view)
{
    Samples sum;
    const QStringList names = plainNamesOf(view);
    for (const QString& name : names)
        if (!f.plain.count(name))
            return {};
    const int rounds = f.plain.at(names.first()).Count();
    for (int k = 0; k < rounds; ++k) {
        double v = 0;
        for (const QString& name : names)
            v += f.plain.at(name).values[size_t(std::min(k, f.plain.at(name).Count() - 1))];
        sum.Add(v);
    }
    return sum;
}

// A figure measured once has no spread of its own: it borrows the relative spread of the
// view's repeated refresh in the same run (the widest of the game lists for the three).
double borrowedSpread(const SizeFigures& f, const QString& action, const QString& view)
{
    if (f.cpu.at(action).Count() >= 3)
        return 0;
    double spread = 0;
    for (const QString& name : plainNamesOf(view) + QStringList{view}) {
        const auto again = f.cpu.find(QStringLiteral("F5 again: ") + name);
        if (again != f.cpu.end())
            spread = std::max(spread, again->second.RelativeSpread());
    }
    return spread;
}

void judgeSize(const SizeFigures& f)
{
    const QString size = QString::number(f.players);
    for (const QString& action : f.order) {
        bool viewGoal = false;
        const QString view = viewOf(action, viewGoal);
        const Samples& cpu = f.cpu.at(action);
        Goal g;
        g.id = size + QStringLiteral(": ") + action;
        g.figure = samplesText(cpu);
        if (view.isEmpty()) {
            g.judged = false;
            g.baseline = QStringLiteral("none");
            addGoal(g);
            continue;
        }
        const Samples plain = baselineOf(f, view);
        g.baseline = QStringLiteral("plain read ") + samplesText(plain);
        g.ratio = zorbench::RatioOf(cpu, plain);
        g.ratio.spread += g.ratio.value * borrowedSpread(f, action, view);
        g.samples = std::min(cpu.Count(), plain.Count());
        g.limit = 3;
        g.judged = viewGoal;
        g.goal = viewGoal ? QStringLiteral("≤ 3x") : QStringLiteral("(none)");
        addGoal(g);
    }
    const double idleLimit = f.players <= 1500 ? 1.0 : 2.0;
    for (const auto& [view, idle] : f.idle) {
        Goal g;
        g.id = size + QStringLiteral(": idle: ") + view + QStringLiteral(" in front");
        g.figure = QStringLiteral("%1 % of a core (longest stall %2 ms)")
                       .arg(idle.share, 0, 'f', 2)
                       .arg(idle.stall, 0, 'f', 0);
        g.baseline = QStringLiteral("empty window %1 %").arg(g_emptyIdle.share, 0, 'f', 2);
        g.ratio.value = idle.share;
        g.limit = idleLimit;
        g.goal = QStringLiteral("≤ %1 % of a core").arg(idleLimit);
        addGoal(g);
    }
    if (!f.typed.Empty()) {
        // "In 19 of 20 tries": the try at the 95th place from the fastest stays under the goal.
        std::vector<double> tries = f.typed.values;
        std::sort(tries.begin(), tries.end());
        const size_t place = size_t(std::ceil(0.95 * double(tries.size()))) - 1;
        Goal g;
        g.id = size + QStringLiteral(": typed result to every open view");
        g.figure = QStringLiteral("%1 tries%2, %3; 95th from the fastest %4")
                       .arg(tries.size())
                       .arg(f.typedNotStored ? QStringLiteral(" (%1 NOT STORED)").arg(f.typedNotStored) : QString())
                       .arg(samplesText(f.typed))
                       .arg(ms(tries[place]));
        g.baseline = QStringLiteral("none");
        g.ratio.value = tries[place];
        g.limit = f.players <= 1500 ? 50 : 150;
        g.goal = QStringLiteral("< %1 ms in 19 of 20%2")
                     .arg(g.limit)
                     .arg(tries.size() < 20 ? QStringLiteral(" (fewer tries)") : QString());
        addGoal(g);
        if (f.typedNotStored)
            g_goals.back().verdict = zorbench::Verdict::MissedBeyondSpread;
    }
}

// 4x the players may cost 4.5x the time: growth ≤ 1.125 x the players' ratio.
void judgeGrowth(const SizeFigures& small, const SizeFigures& large)
{
    const double players = double(large.players) / small.players;
    for (const QString& action : small.order) {
        bool viewGoal = false;
        const QString view = viewOf(action, viewGoal);
        if (!viewGoal || !large.cpu.count(action))
            continue;
        Goal g;
        g.id = QStringLiteral("%1->%2: linear: ").arg(small.players).arg(large.players) + action;
        g.figure = samplesText(large.cpu.at(action));
        g.baseline = QStringLiteral("at %1 players ").arg(small.players) + samplesText(small.cpu.at(action));
        g.ratio = zorbench::RatioOf(large.cpu.at(action), small.cpu.at(action));
        g.samples = std::min(large.cpu.at(action).Count(), small.cpu.at(action).Count());
        g.ratio.spread += g.ratio.value * (borrowedSpread(small, action, view) + borrowedSpread(large, action, view));
        g.limit = 1.125 * players;
        g.goal = QStringLiteral("≤ %1x (%2x the players)").arg(g.limit, 0, 'f', 2).arg(players, 0, 'f', 1);
        addGoal(g);
    }
}

// --- start-up and the federation import, in processes of their own -------------------------

QString sibling(const char* name)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name));
    return QFileInfo::exists(path) ? path : QString();
}

// The program started with the update check done today, left after the first turn of its event
// loop, against an empty Qt window doing the same; whole processes, CPU from the kernel.
void startup(int runs)
{
    const QString zor = sibling("Zor");
    const QString empty = sibling("empty_window");
    std::printf("start-up, %d times each (CPU of the whole process):\n", runs);
    if (zor.isEmpty() || empty.isEmpty()) {
        addNote(QStringLiteral("start-up"), QStringLiteral("(Zor or empty_window not built beside this program)"));
        return;
    }
    const QString home = QDir(g_dir->path()).filePath(QStringLiteral("startup"));
    const QStringList env{QStringLiteral("HOME=") + home,
                          QStringLiteral("XDG_CONFIG_HOME=") + home + QStringLiteral("/config"),
                          QStringLiteral("ZOR_QUIT_AFTER_START=1")};
    Samples program, window;
    for (int i = 0; i < runs; ++i) {
        QDir(home).removeRecursively();
        QDir().mkpath(home + QStringLiteral("/Documents"));
        QDir().mkpath(home + QStringLiteral("/config/Mirexa/Zor2020"));
        QFile reg(home + QStringLiteral("/config/Mirexa/Zor2020/user.reg"));
        if (reg.open(QIODevice::WriteOnly))
            reg.write(QStringLiteral("[Software\\Mirexa\\Zor2020\\Settings]\n\"LastCheck\"=dword:%1\n")
                          .arg(quint32(QDateTime::currentSecsSinceEpoch()), 8, 16, QLatin1Char('0'))
                          .toLatin1());
        reg.close();
        const zorbench::ChildRun z = zorbench::RunChild(zor, {}, env);
        const zorbench::ChildRun e = zorbench::RunChild(empty, {}, env);
        if (!z.ok || !e.ok) {
            addNote(QStringLiteral("start-up"), QStringLiteral("(a start failed)"));
            return;
        }
        program.Add(z.cpuMs);
        window.Add(e.cpuMs);
        std::printf("  run %d: program %.0f ms CPU (wall %.0f), empty window %.0f ms CPU (wall %.0f)\n", i + 1, z.cpuMs,
                    z.wallMs, e.cpuMs, e.wallMs);
    }
    Goal g;
    g.id = QStringLiteral("start-up");
    g.figure = samplesText(program);
    g.baseline = QStringLiteral("empty Qt window ") + samplesText(window);
    g.ratio = zorbench::RatioOf(program, window);
    g.samples = std::min(program.Count(), window.Count());
    g.limit = 1.3;
    g.goal = QStringLiteral("≤ 1.3x");
    addGoal(g);
}

void importAlone(int players, int runs)
{
    if (players % 1500)
        return;
    const QString exchange = sibling("exchange_bench");
    std::printf("federation import at %d players, each part alone, %d rounds:\n", players, runs);
    if (exchange.isEmpty()) {
        addNote(QStringLiteral("XML import"), QStringLiteral("(exchange_bench not built beside this program)"));
        return;
    }
    const QString dir = QDir(g_dir->path()).filePath(QStringLiteral("import%1").arg(players));
    QDir().mkpath(dir);
    const zorbench::ImportAlone m = zorbench::MeasureImportAlone(exchange, dir, players / 1500, runs);
    if (!m.ok) {
        addNote(QStringLiteral("XML import"), QStringLiteral("(%1)").arg(m.why));
        return;
    }
    const QString size = QString::number(players);
    Goal g;
    g.id = size + QStringLiteral(": XML import");
    g.figure = samplesText(m.import);
    g.baseline = QStringLiteral("parse %1 + insert %2").arg(samplesText(m.parse), samplesText(m.insert));
    g.ratio = zorbench::RatioOf(m.import, m.baseline);
    g.samples = m.import.Count();
    g.limit = 10;
    g.goal = QStringLiteral("≤ 10x");
    addGoal(g);
    if (players == 1500) {
        Goal t;
        t.id = size + QStringLiteral(": XML import time");
        t.figure = samplesText(m.import);
        t.baseline = QStringLiteral("none");
        t.ratio.value = m.import.Median();
        t.limit = 1500;
        t.goal = QStringLiteral("< 1,500 ms");
        addGoal(t);
    }
}

// --- the report --------------------------------------------------------------------------

bool isRatioGoal(const Goal& g)
{
    return !g.goal.contains(QLatin1String("ms")) && !g.goal.contains(QLatin1Char('%'));
}

void printReport(const QString& machine)
{
    std::printf(
        "\n%s\n| what | figure (CPU) | baseline (CPU, same run) | ratio | goal | |\n|---|---|---|---|---|---|\n",
        qPrintable(machine));
    for (const Goal& g : g_goals) {
        std::printf("| %s | %s | %s | %s | %s | %s |\n", qPrintable(g.id), qPrintable(g.figure), qPrintable(g.baseline),
                    g.ratio.value > 0 && isRatioGoal(g) ? qPrintable(ratioText(g.ratio)) : "", qPrintable(g.goal),
                    g.judged ? zorbench::VerdictText(g.verdict) : "");
    }
    // One line per judged goal for the ratio test (tests/bench/window_ratios.py): kind, goal, verdict, value,
    // spread, limit, the fewest measurements of either side.
    std::printf("\n");
    for (const Goal& g : g_goals) {
        if (!g.judged)
            continue;
        static const char* codes[] = {"MET", "MISSED", "MISSED_BEYOND_SPREAD"};
        std::printf("GOAL\t%s\t%s\t%s\t%.3f\t%.3f\t%.3f\t%d\n", isRatioGoal(g) ? "ratio" : "absolute", qPrintable(g.id),
                    codes[int(g.verdict)], g.ratio.value, g.ratio.spread, g.limit, g.samples);
    }
}

int run(int argc, char** argv)
{
    std::vector<int> players;
    Bench::Options o;
    int starts = 5;
    int imports = 3;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--players") && more)
            players.push_back(std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--views") && more)
            o.views = QString::fromLocal8Bit(argv[++i]).split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (!std::strcmp(argv[i], "--idle") && more)
            o.idleSeconds = std::max(0.0, std::atof(argv[++i]));
        else if (!std::strcmp(argv[i], "--maximized"))
            o.maximized = true;
        else if (!std::strcmp(argv[i], "--results") && more)
            o.results = std::max(0, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--repeat") && more)
            o.repeat = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--reopen") && more)
            o.reopen = std::max(0, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--starts") && more)
            starts = std::max(0, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--imports") && more)
            imports = std::max(0, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--no-sorting"))
            o.sorting = false;
        else {
            std::fprintf(stderr, "usage: window_bench [--players n]... [--views name,name] [--idle s] [--results n] "
                                 "[--repeat n] [--reopen n] [--starts n] [--imports n] [--no-sorting] "
                                 "[--maximized]\n");
            return 2;
        }
    }
    if (players.empty())
        players = {1500};
    std::sort(players.begin(), players.end());
    const QString loadStart = loadAverage();
    std::printf("%d cores; load (1, 5, 15 min) at start: %s\n", QThread::idealThreadCount(), qPrintable(loadStart));
    if (o.idleSeconds > 0)
        emptyWindowBaseline(o.idleSeconds);
    if (starts > 0)
        startup(starts);
    BenchUiPort port;
    std::optional<zor::ProgramPart<zor::IUiPort>> portInFront(&port);
    for (int p : players) {
        if (p < 120) {
            std::fprintf(stderr, "--players takes 120 or more\n");
            return 2;
        }
        Tournament t;
        g_sizes.push_back({});
        figures().players = p;
        if (!makeTournament(p, t))
            return 1;
        figures().load = loadAverage();
        std::printf("%d players, load %s:\n", p, qPrintable(figures().load));
        Bench bench(t, o);
        if (!bench.Run())
            return 1;
        judgeSize(figures());
        if (imports > 0)
            importAlone(p, imports);
    }
    if (g_sizes.size() >= 2)
        judgeGrowth(g_sizes.front(), g_sizes.back());
    portInFront.reset();
    QStringList loads;
    for (const SizeFigures& f : g_sizes)
        loads << QStringLiteral("%1 at %2 players").arg(f.load).arg(f.players);
    printReport(QStringLiteral("%1 cores; load (1, 5, 15 min) at start %2, %3, at end %4; questions answered by "
                               "default: %5")
                    .arg(QThread::idealThreadCount())
                    .arg(loadStart, loads.join(QLatin1String(", ")), loadAverage())
                    .arg(port.questions));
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
