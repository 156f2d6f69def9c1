/*
 * Checks what entering a result does to the rest of a knock-out: winner and loser move into their
 * next games, byes run on through decided games, and the status of the field and its competition
 * follows. Each test creates its own tournament file, lets CMatchesAdmin work on the file's
 * document and reads the stored rows back through MatchFile. Raw SQL brings games into states such
 * as called, played or walk-over between the calls. The steps inside a test build on each other,
 * so a result entered early decides which players later lines expect.
 */
#include "MatchAdminTestUtil.h"

#include "dao/DaoException.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/MatchesSet.h"
#include "support/RawSql.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include "support/ChangeSpy.h"

using matest::MatchFile;
using matest::Score;
using Outcome = CMatchesAdmin::EnterOutcome;

namespace {

// Makes GetJokerPlayer callable from a test; the constructors are taken over unchanged.
class CJokerAdmin : public CMatchesAdmin
{
public:
    using CMatchesAdmin::CMatchesAdmin;
    using CMatchesAdmin::GetJokerPlayer;
};

struct Expected
{
    // The two sides are written as "side 1,side 2" by player ID. An empty side leaves its place
    // blank, so "101," waits for side 2 and "," is an empty game; -1 is a joker, the bye.
    long game;
    const char* sides;
};

void ExpectSides(const MatchFile& file, const QList<Expected>& expected)
{
    for (const Expected& e : expected)
        EXPECT_EQ(file.Sides(e.game), QString::fromUtf8(e.sides)) << e.game;
}

// For results where only the games won and lost matter; Score fills in sets to match. A 1:3 gets
// 11 points for side 1 in set 1, 5 in set 4 and no set 5.
Outcome Enter(CMatchesAdmin& admin, long game, int won, int lost)
{
    return admin.EnterResult(game, Score(won, lost));
}

}  // namespace

// Games 1001 (101 against 102) and 1002 (103 against 104) feed the final 1003 and the third-place
// game 1004. The first game fills side 1 of both, the second side 2.
TEST(SingleKo, WinnersAndLosersReachFinalAndThirdPlace)
{
    MatchFile file("KO4.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kSingleKo4);
    CMatchesAdmin admin(&file.Doc());
    zortest::ChangeSpy spy(file.Doc().GetDatabase());
    EXPECT_EQ(admin.EnterResult(1001, Score(3, 1)), Outcome::Stored);
    // Result, advancement and status changes arrive as a single commit, so listeners do not see a
    // state in between.
    ASSERT_EQ(spy.committed.size(), 1);
    // Masked, so that further hint bits in the same commit do not fail the test.
    EXPECT_EQ(spy.committed[0] & (hint::Games | hint::Results | hint::Competitions),
              hint::Games | hint::Results | hint::Competitions);  // the competition started
    ExpectSides(file, {{1003, "101,"}, {1004, "102,"}});
    EXPECT_EQ(file.Game(1003, "Printed"), "0");  // a new pairing is printed again
    // Status 2 means begun with games still open; it turns to 1 with the last result, further
    // down.
    EXPECT_EQ(file.Cell("SubCompetitions", 11, "Status"), "2");
    EXPECT_EQ(file.Cell("Competitions", 1, "Status"), "2");
    EXPECT_FALSE(file.Cell("Competitions", 1, "StartDate").isEmpty());
    EXPECT_TRUE(file.Cell("Competitions", 1, "EndTime").isEmpty());

    // Side 2 wins here: 104 goes to the final and 103 to the third-place game.
    EXPECT_EQ(Enter(admin, 1002, 1, 3), Outcome::Stored);
    ExpectSides(file, {{1003, "101,104"}, {1004, "102,103"}});
    EXPECT_EQ(file.Game(1002, "Set1Won"), "11");
    EXPECT_EQ(file.Game(1002, "Set4Won"), "5");
    EXPECT_EQ(file.Game(1002, "Set5Won"), "");

    EXPECT_EQ(Enter(admin, 1004, 3, 2), Outcome::Stored);
    // The third-place game is decided but the final is open, so the field is not finished yet.
    EXPECT_EQ(file.Cell("SubCompetitions", 11, "Status"), "2");
    // Forgets the hints so far, so that the check below can only be met by the result that ends
    // the competition.
    spy.Clear();
    EXPECT_EQ(admin.EnterResult(1003, Score(0, 3)), Outcome::Stored);
    EXPECT_EQ(file.Cell("SubCompetitions", 11, "Status"), "1");
    EXPECT_EQ(file.Cell("Competitions", 1, "Status"), "1");
    EXPECT_FALSE(file.Cell("Competitions", 1, "EndTime").isEmpty());
    EXPECT_TRUE(spy.Words() & hint::Competitions);
    EXPECT_EQ(admin.NumGamesNotFinished(11), 0);
}

TEST(SingleKo, PriorityCountsUpAndStaysOnCorrection)
{
    // The priority numbers the results in the order they are entered, starting at 0 and regardless
    // of game ID: 1002 is entered first and gets 0, 1001 gets 1.
    MatchFile file("Prio.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kSingleKo4);
    CMatchesAdmin admin(&file.Doc());
    EXPECT_EQ(admin.GetNextPrio(), 0);
    Enter(admin, 1002, 3, 0);
    Enter(admin, 1001, 3, 1);
    EXPECT_EQ(file.Game(1002, "Priority"), "0");
    EXPECT_EQ(file.Game(1001, "Priority"), "1");
    EXPECT_EQ(admin.GetNextPrio(), 2);
    // A correction keeps the game's place in the order of entry.
    EXPECT_EQ(Enter(admin, 1002, 3, 2), Outcome::Stored);
    EXPECT_EQ(file.Game(1002, "Priority"), "0");
    EXPECT_EQ(file.Result(1002), "3:2");
    Enter(admin, 1003, 3, 0);
    EXPECT_EQ(file.Game(1003, "Priority"), "2");
    // Games on a table and games with an empty side do not count.
    file.Sql("UPDATE Games SET Table1 = 4 WHERE ID = 1003;"
             "UPDATE Games SET Priority = 40, RefID2 = NULL WHERE ID = 1001;");
    // Game 1003 (priority 2) is on a table and 1001 (priority 40) lacks a side. Only 1002 with
    // priority 0 is left to count, so the next number is 1.
    EXPECT_EQ(admin.GetNextPrio(), 1);
}

TEST(SingleKo, WinnerIsFixedOnceTheNextGameIsCalledOrPlayed)
{
    MatchFile file("Fest.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kSingleKo4);
    CMatchesAdmin admin(&file.Doc());
    Enter(admin, 1001, 3, 1);
    Enter(admin, 1002, 3, 1);
    // Marks the final as printed; the last line of the test expects 0 again, because its pairing
    // has changed by then.
    file.Sql("UPDATE Games SET Printed = -1 WHERE ID = 1003;");

    struct Case
    {
        const char* name;
        const char* next;  // state of the final
        int won;
        int lost;
        Outcome outcome;
        const char* result;
        const char* final;
    };
    // The cases run in order on one file, and each starts from what the one before left. A refused
    // entry keeps the old result, so "3:2" from the second case is still expected in the third. In
    // the last one the final keeps its 3:0 but loses its set score: that counts as a walk-over,
    // and the winner may change again.
    const Case cases[] = {
        {"called", "Table1 = 3", 1, 3, Outcome::WinnerFixed, "3:1", "101,103"},
        {"called, same winner", "Table1 = 3", 3, 2, Outcome::Stored, "3:2", "101,103"},
        {"played", "Table1 = NULL, ResultWon = 3, ResultLost = 0, Set1Won = 11, Set1Lost = 3", 1, 3,
         Outcome::WinnerFixed, "3:2", "101,103"},
        {"walk-over only", "Table1 = NULL, Set1Won = NULL, Set1Lost = NULL", 1, 3, Outcome::Stored, "1:3", "102,103"},
    };
    for (const Case& c : cases) {
        file.Sql(QStringLiteral("UPDATE Games SET %1 WHERE ID = 1003;").arg(QString::fromUtf8(c.next)));
        EXPECT_EQ(Enter(admin, 1001, c.won, c.lost), c.outcome) << c.name;
        EXPECT_EQ(file.Result(1001), QString::fromUtf8(c.result)) << c.name;
        EXPECT_EQ(file.Sides(1003), QString::fromUtf8(c.final)) << c.name;
    }
    // The loser moved with the change: the third-place game holds the new loser.
    EXPECT_EQ(file.Sides(1004), "101,104");
    EXPECT_EQ(file.Game(1003, "Printed"), "0");
}

// CheckNextMatch gives 1 while a game may still be changed. A game on a table or decided with set
// scores gives 0. A game decided without sets depends on the game its winner goes to, and an empty
// side keeps the game changeable even with set scores.
TEST(SingleKo, ChangeabilityFollowsTheLinks)
{
    MatchFile file("Aenderbar.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kSingleKo4);
    CMatchesAdmin admin(&file.Doc());
    struct Case
    {
        const char* state;     // of game 1001
        const char* follower;  // of game 1003
        int changeable;
    };
    const Case cases[] = {
        {"ResultWon = NULL", "Table1 = NULL", 1},
        {"Table1 = 2", "Table1 = NULL", 0},
        {"ResultWon = 3, ResultLost = 0, Set1Won = 11", "Table1 = NULL", 0},                 // played
        {"ResultWon = 3, ResultLost = 0, Set1Won = NULL", "Table1 = NULL", 1},               // no sets: walk-over
        {"ResultWon = 3, ResultLost = 0, Set1Won = NULL", "Table1 = 1", 0},                  // its follower is called
        {"ResultWon = 3, ResultLost = 0, Set1Won = 11, RefID2 = NULL", "Table1 = NULL", 1},  // a side empty
    };
    for (const Case& c : cases) {
        // Game 1001 is put back to unplayed with both sides before the case's state is applied, so
        // nothing carries over from the case before. Each case sets the follower's table itself.
        file.Sql(QStringLiteral("UPDATE Games SET Table1 = NULL, ResultWon = NULL, ResultLost = NULL, Set1Won = NULL, "
                                "RefID1 = 101, RefID2 = 102 WHERE ID = 1001;"
                                "UPDATE Games SET %1 WHERE ID = 1001; UPDATE Games SET %2 WHERE ID = 1003;")
                     .arg(QString::fromUtf8(c.state), QString::fromUtf8(c.follower)));
        EXPECT_EQ(admin.CheckNextMatch(1001), c.changeable) << c.state << " / " << c.follower;
    }
    // An unknown game gives 0, the same answer as one that is fixed.
    EXPECT_EQ(admin.CheckNextMatch(999999), 0);
}

// A joker result is given first and the players are moved afterwards, in separate calls. The test
// follows both for a game of two byes and a game with one.
TEST(SingleKo, JokersCascadeIntoDecidedGames)
{
    MatchFile file("Freilos.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kSingleKo4);
    file.Sql("UPDATE Games SET RefID1 = -1, RefID2 = -1 WHERE ID = 1001;"
             "UPDATE Games SET RefID2 = -1 WHERE ID = 1002;");
    CMatchesAdmin admin(&file.Doc());
    CMatchesSet games(&file.Doc(), file.Doc().GetDatabase());
    // A fixed sort order for the set that serves as the current game in the calls below.
    games.m_strSort = QStringLiteral("ID");
    games.Open();

    // Two jokers: 0:3, side 1 emptied, the bye travels into the final.
    EXPECT_EQ(admin.SetJokerResultToNextRound(1001), 1);
    EXPECT_EQ(file.Result(1001), "0:3");
    EXPECT_EQ(file.Sides(1001), ",-1");
    // The joker result was written by the admin and not through this set, so the set is read again
    // before its current row is used to advance anyone.
    games.Requery();
    ASSERT_TRUE(games.FindFirst("ID = 1001"));
    EXPECT_EQ(admin.SetWinnerToNextRound(&games), 1);
    EXPECT_EQ(file.Sides(1003), "-1,");
    // The final gets its joker result before its other side is known.
    EXPECT_EQ(admin.SetJokerResultToNextRound(1003), 1);
    EXPECT_EQ(file.Result(1003), "0:3");

    // One joker: the entrant wins 3:0 and moves on; the decided final passes
    // him on at once (here: nowhere further, the final links nothing).
    EXPECT_EQ(admin.SetJokerResultToNextRound(1002), 1);
    EXPECT_EQ(file.Result(1002), "3:0");
    EXPECT_EQ(file.Sides(1002), "103,");
    games.Requery();
    ASSERT_TRUE(games.FindFirst("ID = 1002"));
    // The loser of 1002 is still reported as the joker, although its side has just been emptied.
    // That is what lets the bye travel on to the third-place game.
    EXPECT_EQ(admin.GetLooserID(&games), CMatchesAdmin::kJoker);
    EXPECT_EQ(admin.SetWinnerToNextRound(&games), 1);
    EXPECT_EQ(admin.SetLooserToNextRound(&games), 1);
    // Player 103 comes in on side 2 of the decided final, and the bye that waited on side 1 is
    // taken out.
    EXPECT_EQ(file.Sides(1003), ",103");
    EXPECT_EQ(file.Sides(1004), ",-1");

    // The entrant waiting in a game of the round with an empty side.
    CJokerAdmin jokers(&file.Doc());
    // The second argument is the round. A round with nobody waiting gives 0, which is different
    // from kJoker.
    EXPECT_EQ(jokers.GetJokerPlayer(11, 2), 103);
    EXPECT_EQ(jokers.GetJokerPlayer(11, -1), CMatchesAdmin::kJoker);  // a bye waiting counts as the set side
    EXPECT_EQ(jokers.GetJokerPlayer(11, 5), 0);

    // Takes the joker result back: both halves of the result are empty again, shown as ":".
    EXPECT_EQ(admin.RemoveJokerResultInNextRound(1003), 1);
    EXPECT_EQ(file.Result(1003), ":");
    // A game that does not exist gives 0 where the successful calls give 1.
    EXPECT_EQ(admin.SetJokerResultToNextRound(424242), 0);
}

// All results are 3:1, so side 1 wins throughout and each expected pairing can be traced by hand.
// Game 2001 is 201 against 202: 201 goes to 2005 and 202 to 2008.
TEST(DoubleKo, WinnersAndLosersLandInTheirGamesAndSides)
{
    MatchFile file("DKO8.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kDoubleKo8);
    CMatchesAdmin admin(&file.Doc());
    for (long game : {2001, 2002, 2003, 2004})
        ASSERT_EQ(Enter(admin, game, 3, 1), Outcome::Stored);
    ExpectSides(file, {{2005, "201,203"}, {2006, "205,207"}, {2008, "202,204"}, {2009, "206,208"}});
    for (long game : {2005, 2006, 2008, 2009})
        ASSERT_EQ(Enter(admin, game, 3, 1), Outcome::Stored);
    // Losers of round 2 always come in on side 2, winners of round -1 on side 1.
    ExpectSides(file, {{2007, "201,205"}, {2010, "202,203"}, {2011, "206,207"}});
    for (long game : {2007, 2010, 2011})
        ASSERT_EQ(Enter(admin, game, 3, 1), Outcome::Stored);
    // Game 2013 already has the loser of 2007 on side 2 and waits for the winner of 2012. Game
    // 2014, the first final, has the unbeaten 201 on side 1.
    ExpectSides(file, {{2012, "202,206"}, {2013, ",205"}, {2014, "201,"}});
    ASSERT_EQ(Enter(admin, 2012, 3, 1), Outcome::Stored);
    EXPECT_EQ(file.Sides(2013), "202,205");  // the winner of round -3 on side 1
    ASSERT_EQ(Enter(admin, 2013, 3, 1), Outcome::Stored);
    EXPECT_EQ(file.Sides(2014), "201,202");  // the winner of the last loser round on side 2
}

TEST(DoubleKo, SecondFinalOnlyWhenTheLoserSideWinnerWinsTheFirst)
{
    MatchFile file("Finale.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kDoubleKo8);
    // Makes the first final the last open game. The other games get a result, and IFNULL fills
    // only their empty sides, so none of them keeps the field from being finished.
    file.Sql("UPDATE Games SET RefID1 = 201, RefID2 = 202 WHERE ID = 2014;"
             "UPDATE Games SET ResultWon = 3, ResultLost = 0, Set1Won = 11, RefID1 = IFNULL(RefID1, 203), "
             "RefID2 = IFNULL(RefID2, 204) WHERE ID <> 2014;");
    // Round 102 is the second final; the count shows both that it appears and that it is not
    // created twice.
    const QString secondFinal = "SELECT COUNT(*) FROM Games WHERE SubCompID = 21 AND Round = 102";
    CMatchesAdmin admin(&file.Doc());

    // The unbeaten side wins: no second final, the field is finished.
    ASSERT_EQ(admin.EnterResult(2014, Score(3, 1)), Outcome::Stored);
    EXPECT_EQ(file.Cell("Games", 2014, "WinnerMatchID"), "");
    EXPECT_EQ(QString::number(zortest::QueryRawInt(file.Path(), secondFinal)), "0");
    EXPECT_EQ(file.Cell("SubCompetitions", 21, "Status"), "1");
    EXPECT_EQ(file.Cell("Competitions", 2, "Status"), "1");

    // Corrected to a win of side 2: a second final with the sides exchanged, the field open again.
    ASSERT_EQ(Enter(admin, 2014, 1, 3), Outcome::Stored);
    const long second = zortest::QueryRawInt(file.Path(), "SELECT ID FROM Games WHERE Round = 102");
    EXPECT_EQ(zortest::QueryRawInt(file.Path(), secondFinal), 1);
    EXPECT_EQ(file.Sides(second), "202,201");
    EXPECT_EQ(file.Game(second, "MatchNum"), "1");
    // Both links of the first final lead to the same game, as its winner and its loser meet again
    // there.
    EXPECT_EQ(file.Game(2014, "WinnerMatchID"), QString::number(second));
    EXPECT_EQ(file.Game(2014, "LooserMatchID"), QString::number(second));
    EXPECT_EQ(file.Cell("SubCompetitions", 21, "Status"), "2");
    EXPECT_EQ(file.Cell("Competitions", 2, "Status"), "2");
    EXPECT_TRUE(file.Cell("Competitions", 2, "EndTime").isEmpty());
    EXPECT_EQ(admin.Check2ndFinal(21), 0);  // asked again: nothing to do

    // While the second final is played, the first cannot turn round.
    file.Sql(QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 2, Set1Won = 11 WHERE ID = %1").arg(second));
    EXPECT_EQ(Enter(admin, 2014, 3, 1), Outcome::WinnerFixed);
    EXPECT_EQ(zortest::QueryRawInt(file.Path(), secondFinal), 1);
    EXPECT_EQ(file.Result(2014), "1:3");

    // Unplayed, the correction removes it again.
    file.Sql(QStringLiteral("UPDATE Games SET ResultWon = NULL, ResultLost = NULL WHERE ID = %1").arg(second));
    ASSERT_EQ(Enter(admin, 2014, 3, 1), Outcome::Stored);
    // The row is deleted and both links to it are cleared, so the first final does not point to a
    // game that is gone.
    EXPECT_EQ(zortest::QueryRawInt(file.Path(), secondFinal), 0);
    EXPECT_EQ(file.Game(2014, "WinnerMatchID"), "");
    EXPECT_EQ(file.Game(2014, "LooserMatchID"), "");
    EXPECT_EQ(file.Cell("SubCompetitions", 21, "Status"), "1");
}

TEST(DoubleKo, ByesCascadeThroughTheLoserRounds)
{
    MatchFile file("Freilose8.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kDoubleKo8);
    // Players 201 and 203 have a bye in round 1, so the loser round begins with two jokers meeting
    // in game 2008.
    file.Sql("UPDATE Games SET RefID2 = -1 WHERE ID IN (2001, 2002);");
    CMatchesAdmin admin(&file.Doc());
    CMatchesSet games(&file.Doc(), file.Doc().GetDatabase());
    games.Open();
    // The set is read again each time because the admin has changed the games meanwhile. An ASSERT
    // in here leaves only the lambda, not the test.
    const auto advance = [&](long id) {
        games.Requery();
        ASSERT_TRUE(games.FindFirst(QStringLiteral("ID = %1").arg(id)));
        EXPECT_EQ(admin.SetWinnerToNextRound(&games), 1);
        EXPECT_EQ(admin.SetLooserToNextRound(&games), 1);
    };
    // As a draw does: joker results, then the entrants move on.
    for (long id : {2001, 2002}) {
        ASSERT_EQ(admin.SetJokerResultToNextRound(id), 1);
        advance(id);
    }
    ExpectSides(file, {{2005, "201,203"}, {2008, "-1,-1"}});
    ASSERT_EQ(admin.SetJokerResultToNextRound(2008), 1);
    advance(2008);
    // Of two byes one still wins: it moves on to side 1 of 2010, which is then decided 0:3 for
    // side 2 before any player is there.
    EXPECT_EQ(file.Sides(2010), "-1,");
    ASSERT_EQ(admin.SetJokerResultToNextRound(2010), 1);
    EXPECT_EQ(file.Result(2010), "0:3");

    // The loser of round 2 meets a decided game and goes on to round -3 in the same call.
    ASSERT_EQ(Enter(admin, 2005, 1, 3), Outcome::Stored);
    // 203 beats 201 and goes to 2007. The loser 201 drops to side 2 of 2010, finds it already won
    // and passes on to 2012; the bye on side 1 is removed on the way.
    EXPECT_EQ(file.Sides(2007), "203,");
    EXPECT_EQ(file.Sides(2010), ",201");
    EXPECT_EQ(file.Sides(2012), "201,");
}

// EnterResult is all or nothing. The trigger stops only the update of game 2008, where the loser
// of 2001 goes, so the rest of the work could succeed and has to be undone.
TEST(DoubleKo, AFailureLeavesNoHalfAdvancedBracket)
{
    MatchFile file("Abbruch.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kDoubleKo8);
    // The loser's game refuses every change, as a failing disk or a lock would.
    file.Sql("CREATE TRIGGER refuse BEFORE UPDATE ON Games WHEN OLD.ID = 2008 BEGIN SELECT RAISE(ABORT, 'nein'); END;");
    CMatchesAdmin admin(&file.Doc());
    // The exception reaches the caller. After it the result, the priority, the winner's place in
    // 2005, the status and the start date must all be as before.
    EXPECT_THROW(admin.EnterResult(2001, Score(3, 1)), CDaoException);
    EXPECT_EQ(file.Result(2001), ":");
    EXPECT_EQ(file.Game(2001, "Priority"), "");
    EXPECT_EQ(file.Sides(2005), ",");
    EXPECT_EQ(file.Cell("SubCompetitions", 21, "Status"), "");
    EXPECT_EQ(file.Cell("Competitions", 2, "StartDate"), "");

    file.Sql("DROP TRIGGER refuse;");
    // The same admin object must work after the failure: the entry is repeated without creating a
    // new one.
    EXPECT_EQ(admin.EnterResult(2001, Score(3, 1)), Outcome::Stored);
    ExpectSides(file, {{2005, "201,"}, {2008, "202,"}});
}

TEST(Consolation, LoserSideFollowsTheFieldSize)
{
    // Losers of a main field of eight (games 3001-3004, round 1) go into a
    // consolation field, competition 4, whose first round holds the given sizes.
    struct Case
    {
        int participants;
        const char* fieldSize;
        int targetRound;
        const char* sides[4];  // side each source game's loser takes, match 1 to 4
    };
    // With step 1 the sides alternate: matches 1 and 3 give side 1, 2 and 4 give side 2. With step
    // 2 they change after every second match: 1 and 2 give side 1, 3 and 4 give side 2.
    const Case cases[] = {
        {4, "8", 1, {"1", "1", "2", "2"}},      // step 2
        {4, "NULL", 1, {"1", "2", "1", "2"}},   // step 1
        {4, "2", 1, {"1", "2", "1", "2"}},      // field below the bracket: step still 1
        {200, "256", 1, {"1", "2", "1", "2"}},  // above 128 entrants: step 1
        {4, "8", 2, {"1", "2", "1", "2"}},      // later rounds step 1
    };
    // Gives each case a file name of its own.
    int n = 0;
    for (const Case& c : cases) {
        MatchFile file(
            QStringLiteral("Trost%1.zorx").arg(n++), TOURNEY_KIND_INDIVIDUAL,
            QStringLiteral(
                "INSERT INTO Competitions (ID, Name, PlayMode, WinSets) VALUES (3, 'Haupt', 0, 3), (4, 'Trost', 0, 3);"
                "INSERT INTO SubCompetitions (ID, CompID, ParticipCnt) VALUES (31, 3, 8);"
                "INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (501, 'A', 3, 31), (502, 'B', 3, 31), "
                "(503, 'C', 3, 31), (504, 'D', 3, 31);"
                "INSERT INTO SubCompetitions (ID, CompID, ParticipCnt, FieldSize) VALUES (41, 4, %1, %2);"
                "INSERT INTO Games (ID, SubCompID, Round, MatchNum) VALUES (4001, 41, %3, 1), (4002, 41, %3, 2);")
                .arg(QString::number(c.participants), QString::fromUtf8(c.fieldSize), QString::number(c.targetRound)));
        CMatchesAdmin admin(&file.Doc());
        for (int m = 1; m <= 4; ++m) {
            // Both sides are emptied before each loser, or the one placed before would still be in
            // the game and the expected text would not match.
            file.Sql("UPDATE Games SET RefID1 = NULL, RefID2 = NULL WHERE SubCompID = 41;");
            // Arguments as used here: target game, player, round and match he comes from, his
            // field, and whether he gave up. Match 3 sends player 503.
            EXPECT_EQ(admin.SetLooserToNextRound(4001, 500 + m, 1, m, 31, false), 1);
            const QString expected = QString::fromUtf8(c.sides[m - 1]) == "1" ? QStringLiteral("%1,").arg(500 + m)
                                                                              : QStringLiteral(",%1").arg(500 + m);
            EXPECT_EQ(file.Sides(4001), expected) << c.participants << " " << c.fieldSize << " match " << m;
        }
    }
}

// The target game already stands at 3:0 against a bye with side 1 empty, and its field has status
// 2. Placing player 777 there fills the last gap, so the field and its competition must turn to
// status 1 without any result being entered.
TEST(Consolation, LastLoserFinishesTheTargetField)
{
    // The loser lands in a game decided by its joker result: nothing is left to
    // play there, whether he played his game or gave it up.
    for (const bool givenUp : {false, true}) {
        SCOPED_TRACE(givenUp ? "given up" : "played");
        MatchFile file(
            givenUp ? "TrostEndeAufgabe.zorx" : "TrostEnde.zorx", TOURNEY_KIND_INDIVIDUAL,
            "INSERT INTO Competitions (ID, Name, PlayMode, WinSets) VALUES (3, 'Haupt', 0, 3), (4, 'Trost', 0, 3);"
            "INSERT INTO SubCompetitions (ID, CompID, ParticipCnt) VALUES (31, 3, 8);"
            "INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (777, 'A', 3, 31);"
            "INSERT INTO SubCompetitions (ID, CompID, ParticipCnt, Status) VALUES (41, 4, 2, 2);"
            "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) "
            "VALUES (4001, 41, 1, 1, NULL, -1, 3, 0);");
        CMatchesAdmin admin(&file.Doc());
        EXPECT_EQ(admin.SetLooserToNextRound(4001, 777, 1, 1, 31, givenUp), 1);
        EXPECT_EQ(file.Sides(4001), "777,-1");
        EXPECT_EQ(file.Cell("SubCompetitions", 41, "Status"), "1");
        EXPECT_EQ(file.Cell("Competitions", 4, "Status"), "1");
    }
}

// A score is checked before anything is written. Each case spoils one value of a valid 3:1, so a
// refusal can only come from that value.
TEST(SingleKo, ScoresThatCannotBeStoredAreRefused)
{
    MatchFile file("Ungueltig.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kSingleKo4);
    CMatchesAdmin admin(&file.Doc());
    struct Case
    {
        const char* name;
        std::function<void(CMatchesAdmin::ResultInput&)> change;
    };
    // The set cases reach beyond the first set and beyond high numbers: index 2 is the third set,
    // and -1 in setLost leaves set 1 with a score for one side only.
    const Case cases[] = {
        {"games below 0", [](auto& r) { r.won = -1; }},
        {"games above 999", [](auto& r) { r.lost = 1000; }},
        {"a set above 999", [](auto& r) { r.setWon[2] = 1000; }},
        {"a set with one score", [](auto& r) { r.setLost[0] = -1; }},
    };
    for (const Case& c : cases) {
        CMatchesAdmin::ResultInput input = Score(3, 1);
        c.change(input);
        zortest::ChangeSpy spy(file.Doc().GetDatabase());
        EXPECT_EQ(admin.EnterResult(1001, input), Outcome::Invalid) << c.name;
        // No commit at all, so listeners are not told of a change that did not happen.
        EXPECT_TRUE(spy.committed.isEmpty()) << c.name;
        EXPECT_EQ(file.Result(1001), ":") << c.name;
        EXPECT_EQ(file.Sides(1003), ",") << c.name;
    }
    // The largest storable score, and sets left empty.
    CMatchesAdmin::ResultInput input;
    // Only the games won are given. The games lost default to 0, and sets not filled in are stored
    // as empty, not as 0.
    input.won = 999;
    EXPECT_EQ(admin.EnterResult(1001, input), Outcome::Stored);
    EXPECT_EQ(file.Result(1001), "999:0");
    EXPECT_EQ(file.Game(1001, "Set1Won"), "");
    EXPECT_EQ(file.Sides(1003), "101,");
}

// Team matches also carry totals of sets and points. Game 1001 is a real match, 1002 a bye for
// team 103, and both lead to 1003.
TEST(TeamMatches, ResultsWithSetsAndBallsAdvanceTheWinner)
{
    MatchFile file("Mannschaft.zorx", TOURNEY_KIND_TEAM, R"(
INSERT INTO Competitions (ID, Name, PlayMode, TeamPlaySystem, GroupCnt) VALUES (1, 'Herren', 0, 1, 1);
INSERT INTO SubCompetitions (ID, CompID, ParticipCnt) VALUES (11, 1, 2);
INSERT INTO CompTeams (ID, Name, CompID, SubCompID) VALUES (101, 'A', 1, 11), (102, 'B', 1, 11), (103, 'C', 1, 11);
INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID) VALUES
  (1001, 11, 1, 1, 101, 102, 1003), (1002, 11, 1, 2, 103, -1, 1003), (1003, 11, 2, 1, NULL, NULL, NULL);
)");
    CMatchesAdmin admin(&file.Doc());
    CMatchesAdmin::ResultInput input;
    // A 5:5 draw in games. Side 2 leads by 17 sets to 16 while side 1 has more points, 400 to 380,
    // so the expected winner 102 shows that sets are compared before points.
    input.won = 5;
    input.lost = 5;
    input.setsWon = 16;
    input.setsLost = 17;
    input.setPtsWon = 400;
    input.setPtsLost = 380;
    ASSERT_EQ(admin.EnterResult(1001, input), Outcome::Stored);
    EXPECT_EQ(file.Result(1001), "5:5");
    EXPECT_EQ(file.Game(1001, "SetsLost"), "17");
    EXPECT_EQ(file.Game(1001, "SetPtsWon"), "400");
    EXPECT_EQ(file.Sides(1003), "102,");  // the sets decide the draw
    // The field stays at 2, because 1002 and 1003 are still open.
    EXPECT_EQ(file.Cell("SubCompetitions", 11, "Status"), "2");

    // A team bye wins by the game points that decide a match of its play system (5 of 9).
    EXPECT_EQ(admin.SetJokerResultToNextRound(1002), 1);
    EXPECT_EQ(file.Result(1002), "5:0");
    // As with single players, the bye's side is emptied once the result stands.
    EXPECT_EQ(file.Sides(1002), "103,");
}
