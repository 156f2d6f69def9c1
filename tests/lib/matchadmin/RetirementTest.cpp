/*
 * Plays tournament games to a give-up and back on small database files and compares the stored
 * rows after each step. A MatchFile is filled by SQL, a CMatchesAdmin works on its document, and
 * results are read back through the file's accessors. The usual order is to set the give-up flag
 * of an entry, open the game's row, and call MatchLost for the losing side; UndoMatchLost then has
 * to restore what was there before. The row is opened again before a second step, so that each
 * step starts from the values the first one stored.
 */
#include "MatchAdminTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/MatchesSet.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>

using matest::MatchFile;
using matest::Score;

namespace {

// The current row of one game, as the callers hand it over.
std::unique_ptr<CMatches2Set> OpenGame(MatchFile& file, long id)
{
    // The filter narrows the set to one row by ID. With an unknown ID the set would be opened
    // without a row, so callers pass the ID of a game that the file's SQL has created.
    auto set = std::make_unique<CMatches2Set>(&file.Doc(), file.Doc().GetDatabase());
    set->m_strFilter = QStringLiteral("ID = %1").arg(id);
    set->Open();
    return set;
}

// The outcome is turned into a long so that the assertion compares and prints plain numbers; the
// expected enumerator is cast in the same way.
long EnterScore(CMatchesAdmin& admin, long game, int won, int lost)
{
    return long(admin.EnterResult(game, Score(won, lost)));
}

// The federation copies of the file, 0 when none.
long CopyID(MatchFile& file)
{
    CMatchesSet set(&file.Doc(), file.Doc().GetDatabase());
    set.m_strFilter = QStringLiteral("OnlyForClickTT = Yes");
    set.Open();
    // Only the first matching row is looked at. A result of 0 therefore proves that no copy is
    // left at all, while another value proves at least one, not exactly one.
    return set.IsEOF() ? 0 : set.m_ID;
}

}  // namespace

// Side 1 wins 3:1 on the table and then retires. The game must turn into 0:3 without set points,
// while the 3:1 lives on in a copy with the same sides and round; the undo moves it back and
// removes the copy.
TEST(Retirement, PlayedResultGoesToCopyAndComesBackOnUndo)
{
    MatchFile file("Aufgabe.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kSingleKo4);
    CMatchesAdmin admin(&file.Doc());
    ASSERT_EQ(EnterScore(admin, 1001, 3, 1), long(CMatchesAdmin::EnterOutcome::Stored));
    // The set points come from the Score helper, so the stored value is remembered here and later
    // compared with both the copy and the restored game.
    const QString played = file.Game(1001, "Set1Won");
    ASSERT_EQ(admin.Retirements().SetGivenUpFlag(101, 1), 1);

    auto game = OpenGame(file, 1001);
    ASSERT_EQ(admin.Retirements().MatchLost(1, game.get(), 1), 1);
    EXPECT_EQ(file.Result(1001), "0:3");
    EXPECT_EQ(file.Game(1001, "Set1Won"), "");
    EXPECT_NE(file.Game(1001, "OnlyForTourney"), "0");
    const long copy = CopyID(file);
    ASSERT_NE(copy, 0);
    EXPECT_EQ(file.Result(copy), "3:1");
    EXPECT_EQ(file.Sides(copy), "101,102");
    EXPECT_EQ(file.Game(copy, "Round"), "1");
    EXPECT_EQ(file.Game(copy, "Set1Won"), played);

    // The set opened above dates from before the give-up, so the undo gets a freshly read row with
    // the 0:3 in it.
    game = OpenGame(file, 1001);
    ASSERT_EQ(admin.Retirements().UndoMatchLost(1, game.get(), 1), 1);
    EXPECT_EQ(file.Result(1001), "3:1");
    EXPECT_EQ(file.Game(1001, "Set1Won"), played);
    EXPECT_EQ(file.Game(1001, "OnlyForTourney"), "0");
    EXPECT_EQ(CopyID(file), 0);
}

// Once both sides have retired, nobody wins. Taking back one retirement leaves the other in force,
// so the side that returns gets the win, whichever of the two retired first.
TEST(Retirement, BothSidesRetiredGiveZeroZeroAndUndoGivesTheWin)
{
    struct Case
    {
        int firstLoser, undoSide;
        const char* afterUndo;
    };
    // All four pairings of first loser and returning side. In {1, 2, "0:3"} side 1 retires first
    // (0:3), side 2 follows (0:0), and the return of side 2 gives it the win, 0:3 seen from side
    // 1.
    const Case cases[] = {{1, 1, "3:0"}, {1, 2, "0:3"}, {2, 1, "3:0"}, {2, 2, "0:3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstLoser << " " << c.undoSide);
        MatchFile file("Beide.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kSingleKo4);
        CMatchesAdmin admin(&file.Doc());
        admin.Retirements().SetGivenUpFlag(c.firstLoser == 1 ? 101 : 102, 1);
        auto game = OpenGame(file, 1001);
        ASSERT_EQ(admin.Retirements().MatchLost(c.firstLoser, game.get(), 1), 1);
        EXPECT_EQ(file.Result(1001), c.firstLoser == 1 ? "0:3" : "3:0");
        // An open game keeps no copy.
        EXPECT_EQ(CopyID(file), 0);

        admin.Retirements().SetGivenUpFlag(c.firstLoser == 1 ? 102 : 101, 1);
        game = OpenGame(file, 1001);
        // 3 minus the side gives the other side: 1 becomes 2 and 2 becomes 1.
        ASSERT_EQ(admin.Retirements().MatchLost(3 - c.firstLoser, game.get(), 1), 1);
        EXPECT_EQ(file.Result(1001), "0:0");

        game = OpenGame(file, 1001);
        ASSERT_EQ(admin.Retirements().UndoMatchLost(c.undoSide, game.get(), 1), 1);
        EXPECT_EQ(file.Result(1001), c.afterUndo);
    }
}

// Without a played result there is nothing to bring back, so the undo has to leave both result
// fields empty, which Result shows as a bare colon, and not a 0:0.
TEST(Retirement, UndoOfAnUnplayedGiveUpEmptiesTheGame)
{
    MatchFile file("Offen.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kSingleKo4);
    CMatchesAdmin admin(&file.Doc());
    admin.Retirements().SetGivenUpFlag(102, 1);
    auto game = OpenGame(file, 1001);
    ASSERT_EQ(admin.Retirements().MatchLost(2, game.get(), 1), 1);
    EXPECT_EQ(file.Result(1001), "3:0");
    game = OpenGame(file, 1001);
    ASSERT_EQ(admin.Retirements().UndoMatchLost(2, game.get(), 1), 1);
    EXPECT_EQ(file.Result(1001), ":");
    EXPECT_EQ(file.Game(1001, "OnlyForTourney"), "0");
}

// Each call that lacks something it needs answers 0 and leaves the game open: an unknown
// competition, no row at all, a game without a give-up result, and an entry ID that does not
// exist.
TEST(Retirement, MissingRowOrCompetitionChangesNothing)
{
    MatchFile file("Fehlt.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kSingleKo4);
    CMatchesAdmin admin(&file.Doc());
    auto game = OpenGame(file, 1001);
    EXPECT_EQ(admin.Retirements().MatchLost(1, game.get(), 99), 0);
    EXPECT_EQ(admin.Retirements().MatchLost(1, nullptr, 1), 0);
    EXPECT_EQ(admin.Retirements().UndoMatchLost(1, game.get(), 1), 0);  // not a give-up result
    EXPECT_EQ(file.Result(1001), ":");
    EXPECT_EQ(admin.Retirements().IsGivenUpFlag(999), 0);
    EXPECT_EQ(admin.Retirements().SetGivenUpFlag(999, 1), 0);
}

// The game occupies tables 3 and 4, and both players start with an Active count of 1. Two tables
// still make one game, so each count must drop by one to 0, not once per table.
TEST(Retirement, GameOnTwoTablesFreesBothAndLowersBusyCounters)
{
    // The players are reached from the entries through PartID1, so the file needs Persons rows
    // besides the entries, and Tables rows that point at the game.
    MatchFile file("Tische.zorx", TOURNEY_KIND_INDIVIDUAL, R"(
INSERT INTO Persons (ID, Name, PreName, Active) VALUES (1, 'Maier', 'Anna', 1), (2, 'Huber', 'Berta', 1);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) VALUES (1, 'Damen', 'Damen', 0, 3, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (11, 'Hauptfeld', 1, 1, 2, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1) VALUES (101, 'A', 1, 11, 1), (102, 'B', 1, 11, 2);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Table1, Table2) VALUES (1001, 11, 1, 1, 101, 102, 3, 4);
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (3, 1001, 0, 0), (4, 1001, 0, 0);
)");
    CMatchesAdmin admin(&file.Doc());
    admin.Retirements().SetGivenUpFlag(101, 1);
    auto game = OpenGame(file, 1001);
    ASSERT_EQ(admin.Retirements().MatchLost(1, game.get(), 1), 1);
    EXPECT_EQ(file.Result(1001), "0:3");
    EXPECT_EQ(file.Game(1001, "Table1"), "");
    EXPECT_EQ(file.Game(1001, "Table2"), "");
    EXPECT_TRUE(admin.Tables().IsTableFree(3));
    EXPECT_TRUE(admin.Tables().IsTableFree(4));
    EXPECT_EQ(file.Cell("Persons", 1, "Active"), "0");
    EXPECT_EQ(file.Cell("Persons", 2, "Active"), "0");
}

// The same rows are judged under two play modes. In the bracket the answer turns to 0 as soon as
// the opponent has played on; in a group no later game depends on this one, so it stays 1.
TEST(Retirement, UndoInGroupsAlwaysAllowedInBracketOnlyWhileNextGameIsOpen)
{
    MatchFile file("Zurueck.zorx", TOURNEY_KIND_INDIVIDUAL, matest::kSingleKo4);
    CMatchesAdmin admin(&file.Doc());
    EXPECT_EQ(admin.Retirements().IsUndoGivenUpAllowed(101), 0);  // has not retired
    admin.Retirements().SetGivenUpFlag(101, 1);
    auto game = OpenGame(file, 1001);
    ASSERT_EQ(admin.Retirements().MatchLost(1, game.get(), 1), 1);
    EXPECT_EQ(admin.Retirements().IsUndoGivenUpAllowed(101), 1);
    // Entry 102, which got the win in game 1001, now has a played result in game 1003. Giving 101
    // its place back would contradict that result.
    file.Sql("UPDATE Games SET RefID1 = 102, RefID2 = 103, ResultWon = 3, ResultLost = 1, Set1Won = 11, Set1Lost = 5, "
             "Priority = 9 WHERE ID = 1003");
    EXPECT_EQ(admin.Retirements().IsUndoGivenUpAllowed(101), 0);
    // Only the play mode changes, and the same admin object must follow it.
    file.Sql("UPDATE Competitions SET PlayMode = 1 WHERE ID = 1");
    EXPECT_EQ(admin.Retirements().IsUndoGivenUpAllowed(101), 1);
}

// A team match owns single games that refer to it by TeamMatchID. On a give-up those rows are
// handed to the copy rather than duplicated, and the undo must hand them back before the copy is
// gone for good.
TEST(Retirement, TeamMatchGamesTravelWithTheCopyAndComeBack)
{
    MatchFile file("Mannschaft.zorx", TOURNEY_KIND_TEAM, R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, TeamPlaySystem) VALUES (1, 'Herren', 'Herren', 1, 3, 1, 0);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (11, 'Gruppe', 1, 1, 2, 1);
INSERT INTO CompTeams (ID, Name, CompID, SubCompID) VALUES (101, 'TTC A', 1, 11), (102, 'TTC B', 1, 11);
INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, SetsWon, SetsLost,
  TeamSelectionID1, TeamSelectionID2) VALUES (1001, 11, 1, 1, 101, 102, 9, 5, 29, 20, 51, 52);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, TeamMatchID, ResultWon, ResultLost, Set1Won, Set1Lost) VALUES
  (5001, 11, 1, 1, 1001, 3, 1, 11, 5), (5002, 11, 1, 2, 1001, 2, 3, 9, 11);
)");
    CMatchesAdmin admin(&file.Doc());
    const int p = admin.TeamGames().GetWinPoints(0);
    // With 0 points the expected values below would all be 0 and would prove nothing about the
    // win.
    ASSERT_GT(p, 0);
    admin.Retirements().SetGivenUpFlag(101, 1);
    auto game = OpenGame(file, 1001);
    ASSERT_EQ(admin.Retirements().MatchLost(1, game.get(), 1), 1);
    EXPECT_EQ(file.Cell("TeamMatches", 1001, "ResultWon"), "0");
    EXPECT_EQ(file.Cell("TeamMatches", 1001, "ResultLost"), QString::number(p));
    // The win is counted at full score: three sets per point and eleven set points per set. If p
    // were 9, that would be 27 sets and 297 set points.
    EXPECT_EQ(file.Cell("TeamMatches", 1001, "SetsLost"), QString::number(p * 3));
    EXPECT_EQ(file.Cell("TeamMatches", 1001, "SetPtsLost"), QString::number(p * 3 * 11));
    EXPECT_EQ(file.Cell("TeamMatches", 1001, "TeamSelectionID1"), "");
    // The game's own reference gives the ID of the copy, and shows at once that it no longer
    // belongs to match 1001.
    const QString copy = file.Cell("Games", 5001, "TeamMatchID");
    EXPECT_NE(copy, "1001");
    EXPECT_EQ(file.Cell("TeamMatches", copy.toLong(), "ResultWon"), "9");
    EXPECT_NE(file.Cell("Games", 5002, "OnlyForClickTT"), "0");

    game = OpenGame(file, 1001);
    ASSERT_EQ(admin.Retirements().UndoMatchLost(1, game.get(), 1), 1);
    EXPECT_EQ(file.Cell("TeamMatches", 1001, "ResultWon"), "9");
    EXPECT_EQ(file.Cell("TeamMatches", 1001, "SetsWon"), "29");
    EXPECT_EQ(file.Cell("TeamMatches", 1001, "TeamSelectionID1"), "51");
    // An empty ID cell means that the row of the copy is gone.
    EXPECT_EQ(file.Cell("TeamMatches", copy.toLong(), "ID"), "");
    for (long id : {5001L, 5002L}) {
        EXPECT_EQ(file.Cell("Games", id, "TeamMatchID"), "1001") << id;
        EXPECT_EQ(file.Cell("Games", id, "OnlyForClickTT"), "0") << id;
    }
    EXPECT_EQ(file.Cell("Games", 5001, "Set1Won"), "11");
}

// Entry 500 comes from the main draw into a consolation game where 601 is already waiting. The
// game must be decided 0:3 in the same call, and 601 must reach game 4002 through WinnerMatchID
// without a further step.
TEST(Retirement, RetiredLoserLosesItsConsolationGameAtOnce)
{
    MatchFile file(
        "TrostAufgabe.zorx", TOURNEY_KIND_INDIVIDUAL,
        "INSERT INTO Competitions (ID, Name, PlayMode, WinSets) VALUES (3, 'Haupt', 0, 3), (4, 'Trost', 0, 3);"
        "INSERT INTO SubCompetitions (ID, CompID, ParticipCnt) VALUES (31, 3, 8);"
        "INSERT INTO SubCompetitions (ID, CompID, ParticipCnt, Status) VALUES (41, 4, 4, 2);"
        "INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (500, 'A', 3, 31), (601, 'B', 4, 41);"
        "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID) VALUES "
        "(4001, 41, 1, 1, NULL, 601, 4002), (4002, 41, 2, 1, NULL, NULL, NULL);");
    CMatchesAdmin admin(&file.Doc());
    EXPECT_EQ(admin.SetLooserToNextRound(4001, 500, 1, 1, 31, true), 1);
    EXPECT_EQ(file.Sides(4001), "500,601");
    EXPECT_EQ(file.Result(4001), "0:3");
    EXPECT_NE(file.Game(4001, "OnlyForTourney"), "0");
    // The opponent moves on.
    EXPECT_EQ(file.Sides(4002), "601,");
}
