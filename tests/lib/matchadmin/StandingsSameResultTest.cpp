// The standings with look-up maps and sorted tie groups give what the
// computation before them gave (StandingsBefore.h), field by field, on
// generated stages: Swiss and groups, individual and team, finished or not,
// tie groups of every size, stored or missing random codes, byes, repeats and
// games naming someone who is no entry.

#include "StandingsBefore.h"
#include "support/RecordedCases.h"

#include "foundation/vocab/Kinds.h"
#include "matchadmin/Standings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

using namespace zor::standings;

namespace {

struct StageCase
{
    const char* name;
    int mode;
    int players;
    int rounds;  // Swiss rounds; groups play everyone once
    int rules;
    bool finished;
    bool team;
    int storedCodes;  // 0 none, 1 every entry a unique one, 2 some, with a duplicate
    unsigned seed;
};

Game MakeGame(std::mt19937& rng, long id, int round, long ref1, long ref2, bool team)
{
    Game g;
    g.id = id;
    g.round = round;
    g.ref1 = ref1;
    g.ref2 = ref2;
    if (rng() % 11 == 0)
        return g;  // not played yet
    const int winner = team ? 5 : 3;
    int a = int(rng() % unsigned(winner + 1)), b = winner;
    if (team && rng() % 5 == 0)
        a = b = 4;  // a drawn team match
    if (rng() % 2)
        std::swap(a, b);
    if (rng() % 17 == 0)
        a = b = 0;  // given up without a game
    g.won = a;
    g.lost = b;
    g.setsWon = a * 3;
    g.setsLost = b * 3;
    g.setPtsWon = a * 30 + int(rng() % 9);
    g.setPtsLost = b * 30 + int(rng() % 9);
    if (rng() % 4) {
        for (int s = 0; s < a + b && s < kSetCount; ++s) {
            const bool first = s < a;
            const int loser = int(rng() % 10);
            g.setWon[size_t(s)] = first ? 11 : loser;
            g.setLost[size_t(s)] = first ? loser : 11;
        }
    }
    return g;
}

void MakeStage(const StageCase& c, std::vector<Entry>& entries, std::vector<Game>& games)
{
    std::mt19937 rng(c.seed);
    std::vector<long> ids;
    for (int i = 0; i < c.players; ++i) {
        Entry e;
        e.id = 1000 + 3 * i;
        e[TTRValue] = 1000 + int(rng() % 40) * 10;
        if (c.storedCodes == 1 || (c.storedCodes == 2 && rng() % 3))
            e[RandomCode] = c.storedCodes == 1 ? int(i * 7 % 32749) : int(rng() % 20);
        if (rng() % 5 == 0)
            e[RankCode] = int(rng() % 30);  // an old Buchholz number
        entries.push_back(e);
        ids.push_back(e.id);
    }
    long gameId = 1;
    if (c.mode == PLAY_MODE_SWISS) {
        for (int round = 1; round <= c.rounds; ++round) {
            std::shuffle(ids.begin(), ids.end(), rng);
            for (size_t i = 0; i + 1 < ids.size(); i += 2)
                games.push_back(MakeGame(rng, gameId++, round, ids[i], ids[i + 1], c.team));
            if (ids.size() % 2)
                games.push_back(MakeGame(rng, gameId++, round, ids.back(), 0, c.team));  // the bye
        }
        if (c.players > 4) {
            games.push_back(MakeGame(rng, gameId++, c.rounds, ids[0], ids[1], c.team));  // a repeat
            games.push_back(MakeGame(rng, gameId++, c.rounds, 0, ids[2], c.team));       // bye on the left
        }
    } else {
        for (size_t i = 0; i < ids.size(); ++i)
            for (size_t k = i + 1; k < ids.size(); ++k)
                games.push_back(MakeGame(rng, gameId++, 1, ids[i], ids[k], c.team));
    }
    if (c.seed % 3 == 0 && !ids.empty())
        games.push_back(MakeGame(rng, gameId++, 1, ids[0], 99, c.team));  // no entry of the stage
    std::shuffle(games.begin(), games.end(), rng);
    std::sort(games.begin(), games.end(), [](const Game& a, const Game& b) { return a.id < b.id; });
}

constexpr int kAllSwiss = SWISS_RULE_BUCHHOLZ | SWISS_RULE_FINE_BUCHHOLZ | SWISS_RULE_DIRECT | SWISS_RULE_SET_DIFF |
                          SWISS_RULE_SETS_WON | SWISS_RULE_BALL_DIFF | SWISS_RULE_BALLS_WON |
                          SWISS_RULE_TEAM_BALL_DIFF | SWISS_RULE_TEAM_BALLS_WON | SWISS_RULE_LOWER_TTR |
                          SWISS_RULE_RANDOM;

const StageCase kCases[] = {
    {"swiss, all rules, finished, codes drawn", PLAY_MODE_SWISS, 40, 5, kAllSwiss, true, false, 0, 1},
    {"swiss, all rules, finished, unique stored codes", PLAY_MODE_SWISS, 60, 3, kAllSwiss, true, false, 1, 2},
    {"swiss, all rules, finished, some codes with a duplicate", PLAY_MODE_SWISS, 50, 4, kAllSwiss, true, false, 2, 3},
    {"swiss, all rules, running (no random)", PLAY_MODE_SWISS, 300, 2, kAllSwiss, false, false, 0, 4},
    {"swiss after one round: one large tie group", PLAY_MODE_SWISS, 400, 1,
     SWISS_RULE_BUCHHOLZ | SWISS_RULE_DIRECT | SWISS_RULE_SET_DIFF | SWISS_RULE_BALL_DIFF, true, false, 0, 5},
    {"swiss without Buchholz, TTR only", PLAY_MODE_SWISS, 120, 3, SWISS_RULE_LOWER_TTR, true, false, 0, 6},
    {"swiss, direct comparison only", PLAY_MODE_SWISS, 90, 6, SWISS_RULE_DIRECT, true, false, 0, 7},
    {"swiss, no tie-break at all", PLAY_MODE_SWISS, 70, 2, 0, true, false, 0, 8},
    {"swiss, odd field with byes", PLAY_MODE_SWISS, 33, 5, kAllSwiss, true, false, 0, 9},
    {"swiss, teams, all rules, finished", PLAY_MODE_SWISS, 48, 4, kAllSwiss, true, true, 0, 10},
    {"swiss, teams, running, unique codes", PLAY_MODE_SWISS, 200, 2, kAllSwiss, false, true, 1, 11},
    {"swiss, fine Buchholz and random only", PLAY_MODE_SWISS, 64, 2,
     SWISS_RULE_BUCHHOLZ | SWISS_RULE_FINE_BUCHHOLZ | SWISS_RULE_RANDOM, true, false, 1, 12},
    {"group of 6, finished", PLAY_MODE_GROUPS, 6, 0, 0, true, false, 0, 13},
    {"group of 5, running", PLAY_MODE_GROUPS, 5, 0, 0, false, false, 2, 14},
    {"group of 8, teams, finished", PLAY_MODE_GROUPS, 8, 0, 0, true, true, 0, 15},
    {"group of 4, finished, stored codes", PLAY_MODE_GROUPS, 4, 0, 0, true, false, 1, 16},
};


// ---- recorded cases: inputs and transcripts -------------------------------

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

QString GameLine(const Game& g)
{
    QString s = QStringLiteral("g %1 %2 %3 %4 %5 %6 %7 %8 %9")
                    .arg(g.id)
                    .arg(g.ref1)
                    .arg(g.ref2)
                    .arg(g.round)
                    .arg(Num(g.won), Num(g.lost))
                    .arg(g.setsWon)
                    .arg(g.setsLost)
                    .arg(g.setPtsWon);
    s += u' ' + QString::number(g.setPtsLost);
    for (const Value& v : g.setWon)
        s += u' ' + Num(v);
    for (const Value& v : g.setLost)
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

QStringList StageLines(const Stage& st)
{
    QStringList out{QStringLiteral("ctx %1 %2 %3 %4 %5 %6")
                        .arg(int(st.team))
                        .arg(st.mode)
                        .arg(st.rules)
                        .arg(int(st.finished))
                        .arg(st.drawSeed)
                        .arg(st.codes)};
    for (const Entry& e : st.entries)
        out << EntryLine(e);
    for (const Game& g : st.games)
        out << GameLine(g);
    return out;
}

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

void ExpectSameTranscript(const QStringList& now, const QStringList& recorded)
{
    ASSERT_EQ(now.size(), recorded.size());
    for (qsizetype i = 0; i < now.size(); ++i)
        EXPECT_EQ(now[i].toStdString(), recorded[i].toStdString()) << "line " << i;
}

const char* const kCalcAllFile = "lib/matchadmin/data/standings-calcall.txt";
const char* const kStepsFile = "lib/matchadmin/data/standings-steps.txt";

}  // namespace recorded

}  // namespace

// The standings give, field by field, what the computation before the
// look-up maps and the sorted tie groups gave on the recorded stages.
TEST(StandingsSameResult, CalcAllAsRecorded)
{
    const QList<zortest::RecordedCase> cases = zortest::ReadRecordedCases(QString::fromUtf8(recorded::kCalcAllFile));
    ASSERT_FALSE(cases.isEmpty());
    for (const zortest::RecordedCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const recorded::Stage st = recorded::ParseStage(c.input);
        CStandings now(st.entries, st.games, st.MakeContext());
        recorded::ExpectSameTranscript(recorded::CalcAllTranscript(now), c.expected);
    }
}

TEST(StandingsSameResult, SingleStepsAsRecorded)
{
    const QList<zortest::RecordedCase> cases = zortest::ReadRecordedCases(QString::fromUtf8(recorded::kStepsFile));
    ASSERT_FALSE(cases.isEmpty());
    for (const zortest::RecordedCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const recorded::Stage st = recorded::ParseStage(c.input);
        CStandings now(st.entries, st.games, st.MakeContext());
        recorded::ExpectSameTranscript(recorded::StepsTranscript(now, st.rules), c.expected);
    }
}


// Records the cases above from the former computation (run once with ZOR_RECORD_CASES=1).
TEST(StandingsSameResult, RecordFromTheFormerComputation)
{
    if (qEnvironmentVariableIsEmpty("ZOR_RECORD_CASES"))
        GTEST_SKIP();
    QList<zortest::RecordedCase> all, steps;
    auto stageOf = [](const StageCase& v, unsigned drawSeed) {
        recorded::Stage st;
        MakeStage(v, st.entries, st.games);
        st.team = v.team;
        st.mode = v.mode;
        st.rules = v.rules;
        st.finished = v.finished;
        st.drawSeed = drawSeed;
        st.codes = unsigned(v.players) * 2 + 5;
        return st;
    };
    for (const StageCase& c : kCases) {
        for (unsigned variant = 0; variant < 4; ++variant) {
            StageCase v = c;
            v.seed = c.seed * 131 + variant;
            const recorded::Stage st = stageOf(v, v.seed);
            before::CStandingsBefore old(st.entries, st.games, st.MakeContext());
            all.append({QStringLiteral("%1, variant %2").arg(QString::fromUtf8(c.name)).arg(variant),
                        recorded::StageLines(st), recorded::CalcAllTranscript(old)});
        }
        const recorded::Stage st = stageOf(c, 77);
        before::CStandingsBefore old(st.entries, st.games, st.MakeContext());
        steps.append({QString::fromUtf8(c.name), recorded::StageLines(st), recorded::StepsTranscript(old, c.rules)});
    }
    ASSERT_TRUE(zortest::WriteRecordedCases(QString::fromUtf8(recorded::kCalcAllFile), all));
    ASSERT_TRUE(zortest::WriteRecordedCases(QString::fromUtf8(recorded::kStepsFile), steps));
}
