// The pairing logic of Swiss rounds on plain data: the feasibility matching
// against an exhaustive check, the bounded search (answers at once when no
// repeat-free round exists, floats, byes), the order of the games, the
// score-group layout and the pairing by ranking, and a whole Swiss stage
// played through with simulated results.

#include "support/RecordedCases.h"

#include "drawfields/FieldTypes.h"
#include "drawfields/SwissPairing.h"
#include "runtime/Random.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <random>

using namespace zor::swiss;
using zor::draw::kJoker;

namespace swisspairingtest {

// ---- recorded cases: a stage (positions, met pairs, the loop bound) and what the search gave

namespace recorded {

struct Stage
{
    QList<Slot> positions;
    CMetPairs met;
    long maxLoop = 300;
    QList<int> sortFor;  // positions whose candidate order is recorded too
};

Stage ParseStage(const QStringList& lines)
{
    Stage st;
    for (const QString& line : lines) {
        const QStringList f = zortest::Fields(line);
        if (f.isEmpty())
            continue;
        if (f[0] == QStringLiteral("limit") && f.size() == 2) {
            st.maxLoop = f[1].toLong();
        } else if (f[0] == QStringLiteral("sort")) {
            for (qsizetype i = 1; i < f.size(); ++i)
                st.sortFor << f[i].toInt();
        } else if (f[0] == QStringLiteral("p") && f.size() == 4) {
            st.positions.append(Slot{f[1].toLong(), f[2].toInt(), f[3].toLong()});
        } else if (f[0] == QStringLiteral("m") && f.size() % 2 == 1) {
            for (qsizetype i = 1; i + 1 < f.size(); i += 2)
                st.met.Add(f[i].toLong(), f[i + 1].toLong());
        } else {
            ADD_FAILURE() << "unreadable line: " << line.toStdString();
        }
    }
    return st;
}

QString Numbers(const QString& head, const QList<int>& list)
{
    QString s = head;
    for (int x : list)
        s += u' ' + QString::number(x);
    return s;
}

// The search's answer with its counts, the pairing, the feasibility matching
// and the candidate order of the positions asked for.
template <class P> QStringList Transcript(const Stage& st)
{
    SearchLimits limits;
    limits.maxLoop = st.maxLoop;
    limits.checkEvery = 0;
    limits.elapsedMs = [] { return qint64(0); };
    const SearchResult r = P::FindPairings(st.positions, st.met, limits);
    QStringList out{QStringLiteral("outcome %1 complete %2 steps %3 cut %4 matching %5")
                        .arg(int(r.outcome))
                        .arg(r.completePairings)
                        .arg(r.steps)
                        .arg(int(r.cutByLimit))
                        .arg(int(r.fromMatching))};
    QString pairing = QStringLiteral("pairing");
    for (const Slot& s : r.positions)
        pairing += QStringLiteral(" %1/%2/%3").arg(s.participant).arg(s.score).arg(s.rank);
    out << pairing;
    QList<int> partner;
    const bool free = P::HasRepeatFreePairing(st.positions, st.met, &partner);
    out << Numbers(QStringLiteral("repeatfree %1").arg(int(free)), partner);
    for (int p : st.sortFor) {
        QList<int> list;
        for (int i = 0; i < st.positions.size(); ++i)
            if (i != p)
                list << i;
        P::SortCandidates(p, list, st.positions);
        out << Numbers(QStringLiteral("candidates %1:").arg(p), list);
    }
    return out;
}

const char* const kFile = "app/drawfields/data/swiss-pairing.txt";

}  // namespace recorded

QList<Slot> Slots(const QList<long>& ids, const QList<int>& scores = {})
{
    QList<Slot> out;
    for (int i = 0; i < ids.size(); ++i)
        out.append(Slot{ids[i], scores.isEmpty() ? 0 : scores[i], ids[i] > 0 ? ids[i] : 0});
    return out;
}

// Whether any pairing of the positions avoids every met pair: all pairings tried.
bool ExhaustiveFeasible(const QList<Slot>& s, const CMetPairs& met)
{
    std::function<bool(QList<int>)> rec = [&](QList<int> left) {
        if (left.isEmpty())
            return true;
        const int a = left.takeFirst();
        for (int i = 0; i < left.size(); ++i) {
            if (met.Met(s[a].participant, s[left[i]].participant))
                continue;
            QList<int> rest = left;
            rest.removeAt(i);
            if (rec(rest))
                return true;
        }
        return false;
    };
    QList<int> all;
    for (int i = 0; i < s.size(); ++i)
        all.append(i);
    return rec(all);
}

QSet<long> Entries(const QList<Slot>& s)
{
    QSet<long> out;
    for (const Slot& x : s)
        out.insert(x.participant);
    return out;
}

TEST(SwissPairingTest, TheMatchingAgreesWithTryingEveryPairing)
{
    // Random met patterns on 4 to 12 positions, dense enough that many
    // have no repeat-free pairing; blossoms (odd cycles) occur often.
    zor::SRand(4711);
    int feasible = 0, infeasible = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const int n = 4 + 2 * (trial % 5);
        QList<long> ids;
        for (int i = 1; i <= n; ++i)
            ids.append(i);
        CMetPairs met;
        const int density = 40 + trial % 45;  // percent of pairs met
        for (int a = 1; a <= n; ++a)
            for (int b = a + 1; b <= n; ++b)
                if (zor::Rand() % 100 < density)
                    met.Add(a, b);
        const QList<Slot> s = Slots(ids);
        const bool expected = ExhaustiveFeasible(s, met);
        QList<int> pairing;
        ASSERT_EQ(CSwissPairing::HasRepeatFreePairing(s, met, &pairing), expected) << "trial " << trial;
        expected ? ++feasible : ++infeasible;
        if (!expected)
            continue;
        for (int i = 0; i < n; ++i) {
            ASSERT_GE(pairing[i], 0);
            EXPECT_EQ(pairing[pairing[i]], i);
            EXPECT_FALSE(met.Met(ids[i], ids[pairing[i]]));
        }
    }
    EXPECT_GT(feasible, 30);
    EXPECT_GT(infeasible, 30);
}

TEST(SwissPairingTest, NoRepeatFreeRoundIsAnsweredBeforeAnySearch)
{
    struct Case
    {
        const char* name;
        int n;
        std::function<void(CMetPairs&)> pattern;
    };
    const Case cases[] = {
        // Entry 1 has met everybody.
        {"one without opponent", 8,
         [](CMetPairs& m) {
             for (int b = 2; b <= 8; ++b)
                 m.Add(1, b);
         }},
        // 1..5 have met every one of 6..40: two odd halves, each entry with
        // possible opponents, no pairing of all.
        {"two odd halves", 40,
         [](CMetPairs& m) {
             for (int a = 1; a <= 5; ++a)
                 for (int b = 6; b <= 40; ++b)
                     m.Add(a, b);
         }},
        // 128 entries in 9 odd blocks that met across blocks.
        {"nine odd blocks of 128", 128,
         [](CMetPairs& m) {
             auto block = [](int x) { return x <= 120 ? (x - 1) / 15 : 8; };
             for (int a = 1; a <= 128; ++a)
                 for (int b = a + 1; b <= 128; ++b)
                     if (block(a) != block(b))
                         m.Add(a, b);
         }},
    };
    for (const Case& c : cases) {
        QList<long> ids;
        for (int i = 1; i <= c.n; ++i)
            ids.append(i);
        CMetPairs met;
        c.pattern(met);
        const SearchResult r = CSwissPairing::FindPairings(Slots(ids), met);
        EXPECT_EQ(r.outcome, PairingOutcome::NoRepeatFreeRound) << c.name;
        EXPECT_EQ(r.steps, 0) << c.name;
        EXPECT_FALSE(r.cutByLimit) << c.name;
    }
}

TEST(SwissPairingTest, ARepeatFreeDrawIsKeptAndAFloaterMeetsTheLowerGroup)
{
    struct Case
    {
        const char* name;
        QList<long> ids;
        QList<int> scores;
        QList<std::pair<long, long>> met;
        int largest;
        int sum;
        long complete;  // complete pairings examined
    };
    const Case cases[] = {
        // Round 2 of 8: the drawn 4 + 4 repeats nothing of round 1.
        {"drawn pairing kept",
         {1, 3, 5, 7, 2, 4, 6, 8},
         {1, 1, 1, 1, 0, 0, 0, 0},
         {{1, 2}, {3, 4}, {5, 6}, {7, 8}},
         0,
         0,
         1},
        // Three with one win, three without: the third upper entry floats.
        {"floater", {1, 3, 5, 2, 4, 6}, {1, 1, 1, 0, 0, 0}, {{1, 2}, {3, 4}, {5, 6}}, 1, 1, 1},
        // The drawn pairing repeats 1-3; the search repairs it within the group.
        {"repaired",
         {1, 3, 5, 7, 2, 4, 6, 8},
         {1, 1, 1, 1, 0, 0, 0, 0},
         {{1, 3}, {1, 2}, {3, 4}, {5, 6}, {7, 8}},
         0,
         0,
         1},
    };
    for (const Case& c : cases) {
        CMetPairs met;
        for (auto [a, b] : c.met)
            met.Add(a, b);
        const SearchResult r = CSwissPairing::FindPairings(Slots(c.ids, c.scores), met);
        ASSERT_EQ(r.outcome, PairingOutcome::Found) << c.name;
        EXPECT_EQ(r.completePairings, c.complete) << c.name;
        int largest = 0, sum = 0;
        for (int k = 0; k < r.positions.size(); k += 2) {
            const int d = std::abs(r.positions[k].score - r.positions[k + 1].score);
            largest = std::max(largest, d);
            sum += d;
        }
        EXPECT_EQ(largest, c.largest) << c.name;
        EXPECT_EQ(sum, c.sum) << c.name;
        EXPECT_EQ(CSwissPairing::FirstRepeat(r.positions, met), -1) << c.name;
        EXPECT_EQ(Entries(r.positions), QSet<long>(c.ids.begin(), c.ids.end())) << c.name;
    }
}

TEST(SwissPairingTest, ACutSearchStillAnswersWithARepeatFreeRound)
{
    // The drawn pairing repeats 1-2 and 3-4; bounds that end the search
    // early must not turn an existing repeat-free round into "none".
    const QList<Slot> s = Slots({1, 2, 3, 4, 5, 6}, {2, 2, 1, 1, 0, 0});
    CMetPairs met;
    met.Add(1, 2);
    met.Add(3, 4);
    struct Case
    {
        const char* name;
        SearchLimits limits;
        bool fromMatching;
    };
    const Case cases[] = {
        // The clock is looked at after every step and is always over.
        {"clock before any complete pairing", {100000, -1, 1, {}}, true},
        // One complete pairing allowed: the first one found is taken.
        {"one complete pairing", {1, 5000, 4096, {}}, false},
    };
    for (const Case& c : cases) {
        const SearchResult r = CSwissPairing::FindPairings(s, met, c.limits);
        ASSERT_EQ(r.outcome, PairingOutcome::Found) << c.name;
        EXPECT_TRUE(r.cutByLimit) << c.name;
        EXPECT_EQ(r.fromMatching, c.fromMatching) << c.name;
        EXPECT_EQ(CSwissPairing::FirstRepeat(r.positions, met), -1) << c.name;
        EXPECT_EQ(Entries(r.positions).size(), 6) << c.name;
    }
}

TEST(SwissPairingTest, TheByeGoesToTheLowestGroupAndNeverTwice)
{
    // 7 entries and the bye; 6 and 7 (lowest score) - 7 already had a bye.
    const QList<long> ids{1, 2, 3, 4, 5, 6, 7, kJoker};
    const QList<int> scores{2, 2, 1, 1, 1, 0, 0, 0};
    CMetPairs met;
    met.Add(7, kJoker);
    const SearchResult r = CSwissPairing::FindPairings(Slots(ids, scores), met);
    ASSERT_EQ(r.outcome, PairingOutcome::Found);
    EXPECT_EQ(r.positions[6].participant, 6);
    EXPECT_EQ(r.positions[7].participant, kJoker) << "the bye game is the last game";
}

TEST(SwissPairingTest, GamesAreOrderedByTheBetterRank)
{
    QList<Slot> s{{5, 0, 5}, {kJoker, 0, 0}, {4, 0, 4}, {2, 0, 2}, {3, 0, 3}, {6, 0, 6}, {7, 0, 0}, {1, 0, 1}};
    CSwissPairing::OrderPairings(s);
    const QList<long> expected{1, 7, 2, 4, 3, 6, 5, kJoker};
    QList<long> got;
    for (const Slot& x : s)
        got.append(x.participant);
    EXPECT_EQ(got, expected) << "unranked 7 goes second; the bye game last";
}

TEST(SwissPairingTest, CandidatesSortByDistanceKeepingIndexOrder)
{
    const QList<Slot> s = Slots({1, 2, 3, 4, 5, 6}, {3, 1, 3, 2, 4, 3});
    QList<int> list{1, 2, 3, 4, 5};
    CSwissPairing::SortCandidates(0, list, s);
    EXPECT_EQ(list, (QList<int>{2, 5, 3, 4, 1}));
}

TEST(SwissPairingTest, ScoreGroupsStartAtTheMostWinsAndFloatDown)
{
    // Rank 1 has fewer wins than ranks 2 and 3 (a tie-break order): with
    // the cascade started at rank 1's wins, 2 and 3 were never placed.
    const QList<Ranked> ranked{{11, 2}, {12, 3}, {13, 3}, {14, 2}, {15, 2}, {16, 1}, {17, 0}};
    QList<std::tuple<QList<long>, int, int>> calls;
    auto inOrder = [&](const QList<long>& ids, int first, int end, QList<Slot>& pos) {
        calls.append({ids, first, end});
        int i = first;
        for (long id : ids) {
            while (pos[i].participant != 0)
                ++i;
            pos[i].participant = id;
        }
        return i < end;
    };
    QList<Slot> pos;
    ASSERT_TRUE(CSwissPairing::LayOutScoreGroups(ranked, 8, inOrder, pos));
    const QList<std::tuple<QList<long>, int, int>> expected{
        {{12, 13}, 0, 2}, {{11, 14, 15}, 2, 5}, {{16}, 4, 6}, {{17}, 6, 7}};
    EXPECT_EQ(calls, expected) << "15 ends on an odd place and floats into the group of one win";
    QList<long> ids;
    QList<int> scores;
    for (const Slot& s : pos) {
        ids.append(s.participant);
        scores.append(s.score);
    }
    EXPECT_EQ(ids, (QList<long>{12, 13, 11, 14, 15, 16, 17, kJoker}));
    EXPECT_EQ(scores, (QList<int>{3, 3, 2, 2, 2, 1, 0, 0}));
}

TEST(SwissPairingTest, ScoreGroupsWithAFixedSeedGiveTheSamePairings)
{
    // 8 entries after round 1 (4 winners, 4 losers), seed fixed: the draw
    // inside each group and the search's answer are reproducible.
    const QList<Ranked> ranked{{1, 1}, {3, 1}, {5, 1}, {7, 1}, {2, 0}, {4, 0}, {6, 0}, {8, 0}};
    CMetPairs met;
    for (auto [a, b] : QList<std::pair<long, long>>{{1, 2}, {3, 4}, {5, 6}, {7, 8}})
        met.Add(a, b);
    auto draw = [&]() {
        zor::SRand(12345);
        QList<Slot> pos;
        EXPECT_TRUE(CSwissPairing::LayOutScoreGroups(ranked, 8, CSwissPairing::PlaceAtRandom, pos));
        for (int i = 0; i < pos.size(); ++i)
            pos[i].rank = pos[i].participant;
        const SearchResult r = CSwissPairing::FindPairings(pos, met);
        EXPECT_EQ(r.outcome, PairingOutcome::Found);
        QList<long> out;
        for (const Slot& s : r.positions)
            out.append(s.participant);
        return out;
    };
    const QList<long> first = draw();
    EXPECT_EQ(draw(), first);
    ASSERT_EQ(first.size(), 8);
    for (int k = 0; k < 4; ++k) {
        const bool upper = first[2 * k] % 2 == 1;
        EXPECT_EQ(first[2 * k + 1] % 2 == 1, upper) << "winners meet winners, losers losers";
    }
    EXPECT_EQ(first[0], 1) << "game 1 holds the best rank";
}

TEST(SwissPairingTest, PairingByRanking)
{
    struct Case
    {
        const char* name;
        int round;
        QList<Ranked> ranked;
        QList<std::pair<long, long>> met;
        QList<long> expected;  // positions; whether all were paired by the rules
        bool byRules;
    };
    const Case cases[] = {
        // 7 ranked in round 3: the bye is offered to rank 4, then 5, 6, 7, 3 ...
        {"bye to rank 4",
         3,
         {{1, 2}, {2, 2}, {3, 1}, {4, 1}, {5, 1}, {6, 0}, {7, 0}},
         {},
         {1, 2, 3, 5, 6, 7, 4, kJoker},
         true},
        {"ranks 4 to 6 had byes",
         3,
         {{1, 2}, {2, 2}, {3, 1}, {4, 1}, {5, 1}, {6, 0}, {7, 0}},
         {{4, kJoker}, {5, kJoker}, {6, kJoker}},
         {1, 2, 3, 6, 4, 5, 7, kJoker},
         true},
        // Round 5: 1 and 2 met, so 1 plays 3 and 2 is paired from the rest.
        {"round 5", 5, {{1, 4}, {2, 4}, {3, 3}, {4, 3}}, {{1, 2}}, {1, 3, 2, 4}, true},
        // Round 2: a score group of 4 - first meets last, second meets third.
        {"score group of four",
         2,
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 0}, {6, 0}},
         {{1, 5}, {2, 6}},
         {1, 4, 2, 3, 5, 6},
         true},
        // Round 2: 1 met everyone; 3-4 is paired, the rest goes to the search in list order.
        {"rules run out", 2, {{1, 1}, {2, 1}, {3, 0}, {4, 0}}, {{1, 2}, {1, 3}, {1, 4}}, {3, 4, 1, 2}, false},
    };
    for (const Case& c : cases) {
        CMetPairs met;
        for (auto [a, b] : c.met)
            met.Add(a, b);
        QList<Slot> pos;
        const int count = (int(c.ranked.size()) + 1) / 2 * 2;
        EXPECT_EQ(CSwissPairing::PairByRanking(c.ranked, c.round, count, met, pos), c.byRules) << c.name;
        QList<long> got;
        for (const Slot& s : pos)
            got.append(s.participant);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// 30 entries, 9 rounds, results by a fixed seed: each round is drawn by
// score groups and the search, nobody meets an opponent twice, everybody
// plays every round.
TEST(SwissPairingTest, NinePlayedRoundsOfThirtyNeverRepeatAPairing)
{
    zor::SRand(2026);
    const int n = 30;
    QHash<long, int> wins;
    for (long id = 1; id <= n; ++id)
        wins[id] = 0;
    CMetPairs met;
    QSet<std::pair<long, long>> played;
    for (int round = 1; round <= 9; ++round) {
        QList<Ranked> ranked;
        for (long id = 1; id <= n; ++id)
            ranked.append({id, wins[id]});
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const Ranked& a, const Ranked& b) { return a.wins > b.wins; });
        QList<Slot> pos;
        ASSERT_TRUE(CSwissPairing::LayOutScoreGroups(ranked, n, CSwissPairing::PlaceAtRandom, pos));
        QHash<long, long> rankOf;
        for (int i = 0; i < n; ++i)
            rankOf[ranked[i].id] = i + 1;
        for (Slot& s : pos)
            s.rank = rankOf.value(s.participant);
        const SearchResult r = CSwissPairing::FindPairings(pos, met);
        ASSERT_EQ(r.outcome, PairingOutcome::Found) << "round " << round;
        ASSERT_EQ(Entries(r.positions).size(), n) << "round " << round;
        for (int k = 0; k < n; k += 2) {
            const long a = r.positions[k].participant;
            const long b = r.positions[k + 1].participant;
            const std::pair<long, long> key{std::min(a, b), std::max(a, b)};
            EXPECT_FALSE(played.contains(key)) << a << " and " << b << " met again in round " << round;
            played.insert(key);
            met.Add(a, b);
            ++wins[zor::Rand() % 2 ? a : b];
        }
    }
    EXPECT_EQ(played.size(), 9 * n / 2);
}

// The bound covers the whole pairing, the ordering of the candidates included:
// with a clock that moves one millisecond per look, the pairing stops looking
// right after the bound and still answers with a whole repeat-free round. The
// candidates of every entrant are ordered before the search, so a small
// bound ends during that ordering.
TEST(SwissPairingTest, TheBoundCoversTheWholePairing)
{
    struct Case
    {
        int entrants;
        qint64 boundMs;
        bool beforeTheSearch;  // the bound ends the pairing before any complete pairing
    };
    const Case cases[] = {{200, 0, true},   {200, 150, true},   {200, 100000, false},
                          {2000, 10, true}, {2000, 1500, true}, {2000, 100000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entrants << " entrants, bound " << c.boundMs);
        // One played round: the layout pairs 2k with 2k+1 again, so the search has work to do.
        QList<long> ids;
        QList<int> scores;
        CMetPairs met;
        for (long id = 1; id <= c.entrants; ++id) {
            ids.append(id);
            scores.append(id <= c.entrants / 2 ? 1 : 0);
            if (id % 2 == 0)
                met.Add(id - 1, id);
        }
        qint64 looks = 0;
        SearchLimits limits;
        limits.maxMillis = c.boundMs;
        limits.elapsedMs = [&looks] { return ++looks; };
        const SearchResult r = CSwissPairing::FindPairings(Slots(ids, scores), met, limits);
        ASSERT_EQ(r.outcome, PairingOutcome::Found);
        EXPECT_EQ(Entries(r.positions).size(), c.entrants);
        EXPECT_EQ(CSwissPairing::FirstRepeat(r.positions, met), -1);
        EXPECT_LE(looks, c.boundMs + 1);
        EXPECT_EQ(r.fromMatching, c.beforeTheSearch);
        EXPECT_EQ(r.cutByLimit, c.beforeTheSearch);
        if (c.beforeTheSearch) {
            EXPECT_EQ(r.steps, 0);
        }
    }
}

// The search gives, step for step, what the search before the possible pairs
// were made from the met pairs, the counting sort of the candidates and the
// candidates made on demand gave, on the recorded stages: byes, floats, dense
// met pairs, a block that met almost everybody (augmenting paths and blossoms),
// backtracking up to the loop bound and equal score distances on both sides.
TEST(SwissPairingTest, SearchGivesTheRecordedPairings)
{
    zortest::ExpectRecordedTranscripts(QString::fromUtf8(recorded::kFile), [](const zortest::RecordedCase& c) {
        return recorded::Transcript<CSwissPairing>(recorded::ParseStage(c.input));
    });
}

}  // namespace swisspairingtest
