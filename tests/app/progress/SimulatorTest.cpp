// The result simulator: the random game model (chances, set scores, the
// 15-bit generator's range), its options, the refusal of stages whose
// winning sets cannot be played, whole stages played through match
// progress, the next Swiss round by the field's answer, and deleting the
// results of a stage or a round, Swiss rounds included.

#include "ProgressTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/Registry.h"
#include "progress/Results.h"
#include "progress/SimulatedScore.h"
#include "progress/SwissRounds.h"
#include "runtime/Random.h"
#include "stringids/progress.h"
#include "stringids/simulator.h"
#include "support/ScriptedUiPort.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <deque>
#include "support/ChangeSpy.h"

using namespace progresstest;
using zortest::Expect;

namespace {

// A random source that hands out the values given, then repeats the last.
std::function<int()> SimScripted(std::deque<int> values)
{
    // The lambda owns its copy of the values and needs mutable to consume them. The list must not
    // be empty, as front() is read first.
    return [values]() mutable {
        const int v = values.front();
        // The last value stays in the queue. {0, 16384} hands out 0 once and then 16384 for every
        // further draw, so a short list can serve a game of any length.
        if (values.size() > 1)
            values.pop_front();
        return v;
    };
}

// Writes a game as "3:1 (11:0 0:11 11:0 11:0)", side 1 first in the score and in each set. A game
// that was not played gives "0:0 ()".
QString SimSets(const zor::sim::GameScore& g)
{
    QStringList out;
    for (const auto& s : g.sets)
        out << QStringLiteral("%1:%2").arg(QString::number(s.first), QString::number(s.second));
    return QStringLiteral("%1:%2 (%3)")
        .arg(QString::number(g.won), QString::number(g.lost), out.join(QLatin1Char(' ')));
}

}  // namespace

// The expected values agree with 100 / (1 + 10^(-d * degree / 1500)), rounded, where d is ttr1 -
// ttr2. A lead of 150 at degree 10 and a lead of 300 at degree 5 both give the exponent -1 and so
// 90.9, shown as 91. Degree 0 or equal ratings give 50, and a lead of 1000 at degree 10 rounds to
// a full 100.
TEST(SimulatedScore, WinChanceFromTheRatingDifference)
{
    const struct
    {
        int ttr1;
        int ttr2;
        double degree;
        // Chance of side 1 in percent. Swapping the ratings gives the rest to 100, as in 91 and 9.
        int chance;
    } cases[] = {
        {1650, 1500, 10, 91}, {1500, 1650, 10, 9}, {1500, 1500, 10, 50},  {0, 0, 5, 50},
        {1800, 1500, 5, 91},  {1500, 1500, 0, 50}, {2000, 1000, 10, 100}, {1000, 2000, 10, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zor::sim::WinChance(c.ttr1, c.ttr2, c.degree), c.chance)
            << c.ttr1 << " " << c.ttr2 << " " << c.degree;
}

// The plain method spreads the raw value over loser's points 0 to 9, so its sets end at 11. The
// square root method spreads it over x = 0 to 149: 21627 * 150 / 32768 is 99 and gives 9 points,
// 21846 gives x = 100 and 10 points. From 10 points on the winner has two more, up to 21:19.
TEST(SimulatedScore, SetScoresOfBothMethodsFromTheFifteenBitRange)
{
    // Each set draws the loser's points first, then the set's winner.
    // Values are raw generator outputs (0..32767).
    const struct
    {
        const char* what;
        int winSets;
        // Chance of side 1 in percent, compared with r = value * 100 / 32768. 16712 is the
        // smallest raw value that gives r = 51, so the two single-set rows test both sides of the
        // limit.
        int chance;
        bool squareRoot;
        // Read in pairs, loser's points and then winner. In {0, 0, 0, 32767, 0, 0, 0, 0} the
        // second pair gives the second set to side 2, hence 3:1. The order of the draws is part of
        // what the test fixes: swapping them would change the scores.
        std::deque<int> rand;
        const char* score;
    } cases[] = {
        {"plain lowest: 11:0, side 1 on r = 0", 3, 50, false, {0, 0}, "3:0 (11:0 11:0 11:0)"},
        {"plain highest: 11:9, side 2 on r = 99", 3, 50, false, {32767, 32767}, "0:3 (9:11 9:11 9:11)"},
        // r = 50 (16384 * 100 / 32768) still goes to side 1, r = 51 to side 2.
        {"r = 50 is side 1's", 1, 50, false, {0, 16384}, "1:0 (11:0)"},
        {"r = 51 is side 2's", 1, 50, false, {0, 16712}, "0:1 (0:11)"},
        {"square root x = 0", 1, 100, true, {0, 0}, "1:0 (11:0)"},
        {"square root x = 99: 11:9", 1, 100, true, {21627, 0}, "1:0 (11:9)"},
        {"square root x = 100: 12:10", 1, 100, true, {21846, 0}, "1:0 (12:10)"},
        {"square root x = 149: 21:19", 1, 100, true, {32767, 0}, "1:0 (21:19)"},
        {"best of five ends after three sets of one side",
         3,
         50,
         false,
         {0, 0, 0, 32767, 0, 0, 0, 0},
         "3:1 (11:0 0:11 11:0 11:0)"},
        {"best of seven may take seven sets",
         4,
         50,
         false,
         {0, 0, 0, 32767, 0, 0, 0, 32767, 0, 0, 0, 32767, 0, 0},
         "4:3 (11:0 0:11 11:0 0:11 11:0 0:11 11:0)"},
        {"no winning sets: nothing", 0, 50, false, {0}, "0:0 ()"},
        {"five winning sets: nothing", 5, 50, false, {0}, "0:0 ()"},
    };
    // SimScripted receives a copy of the row's values, so the table stays as it is while the game
    // consumes its own queue.
    for (const auto& c : cases)
        EXPECT_EQ(SimSets(zor::sim::RandomGame(c.winSets, c.chance, c.squareRoot, SimScripted(c.rand))),
                  QString::fromUtf8(c.score))
            << c.what;
}

// Compares the generator with the check used for entered results: whatever RandomGame produces
// must be accepted by CheckResult. A change to the set rule in one of them without the other shows
// up here.
TEST(SimulatedScore, EverySeededGameHasAWinnerAndValidSets)
{
    // A fixed seed makes a failing game reproducible. The loops play 4 * 2 * 200 = 1600 games.
    zor::SRand(11);
    for (int w = 1; w <= 4; ++w) {
        for (bool squareRoot : {false, true}) {
            for (int i = 0; i < 200; ++i) {
                // A chance of 30 leaves wins to both sides, so scores such as 1:3 are covered as
                // well as 3:1. No random source is passed, unlike in the scripted test.
                const zor::sim::GameScore g = zor::sim::RandomGame(w, 30, squareRoot);
                // The inequality of the two comparisons is an exclusive or: exactly one side has
                // reached w. It rejects 3:3 as well as a game that stopped at 2:1.
                ASSERT_TRUE((g.won == w) != (g.lost == w)) << SimSets(g).toStdString();
                ASSERT_EQ(g.sets.size(), g.won + g.lost);
                // One array for both sides: side 1 in the first kMaxSets slots, side 2 in the
                // slots after them. CheckResult receives a pointer to each half.
                int sets[CMatchesAdmin::kMaxSets * 2];
                for (int k = 0; k < CMatchesAdmin::kMaxSets; ++k) {
                    // Sets that were not played must be -1. A 0 would be taken for an entered
                    // score, and a 3:0 would be refused for having too many sets.
                    sets[k] = k < g.sets.size() ? g.sets[k].first : -1;
                    sets[CMatchesAdmin::kMaxSets + k] = k < g.sets.size() ? g.sets[k].second : -1;
                }
                zortest::ScriptedUiPort ui;  // a refused score would show its message
                ASSERT_EQ(CMatchesAdminEx::CheckResult(w, g.won, g.lost, sets, sets + CMatchesAdmin::kMaxSets), 1)
                    << SimSets(g).toStdString();
            }
        }
    }
}

// Without the win chance the degree is 5, even with 20 stored. With it the stored degree counts,
// and 10 stands in when none is stored. The square root option is independent of both.
TEST(SimulatorOptions, TheDegreeCountsOnlyWithTheWinChance)
{
    const struct
    {
        int useWinChance;
        int degree;  // -1: not stored
        int squareRoot;
        double expected;
    } cases[] = {{0, 20, 0, 5}, {0, -1, 1, 5}, {1, -1, 0, 10}, {1, 7, 1, 7}};
    for (const auto& c : cases) {
        // Without the reset, the degree 20 stored by the first row would still be there in the
        // third, which stores none and expects 10.
        zortest::ResetSettings();
        CRegistry reg;
        reg.WriteProfileInt(QStringLiteral("ViewMatchPlan"), QStringLiteral("UseWinChance"), c.useWinChance);
        reg.WriteProfileInt(QStringLiteral("ViewMatchPlan"), QStringLiteral("MethodSquareRoot"), c.squareRoot);
        if (c.degree >= 0)
            reg.WriteProfileInt(QStringLiteral("ViewMatchPlan"), QStringLiteral("WinChanceDegree"), c.degree);
        // Created after the settings are written, so the test holds whether they are read in the
        // constructor or on request. The options need no document, hence the null.
        CIndividualResults sim(nullptr, nullptr);
        EXPECT_EQ(sim.UsesWinChance(), c.useWinChance != 0);
        EXPECT_EQ(sim.WinChanceDegree(), c.expected);
        EXPECT_EQ(sim.UsesSquareRoot(), c.squareRoot != 0);
    }
    // Leaves no options behind for the tests that run later in the same executable.
    zortest::ResetSettings();
}

namespace {

// Single elimination of four with third place: 1001, 1002 feed the final
// 1003 and the game for third place 1004; 1001 stands on table 3.
QString SimKo4(const QString& winSets)
{
    // winSets goes into the statement as SQL text, not as a value, so a caller can pass NULL as
    // well as a number. Persons 1 and 2 start with Active 1 because their game stands on table 3;
    // a simulated stage has to bring that down again.
    return QStringLiteral(R"(
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');
INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES (1, 'A', 'a', 7, 1), (2, 'B', 'b', 7, 1), (3, 'C', 'c', 7, 0), (4, 'D', 'd', 7, 0);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, Match3rdRank) VALUES (1, 'Herren A', 'Herren A', 0, %1, 1, -1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (11, 'Hauptfeld', 1, 1, 4, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1) VALUES (101, 'A', 1, 11, 1), (102, 'B', 1, 11, 2), (103, 'C', 1, 11, 3), (104, 'D', 1, 11, 4);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, LooserMatchID, Table1, Printed) VALUES
  (1001, 11, 1, 1, 101, 102, 1003, 1004, 3, -1),
  (1002, 11, 1, 2, 103, 104, 1003, 1004, NULL, -1),
  (1003, 11, 2, 1, NULL, NULL, NULL, NULL, NULL, -1),
  (1004, 11, -1, 1, NULL, NULL, NULL, NULL, NULL, -1);
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (3, 1001, 0, 0), (4, NULL, 0, 0);
)")
        .arg(winSets);
}

}  // namespace

TEST(Simulator, AStageIsPlayedToItsEndThroughMatchProgress)
{
    // The simulator takes its options from the settings, so the test starts from the defaults
    // instead of whatever an earlier test stored.
    zortest::ResetSettings();
    zor::SRand(3);
    ProgressFile file(QStringLiteral("sim_ko4"), TOURNEY_KIND_INDIVIDUAL, SimKo4(QStringLiteral("3")));
    CIndividualResults sim(&file.Doc(), nullptr);
    // Plays across rounds: 1003 and 1004 have no sides at the start and become playable through
    // the results of 1001 and 1002. The mode is the second argument here, while SimulateRound
    // takes it third.
    ASSERT_EQ(sim.SimulateStage(1, PLAY_MODE_KO, 0), 1);
    // Every game decided with three winning sets, numbered in playing order.
    EXPECT_EQ(
        file.Text(QStringLiteral("SELECT group_concat(ID || ':' || Priority || ':' || max(ResultWon, ResultLost), ' ') "
                                 "FROM (SELECT * FROM Games ORDER BY ID)")),
        QStringLiteral("1001:1:3 1002:2:3 1003:3:3 1004:4:3"));
    // The final and the game for third place got the right sides.
    const QString winners = file.Text(
        QStringLiteral("SELECT group_concat(CASE WHEN ResultWon > ResultLost THEN RefID1 ELSE RefID2 END, ',') FROM "
                       "(SELECT * FROM Games WHERE ID In (1001, 1002) ORDER BY ID)"));
    // Both texts list the winner of 1001 first, so this checks the sides as well as the names: the
    // winner of game 1 must be side 1 of the final.
    EXPECT_EQ(file.Game(1003, QStringLiteral("RefID1 || ',' || RefID2")), winners);
    // Tables freed, busy counters down, stage and competition finished.
    EXPECT_EQ(file.Text(QStringLiteral("SELECT IfNull(MatchID, '-') FROM Tables WHERE TableNum = 3")),
              QStringLiteral("-"));
    // Persons 1 and 2 began at 1, and four games were played since; a sum of 0 means that each
    // call to a table was balanced by a release.
    EXPECT_EQ(file.Int(QStringLiteral("SELECT Sum(Active) FROM Persons")), 0);
    EXPECT_EQ(file.Cell(QStringLiteral("SubCompetitions"), 11, QStringLiteral("Status")),
              QString::number(COMP_STATUS_FINISHED));
    EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), 1, QStringLiteral("Status")),
              QString::number(COMP_STATUS_FINISHED));
    // A second run finds nothing left to play.
    EXPECT_EQ(sim.SimulateStage(1, PLAY_MODE_KO, 0), 1);
    // The highest running number is still 4, so the second run neither replayed nor renumbered a
    // game. Finding nothing to play counts as success and returns 1.
    EXPECT_EQ(file.Int(QStringLiteral("SELECT Max(Priority) FROM Games")), 4);
}

// Playable are 1 to 4 winning sets, the same range in which RandomGame yields a score. The refusal
// has to come before anything is written, which the count of results at the end confirms.
TEST(Simulator, UnplayableWinningSetsRefuseTheStageWithAMessage)
{
    const struct
    {
        // Text that goes straight into the insert, so "NULL" leaves the column without a value.
        const char* winSets;
        bool refused;
    } cases[] = {{"NULL", true}, {"0", true}, {"5", true}, {"1", false}, {"4", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.winSets);
        zortest::ResetSettings();
        ProgressFile file(QStringLiteral("sim_winsets"), TOURNEY_KIND_INDIVIDUAL, SimKo4(QString::fromUtf8(c.winSets)));
        zortest::ScriptedUiPort ui;
        // Two answers because the stage and the round are both tried below, and each shows the
        // message once.
        if (c.refused) {
            ui.Answer(IDOK, Expect::Id(IDS_SIM_BAD_WINSETS));
            ui.Answer(IDOK, Expect::Id(IDS_SIM_BAD_WINSETS));
        }
        CIndividualResults sim(&file.Doc(), nullptr);
        EXPECT_EQ(sim.SimulateStage(1, PLAY_MODE_KO, 0), c.refused ? 0 : 1);
        // In the accepted cases the stage has already been played, so this call finds no open game
        // and still returns 1.
        EXPECT_EQ(sim.SimulateRound(1, 0, PLAY_MODE_KO, 1), c.refused ? 0 : 1);
        if (c.refused)
            EXPECT_EQ(file.Int(QStringLiteral("SELECT Count(*) FROM Games WHERE ResultWon Is Not Null")), 0);
        else
            EXPECT_EQ(file.Int(QStringLiteral("SELECT Count(*) FROM Games WHERE ResultWon Is Null")), 0);
    }
}

// No seed is set, because the checks count games and filled sides and do not depend on who wins.
TEST(Simulator, ARoundPlaysOnlyItsOwnGames)
{
    zortest::ResetSettings();
    ProgressFile file(QStringLiteral("sim_round"), TOURNEY_KIND_INDIVIDUAL, SimKo4(QStringLiteral("3")));
    CIndividualResults sim(&file.Doc(), nullptr);
    // The last argument is the round. Its two games are played, and the games they feed are left
    // open.
    ASSERT_EQ(sim.SimulateRound(1, 0, PLAY_MODE_KO, 1), 1);
    EXPECT_EQ(file.Int(QStringLiteral("SELECT Count(*) FROM Games WHERE ResultWon Is Not Null")), 2);
    // Both following games have both sides although neither was played: results are passed on
    // along WinnerMatchID and LooserMatchID even when the run ends with the round.
    EXPECT_EQ(
        file.Int(QStringLiteral("SELECT Count(*) FROM Games WHERE ID In (1003, 1004) And RefID1 > 0 And RefID2 > 0")),
        2);
    // The final is still open, so the stage must be reported as started and not as finished.
    EXPECT_EQ(file.Cell(QStringLiteral("SubCompetitions"), 11, QStringLiteral("Status")),
              QString::number(COMP_STATUS_STARTED));
}

namespace {

// A Swiss stage of four over four rounds: rounds 1 and 2 played (round 2's
// first game still stands on table 5 with its players busy), round 3 drawn
// and half played (its open game called to table 6), round 4 not drawn. Sums and standings as match progress keeps
// them.
const char* const kSimSwiss = R"(
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');
INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES (1, 'A', 'a', 7, 1), (2, 'B', 'b', 7, 1), (3, 'C', 'c', 7, 2), (4, 'D', 'd', 7, 0);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, RoundCnt, CompType, Status) VALUES (3, 'Swiss', 'Swiss', 3, 3, 1, 4, 0, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, RoundCnt, Status) VALUES (31, 'Gruppe 1', 3, 1, 4, 4, 2);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Position, GamesOrPointsWon, Rank) VALUES
  (301, 'A', 3, 31, 1, 1, 3, 1), (302, 'B', 3, 31, 2, 2, 1, 3), (303, 'C', 3, 31, 3, 3, 2, 2), (304, 'D', 3, 31, 4, 4, 0, 4);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, Set1Won, Set1Lost, Set2Won, Set2Lost, Priority, Table1) VALUES
  (3001, 31, 1, 1, 301, 302, 3, 0, 11, 5, 11, 2, 1, NULL),
  (3002, 31, 1, 2, 303, 304, 3, 1, 11, 7, 11, 3, 2, NULL),
  (3003, 31, 2, 1, 301, 303, 3, 2, 11, 9, 11, 4, 3, 5),
  (3004, 31, 2, 2, 302, 304, 3, 0, 11, 2, 11, 5, 4, NULL),
  (3005, 31, 3, 1, 301, 304, 3, 1, 11, 4, 11, 6, 5, NULL),
  (3006, 31, 3, 2, 302, 303, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 6),
  (3007, 31, 4, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (3008, 31, 4, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (5, 3003, 0, 0), (6, 3006, 0, 0);
)";

// Shows "sides result Set1Won Set2Lost Priority Table1"; game 3003 reads "301:303 3:2 11 4 3 5"
// before a deletion. One column each of set 1 and set 2 stands for the set scores. A null running
// number is shown as 0, so both forms count as cleared.
QString SimSwissRow(const ProgressFile& file, long id)
{
    return file.Game(
        id, QStringLiteral("IfNull(RefID1, '-') || ':' || IfNull(RefID2, '-') || ' ' || IfNull(ResultWon, '-') "
                           "|| ':' || IfNull(ResultLost, '-') || ' ' || IfNull(Set1Won, '-') || ' ' || "
                           "IfNull(Set2Lost, '-') || ' ' || IfNull(Priority, 0) || ' ' || IfNull(Table1, '-')"));
}

}  // namespace

namespace {

// The rounds after round 1 not drawn yet: a draw after round 1 finds its round empty.
const char* const kLaterRoundsEmpty =
    "UPDATE Games SET RefID1 = NULL, RefID2 = NULL, ResultWon = NULL, ResultLost = NULL WHERE Round >= 2;";

}  // namespace

// Covers each way out of DrawNextSwissRound: drawn, all rounds drawn already, stopped by the
// field, and failed. Stops and failures return the same kSwissStop, so the stop hint and the
// message box are what tell them apart.
TEST(Simulator, NextSwissRoundByTheFieldsAnswer)
{
    const struct
    {
        const char* what;
        // Passed by reference as the round just finished. It moves on by one after a draw and
        // keeps its value in every other row.
        int round;
        bool opens;
        int drawAnswer;
        int result;
        int roundAfter;
        // Calls the fake recorded, in order. The stop names the round that could not be drawn:
        // from round 1 it is "stop 2". A failure records no stop at all.
        const char* calls;
        // Whether SwissDrawStopped was announced. This goes with a stop by the field, not with a
        // failed draw or a field that cannot be opened.
        bool stopped;
        bool message;
    } cases[] = {
        {"drawn", 1, true, ISwissRounds::kDrawn, CResults::kSwissDrawn, 2, "open 1|draw|create", false, false},
        {"all rounds drawn", 3, true, ISwissRounds::kDrawn, CResults::kSwissAllDrawn, 3, "open 3", false, false},
        {"no further round", 1, true, ISwissRounds::kNoFurtherRound, CResults::kSwissStop, 1, "open 1|draw|stop 2",
         true, false},
        {"end chosen", 2, true, ISwissRounds::kEndChosen, CResults::kSwissStop, 2, "open 2|draw|stop 3", true, false},
        {"draw failed", 1, true, ISwissRounds::kDrawFailed, CResults::kSwissStop, 1, "open 1|draw", false, true},
        // Opening failed: answering "drawn" would make the walk try forever.
        {"cannot open", 1, false, ISwissRounds::kDrawn, CResults::kSwissStop, 1, "open 1", false, true},
    };
    zortest::ResetSettings();
    // Declared before the file because the document keeps using the services; destroyed after it
    // for the same reason.
    CServices services;
    ProgressFile file(QStringLiteral("sim_swissdraw"), TOURNEY_KIND_INDIVIDUAL,
                      QLatin1String(kSimSwiss) + QLatin1String(kLaterRoundsEmpty), &services);
    // The factory is set after the document was opened, which works because the document was given
    // a pointer to the services. Each call makes a new FakeSwiss, whose answers and call list are
    // static and so reach the test.
    services.swissRounds = [](CZorDocument*) { return std::make_unique<FakeSwiss>(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Also sets the fake's round count to 3. That count is the one that decides, not the four
        // rounds of the file, so starting from round 3 ends with "open 3" and no draw.
        FakeSwiss::Reset();
        FakeSwiss::opens = c.opens;
        FakeSwiss::drawAnswer = c.drawAnswer;
        zortest::ScriptedUiPort ui;
        if (c.message)
            ui.Answer(IDOK, Expect::Id(IDS_SWISS_DRAW_FAILED));
        CIndividualResults sim(&file.Doc(), nullptr);
        // Created after the simulator and before the draw, so it collects the change hints of this
        // case alone.
        zortest::ChangeSpy changes(file.Doc().GetDatabase());
        int round = c.round;
        // One file serves all cases: the fake's CreateMatches writes no pairings, so the round to
        // be drawn is still empty in the next case.
        EXPECT_EQ(sim.DrawNextSwissRound(round, 3, 31, COMP_TYPE_SINGLES), c.result);
        EXPECT_EQ(round, c.roundAfter);
        EXPECT_EQ(FakeSwiss::calls.join(QLatin1Char('|')), QString::fromUtf8(c.calls));
        EXPECT_EQ(bool(changes.Words() & hint::SwissDrawStopped), c.stopped);
    }
}

// Another computer drew round 2 while the simulation paired it: its round stays and the walk goes on.
TEST(Simulator, ASwissRoundDrawnElsewhereMeanwhileIsNotWrittenAgain)
{
    // This file keeps its drawn round 2, unlike the one in the test before. The fake still answers
    // "drawn", and the round found in the file must then win over the pairing just made.
    zortest::ResetSettings();
    CServices services;
    ProgressFile file(QStringLiteral("sim_swissmeanwhile"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kSimSwiss),
                      &services);
    services.swissRounds = [](CZorDocument*) { return std::make_unique<FakeSwiss>(); };
    FakeSwiss::Reset();
    zortest::ScriptedUiPort ui;
    CIndividualResults sim(&file.Doc(), nullptr);
    int round = 1;
    // Reported as drawn although nothing was written, with the round moved on to 2. The caller can
    // go on with the games that are there.
    EXPECT_EQ(sim.DrawNextSwissRound(round, 3, 31, COMP_TYPE_SINGLES), CResults::kSwissDrawn);
    EXPECT_EQ(round, 2);
    // The draw is recorded but no "create", so the look at the file comes between the two. Looking
    // before the draw alone would miss a round stored while the pairing was made.
    EXPECT_EQ(FakeSwiss::calls.join(QLatin1Char('|')), QStringLiteral("open 1|draw")) << "nothing created";
}

// With the check dialog on, the draw sheets are redrawn before the next
// round is drawn, so the dialog's standings match what the sheets show.
class SwissDrawSpy : public CViewBase
{
public:
    // Writes into the fake's own call list, so the redraw and the draw appear in one sequence and
    // their order can be compared.
    void OnUpdate(CViewBase*, long hint, CObject*) override
    {
        // Tested as a bit, since a hint may carry several at once. The parameter has the same name
        // as the namespace; in front of :: the lookup considers namespaces and types, so
        // hint::RedrawDrawSheets still finds the constant.
        if (hint & hint::RedrawDrawSheets)
            FakeSwiss::calls << QStringLiteral("redraw");
    }
};

TEST(Simulator, ACheckedSwissDrawRedrawsTheDrawSheetsFirst)
{
    zortest::ResetSettings();
    CServices services;
    ProgressFile file(QStringLiteral("sim_swisscheck"), TOURNEY_KIND_INDIVIDUAL,
                      QLatin1String(kSimSwiss) + QLatin1String(kLaterRoundsEmpty), &services);
    services.swissRounds = [](CZorDocument*) { return std::make_unique<FakeSwiss>(); };
    SwissDrawSpy spy;
    file.Doc().AddView(&spy);
    for (const bool checked : {false, true}) {
        SCOPED_TRACE(checked ? "with check dialog" : "without");
        // The two runs differ in the check bit alone; the remaining rules are the same.
        file.Doc().SetSwitzerRules(checked ? (1061 | SWISS_RULE_WITH_CHECK) : 1061);
        FakeSwiss::Reset();
        zortest::ScriptedUiPort ui;
        CIndividualResults sim(&file.Doc(), nullptr);
        int round = 1;
        EXPECT_EQ(sim.DrawNextSwissRound(round, 3, 31, COMP_TYPE_SINGLES), CResults::kSwissDrawn);
        // The redraw must stand between "open" and "draw". Without the check dialog no redraw is
        // expected at this point.
        EXPECT_EQ(FakeSwiss::calls.join(QLatin1Char('|')),
                  checked ? QStringLiteral("open 1|redraw|draw|create") : QStringLiteral("open 1|draw|create"));
    }
    // The spy is declared after the file and so is destroyed first. Without this call the document
    // would keep a pointer to a dead view while it closes.
    file.Doc().RemoveView(&spy);
}

// Round 1 is special because its pairings do not depend on earlier results, while those of later
// rounds do. The file holds the awkward states on purpose: 3003 has a result but still stands on a
// table, and 3006 is called but open.
TEST(Simulator, DeletingASwissStageKeepsRoundOneAndLeavesNothingOnLaterRounds)
{
    zortest::ResetSettings();
    ProgressFile file(QStringLiteral("sim_delswiss"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kSimSwiss));
    CIndividualResults sim(&file.Doc(), nullptr);
    ASSERT_EQ(sim.DeleteResultsOfStage(3, PLAY_MODE_SWISS, 0), 1);
    const struct
    {
        long game;
        // A row of SimSwissRow(). Games of round 1 keep their sides and lose the rest; the others
        // must look like games that were never drawn.
        const char* row;
    } rows[] = {
        // Round 1 keeps its pairings; every later game is empty: no sides,
        // result, sets, sums, running number or table.
        {3001, "301:302 -:- - - 0 -"}, {3002, "303:304 -:- - - 0 -"}, {3003, "-:- -:- - - 0 -"},
        {3004, "-:- -:- - - 0 -"},     {3005, "-:- -:- - - 0 -"},     {3006, "-:- -:- - - 0 -"},
        {3007, "-:- -:- - - 0 -"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(SimSwissRow(file, r.game), QString::fromUtf8(r.row)) << r.game;
    // Tables 5 and 6 were both taken, one by a decided game and one by an open game. Freeing
    // tables for open games alone would leave 3003 on table 5.
    EXPECT_EQ(file.Int(QStringLiteral("SELECT Count(*) FROM Tables WHERE MatchID Is Not Null")), 0);
    // The counters began at 1 + 1 + 2 + 0 = 4; person 3 was busy in 3003 and 3006 and has to be
    // released twice.
    EXPECT_EQ(file.Int(QStringLiteral("SELECT Sum(Active) FROM Persons")), 0);
    // The wins stored with the entrants were 3 + 1 + 2 + 0 = 6 and must go with the results they
    // were counted from.
    EXPECT_EQ(file.Int(QStringLiteral("SELECT Sum(IfNull(GamesOrPointsWon, 0)) FROM CompPlayers")), 0);
    // Round 1 is still drawn, so the stage counts as started even though it has no result left.
    EXPECT_EQ(file.Cell(QStringLiteral("SubCompetitions"), 31, QStringLiteral("Status")),
              QString::number(COMP_STATUS_STARTED));
}

// A deleted round loses its results and, from round 2 on, its pairings; the round after it is
// undrawn too. It goes no further than that: deleting round 1 empties round 2 but leaves round 3
// with its 3:1.
TEST(Simulator, DeletingASwissRoundUndrawsItAndTheNextOne)
{
    const struct
    {
        int round;
        // Row 2 empties games 3003 to 3006 and keeps both results of round 1. In row 3 round 4 was
        // empty from the start, so the visible change is in 3005 and 3006.
        const char* rows;  // games 3001..3008 as sides and result
    } cases[] = {
        {1, "301:302 -:-|303:304 -:-|-:- -:-|-:- -:-|301:304 3:1|302:303 -:-|-:- -:-|-:- -:-"},
        {2, "301:302 3:0|303:304 3:1|-:- -:-|-:- -:-|-:- -:-|-:- -:-|-:- -:-|-:- -:-"},
        {3, "301:302 3:0|303:304 3:1|301:303 3:2|302:304 3:0|-:- -:-|-:- -:-|-:- -:-|-:- -:-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.round);
        zortest::ResetSettings();
        // Each case needs the full file again, as the deletion takes away results and pairings
        // that the other cases expect.
        ProgressFile file(QStringLiteral("sim_delround"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kSimSwiss));
        CIndividualResults sim(&file.Doc(), nullptr);
        ASSERT_EQ(sim.DeleteResultsOfRound(3, 0, PLAY_MODE_SWISS, c.round), 1);
        EXPECT_EQ(file.Text(QStringLiteral("SELECT group_concat(x, '|') FROM (SELECT IfNull(RefID1, '-') || ':' || "
                                           "IfNull(RefID2, '-') || ' ' || IfNull(ResultWon, '-') || ':' || "
                                           "IfNull(ResultLost, '-') AS x FROM Games ORDER BY ID)")),
                  QString::fromUtf8(c.rows));
        // Nothing of a deleted result stays behind on an emptied game.
        EXPECT_EQ(file.Int(QStringLiteral("SELECT Count(*) FROM Games WHERE ResultWon Is Null And "
                                          "(Set1Won Is Not Null Or Set2Lost Is Not Null Or IfNull(Priority, 0) <> 0)")),
                  0);
    }
}

// Plays a whole elimination, deletes it and plays it again. The second run shows that the deletion
// left the links between the games and the drawn first round usable.
TEST(Simulator, DeletingAnEliminationStageTakesEveryoneOutOfTheFollowingGames)
{
    zortest::ResetSettings();
    // The seed fixes the winners, so a failure can be repeated. The expected text does not depend
    // on them.
    zor::SRand(5);
    ProgressFile file(QStringLiteral("sim_delko"), TOURNEY_KIND_INDIVIDUAL, SimKo4(QStringLiteral("3")));
    CIndividualResults sim(&file.Doc(), nullptr);
    ASSERT_EQ(sim.SimulateStage(1, PLAY_MODE_KO, 0), 1);
    ASSERT_EQ(sim.DeleteResultsOfStage(1, PLAY_MODE_KO, 0), 1);
    // First-round sides come from the draw and stay; the sides of 1003 and 1004 came from results
    // and have to go with them.
    EXPECT_EQ(
        file.Text(QStringLiteral("SELECT group_concat(x, '|') FROM (SELECT IfNull(RefID1, '-') || ':' || "
                                 "IfNull(RefID2, '-') || ' ' || IfNull(ResultWon, '-') AS x FROM Games ORDER BY ID)")),
        QStringLiteral("101:102 -|103:104 -|-:- -|-:- -"));
    // The stage had been played to its end, so the competition's status must be taken back from
    // finished to started.
    EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), 1, QStringLiteral("Status")),
              QString::number(COMP_STATUS_STARTED));
    // Played again from the start.
    ASSERT_EQ(sim.SimulateStage(1, PLAY_MODE_KO, 0), 1);
    EXPECT_EQ(file.Int(QStringLiteral("SELECT Count(*) FROM Games WHERE ResultWon Is Null")), 0);
}

// Elimination of eight, every game played, with the bracket for places 5
// to 8 fed by the losers of the quarter-finals. Deleting the main bracket's
// results (it names the placement bracket) clears the placement games
// before their losers are taken out of them: no result stays behind.
TEST(Simulator, DeletingABracketsResultsClearsItsPlacementGamesToo)
{
    // Main bracket 11 sends its quarter-final losers to bracket 12, which refers back to it
    // through RefSubCompID. Entrants 102 and 104 in game 1008 are the losers of 1001 and 1002.
    zortest::ResetSettings();
    const QString sql = QStringLiteral(R"(
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');
INSERT INTO Persons (ID, Name, PreName, ClubID) VALUES (1, 'A', 'a', 7), (2, 'B', 'b', 7), (3, 'C', 'c', 7), (4, 'D', 'd', 7), (5, 'E', 'e', 7), (6, 'F', 'f', 7), (7, 'G', 'g', 7), (8, 'H', 'h', 7);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, MatchesForRanks, Status) VALUES (1, 'Herren A', 'Herren A', 0, 3, 1, 1, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, ParticipCnt, FirstPlace, RefSubCompID, Status) VALUES (11, 'KO-System', 1, 8, NULL, NULL, 1), (12, '5.-8. Platz', 1, 4, 5, 11, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1) VALUES (101, 'A', 1, 11, 1), (102, 'B', 1, 11, 2), (103, 'C', 1, 11, 3), (104, 'D', 1, 11, 4), (105, 'E', 1, 11, 5), (106, 'F', 1, 11, 6), (107, 'G', 1, 11, 7), (108, 'H', 1, 11, 8);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, LooserMatchID, ResultWon, ResultLost) VALUES
  (1001, 11, 1, 1, 101, 102, 1005, 1008, 3, 0),
  (1002, 11, 1, 2, 103, 104, 1005, 1008, 3, 0),
  (1003, 11, 1, 3, 105, 106, 1006, 1009, 3, 0),
  (1004, 11, 1, 4, 107, 108, 1006, 1009, 3, 0),
  (1005, 11, 2, 1, 101, 103, 1007, NULL, 3, 0),
  (1006, 11, 2, 2, 105, 107, 1007, NULL, 3, 0),
  (1007, 11, 3, 1, 101, 105, NULL, NULL, 3, 0),
  (1008, 12, 1, 1, 102, 104, 1010, NULL, 3, 0),
  (1009, 12, 1, 2, 106, 108, 1010, NULL, 3, 0),
  (1010, 12, 2, 1, 102, 106, NULL, NULL, 3, 0);
)");
    ProgressFile file(QStringLiteral("sim_delplacement"), TOURNEY_KIND_INDIVIDUAL, sql);
    CIndividualResults sim(&file.Doc(), nullptr);
    // Names bracket 11, yet games 1008 to 1010 belong to bracket 12. They have to be cleared along
    // with it, since their sides rest on results that are being deleted.
    ASSERT_EQ(sim.DeleteResultsOfStage(1, PLAY_MODE_KO, 11), 1);
    // group_concat over no rows is null, which IfNull shows as "-". If results do remain, the
    // failure lists the IDs of their games.
    EXPECT_EQ(file.Text(QStringLiteral("SELECT IfNull(group_concat(ID, ','), '-') FROM Games WHERE ResultWon IS NOT "
                                       "NULL OR ResultLost IS NOT NULL")),
              QStringLiteral("-"))
        << "no result stays behind";
    // Ten games: the four drawn pairings of round 1, then six games without sides, three of the
    // main bracket and three of the placement bracket.
    EXPECT_EQ(file.Text(QStringLiteral("SELECT group_concat(x, '|') FROM (SELECT IfNull(RefID1, '-') || ':' || "
                                       "IfNull(RefID2, '-') AS x FROM Games ORDER BY ID)")),
              QStringLiteral("101:102|103:104|105:106|107:108|-:-|-:-|-:-|-:-|-:-|-:-"));
}

// A team without a standard line-up ends the simulation: nothing is generated for its match and no box is
// shown (an unscripted box fails the test); with a line-up the match is played.
TEST(TeamSimulator, ATeamWithoutStandardLineUpEndsTheSimulationWithoutAWord)
{
    // The run with a line-up is the counterpart: it shows that the rest of the file is playable
    // and that the missing line-up is what ends the first run.
    for (const bool lineUp : {false, true}) {
        SCOPED_TRACE(lineUp ? "with a standard line-up" : "without");
        zortest::ResetSettings();
        zor::SRand(5);
        // Line-up 1 exists in both runs. What changes is TeamSelectionID of team 1, the reference
        // to its standard line-up, which is either 1 or null.
        const QString teams = QStringLiteral(R"(
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');
INSERT INTO Classes (ID, Name) VALUES (5, 'Herren');
INSERT INTO Persons (ID, Name, PreName, ClubID) VALUES (11, 'A', 'a', 7), (12, 'B', 'b', 7), (21, 'C', 'c', 7), (22, 'D', 'd', 7);
INSERT INTO Teams (ID, Name, ClubID, ClassID, TeamSelectionID) VALUES (1, 'A', 7, 5, %1), (2, 'B', 7, 5, 2);
INSERT INTO TeamSelections (ID, TeamID, Single1_ID, Single2_ID, Double1_ID1, Double1_ID2) VALUES
  (1, 1, 11, 12, 11, 12), (2, 2, 21, 22, 21, 22);
INSERT INTO Competitions (ID, Name, CommonName, ClassID, PlayMode, WinSets, GroupCnt, CompType, TeamPlaySystem)
  VALUES (1, 'Herren', 'Herren', 5, 0, 3, 1, 3, 0);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (11, 'Hauptfeld', 1, 1, 2, 1);
INSERT INTO CompTeams (ID, Name, CompID, SubCompID, PartID1) VALUES (101, 'A', 1, 11, 1), (102, 'B', 1, 11, 2);
INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES (1001, 11, 1, 1, 101, 102);
)")
                                  .arg(lineUp ? QStringLiteral("1") : QStringLiteral("NULL"));
        ProgressFile file(QStringLiteral("sim_no_lineup"), TOURNEY_KIND_TEAM, teams);
        zortest::ScriptedUiPort ui;
        CTeamResults sim(&file.Doc(), nullptr);
        // Ending early is reported as 0, just like a refusal, but without a message to go with it.
        EXPECT_EQ(sim.SimulateStage(1, PLAY_MODE_KO, 0), lineUp ? 1 : 0);
        EXPECT_EQ(file.Cell(QStringLiteral("TeamMatches"), 1001, QStringLiteral("IfNull(ResultWon, '-')")) !=
                      QStringLiteral("-"),
                  lineUp);
        // The line-up is entered in the team match when it is played. In the run that ends early
        // the field must stay null, so no half-prepared match is left behind.
        EXPECT_EQ(file.Cell(QStringLiteral("TeamMatches"), 1001, QStringLiteral("IfNull(TeamSelectionID1, '-')")),
                  lineUp ? QStringLiteral("1") : QStringLiteral("-"));
        ui.VerifyAllUsed();
        // No answer was scripted, so this states outright that both runs were silent.
        EXPECT_TRUE(ui.Boxes().isEmpty());
    }
}

// Doubles are formed from positions, 1 with 2 and 3 with 4, and just where the line-up has none. A
// line-up with a missing player or of another class stays as it is.
TEST(TeamSimulator, DefaultDoublesAreFormedFromTheSinglesPlayers)
{
    // Line-ups of class 5: 1 has three singles players and no double, 2 four
    // players and its first double set, 3 one player; 4 belongs to another class.
    const char* const lineUps = R"(
INSERT INTO Persons (ID, Name) VALUES (11, 'A'), (12, 'B'), (13, 'C'), (21, 'D'), (22, 'E'), (23, 'F'), (24, 'G'),
  (31, 'H'), (41, 'I'), (42, 'J'), (43, 'K');
INSERT INTO Teams (ID, Name, ClassID, TeamSelectionID) VALUES (1, 'T1', 5, 1), (2, 'T2', 5, 2), (3, 'T3', 5, 3), (4, 'T4', 6, 4);
INSERT INTO TeamSelections (ID, TeamID, Single1_ID, Single2_ID, Single3_ID, Single4_ID, Double1_ID1, Double1_ID2) VALUES
  (1, 1, 11, 12, 13, NULL, NULL, NULL), (2, 2, 21, 22, 23, 24, 21, 23), (3, 3, 31, NULL, NULL, NULL, NULL, NULL),
  (4, 4, 41, 42, 43, NULL, NULL, NULL);
)";
    const struct
    {
        // Stored as the competition's TeamPlaySystem; it decides how many doubles are formed and
        // from how many players.
        int system;
        // In system 4 line-up 1 gives 11,12 and then 13 with position 1 again: 13,11. Line-up 2
        // keeps its 21,23 and gets 23,21, although it has a fourth player. In system 8 position 4
        // counts itself, so line-up 2 gets 23,24 and line-up 1, without a fourth, no second
        // double.
        const char* doubles;  // line-ups 1..4: double 1 and double 2
    } cases[] = {
        {1, "-,- -,-|21,23 -,-|-,- -,-|-,- -,-"},    // no doubles in the system
        {2, "11,12 -,-|21,23 -,-|-,- -,-|-,- -,-"},  // one double
        // A double and a mixed of three players: position 4 stands for position 1.
        {4, "11,12 13,11|21,23 23,21|-,- -,-|-,- -,-"},
        // Two doubles of four players: the second formed where empty; an empty
        // fourth position leaves it out.
        {8, "11,12 -,-|21,23 23,24|-,- -,-|-,- -,-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        zortest::ResetSettings();
        // Built anew for each system, because doubles filled in by one case would count as already
        // set in the next.
        ProgressFile file(
            QStringLiteral("sim_doubles"), TOURNEY_KIND_TEAM,
            QStringLiteral("INSERT INTO Classes (ID, Name) VALUES (5, 'Herren'), (6, 'Jungen');"
                           "INSERT INTO Competitions (ID, Name, ClassID, PlayMode, WinSets, TeamPlaySystem) "
                           "VALUES (1, 'Herren', 5, 1, 3, %1);")
                    .arg(c.system) +
                QLatin1String(lineUps));
        CTeamResults sim(&file.Doc(), nullptr);
        // The argument is the competition; its class 5 selects the line-ups. Line-up 4 has enough
        // players but belongs to class 6 and has to stay empty.
        sim.FillDefaultDoubles(1);
        // Reads all four line-ups, including those that must not change, so a double written to
        // the wrong one would be seen too.
        EXPECT_EQ(
            file.Text(QStringLiteral("SELECT group_concat(x, '|') FROM (SELECT IfNull(Double1_ID1, '-') || ',' || "
                                     "IfNull(Double1_ID2, '-') || ' ' || IfNull(Double2_ID1, '-') || ',' || "
                                     "IfNull(Double2_ID2, '-') AS x FROM TeamSelections ORDER BY ID)")),
            QString::fromUtf8(c.doubles));
    }
}
