// Standings of group and Swiss stages on small tournament files: sums,
// Buchholz numbers, rank order and the tie-breaks with their stored codes.

#include "MatchAdminTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "runtime/Random.h"
#include "support/CommitCounter.h"

#include <gtest/gtest.h>

#include <map>

using namespace matest;

namespace {

// A group of four (entries 301 A, 302 B, 303 C, 304 D) in competition 3,
// sub-competition 31; games are added by each test.
const char* const kGroup4 = R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) VALUES (3, 'Herren B', 'Herren B', 1, 3, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (31, 'Gruppe 1', 3, 1, 4, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (301, 'A', 3, 31), (302, 'B', 3, 31), (303, 'C', 3, 31), (304, 'D', 3, 31);
)";

// A game of the group with its set scores ("11:5 5:11 ..."), or none.
QString GroupGame(long id, long ref1, long ref2, int won, int lost, const QString& sets = QString(), bool copy = false)
{
    // Column names and values are built as two parallel lists, so anything added to one must be
    // added to the other at the same position. MatchNum is the ID modulo 100; within one test the
    // IDs must differ. A ref of 0 becomes SQL NULL, which is how a bye is written, and copy sets
    // OnlyForClickTT to -1.
    QStringList cols{QStringLiteral("ID"),        QStringLiteral("SubCompID"),  QStringLiteral("Round"),
                     QStringLiteral("MatchNum"),  QStringLiteral("RefID1"),     QStringLiteral("RefID2"),
                     QStringLiteral("ResultWon"), QStringLiteral("ResultLost"), QStringLiteral("OnlyForClickTT")};
    QStringList vals{QString::number(id),
                     QStringLiteral("31"),
                     QStringLiteral("1"),
                     QString::number(id % 100),
                     ref1 ? QString::number(ref1) : QStringLiteral("NULL"),
                     ref2 ? QString::number(ref2) : QStringLiteral("NULL"),
                     QString::number(won),
                     QString::number(lost),
                     copy ? QStringLiteral("-1") : QStringLiteral("0")};
    // Skipping empty parts matters for the default argument: splitting an empty string would
    // otherwise give one empty score, and pair[1] below would be out of range. With no scores the
    // loop does not run and the INSERT names no set columns at all.
    const QStringList scores = sets.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int s = 0; s < scores.size(); ++s) {
        const QStringList pair = scores[s].split(QLatin1Char(':'));
        // The set number is the position plus one, so "11:5 5:11" fills Set1Won 11, Set1Lost 5,
        // Set2Won 5 and Set2Lost 11, seen from RefID1's side.
        cols << QStringLiteral("Set%1Won").arg(s + 1) << QStringLiteral("Set%1Lost").arg(s + 1);
        vals << pair[0] << pair[1];
    }
    // Both lists go into one arg call, which replaces the two markers in a single pass and does
    // not look for markers in the inserted text.
    return QStringLiteral("INSERT INTO Games (%1) VALUES (%2);\n")
        .arg(cols.join(QLatin1Char(',')), vals.join(QLatin1Char(',')));
}

// Sets of a won:lost result at 11:5 and 5:11.
QString Plain(int won, int lost)
{
    // The won sets come first, then the lost ones. Plain(3, 1) gives "11:5 11:5 11:5 5:11", which
    // is 38:26 in balls; Plain(3, 2) gives 43:37 and Plain(3, 0) gives 33:15. The expected ranks
    // of the tie cases rest on these totals.
    QStringList sets;
    for (int i = 0; i < won; ++i)
        sets << QStringLiteral("11:5");
    for (int i = 0; i < lost; ++i)
        sets << QStringLiteral("5:11");
    return sets.join(QLatin1Char(' '));
}

// This is an UPDATE, so it has to follow the INSERT of the sub-competition in the script. With the
// stage finished, a tie that stays equal is decided by random codes; without it, the tied entries
// share a rank.
QString Finished(long subComp)
{
    return QStringLiteral("UPDATE SubCompetitions SET Status = %1 WHERE ID = %2;\n")
        .arg(QString::number(COMP_STATUS_FINISHED), QString::number(subComp));
}

// Values are compared as text, and an empty string stands for a field that holds nothing, so a
// test can tell a missing code from a stored 0.
QString EntryField(MatchFile& file, long id, const char* field)
{
    return file.Cell(QStringLiteral("CompPlayers"), id, QString::fromLatin1(field));
}

// Collecting the ranks in a map lets a test compare a whole group in one expectation. The ranks
// stay strings because an entry without games has an empty rank.
std::map<long, QString> Ranks(MatchFile& file, std::initializer_list<long> ids)
{
    std::map<long, QString> ranks;
    for (long id : ids)
        ranks[id] = EntryField(file, id, "Rank");
    return ranks;
}

// One tie of A, B and C with what the calculation has to store for it. The flags and the code are
// expected alike on all three, whatever their rank.
struct TieCase
{
    const char* name;
    QString games;
    std::map<long, QString> ranks;
    // The value tells how far the comparison had to go. In these tests a tie settled by direct
    // wins leaves 4, by sets 5, by balls 6, by team balls 7 and by random code 8; a tie left open
    // in an unfinished group leaves 3.
    const char* compareFlags;  // of A, B and C
    // In a group this is 1 when the sets decided, 2 when the balls did and 4 when chance did. In a
    // Swiss stage the same column carries the Buchholz number instead.
    const char* rankCode;
};

// A, B and C each beat one of the others and D; their sums are equal, so only
// their three games against each other separate them.
std::vector<TieCase> ThreeWayTies()
{
    // What is equal over all games is the difference, not each figure. In the first case the sets
    // are 8:6, 7:5 and 8:6 (+2 each) and the balls 118:106, 102:90 and 118:106 (+12 each); among
    // the three the sets are A 5:4, B 4:5, C 5:5, hence A, C, B. In the second the sets are 7:4
    // for each and the balls +14 for each; among the three the sets are 4:4 and the balls A 68:76,
    // B 76:68, C 64:64, hence B, C, A.
    return {
        {"by sets: A beat B 3:1, B beat C 3:2, C beat A 3:2",
         GroupGame(1, 301, 302, 3, 1, Plain(3, 1)) + GroupGame(2, 302, 303, 3, 2, Plain(3, 2)) +
             GroupGame(3, 303, 301, 3, 2, Plain(3, 2)) + GroupGame(4, 301, 304, 3, 2, Plain(3, 2)) +
             GroupGame(5, 302, 304, 3, 0, Plain(3, 0)) + GroupGame(6, 303, 304, 3, 1, Plain(3, 1)),
         {{301, "1"}, {302, "3"}, {303, "2"}, {304, "4"}},
         "5",
         "1"},
        {"by balls: every game 3:1 among them, the balls of A's win close",
         GroupGame(1, 301, 302, 3, 1, QStringLiteral("11:9 11:9 9:11 11:9")) +
             GroupGame(2, 302, 303, 3, 1, Plain(3, 1)) + GroupGame(3, 303, 301, 3, 1, Plain(3, 1)) +
             GroupGame(4, 301, 304, 3, 0, QStringLiteral("11:4 11:4 11:3")) +
             GroupGame(5, 302, 304, 3, 0, QStringLiteral("11:9 11:9 11:9")) +
             GroupGame(6, 303, 304, 3, 0, QStringLiteral("11:6 11:6 11:7")),
         {{301, "3"}, {302, "1"}, {303, "2"}, {304, "4"}},
         "6",
         "2"},
    };
}

// Every sum equal, also among the three: only chance separates them.
QString FullTie()
{
    // Each of the three has 7:4 sets and 97:79 balls over all games, and 4:4 sets and 64:64 balls
    // in the games among them. Changing a single score here would let an earlier step of the
    // comparison break the tie, and the tests on random codes would no longer reach them.
    return GroupGame(1, 301, 302, 3, 1, Plain(3, 1)) + GroupGame(2, 302, 303, 3, 1, Plain(3, 1)) +
           GroupGame(3, 303, 301, 3, 1, Plain(3, 1)) + GroupGame(4, 301, 304, 3, 0, Plain(3, 0)) +
           GroupGame(5, 302, 304, 3, 0, Plain(3, 0)) + GroupGame(6, 303, 304, 3, 0, Plain(3, 0));
}

}  // namespace

// Each tie is calculated twice from a new file, and both runs must store the same ranks, flags,
// codes and sums.
TEST(Standings, ThreeWayTieOfAFinishedGroupIsBrokenByTheGamesAmongThem)
{
    for (const TieCase& c : ThreeWayTies()) {
        SCOPED_TRACE(c.name);
        // A copy of a given-up game kept for the federation export, stored
        // before the real one, must change nothing.
        for (bool withCopy : {false, true}) {
            SCOPED_TRACE(withCopy ? "with a federation copy" : "without copy");
            // The copy says that A lost 0:3 to B, the reverse of the real game 1. If it were
            // counted, A would stand at 2:2 and B at 3:1, and there would be no three-way tie
            // left. ID 0 puts it ahead of the games numbered from 1.
            const QString copy = withCopy ? GroupGame(0, 301, 302, 0, 3, Plain(0, 3), true) : QString();
            MatchFile file(QStringLiteral("tie"), TOURNEY_KIND_INDIVIDUAL, kGroup4 + copy + c.games + Finished(31));
            CMatchesAdmin admin(&file.Doc());
            // A result of 1 means the calculation went through; the test on a failed tie-break
            // expects 0.
            EXPECT_EQ(admin.CalcSumOfResults(31, PLAY_MODE_GROUPS), 1);
            EXPECT_EQ(Ranks(file, {301, 302, 303, 304}), c.ranks);
            for (long id : {301, 302, 303}) {
                EXPECT_EQ(EntryField(file, id, "CompareFlags"), c.compareFlags) << id;
                EXPECT_EQ(EntryField(file, id, "RankCode"), c.rankCode) << id;
                // Sets or balls settled the tie, so no random code may be drawn or stored.
                EXPECT_EQ(EntryField(file, id, "RandomCode"), "") << id;
                // Each of the three won against one of the others and against D and lost once. The
                // direct figures below leave the game against D out, which turns 2:1 into 1:1.
                EXPECT_EQ(EntryField(file, id, "GamesOrPointsWon") + ':' + EntryField(file, id, "GamesOrPointsLost"),
                          "2:1");
                EXPECT_EQ(EntryField(file, id, "DirGamesOrPointsCpWon") + ':' +
                              EntryField(file, id, "DirGamesOrPointsCpLost"),
                          "1:1");
            }
        }
    }
}

// Covers three states of the stored codes: complete and unique, partly repeated, and missing.
// After the first calculation each case must end with three different codes whose ascending order
// is the rank order.
TEST(Standings, FullTieIsDecidedByStoredRandomCodes)
{
    struct Case
    {
        const char* name;
        const char* codes;  // SQL of the stored codes
        // Lists just the ranks that do not depend on a draw. In the second case A and B are left
        // out, because B's new code may fall on either side of A's 32000; C with 0 is first in any
        // event.
        std::map<long, QString> ranks;
        std::map<long, QString> keptCodes;  // codes that must not change
    };
    const Case cases[] = {
        {"unique codes order the group",
         "UPDATE CompPlayers SET RandomCode = 300 WHERE ID = 301;"
         "UPDATE CompPlayers SET RandomCode = 100 WHERE ID = 302;"
         "UPDATE CompPlayers SET RandomCode = 200 WHERE ID = 303;",
         {{301, "3"}, {302, "1"}, {303, "2"}, {304, "4"}},
         {{301, "300"}, {302, "100"}, {303, "200"}}},
        // B repeats A's code: only B, the later of the pair, draws again; C's
        // unique code is never replaced.
        {"an equal pair redraws its later member",
         "UPDATE CompPlayers SET RandomCode = 32000 WHERE ID IN (301, 302);"
         "UPDATE CompPlayers SET RandomCode = 0 WHERE ID = 303;",
         {{303, "1"}, {304, "4"}},
         {{301, "32000"}, {303, "0"}}},
        {"codes drawn for members without one", "", {{304, "4"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The codes are set last, once the entries exist. The stage is marked finished, otherwise
        // the codes would be cleared instead of used.
        MatchFile file(QStringLiteral("random"), TOURNEY_KIND_INDIVIDUAL,
                       kGroup4 + FullTie() + Finished(31) + QString::fromLatin1(c.codes));
        CMatchesAdmin admin(&file.Doc());
        // A fixed seed makes the draws repeatable. The expectations below do not name a drawn
        // value, they only ask for unique codes and ranks in their order.
        zor::SRand(7);
        EXPECT_EQ(admin.CalcSumOfResults(31, PLAY_MODE_GROUPS), 1);
        for (const auto& [id, rank] : c.ranks)
            EXPECT_EQ(EntryField(file, id, "Rank"), rank) << id;
        for (const auto& [id, code] : c.keptCodes)
            EXPECT_EQ(EntryField(file, id, "RandomCode"), code) << id;

        // The ranks follow the stored codes, which are unique, and all three
        // were decided by chance.
        std::map<int, long> byCode;
        for (long id : {301, 302, 303}) {
            EXPECT_EQ(EntryField(file, id, "CompareFlags"), "8") << id;
            EXPECT_EQ(EntryField(file, id, "RankCode"), "4") << id;
            const QString code = EntryField(file, id, "RandomCode");
            // The check has to come before toInt, which turns an empty string into 0. That is also
            // C's valid code in the second case, so a missing code could pass for a real one.
            ASSERT_FALSE(code.isEmpty()) << id;
            // The map sorts by code and keeps one entry per code. A repeated code would overwrite
            // its predecessor, which the size check after the loop then reports.
            byCode[code.toInt()] = id;
        }
        ASSERT_EQ(byCode.size(), 3u);
        int expectedRank = 1;
        // The lowest code takes rank 1. With codes 300, 100 and 200 the loop meets B, C and A and
        // expects 1, 2 and 3.
        for (const auto& [code, id] : byCode)
            EXPECT_EQ(EntryField(file, id, "Rank"), QString::number(expectedRank++)) << id;
        // D lost all its games and is tied with nobody, so it gets no code.
        EXPECT_EQ(EntryField(file, 304, "RandomCode"), "");

        // Recomputing twice, with the generator elsewhere, changes nothing
        // and commits nothing.
        const auto ranks = Ranks(file, {301, 302, 303, 304});
        // The codes are remembered as text, so the repeated calculations are held to exactly what
        // the first one stored, including the values it drew.
        std::map<long, QString> codes;
        for (long id : {301, 302, 303})
            codes[id] = EntryField(file, id, "RandomCode");
        // Seeds other than the 7 used above move the generator, so a calculation that drew again
        // would be likely to show up as a changed code or rank.
        for (unsigned seed : {11u, 12u}) {
            zor::SRand(seed);
            {
                // The inner block limits the counter to this one calculation; the result must be
                // found unchanged and not written again.
                zortest::CommitCounter commits(file.Doc().GetDatabase());
                EXPECT_EQ(admin.CalcSumOfResults(31, PLAY_MODE_GROUPS), 1);
                EXPECT_EQ(commits.Commits(), 0);
            }
            EXPECT_EQ(Ranks(file, {301, 302, 303, 304}), ranks);
            for (long id : {301, 302, 303})
                EXPECT_EQ(EntryField(file, id, "RandomCode"), codes[id]) << id;
        }
    }
}

// The same games as in the full tie, but without the finished status, so chance must not decide
// yet.
TEST(Standings, TieOfAnUnfinishedGroupSharesTheFirstRank)
{
    MatchFile file(QStringLiteral("open"), TOURNEY_KIND_INDIVIDUAL,
                   kGroup4 + FullTie() + "UPDATE CompPlayers SET RandomCode = 5 WHERE ID = 302;");
    CMatchesAdmin admin(&file.Doc());
    EXPECT_EQ(admin.CalcSumOfResults(31, PLAY_MODE_GROUPS), 1);
    // The three share rank 1 and still use up three places, so D is fourth and not second.
    EXPECT_EQ(Ranks(file, {301, 302, 303, 304}),
              (std::map<long, QString>{{301, "1"}, {302, "1"}, {303, "1"}, {304, "4"}}));
    // B's stored code 5 is removed: a code left over from an earlier decision must not survive
    // while the tie is open.
    EXPECT_EQ(EntryField(file, 302, "RandomCode"), "");
    EXPECT_EQ(EntryField(file, 301, "CompareFlags"), "3");
}

// The tie-break needs games between the tied entries, and here there are none. The calculation
// must then report failure but still leave usable ranks behind.
TEST(Standings, FailedTieBreakSharesTheRankAndReportsFailure)
{
    // A and B both beat D with the same sets but never met each other.
    MatchFile file(QStringLiteral("unmet"), TOURNEY_KIND_INDIVIDUAL,
                   kGroup4 + GroupGame(1, 301, 304, 3, 0, Plain(3, 0)) + GroupGame(2, 302, 304, 3, 0, Plain(3, 0)) +
                       Finished(31) + "UPDATE CompPlayers SET RandomCode = 9 WHERE ID = 301;");
    CMatchesAdmin admin(&file.Doc());
    // The 0 reports the tie that could not be broken. The ranks are stored all the same, as the
    // next expectation shows.
    EXPECT_EQ(admin.CalcSumOfResults(31, PLAY_MODE_GROUPS), 0);
    // C has played no game and gets no rank, and it does not take up a place either: after the
    // shared first rank of A and B, D is third and not fourth.
    EXPECT_EQ(Ranks(file, {301, 302, 303, 304}),
              (std::map<long, QString>{{301, "1"}, {302, "1"}, {303, ""}, {304, "3"}}));
    // A's stored code 9 is cleared although the finished group stays tied; the failed comparison
    // does not fall back on chance.
    EXPECT_EQ(EntryField(file, 301, "RandomCode"), "");
}

// Checks the sums of one entry alone, without ranking the group.
TEST(Standings, SumsOfAnEntry)
{
    struct Case
    {
        const char* name;
        QString games;
        const char* sums;  // won:lost sets:lost balls:lost of A
    };
    // The 11 balls a set are assumed when a game has no set scores at all: 3:1 becomes 33:11. As
    // soon as scores exist only they count, so two recorded sets of a 3:0 win give 22:18 and the
    // third adds nothing. From the second side each pair is turned round: 42:29 for the winner is
    // 29:42 for A. A bye shows 33:0 in balls although its sets stay 0:0.
    const Case cases[] = {
        {"3:1 without set scores counts 11 balls a set", GroupGame(1, 301, 302, 3, 1), "1:0 3:1 33:11"},
        {"seen from the second side", GroupGame(1, 302, 301, 3, 1, QStringLiteral("11:9 9:11 11:7 11:2")),
         "0:1 1:3 29:42"},
        {"balls stop at the first set without both scores", GroupGame(1, 301, 302, 3, 0, QStringLiteral("11:9 11:9")),
         "1:0 3:0 22:18"},
        {"a bye adds the match but no sets", GroupGame(1, 301, 0, 3, 0), "1:0 0:0 33:0"},
        {"a federation copy never counts",
         GroupGame(1, 301, 302, 3, 0, Plain(3, 0)) + GroupGame(2, 301, 302, 0, 3, Plain(0, 3), true), "1:0 3:0 33:15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFile file(QStringLiteral("sums"), TOURNEY_KIND_INDIVIDUAL, kGroup4 + c.games);
        CMatchesAdmin admin(&file.Doc());
        // Only entry 301 is calculated here. The group needs no finished status, since sums do not
        // depend on it.
        EXPECT_EQ(admin.CalcSumResultsOfPlayer(301, PLAY_MODE_GROUPS), 1);
        auto pair = [&](const char* won, const char* lost) {
            return EntryField(file, 301, won) + ':' + EntryField(file, 301, lost);
        };
        // The column names serve both kinds of tournament. For individual entries they hold
        // matches, sets and balls; for teams the same three hold points, games and sets, with the
        // balls in columns of their own.
        EXPECT_EQ(pair("GamesOrPointsWon", "GamesOrPointsLost") + ' ' + pair("SetsOrGamesWon", "SetsOrGamesLost") +
                      ' ' + pair("BallsOrSetsWon", "BallsOrSetsLost"),
                  c.sums);
    }
}

namespace {

// A Swiss stage of five (401-405) after two rounds, with byes.
const char* const kSwiss5 = R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) VALUES (4, 'Schweizer', 'Schweizer', 3, 3, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (41, 'Schweizer', 4, 1, 5, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (401, 'P1', 4, 41), (402, 'P2', 4, 41), (403, 'P3', 4, 41), (404, 'P4', 4, 41), (405, 'P5', 4, 41);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, OnlyForClickTT) VALUES
  (1, 41, 1, 1, 401, 402, 3, 0, 0), (2, 41, 1, 2, 403, 404, 3, 1, 0), (3, 41, 1, 3, 405, NULL, 3, 0, 0),
  (4, 41, 2, 1, 401, 403, 3, 2, 0), (5, 41, 2, 2, 405, 402, 3, 1, 0), (6, 41, 2, 3, 404, NULL, 3, 0, 0),
  (7, 41, 2, 4, 402, 403, 3, 0, -1);
)";

}  // namespace

// Both Buchholz rules are switched on together, as bits of one setting. The stage is not marked
// finished, and the ranks still differ because the numbers separate the tied entries.
TEST(Standings, BuchholzNumbersOfASwissStage)
{
    MatchFile file(QStringLiteral("swiss"), TOURNEY_KIND_INDIVIDUAL,
                   QString::fromLatin1(kSwiss5) + QStringLiteral("UPDATE Configuration SET SwitzerRules = %1;")
                                                      .arg(SWISS_RULE_BUCHHOLZ | SWISS_RULE_FINE_BUCHHOLZ));
    CMatchesAdmin admin(&file.Doc());
    EXPECT_EQ(admin.CalcSumOfResults(41, PLAY_MODE_SWISS), 1);
    // Wins: P1 2, P2 0, P3 1, P4 1 (bye), P5 2 (bye); the lowest score (P2's 0)
    // stands in for a bye; the federation copy P2-P3 is no game.
    // Buchholz: P1 = P2 + P3 = 0 + 1; P2 = P1 + P5 = 4; P3 = P4 + P1 = 3;
    // P4 = P3 + bye = 1; P5 = bye + P2 = 0.
    // Fine: P1 = 4 + 3; P2 = 1 + 0; P3 = 1 + 1; P4 = 3 + 4; P5 = 4 + 4.
    const std::map<long, std::pair<const char*, const char*>> expected{
        {401, {"1", "7"}}, {402, {"4", "1"}}, {403, {"3", "2"}}, {404, {"1", "7"}}, {405, {"0", "8"}}};
    for (const auto& [id, numbers] : expected) {
        // In a Swiss stage RankCode carries the Buchholz number and FineRankCode the sum of the
        // opponents' Buchholz numbers.
        EXPECT_EQ(EntryField(file, id, "RankCode"), numbers.first) << id;
        EXPECT_EQ(EntryField(file, id, "FineRankCode"), numbers.second) << id;
    }
    // Points difference, then Buchholz: P1 and P5 (2), P3 and P4 (0), P2.
    EXPECT_EQ(Ranks(file, {401, 402, 403, 404, 405}),
              (std::map<long, QString>{{401, "1"}, {402, "5"}, {403, "3"}, {404, "4"}, {405, "2"}}));
}

// Game 5 is deleted so that two entries have the same number of wins but a different number of
// losses.
TEST(Standings, SwissTiesUseTheSortKey)
{
    // Rules: direct comparison only. P5 (one win, no loss) sorts above P3 and
    // P4 (one win, one loss each) and is not tied with them; P3 beat P4.
    MatchFile file(QStringLiteral("swisskey"), TOURNEY_KIND_INDIVIDUAL,
                   QString::fromLatin1(kSwiss5) + QStringLiteral("DELETE FROM Games WHERE ID = 5;"
                                                                 "UPDATE Configuration SET SwitzerRules = %1;")
                                                      .arg(SWISS_RULE_DIRECT));
    CMatchesAdmin admin(&file.Doc());
    EXPECT_EQ(admin.CalcSumOfResults(41, PLAY_MODE_SWISS), 1);
    // Without game 5 the records are P1 2:0, P5 1:0, P3 1:1, P4 1:1 and P2 0:1. Only P3 and P4 are
    // level, and game 2, which P3 won 3:1, puts P3 ahead.
    EXPECT_EQ(Ranks(file, {401, 402, 403, 404, 405}),
              (std::map<long, QString>{{401, "1"}, {402, "5"}, {403, "3"}, {404, "4"}, {405, "2"}}));
    EXPECT_EQ(EntryField(file, 403, "CompareFlags"), "4");
    // Only the game between the two tied entries counts here; P3's loss to P1 stays out.
    EXPECT_EQ(EntryField(file, 403, "DirGamesOrPointsCpWon") + ':' + EntryField(file, 403, "DirGamesOrPointsCpLost"),
              "1:0");
}

namespace {

// A team group of three (teams 501-503) in competition 5, sub-competition 51.
const char* const kTeamGroup3 = R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) VALUES (5, 'Mannschaft', 'Mannschaft', 1, 3, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (51, 'Gruppe 1', 5, 1, 3, 1);
INSERT INTO CompTeams (ID, Name, CompID, SubCompID) VALUES (501, 'T1', 5, 51), (502, 'T2', 5, 51), (503, 'T3', 5, 51);
)";

// The marker %1 appears twice, so MatchNum equals the ID. Sets and balls are given as totals of
// the whole match instead of set by set, and the round and sub-competition are fixed. The figures
// are seen from ref1's side.
QString TeamMatch(long id, long ref1, long ref2, int won, int lost, int setsWon, int setsLost, int ptsWon, int ptsLost)
{
    return QStringLiteral("INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, "
                          "ResultLost, SetsWon, SetsLost, SetPtsWon, SetPtsLost, OnlyForClickTT) VALUES "
                          "(%1, 51, 1, %1, %2, %3, %4, %5, %6, %7, %8, %9, 0);\n")
        .arg(QString::number(id), QString::number(ref1), QString::number(ref2), QString::number(won),
             QString::number(lost), QString::number(setsWon), QString::number(setsLost), QString::number(ptsWon),
             QString::number(ptsLost));
}

// Reads a won:lost pair from CompTeams, the team counterpart of the entry table used by
// EntryField.
QString Team(MatchFile& file, long id, const char* won, const char* lost)
{
    return file.Cell(QStringLiteral("CompTeams"), id, QString::fromLatin1(won)) + ':' +
           file.Cell(QStringLiteral("CompTeams"), id, QString::fromLatin1(lost));
}

}  // namespace

// A win is worth 2:0 points and a draw 1:1. A match that stands at 0:0 counts as not played and
// must not bring a draw point.
TEST(Standings, TeamGroupsCountPointsForWinsAndDraws)
{
    // T1 beat T2 5:3 and drew 4:4 with T3; T2 and T3 played 0:0.
    MatchFile file(QStringLiteral("teams"), TOURNEY_KIND_TEAM,
                   kTeamGroup3 + TeamMatch(1, 501, 502, 5, 3, 17, 12, 300, 280) +
                       TeamMatch(2, 503, 501, 4, 4, 14, 15, 290, 295) + TeamMatch(3, 502, 503, 0, 0, 0, 0, 0, 0));
    CMatchesAdmin admin(&file.Doc());
    EXPECT_EQ(admin.CalcSumOfResults(51, PLAY_MODE_GROUPS), 1);
    // T1 has 2 + 1 points, 5 + 4 games, 17 + 15 sets and 300 + 295 balls. It is the second side of
    // the match with T3, so that match's 14:15 sets and 290:295 balls are turned round for it. T2
    // and T3 show only one match each, since their 0:0 adds nothing.
    const std::map<long, QString> expected{
        {501, "3:1 9:7 32:26 595:570"}, {502, "0:2 3:5 12:17 280:300"}, {503, "1:1 4:4 14:15 290:295"}};
    for (const auto& [id, sums] : expected)
        EXPECT_EQ(Team(file, id, "GamesOrPointsWon", "GamesOrPointsLost") + ' ' +
                      Team(file, id, "SetsOrGamesWon", "SetsOrGamesLost") + ' ' +
                      Team(file, id, "BallsOrSetsWon", "BallsOrSetsLost") + ' ' +
                      Team(file, id, "TeamBallsWon", "TeamBallsLost"),
                  sums)
            << id;
}

// Both leaders end with 3:1 points, 9:7 games, 30:24 sets and 550:540 balls, so only their own
// match can separate them.
TEST(Standings, TeamTieIsBrokenByTheTeamBallsOfTheMutualMatch)
{
    // T1 and T2 drew 4:4 on 14:14 sets, T1 with more balls; both beat T3 alike
    // but T2 by more balls, so all their sums are equal.
    MatchFile file(QStringLiteral("teamtie"), TOURNEY_KIND_TEAM,
                   kTeamGroup3 + TeamMatch(1, 501, 502, 4, 4, 14, 14, 300, 290) +
                       TeamMatch(2, 501, 503, 5, 3, 16, 10, 250, 250) + TeamMatch(3, 502, 503, 5, 3, 16, 10, 260, 240) +
                       Finished(51));
    CMatchesAdmin admin(&file.Doc());
    EXPECT_EQ(admin.CalcSumOfResults(51, PLAY_MODE_GROUPS), 1);
    EXPECT_EQ(file.Cell(QStringLiteral("CompTeams"), 501, QStringLiteral("Rank")), "1");
    EXPECT_EQ(file.Cell(QStringLiteral("CompTeams"), 502, QStringLiteral("Rank")), "2");
    EXPECT_EQ(file.Cell(QStringLiteral("CompTeams"), 503, QStringLiteral("Rank")), "3");
    // The draw leaves points, games and sets level between the two, and the comparison goes on to
    // the balls, 300:290 for T1. Chance is not needed, so no code is stored.
    for (long id : {501, 502}) {
        EXPECT_EQ(file.Cell(QStringLiteral("CompTeams"), id, QStringLiteral("CompareFlags")), "7") << id;
        EXPECT_EQ(file.Cell(QStringLiteral("CompTeams"), id, QStringLiteral("RandomCode")), "") << id;
    }
    EXPECT_EQ(Team(file, 501, "DirTeamBallsCpWon", "DirTeamBallsCpLost"), "300:290");
    // The drawn match gives each side one point in the direct comparison.
    EXPECT_EQ(Team(file, 501, "DirGamesOrPointsCpWon", "DirGamesOrPointsCpLost"), "1:1");
}
