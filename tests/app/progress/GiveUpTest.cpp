// Retirements: in a group every game of the retired player is decided
// against him (played results kept in federation copies), a finished group
// is left alone unless the retirement comes from the result dialog, the
// undo brings the played results back; in single elimination the opponent
// moves on.

#include "ProgressTestUtil.h"

#include "foundation/vocab/Kinds.h"

#include <gtest/gtest.h>

using namespace progresstest;

namespace {

// Group 11 of competition 1: A (101), B (102), C (103); A beat B 3:1, the
// other games are open.
const char* const kGroup = R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, CompType, Status) VALUES (1, 'Herren', 'Herren', 1, 3, 1, 0, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, Status, WinnerCnt) VALUES (11, 'Gruppe 1', 1, 1, 3, 2, 3);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, Position) VALUES (101, 'A', 1, 11, 1), (102, 'B', 1, 11, 2), (103, 'C', 1, 11, 3);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, Set1Won, Set1Lost, Set2Won, Set2Lost,
  Set3Won, Set3Lost, Set4Won, Set4Lost, Priority, OnlyForTourney, OnlyForClickTT) VALUES
  (1, 11, 1, 1, 101, 102, 3, 1, 11, 5, 11, 5, 5, 11, 11, 5, 1, 0, 0),
  (2, 11, 2, 1, 103, 101, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (3, 11, 3, 1, 102, 103, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
)";

// One token per game in ID order, e.g. "1=0:3T": game 1, 0:3, OnlyForTourney set; C marks
// OnlyForClickTT. In SQL a null operand makes the whole || null, so an open game falls through
// IfNull to "-". The fixture's own games must stay at or below 1000, otherwise they would read as
// copies; the elimination tests use IDs from 1001 on and therefore read their games one by one.
QString Results(ProgressFile& file)
{
    // Federation copies get identifiers of the computer's block: shown as "copy".
    return file.Text(QStringLiteral(
        "SELECT group_concat((CASE WHEN ID > 1000 THEN 'copy' ELSE ID END) || '=' || IfNull(ResultWon || ':' || "
        "ResultLost, '-') || "
        "(CASE WHEN OnlyForTourney THEN 'T' ELSE '' END) || (CASE WHEN OnlyForClickTT THEN 'C' ELSE '' END), ' ') "
        "FROM (SELECT * FROM Games ORDER BY ID)"));
}

}  // namespace

// Follows one retirement through its whole life: decided games, a repeated call without effect,
// the undo, and a repeated undo without effect. Game 3 is between B and C and has to stay open
// throughout, which shows that the retirement touches just the games of player 101.
TEST(GiveUp, InAGroupEveryGameIsLostAndTheUndoBringsThePlayedResultBack)
{
    // The file is declared before the admin, which is given a pointer to its document; destruction
    // runs in reverse, so the admin is gone before the file closes the database.
    ProgressFile file(QStringLiteral("giveup_group"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kGroup));
    CMatchesAdminEx admin(&file.Doc());
    // The arguments are player, competition and group; the last is the flag the next test calls
    // beforeCall. ASSERT stops here on failure, since everything below reads what this call wrote.
    ASSERT_EQ(admin.GiveUp(101, 1, 11, false), 1);
    // Game 1 now goes to B as a walk-over; its played 3:1 lives on in a copy.
    EXPECT_EQ(Results(file), QStringLiteral("1=0:3T 2=3:0T 3=- copy=3:1C"));
    // Flags are stored as -1 for true, so the text compared is "-1" and not "1"; the undo writes
    // "0".
    EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), 101, QStringLiteral("HasGivenUp")), QStringLiteral("-1"));
    // B's one win is the walk-over in game 1. He had lost that game 1:3, so the standings must be
    // recalculated from the new result and not from the copy.
    EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), 102, QStringLiteral("GamesOrPointsWon")), QStringLiteral("1"));

    // Nothing left to decide: a second retirement of his changes nothing.
    EXPECT_EQ(admin.GiveUp(101, 1, 11, false), 0);

    // One undo has three things to do here: put 3:1 back into game 1, remove the copy that held
    // it, and reopen game 2, which had no played result to return to.
    ASSERT_EQ(admin.UndoGiveUp(101, 1, 11), 1);
    EXPECT_EQ(Results(file), QStringLiteral("1=3:1 2=- 3=-"));
    EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), 101, QStringLiteral("HasGivenUp")), QStringLiteral("0"));
    EXPECT_EQ(admin.UndoGiveUp(101, 1, 11), 0);
}

// Both cases start from the same fully played group and differ in the flag alone, so a difference
// in the outcome can come from nothing else.
TEST(GiveUp, AFinishedGroupIsLeftAloneUnlessTheResultDialogAsks)
{
    struct Case
    {
        const char* what;
        bool beforeCall;
        int result;
        // Expected text of Results() after the call. In the dialog case game 2 reads 3:0 before
        // and after, because A had lost it 0:3 anyway; the T flag and the second copy show that it
        // was still converted. Game 3, without A, keeps its 3:2.
        const char* results;
    };
    const Case cases[] = {
        {"from a game list", false, 0, "1=3:1 2=3:0 3=3:2"},
        {"from the result dialog", true, 1, "1=0:3T 2=3:0T 3=3:2 copy=3:1C copy=3:0C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new file for each case, because the dialog case rewrites games. The updates added to
        // the group give games 2 and 3 results and set both status fields from 2 to 1, which makes
        // the group a finished one.
        ProgressFile file(
            QStringLiteral("giveup_finished"), TOURNEY_KIND_INDIVIDUAL,
            QLatin1String(kGroup) +
                QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 0, Set1Won = 11, Set1Lost = 3, "
                               "Set2Won = 11, Set2Lost = 3, Set3Won = 11, Set3Lost = 3, Priority = 2 WHERE ID = 2;"
                               "UPDATE Games SET ResultWon = 3, ResultLost = 2, Priority = 3 WHERE ID = 3;"
                               "UPDATE SubCompetitions SET Status = 1; UPDATE Competitions SET Status = 1;"));
        CMatchesAdminEx admin(&file.Doc());
        EXPECT_EQ(admin.GiveUp(101, 1, 11, c.beforeCall), c.result);
        EXPECT_EQ(Results(file), QString::fromUtf8(c.results));
    }
}

TEST(GiveUp, InSingleEliminationTheOpponentMovesOn)
{
    // Two first-round games feed the final 1003 through WinnerMatchID. LooserMatchID is null, so a
    // loser has nowhere to go and the retirement concerns one game.
    const char* const ko = R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, CompType, Status) VALUES (1, 'Herren', 'Herren', 0, 3, 1, 0, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace, Status) VALUES (11, 'Hauptfeld', 1, 1, 4, 1, 2);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (101, 'A', 1, 11), (102, 'B', 1, 11), (103, 'C', 1, 11), (104, 'D', 1, 11);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, LooserMatchID, Printed) VALUES
  (1001, 11, 1, 1, 101, 102, 1003, NULL, -1), (1002, 11, 1, 2, 103, 104, 1003, NULL, -1), (1003, 11, 2, 1, NULL, NULL, NULL, NULL, -1);
)";
    ProgressFile file(QStringLiteral("giveup_ko"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(ko));
    CMatchesAdminEx admin(&file.Doc());
    // The retired player is side 2 of game 1001 and the competition has three winning sets, so the
    // walk-over reads 3:0 from side 1 and player 101 moves to the final.
    ASSERT_EQ(admin.GiveUp(102, 1, 11, false), 1);
    EXPECT_EQ(file.Game(1001, QStringLiteral("ResultWon || ':' || ResultLost")), QStringLiteral("3:0"));
    EXPECT_EQ(file.Game(1003, QStringLiteral("RefID1")), QStringLiteral("101"));
    ASSERT_EQ(admin.UndoGiveUp(102, 1, 11), 1);
    EXPECT_EQ(file.Game(1001, QStringLiteral("IfNull(ResultWon, '-')")), QStringLiteral("-"));
    // The undo must also take the opponent out of the final. Cell() gives an empty text for null,
    // so IfNull turns the expected null into a visible "-".
    EXPECT_EQ(file.Game(1003, QStringLiteral("IfNull(RefID1, '-')")), QStringLiteral("-"));
}

TEST(GiveUp, InDoubleEliminationTheRetiredPlayerLosesHisLoserBracketGameToo)
{
    // Eight entrants: the losers of games 1 and 2 meet in 2008 of the loser bracket.
    const char* const doubleKo = R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, CompType, Status) VALUES (2, 'Damen', 'Damen', 2, 3, 1, 0, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace, Status) VALUES (21, 'Doppel-KO', 2, 1, 8, 1, 2);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES
  (201, 'E1', 2, 21), (202, 'E2', 2, 21), (203, 'E3', 2, 21), (204, 'E4', 2, 21),
  (205, 'E5', 2, 21), (206, 'E6', 2, 21), (207, 'E7', 2, 21), (208, 'E8', 2, 21);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, LooserMatchID, Printed) VALUES
  (2001, 21, 1, 1, 201, 202, 2005, 2008, -1), (2002, 21, 1, 2, 203, 204, 2005, 2008, -1),
  (2003, 21, 1, 3, 205, 206, 2006, 2009, -1), (2004, 21, 1, 4, 207, 208, 2006, 2009, -1),
  (2005, 21, 2, 1, NULL, NULL, 2007, 2010, -1), (2006, 21, 2, 2, NULL, NULL, 2007, 2011, -1),
  (2007, 21, 3, 1, NULL, NULL, 2014, 2013, -1), (2008, 21, -1, 1, NULL, NULL, 2010, NULL, -1),
  (2009, 21, -1, 2, NULL, NULL, 2011, NULL, -1), (2010, 21, -2, 1, NULL, NULL, 2012, NULL, -1),
  (2011, 21, -2, 2, NULL, NULL, 2012, NULL, -1), (2012, 21, -3, 1, NULL, NULL, 2013, NULL, -1),
  (2013, 21, -4, 1, NULL, NULL, 2014, NULL, -1), (2014, 21, 101, 1, NULL, NULL, NULL, NULL, -1);
)";
    ProgressFile file(QStringLiteral("giveup_doubleko"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(doubleKo));
    CMatchesAdminEx admin(&file.Doc());
    // Shows a game as "side1 side2 result", with "-" for whatever is null and T for
    // OnlyForTourney: "202 - 0:3T" is player 202 against a side not yet known, lost 0:3.
    auto game = [&file](long id) {
        return file.Game(
            id, QStringLiteral(
                    "IfNull(RefID1, '-') || ' ' || IfNull(RefID2, '-') || ' ' || "
                    "IfNull(ResultWon || ':' || ResultLost, '-') || (CASE WHEN OnlyForTourney THEN 'T' ELSE '' END)"));
    };
    // Player 202 loses 2001, which sends him through LooserMatchID to 2008, where he loses again.
    // Both games are settled by this one call, and the return value is still 1.
    ASSERT_EQ(admin.GiveUp(202, 2, 21, false), 1);
    EXPECT_EQ(game(2001), QStringLiteral("201 202 3:0T"));
    EXPECT_EQ(game(2005), QStringLiteral("201 - -")) << "the winner moves on";
    // In the loser bracket his game is decided against him before his opponent is known.
    EXPECT_EQ(game(2008), QStringLiteral("202 - 0:3T"));
    EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), 202, QStringLiteral("HasGivenUp")), QStringLiteral("-1"));
    EXPECT_EQ(admin.GiveUp(202, 2, 21, false), 0) << "nothing left to decide";

    // The undo has to follow the same links back: 2001 is reopened with its drawn sides, while
    // 2005 and 2008 lose the sides that came from its result.
    ASSERT_EQ(admin.UndoGiveUp(202, 2, 21), 1);
    EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), 202, QStringLiteral("HasGivenUp")), QStringLiteral("0"));
    EXPECT_EQ(game(2001), QStringLiteral("201 202 -"));
    EXPECT_EQ(game(2005), QStringLiteral("- - -"));
    EXPECT_EQ(game(2008), QStringLiteral("- - -")) << "he is taken out of the loser bracket again";
}
