// The draw sheet's game commands: which context-menu commands a game and a
// participant offer, a call that puts the game on its table, a refused table
// change that keeps the old table, deleting a result that a following game,
// a later Swiss round or a filled follow-up stage depends on (refused with a
// message naming it), a retirement that completes a Swiss round, a retired or
// taken-over result kept from deletion, a retirement taken back only while the
// opponent has not gone on, and a team match's refused table change that
// leaves it on its old tables.

#include "app/games/lineups/LineupTestUtil.h"
#include "app/progress/ProgressTestUtil.h"

#include "drawsheets/SheetGameCommands.h"

#include "games/lineups/LineupRequests.h"
#include "games/lineups/TeamMatchCall.h"
#include "games/results/GameCalling.h"
#include "games/results/GameDialogRequests.h"
#include "foundation/vocab/Kinds.h"
#include "progress/SwissRounds.h"
#include "support/ScriptedUiPort.h"
#include "stringids/gamecmds.h"
#include "stringids/listcalls.h"
#include "stringids/matchplanview.h"
#include "stringids/progress.h"
#include "stringids/results.h"

#include <gtest/gtest.h>

#include <functional>

using namespace progresstest;
using zor::drawsheets::CSheetGameCommands;
using zortest::Expect;

namespace {

// A bracket of four (drawn): 1001 and 1002 feed the final 1003 and the game
// for third place 1004; 1001 stands on table 3, table 4 is free.
const char* const kKo4 = R"(
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC');
INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES (1, 'A', 'a', 7, 0), (2, 'B', 'b', 7, 0), (3, 'C', 'c', 7, 0), (4, 'D', 'd', 7, 0);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, Status) VALUES (1, 'Herren A', 'Herren A', 0, 3, 1, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (11, 'Hauptfeld', 1, 1, 4, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1) VALUES (101, 'A', 1, 11, 1), (102, 'B', 1, 11, 2), (103, 'C', 1, 11, 3), (104, 'D', 1, 11, 4);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, LooserMatchID, Table1, Printed) VALUES
  (1001, 11, 1, 1, 101, 102, 1003, 1004, 3, -1),
  (1002, 11, 1, 2, 103, 104, 1003, 1004, NULL, -1),
  (1003, 11, 2, 1, NULL, NULL, NULL, NULL, NULL, -1),
  (1004, 11, -1, 1, NULL, NULL, NULL, NULL, NULL, -1);
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (3, 1001, 0, 0), (4, NULL, 0, 0), (5, NULL, -1, 0);
UPDATE Persons SET Active = 1 WHERE ID IN (1, 2);
UPDATE SubCompetitions SET Status = 2;
)";

// A Swiss stage of four over three rounds: round 1 half played.
const char* const kSwiss4 = R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, RoundCnt, CompType, Status) VALUES (3, 'Swiss', 'Swiss', 3, 3, 1, 3, 0, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, RoundCnt) VALUES (31, 'Gruppe 1', 3, 1, 4, 3);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, Position) VALUES (301, 'A', 3, 31, 1), (302, 'B', 3, 31, 2), (303, 'C', 3, 31, 3), (304, 'D', 3, 31, 4);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) VALUES
  (3001, 31, 1, 1, 301, 302, 3, 0), (3002, 31, 1, 2, 303, 304, NULL, NULL);
UPDATE SubCompetitions SET Status = 2;
)";

// Reads one column of a Games row as text, with NULL turned into "-". A missing result or table
// can then be compared like any other value and stays distinct from a stored 0, which comes back
// as "0".
QString game(ProgressFile& file, long id, const char* field)
{
    return file.Game(id, QStringLiteral("IfNull(%1, '-')").arg(QLatin1String(field)));
}

}  // namespace

// Every case rewrites game 1002 by SQL and compares the six menu flags with the row's
// expectations. Afterwards the participant menu is asked for an entry still playing and for one
// that has retired.
TEST(SheetGameCommands, TheContextMenuOffersWhatTheGameAndTheParticipantAllow)
{
    ProgressFile file(QStringLiteral("sheet_menu"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kKo4));
    struct Case
    {
        const char* what;
        // The SET part of an UPDATE, put into the statement for %1.
        const char* sql;  // on game 1002
        // Passed on as the second argument of GameMenuOf. It matters for a round 0 game with a
        // result: result entry and deletion are offered with false and withheld with true.
        bool pairings;
        bool call, takeBack, changeTable, enterResult, deleteResult;
        // In the rows below this is true for a game without a result outside round 0, whether or
        // not it stands on a table.
        bool simulate;  // the game's own part of "Ergebnis simulieren"
    };
    // The order of the rows counts, because a row names just the columns it changes and the others
    // keep what earlier rows wrote. The last row, for example, sets Round = 1 since the three rows
    // before it left the game in round 0, and it relies on the row before it for the empty
    // ResultLost.
    const Case cases[] = {
        {"open", "Table1 = NULL, ResultWon = NULL", false, true, false, false, false, false, true},
        {"called", "Table1 = 4, ResultWon = NULL", false, false, true, true, true, false, true},
        {"called and finished", "Table1 = NULL, ResultWon = 3, ResultLost = 1", false, false, false, false, true, true,
         false},
        {"taken over, pairings shown", "Table1 = NULL, ResultWon = 3, ResultLost = 1, Round = 0", true, false, false,
         false, false, false, false},
        {"taken over, sheet", "Table1 = NULL, ResultWon = 3, ResultLost = 1, Round = 0", false, false, false, false,
         true, true, false},
        {"open in round 0", "Table1 = NULL, ResultWon = NULL, ResultLost = NULL, Round = 0", false, true, false, false,
         false, false, false},
        {"called, pairings shown", "Table1 = 4, ResultWon = NULL, Round = 1", true, false, true, true, true, false,
         true},
    };
    CSheetGameCommands commands(&file.Doc(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This writes to Games alone. When a row sets Table1 = 4, the Tables entry for table 4
        // still has no MatchID, so the expected flags have to follow from the game's own row.
        file.Sql(QStringLiteral("UPDATE Games SET %1 WHERE ID = 1002").arg(QLatin1String(c.sql)));
        // The menu works on the game whichever side its cell shows first.
        for (long recorded : {1002L, -1002L}) {
            // Both signs of the ID must lead to the same game and the same six flags; the negative
            // one stands for a cell that shows the second side first.
            const CSheetGameCommands::GameMenu menu = commands.GameMenuOf(recorded, c.pairings);
            EXPECT_TRUE(menu.found);
            EXPECT_EQ(menu.call, c.call);
            EXPECT_EQ(menu.takeBack, c.takeBack);
            EXPECT_EQ(menu.changeTable, c.changeTable);
            EXPECT_EQ(menu.enterResult, c.enterResult);
            EXPECT_EQ(menu.deleteResult, c.deleteResult);
            EXPECT_EQ(menu.simulate, c.simulate);
        }
    }
    // The script creates games 1001 to 1004, so 4711 has no row and the menu comes back with found
    // unset.
    EXPECT_FALSE(commands.GameMenuOf(4711, false).found) << "no menu for a game that is gone";

    // 101 has games to play; a retired entrant may only take his retirement back.
    CSheetGameCommands::ParticipantMenu playing = commands.ParticipantMenuOf(101);
    EXPECT_TRUE(playing.giveUp);
    EXPECT_FALSE(playing.undoGiveUp);
    // The last case left game 1002 on table 4. It becomes an uncalled round 1 game without a
    // result again, so that the retirement of 104, its second entrant, meets an open game.
    file.Sql(QStringLiteral(
        "UPDATE Games SET Table1 = NULL, ResultWon = NULL, ResultLost = NULL, Round = 1 WHERE ID = 1002"));
    CMatchesAdminEx admin(&file.Doc());
    // The retirement goes through the admin class and not through the commands, so no question has
    // to be scripted. It is an ASSERT because the menu checks below mean nothing if 104 has not
    // retired.
    ASSERT_EQ(admin.GiveUp(104, 1, 11, false), 1);
    CSheetGameCommands::ParticipantMenu retired = commands.ParticipantMenuOf(104);
    EXPECT_FALSE(retired.giveUp);
    EXPECT_TRUE(retired.undoGiveUp);
}

// The first half calls a waiting game through a click, the second half tries to move a running
// game to a blocked table. After each, the game's Table1 and the MatchID in Tables are both read,
// since the two records of one call have to agree.
TEST(SheetGameCommands, ACallPutsTheGameOnItsTableAndARefusedChangeKeepsTheOldOne)
{
    ProgressFile file(QStringLiteral("sheet_call"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kKo4));
    CSheetGameCommands commands(&file.Doc(), nullptr);
    zortest::ScriptedUiPort port;
    // The calling dialog as the user fills it: table 4, OK.
    port.AnswerDialog<CallingDialogRequest>(IDOK, [](CallingDialogRequest& r) {
        CGameCalling calling(r.doc, r.sender);
        ASSERT_TRUE(calling.Load(r.gameID, r.secondSideFirst));
        EXPECT_EQ(calling.Call(QStringLiteral("4")), CGameCalling::Ok);
    });
    // The sign is about display: the game called is 1002, while the minus reaches the dialog
    // request as secondSideFirst, which the next line checks.
    EXPECT_TRUE(commands.ClickGame(-1002)) << "a game without table is called by a click";
    EXPECT_TRUE(port.Asked<CallingDialogRequest>().value(0).secondSideFirst);
    EXPECT_EQ(game(file, 1002, "Table1"), QStringLiteral("4"));
    EXPECT_EQ(file.Text(QStringLiteral("SELECT MatchID FROM Tables WHERE TableNum = 4")), QStringLiteral("1002"));

    // Table 5 is blocked: the dialog says so and is cancelled; 1001 stays on table 3.
    port.AnswerDialog<CallingDialogRequest>(IDCANCEL, [](CallingDialogRequest& r) {
        CGameCalling calling(r.doc, r.sender);
        ASSERT_TRUE(calling.Load(r.gameID, r.secondSideFirst));
        EXPECT_EQ(calling.Call(QStringLiteral("5")), CGameCalling::StayOpen);
    });
    port.ExpectBox(Expect::Text(QStringLiteral("5")));
    EXPECT_FALSE(commands.ChangeTable(1001));
    // Three places could show a half-made change: the game's Table1, the entry of the old table 3
    // and the entry of the blocked table 5. The first two must still point to each other and the
    // third must be empty.
    EXPECT_EQ(game(file, 1001, "Table1"), QStringLiteral("3"));
    EXPECT_EQ(file.Text(QStringLiteral("SELECT MatchID FROM Tables WHERE TableNum = 3")), QStringLiteral("1001"));
    EXPECT_EQ(file.Text(QStringLiteral("SELECT IfNull(MatchID, '-') FROM Tables WHERE TableNum = 5")),
              QStringLiteral("-"));
}

// Runs eight commands against one undrawn stage and expects the same refusal from each, so that
// the wording does not depend on which command was chosen or on the state of the game.
TEST(SheetGameCommands, ACompetitionNotDrawnCompletelyRefusesItsGames)
{
    // The appended update runs after the script's own Status = 2 and replaces it. The
    // competition's row keeps Status 2, so it is the status of the SubCompetitions row that brings
    // the refusal.
    ProgressFile file(QStringLiteral("sheet_notdrawn"), TOURNEY_KIND_INDIVIDUAL,
                      QLatin1String(kKo4) + QStringLiteral("UPDATE SubCompetitions SET Status = 0;"));
    CSheetGameCommands commands(&file.Doc(), nullptr);
    zortest::ScriptedUiPort port;
    // The same words for every operation, whether the game waits, runs or is played.
    file.Sql(
        QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 1, SetsWon = 3, SetsLost = 1 WHERE ID = 1002;"));
    // The lambdas hold commands by reference and run in the loop below, while it still exists.
    // Wrapping each call this way lets commands with different names share one set of checks.
    const struct
    {
        const char* what;
        std::function<bool()> run;
    } cases[] = {
        {"a click on a waiting game", [&] { return commands.ClickGame(1003); }},
        {"a click on a played game", [&] { return commands.ClickGame(1002); }},
        {"a call", [&] { return commands.Call(1003); }},
        {"a table change", [&] { return commands.ChangeTable(1001); }},
        {"a take-back", [&] { return commands.TakeBack(1001); }},
        {"result entry", [&] { return commands.EnterResult(1002); }},
        {"result entry of a running game", [&] { return commands.EnterResult(1001); }},
        {"deleting a result", [&] { return commands.DeleteResult(1002); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One box is queued per case, before the command runs. No answer is queued for the
        // deletion question or a dialog, so the refusal is expected in their place. The full text
        // is compared as well, because the ID alone would not show that the competition's name was
        // filled in.
        port.ExpectBox(Expect::Id(IDS_LC_DRAW_NOT_FINISHED));
        EXPECT_FALSE(c.run());
        EXPECT_EQ(port.Texts().last(), QStringLiteral("Spiele des Wettbewerbs 'Herren A' können nicht aufgerufen "
                                                      "werden, weil die Auslosung noch nicht abgeschlossen ist."));
    }
    // No box is queued here: an unknown ID gives false without the refusal about the draw.
    EXPECT_FALSE(commands.ClickGame(4711)) << "a game that is gone: nothing happens";
}

// The same deletion is tried twice, first while the winner's next game stands on a table and then
// after that game has left it. The table is all that changes in between.
TEST(SheetGameCommands, DeletingAResultWhoseWinnerPlaysOnIsRefused)
{
    ProgressFile file(QStringLiteral("sheet_delete_ko"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kKo4));
    CMatchesAdminEx admin(&file.Doc());
    // The result is stored through the admin class because that also carries the winner on: 1001
    // names 1003 as WinnerMatchID, so 101 becomes RefID1 of the final. The ASSERT after it makes
    // sure of this, as the later checks on RefID1 would otherwise prove nothing.
    ASSERT_EQ(admin.StoreResult(1001, Score(3, 1)), CMatchesAdmin::EnterOutcome::Stored);
    ASSERT_EQ(game(file, 1003, "RefID1"), QStringLiteral("101"));
    // The winner is called to the final.
    file.Sql(QStringLiteral(
        "UPDATE Games SET Table1 = 4 WHERE ID = 1003; UPDATE Tables SET MatchID = 1003 WHERE TableNum = 4;"));
    CSheetGameCommands commands(&file.Doc(), nullptr);
    zortest::ScriptedUiPort port;
    // The deletion question is answered with Yes and the refusal is still expected, so the user's
    // consent does not override the dependent game.
    port.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE));
    port.ExpectBox(Expect::Id(IDS_RESULTS_NEXT_GAME_PLAYED));
    EXPECT_FALSE(commands.DeleteResult(1001));
    EXPECT_TRUE(port.Texts().last().contains(QStringLiteral("der Sieger bereits")))
        << port.Texts().last().toStdString();
    // The refusal must leave both ends untouched: the result of 1001 and the entrant it sent to
    // the final.
    EXPECT_EQ(game(file, 1001, "ResultWon"), QStringLiteral("3"));
    EXPECT_EQ(game(file, 1003, "RefID1"), QStringLiteral("101"));

    // With the final back off its table the result goes, and its winner with it.
    file.Sql(QStringLiteral(
        "UPDATE Games SET Table1 = NULL WHERE ID = 1003; UPDATE Tables SET MatchID = NULL WHERE TableNum = 4;"));
    port.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE));
    EXPECT_TRUE(commands.DeleteResult(1001));
    // Deleting takes the winner out of the final along with the result. Otherwise 1003 would keep
    // an entrant that no result accounts for.
    EXPECT_EQ(game(file, 1001, "ResultWon"), QStringLiteral("-"));
    EXPECT_EQ(game(file, 1003, "RefID1"), QStringLiteral("-"));
}

// Round 1 is complete with 301 and 304 as winners, and round 2 pairs the winners in 3003 and the
// losers in 3004. The round 2 games have neither table nor result; that they exist is enough to
// keep the results they were drawn from.
TEST(SheetGameCommands, ASwissResultIsKeptOnceTheNextRoundIsDrawn)
{
    ProgressFile file(QStringLiteral("sheet_delete_swiss"), TOURNEY_KIND_INDIVIDUAL,
                      QLatin1String(kSwiss4) +
                          QStringLiteral("UPDATE Games SET ResultWon = 0, ResultLost = 3 WHERE ID = 3002;"
                                         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES "
                                         "(3003, 31, 2, 1, 301, 304), (3004, 31, 2, 2, 302, 303);"));
    CSheetGameCommands commands(&file.Doc(), nullptr);
    zortest::ScriptedUiPort port;
    port.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE));
    port.ExpectBox(Expect::Id(IDS_MPV_NEXT_SWISS_ROUND_DRAWN));
    // The negative ID again stands for game 3002 with its second side first, and the message has
    // to name the round that is already drawn, here the second.
    EXPECT_FALSE(commands.DeleteResult(-3002));
    EXPECT_TRUE(port.Texts().last().contains(QStringLiteral("2. Runde"))) << port.Texts().last().toStdString();
    EXPECT_EQ(game(file, 3002, "ResultWon"), QStringLiteral("0"));
}

// One deletion is made before the follow-up competition has entrants and one after. The difference
// between them is the two CompPlayers rows added in the middle.
TEST(SheetGameCommands, AGroupResultIsKeptOnceTheFollowUpStageIsFilled)
{
    // Competition 5 is the group stage and points to 6 through NextCompID. Stage 61 of competition
    // 6 exists from the start but has no entrants, so the first deletion also shows that an
    // existing, empty follow-up does not block.
    const QString sql = QStringLiteral(
        "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, Status, NextCompID) VALUES "
        "(6, 'Herren (Endrunde)', 'Herren', 0, 3, 1, 2, NULL), (5, 'Herren (Vorrunde)', 'Herren', 1, 3, 1, 1, 6);"
        "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt) VALUES (51, 'Gruppe 1', 5, 1, 3), (61, "
        "'1', 6, 1, 2);"
        "INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, Position) VALUES (501, 'A', 5, 51, 1), (502, 'B', 5, "
        "51, 2), (503, 'C', 5, 51, 3);"
        "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) VALUES "
        "(5001, 51, 1, 1, 501, 502, 3, 1), (5002, 51, 2, 1, 501, 503, 3, 0), (5003, 51, 3, 1, 502, 503, 3, 2);"
        "UPDATE SubCompetitions SET Status = 2;");
    ProgressFile file(QStringLiteral("sheet_delete_group"), TOURNEY_KIND_INDIVIDUAL, sql);
    CSheetGameCommands commands(&file.Doc(), nullptr);
    zortest::ScriptedUiPort port;
    // Before the follow-up holds anybody the result may go.
    port.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE));
    EXPECT_TRUE(commands.DeleteResult(5003));
    EXPECT_EQ(game(file, 5003, "ResultWon"), QStringLiteral("-"));

    // Two entrants are put into stage 61. It still has no games, so the refusal below rests on the
    // entrants alone.
    file.Sql(QStringLiteral("INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, Position) VALUES "
                            "(601, 'A', 6, 61, 1), (602, 'B', 6, 61, 2);"));
    port.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE));
    port.ExpectBox(Expect::Id(IDS_MPV_FOLLOW_UP_FILLED));
    EXPECT_FALSE(commands.DeleteResult(5001));
    EXPECT_TRUE(port.Texts().last().contains(QStringLiteral("'Herren (Endrunde)'")))
        << port.Texts().last().toStdString();
    EXPECT_EQ(game(file, 5001, "ResultWon"), QStringLiteral("3"));
}

// Of the two round 1 games 3001 is played and 3002, between 303 and 304, is open. When 303
// retires, 3002 is decided, the round is complete, and the draw of the next round has to follow
// from the same command.
TEST(SheetGameCommands, ARetirementThatCompletesASwissRoundDrawsTheNextRound)
{
    // Declared before the file, which gets a pointer to it, so that it is destroyed after the
    // file.
    CServices services;
    ProgressFile file(QStringLiteral("sheet_swiss_giveup"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kSwiss4), &services);
    // The factory is replaced after the file was opened but before the command runs. It hands out
    // a new FakeSwiss on every call, which is why the log of calls is read from the class and not
    // from an object.
    services.swissRounds = [](CZorDocument*) { return std::make_unique<FakeSwiss>(); };
    // The log is shared by everything that uses FakeSwiss, so entries from an earlier test could
    // otherwise satisfy the check for "draw".
    FakeSwiss::Reset();
    CSheetGameCommands commands(&file.Doc(), nullptr);
    zortest::ScriptedUiPort port;
    port.Answer(IDYES, Expect::Id(IDS_GC_GIVE_UP_PLAYER));
    EXPECT_TRUE(commands.GiveUp(303));
    // Which score a retirement writes is left open here; what counts is that the result is no
    // longer NULL.
    EXPECT_NE(game(file, 3002, "ResultWon"), QStringLiteral("-")) << "the open game is decided";
    EXPECT_TRUE(FakeSwiss::calls.contains(QStringLiteral("draw")))
        << FakeSwiss::calls.join(QLatin1Char('|')).toStdString();
}

TEST(SheetGameCommands, TakingARunningTeamMatchBackAsksTheOneQuestion)
{
    // Team match 1001 occupies tables 3 and 4 at once, and both Tables rows carry its ID. One of
    // its two single games already has a result, the other is open.
    const char* const teams = R"(
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC');
INSERT INTO Teams (ID, Name, ClubID, Active) VALUES (1, 'TTC A', 7, 1), (2, 'SV B', 7, 1);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, CompType, Status) VALUES (1, 'Herren', 'Herren', 0, 3, 1, 3, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (11, 'Hauptfeld', 1, 1, 2, 1);
INSERT INTO CompTeams (ID, Name, CompID, SubCompID, PartID1) VALUES (101, 'TTC A', 1, 11, 1), (102, 'SV B', 1, 11, 2);
INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Table1, Table2) VALUES (1001, 11, 1, 1, 101, 102, 3, 4);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, TeamMatchID, ResultWon, ResultLost) VALUES
  (5001, 11, 1, 1, 1001, 3, 1), (5002, 11, 1, 2, 1001, NULL, NULL);
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (3, 1001, 0, 0), (4, 1001, 0, 0);
UPDATE SubCompetitions SET Status = 2;
)";
    ProgressFile file(QStringLiteral("sheet_team_takeback"), TOURNEY_KIND_TEAM, QLatin1String(teams));
    CSheetGameCommands commands(&file.Doc(), nullptr);
    zortest::ScriptedUiPort port;
    // The one question of every take-back, also with single games played; No keeps everything.
    port.Answer(IDNO, Expect::Id(IDS_RESULTS_TAKE_BACK_CALL));
    EXPECT_FALSE(commands.TakeBack(1001));
    // The type is compared as a whole, so a warning icon or a different default button would fail
    // the check too.
    EXPECT_EQ(port.Boxes().last().type, unsigned(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(file.Cell(QStringLiteral("TeamMatches"), 1001, QStringLiteral("Table1")), QStringLiteral("3"));
    EXPECT_EQ(file.Cell(QStringLiteral("Games"), 5001, QStringLiteral("ResultWon")), QStringLiteral("3"));

    port.Answer(IDYES, Expect::Id(IDS_RESULTS_TAKE_BACK_CALL));
    EXPECT_TRUE(commands.TakeBack(1001));
    EXPECT_EQ(file.Cell(QStringLiteral("TeamMatches"), 1001, QStringLiteral("IfNull(Table1, '-')")),
              QStringLiteral("-"));
    // Joins the MatchID of both tables into one text. "-,-" means that the two tables of the match
    // were freed together, not just the one in Table1.
    EXPECT_EQ(file.Text(QStringLiteral("SELECT group_concat(IfNull(MatchID, '-'), ',') FROM Tables")),
              QStringLiteral("-,-"));
}

// Team match 100 stands on table 1; the calling dialog is asked for the
// blocked table 2 and stays open until cancelled: the old table is freed and
// taken again in one go, so the match keeps table 1 and table 2 stays free.
TEST(SheetGameCommands, ARefusedTeamTableChangeLeavesTheMatchOnItsOldTables)
{
    // The shared team script is extended so that match 100 holds table 1 in both records, its own
    // Table1 and the MatchID in Tables, and the stage counts as drawn.
    ProgressFile file(QStringLiteral("sheet_team_change"), TOURNEY_KIND_TEAM,
                      QLatin1String(lineuptest::kTeams) +
                          QStringLiteral("UPDATE TeamMatches SET Table1 = 1 WHERE ID = 100;"
                                         "UPDATE Tables SET MatchID = 100 WHERE TableNum = 1;"
                                         "UPDATE SubCompetitions SET Status = 2;"));
    CSheetGameCommands commands(&file.Doc(), nullptr);
    zortest::ScriptedUiPort port;
    port.AnswerDialog<TeamMatchCallRequest>(IDCANCEL, [](TeamMatchCallRequest& r) {
        zor::lineups::CTeamMatchCall call(r.doc, r.sender);
        ASSERT_EQ(call.Load(r.teamMatchID), zor::lineups::CTeamMatchCall::Loaded::Ok);
        const bool none[2] = {false, false};
        // Starts as true so that the check after Confirm proves that Confirm itself set it to
        // false.
        bool called = true;
        EXPECT_EQ(call.Confirm(QStringLiteral("2"), QString(), none, called), zor::lineups::CTeamMatchCall::StayOpen);
        EXPECT_FALSE(called);
    });
    port.ExpectBox(Expect::Id(IDS_TABLE_BLOCKED));
    EXPECT_FALSE(commands.ChangeTable(100));
    // Makes sure that the dialog and the box really came up. The expectations inside the lambda
    // are checked only if the command opens the dialog.
    port.VerifyAllUsed();
    EXPECT_EQ(file.Cell(QStringLiteral("TeamMatches"), 100, QStringLiteral("Table1")), QStringLiteral("1"));
    // The inner SELECT sorts by table number to give the joined text a fixed order. "1:100 2:-"
    // reads as table 1 held by match 100 and table 2 free.
    EXPECT_EQ(file.Text(QStringLiteral("SELECT group_concat(TableNum || ':' || IfNull(MatchID, '-'), ' ') FROM "
                                       "(SELECT * FROM Tables WHERE TableNum IN (1, 2) ORDER BY TableNum)")),
              QStringLiteral("1:100 2:-"));
}

// Follows one retirement through a refused deletion, a declined undo, a blocked undo and a
// successful one, then turns to results taken over. The steps build on each other, so the table is
// cleared again before the undo that should succeed.
TEST(SheetGameCommands, RetiredAndTakenOverResultsAreGuardedAndARetirementIsTakenBackWhileAllowed)
{
    ProgressFile file(QStringLiteral("sheet_retired"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kKo4));
    CMatchesAdminEx admin(&file.Doc());
    // 104 is the second entrant of 1002, so retiring decides that game; the next line makes sure a
    // result is there to be deleted.
    ASSERT_EQ(admin.GiveUp(104, 1, 11, false), 1);
    ASSERT_NE(game(file, 1002, "ResultWon"), QStringLiteral("-"));
    CSheetGameCommands commands(&file.Doc(), nullptr);
    zortest::ScriptedUiPort port;

    // The retirement's result: a warning naming who gave up, No by default keeps it.
    port.Answer(IDNO, Expect::Text(QStringLiteral("Der Spieler bzw. die Spielerin 'D' hat aufgegeben. Das Ergebnis "
                                                  "des Spiels 'C' gegen 'D' sollte deshalb nicht gelöscht werden.")));
    EXPECT_FALSE(commands.DeleteResult(1002));
    EXPECT_NE(game(file, 1002, "ResultWon"), QStringLiteral("-"));

    // Undoing is asked first; No keeps the retirement.
    port.Answer(IDNO, Expect::Id(IDS_RESULTS_UNDO_PLAYER_GIVE_UP));
    EXPECT_FALSE(commands.UndoGiveUp(104));
    EXPECT_TRUE(commands.ParticipantMenuOf(104).undoGiveUp);
    // Once the opponent stands at the table of the next game it cannot be undone.
    file.Sql(QStringLiteral(
        "UPDATE Games SET Table1 = 4 WHERE ID = 1003; UPDATE Tables SET MatchID = 1003 WHERE TableNum = 4;"));
    // No answer to the undo question is queued this time: the refusal is expected at once, without
    // asking first.
    port.ExpectBox(Expect::Id(IDS_MPV_UNDO_PLAYER_NOT_ALLOWED));
    EXPECT_FALSE(commands.UndoGiveUp(104));
    EXPECT_TRUE(port.Texts().last().contains(QStringLiteral("'D'"))) << port.Texts().last().toStdString();
    EXPECT_TRUE(commands.ParticipantMenuOf(104).undoGiveUp);
    file.Sql(QStringLiteral(
        "UPDATE Games SET Table1 = NULL WHERE ID = 1003; UPDATE Tables SET MatchID = NULL WHERE TableNum = 4;"));
    port.Answer(IDYES, Expect::Id(IDS_RESULTS_UNDO_PLAYER_GIVE_UP));
    EXPECT_TRUE(commands.UndoGiveUp(104));
    EXPECT_TRUE(commands.ParticipantMenuOf(104).giveUp);

    // A result taken over from the stage before, or of round 0, is never deleted.
    for (const char* mark : {"ResultTakenOver = -1", "Round = 0"}) {
        SCOPED_TRACE(mark);
        // The mark stands last in the SET list because SQLite takes the last of several
        // assignments to one column. In the first pass ResultTakenOver = 0 gives way to -1, in the
        // second Round = 1 gives way to 0. The fixed part also clears what the other pass set.
        file.Sql(QStringLiteral("UPDATE Games SET ResultTakenOver = 0, Round = 1, ResultWon = 3, ResultLost = 1, "
                                "Table1 = NULL, %1 WHERE ID = 1001; UPDATE Tables SET MatchID = NULL;")
                     .arg(QLatin1String(mark)));
        // The refusal comes without the deletion question. The sheet's menu may still offer the
        // deletion for a round 0 game, so the command has to check for itself.
        port.ExpectBox(Expect::Id(IDS_RESULTS_TAKEN_OVER));
        EXPECT_FALSE(commands.DeleteResult(1001));
        EXPECT_TRUE(port.Texts().last().contains(QStringLiteral("'A' gegen 'B'"))) << port.Texts().last().toStdString();
        EXPECT_EQ(game(file, 1001, "ResultWon"), QStringLiteral("3"));
    }
    port.VerifyAllUsed();
}

// Giving up and undoing are each tried with No and then with Yes. After each answer the
// participant menu shows the state: giveUp while the team plays, undoGiveUp once it has retired.
TEST(SheetGameCommands, ATeamRetirementIsAskedForByTheTeamsNameAndTakenBackAfterItsOwnQuestion)
{
    ProgressFile file(QStringLiteral("sheet_team_retired"), TOURNEY_KIND_TEAM, QLatin1String(lineuptest::kTeams));
    CSheetGameCommands commands(&file.Doc(), nullptr);
    zortest::ScriptedUiPort port;
    // The No round compares the full text, which proves that the team's name is filled in; the Yes
    // round below matches the ID, which proves that the team wording is used and not the one for
    // players.
    port.Answer(IDNO, Expect::Text(QStringLiteral("Will die Mannschaft 'TTC Eins' wirklich aufgeben?")));
    EXPECT_FALSE(commands.GiveUp(11));
    EXPECT_TRUE(commands.ParticipantMenuOf(11).giveUp);
    port.Answer(IDYES, Expect::Id(IDS_GC_GIVE_UP_TEAM));
    EXPECT_TRUE(commands.GiveUp(11));
    EXPECT_TRUE(commands.ParticipantMenuOf(11).undoGiveUp);

    port.Answer(IDNO, Expect::Text(QStringLiteral("Soll die Aufgabe der Mannschaft 'TTC Eins' wirklich rückgängig "
                                                  "gemacht werden?")));
    EXPECT_FALSE(commands.UndoGiveUp(11));
    EXPECT_TRUE(commands.ParticipantMenuOf(11).undoGiveUp);
    port.Answer(IDYES, Expect::Id(IDS_RESULTS_UNDO_TEAM_GIVE_UP));
    EXPECT_TRUE(commands.UndoGiveUp(11));
    EXPECT_TRUE(commands.ParticipantMenuOf(11).giveUp);
    port.VerifyAllUsed();
}
