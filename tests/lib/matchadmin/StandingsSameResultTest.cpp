// The standings with look-up maps and sorted tie groups give what the
// computation before them gave, field by field, on stages recorded from it
// (data/standings-*.txt): Swiss and groups, individual and team, finished or
// not, tie groups of every size, stored or missing random codes, byes,
// repeats and games naming someone who is no entry.

#include "support/RecordedCases.h"

#include "matchadmin/Standings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

using namespace zor::standings;

namespace {

namespace recorded {

QString Num(const Value& v)
{
    return v ? QString::number(*v) : QStringLiteral("-");
}

Value ValueOf(const QString& field)
{
    if (field == QStringLiteral("-"))
        return std::nullopt;
    return field.toInt();
}

QString EntryLine(const Entry& e)
{
    QString s = QStringLiteral("e ") + QString::number(e.id);
    for (const Value& v : e.f)
        s += u' ' + Num(v);
    return s;
}

// The stage a case holds: "ctx team mode rules finished drawSeed codes", entries, games.
struct Stage
{
    std::vector<Entry> entries;
    std::vector<Game> games;
    bool team = false;
    int mode = 0;
    int rules = 0;
    bool finished = false;
    unsigned drawSeed = 0;
    unsigned codes = 0;

    Context MakeContext() const
    {
        Context ctx;
        ctx.team = team;
        ctx.mode = mode;
        ctx.swissRules = rules;
        ctx.finished = finished;
        auto rng = std::make_shared<std::mt19937>(drawSeed);
        const unsigned n = codes;
        ctx.draw = [rng, n] { return int((*rng)() % n); };
        return ctx;
    }
};

Stage ParseStage(const QStringList& lines)
{
    Stage st;
    for (const QString& line : lines) {
        const QStringList f = zortest::Fields(line);
        if (f.isEmpty())
            continue;
        if (f[0] == QStringLiteral("ctx") && f.size() == 7) {
            st.team = f[1].toInt() != 0;
            st.mode = f[2].toInt();
            st.rules = f[3].toInt();
            st.finished = f[4].toInt() != 0;
            st.drawSeed = f[5].toUInt();
            st.codes = f[6].toUInt();
        } else if (f[0] == QStringLiteral("e") && f.size() == 2 + FieldCount) {
            Entry e;
            e.id = f[1].toLong();
            for (int i = 0; i < FieldCount; ++i)
                e.f[size_t(i)] = ValueOf(f[2 + i]);
            st.entries.push_back(e);
        } else if (f[0] == QStringLiteral("g") && f.size() == 11 + 2 * kSetCount) {
            Game g;
            g.id = f[1].toLong();
            g.ref1 = f[2].toLong();
            g.ref2 = f[3].toLong();
            g.round = f[4].toInt();
            g.won = ValueOf(f[5]);
            g.lost = ValueOf(f[6]);
            g.setsWon = f[7].toInt();
            g.setsLost = f[8].toInt();
            g.setPtsWon = f[9].toInt();
            g.setPtsLost = f[10].toInt();
            for (int i = 0; i < kSetCount; ++i) {
                g.setWon[size_t(i)] = ValueOf(f[11 + i]);
                g.setLost[size_t(i)] = ValueOf(f[11 + kSetCount + i]);
            }
            st.games.push_back(g);
        } else {
            ADD_FAILURE() << "unreadable line: " << line.toStdString();
        }
    }
    return st;
}

void AppendEntries(QStringList& out, const std::vector<Entry>& entries)
{
    for (const Entry& e : entries)
        out << EntryLine(e);
}

// What CalcAll gives: its answer and every entry afterwards.
template <class S> QStringList CalcAllTranscript(S& s)
{
    QStringList out{QStringLiteral("calcall %1").arg(int(s.CalcAll()))};
    AppendEntries(out, s.Entries());
    return out;
}

// The single steps in the order a recalculation runs them, each followed by
// the entries it left: sums of entries, a bye's side and outsiders, the
// Buchholz numbers, the sequence, and a tie group handed in directly.
template <class S> QStringList StepsTranscript(S& s, int rules)
{
    QStringList out;
    const std::vector<Entry> entries = s.Entries();
    for (long id : {entries.front().id, entries.back().id, 0L, 99L, 5L}) {
        const Sums a = s.SumsOf(id);
        out << QStringLiteral("sums %1 %2 %3 %4 %5 %6 %7 %8 %9")
                   .arg(id)
                   .arg(a.won)
                   .arg(a.lost)
                   .arg(a.setsWon)
                   .arg(a.setsLost)
                   .arg(a.ballsWon)
                   .arg(a.ballsLost)
                   .arg(a.teamBallsWon)
                   .arg(a.teamBallsLost);
        out << QStringLiteral("store %1 %2").arg(id).arg(int(s.StoreSums(id)));
    }
    out << QStringLiteral("buchholz %1").arg(int(s.CalcBuchholz()));
    AppendEntries(out, s.Entries());
    out << QStringLiteral("sequence %1").arg(int(s.CalcSequence()));
    AppendEntries(out, s.Entries());
    std::vector<long> members;
    for (size_t i = 0; i < entries.size(); i += 2)
        members.push_back(entries[i].id);
    std::reverse(members.begin(), members.end());
    out << QStringLiteral("direct %1").arg(int(s.CalcDirComparison(members, 3, rules)));
    out << QStringLiteral("special %1").arg(int(s.CalcSpecialSequence(members, 2)));
    AppendEntries(out, s.Entries());
    out << QStringLiteral("find99 %1").arg(int(s.Find(99) != nullptr));
    return out;
}

const char* const kCalcAllFile = "lib/matchadmin/data/standings-calcall.txt";
const char* const kStepsFile = "lib/matchadmin/data/standings-steps.txt";

}  // namespace recorded

}  // namespace

// The standings give, field by field, what the computation before the
// look-up maps and the sorted tie groups gave on the recorded stages.
TEST(StandingsSameResult, CalcAllAsRecorded)
{
    zortest::ExpectRecordedTranscripts(QString::fromUtf8(recorded::kCalcAllFile), [](const zortest::RecordedCase& c) {
        const recorded::Stage st = recorded::ParseStage(c.input);
        CStandings now(st.entries, st.games, st.MakeContext());
        return recorded::CalcAllTranscript(now);
    });
}

TEST(StandingsSameResult, SingleStepsAsRecorded)
{
    zortest::ExpectRecordedTranscripts(QString::fromUtf8(recorded::kStepsFile), [](const zortest::RecordedCase& c) {
        const recorded::Stage st = recorded::ParseStage(c.input);
        CStandings now(st.entries, st.games, st.MakeContext());
        return recorded::StepsTranscript(now, st.rules);
    });
}
