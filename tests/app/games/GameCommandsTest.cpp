// The game lists' commands without widgets: the one set rule and the checks
// of a cell when the cursor leaves it, what a drop between the lists does
// (calls, table swaps and moves, with their refusals), a side giving up, the
// reasons a row refuses editing, and result simulation of selected games; a
// team match of two tables moved onto a free table.

#include "app/games/lineups/LineupTestUtil.h"
#include "app/progress/ProgressTestUtil.h"

#include "games/GameCellChecks.h"
#include "games/GameColumns.h"
#include "games/GameDragDrop.h"
#include "games/GameGiveUp.h"
#include "games/GameListSimulation.h"
#include "games/results/FinishedGames.h"
#include "games/results/GameDialogRequests.h"

#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"
#include "stringids/gamecmds.h"
#include "stringids/listcalls.h"
#include "stringids/progress.h"

#include <gtest/gtest.h>

#include <functional>

using progresstest::ProgressFile;
using zortest::Expect;

namespace {

using zortest::u;

// "Herren A": group 2 (three players) with rounds 1 to 3 open, group 3 one
// open game; "Damen A": one elimination game; "Jugend": not drawn. Tables 1,
// 3 and 4 are free, table 2 is blocked.
const char* const kCommands = R"(
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');
INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES (3, 'Conrad', 'Carl', 7, 0), (4, 'Dahl', 'Dirk', 7, 0),
  (5, 'Engel', 'Emil', 7, 0), (6, 'Fuchs', 'Fritz', 7, 0), (7, 'Gross', 'Gustav', 7, 0), (8, 'Hahn', 'Hanna', 7, 0),
  (9, 'Iser', 'Ida', 7, 0), (10, 'Jung', 'Jan', 7, 0), (11, 'Kurz', 'Kai', 7, 0);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, Status) VALUES
  (1, 'Herren A', 'Herren A', 1, 3, 3, 2), (2, 'Damen A', 'Damen A', 0, 3, 1, 2), (3, 'Jugend', 'Jugend', 1, 3, 1, NULL);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace, Status) VALUES
  (12, 'Gruppe 2', 1, 2, 3, 1, 2), (13, 'Gruppe 3', 1, 3, 2, 1, 2), (21, 'Hauptfeld', 2, 1, 2, 1, 2),
  (31, 'Gruppe 1', 3, 1, 2, 1, NULL);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Position) VALUES
  (103, 'Conrad, Carl', 1, 12, 3, 1), (104, 'Dahl, Dirk', 1, 12, 4, 2), (105, 'Engel, Emil', 1, 12, 5, 3),
  (106, 'Fuchs, Fritz', 1, 13, 6, 1), (107, 'Gross, Gustav', 1, 13, 7, 2),
  (108, 'Hahn, Hanna', 2, 21, 8, 1), (109, 'Iser, Ida', 2, 21, 9, 2),
  (110, 'Jung, Jan', 3, 31, 10, 1), (111, 'Kurz, Kai', 3, 31, 11, 2);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Priority, Printed) VALUES
  (2001, 12, 1, 1, 103, 104, 0, 0), (2002, 12, 2, 1, 103, 105, 0, 0), (2003, 12, 3, 1, 104, 105, 0, 0),
  (3001, 13, 1, 1, 106, 107, 0, 0), (4001, 21, 1, 1, 108, 109, 0, 0), (5001, 31, 1, 1, 110, 111, 0, 0);
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (1, NULL, 0, 0), (2, NULL, -1, 0), (3, NULL, 0, 0),
  (4, NULL, 0, 0);
)";

// Gives a test its own tournament database filled from kCommands, together with a scripted user
// whose questions and messages must all be used up. A game's place is stored twice, in
// Games.Table1 and in Tables.MatchID, so the helpers table() and holder() read one side of that
// link each, and a test that moves games should look at both.
class GameCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        file = std::make_unique<ProgressFile>(QStringLiteral("GameCommands"), TOURNEY_KIND_INDIVIDUAL,
                                              QString::fromUtf8(kCommands));
    }
    // The script is checked first, while a leftover expectation still belongs to the case that set
    // it. ui is a plain member and lives on through restart(), so it must be cleared here, or
    // answers and recorded texts of one case would reach the next. The database goes before the
    // settings are reset, so no document is open at that moment.
    void TearDown() override
    {
        ui.VerifyAllUsed();
        ui.Clear();
        file.reset();
        zortest::ResetSettings();
    }
    // For tests that loop over cases: googletest has already run SetUp() once before the test
    // body, so this closes that database before it opens a new one. The script is verified on the
    // way, which means that answers queued before restart() must have been used by then. The last
    // case is closed by googletest's own TearDown().
    void restart()
    {
        TearDown();
        SetUp();
    }
    // A game without a table has NULL here, which the tests compare with an empty QString.
    QString table(long game) { return file->Game(game, QStringLiteral("Table1")); }
    QString holder(int number)
    {
        return file->Text(QStringLiteral("SELECT MatchID FROM Tables WHERE TableNum = %1").arg(number));
    }
    // The helper takes the game first, while AllocateTables takes the table number first and the
    // game last. ASSERT_TRUE leaves this helper only: the calling test is marked as failed but
    // runs on.
    void onTable(long game, int number) { ASSERT_TRUE(CMatchesAdminEx(&file->Doc()).AllocateTables(number, 0, game)); }

    zortest::ScriptedUiPort ui;
    std::unique_ptr<ProgressFile> file;
};

// --- The set rule and the cell checks -------------------------------------------------

TEST(GameSetRule, OneRuleForEverySetScore)
{
    // The rows pin down two ways to win a set: exactly 11 points against at most 9, or more than
    // 11 with a lead of exactly two. So 11:0 and 15:13 pass, 13:10 fails because play would have
    // ended at 12:10, and 10:8 fails although the lead is two, because nobody has reached 11. The
    // rule is the same for both sides, as 9:11 and 10:12 show.
    struct Case
    {
        int a, b;
        bool valid;
    };
    const Case cases[] = {
        {11, 9, true},   {9, 11, true},  {11, 0, true},   {12, 10, true}, {10, 12, true}, {15, 13, true},
        {11, 10, false}, {12, 9, false}, {10, 8, false},  {5, 3, false},  {2, 0, false},  {13, 10, false},
        {11, 11, false}, {0, 0, false},  {-1, 11, false}, {21, 19, true}, {19, 17, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMatchesAdminEx::IsValidSet(c.a, c.b), c.valid) << c.a << ":" << c.b;
}

// The result 3:0 agrees with the three sets won, so the second set is the one thing left to
// refuse. It stands at index 1 of both arrays, and the message counts from one, hence "2. Satz".
// Sets not played are filled with -1, and a refused result is reported as 0.
TEST(GameSetRule, TheResultCheckRefusesASetWonByTwoAtTen)
{
    zortest::ScriptedUiPort ui;
    const int won[CMatchesAdmin::kMaxSets] = {11, 10, 11, -1, -1, -1, -1};
    const int lost[CMatchesAdmin::kMaxSets] = {5, 8, 7, -1, -1, -1, -1};
    ui.ExpectBox(Expect::Text(u("Ungültiger 2. Satz: '10:8'")));
    EXPECT_EQ(CMatchesAdminEx::CheckResult(3, 3, 0, won, lost), 0);
    ui.VerifyAllUsed();
}

TEST(GameCellChecks, ResultAndSetCellsWhenTheCursorLeavesThem)
{
    struct Case
    {
        const char* name;
        bool set;  // a set cell (else the result cell of a game with three winning sets)
        const char* typed;
        bool accepted;
        const char* shown;  // accepted: the cell's text afterwards; refused: the message
    };
    // An accepted text is rewritten with blanks around the colon, so "3:1" becomes "3 : 1", and a
    // cell of blanks becomes empty. In a result one side must have exactly the three winning sets
    // and the other fewer: 2:1, 3:3 and 4:1 all fail. The short form is known to set cells alone,
    // where "-9" is a set lost 9 : 11. Messages quote the text without its outer blanks, so " 2:1
    // " is quoted as '2:1', but inner blanks stay, as in '4 :1'.
    const Case cases[] = {
        {"a result won 3:1", false, "3:1", true, "3 : 1"},
        {"a result lost 2 : 3", false, "2 : 3", true, "2 : 3"},
        {"a result lost 0:3", false, "0:3", true, "0 : 3"},
        {"an empty result", false, "  ", true, ""},
        // The cell takes the full form only, and its one refusal quotes what was typed.
        {"a single number is no result", false, "3", false, "Ungültiges Ergebnis: '3'"},
        {"the short form of a result", false, "1", false, "Ungültiges Ergebnis: '1'"},
        {"a signed number", false, "+2", false, "Ungültiges Ergebnis: '+2'"},
        {"a result without a winner", false, "3:3", false, "Ungültiges Ergebnis: '3:3'"},
        {"a result short of the winning sets", false, " 2:1 ", false, "Ungültiges Ergebnis: '2:1'"},
        {"a result above the winning sets", false, "4 :1", false, "Ungültiges Ergebnis: '4 :1'"},
        {"a result with a blank in a number", false, "3 1:2", false, "Ungültiges Ergebnis: '3 1:2'"},
        {"a result with a sign", false, "3:-1", false, "Ungültiges Ergebnis: '3:-1'"},
        {"a result that is no score", false, "drei", false, "Ungültiges Ergebnis: 'drei'"},
        {"a set 11:9", true, "11:9", true, "11 : 9"},
        {"a set 12:10", true, "12:10", true, "12 : 10"},
        {"a set 7:11", true, "7:11", true, "7 : 11"},
        {"the short form of a lost set", true, "-9", true, "9 : 11"},
        {"an empty set", true, "", true, ""},
        {"a set 10:8 ends at 11", true, "10:8", false, "Ungültiger 2. Satz: '10:8'"},
        {"a set 11:10 is not over", true, " 11:10", false, "Ungültiger 2. Satz: '11:10'"},
        {"a set 12:9 cannot happen", true, "12:9", false, "Ungültiger 2. Satz: '12:9'"},
        {"a set 5:3", true, "5:3", false, "Ungültiger 2. Satz: '5:3'"},
        {"a set 2:0", true, "2:0", false, "Ungültiger 2. Satz: '2:0'"},
        // The cell reads the notation as the store does: three digits a side at most; a set of
        // 100 points is a typing error for every road (the match sheet's bound).
        {"a set 998:1000 the store cannot read", true, "998:1000", false, "Ungültiger 2. Satz: '998:1000'"},
        {"a set 100:98 is a typing error", true, "100:98", false, "Ungültiger 2. Satz: '100:98'"},
        {"a set 99:97 is the highest deuce", true, "99:97", true, "99 : 97"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new port for each case makes the first recorded text below the message of this very
        // case.
        zortest::ScriptedUiPort ui;
        if (!c.accepted)
            ui.ExpectBox(Expect::Text(u(c.shown)));
        // Both checks write the normalised form back into this string, so it has to be a variable
        // of its own and is compared again after the call.
        QString text = QString::fromUtf8(c.typed);
        // The last argument differs in meaning: for a set cell it is the number of the set, which
        // the message repeats as "2. Satz", for a result cell it is the number of winning sets.
        EXPECT_EQ(c.set ? gamelist::CheckSetText(text, 2) : gamelist::CheckResultText(text, 3), c.accepted);
        // A refused cell keeps what was typed, and its message quotes that.
        EXPECT_EQ(text, QString::fromUtf8(c.accepted ? c.shown : c.typed));
        if (!c.accepted) {
            // value(0) yields an empty string if no box was shown, so the comparison fails cleanly
            // instead of reading past the end of the list.
            EXPECT_EQ(ui.Texts().value(0), QString::fromUtf8(c.shown));
        }
        ui.VerifyAllUsed();
    }
}

TEST_F(GameCommands, TableCellsWhenTheCursorLeavesThem)
{
    struct Case
    {
        const char* typed;
        bool accepted;
        const char* message;
    };
    // The cell asks no more than whether the number belongs to a table of the tournament, here 1
    // to 4. An empty cell is fine too. Text that is no number is read as 0, which is why the
    // message for "x" quotes '0' and not what was typed.
    const Case cases[] = {
        {"3", true, ""},
        {"", true, ""},
        {"2", true, ""},  // blocked: refused by the call, not by the cell
        {"0", false, "Ungültige Tisch-Nummer: '0'"},
        {"9", false, "Ungültige Tisch-Nummer: '9'"},
        {"x", false, "Ungültige Tisch-Nummer: '0'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (!c.accepted)
            ui.ExpectBox(Expect::Text(u(c.message)));
        EXPECT_EQ(gamelist::CheckTableText(&file->Doc(), QString::fromUtf8(c.typed)), c.accepted);
        ui.VerifyAllUsed();
    }
    // Game 2001 belongs to group 12 of competition 1, whose WinSets is 3. This is the number
    // CheckResultText needs to judge a result cell.
    EXPECT_EQ(gamelist::WinSetsOfGame(&file->Doc(), 2001), 3);
}

// --- Drops --------------------------------------------------------------------------------

TEST_F(GameCommands, CallableGamesDroppedIntoTheFreeAreaOfTheCurrentList)
{
    // Tables 1, 3 and 4 free, 2 blocked. Each case: its changes, the games
    // dragged (in order), the tables per game, the message expected, the IDs
    // called and every game's "Table1/Table2" afterwards.
    struct Case
    {
        const char* name;
        const char* sql;
        QList<long> dragged;
        int tablesPerGame;
        unsigned message;  // 0: none
        QList<long> called;
        const char* tables;  // 2001 3001 4001 5001: "first/second" table
    };
    // With two tables per game, 2001 takes tables 1 and 3, as 2 is blocked. For 3001 table 4 is
    // still free but no second one is, so 3001 is not called at all and does not get table 4
    // alone. Games called before the drop ends keep their tables, and the returned list names just
    // these. Game 5001 belongs to the undrawn "Jugend": a drop calls it, although
    // WhyARowRefusesEditing shows its row refusing an edit.
    const Case cases[] = {
        {"two free tables for three games: two called in ascending tables, then the partial-call message",
         "UPDATE Tables SET Blocked = -1 WHERE TableNum = 4;",
         {2001, 3001, 4001},
         1,
         IDS_LC_PARTIAL_CALL,
         {2001, 3001},
         "1/- 3/- -/- -/-"},
        {"after a planned top table the next game starts again at the lowest free table",
         "UPDATE Games SET PlannedTable1 = 4 WHERE ID = 2001;",
         {2001, 3001, 4001},
         1,
         0,
         {2001, 3001, 4001},
         "4/- 1/- 3/- -/-"},
        {"a game not found ends the drop", "", {2001, 9999, 3001}, 1, 0, {2001}, "1/- -/- -/- -/-"},
        {"a refused call (the planned table is blocked) ends the drop",
         "UPDATE Games SET PlannedTable1 = 2 WHERE ID = 3001;",
         {2001, 3001, 4001},
         1,
         IDS_TABLE_BLOCKED,
         {2001},
         "1/- -/- -/- -/-"},
        {"no table free for the first game",
         "UPDATE Tables SET Blocked = -1;",
         {2001, 3001},
         1,
         IDS_LC_ALL_TABLES_OCCUPIED,
         {},
         "-/- -/- -/- -/-"},
        {"a game whose draw is not finished is called without a question", "", {5001}, 1, 0, {5001}, "-/- -/- -/- 1/-"},
        {"two tables per game: the second is the next free one; none left ends the drop",
         "",
         {2001, 3001},
         2,
         IDS_GC_NO_SECOND_TABLE,
         {2001},
         "1/3 -/- -/- -/-"},
        {"two tables per game: a planned game takes both planned tables",
         "UPDATE Games SET PlannedTable1 = 4, PlannedTable2 = 1 WHERE ID = 2001;",
         {2001},
         2,
         0,
         {2001},
         "4/1 -/- -/- -/-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        if (*c.sql)
            file->Sql(QString::fromUtf8(c.sql));
        if (c.message)
            ui.ExpectBox(Expect::Id(c.message));
        EXPECT_EQ(CGameListDrop(&file->Doc()).CallIntoFreeArea(c.dragged, c.tablesPerGame), c.called);
        QStringList tables;
        // An individual game has its first table in Games.Table1, while a second one shows only
        // through Tables.MatchID, so the query looks for another table with the same game. For a
        // game not called, the comparison with a NULL Table1 matches no row, and the game reads
        // "-/-".
        for (long game : {2001, 3001, 4001, 5001})
            // The second table: the other table that holds the game.
            tables << file->Text(QStringLiteral("SELECT IfNull(Table1, '-')||'/'||IfNull((SELECT Min(TableNum) FROM "
                                                "Tables WHERE MatchID = Games.ID And TableNum <> Games.Table1), '-') "
                                                "FROM Games WHERE ID = %1")
                                     .arg(game));
        EXPECT_EQ(tables.join(QLatin1Char(' ')), QString::fromUtf8(c.tables));
        ui.VerifyAllUsed();
    }
}

TEST_F(GameCommands, CallableGamesDroppedOntoACurrentRow)
{
    // Onto a current game's row: only one game, onto that game's table after the occupied-table question.
    onTable(3001, 3);
    // Two dragged games are refused before the question about the occupied table comes up: the
    // script holds no answer for it at this point.
    ui.ExpectBox(Expect::Id(IDS_GC_DROP_SEVERAL_ONTO_GAME));
    EXPECT_EQ(CGameListDrop(&file->Doc()).CallOntoTable({2001, 4001}, 3), CGameListDrop::Outcome::Refused);
    ui.Answer(IDNO, Expect::Id(IDS_TABLE_OCCUPIED_QUESTION));
    EXPECT_EQ(CGameListDrop(&file->Doc()).CallOntoTable({4001}, 3), CGameListDrop::Outcome::Declined);
    EXPECT_EQ(table(4001), QString());
    ui.Answer(IDYES, Expect::Id(IDS_TABLE_OCCUPIED_QUESTION));
    EXPECT_EQ(CGameListDrop(&file->Doc()).CallOntoTable({4001}, 3), CGameListDrop::Outcome::Done);
    EXPECT_EQ(table(4001), QStringLiteral("3"));
    EXPECT_EQ(holder(3), QStringLiteral("4001"));

    // Two tables per game and none free beside the target's: refused with the information, nothing called.
    restart();
    onTable(3001, 3);
    // Table 2 is blocked from the start and 3 is the target itself, so blocking 1 and 4 leaves no
    // second table. The refusal comes without the occupied-table question, and 3001 must still
    // hold table 3 afterwards: the search for a second table has to succeed before the game
    // standing there is touched.
    file->Sql(QStringLiteral("UPDATE Tables SET Blocked = -1 WHERE TableNum IN (1, 4);"));
    ui.ExpectBox(Expect::Id(IDS_GC_NO_SECOND_TABLE));
    EXPECT_EQ(CGameListDrop(&file->Doc()).CallOntoTable({4001}, 3, 2), CGameListDrop::Outcome::Refused);
    EXPECT_EQ(table(4001), QString());
    EXPECT_EQ(holder(3), QStringLiteral("3001"));
}

TEST_F(GameCommands, ACurrentGameDroppedOnAnotherSwapsTheTables)
{
    // The setup SQL runs after both games have been given their tables, so it can put the database
    // into a state that a drop would meet if another program had changed it meanwhile. The answers
    // are a function because the cases differ in the number and kind of boxes, and these must be
    // queued after restart() has cleared the port.
    struct Case
    {
        const char* name;
        const char* setup;  // SQL after 2001 went to table 1 and 3001 to table 3
        std::function<void(zortest::ScriptedUiPort&)> answers;
        CGameListDrop::Outcome outcome;
        const char* table2001;
        const char* table3001;
        const char* holder1;
    };
    const QList<Case> cases = {
        {"Yes swaps both games' tables", "",
         [](zortest::ScriptedUiPort& p) { p.Answer(IDYES, Expect::Id(IDS_GC_SWAP_TABLES_QUESTION)); },
         CGameListDrop::Outcome::Done, "3", "1", "3001"},
        {"No keeps both", "",
         [](zortest::ScriptedUiPort& p) { p.Answer(IDNO, Expect::Id(IDS_GC_SWAP_TABLES_QUESTION)); },
         CGameListDrop::Outcome::Declined, "1", "3", "2001"},
        {"a target taken back meanwhile: the dragged game keeps its table",
         "UPDATE Games SET Table1 = NULL WHERE ID = 3001; UPDATE Tables SET MatchID = NULL WHERE TableNum = 3;",
         [](zortest::ScriptedUiPort& p) { p.ExpectBox(Expect::Id(IDS_GC_SWAP_TARGET_GONE)); },
         CGameListDrop::Outcome::Refused, "1", "", "2001"},
        {"a refused allocation restores both games",
         "UPDATE Games SET Table1 = 9 WHERE ID = 3001; UPDATE Tables SET MatchID = NULL WHERE TableNum = 3;",
         [](zortest::ScriptedUiPort& p) {
             // The failure is provoked halfway through: 3001 claims table 9, which does not exist,
             // so the swap is offered and confirmed, and then 2001 cannot be put on table 9. Both
             // games must come back as they were, 2001 on table 1 with its mark and 3001 with its
             // odd 9, so a swap that stops midway may not leave either game without its table.
             p.Answer(IDYES, Expect::Id(IDS_GC_SWAP_TABLES_QUESTION));
             p.ExpectBox(Expect::Text(u("Ungültige Tisch-Nummer: '9'")));
         },
         CGameListDrop::Outcome::Refused, "1", "9", "2001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        onTable(2001, 1);
        onTable(3001, 3);
        if (*c.setup)
            file->Sql(QString::fromUtf8(c.setup));
        c.answers(ui);
        EXPECT_EQ(CGameListDrop(&file->Doc()).SwapTables({2001}, 3001), c.outcome);
        EXPECT_EQ(table(2001), QString::fromUtf8(c.table2001));
        EXPECT_EQ(table(3001), QString::fromUtf8(c.table3001));
        // The mark of table 1 shows whether the second record followed: 3001 after a swap, 2001
        // whenever the swap was declined or refused.
        EXPECT_EQ(holder(1), QString::fromUtf8(c.holder1));
    }
    // Two dragged games cannot swap.
    restart();
    // After restart() none of these games is at a table, yet the message is about the number of
    // dragged games, so that check comes before any look at their tables.
    ui.ExpectBox(Expect::Id(IDS_GC_DROP_SEVERAL_TABLES));
    EXPECT_EQ(CGameListDrop(&file->Doc()).SwapTables({2001, 4001}, 3001), CGameListDrop::Outcome::Refused);
}

TEST_F(GameCommands, ACurrentGameDroppedOnAFreeTableMovesThere)
{
    // The last two members have defaults, so a case of one table per game can leave them out. A
    // null holder1 means that the expectation for table 1 is derived from the outcome in the loop
    // below.
    struct Case
    {
        const char* name;
        int target;
        std::function<void(zortest::ScriptedUiPort&)> answers;
        CGameListDrop::Outcome outcome;
        const char* table2001;
        int tablesPerGame = 1;
        const char* holder1 = nullptr;  // table 1 afterwards; by default free after a move, else 2001
    };
    // In the last case 2001 moves from table 1 to 4 and needs a second table. Table 2 is blocked
    // and 3 is held by 3001, so the lowest free one is table 1, which the game itself has just
    // given up. Therefore Table1 reads 4 while the mark of table 1 still names 2001, and the case
    // has to state holder1 itself.
    const QList<Case> cases = {
        {"Yes moves it", 4,
         [](zortest::ScriptedUiPort& p) { p.Answer(IDYES, Expect::Id(IDS_GC_CHANGE_TABLE_QUESTION)); },
         CGameListDrop::Outcome::Done, "4"},
        {"No keeps it", 4, [](zortest::ScriptedUiPort& p) { p.Answer(IDNO, Expect::Id(IDS_GC_CHANGE_TABLE_QUESTION)); },
         CGameListDrop::Outcome::Declined, "1"},
        {"a blocked table is refused", 2,
         [](zortest::ScriptedUiPort& p) { p.ExpectBox(Expect::Text(u("Tisch 2 ist gesperrt."))); },
         CGameListDrop::Outcome::Refused, "1"},
        {"a table taken meanwhile is refused", 3,
         [](zortest::ScriptedUiPort& p) { p.ExpectBox(Expect::Id(IDS_GC_TABLE_NOT_FREE)); },
         CGameListDrop::Outcome::Refused, "1"},
        {"two tables per game of an individual tournament: one table asked for, the lowest free one beside it", 4,
         [](zortest::ScriptedUiPort& p) { p.Answer(IDYES, Expect::Id(IDS_GC_CHANGE_TABLE_QUESTION)); },
         CGameListDrop::Outcome::Done, "4", 2, "2001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        onTable(2001, 1);
        onTable(3001, 3);
        c.answers(ui);
        EXPECT_EQ(CGameListDrop(&file->Doc()).MoveToTable({2001}, c.target, c.tablesPerGame), c.outcome);
        EXPECT_EQ(table(2001), QString::fromUtf8(c.table2001));
        EXPECT_EQ(holder(1), c.holder1                                   ? QString::fromUtf8(c.holder1)
                             : c.outcome == CGameListDrop::Outcome::Done ? QString()
                                                                         : QStringLiteral("2001"));
    }
}

// A team match of two tables moved onto a free table asks about both tables and takes a second one beside it.
TEST(GameCommandsTeam, ATeamMatchOfTwoTablesMovesAfterTheQuestionAboutBothTables)
{
    zortest::ResetSettings();
    zortest::ScriptedUiPort ui;
    // The added SQL makes match 102 a match of two tables, 4 and 5. Table 5 is entered both in
    // TeamMatches.Table2 and as a mark in Tables, because the two records have to agree before the
    // move starts.
    ProgressFile file(
        QStringLiteral("GameCommandsTeam"), TOURNEY_KIND_TEAM,
        QLatin1String(lineuptest::kTeams) +
            QStringLiteral("INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (5, NULL, 0, 0);"
                           "UPDATE TeamMatches SET Table2 = 5 WHERE ID = 102;"
                           "UPDATE Tables SET MatchID = 102 WHERE TableNum = 5;"));
    // Unlike an individual game, a team match stores its second table in a column of its own, so
    // both numbers can be read from one row. The lambda queries anew at each call and so shows the
    // state before and after the move.
    const auto tables = [&] {
        return file.Text(QStringLiteral("SELECT IfNull(Table1, '-')||'/'||IfNull(Table2, '-') FROM TeamMatches "
                                        "WHERE ID = 102"));
    };
    ui.Answer(IDNO, Expect::Id(IDS_GC_CHANGE_TABLES_QUESTION));
    EXPECT_EQ(CGameListDrop(&file.Doc()).MoveToTable({102}, 1, 2), CGameListDrop::Outcome::Declined);
    EXPECT_EQ(tables(), QStringLiteral("4/5"));
    // The same drop again, now confirmed: 1 is the target, and beside it 3 is the lowest table
    // that can be taken. Both old tables are replaced, not just the first.
    ui.Answer(IDYES, Expect::Id(IDS_GC_CHANGE_TABLES_QUESTION));
    EXPECT_EQ(CGameListDrop(&file.Doc()).MoveToTable({102}, 1, 2), CGameListDrop::Outcome::Done);
    EXPECT_EQ(tables(), QStringLiteral("1/3")) << "table 2 is blocked";
    ui.VerifyAllUsed();
    zortest::ResetSettings();
}

// A team match showing team B on the left: the row's sides are the teams as shown.
TEST(GameCommandsTeam, ARetirementIsNamedAndTakenBackForTheTeamShownOnTheSide)
{
    zortest::ResetSettings();
    zortest::ScriptedUiPort ui;
    // Team 12 has given up and lost 0:3. With ExchangeTeamAB set the sides are shown the other way
    // round, so the checks below must find this team on side 1. Code that took side 1 for the
    // stored team A would name the wrong team or find no retirement there.
    ProgressFile file(QStringLiteral("GameCommandsTeamGaveUp"), TOURNEY_KIND_TEAM,
                      QLatin1String(lineuptest::kTeams) +
                          QStringLiteral("UPDATE CompTeams SET HasGivenUp = -1 WHERE ID = 12;"
                                         "UPDATE TeamMatches SET ExchangeTeamAB = -1, ResultWon = 0, ResultLost = 3 "
                                         "WHERE ID = 100;"));
    // "Aufgabe zurücknehmen" is enabled on the side of the team that gave up, TSV Zwei, shown left.
    EXPECT_TRUE(SideHasGivenUp(&file.Doc(), 100, 1));
    EXPECT_FALSE(SideHasGivenUp(&file.Doc(), 100, 2));
    // No leaves the retirement in place and UndoRetirement returns false. The message check below
    // relies on that, since it still expects the team to be retired.
    ui.Answer(IDNO, Expect::Text(u("'TSV Zwei'")));
    EXPECT_FALSE(UndoRetirement(&file.Doc(), nullptr, 100, 1));
    // A refused edit names the retired side with the player's words in every tournament.
    EXPECT_EQ(gamelist::RefusedEditMessage(&file.Doc(), 100, gamelist::refuse::GaveUp, gamelist::Finished),
              u("Der Spieler bzw. die Spielerin 'TSV Zwei' hat aufgegeben. ") + zor::LoadString(IDS_GC_GAVE_UP_LOCKED));
    ui.VerifyAllUsed();
    zortest::ResetSettings();
}

// --- Giving up -------------------------------------------------------------------------------

TEST_F(GameCommands, APlayerAtATableGivesUpThroughTheResultDialog)
{
    struct Case
    {
        const char* name;
        long game;  // the row the command is given on
        int side;
        bool secondSideFirst;  // he is side 2 of the game at the table
    };
    // The command is given on one row while the player stands at a table in another game. Conrad
    // is side 1 in both 2002 and 2001. Dahl is side 1 of 2003 but side 2 of 2001, so his side must
    // be worked out again for the game at the table, which is what secondSideFirst reports.
    const Case cases[] = {
        {"Conrad, side 1 of the game at the table", 2002, 1, false},
        {"Dahl, side 2 of the game at the table", 2003, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        onTable(2001, 1);
        ui.Answer(IDYES, Expect::Text(zor::LoadString(IDS_GC_GIVE_UP_AT_TABLE)));
        // Confirming the question is not enough: the retirement depends on the result dialog, and
        // cancelling that must leave the table and all results as they were.
        ui.AnswerDialog<ResultDialogRequest>(IDCANCEL);
        CGameGiveUp giveUp(&file->Doc());
        EXPECT_EQ(giveUp.Run(c.game, c.side), CGameGiveUp::Outcome::Declined) << "cancelling cancels the retirement";
        const QList<ResultDialogRequest> asked = ui.Asked<ResultDialogRequest>();
        // An ASSERT, because first() below may not be called on an empty list.
        ASSERT_EQ(asked.size(), 1);
        // The dialog has to open for the game at the table, 2001, not for the row on which the
        // command was given.
        EXPECT_EQ(asked.first().gameID, 2001);
        EXPECT_TRUE(asked.first().giveUpMode);
        EXPECT_EQ(asked.first().secondSideFirst, c.secondSideFirst);
        EXPECT_EQ(table(2001), QStringLiteral("1"));
        EXPECT_EQ(file->Int(QStringLiteral("SELECT COUNT(*) FROM Games WHERE ResultWon IS NOT NULL")), 0);
    }
}

TEST_F(GameCommands, APlayerWithoutATableGivesUpAfterYes)
{
    ui.Answer(IDNO, Expect::Text(u("Will der Spieler bzw. die Spielerin 'Fuchs, Fritz' wirklich aufgeben?")));
    EXPECT_EQ(CGameGiveUp(&file->Doc()).Run(3001, 1), CGameGiveUp::Outcome::Declined);
    EXPECT_EQ(file->Game(3001, QStringLiteral("ResultWon")), QString());
    // Fuchs is at no table, so the question must come without the wording used for a player in the
    // middle of a game.
    EXPECT_FALSE(ui.Texts().value(0).contains(zor::LoadString(IDS_GC_GIVE_UP_AT_TABLE)));

    ui.Answer(IDYES, Expect::Id(IDS_GC_GIVE_UP_PLAYER));
    EXPECT_EQ(CGameGiveUp(&file->Doc()).Run(3001, 1), CGameGiveUp::Outcome::Done);
    // 106 is the entry of Fuchs in CompPlayers, side 1 of game 3001. Giving up does two things,
    // both checked here: it flags the player and it decides the game he still had open.
    EXPECT_EQ(CMatchesAdmin(&file->Doc()).Retirements().IsGivenUpFlag(106), 1);
    EXPECT_NE(file->Game(3001, QStringLiteral("ResultWon")), QString()) << "his open game is decided";
    // A side without a participant does nothing.
    EXPECT_EQ(CGameGiveUp(&file->Doc()).Run(3001, 3), CGameGiveUp::Outcome::Nothing);
}

// --- Refused edits and simulation -------------------------------------------------------------

TEST_F(GameCommands, WhyARowRefusesEditing)
{
    // Prepares two of the reasons: 4001 gets a result marked as taken over, and Gross, side 2 of
    // 3001, has given up. The third needs no change, since "Jugend" has no Status from the start.
    file->Sql(QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 0, ResultTakenOver = -1 WHERE ID = 4001;"
                             "UPDATE CompPlayers SET HasGivenUp = -1 WHERE ID = 107;"));
    struct Case
    {
        long game;
        int list;
        unsigned reasons;
        const char* message;
    };
    // The list is part of the question: 3001 is refused among the current games because Gross has
    // given up, yet the same game among the callable ones is not refused. The list passed in
    // decides this, as 3001 is at no table in either case.
    const Case cases[] = {
        {2001, gamelist::Callable, 0, ""},
        {5001, gamelist::Callable, gamelist::refuse::NotDrawn,
         "Spiele des Wettbewerbs 'Jugend' können nicht aufgerufen werden"},
        {3001, gamelist::Current, gamelist::refuse::GaveUp, "'Gross, Gustav' hat aufgegeben. Das Ergebnis"},
        {3001, gamelist::Callable, 0, ""},
        // A result is refused with the same words as a call while the draw is not finished.
        {5001, gamelist::Current, gamelist::refuse::NotDrawn,
         "Spiele des Wettbewerbs 'Jugend' können nicht aufgerufen werden, weil die Auslosung noch nicht "
         "abgeschlossen ist."},
        {4001, gamelist::Finished, gamelist::refuse::TakenOver, "'Hahn, Hanna' gegen 'Iser, Ida' wurde aus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        const unsigned reasons = gamelist::RefuseReasons(&file->Doc(), c.game, c.list);
        EXPECT_EQ(reasons, c.reasons);
        const QString message = gamelist::RefusedEditMessage(&file->Doc(), c.game, reasons, c.list);
        EXPECT_TRUE(message.contains(u(c.message))) << message.toStdString();
        // Needed besides the check above, because every string contains the empty one: without
        // this line a message for a row that may be edited would go unnoticed.
        EXPECT_EQ(message.isEmpty(), c.reasons == 0);
    }
}

TEST_F(GameCommands, SimulatingSelectedGames)
{
    // One selected game is at a table and the other, 4001, was never called, so the simulation is
    // tried on both kinds in one run.
    onTable(3001, 3);
    ui.Answer(IDNO, Expect::Id(IDS_GC_SIMULATE_QUESTION));
    EXPECT_TRUE(CGameListSimulation(&file->Doc(), nullptr).SimulateSelected({3001, 4001}).isEmpty());
    EXPECT_EQ(file->Game(3001, QStringLiteral("ResultWon")), QString());

    ui.Answer(IDYES, Expect::Id(IDS_GC_SIMULATE_QUESTION));
    // The returned list names the games that were given a result, and after No it is empty.
    EXPECT_EQ(CGameListSimulation(&file->Doc(), nullptr).SimulateSelected({3001, 4001}), (QList<long>{3001, 4001}));
    EXPECT_EQ(table(3001), QString()) << "the table is freed as by an entered result";
    EXPECT_EQ(holder(3), QString());
    // Either side may win a simulated game, so the test takes the larger number, which must equal
    // the three winning sets of both competitions. SQLite's MAX with two arguments gives NULL if
    // one of them is NULL, so a half-written result does not count as 3.
    for (long id : {3001L, 4001L})
        EXPECT_EQ(file->Int(QStringLiteral("SELECT MAX(ResultWon, ResultLost) FROM Games WHERE ID = %1").arg(id)), 3);
}

}  // namespace
