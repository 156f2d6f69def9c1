// The real program window at federation size, printed, not a test (run by hand on a quiet machine):
//
//   build-*/bin/window_bench [--players n]... [--views v,v,...] [--idle seconds] [--results n] [--repeat n]
//                            [--fresh n] [--early n] [--reopen n] [--starts n] [--imports n] [--no-sorting]
//                            [--maximized]
//   build-*/bin/window_bench --counts [--players n]...
//
// With --counts it measures no time: each view's first open, F5, F5 after each kind of another
// connection's commit and a typed result, the statements the dao layer ran and the rows it read
// (zor::dao::ReadWorkDone) beside the rows the view shows, as COUNT lines; the test WindowCounts
// (tests/bench/window_counts.py) judges them, exact on any machine.
//
// The application object started as main() starts it, its main window shown
// (offscreen on a screen of the window's size, 1920 x 1080, unless
// QT_QPA_PLATFORM names another platform), a running tournament as a district
// makes it (--players, default 1,500; 7,500 is the federation's size): the
// assistant's classes, each with a singles of 20 to 40 groups and an
// elimination stage after it (support/GroupStagesTournament.h; results written
// by SQL, then the standings and the follow-ups' qualifiers made by the
// program's own code, as it leaves them) opened in it, and the views a
// director keeps open: the three game lists, the time plan, a draw sheet and
// the placings on the stage of most groups, the monitor and the participants,
// tiled so that each repaints; in the whole window the rest of the view menu
// too (tournament, draw, overview, clubs, winner lists: open, not measured).
// The idle command updates run as the program runs them (every 250 ms from the
// event loop). Every figure is CPU time of the whole process
// (CLOCK_PROCESS_CPUTIME_ID; wall time beside), printed with its baseline
// measured in the same run, the ratio and the goal's verdict.
//
// Each size runs in processes of its own, each on a copy of the tournament as
// made: this program started again (--child, not for use by hand) for the whole
// window, and for each view (--views) in fresh processes, --fresh n rounds
// (default 3). The processes send their figures as DATA lines; this process
// judges them (support/WindowGoals.h). After the file opened, each process runs
// the program's idle warm-up to its end ("file opened: warm-up", printed, no
// goal), as while a director looks at the file for a second.
// - a view's first open in a fresh process after the file is opened, the first
//   stage chosen (draw sheet) or competition (placings), and the first F5
//   (the game lists: with the pane in front), each until the event loop is idle
//   again (150 ms with under 4 ms of CPU, the idle updates' share); and, printed
//   without goal, --early n rounds (default 1) of each view's first open right
//   after the file opened, the warm-up stopped as the user's first click stops it;
//   beside each open, stage or competition chosen, F5 after a commit and typed result, the
//   statements the document's connection ran, the rows they gave and the main
//   thread's user-space instructions until idle (counts, which the machine's
//   load does not move; with ZOR_BENCH_STATEMENTS set in the environment: each
//   statement with its rows); beside every figure the process's page faults
//   meanwhile (first touches of memory and code, a count too) and its CPU time
//   in the kernel; with --reopen n, each fresh process opens its view again n
//   times ("open again in the same process", printed: what the first open paid
//   once); counted in instructions under a profiler with
//   ZOR_BENCH_WRAP="/usr/bin/valgrind --tool=callgrind --instr-atstart=no" and
//   ZOR_BENCH_PROFILE naming the actions (each dumped apart, the view's plain
//   reads, cold and warm, in the same process beside them; ZOR_BENCH_WRAP_MAIN
//   set: the whole window's process too);
// - in the whole window: F5 in each view but the monitor (which has no refresh)
//   on an unchanged file (--repeat n, default 3), and after each kind of commit of
//   another connection (a result, a call to a table, a rename of a player or
//   club; support/ViewRows.h), --repeat rounds; each view closed and opened
//   again (--reopen n); a header click sorting a list (printed, no goal); the
//   draw sheet's F5 followed at once by a click on the menu "Datei" queued
//   behind what the F5 left (printed in wall time, no goal: the F5's own time
//   and how long after its end the menu opened; run under Xvfb with
//   QT_QPA_PLATFORM=xcb for the real window).
//   Baseline: the rows the view shows read with plain sqlite3 on a connection in
//   the program's state: cold (opened for the read: schema parse and page reads
//   inside) for a first open, warm (kept open, read before) for the rest, and for
//   an F5 after a commit the warm connection's first read after that commit; the
//   draw sheet's F5 here, which tells every view the standings it recomputed with
//   the results word, against the rows of the views that word refreshes (the sheet,
//   the placings, the three game lists, the time plan) read together: a view that
//   reads its whole file on each group's word misses it. Goal: at most 3x;
// - linear (two sizes or more in one run): the largest size's figure against
//   the smallest's, at most its plain read's growth + 10 %;
// - idle: each view in front, the event loop left alone (--idle s, default 5, in
//   slices of a second; 0 leaves it out): CPU as a share of a core (goal 1 % up
//   to 1,500 players, 2 % above; the empty QMainWindow's share beside) and the
//   longest event;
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
// interquartile distances of both sides); a goal whose figure or baseline was
// not measured (a view that did not open, a chooser not found) is NOT MEASURED,
// a miss. The machine's load is printed at the start, per size and at the end.
// Questions the program asks take their default answer and are printed.

#include "support/GroupStagesTournament.h"
#include "app/tournament/TourneyFixture.h"
#include "support/ChildProcess.h"
#include "support/ImportAlone.h"
#include "support/Instructions.h"
#include "support/PlainSql.h"
#include "support/Samples.h"
#include "support/ViewRows.h"
#include "support/WindowGoals.h"

#include "ResourceIds.h"
#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/ReadWork.h"
#include "document/ZorDoc.h"
#include "foundation/controls/RepListCtrl.h"
#include "games/ui/MatchesView.h"
#include "monitors/MonitorInstances.h"
#include "monitors/MonitorMessages.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"
#include "support/RawSql.h"
#include "placings/PlacingEvent.h"
#include "placings/ui/ResultsView.h"
#include "timeplan/NextStagePreparation.h"
#include "timeplan/ui/TimePlanView.h"
#include "ui/CommandRouter.h"
#include "ui/GuardedApplication.h"
#include "ui/MDIChildWnd.h"
#include "ui/DialogUnits.h"
#include "ui/QtTranslations.h"
#include "ui/QtUiPort.h"
#include "ui/View.h"
#include "foundation/util/Registry.h"
#include "runtime/HeapRoom.h"
#include "runtime/Program.h"
#include "runtime/QuietTimer.h"

#include <optional>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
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

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ZOR_BENCH_CALLGRIND 1
#else
#define ZOR_BENCH_CALLGRIND 0
#endif

namespace {

QTemporaryDir* g_dir = nullptr;

// The program window's size, and the offscreen screen's.
constexpr int kWindowWidth = 1920;
constexpr int kWindowHeight = 1080;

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
        if (m_counting)
            ++m_counts[wakerOf(receiver, event)];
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

    // Counts the events delivered from the event loop by what they are (a timer by its owner and period).
    void CountEvents(bool on)
    {
        m_counting = on;
        if (on)
            m_counts.clear();
    }
    const std::map<QString, int>& Counts() const { return m_counts; }

private:
    static QString wakerOf(QObject* receiver, QEvent* event)
    {
        QString what = QString::fromLatin1(receiver->metaObject()->className());
        if (const auto* timer = qobject_cast<QTimer*>(receiver)) {
            const QObject* owner = timer->parent();
            what = QStringLiteral("QTimer %1 ms").arg(timer->interval());
            if (owner)
                what += QStringLiteral(" of ") + QString::fromLatin1(owner->metaObject()->className());
        }
        if (!receiver->objectName().isEmpty())
            what += QStringLiteral(" \"") + receiver->objectName() + QLatin1Char('"');
        return what + QLatin1Char('/') + QString::number(int(event->type()));
    }

    bool m_counting = false;
    std::map<QString, int> m_counts;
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
    double cpu = 0;     // ms of CPU until idle again
    double wall = 0;    // ms until idle again
    double stall = 0;   // the longest event meanwhile
    double minstr = 0;  // millions of the main thread's user-space instructions until idle again
    long faults = 0;    // the process's page faults until idle again (first touches of code and memory)
    double sys = 0;     // ms of the CPU time spent in the kernel (the faults' share among it)
};

struct Usage
{
    long faults = 0;
    double sys = 0;
};

Usage usage()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {u.ru_minflt + u.ru_majflt, u.ru_stime.tv_sec * 1e3 + u.ru_stime.tv_usec / 1e3};
}

// What action costs until the event loop has been quiet for a while: the CPU
// and wall time up to the end of the last window with work in it.
// With ZOR_BENCH_PERF naming the control fifo of `perf record --control=fifo:<fifo> -D -1`, perf
// records only the actions whose name holds ZOR_BENCH_PROFILE (or one of its parts between "|").
// Under `valgrind --tool=callgrind --instr-atstart=no` (ZOR_BENCH_WRAP), callgrind counts only those
// actions, each dumped apart under its name.
void perfControl(const QString& what, bool on)
{
    static const QString fifo = qEnvironmentVariable("ZOR_BENCH_PERF");
    static const QString profile = qEnvironmentVariable("ZOR_BENCH_PROFILE");
    static const QStringList wanted = profile.split(QLatin1Char('|'));
    if (profile.isEmpty() ||
        std::none_of(wanted.begin(), wanted.end(), [&](const QString& w) { return what.contains(w); }))
        return;
#if ZOR_BENCH_CALLGRIND
    if (RUNNING_ON_VALGRIND) {
        if (on) {
            CALLGRIND_ZERO_STATS;
            CALLGRIND_START_INSTRUMENTATION;
        } else {
            CALLGRIND_STOP_INSTRUMENTATION;
            CALLGRIND_DUMP_STATS_AT(qPrintable(what));
        }
        return;
    }
#endif
    if (fifo.isEmpty())
        return;
    // Not blocking: a process that no profiler runs (the whole window's) finds no reader and goes on.
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (fd < 0)
        return;
    const char* command = on ? "enable\n" : "disable\n";
    if (::write(fd, command, std::strlen(command)) < 0)
        std::perror("perf control");
    ::close(fd);
    QThread::msleep(20);
}

Cost untilIdle(const QString& what, const std::function<void()>& action)
{
    perfControl(what, true);
    constexpr int kWindowMs = 150;
    constexpr double kQuietCpuMs = 4.0;  // an idle update or two
    timedApp()->ResetLongest();
    const zorbench::InstructionCounter& counter = zorbench::InstructionCounter::Main();
    const double cpu0 = cpuMs(), wall0 = wallMs();
    const std::uint64_t instr0 = counter.Now();
    const Usage usage0 = usage();
    action();
    double busyCpu = cpuMs(), busyWall = wallMs();
    std::uint64_t busyInstr = counter.Now();
    Usage busyUsage = usage();
    for (int i = 0; i < 200; ++i) {
        const double before = cpuMs();
        runLoop(kWindowMs);
        const double used = cpuMs() - before;
        if (used < kQuietCpuMs)
            break;
        busyCpu = cpuMs();
        busyWall = wallMs();
        busyInstr = counter.Now();
        busyUsage = usage();
    }
    perfControl(what, false);
    return {busyCpu - cpu0,
            busyWall - wall0,
            timedApp()->Longest(),
            double(busyInstr - instr0) / 1e6,
            busyUsage.faults - usage0.faults,
            busyUsage.sys - usage0.sys};
}

// Idle: the share of a core in slices of a second (fewer than three seconds: thirds), so that
// the figure has a median and a spread; the longest event meanwhile.
struct Idle
{
    std::vector<double> shares;  // % of a core per slice
    double stall = 0;            // ms
    QString what;
    long wakeUps = 0;               // the threads' voluntary context switches: each a sleep after a wake-up
    std::map<QString, int> events;  // the events the loop delivered, by what they are
};

// The voluntary context switches of every thread of this process so far. Unlike CPU time they do not
// grow with the machine's load: each is one sleep of a thread, so they count its wake-ups.
long voluntarySwitches()
{
    long sum = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                sum += line.mid(24).trimmed().toLong();
    }
    return sum;
}

Idle measureIdle(double seconds)
{
    // Whatever the last step left running first.
    runLoop(300);
    timedApp()->ResetLongest();
    const int slices = std::max(3, int(seconds));
    Idle idle;
    // The slices' own timer is quiet: it does not wake the program's idle updates.
    QEventLoop loop;
    QTimer slice;
    slice.setSingleShot(true);
    slice.setInterval(int(seconds * 1000 / slices));
    zor::MarkQuietTimer(slice);
    QObject::connect(&slice, &QTimer::timeout, &loop, &QEventLoop::quit);
    const long switches0 = voluntarySwitches();
    timedApp()->CountEvents(true);
    for (int i = 0; i < slices; ++i) {
        const double cpu0 = cpuMs(), wall0 = wallMs();
        slice.start();
        loop.exec();
        idle.shares.push_back(100.0 * (cpuMs() - cpu0) / (wallMs() - wall0));
    }
    timedApp()->CountEvents(false);
    idle.wakeUps = voluntarySwitches() - switches0;
    idle.events = timedApp()->Counts();
    idle.stall = timedApp()->Longest();
    idle.what = timedApp()->LongestWhat();
    return idle;
}

// --- what a measuring process sends ---------------------------------------------------
//
// Each size and each fresh process is a process of its own (this program started again with
// --child); it prints what it does and sends its figures as DATA lines (support/WindowGoals.h),
// which the first process collects and judges.

using zorbench::OpenedAs;
using zorbench::OtherCommitName;
using zorbench::Samples;

QString field(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

void addNote(const QString& what, const QString& note)
{
    std::printf("  %-58s %s\n", qPrintable(what), qPrintable(note));
}

// A figure that is not measured, and why (printed as NOT MEASURED when it has a goal).
void notMeasured(const QString& what, const QString& why)
{
    addNote(what, QStringLiteral("(%1)").arg(why));
    std::printf("DATA\tnote\t%s\t%s\n", qPrintable(field(what)), qPrintable(field(why)));
}

void addCost(const QString& what, const Cost& c, const QString& detail = {})
{
    std::printf("  %-58s %.1f ms CPU (wall %.0f ms, longest event %.0f ms, %ld page faults, %.1f ms in the kernel)%s\n",
                qPrintable(what), c.cpu, c.wall, c.stall, c.faults, c.sys,
                qPrintable(detail.isEmpty() ? detail : QStringLiteral(" (%1)").arg(detail)));
    std::printf("DATA\tcost\t%s\t%.4f\n", qPrintable(field(what)), c.cpu);
}

void addPlain(const QString& key, double cpu, double wall, long rows)
{
    std::printf("  %-58s %.2f ms CPU (wall %.1f ms, %ld rows)\n", qPrintable(QStringLiteral("plain read, ") + key), cpu,
                wall, rows);
    std::printf("DATA\tplain\t%s\t%.4f\n", qPrintable(field(key)), cpu);
}

// The wake-ups of an idle stretch and the events behind them (the measurement's own slices among them:
// one timer and one loop's end per slice).
void printWakeUps(const Idle& idle)
{
    QStringList events;
    int all = 0;
    for (const auto& [what, count] : idle.events) {
        events << QStringLiteral("%1 x %2").arg(count).arg(what);
        all += count;
    }
    std::printf("  %-58s %ld wake-ups, %d events: %s\n", "", idle.wakeUps, all,
                qPrintable(events.join(QStringLiteral(", "))));
}

void addIdle(const QString& view, const Idle& idle)
{
    Samples s;
    for (double share : idle.shares) {
        s.Add(share);
        std::printf("DATA\tidle\t%s\t%.4f\n", qPrintable(field(view)), share);
    }
    const QString stall = QStringLiteral("%1 ms, %2").arg(idle.stall, 0, 'f', 1).arg(idle.what);
    std::printf("DATA\tstall\t%s\t%s\n", qPrintable(field(view)), qPrintable(field(stall)));
    std::printf("  %-58s %.2f %% of a core (median of %d slices, %.2f-%.2f), longest event %s\n",
                qPrintable(QStringLiteral("idle: ") + view + QStringLiteral(" in front")), s.Median(), s.Count(),
                s.Min(), s.Max(), qPrintable(stall));
    printWakeUps(idle);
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

// The results are written by SQL, without what the program makes of them: the standings (the
// placings' F5) and the finished groups' qualifiers in their follow-ups (the time plan's F5), made
// here by the program's own code on the file as made, so that the file is as the program leaves it
// and the first F5 of those views measures a refresh, not a first computation.
void computeStandings(CZorDoc& doc, const QString& path)
{
    QList<long> ids;
    for (const QString& id :
         zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(ID) FROM Competitions")).split(u','))
        ids << id.toLong();
    zor::placings::CPlacingEvent(doc).RefreshStandings(ids);
    zor::timeplan::CNextStagePreparation(&doc).PrepareNextStages(true);
}

// The text the competition choosers show for a competition: its common name and stage.
QString chooserText(const QString& path, long comp)
{
    return zortest::QueryRawText(path, QStringLiteral("SELECT ifnull(CommonName, '') || ifnull(' (' || "
                                                      "nullif(TourneyStageText, '') || ')', '') FROM Competitions "
                                                      "WHERE ID = %1")
                                           .arg(comp));
}

struct Tournament
{
    QString path;
    long firstComp = 0;
    long long games = 0, finished = 0, atTables = 0, callable = 0, persons = 0;
};

bool makeTournament(int players, Tournament& out)
{
    const int tables = std::max(2, players * 32 / 1500);
    const double wall0 = wallMs();
    std::unique_ptr<tourney::TournamentMaker> t = zorbench::MakeClassesTournamentOf(players);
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
    zortest::ExecRaw(out.path, gameStatesSql(tables));
    computeStandings(t->Doc(), out.path);
    t.reset();
    auto count = [&](const char* sql) { return zortest::QueryRawInt(out.path, QString::fromLatin1(sql)); };
    out.games = count("SELECT count(*) FROM Games");
    out.finished = count("SELECT count(*) FROM Games WHERE ResultWon IS NOT NULL");
    out.atTables = count("SELECT count(*) FROM Games WHERE Table1 IS NOT NULL");
    out.callable = count("SELECT count(*) FROM Games WHERE Table1 IS NULL AND ResultWon IS NULL AND RefID1 IS NOT "
                         "NULL AND RefID2 IS NOT NULL");
    out.persons = count("SELECT count(*) FROM Persons");
    // The stage the sheet and the placings show: the one of most groups (its F5 tells the most groups' standings).
    out.firstComp = long(count("SELECT ID FROM Competitions WHERE PlayMode = 1 ORDER BY GroupCnt DESC, ID LIMIT 1"));
    std::printf(
        "%d players: %lld persons, %lld competitions, %lld games (%lld finished, %lld at tables, %lld callable); "
        "made in %.1f s\n",
        players, out.persons, count("SELECT count(*) FROM Competitions"), out.games, out.finished, out.atTables,
        out.callable, (wallMs() - wall0) / 1000);
    std::printf(
        "  the sheet shown: %s, %lld groups, %lld entrants\n", qPrintable(chooserText(out.path, out.firstComp)),
        count(qPrintable(QStringLiteral("SELECT GroupCnt FROM Competitions WHERE ID = %1").arg(out.firstComp))),
        count(qPrintable(QStringLiteral("SELECT count(*) FROM CompPlayers WHERE CompID = %1").arg(out.firstComp))));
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
    bool along = false;  // open beside the others as a director keeps it, not measured itself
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

// The statements the document's connection runs and the rows they give while it lives (counts, not times).
struct StatementCount
{
    explicit StatementCount(CZorDoc* doc)
        : db(doc && doc->GetDatabase() ? doc->GetDatabase()->GetConnection().Handle() : nullptr)
    {
        if (db)
            sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &StatementCount::seen, this);
    }
    ~StatementCount()
    {
        if (db)
            sqlite3_trace_v2(db, 0, nullptr, nullptr);
    }
    StatementCount(const StatementCount&) = delete;
    StatementCount& operator=(const StatementCount&) = delete;
    static int seen(unsigned kind, void* self, void* p, void*)
    {
        auto* c = static_cast<StatementCount*>(self);
        (kind == SQLITE_TRACE_ROW ? c->rows : c->statements)++;
        if (c->listed) {
            if (kind != SQLITE_TRACE_ROW)
                c->runs.push_back({QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(p))), 0});
            else if (!c->runs.empty())
                ++c->runs.back().second;
        }
        return 0;
    }
    // With ZOR_BENCH_STATEMENTS set, each statement with the rows it gave (to find what a choice reads twice).
    void List() const
    {
        for (const auto& [sql, rows] : runs)
            std::printf("      %5ld  %s\n", rows, qPrintable(sql.left(300)));
    }
    // The counts beside a figure: statements, rows and the main thread's instructions until idle.
    void Note(const Cost& c) const
    {
        const QString instructions = zorbench::InstructionCounter::Main().Works()
                                         ? QStringLiteral(", %1 M instructions").arg(c.minstr, 0, 'f', 1)
                                         : QString();
        addNote(QStringLiteral("    (%1 statements run, %2 rows read%3)").arg(statements).arg(rows).arg(instructions),
                QString());
        List();
    }
    sqlite3* db;
    long statements = 0;
    long rows = 0;
    bool listed = qEnvironmentVariableIsSet("ZOR_BENCH_STATEMENTS");
    std::vector<std::pair<QString, long>> runs;
};

class Bench
{
public:
    struct Options
    {
        QStringList views;       // empty: all
        double idleSeconds = 5;  // 0: no idle measurement
        int results = 20;        // typed results
        int repeat = 3;          // F5 again, F5 after each kind of commit, plain reads
        int reopen = 0;          // each view closed and opened again
        int fresh = 3;           // fresh processes per view
        int early = 1;           // fresh processes per view opening it right after the file opened
        bool maximized = false;
        bool sorting = true;
    };

    Bench(const Tournament& t, const Options& options) : m_t(t), m_o(options) {}

    // The whole program window in one process: every view open, idle, typed results, sorting, F5
    // on an unchanged file and after each kind of another connection's commit, the plain reads.
    bool Run()
    {
        if (!start())
            return false;
        std::printf(" opening the views (figures from fresh processes; here each after the others):\n");
        for (OpenView& v : m_views)
            openOne(v, QStringLiteral("open after the others: "));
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

    // One view in a fresh process: its first open (with the first stage or competition chosen) and
    // its first F5, as a director meets them a second after opening the file, the idle warm-up done;
    // or (rightAfterOpen) its first open at once, the warm-up stopped as the user's click stops it.
    bool RunFresh(const QString& name, bool rightAfterOpen = false)
    {
        if (!start(!rightAfterOpen))
            return false;
        OpenView* v = viewNamed(name);
        if (!v) {
            std::fprintf(stderr, "no view %s\n", qPrintable(name));
            return false;
        }
        if (rightAfterOpen) {
            openOne(*v, QStringLiteral("first open right after the file opened: "));
            quit();
            return true;
        }
        openOne(*v, QStringLiteral("first open: "));
        if (v->command != ID_VIEW_MONITOR) {
            if (!v->child)
                notMeasured(QStringLiteral("first F5: ") + name, QStringLiteral("the view did not open"));
            else
                pressF5(*v, QStringLiteral("first F5: ") + name);
        }
        // --reopen n: the same view opened again in this process (what its first open paid once, printed).
        for (int i = 0; i < m_o.reopen; ++i)
            reopen(*v, QStringLiteral("open again in the same process: "));
        profiledPlainReads(name);
        quit();
        return true;
    }

    // Counts, not times (--counts, a process per size): for each view and action, the statements the dao
    // layer runs and the rows it reads until the program is idle again, beside the rows the view shows (the
    // plain read of the view's rows right after), as COUNT lines; the same on any machine
    // (tests/bench/window_counts.py judges them).
    bool RunCounts(int players)
    {
        m_countSize = players;
        if (!start())
            return false;
        m_warm = zorbench::OpenPlain(m_t.path, SQLITE_OPEN_READONLY, &zorbench::PlainCollateNoCase);
        for (OpenView& v : m_views)
            if (!v.pane || !v.child)
                counted(QStringLiteral("first open"), v.pane ? QStringLiteral("the three game lists") : v.name,
                        [&] { openOne(v, QStringLiteral("first open: ")); });
        arrange();
        std::vector<const OpenView*> views;
        for (const OpenView& v : m_views)
            if (v.command != ID_VIEW_MONITOR && v.child)
                views.push_back(&v);
        for (const char* action : {"first F5", "F5 again"})
            for (const OpenView* v : views) {
                QWidget* target = focusView(*v);
                counted(QString::fromLatin1(action), v->name, [&] { QTest::keyClick(target, Qt::Key_F5); });
            }
        // Each view a result, a call and a rename in turn, so that the tables stay as full.
        zorbench::OtherConnection other(m_t.path, m_t.firstComp);
        for (const OpenView* v : views)
            for (const zorbench::OtherCommit kind :
                 {zorbench::OtherCommit::Result, zorbench::OtherCommit::Call, zorbench::OtherCommit::Rename}) {
                QWidget* target = focusView(*v);
                const QString action = QStringLiteral("F5 after a %1").arg(QLatin1String(OtherCommitName(kind)));
                if (other.Commit(kind, 0).isEmpty())
                    std::printf("COUNT\t%d\t%s\t%s\tnothing to commit\n", players, qPrintable(action),
                                qPrintable(v->name));
                else
                    counted(action, v->name, [&] { QTest::keyClick(target, Qt::Key_F5); });
            }
        bringToFront(*viewNamed(QStringLiteral("current games")));
        CMatchesView* current = gameList(gamelist::Current);
        if (current && current->GetList()->GetItemCount() > 0 && typeFirstResult(current->GetList()))
            counted(QStringLiteral("typed result"), QStringLiteral("current games"),
                    [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
        else
            std::printf("COUNT\t%d\ttyped result\tcurrent games\tthe result cell did not open\n", players);
        sqlite3_close(m_warm);
        m_warm = nullptr;
        quit();
        return true;
    }

    // Profiling (ZOR_BENCH_PROFILE set): the view's plain reads in this process too, cold and then
    // warm, so that a profiler counts them beside the open ("plain read cold: <view>", "... warm: ").
    void profiledPlainReads(const QString& name)
    {
        if (qEnvironmentVariableIsEmpty("ZOR_BENCH_PROFILE"))
            return;
        const QStringList sql = zorbench::ViewRowsSql(name, m_t.firstComp);
        sqlite3* db = nullptr;
        perfControl(QStringLiteral("plain read cold: ") + name, true);
        db = zorbench::OpenPlain(m_t.path, SQLITE_OPEN_READONLY, &zorbench::PlainCollateNoCase);
        const long rows = zorbench::ReadViewRows(db, sql);
        perfControl(QStringLiteral("plain read cold: ") + name, false);
        perfControl(QStringLiteral("plain read warm: ") + name, true);
        zorbench::ReadViewRows(db, sql);
        perfControl(QStringLiteral("plain read warm: ") + name, false);
        sqlite3_close(db);
        std::printf("    (plain read of %s: %ld rows)\n", qPrintable(name), rows);
    }

private:
    // The rows a view shows after the action, as the count checks weigh what it read: a game list's F5
    // refills all three lists; the sheet's F5 and a typed result tell every view that shows results; the
    // monitor lists its pages before it shows the first.
    static QString shownRows(const QString& action, const QString& view)
    {
        if (action == QLatin1String("typed result") ||
            (view == QLatin1String("draw sheet") && action != QLatin1String("first open")))
            return QString::fromLatin1(zorbench::kSheetWordRows);
        if (zorbench::IsGameListPane(view))
            return QStringLiteral("the three game lists");
        if (view == QLatin1String("monitor"))
            return QString::fromLatin1(zorbench::kMonitorPagesRows);
        return view;
    }

    // One COUNT line: size, action, view, statements run, rows read, rows shown.
    void counted(const QString& action, const QString& view, const std::function<void()>& act)
    {
        // With ZOR_BENCH_STATEMENTS set, the document connection's statements with their rows are listed too.
        StatementCount listed(m_doc);
        const zor::dao::ReadWork before = zor::dao::ReadWorkDone();
        untilIdle(action + QStringLiteral(": ") + view, act);
        const zor::dao::ReadWork work = zor::dao::ReadWorkSince(before);
        listed.List();
        const QString rows = shownRows(action, view);
        const long shown = zorbench::ReadViewRows(m_warm, zorbench::ViewRowsSql(rows, m_t.firstComp));
        std::printf("COUNT\t%d\t%s\t%s\t%llu\t%llu\t%ld\t%s\n", m_countSize, qPrintable(action), qPrintable(view),
                    static_cast<unsigned long long>(work.statements), static_cast<unsigned long long>(work.rows), shown,
                    qPrintable(rows));
    }

    bool wanted(const QString& name) const { return m_o.views.isEmpty() || m_o.views.contains(name); }

    OpenView* viewNamed(const QString& name)
    {
        for (OpenView& v : m_views)
            if (v.name == name)
                return &v;
        return nullptr;
    }

    // The program started and the file opened; with warmUp, the idle warm-up the opening starts run to
    // its end before anything else, as while the user looks at the file.
    bool start(bool warmUp = true)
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
            // Counting: no page turn within the run, whose reads would fall into whichever action the
            // machine's speed puts them beside.
            if (m_countSize > 0)
                info.interval = 3600;
            store.WriteOwnInstance(info, m_t.path);
        }
        QApplication::setDoubleClickInterval(120);
        m_app = std::make_unique<CZorApp>();
        if (!m_app->InitInstance(QStringList()))
            return false;
        m_frame = m_app->GetMainFrame();
        m_frame->resize(kWindowWidth, kWindowHeight);
        m_frame->show();
        m_frame->activateWindow();
        settle(5);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        CZorDoc* doc = nullptr;
        // The opening alone: the warm-up it starts is stopped at once (as by a click) and measured apart.
        const Cost open = untilIdle(QStringLiteral("file opened"), [&] {
            doc = m_app->OpenDocumentFile(m_t.path);
            m_frame->WarmUp().Stop();
        });
        if (!doc)
            return false;
        m_doc = doc;
        addCost(QStringLiteral("file opened"), open,
                QStringLiteral("window %1 x %2 on a screen of %3 x %4, the file %5 MB")
                    .arg(m_frame->width())
                    .arg(m_frame->height())
                    .arg(screen.width())
                    .arg(screen.height())
                    .arg(double(QFileInfo(m_t.path).size()) / (1 << 20), 0, 'f', 1));
        if (warmUp)
            runWarmUp();
        m_views = {{QStringLiteral("participants"), ID_VIEW_PARTICIPANTS, 0},
                   {QStringLiteral("time plan"), ID_VIEW_TIMEPLAN, 0},
                   {QStringLiteral("draw sheet"), ID_VIEW_MATCHPLANS, 0},
                   {QStringLiteral("monitor"), ID_VIEW_MONITOR, 0},
                   {QStringLiteral("placings"), ID_VIEW_RESULTS, 0},
                   {QStringLiteral("callable games"), ID_VIEW_CALLGAMES, ID_GL_PANE_CALLABLE},
                   {QStringLiteral("current games"), ID_VIEW_CALLGAMES, ID_GL_PANE_CURRENT},
                   {QStringLiteral("finished games"), ID_VIEW_CALLGAMES, ID_GL_PANE_FINISHED},
                   // The rest of the view menu, open too: each hears the words the others' commands tell.
                   {QStringLiteral("tournament"), ID_VIEW_TOURNEY, 0, nullptr, true},
                   {QStringLiteral("draw"), ID_VIEW_DRAW, 0, nullptr, true},
                   {QStringLiteral("overview"), ID_VIEW_OVERVIEW, 0, nullptr, true},
                   {QStringLiteral("clubs"), ID_VIEW_CLUBS, 0, nullptr, true},
                   {QStringLiteral("winner lists"), ID_VIEW_WINNERLISTS, 0, nullptr, true}};
        return true;
    }

    // The idle warm-up after the file opened, until it has no step left (or stops on its own).
    void runWarmUp()
    {
        const QString what = QStringLiteral("file opened: warm-up");
        zor::IdleWarmUp& warmUp = m_frame->WarmUp();
        const Cost c = untilIdle(what, [&] {
            warmUp.Start();
            QElapsedTimer limit;
            limit.start();
            while (warmUp.IsRunning() && limit.elapsed() < 60000)
                runLoop(5);
        });
        if (warmUp.IsRunning() || warmUp.StepsLeft() > 0)
            notMeasured(what, QStringLiteral("not done: %1 steps left").arg(warmUp.StepsLeft()));
        else
            addCost(what, c);
    }

    void quit()
    {
        std::printf("DATA\tquestions\t%d\n", m_port.questions);
        m_frame->close();
        settle(3);
        m_app->ExitInstance();
        m_app.reset();
    }

    CMDIChildWnd* active() const { return m_frame->MDIGetActive(); }
    CView* activeView() const { return active() ? active()->GetActiveView() : nullptr; }

    // Each view closed and opened again (the open that is not the first of the process).
    void reopenAll()
    {
        std::printf(" each view closed and opened again:\n");
        for (OpenView& v : m_views) {
            if (v.along || (v.pane && v.pane != ID_GL_PANE_CALLABLE))
                continue;
            reopen(v, QStringLiteral("open again: "));
        }
    }

    // The view's window closed and the view opened again.
    void reopen(OpenView& v, const QString& prefix)
    {
        if (v.child) {
            QPointer<CMDIChildWnd> child = v.child;
            child->close();
            settle(5);
            runLoop(50);
            if (child && m_frame->MdiArea()->subWindowList().contains(child)) {
                notMeasured(prefix + OpenedAs(v.name), QStringLiteral("not reopened: its window stayed"));
                return;
            }
            for (OpenView& w : m_views)
                if (w.command == v.command)
                    w.child = nullptr;
        }
        openOne(v, prefix);
    }

    // Opens the view (a game pane: the game lists' window with all three, once) and chooses the
    // first stage of the draw sheet and the placings' first competition.
    void openOne(OpenView& v, const QString& prefix)
    {
        if (v.pane && v.child)
            return;
        if (v.command == ID_VIEW_MONITOR)
            pressOkWhenModal();
        const QString what = prefix + OpenedAs(v.name);
        StatementCount count(m_doc);
        const Cost c = untilIdle(what, [&] { m_frame->Router()->Execute(v.command); });
        CMDIChildWnd* opened = active();
        if (!opened || !opened->GetActiveView()) {
            notMeasured(what, QStringLiteral("no view in front after its command"));
            return;
        }
        for (OpenView& w : m_views)
            if (w.command == v.command)
                w.child = opened;
        addCost(what, c);
        count.Note(c);
        // Judged after the first open only; otherwise printed with the open named.
        const QString after =
            prefix == QLatin1String("first open: ") ? QString() : QStringLiteral(" (%1)").arg(prefix.chopped(2));
        if (v.command == ID_VIEW_MATCHPLANS)
            chooseShown(QStringLiteral("draw sheet: first stage chosen") + after, chooserBox());
        if (v.command == ID_VIEW_RESULTS) {
            auto* placings = dynamic_cast<CResultsView*>(activeView());
            chooseShown(QStringLiteral("placings: first competition chosen") + after,
                        placings ? placings->Chooser() : nullptr);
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

    // Chooses the stage of most groups (the tournament's firstComp), else the first item.
    void chooseShown(const QString& what, QComboBox* box)
    {
        if (!box || box->count() == 0) {
            notMeasured(what, box ? QStringLiteral("the chooser is empty") : QStringLiteral("no chooser found"));
            return;
        }
        const int index = std::max(0, box->findText(chooserText(m_t.path, m_t.firstComp)));
        StatementCount count(m_doc);
        const Cost c = untilIdle(what, [&] {
            box->setCurrentIndex(index);
            emit box->activated(index);
        });
        addCost(what, c);
        addNote(QStringLiteral("    (chosen: %1)").arg(box->itemText(index)), QString());
        count.Note(c);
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

    // The view in front with the keyboard focus, as after a click into it; the widget F5 goes to.
    QWidget* focusView(const OpenView& v)
    {
        bringToFront(v);
        if (auto* view = dynamic_cast<QWidget*>(activeView()))
            view->setFocus();
        settle(2);
        QWidget* target = QApplication::focusWidget();
        if (!target || !m_frame->isAncestorOf(target))
            target = dynamic_cast<QWidget*>(activeView());
        return target;
    }

    void pressF5(const OpenView& v, const QString& what)
    {
        QWidget* target = focusView(v);
        if (!target) {
            notMeasured(what, QStringLiteral("no view in front"));
            return;
        }
        addCost(what, untilIdle(what, [&] { QTest::keyClick(target, Qt::Key_F5); }));
    }

    // F5, then at once a click on the menu "Datei" queued behind what the F5 left, as the window system
    // brings a click the user makes while the window works: the F5's own time (the key's handling) and how
    // long after its end the menu bar had the click (the window's answer). Printed, in wall time.
    void clickAfterF5(const OpenView& v, const QString& what)
    {
        QWidget* target = focusView(v);
        QMenuBar* bar = m_frame->menuBar();
        QAction* file = bar && !bar->actions().isEmpty() ? bar->actions().first() : nullptr;
        if (!target || !file) {
            notMeasured(what, target ? QStringLiteral("no menu \"Datei\"") : QStringLiteral("no view"));
            return;
        }
        runLoop(300);
        // The time the menu bar takes the click.
        struct ClickSeen : QObject
        {
            double at = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::MouseButtonPress && at == 0)
                    at = wallMs();
                return false;
            }
        } seen;
        bar->installEventFilter(&seen);
        StatementCount count(m_doc);
        const double start = wallMs();
        QTest::keyClick(target, Qt::Key_F5);
        const double f5End = wallMs();
        const QPoint at = bar->actionGeometry(file).center();
        QCoreApplication::postEvent(bar, new QMouseEvent(QEvent::MouseButtonPress, QPointF(at),
                                                         QPointF(bar->mapToGlobal(at)), Qt::LeftButton, Qt::LeftButton,
                                                         Qt::NoModifier));
        QCoreApplication::postEvent(bar, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at),
                                                         QPointF(bar->mapToGlobal(at)), Qt::LeftButton, Qt::NoButton,
                                                         Qt::NoModifier));
        QElapsedTimer limit;
        limit.start();
        while (seen.at == 0 && limit.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        bar->removeEventFilter(&seen);
        settle(3);
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        settle(3);
        runLoop(300);
        if (seen.at == 0) {
            notMeasured(what, QStringLiteral("the click did not arrive within 10 s"));
            return;
        }
        addNote(what, QStringLiteral("F5 %1 ms, the click taken %2 ms after its end (%3 ms after the key)")
                          .arg(f5End - start, 0, 'f', 0)
                          .arg(seen.at - f5End, 0, 'f', 0)
                          .arg(seen.at - start, 0, 'f', 0));
        count.Note(Cost{});
    }

    void idle()
    {
        std::printf(" idle, each view in front, %.0f s:\n", m_o.idleSeconds);
        for (const OpenView& v : m_views) {
            if (v.along || !wanted(v.name))
                continue;
            if (!v.child) {
                notMeasured(QStringLiteral("idle: ") + v.name, QStringLiteral("the view is not open"));
                continue;
            }
            bringToFront(v);
            addIdle(v.name, measureIdle(m_o.idleSeconds));
        }
    }

    CMatchesView* gameList(gamelist::ListKind kind) const
    {
        for (CMatchesView* v : m_frame->findChildren<CMatchesView*>())
            if (CMatchesView* l = v->ListOf(kind))
                return l;
        return nullptr;
    }

    // "3:1" and its sets typed into the first current game's result cell, all but the Enter that stores
    // them; false when the cell did not open.
    bool typeFirstResult(CRepListCtrl* list)
    {
        const int column = columnOf(list, QStringLiteral("Ergebnis"));
        clickCell(list, 0, column);
        if (!list->IsEditing()) {
            QTest::qWait(QApplication::doubleClickInterval() + 60);
            clickCell(list, 0, column);
        }
        if (!list->IsEditing())
            return false;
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
        return true;
    }

    void typedResults()
    {
        std::printf(" typed results (Enter until idle; all views open):\n");
        bringToFront(*viewNamed(QStringLiteral("current games")));
        CMatchesView* current = gameList(gamelist::Current);
        if (!current) {
            notMeasured(QStringLiteral("typed result"), QStringLiteral("no current games list"));
            return;
        }
        CRepListCtrl* list = current->GetList();
        for (int r = 0; r < m_o.results && list->GetItemCount() > 0; ++r) {
            const int before = list->GetItemCount();
            if (!typeFirstResult(list)) {
                notMeasured(QStringLiteral("typed result"), QStringLiteral("the result cell did not open"));
                return;
            }
            StatementCount count(m_doc);
            const Cost c = untilIdle(QStringLiteral("typed result"),
                                     [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
            const bool stored = list->GetItemCount() == before - 1;
            std::printf("DATA\ttyped\t%.4f\t%d\n", c.cpu, stored ? 1 : 0);
            std::printf("  %-58s %.1f ms CPU (wall %.0f ms, longest event %.0f ms)%s\n",
                        qPrintable(QStringLiteral("typed result %1: Enter until every view is idle").arg(r + 1)), c.cpu,
                        c.wall, c.stall, stored ? "" : " (NOT STORED)");
            count.Note(c);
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
        for (const char* name : {"callable games", "finished games"}) {
            bringToFront(*viewNamed(QString::fromLatin1(name)));
            CMatchesView* l = gameList(std::strcmp(name, "callable games") ? gamelist::Finished : gamelist::Callable);
            QTreeView* list = l ? l->GetList() : nullptr;
            sortBy(QStringLiteral("sort: %1 by \"Spieler 1\"").arg(QString::fromLatin1(name)), list,
                   list ? columnOf(list, QStringLiteral("Spieler 1")) : -1);
        }
        bringToFront(m_views[0]);
        auto* players = dynamic_cast<QWidget*>(activeView());
        QTreeView* list = players ? players->findChild<QTreeView*>() : nullptr;
        sortBy(QStringLiteral("sort: participants by the second column"), list, 1);
    }

    // The plain read of a view's rows on the warm connection, in the state the file is in now.
    void warmRead(const QString& key, const QString& view)
    {
        perfControl(QStringLiteral("plain read ") + key, true);
        const double cpu0 = cpuMs(), wall0 = wallMs();
        const long rows = zorbench::ReadViewRows(m_warm, zorbench::ViewRowsSql(view, m_t.firstComp));
        const double cpu = cpuMs() - cpu0, wall = wallMs() - wall0;
        perfControl(QStringLiteral("plain read ") + key, false);
        addPlain(key, cpu, wall, rows);
    }

    // F5 in each view on an unchanged file (the first F5 of this process not judged: the fresh processes
    // measure it), then after each kind of commit of another connection, each followed by the plain read
    // of the view's rows on a warm connection after that commit.
    void refreshes()
    {
        m_warm = zorbench::OpenPlain(m_t.path, SQLITE_OPEN_READONLY, &zorbench::PlainCollateNoCase);
        for (const QString& name : zorbench::ViewRowNames())
            zorbench::ReadViewRows(m_warm, zorbench::ViewRowsSql(name, m_t.firstComp));
        std::vector<const OpenView*> views;
        std::printf(" F5 on an unchanged file, each view in front:\n");
        for (const OpenView& v : m_views) {
            if (v.along || !wanted(v.name))
                continue;
            if (v.command == ID_VIEW_MONITOR) {
                addNote(QStringLiteral("F5: monitor"), QStringLiteral("(none: the monitor has no refresh command)"));
                continue;
            }
            if (!v.child) {
                notMeasured(QStringLiteral("F5 again: ") + v.name, QStringLiteral("the view is not open"));
                continue;
            }
            views.push_back(&v);
            pressF5(v, QStringLiteral("F5 (the first of this process, not judged): ") + v.name);
            for (int i = 0; i < m_o.repeat; ++i)
                pressF5(v, QStringLiteral("F5 again: ") + v.name);
        }
        std::printf(" F5 after a commit of another connection, each view in front:\n");
        zorbench::OtherConnection other(m_t.path, m_t.firstComp);
        const zorbench::OtherCommit kinds[] = {zorbench::OtherCommit::Result, zorbench::OtherCommit::Call,
                                               zorbench::OtherCommit::Rename};
        // Each view a result, a call and a rename in turn, so that the tables stay as full.
        for (int round = 0; round < m_o.repeat; ++round)
            for (const OpenView* v : views)
                for (const zorbench::OtherCommit kind : kinds) {
                    const QString after = QStringLiteral("after a %1").arg(QLatin1String(OtherCommitName(kind)));
                    const QString what = QStringLiteral("F5 ") + after + QStringLiteral(": ") + v->name;
                    QWidget* target = focusView(*v);
                    const QString changed = other.Commit(kind, round);
                    if (!target || changed.isEmpty()) {
                        notMeasured(what, target ? QStringLiteral("nothing to commit") : QStringLiteral("no view"));
                        continue;
                    }
                    StatementCount count(m_doc);
                    const Cost c = untilIdle(what, [&] { QTest::keyClick(target, Qt::Key_F5); });
                    addCost(what, c, changed);
                    count.Note(c);
                    // A game list's F5 refills all three lists: their rows are its baseline; the sheet's tells
                    // the views its word refreshes: theirs are.
                    const QString rows = zorbench::IsGameListPane(v->name) ? QStringLiteral("the three game lists")
                                         : v->name == QLatin1String("draw sheet")
                                             ? QString::fromLatin1(zorbench::kSheetWordRows)
                                             : v->name;
                    warmRead(after + QStringLiteral(": ") + rows, rows);
                }
        sqlite3_close(m_warm);
        m_warm = nullptr;
        if (const OpenView* sheet = viewNamed(QStringLiteral("draw sheet")); sheet && sheet->child) {
            std::printf(" a click on the menu right after the draw sheet's F5:\n");
            zorbench::OtherConnection again(m_t.path, m_t.firstComp);
            for (int i = 0; i < m_o.repeat; ++i) {
                clickAfterF5(*sheet, QStringLiteral("click after F5 on an unchanged file: draw sheet"));
                const QString changed = again.Commit(zorbench::OtherCommit::Result, i);
                clickAfterF5(*sheet, QStringLiteral("click after F5 after a result: draw sheet") +
                                         (changed.isEmpty() ? QStringLiteral(" (nothing committed)") : QString()));
            }
        }
    }

    // Each view's rows read cold (a connection of its own, the schema parsed in the first read) and warm
    // (the kept connection, read before and unchanged since), --repeat times each.
    void plain()
    {
        std::printf(" baselines: each view's rows read with plain sqlite3, cold and warm:\n");
        m_warm = zorbench::OpenPlain(m_t.path, SQLITE_OPEN_READONLY, &zorbench::PlainCollateNoCase);
        for (const QString& name : zorbench::ViewRowNames())
            zorbench::ReadViewRows(m_warm, zorbench::ViewRowsSql(name, m_t.firstComp));
        for (const QString& name : zorbench::ViewRowNames()) {
            const QStringList sql = zorbench::ViewRowsSql(name, m_t.firstComp);
            for (int k = 0; k < std::max(1, m_o.repeat); ++k) {
                sqlite3* db = zorbench::OpenPlain(m_t.path, SQLITE_OPEN_READONLY, &zorbench::PlainCollateNoCase);
                const double cpu0 = cpuMs(), wall0 = wallMs();
                const long rows = zorbench::ReadViewRows(db, sql);
                addPlain(QStringLiteral("cold: ") + name, cpuMs() - cpu0, wallMs() - wall0, rows);
                sqlite3_close(db);
            }
            for (int k = 0; k < std::max(1, m_o.repeat); ++k)
                warmRead(QStringLiteral("warm: ") + name, name);
        }
        sqlite3_close(m_warm);
        m_warm = nullptr;
    }

    const Tournament& m_t;
    Options m_o;
    BenchUiPort m_port;
    zor::ProgramPart<zor::IUiPort> m_portInFront{&m_port};
    std::unique_ptr<CZorApp> m_app;
    CZorDoc* m_doc = nullptr;
    CMainFrame* m_frame = nullptr;
    std::vector<OpenView> m_views;
    sqlite3* m_warm = nullptr;
    int m_countSize = 0;
};

double g_emptyIdle = 0;
zorbench::GoalTable g_table;

void emptyWindowBaseline(double seconds)
{
    std::printf("baseline: an empty QMainWindow, %.0f s idle:\n", seconds);
    QMainWindow window;
    window.resize(kWindowWidth, kWindowHeight);
    window.show();
    settle(5);
    const Idle idle = measureIdle(seconds);
    Samples s;
    for (double share : idle.shares)
        s.Add(share);
    g_emptyIdle = s.Median();
    std::printf("  %-58s %.2f %% of a core (median of %d slices), longest event %.1f ms\n", "idle: empty QMainWindow",
                g_emptyIdle, s.Count(), idle.stall);
    printWakeUps(idle);
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2)
                                       : QStringLiteral("?");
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
        g_table.NotMeasured(QStringLiteral("start-up"),
                            QStringLiteral("Zor or empty_window not built beside this program"),
                            QStringLiteral("≤ 1.3x"));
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
            g_table.NotMeasured(QStringLiteral("start-up"), QStringLiteral("a start failed"), QStringLiteral("≤ 1.3x"));
            return;
        }
        program.Add(z.cpuMs);
        window.Add(e.cpuMs);
        std::printf("  run %d: program %.0f ms CPU (wall %.0f), empty window %.0f ms CPU (wall %.0f)\n", i + 1, z.cpuMs,
                    z.wallMs, e.cpuMs, e.wallMs);
    }
    zorbench::Goal g;
    g.id = QStringLiteral("start-up");
    g.figure = zorbench::SamplesText(program);
    g.baseline = QStringLiteral("empty Qt window ") + zorbench::SamplesText(window);
    g.ratio = zorbench::RatioOf(program, window);
    g.samples = std::min(program.Count(), window.Count());
    g.limit = 1.3;
    g.goal = QStringLiteral("≤ 1.3x");
    g_table.Add(g);
}

void importAlone(int players, int runs)
{
    if (players % 1500)
        return;
    const QString exchange = sibling("exchange_bench");
    std::printf("federation import at %d players, each part alone, %d rounds:\n", players, runs);
    if (exchange.isEmpty()) {
        g_table.NotMeasured(QString::number(players) + QStringLiteral(": XML import"),
                            QStringLiteral("exchange_bench not built beside this program"), QStringLiteral("≤ 10x"));
        return;
    }
    const QString dir = QDir(g_dir->path()).filePath(QStringLiteral("import%1").arg(players));
    QDir().mkpath(dir);
    const zorbench::ImportAlone m = zorbench::MeasureImportAlone(exchange, dir, players / 1500, runs);
    if (!m.ok) {
        g_table.NotMeasured(QString::number(players) + QStringLiteral(": XML import"), m.why, QStringLiteral("≤ 10x"));
        return;
    }
    const QString size = QString::number(players);
    zorbench::Goal g;
    g.id = size + QStringLiteral(": XML import");
    g.figure = zorbench::SamplesText(m.import);
    g.baseline =
        QStringLiteral("parse %1 + insert %2").arg(zorbench::SamplesText(m.parse), zorbench::SamplesText(m.insert));
    g.ratio = zorbench::RatioOf(m.import, m.baseline);
    g.samples = m.import.Count();
    g.limit = 10;
    g.goal = QStringLiteral("≤ 10x");
    g_table.Add(g);
    if (players == 1500) {
        zorbench::Goal t;
        t.kind = QStringLiteral("time");
        t.id = size + QStringLiteral(": XML import time");
        t.figure = zorbench::SamplesText(m.import);
        t.baseline = QStringLiteral("none");
        t.ratio.value = m.import.Median();
        t.limit = 1500;
        t.goal = QStringLiteral("< 1,500 ms");
        g_table.Add(t);
    }
}

// --- the run: one process per size and per fresh sample ---------------------------------

const char* const kUsage =
    "usage: window_bench [--players n]... [--views name,name] [--idle s] [--results n] [--repeat n] [--fresh n] "
    "[--early n] [--reopen n] [--starts n] [--imports n] [--no-sorting] [--maximized]\n"
    "       window_bench --counts [--players n]...\n";

struct RunOptions
{
    std::vector<int> players;
    Bench::Options bench;
    int starts = 5;
    int imports = 3;
    QString child;  // "main", "fresh" or "early": a measuring process started by the first
    QString file;
    long firstComp = 0;
    QString view;         // fresh: the view
    bool counts = false;  // --counts: statements and rows read per view and action, no times
};

bool parse(int argc, char** argv, RunOptions& r)
{
    Bench::Options& o = r.bench;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        const auto arg = [&](const char* name) { return !std::strcmp(argv[i], name) && more; };
        if (arg("--players"))
            r.players.push_back(std::atoi(argv[++i]));
        else if (arg("--views"))
            o.views = QString::fromLocal8Bit(argv[++i]).split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (arg("--idle"))
            o.idleSeconds = std::max(0.0, std::atof(argv[++i]));
        else if (!std::strcmp(argv[i], "--maximized"))
            o.maximized = true;
        else if (arg("--results"))
            o.results = std::max(0, std::atoi(argv[++i]));
        else if (arg("--repeat"))
            o.repeat = std::max(1, std::atoi(argv[++i]));
        else if (arg("--fresh"))
            o.fresh = std::max(0, std::atoi(argv[++i]));
        else if (arg("--early"))
            o.early = std::max(0, std::atoi(argv[++i]));
        else if (arg("--reopen"))
            o.reopen = std::max(0, std::atoi(argv[++i]));
        else if (arg("--starts"))
            r.starts = std::max(0, std::atoi(argv[++i]));
        else if (arg("--imports"))
            r.imports = std::max(0, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--no-sorting"))
            o.sorting = false;
        else if (!std::strcmp(argv[i], "--counts"))
            r.counts = true;
        else if (arg("--child"))
            r.child = QString::fromLatin1(argv[++i]);
        else if (arg("--file"))
            r.file = QString::fromLocal8Bit(argv[++i]);
        else if (arg("--first-comp"))
            r.firstComp = std::atol(argv[++i]);
        else if (arg("--view"))
            r.view = QString::fromLocal8Bit(argv[++i]);
        else
            return false;
    }
    return true;
}

// A measuring process: the whole window (main) or one view's first open and first F5 (fresh).
int runChild(const RunOptions& r)
{
    Tournament t;
    t.path = r.file;
    t.firstComp = r.firstComp;
    Bench bench(t, r.bench);
    if (r.child == QLatin1String("main"))
        return bench.Run() ? 0 : 1;
    if (r.child == QLatin1String("counts"))
        return bench.RunCounts(r.players.empty() ? 0 : r.players.front()) ? 0 : 1;
    return bench.RunFresh(r.view, r.child == QLatin1String("early")) ? 0 : 1;
}

const char* const kViews[] = {"participants", "time plan",      "draw sheet",    "monitor",
                              "placings",     "callable games", "current games", "finished games"};

// One size: the whole window in a process of its own, then each view's first open and first F5 in
// fresh processes, round after round; each process on a copy of the tournament as made.
bool measureSize(const RunOptions& r, const zorbench::Plan& plan, int players, zorbench::SizeFigures& f)
{
    Tournament t;
    if (!makeTournament(players, t))
        return false;
    f.players = players;
    f.load = loadAverage();
    std::printf("%d players, load %s:\n", players, qPrintable(f.load));
    const QString self = QCoreApplication::applicationFilePath();
    const QString copy = QFileInfo(t.path).dir().filePath(QStringLiteral("measured.") + QFileInfo(t.path).suffix());
    const QStringList common{QStringLiteral("--file"),       copy,
                             QStringLiteral("--first-comp"), QString::number(t.firstComp),
                             QStringLiteral("--players"),    QString::number(players)};
    const Bench::Options& o = r.bench;
    auto measure = [&](const QStringList& args) {
        QFile::remove(copy);
        if (!QFile::copy(t.path, copy))
            return false;
        QStringList all = common + args + (o.maximized ? QStringList{QStringLiteral("--maximized")} : QStringList{});
        // ZOR_BENCH_WRAP: a command the fresh processes run under (a profiler, its full path), split at spaces;
        // with ZOR_BENCH_WRAP_MAIN set, the whole window's process too (its F5 after a commit counted).
        QStringList wrap = qEnvironmentVariable("ZOR_BENCH_WRAP").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString program = self;
        if (!wrap.isEmpty() &&
            (!args.contains(QLatin1String("main")) || qEnvironmentVariableIsSet("ZOR_BENCH_WRAP_MAIN"))) {
            program = wrap.takeFirst();
            all = wrap + QStringList{self} + all;
        }
        const zorbench::ChildRun run = zorbench::RunChild(program, all, {}, [&](const QByteArray& line) {
            if (!zorbench::ReadDataLine(f, line))
                std::printf("%s\n", line.constData());
        });
        QFile::remove(copy);
        if (!run.ok)
            std::printf("  (the measuring process ended with an error: %s)\n", qPrintable(args.join(QLatin1Char(' '))));
        std::printf("  (the process took %.1f s)\n", run.wallMs / 1000);
        return run.ok;
    };
    if (r.counts) {
        std::printf(" the counts, all views in one process:\n");
        return measure({QStringLiteral("--child"), QStringLiteral("counts")});
    }
    QStringList mainArgs{QStringLiteral("--child"),      QStringLiteral("main"),      QStringLiteral("--idle"),
                         QString::number(o.idleSeconds), QStringLiteral("--results"), QString::number(o.results),
                         QStringLiteral("--repeat"),     QString::number(o.repeat),   QStringLiteral("--reopen"),
                         QString::number(o.reopen)};
    if (!o.views.isEmpty())
        mainArgs << QStringLiteral("--views") << o.views.join(QLatin1Char(','));
    if (!o.sorting)
        mainArgs << QStringLiteral("--no-sorting");
    std::printf(" the whole window in one process:\n");
    measure(mainArgs);
    for (int round = 1; round <= o.fresh; ++round)
        for (const QString& view : plan.views) {
            std::printf(" fresh process %d of %d: %s\n", round, o.fresh, qPrintable(view));
            measure({QStringLiteral("--child"), QStringLiteral("fresh"), QStringLiteral("--view"), view,
                     QStringLiteral("--reopen"), QString::number(o.reopen)});
        }
    for (int round = 1; round <= o.early; ++round)
        for (const QString& view : plan.views) {
            std::printf(" fresh process %d of %d, the open right after the file opened: %s\n", round, o.early,
                        qPrintable(view));
            measure({QStringLiteral("--child"), QStringLiteral("early"), QStringLiteral("--view"), view});
        }
    return true;
}

int run(int argc, char** argv)
{
    RunOptions r;
    if (!parse(argc, argv, r)) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    if (!r.child.isEmpty())
        return runChild(r);
    std::vector<int> players = r.players.empty() ? std::vector<int>{1500} : r.players;
    std::sort(players.begin(), players.end());
    for (int p : players)
        if (p < 120) {
            std::fprintf(stderr, "--players takes 120 or more\n");
            return 2;
        }
    if (r.counts) {
        BenchUiPort port;
        zor::ProgramPart<zor::IUiPort> portInFront(&port);
        for (int p : players) {
            zorbench::SizeFigures f;
            if (!measureSize(r, zorbench::Plan(), p, f))
                return 1;
        }
        return 0;
    }
    zorbench::Plan plan;
    for (const char* v : kViews)
        if (r.bench.views.isEmpty() || r.bench.views.contains(QString::fromLatin1(v)))
            plan.views << QString::fromLatin1(v);
    plan.fresh = r.bench.fresh;
    plan.repeat = r.bench.repeat;
    plan.reopen = r.bench.reopen;
    plan.idle = r.bench.idleSeconds > 0;
    plan.typed = r.bench.results > 0;
    const QString loadStart = loadAverage();
    std::printf("%d cores; load (1, 5, 15 min) at start: %s\n", QThread::idealThreadCount(), qPrintable(loadStart));
    if (plan.idle)
        emptyWindowBaseline(r.bench.idleSeconds);
    if (r.starts > 0)
        startup(r.starts);
    // The tournament maker's questions, if any, take their default answer too.
    BenchUiPort port;
    std::optional<zor::ProgramPart<zor::IUiPort>> portInFront(&port);
    std::vector<zorbench::SizeFigures> sizes;
    for (int p : players) {
        sizes.emplace_back();
        if (!measureSize(r, plan, p, sizes.back()))
            return 1;
        g_table.JudgeSize(sizes.back(), plan, g_emptyIdle);
        if (r.imports > 0)
            importAlone(p, r.imports);
    }
    if (sizes.size() >= 2)
        g_table.JudgeGrowth(sizes.front(), sizes.back(), plan);
    portInFront.reset();
    QStringList loads;
    int questions = port.questions;
    for (const zorbench::SizeFigures& f : sizes) {
        loads << QStringLiteral("%1 at %2 players").arg(f.load).arg(f.players);
        questions += f.questions;
    }
    g_table.Print(QStringLiteral("%1 cores; load (1, 5, 15 min) at start %2, %3, at end %4; questions answered by "
                                 "default: %5")
                      .arg(QThread::idealThreadCount())
                      .arg(loadStart, loads.join(QLatin1String(", ")), loadAverage())
                      .arg(questions));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Memory freed stays with the heap, as the program keeps it.
    zor::KeepFreedHeap();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;
    g_dir = &dir;
    qputenv("XDG_CONFIG_HOME", QDir(dir.path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("ZOR_MACHINE_CONFIG", QDir(dir.path()).filePath(QStringLiteral("machine.reg")).toUtf8());
    qputenv("HOME", dir.path().toUtf8());
    // Offscreen, on a screen as large as the window (the plugin's own is 800 x 800) and without frame
    // margins: a maximised window keeps its size, so an open lays out and paints once, as on a real
    // screen. The measuring processes and the programs started for the start-up inherit it.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        const QString config = QDir(dir.path()).filePath(QStringLiteral("screen.json"));
        QFile f(config);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("{\"windowFrameMargins\": false, \"screens\": [{\"name\": \"bench\", \"x\": 0, "
                                   "\"y\": 0, \"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                                   "\"logicalBaseDpi\": 96, \"dpr\": 1.0}]}\n")
                        .arg(kWindowWidth)
                        .arg(kWindowHeight)
                        .toLatin1());
        f.close();
        qputenv("QT_QPA_PLATFORM", (QStringLiteral("offscreen:configfile=") + config).toLocal8Bit());
    }
    TimedApplication app(argc, argv);
    zor::CProgram program;
    QApplication::setApplicationName(QStringLiteral("Zor"));
    QApplication::setOrganizationName(QStringLiteral("Mirexa"));
    zor::InstallQtTranslations();
    zor::InstallFontSubstitutions();
    return run(argc, argv);
}
