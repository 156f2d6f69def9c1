#pragma once
// The window benchmark's figures, their baselines and the goals: what the processes of one size
// measured (each sends its figures as DATA lines to the benchmark's first process), the goals
// expected of the views measured (a goal without its figure or baseline is NOT MEASURED, a miss),
// the verdicts and the printed table with the lines the ratio test reads.

#include "support/Samples.h"
#include "support/ViewRows.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace zorbench {

// What the processes of one size measured: CPU ms per action (repeated actions add samples), the
// plain reads by state and view ("cold: time plan", "warm: time plan", "after a result: time
// plan"), the idle shares of a core by view (one sample a slice), the typed results.
struct SizeFigures
{
    int players = 0;
    QString load;
    std::vector<QString> order;  // actions in the order first measured
    std::map<QString, Samples> cpu;
    std::map<QString, Samples> plain;
    std::map<QString, Samples> idle;
    std::map<QString, QString> stall;  // view -> the longest event while idle
    Samples typed;
    int typedNotStored = 0;
    std::map<QString, QString> notes;  // action -> why it was not measured
    int questions = 0;
};

// Takes one line a measuring process printed; false when it is not a DATA line.
inline bool ReadDataLine(SizeFigures& f, const QByteArray& line)
{
    if (!line.startsWith("DATA\t"))
        return false;
    const QStringList p = QString::fromUtf8(line).split(QLatin1Char('\t'));
    const QString kind = p.value(1);
    if (kind == QLatin1String("cost") && p.size() >= 4) {
        if (!f.cpu.count(p[2]))
            f.order.push_back(p[2]);
        f.cpu[p[2]].Add(p[3].toDouble());
    } else if (kind == QLatin1String("plain") && p.size() >= 4) {
        f.plain[p[2]].Add(p[3].toDouble());
    } else if (kind == QLatin1String("idle") && p.size() >= 4) {
        f.idle[p[2]].Add(p[3].toDouble());
    } else if (kind == QLatin1String("stall") && p.size() >= 4) {
        f.stall[p[2]] = p[3];
    } else if (kind == QLatin1String("typed") && p.size() >= 4) {
        f.typed.Add(p[2].toDouble());
        if (p[3] != QLatin1String("1"))
            ++f.typedNotStored;
    } else if (kind == QLatin1String("note") && p.size() >= 4) {
        f.notes[p[2]] = p[3];
    } else if (kind == QLatin1String("questions") && p.size() >= 3) {
        f.questions += p[2].toInt();
    }
    return true;
}

// What a run measures: the views and how often.
struct Plan
{
    QStringList views;  // the views measured, in the order they open
    int fresh = 3;      // fresh processes per view: first open, first stage, first F5
    int repeat = 3;     // F5 again, F5 after each kind of commit, plain reads
    int reopen = 0;     // each view closed and opened again
    bool idle = true;
    bool typed = true;
};

inline const QStringList& OtherCommitNames()
{
    static const QStringList names{QStringLiteral("result"), QStringLiteral("call"), QStringLiteral("rename")};
    return names;
}

inline bool IsGamePane(const QString& view)
{
    return view.endsWith(QLatin1String(" games"));
}

// The view a game pane opens with (all three panes in one window).
inline QString OpenedAs(const QString& view)
{
    return IsGamePane(view) ? QStringLiteral("the three game lists") : view;
}

// The actions that have a view goal, for the views of the plan.
inline QStringList ExpectedActions(const Plan& plan)
{
    QStringList actions;
    auto add = [&](const QString& a) {
        if (!actions.contains(a))
            actions << a;
    };
    for (const QString& v : plan.views) {
        const bool monitor = v == QLatin1String("monitor");
        if (plan.fresh > 0) {
            add(QStringLiteral("first open: ") + OpenedAs(v));
            if (v == QLatin1String("draw sheet"))
                add(QStringLiteral("draw sheet: first stage chosen"));
            if (v == QLatin1String("placings"))
                add(QStringLiteral("placings: first competition chosen"));
            if (!monitor)
                add(QStringLiteral("first F5: ") + v);
        }
        if (plan.reopen > 0 && (!IsGamePane(v) || v == QLatin1String("callable games")))
            add(QStringLiteral("open again: ") + OpenedAs(v));
        if (!monitor && plan.repeat > 0) {
            add(QStringLiteral("F5 again: ") + v);
            for (const QString& kind : OtherCommitNames())
                add(QStringLiteral("F5 after a %1: ").arg(kind) + v);
        }
    }
    return actions;
}

inline bool IsGameListPane(const QString& view)
{
    return view == QLatin1String("callable games") || view == QLatin1String("current games") ||
           view == QLatin1String("finished games");
}

// The plain read an action is judged against: "cold: rows" for a first open (the program's
// connection as a fresh one), "warm: rows" once the program has read, "after a <kind>: rows"
// for an F5 after another connection's commit; "" for an action without a view.
inline QString BaselineKey(const QString& action)
{
    auto rows = [](const QString& view) {
        return view == QLatin1String("monitor") ? QStringLiteral("draw sheet") : view;
    };
    const QString view = action.section(QLatin1String(": "), 1);
    // F5 in any game list refills all three: its rows are the three lists'.
    const bool refresh = action.startsWith(QLatin1String("first F5: ")) ||
                         action.startsWith(QLatin1String("F5 again: ")) ||
                         action.startsWith(QLatin1String("F5 after a "));
    const QString state = action.startsWith(QLatin1String("F5 after a "))
                              ? action.mid(3).section(QLatin1String(": "), 0, 0)
                              : QStringLiteral("warm");
    if (refresh && IsGameListPane(view))
        return state + QStringLiteral(": the three game lists");
    // The sheet's F5 in the whole window tells every view its recomputed standings (the first F5 is a fresh
    // process's, with the sheet alone).
    if (view == QLatin1String("draw sheet") &&
        (action.startsWith(QLatin1String("F5 again: ")) || action.startsWith(QLatin1String("F5 after a "))))
        return state + QStringLiteral(": ") + QLatin1String(kSheetWordRows);
    if (action.startsWith(QLatin1String("first open: ")) ||
        action.startsWith(QLatin1String("first open right after the file opened: ")))
        return QStringLiteral("cold: ") + rows(view);
    if (action.startsWith(QLatin1String("open again: ")) || action.startsWith(QLatin1String("first F5: ")) ||
        action.startsWith(QLatin1String("F5 again: ")))
        return QStringLiteral("warm: ") + rows(view);
    if (action.startsWith(QLatin1String("draw sheet: ")))
        return QStringLiteral("warm: draw sheet");
    if (action.startsWith(QLatin1String("placings: ")))
        return QStringLiteral("warm: placings");
    if (action.startsWith(QLatin1String("F5 after a ")))
        return action.mid(3).section(QLatin1String(": "), 0, 0) + QStringLiteral(": ") + view;
    if (action.startsWith(QLatin1String("sort: ")))
        return QStringLiteral("warm: ") + action.mid(6).section(QLatin1String(" by "), 0, 0);
    return {};
}

// One goal's verdict, printed in the table and as a line the ratio test reads.
struct Goal
{
    QString kind = QStringLiteral("ratio");  // ratio, idle, typed, time
    QString id;
    QString figure;
    QString baseline;
    Ratio ratio;
    double base = 0;  // the baseline's value (idle: the empty window's share)
    double limit = 0;
    QString goal;
    bool judged = true;  // false: printed without a verdict
    int samples = 1;     // the fewest measurements of either side
    Verdict verdict = Verdict::Met;
};

inline QString MsText(double v)
{
    return QString::number(v, 'f', v < 10 ? 2 : 1) + QStringLiteral(" ms");
}

inline QString SamplesText(const Samples& s)
{
    if (s.Count() == 1)
        return MsText(s.Median());
    return QStringLiteral("%1 (median of %2, %3-%4)")
        .arg(MsText(s.Median()))
        .arg(s.Count())
        .arg(s.Min(), 0, 'f', 1)
        .arg(s.Max(), 0, 'f', 1);
}

class GoalTable
{
public:
    void Add(Goal g)
    {
        if (g.judged && g.verdict != Verdict::NotMeasured)
            g.verdict = Judge(g.ratio, g.limit);
        m_goals.push_back(std::move(g));
    }

    void NotMeasured(const QString& id, const QString& why, const QString& goal, const QString& kind = "ratio")
    {
        Goal g;
        g.kind = kind;
        g.id = id;
        g.figure = QStringLiteral("NOT MEASURED") + (why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why));
        g.baseline = QStringLiteral("-");
        g.goal = goal;
        g.verdict = Verdict::NotMeasured;
        m_goals.push_back(std::move(g));
    }

    // Every view goal of the plan, the idle shares and the typed results of one size.
    void JudgeSize(const SizeFigures& f, const Plan& plan, double emptyIdle)
    {
        const QString size = QString::number(f.players);
        const QStringList expected = ExpectedActions(plan);
        for (const QString& action : expected)
            judgeView(f, size + QStringLiteral(": ") + action, action);
        for (const QString& action : f.order)
            if (!expected.contains(action))
                printedOnly(f, size + QStringLiteral(": ") + action, action);
        if (plan.idle)
            for (const QString& view : plan.views)
                judgeIdle(f, size, view, emptyIdle);
        if (plan.typed)
            judgeTyped(f, size);
    }

    // Growth: the largest size's figure against the smallest's, at most 1.1 x the growth of the
    // plain read it is judged against (the read's growth + 10 %).
    void JudgeGrowth(const SizeFigures& small, const SizeFigures& large, const Plan& plan)
    {
        const QString id = QStringLiteral("%1->%2: linear: ").arg(small.players).arg(large.players);
        for (const QString& action : ExpectedActions(plan)) {
            const QString key = BaselineKey(action);
            if (!small.cpu.count(action) || !large.cpu.count(action) || !small.plain.count(key) ||
                !large.plain.count(key)) {
                NotMeasured(id + action, QStringLiteral("missing at a size"),
                            QStringLiteral("≤ 1.1 x its read's growth"));
                continue;
            }
            const Samples& s = small.cpu.at(action);
            const Samples& l = large.cpu.at(action);
            const Samples& sp = small.plain.at(key);
            const Samples& lp = large.plain.at(key);
            const double readGrowth = lp.Median() / std::max(1e-9, sp.Median());
            Goal g;
            g.id = id + action;
            g.figure = SamplesText(l);
            g.baseline = QStringLiteral("at %1 players %2; its read %3 -> %4 = %5x")
                             .arg(small.players)
                             .arg(SamplesText(s), MsText(sp.Median()), MsText(lp.Median()))
                             .arg(readGrowth, 0, 'f', 2);
            g.ratio = RatioOf(l, s);
            g.ratio.spread += g.ratio.value * (sp.RelativeSpread() + lp.RelativeSpread());
            g.base = readGrowth;
            g.samples = std::min({s.Count(), l.Count(), sp.Count(), lp.Count()});
            g.limit = 1.1 * readGrowth;
            g.goal = QStringLiteral("≤ %1x (its read's growth + 10 %)").arg(g.limit, 0, 'f', 2);
            Add(g);
        }
    }

    const std::vector<Goal>& Goals() const { return m_goals; }

    // The table, then one line per judged goal, for a script reading the run:
    // GOAL, kind, goal, verdict, value, spread, limit, the fewest measurements, the baseline's value.
    void Print(const QString& machine) const
    {
        std::printf("\n%s\n| what | figure (CPU) | baseline (CPU, same run) | ratio | goal | |\n"
                    "|---|---|---|---|---|---|\n",
                    qPrintable(machine));
        for (const Goal& g : m_goals) {
            const bool ratio = g.kind == QLatin1String("ratio") && g.verdict != Verdict::NotMeasured;
            std::printf(
                "| %s | %s | %s | %s | %s | %s |\n", qPrintable(g.id), qPrintable(g.figure), qPrintable(g.baseline),
                ratio && g.ratio.value > 0
                    ? qPrintable(
                          QStringLiteral("%1x ± %2").arg(g.ratio.value, 0, 'f', 2).arg(g.ratio.spread, 0, 'f', 2))
                    : "",
                qPrintable(g.goal), g.judged ? VerdictText(g.verdict) : "");
        }
        std::printf("\n");
        static const char* codes[] = {"MET", "MISSED", "MISSED_BEYOND_SPREAD", "NOT_MEASURED"};
        for (const Goal& g : m_goals)
            if (g.judged)
                std::printf("GOAL\t%s\t%s\t%s\t%.3f\t%.3f\t%.3f\t%d\t%.3f\n", qPrintable(g.kind), qPrintable(g.id),
                            codes[int(g.verdict)], g.ratio.value, g.ratio.spread, g.limit, g.samples, g.base);
    }

private:
    void judgeView(const SizeFigures& f, const QString& id, const QString& action)
    {
        const QString key = BaselineKey(action);
        if (!f.cpu.count(action)) {
            const auto note = f.notes.find(action);
            NotMeasured(id, note == f.notes.end() ? QString() : note->second, QStringLiteral("≤ 3x"));
            return;
        }
        if (!f.plain.count(key)) {
            NotMeasured(id, QStringLiteral("no plain read ") + key, QStringLiteral("≤ 3x"));
            return;
        }
        const Samples& cpu = f.cpu.at(action);
        const Samples& plain = f.plain.at(key);
        Goal g;
        g.id = id;
        g.figure = SamplesText(cpu);
        g.baseline = key.section(QLatin1String(": "), 0, 0) + QStringLiteral(" read ") + SamplesText(plain);
        // A first open is judged against the cold read; the warm one is printed beside.
        const QString warm = QStringLiteral("warm: ") + key.section(QLatin1String(": "), 1);
        if (key.startsWith(QLatin1String("cold: ")) && f.plain.count(warm))
            g.baseline += QStringLiteral("; warm %1").arg(MsText(f.plain.at(warm).Median()));
        g.ratio = RatioOf(cpu, plain);
        g.base = plain.Median();
        g.samples = std::min(cpu.Count(), plain.Count());
        g.limit = 3;
        g.goal = QStringLiteral("≤ 3x");
        Add(g);
    }

    void printedOnly(const SizeFigures& f, const QString& id, const QString& action)
    {
        Goal g;
        g.id = id;
        g.figure = SamplesText(f.cpu.at(action));
        g.judged = false;
        const QString key = BaselineKey(action);
        if (key.isEmpty() || !f.plain.count(key)) {
            g.baseline = QStringLiteral("none");
        } else {
            g.baseline =
                key.section(QLatin1String(": "), 0, 0) + QStringLiteral(" read ") + SamplesText(f.plain.at(key));
            g.ratio = RatioOf(f.cpu.at(action), f.plain.at(key));
            g.goal = QStringLiteral("(none)");
        }
        m_goals.push_back(g);
    }

    // Idle: the median share of a core over the slices, the interquartile distance its spread.
    void judgeIdle(const SizeFigures& f, const QString& size, const QString& view, double emptyIdle)
    {
        const double limit = f.players <= 1500 ? 1.0 : 2.0;
        const QString id = size + QStringLiteral(": idle: ") + view + QStringLiteral(" in front");
        const QString goal = QStringLiteral("≤ %1 % of a core").arg(limit);
        if (!f.idle.count(view)) {
            NotMeasured(id, QString(), goal, QStringLiteral("idle"));
            return;
        }
        const Samples& s = f.idle.at(view);
        Goal g;
        g.kind = QStringLiteral("idle");
        g.id = id;
        g.figure = QStringLiteral("%1 % of a core (median of %2 slices, %3-%4; longest event %5)")
                       .arg(s.Median(), 0, 'f', 2)
                       .arg(s.Count())
                       .arg(s.Min(), 0, 'f', 2)
                       .arg(s.Max(), 0, 'f', 2)
                       .arg(f.stall.count(view) ? f.stall.at(view) : QStringLiteral("?"));
        g.baseline = QStringLiteral("empty window %1 %").arg(emptyIdle, 0, 'f', 2);
        g.ratio.value = s.Median();
        g.ratio.spread = s.Median() * s.RelativeSpread();
        g.base = emptyIdle;
        g.samples = s.Count();
        g.limit = limit;
        g.goal = goal;
        Add(g);
    }

    // "In 19 of 20 tries": the try at the 95th place from the fastest stays under the goal.
    void judgeTyped(const SizeFigures& f, const QString& size)
    {
        const double limit = f.players <= 1500 ? 50 : 150;
        const QString id = size + QStringLiteral(": typed result to every open view");
        const QString goal = QStringLiteral("< %1 ms in 19 of 20").arg(limit);
        if (f.typed.Empty()) {
            const auto note = f.notes.find(QStringLiteral("typed result"));
            NotMeasured(id, note == f.notes.end() ? QString() : note->second, goal, QStringLiteral("typed"));
            return;
        }
        std::vector<double> tries = f.typed.values;
        std::sort(tries.begin(), tries.end());
        const size_t place = size_t(std::ceil(0.95 * double(tries.size()))) - 1;
        Goal g;
        g.kind = QStringLiteral("typed");
        g.id = id;
        g.figure = QStringLiteral("%1 tries%2, %3; 95th from the fastest %4")
                       .arg(tries.size())
                       .arg(f.typedNotStored ? QStringLiteral(" (%1 NOT STORED)").arg(f.typedNotStored) : QString())
                       .arg(SamplesText(f.typed))
                       .arg(MsText(tries[place]));
        g.baseline = QStringLiteral("none");
        g.ratio.value = tries[place];
        g.samples = f.typed.Count();
        g.limit = limit;
        g.goal = goal + (tries.size() < 20 ? QStringLiteral(" (fewer tries)") : QString());
        Add(g);
        if (f.typedNotStored)
            m_goals.back().verdict = Verdict::MissedBeyondSpread;
    }

    std::vector<Goal> m_goals;
};

}  // namespace zorbench
