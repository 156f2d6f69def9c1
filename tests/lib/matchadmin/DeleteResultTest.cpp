/*
 * Checks how a stored result is taken back and what that does to the rows around it: follow-up
 * games, the federation copy of a retired game, and the status of bracket and competition. Each
 * test fills a new file from SQL, works through CMatchesAdmin and mostly its Deletion() part, then
 * reads cells back as text, where NULL shows as an empty string. Where later games are affected,
 * control runs in a fixed order: read the winner and loser IDs, call DeleteResult, then hand those
 * IDs to AfterDeleteResult. Exchanging rounds, removing one entrant and copying game results
 * between team matches are covered as well.
 */
#include "MatchAdminTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/MatchesSet.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>

using matest::MatchFile;
using matest::Score;

namespace {

// Returns an open set filtered to one ID. The kind of file decides the table: in the team test
// below the same call yields a TeamMatches row. The caller owns the set, but the set is built on
// the document and database of file, so file has to outlive it. A missing ID is not reported here.
std::unique_ptr<CMatches2Set> OpenRow(MatchFile& file, long id)
{
    auto set = std::make_unique<CMatches2Set>(&file.Doc(), file.Doc().GetDatabase());
    set->m_strFilter = QStringLiteral("ID = %1").arg(id);
    set->Open();
    return set;
}

// A bracket whose second round game 3002 already holds its joker result: the
// winner of 3001 passes straight through it into the final 3003.
const char* const kJokerPath = R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) VALUES (3, 'Jugend', 'Jugend', 0, 3, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (31, 'Feld', 3, 1, 3, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (301, 'A', 3, 31), (302, 'B', 3, 31), (303, 'C', 3, 31);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, ResultWon, ResultLost) VALUES
  (3001, 31, 1, 1, 301, 302, 3002, NULL, NULL),
  (3002, 31, 2, 1, NULL, NULL, 3003, 3, 0),
  (3003, 31, 3, 1, NULL, 303, NULL, NULL, NULL);
)";

// A group of four with three rounds and a stray game in round 99.
const char* const kGroup = R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) VALUES (4, 'Senioren', 'Senioren', 1, 3, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (41, 'Gruppe 1', 4, 1, 4, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (401, 'A', 4, 41), (402, 'B', 4, 41), (403, 'C', 4, 41),
  (404, 'D', 4, 41);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES
  (4001, 41, 1, 1, 401, 402), (4002, 41, 1, 2, 403, 404),
  (4003, 41, 2, 1, 401, 403), (4004, 41, 2, 2, 402, 404),
  (4005, 41, 3, 1, 401, 404), (4006, 41, 3, 2, 402, 403),
  (4007, 41, 99, 1, 401, 402);
)";

}  // namespace

// Entering 3:1 sends 301 from game 3001 to 3002, and since 3002 already holds 3:0 it goes straight
// on to 3003. Deleting the result has to undo both steps, although only the row of 3001 is passed
// in.
TEST(DeleteResult, AdvancedWinnerLeavesTwoLevelsThroughAJokerGame)
{
    MatchFile file("Loeschen.zorx", TOURNEY_KIND_INDIVIDUAL, kJokerPath);
    CMatchesAdmin admin(&file.Doc());
    ASSERT_EQ(admin.EnterResult(3001, Score(3, 1)), CMatchesAdmin::EnterOutcome::Stored);
    // Sides gives RefID1 and RefID2 joined by a comma, so "301," means that side 1 is taken and
    // side 2 is still empty.
    ASSERT_EQ(file.Sides(3002), "301,");
    ASSERT_EQ(file.Sides(3003), "301,303");

    auto game = OpenRow(file, 3001);
    // Both IDs follow from the stored result, so they have to be fetched while it still exists.
    // After DeleteResult the row no longer tells who won, and AfterDeleteResult needs to know whom
    // to look for in the later games.
    const long winner = admin.GetWinnerID(game.get());
    const long looser = admin.GetLooserID(game.get());
    ASSERT_EQ(admin.Deletion().DeleteResult(game.get(), true), 1);
    admin.Deletion().AfterDeleteResult(game.get(), winner, looser);

    EXPECT_EQ(file.Result(3001), ":");
    EXPECT_EQ(file.Game(3001, "Set1Won"), "");
    EXPECT_EQ(file.Sides(3002), ",");
    // 303 was placed in the final by the fixture and did not come out of 3001, so it must stay
    // while 301 disappears from side 1.
    EXPECT_EQ(file.Sides(3003), ",303");
}

// A retirement after a played game leaves two rows: the tournament row and a copy marked
// OnlyForClickTT that is a row of its own. Deleting has to bring this back to one open game, even
// when it starts from the copy.
TEST(DeleteResult, GiveUpResultWithCopyReturnsToOpen)
{
    MatchFile file("LoeschenAufgabe.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kSingleKo4);
    CMatchesAdmin admin(&file.Doc());
    ASSERT_EQ(admin.EnterResult(1001, Score(3, 1)), CMatchesAdmin::EnterOutcome::Stored);
    // The flag is set first, then MatchLost turns the stored 3:1 into a retirement. The copy
    // looked up further down exists only after this step.
    admin.Retirements().SetGivenUpFlag(101, 1);
    auto game = OpenRow(file, 1001);
    ASSERT_EQ(admin.Retirements().MatchLost(1, game.get(), 1), 1);

    // Deleting through the copy reaches the tournament row too.
    CMatchesSet copy(&file.Doc(), file.Doc().GetDatabase());
    copy.m_strFilter = QStringLiteral("OnlyForClickTT = Yes");
    copy.Open();
    ASSERT_FALSE(copy.IsEOF());
    // The ID is kept in a variable because DeleteResult removes the row the set stands on, and the
    // last check needs the ID to show that the row is gone.
    const long copyID = copy.m_ID;
    ASSERT_EQ(admin.Deletion().DeleteResult(&copy, false), 1);
    EXPECT_EQ(file.Result(1001), ":");
    EXPECT_EQ(file.Game(1001, "OnlyForTourney"), "0");
    // Asking for the ID of a row that no longer exists gives an empty string, so this proves
    // removal and not just a cleared result.
    EXPECT_EQ(file.Game(copyID, "ID"), "");
}

// A 3:0 flagged OnlyForTourney with 103 on the losing side loses its ground once 103 is taken out.
// The result is cleared, while 101 keeps its place on side 1.
TEST(DeleteResult, RemovingTheEntrantFromAWalkOverItCausedEmptiesIt)
{
    MatchFile file("Entfernen.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kSingleKo4);
    CMatchesAdmin admin(&file.Doc());
    file.Sql("UPDATE Games SET RefID1 = 101, RefID2 = 103, ResultWon = 3, ResultLost = 0, OnlyForTourney = -1 "
             "WHERE ID = 1003");
    EXPECT_EQ(admin.Deletion().RemovePlayerInGame(1003, 103, 0), 1);
    EXPECT_EQ(file.Sides(1003), "101,");
    EXPECT_EQ(file.Result(1003), ":");
    // An unknown game ID is reported by the return value 0, in contrast to 1 for a game that was
    // changed.
    EXPECT_EQ(admin.Deletion().RemovePlayerInGame(9999, 103, 0), 0);
}

// The arguments are the two round numbers and then the SubCompID. Rounds 2 and 3 trade their
// numbers while the games keep their IDs and pairings, so 4003 moves from 2 to 3 and 4005 from 3
// to 2.
TEST(ExchangeRounds, SwapsTwoRoundsOfAGroupAndLeavesOthers)
{
    MatchFile file("Runden.zorx", TOURNEY_KIND_INDIVIDUAL, kGroup);
    CMatchesAdmin admin(&file.Doc());
    ASSERT_EQ(admin.Deletion().ExchangeRounds(2, 3, 41), 1);
    // Game 4007 guards against a swap that parks one of the rounds under number 99 for a moment:
    // it would then be moved along with that round. Renumbering 2 to 3 and then 3 to 2 without any
    // parking would put the four games into one round, which the list would show too.
    const std::pair<long, const char*> expected[] = {{4001, "1"}, {4002, "1"}, {4003, "3"}, {4004, "3"},
                                                     {4005, "2"}, {4006, "2"}, {4007, "99"}};
    for (const auto& [id, round] : expected)
        EXPECT_EQ(file.Game(id, "Round"), round) << id;
}

// Three conditions each block the exchange on their own. A refusal returns 0 and must leave both
// rounds as they were, not half exchanged.
TEST(ExchangeRounds, RefusedWithResultsTablesOrInABracket)
{
    struct Case
    {
        const char* name;
        const char* change;
    };
    const Case cases[] = {
        {"result", "UPDATE Games SET ResultWon = 3, ResultLost = 0 WHERE ID = 4001"},
        {"table", "UPDATE Games SET Table1 = 2 WHERE ID = 4006"},
        {"bracket", "UPDATE Competitions SET PlayMode = 0 WHERE ID = 4"},
    };
    for (const Case& c : cases) {
        // The fixture is loaded again for each case, so a refusal can only come from the one
        // change made right after it.
        MatchFile file("RundenNein.zorx", TOURNEY_KIND_INDIVIDUAL, kGroup);
        file.Sql(c.change);
        CMatchesAdmin admin(&file.Doc());
        EXPECT_EQ(admin.Deletion().ExchangeRounds(2, 3, 41), 0) << c.name;
        EXPECT_EQ(file.Game(4003, "Round"), "2") << c.name;
        EXPECT_EQ(file.Game(4005, "Round"), "3") << c.name;
    }
}

// Team match 1001 carries the 0:3 of the retirement, and its copy 1002 the 9:5 with both line-ups.
// Deleting 1001 clears its result without taking over the 9:5, fetches the line-up and the played
// games from the copy, and drops the copy.
TEST(DeleteResult, TeamGiveUpGetsLineUpsAndGamesOfItsCopyBack)
{
    const char* const fixture = R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) VALUES (1, 'Herren', 'Herren', 1, 3, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (11, 'Gruppe', 1, 1, 2, 1);
INSERT INTO CompTeams (ID, Name, CompID, SubCompID) VALUES (101, 'A', 1, 11), (102, 'B', 1, 11);
INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, TeamSelectionID1,
  TeamSelectionID2, OnlyForTourney, OnlyForClickTT) VALUES
  (1001, 11, 1, 1, 101, 102, 0, 3, NULL, 52, -1, 0),
  (1002, 11, 1, 1, 101, 102, 9, 5, 51, 52, 0, -1);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, TeamMatchID, ResultWon, ResultLost, OnlyForTourney, OnlyForClickTT)
  VALUES (5001, 11, 1, 1, 1002, 3, 1, 0, -1), (5002, 11, 1, 1, 1001, 0, 3, -1, 0);
)";
    // withGames decides about the results of the single games: with false the 3 won sets of game
    // 5001 survive the move to 1001, with true they are emptied. The other expectations are the
    // same in both cases.
    struct Case
    {
        bool withGames;
        const char* gameResult;
    };
    for (const Case& c : {Case{false, "3"}, Case{true, ""}}) {
        SCOPED_TRACE(c.withGames);
        MatchFile file("LoeschenTeam.zorx", TOURNEY_KIND_TEAM, fixture);
        CMatchesAdmin admin(&file.Doc());
        auto row = OpenRow(file, 1001);
        ASSERT_EQ(admin.Deletion().DeleteResult(row.get(), c.withGames), 1);
        EXPECT_EQ(file.Cell("TeamMatches", 1001, "ResultWon"), "");
        EXPECT_EQ(file.Cell("TeamMatches", 1001, "OnlyForTourney"), "0");
        // Line-up 51 was stored only in the copy, as the fixture has NULL in this column for 1001.
        // Finding it here proves it was carried over before 1002 was removed.
        EXPECT_EQ(file.Cell("TeamMatches", 1001, "TeamSelectionID1"), "51");
        EXPECT_EQ(file.Cell("TeamMatches", 1002, "ID"), "");
        // Game 5002 was the tournament's own entry under 1001 and is dropped. Game 5001 from the
        // copy takes its place and loses its OnlyForClickTT mark, so that it counts as an ordinary
        // game again.
        EXPECT_EQ(file.Cell("Games", 5002, "ID"), "");
        EXPECT_EQ(file.Cell("Games", 5001, "TeamMatchID"), "1001");
        EXPECT_EQ(file.Cell("Games", 5001, "OnlyForClickTT"), "0");
        EXPECT_EQ(file.Cell("Games", 5001, "ResultWon"), c.gameResult);
    }
}

// The target match comes first and the source second. Source games are matched to target games by
// their order in the match and not by ID: 5002 has MatchNum 1 and goes to 6001, 5001 has MatchNum
// 2 and goes to 6002.
TEST(TakeOverGames, CopiesGameResultsInOrderAndSwapsOnExchange)
{
    const char* const fixture = R"(
INSERT INTO Competitions (ID, Name) VALUES (1, 'Vorrunde'), (2, 'Endrunde');
INSERT INTO SubCompetitions (ID, Name, CompID) VALUES (11, 'Gruppe', 1), (21, 'Gruppe', 2);
INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum) VALUES (1001, 11, 1, 1), (2001, 21, 1, 1);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, TeamMatchID, ResultWon, ResultLost, Set1Won, Set1Lost) VALUES
  (5001, 11, 1, 2, 1001, 1, 3, 5, 11), (5002, 11, 1, 1, 1001, 3, 0, 11, 2),
  (6001, 21, 1, 1, 2001, NULL, NULL, NULL, NULL), (6002, 21, 1, 2, 2001, NULL, NULL, NULL, NULL),
  (6003, 21, 1, 3, 2001, NULL, NULL, NULL, NULL);
)";
    for (bool exchange : {false, true}) {
        SCOPED_TRACE(exchange);
        MatchFile file("Uebernahme.zorx", TOURNEY_KIND_TEAM, fixture);
        CMatchesAdmin admin(&file.Doc());
        admin.Deletion().TakeOverGames(2001, 1001, exchange);
        const auto result = [&](long id) {
            return file.Cell("Games", id, "ResultWon") + ":" + file.Cell("Games", id, "ResultLost");
        };
        // With exchange the two sides trade places, in the game result and in the sets alike: 3:0
        // becomes 0:3, and the first set of 11:2 is stored as 2:11.
        EXPECT_EQ(result(6001), exchange ? "0:3" : "3:0");
        EXPECT_EQ(file.Cell("Games", 6001, "Set1Won"), exchange ? "2" : "11");
        EXPECT_EQ(result(6002), exchange ? "3:1" : "1:3");
        // The source has two games and the target three, so 6003 finds no partner and must stay
        // without a result.
        EXPECT_EQ(result(6003), ":");
        EXPECT_NE(file.Cell("Games", 6002, "ResultTakenOver"), "0");
    }
}

// Entrant 500 belongs to competition 3 but also plays in the bracket of competition 4. Taking it
// out of game 4001 moves the Status of bracket 41 and of competition 4 from 1 to 2, since a
// decided game there has lost a side.
TEST(DeleteResult, RemovingALoserReopensTheFinishedConsolationBracket)
{
    MatchFile file("TrostZurueck.zorx", TOURNEY_KIND_INDIVIDUAL,
                   "INSERT INTO Competitions (ID, Name, PlayMode, WinSets, Status) VALUES (3, 'Haupt', 0, 3, 2), "
                   "(4, 'Trost', 0, 3, 1);"
                   "INSERT INTO SubCompetitions (ID, CompID, ParticipCnt, Status) VALUES (31, 3, 8, 2), (41, 4, 2, 1);"
                   "INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (500, 'A', 3, 31), (601, 'B', 4, 41);"
                   "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, "
                   "Set1Won, Set1Lost) VALUES (4001, 41, 1, 1, 500, 601, 3, 1, 11, 4);");
    CMatchesAdmin admin(&file.Doc());
    // The third argument is 31, the SubCompID under which entrant 500 is registered, and not 41,
    // the one of the game. The other tests pass 0 here.
    EXPECT_EQ(admin.Deletion().RemovePlayerInGame(4001, 500, 31), 1);
    EXPECT_EQ(file.Sides(4001), ",601");
    EXPECT_EQ(file.Cell("SubCompetitions", 41, "Status"), "2");
    EXPECT_EQ(file.Cell("Competitions", 4, "Status"), "2");
}

// A first final won by side 2 calls for a second one in round 102, while a win by side 1 settles
// the bracket. Deleting the first final must remove such a second final and both links to it, but
// keep 201 and 202 in place.
TEST(DeleteResult, FirstFinalOfDoubleKoTakesItsSecondFinalAlong)
{
    struct Case
    {
        int won, lost;  // the first final's result that is deleted
        bool secondFinal;
    };
    const Case cases[] = {{1, 3, true}, {3, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.won << ":" << c.lost);
        MatchFile file("ZweitesFinale.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kDoubleKo8);
        // Each game other than 2014 gets a 3:0 and two sides. IFNULL keeps entrants that are
        // already set and fills only the gaps with 203 and 204.
        file.Sql("UPDATE Games SET RefID1 = 201, RefID2 = 202 WHERE ID = 2014;"
                 "UPDATE Games SET ResultWon = 3, ResultLost = 0, Set1Won = 11, Set1Lost = 5, "
                 "RefID1 = IFNULL(RefID1, 203), RefID2 = IFNULL(RefID2, 204) WHERE ID <> 2014;");
        const QString secondFinals = "SELECT COUNT(*) FROM Games WHERE SubCompID = 21 AND Round = 102";
        CMatchesAdmin admin(&file.Doc());
        ASSERT_EQ(admin.EnterResult(2014, Score(c.won, c.lost)), CMatchesAdmin::EnterOutcome::Stored);
        ASSERT_EQ(zortest::QueryRawInt(file.Path(), secondFinals), c.secondFinal ? 1 : 0);

        auto final1 = OpenRow(file, 2014);
        const long winner = admin.GetWinnerID(final1.get());
        const long looser = admin.GetLooserID(final1.get());
        ASSERT_EQ(admin.Deletion().DeleteResult(final1.get(), true), 1);
        // The row is read again so that AfterDeleteResult works on the state DeleteResult left
        // behind. Winner and loser still come from the variables filled before.
        final1 = OpenRow(file, 2014);
        admin.Deletion().AfterDeleteResult(final1.get(), winner, looser);

        EXPECT_EQ(file.Result(2014), ":");
        EXPECT_EQ(file.Sides(2014), "201,202");
        EXPECT_EQ(zortest::QueryRawInt(file.Path(), secondFinals), 0);
        EXPECT_EQ(file.Game(2014, "WinnerMatchID"), "");
        EXPECT_EQ(file.Game(2014, "LooserMatchID"), "");
        EXPECT_EQ(file.Cell("SubCompetitions", 21, "Status"), "2");
        EXPECT_EQ(file.Cell("Competitions", 2, "Status"), "2");

        // Entered again, the first final builds its second final afresh.
        ASSERT_EQ(admin.EnterResult(2014, Score(1, 3)), CMatchesAdmin::EnterOutcome::Stored);
        const long second = zortest::QueryRawInt(file.Path(), "SELECT ID FROM Games WHERE Round = 102");
        // The winner of the first final takes side 1: after 1:3 that is 202, so the order is the
        // reverse of the first final. This step runs in both cases, also after the 3:1 that had no
        // second final before.
        EXPECT_EQ(file.Sides(second), "202,201");
        EXPECT_EQ(zortest::QueryRawInt(file.Path(), secondFinals), 1);
    }
}

// A result given by two retirements (0:0) had sent the joker (-1) on as its
// winner and its loser: deleting it takes the joker out of both follow-up games.
TEST(DeleteResult, ZeroZeroGiveUpTakesItsJokersBackOutOfTheFollowingGames)
{
    MatchFile file("LoeschenJoker.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kSingleKo4);
    // Sets up the state after both retirements directly in SQL: 1003 received the joker as the
    // winner of 1001 and 1004 received it as the loser.
    file.Sql("UPDATE Games SET ResultWon = 0, ResultLost = 0, OnlyForTourney = -1 WHERE ID = 1001;"
             "UPDATE Games SET RefID1 = -1 WHERE ID IN (1003, 1004);");
    CMatchesAdmin admin(&file.Doc());
    auto game = OpenRow(file, 1001);
    const long winner = admin.GetWinnerID(game.get());
    const long looser = admin.GetLooserID(game.get());
    // At 0:0 neither side is ahead, so both calls answer with the joker -1 and not with an
    // entrant. AfterDeleteResult is thus asked to remove the same ID from two different games.
    ASSERT_EQ(winner, -1);
    ASSERT_EQ(looser, -1);
    ASSERT_EQ(admin.Deletion().DeleteResult(game.get(), true), 1);
    game = OpenRow(file, 1001);
    admin.Deletion().AfterDeleteResult(game.get(), winner, looser);
    EXPECT_EQ(file.Result(1001), ":");
    EXPECT_EQ(file.Sides(1003), ",");
    EXPECT_EQ(file.Sides(1004), ",");
}

// Taking an entrant out of a game decided 0:0 by two retirements: the side
// still set wins it, and the joker result it had sent on is taken back.
TEST(DeleteResult, RemovingAnEntrantFromAZeroZeroGiveUpTakesBackTheJokerResult)
{
    struct Case
    {
        const char* ref1;  // the sides before
        const char* ref2;
        long removed;
        const char* sides;
        const char* result;
    };
    for (const Case& c : {Case{"101", "103", 101, ",103", "3:0"}, Case{"101", "103", 103, "101,", "3:0"},
                          Case{"NULL", "103", 103, ",", "0:3"}}) {
        SCOPED_TRACE(testing::Message() << c.ref1 << " " << c.removed);
        MatchFile file("EntfernenNullNull.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kSingleKo4);
        // Game 1005 is added as the follow-up of 1003 and holds the 0:3 that went with the joker,
        // with 104 on side 2. The arg call belongs to the second literal only, and "NULL" goes in
        // without quotes, so it becomes an SQL NULL and not a text.
        file.Sql(QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, "
                                "ResultLost) VALUES (1005, 11, 3, 1, NULL, 104, 0, 3);") +
                 QStringLiteral("UPDATE Games SET RefID1 = %1, RefID2 = %2, ResultWon = 0, ResultLost = 0, "
                                "OnlyForTourney = -1, WinnerMatchID = 1005 WHERE ID = 1003;")
                     .arg(QString::fromLatin1(c.ref1), QString::fromLatin1(c.ref2)));
        CMatchesAdmin admin(&file.Doc());
        EXPECT_EQ(admin.Deletion().RemovePlayerInGame(1003, c.removed, 0), 1);
        EXPECT_EQ(file.Sides(1003), c.sides);
        EXPECT_EQ(file.Result(1003), c.result);
        // The follow-up game loses its result because its opponent is open again, but 104 did not
        // come from 1003 and keeps side 2.
        EXPECT_EQ(file.Result(1005), ":");
        EXPECT_EQ(file.Sides(1005), ",104");
    }
}

// The federation copy of a single game whose tournament game is missing is cleared itself.
TEST(DeleteResult, GameCopyWithoutItsTournamentGameIsClearedItself)
{
    MatchFile file("LoeschenSpielKopie.zorx", TOURNEY_KIND_TEAM, R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) VALUES (1, 'Herren', 'Herren', 1, 3, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (11, 'Gruppe', 1, 1, 2, 1);
INSERT INTO CompTeams (ID, Name, CompID, SubCompID) VALUES (101, 'A', 1, 11), (102, 'B', 1, 11);
INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES (1001, 11, 1, 1, 101, 102);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, TeamMatchID, ResultWon, ResultLost, Set1Won, Set1Lost,
  OnlyForTourney, OnlyForClickTT) VALUES (5001, 11, 1, 1, 1001, 3, 1, 11, 7, 0, -1);
)");
    CMatchesAdmin admin(&file.Doc());
    // Single games of a team match live in Games, so this uses a CGamesSet and the form of
    // DeleteResult that takes no second argument.
    CGamesSet game(&file.Doc(), file.Doc().GetDatabase());
    game.m_strFilter = QStringLiteral("ID = 5001");
    game.Open();
    // DeleteResult works on the current row, so the test stops here if the filter found none.
    ASSERT_FALSE(game.IsEOF());
    EXPECT_EQ(admin.Deletion().DeleteResult(&game), 1);
    EXPECT_EQ(file.Cell("Games", 5001, "ResultWon"), "");
    EXPECT_EQ(file.Cell("Games", 5001, "Set1Won"), "");
    // The row stays and only loses its mark along with the result and the sets. Nothing else
    // stands for this game, so removing it as in the other copy tests would lose the game.
    EXPECT_EQ(file.Cell("Games", 5001, "OnlyForClickTT"), "0");
}
