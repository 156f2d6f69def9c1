// The standings with look-up maps and sorted tie groups give what the
// computation before them gave (StandingsBefore.h), field by field, on
// generated stages: Swiss and groups, individual and team, finished or not,
// tie groups of every size, stored or missing random codes, byes, repeats and
// games naming someone who is no entry.

#include "StandingsBefore.h"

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

Context MakeContext(const StageCase& c, unsigned drawSeed)
{
    Context ctx;
    ctx.team = c.team;
    ctx.mode = c.mode;
    ctx.swissRules = c.rules;
    ctx.finished = c.finished;
    auto rng = std::make_shared<std::mt19937>(drawSeed);
    // Few codes more than entries: redraws happen.
    const unsigned codes = unsigned(c.players) * 2 + 5;
    ctx.draw = [rng, codes] { return int((*rng)() % codes); };
    return ctx;
}

std::string Describe(const Entry& e)
{
    std::string s = "entry " + std::to_string(e.id) + ":";
    for (const Value& v : e.f)
        s += v ? " " + std::to_string(*v) : std::string(" -");
    return s;
}

void ExpectSameEntries(const std::vector<Entry>& now, const std::vector<Entry>& before)
{
    ASSERT_EQ(now.size(), before.size());
    for (size_t i = 0; i < now.size(); ++i)
        EXPECT_EQ(Describe(now[i]), Describe(before[i]));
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

}  // namespace

TEST(StandingsSameResult, CalcAllAsBefore)
{
    for (const StageCase& c : kCases) {
        for (unsigned variant = 0; variant < 4; ++variant) {
            SCOPED_TRACE(std::string(c.name) + ", variant " + std::to_string(variant));
            StageCase v = c;
            v.seed = c.seed * 131 + variant;
            std::vector<Entry> entries;
            std::vector<Game> games;
            MakeStage(v, entries, games);
            CStandings now(entries, games, MakeContext(v, v.seed));
            before::CStandingsBefore old(entries, games, MakeContext(v, v.seed));
            EXPECT_EQ(now.CalcAll(), old.CalcAll());
            ExpectSameEntries(now.Entries(), old.Entries());
        }
    }
}

TEST(StandingsSameResult, SingleStepsAsBefore)
{
    for (const StageCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<Entry> entries;
        std::vector<Game> games;
        MakeStage(c, entries, games);
        CStandings now(entries, games, MakeContext(c, 77));
        before::CStandingsBefore old(entries, games, MakeContext(c, 77));
        // Sums of entries, of a bye's side and of someone not in the stage.
        for (long id : {entries.front().id, entries.back().id, 0L, 99L, 5L}) {
            const Sums a = now.SumsOf(id), b = old.SumsOf(id);
            EXPECT_EQ(std::vector<int>({a.won, a.lost, a.setsWon, a.setsLost, a.ballsWon, a.ballsLost, a.teamBallsWon,
                                        a.teamBallsLost}),
                      std::vector<int>({b.won, b.lost, b.setsWon, b.setsLost, b.ballsWon, b.ballsLost, b.teamBallsWon,
                                        b.teamBallsLost}))
                << id;
            EXPECT_EQ(now.StoreSums(id), old.StoreSums(id)) << id;
        }
        EXPECT_EQ(now.CalcBuchholz(), old.CalcBuchholz());
        ExpectSameEntries(now.Entries(), old.Entries());
        EXPECT_EQ(now.CalcSequence(), old.CalcSequence());
        ExpectSameEntries(now.Entries(), old.Entries());
        // A tie group handed in directly, members in a mixed order.
        std::vector<long> members;
        for (size_t i = 0; i < entries.size(); i += 2)
            members.push_back(entries[i].id);
        std::reverse(members.begin(), members.end());
        EXPECT_EQ(now.CalcDirComparison(members, 3, c.rules), old.CalcDirComparison(members, 3, c.rules));
        EXPECT_EQ(now.CalcSpecialSequence(members, 2), old.CalcSpecialSequence(members, 2));
        ExpectSameEntries(now.Entries(), old.Entries());
        EXPECT_EQ(now.Find(99), nullptr);
    }
}
