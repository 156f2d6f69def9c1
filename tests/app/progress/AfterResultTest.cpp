// After a result: the running number on store and correction, the tables
// freed on the way, a refused winner change that leaves everything as it
// was, a Swiss round that becomes due, and the next Swiss round's draw.

#include "ProgressTestUtil.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "matchadmin/StandingsRows.h"
#include "progress/SwissRounds.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "stringids/progress.h"

#include <gtest/gtest.h>
#include "support/ChangeSpy.h"

using namespace progresstest;
using zortest::Expect;

namespace {

// A single-elimination field of four: 1001 and 1002 feed the final 1003 and
// the game for third place 1004; 1001 stands on table 3.
const char* const kKo4 = R"(
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');
INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES (1, 'A', 'a', 7, 1), (2, 'B', 'b', 7, 1), (3, 'C', 'c', 7, 0), (4, 'D', 'd', 7, 0);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) VALUES (1, 'Herren A', 'Herren A', 0, 3, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (11, 'Hauptfeld', 1, 1, 4, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1) VALUES (101, 'A', 1, 11, 1), (102, 'B', 1, 11, 2), (103, 'C', 1, 11, 3), (104, 'D', 1, 11, 4);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, LooserMatchID, Table1, Printed) VALUES
  (1001, 11, 1, 1, 101, 102, 1003, 1004, 3, -1),
  (1002, 11, 1, 2, 103, 104, 1003, 1004, NULL, -1),
  (1003, 11, 2, 1, NULL, NULL, NULL, NULL, NULL, -1),
  (1004, 11, -1, 1, NULL, NULL, NULL, NULL, NULL, -1);
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (3, 1001, 0, 0), (4, NULL, 0, 0);
)";

}  // namespace

// The games are stored against their order in the draw, 1002 before 1001, so the running number
// can be seen to follow the time of entry and not the ID or match number.
TEST(AfterResult, RunningNumberOnStoreAndCorrectionAndTablesFreed)
{
    ProgressFile file(QStringLiteral("after_prio"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kKo4));
    CMatchesAdminEx admin(&file.Doc());
    // Created before the first store, so its list holds one entry for each of the two commits and
    // the second entry belongs to 1001.
    zortest::ChangeSpy spy(file.Doc().GetDatabase());
    ASSERT_EQ(admin.StoreResult(1002, Score(3, 1)), CMatchesAdmin::EnterOutcome::Stored);
    ASSERT_EQ(admin.StoreResult(1001, Score(3, 0)), CMatchesAdmin::EnterOutcome::Stored);
    ASSERT_EQ(spy.committed.size(), 2) << "each store is announced once, on its commit";
    EXPECT_TRUE(spy.committed[1] & hint::Results);
    EXPECT_TRUE(spy.committed[1] & hint::Games);  // a table was freed

    struct Case
    {
        long game;
        const char* priority;
    };
    // 1002 was entered first and gets 1; 1001, although lower by ID, gets 2.
    for (const Case& c : {Case{1002, "1"}, Case{1001, "2"}})
        EXPECT_EQ(file.Game(c.game, QStringLiteral("Priority")), QString::fromUtf8(c.priority)) << c.game;
    // The table is recorded twice, as Table1 of the game and as MatchID of the table. Both must be
    // cleared, or one side would still claim the other. IfNull makes the NULL visible as a dash.
    EXPECT_EQ(file.Game(1001, QStringLiteral("IfNull(Table1, '-')")), QStringLiteral("-"));
    EXPECT_EQ(file.Text(QStringLiteral("SELECT IfNull(MatchID, '-') FROM Tables WHERE TableNum = 3")),
              QStringLiteral("-"));
    // Persons 1 and 2 start as active because their game 1001 is on a table; storing its result
    // sets them back to 0. The inner SELECT fixes the order, which group_concat alone does not
    // promise.
    EXPECT_EQ(
        file.Text(QStringLiteral("SELECT group_concat(Active, ',') FROM (SELECT Active FROM Persons ORDER BY ID)")),
        QStringLiteral("0,0,0,0"));
    // 101 won 1001 by 3:0 and 103 won 1002 by 3:1. The first match fills side one and the second
    // fills side two, regardless of which result came in first.
    EXPECT_EQ(file.Game(1003, QStringLiteral("RefID1 || ',' || RefID2")), QStringLiteral("101,103"));
    // The losers take the same sides in the game for third place: 102 from match 1 and 104 from
    // match 2.
    EXPECT_EQ(file.Game(1004, QStringLiteral("RefID1 || ',' || RefID2")), QStringLiteral("102,104"));

    // A correction keeps the number; the next new result follows the highest.
    ASSERT_EQ(admin.StoreResult(1002, Score(3, 2)), CMatchesAdmin::EnterOutcome::Stored);
    EXPECT_EQ(file.Game(1002, QStringLiteral("Priority")), QStringLiteral("1"));
    // The highest number so far is 2, on game 1001, so this result gets 3. The correction before
    // it used up no number.
    ASSERT_EQ(admin.StoreResult(1004, Score(3, 0)), CMatchesAdmin::EnterOutcome::Stored);
    EXPECT_EQ(file.Game(1004, QStringLiteral("Priority")), QStringLiteral("3"));
}

// Winner 103 of game 1002 already stands in the final, which is then put on a table. Turning the
// result round would replace a player who has been called, so the store must refuse it and undo
// whatever it did on the way.
TEST(AfterResult, ARefusedWinnerChangeLeavesTablesAndResultAsTheyWere)
{
    ProgressFile file(QStringLiteral("after_fixed"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kKo4));
    CMatchesAdminEx admin(&file.Doc());
    ASSERT_EQ(admin.StoreResult(1002, Score(3, 1)), CMatchesAdmin::EnterOutcome::Stored);
    // The final is called: 1002's winner may no longer change. 1002 is put
    // back on table 4 to see that the freed table comes back with the refusal.
    file.Sql(QStringLiteral(
        "UPDATE Games SET Table1 = 3 WHERE ID = 1003; UPDATE Tables SET MatchID = 1003 WHERE TableNum = 3;"
        "UPDATE Games SET Table1 = 4 WHERE ID = 1002; UPDATE Tables SET MatchID = 1002 WHERE TableNum = 4;"));
    // 1:3 would make 104 the winner in place of 103. The correction to 3:2 in the test before kept
    // its winner and was therefore accepted.
    EXPECT_EQ(admin.StoreResult(1002, Score(1, 3)), CMatchesAdmin::EnterOutcome::WinnerFixed);
    EXPECT_EQ(file.Game(1002, QStringLiteral("ResultWon || ':' || ResultLost")), QStringLiteral("3:1"));
    // Both records of the table are checked again, the game's and the table's, because a store
    // that frees the table before it refuses would lose the pair unless it is rolled back.
    EXPECT_EQ(file.Game(1002, QStringLiteral("Table1")), QStringLiteral("4"));
    EXPECT_EQ(file.Text(QStringLiteral("SELECT MatchID FROM Tables WHERE TableNum = 4")), QStringLiteral("1002"));
}

namespace {

// A Swiss stage of four: round 1 games 3001 and 3002; round 2 holds game 3003
// without sides (or with one, see the test).
const char* const kSwiss4 = R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, RoundCnt, CompType) VALUES (3, 'Swiss', 'Swiss', 3, 3, 1, 3, 0);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, RoundCnt) VALUES (31, 'Gruppe 1', 3, 1, 4, 3);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, Position) VALUES (301, 'A', 3, 31, 1), (302, 'B', 3, 31, 2), (303, 'C', 3, 31, 3), (304, 'D', 3, 31, 4);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES
  (3001, 31, 1, 1, 301, 302), (3002, 31, 1, 2, 303, 304), (3003, 31, 2, 1, NULL, NULL);
)";

}  // namespace

// Stores both results of round 1 and reads after each whether the next round is due. That takes
// two things: no game of the round is open, and the next round has no sides yet.
TEST(AfterResult, TheLastResultOfASwissRoundMakesTheNextRoundDue)
{
    struct Case
    {
        const char* what;
        const char* extra;
        // 0 in both rows, since 3002 is still open after the first result.
        int dueAfterFirst;
        int dueAfterLast;
    };
    const Case cases[] = {
        {"next round empty", "", 0, 1},
        {"next round drawn already", "UPDATE Games SET RefID1 = 301 WHERE ID = 3003;", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new file for each row, because the stored results and the extra statement change it
        // for good.
        ProgressFile file(QStringLiteral("after_swiss"), TOURNEY_KIND_INDIVIDUAL,
                          QLatin1String(kSwiss4) + QString::fromUtf8(c.extra));
        CMatchesAdminEx admin(&file.Doc());
        // Starts at -1, a value no row expects, so a store that never sets the variable is
        // noticed.
        int due = -1;
        ASSERT_EQ(admin.StoreResult(3001, Score(3, 0), &due), CMatchesAdmin::EnterOutcome::Stored);
        EXPECT_EQ(due, c.dueAfterFirst);
        ASSERT_EQ(admin.StoreResult(3002, Score(0, 3), &due), CMatchesAdmin::EnterOutcome::Stored);
        // With round 2 empty this is 1. In the second row 301 already stands in game 3003, the
        // round counts as drawn, and the value stays 0.
        EXPECT_EQ(due, c.dueAfterLast);
        // 301 won its one game, so the standings were brought up to date together with the
        // results.
        EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), 301, QStringLiteral("GamesOrPointsWon")),
                  QStringLiteral("1"));
    }
}

namespace {

// A Swiss stage of five ranked by Buchholz and fine Buchholz. Round 1 is
// played and its standings stored; in round 2, 301 plays 303 (the result
// entered), 302 plays 305 and 304 has the bye.
const char* const kSwiss5 = R"(
UPDATE Configuration SET SwitzerRules = 3;
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, RoundCnt, CompType, Status) VALUES (3, 'Swiss', 'Swiss', 3, 3, 1, 3, 0, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, RoundCnt, Status) VALUES (31, 'Gruppe 1', 3, 1, 5, 3, 2);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, Position) VALUES (301, 'A', 3, 31, 1), (302, 'B', 3, 31, 2), (303, 'C', 3, 31, 3), (304, 'D', 3, 31, 4), (305, 'E', 3, 31, 5);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, Set1Won, Set1Lost, Priority) VALUES
  (3001, 31, 1, 1, 301, 302, 3, 1, 11, 5, 1), (3002, 31, 1, 2, 303, 304, 3, 0, 11, 7, 2), (3003, 31, 1, 3, 305, NULL, 3, 0, NULL, NULL, 3),
  (3004, 31, 2, 1, 301, 303, NULL, NULL, NULL, NULL, NULL), (3005, 31, 2, 2, 302, 305, NULL, NULL, NULL, NULL, NULL),
  (3006, 31, 2, 3, 304, NULL, NULL, NULL, NULL, NULL, NULL);
)";

// Every standings field of the stage's entries.
QString SwissStandings(const ProgressFile& file)
{
    // Every column goes through ifnull, because in SQL joining text with NULL gives NULL, and
    // group_concat would then leave the entry out without a trace. The result is one text in ID
    // order, so two states can be compared as strings.
    return file.Text(QStringLiteral(
        "SELECT group_concat(r, ' ') FROM (SELECT ID || ':' || ifnull(Rank, '-') || ',' || ifnull(GamesOrPointsWon, "
        "'-') || ',' || ifnull(GamesOrPointsLost, '-') || ',' || ifnull(SetsOrGamesWon, '-') || ',' || "
        "ifnull(BallsOrSetsWon, '-') || ',' || ifnull(RankCode, '-') || ',' || ifnull(FineRankCode, '-') || ',' || "
        "ifnull(CompareFlags, '-') AS r FROM CompPlayers WHERE SubCompID = 31 ORDER BY ID)"));
}

}  // namespace

// A bye or a given-up game of the round decided without its standings
// counts in the standings computed after the next result of the round, as a
// whole recalculation of the stage gives them.
TEST(AfterResult, ASwissResultGivesTheStandingsOfTheWholeStage)
{
    struct Case
    {
        const char* what;
        // SQL that writes a result directly, past the store, so the standings in CompPlayers fall
        // behind the games.
        const char* meanwhile;  // decided in the round, standings not computed
        // Round 1 gives one win each to 301, 303 and 305. The stored 1:3 of game 3004 takes 303 to
        // 2, which makes 1,0,2,0,1 before the extra decisions count.
        const char* points;     // GamesOrPointsWon of 301 to 305 after the result
        int due;
    };
    // Entry 304 has no opponent in this game, so it gains one win and the fourth number goes from
    // 0 to 1.
    const char* const bye = "UPDATE Games SET ResultWon = 3, ResultLost = 0 WHERE ID = 3006;";
    // 302 wins against 305, who has given up, so the second number goes from 0 to 1 while 305
    // keeps its one win from round 1.
    const char* const givenUp = "UPDATE Games SET ResultWon = 3, ResultLost = 0, OnlyForTourney = -1 WHERE ID = 3005;";
    const Case cases[] = {
        {"nothing else", "", "1,0,2,0,1", 0},
        {"the bye", bye, "1,0,2,1,1", 0},
        {"a given-up game", givenUp, "1,1,2,0,1", 0},
        {"both: the result ends the round", "", "1,1,2,1,1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressFile file(QStringLiteral("after_swiss_whole"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kSwiss5));
        // The script inserts the games of round 1 without standings. They are computed and stored
        // here, so that the later result starts from a stage that is complete up to that point.
        ASSERT_EQ(CMatchesAdmin(&file.Doc()).CalcSumOfResults(31, PLAY_MODE_SWISS), 1);
        const QString afterRound1 = SwissStandings(file);
        file.Sql(QString::fromUtf8(c.meanwhile));
        // The last row leaves meanwhile empty and uses its due value to run both statements. Game
        // 3004 is then the last open game of round 2, so its result ends the round.
        if (c.due)
            file.Sql(QString::fromUtf8(bye) + QString::fromUtf8(givenUp));
        // Checks the starting point: the direct SQL has not touched the standings. Otherwise the
        // result stored next could not be shown to take the decisions in.
        EXPECT_EQ(SwissStandings(file), afterRound1);

        CMatchesAdminEx admin(&file.Doc());
        int due = -1;
        ASSERT_EQ(admin.StoreResult(3004, Score(1, 3), &due), CMatchesAdmin::EnterOutcome::Stored);
        EXPECT_EQ(due, c.due);
        // Kept for the comparison after the recalculation below, which must leave exactly these
        // values.
        const QString after = SwissStandings(file);
        EXPECT_EQ(file.Text(QStringLiteral("SELECT group_concat(ifnull(GamesOrPointsWon, '-'), ',') FROM (SELECT "
                                           "GamesOrPointsWon FROM CompPlayers WHERE SubCompID = 31 ORDER BY ID)")),
                  QString::fromUtf8(c.points));

        // A whole recalculation by another instance reading every row finds nothing to change.
        TestDocument whole;
        ASSERT_TRUE(whole.OpenDatabase(file.Path()));
        whole.OpenTourneySet();
        // With the cache off the recalculation reads the rows from the database, so it cannot
        // agree with the first instance merely by sharing rows kept in memory.
        zor::matchadmin::CStandingsRowCache::Of(whole.GetDatabase()->GetConnection()).SetEnabled(false);
        // Taken right before the recalculation, so that opening the document does not count.
        const qint64 changes = whole.GetDatabase()->GetConnection().TotalChanges();
        EXPECT_EQ(CMatchesAdmin(&whole).CalcSumOfResults(31, PLAY_MODE_SWISS), 1);
        // An unchanged count means no row was written at all. It is stricter than comparing
        // values, and it holds because the calculation writes just the rows that differ.
        EXPECT_EQ(whole.GetDatabase()->GetConnection().TotalChanges(), changes);
        whole.CloseDatabase();
        EXPECT_EQ(SwissStandings(file).toStdString(), after.toStdString());
    }
}

// Walks through the answers the Swiss field can give to a draw, and the two cases that never get
// to one. The fake writes down the calls it receives, so each row checks the order of the steps as
// well as the result.
TEST(AfterResult, NextSwissRoundByTheFieldsAnswer)
{
    struct Case
    {
        const char* what;
        int rounds;
        bool opens;
        int drawAnswer;
        // 1 also covers a stage that ends, has had its last round or cannot be opened; 0 is left
        // for a failed draw and for an answer the code does not know.
        int result;
        // The steps the fake recorded. Games are created just after a drawn answer, while an ended
        // stage is stopped instead.
        const char* calls;
        bool stopped;
        bool message;
    };
    // With 1 round the stage is complete after round 1, so the field is opened but no draw is
    // asked for. The unknown 7 gives 0 like a failed draw, but without the message.
    const Case cases[] = {
        {"drawn", 3, true, ISwissRounds::kDrawn, 1, "open 1|draw|create", false, false},
        {"no further round", 3, true, ISwissRounds::kNoFurtherRound, 1, "open 1|draw|stop 2", true, false},
        {"end chosen", 3, true, ISwissRounds::kEndChosen, 1, "open 1|draw|stop 3", true, false},
        {"draw failed", 3, true, ISwissRounds::kDrawFailed, 0, "open 1|draw", false, true},
        {"unknown answer", 3, true, 7, 0, "open 1|draw", false, false},
        {"round count reached", 1, true, ISwissRounds::kDrawn, 1, "open 1", false, false},
        {"cannot open", 3, false, ISwissRounds::kDrawn, 1, "open 1", false, false},
    };
    // Declared before the file, which is given its address, so it outlives the document that uses
    // it.
    CServices services;
    // Round 1 played, round 2 empty: the next round is due.
    ProgressFile file(QStringLiteral("after_draw"), TOURNEY_KIND_INDIVIDUAL,
                      QLatin1String(kSwiss4) +
                          QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 0 WHERE Round = 1;"),
                      &services);
    // Set after the document was made, so the document has to look the factory up when it needs
    // the field. Each call makes a new fake.
    services.swissRounds = [](CZorDocument*) { return std::make_unique<FakeSwiss>(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fake keeps its state in static members, which the test can reach without holding the
        // instance. They would carry over from row to row, so Reset() comes first and the row's
        // values after it.
        FakeSwiss::Reset();
        FakeSwiss::rounds = c.rounds;
        FakeSwiss::opens = c.opens;
        FakeSwiss::drawAnswer = c.drawAnswer;
        zortest::ScriptedUiPort ui;
        // Just the failed draw shows a message, so just that row scripts an answer.
        if (c.message)
            ui.Answer(IDOK, Expect::Id(IDS_SWISS_DRAW_FAILED));
        CMatchesAdminEx admin(&file.Doc());
        zortest::ChangeSpy spy(file.Doc().GetDatabase());
        // The rows share one file, so round 1 has to stay played and round 2 empty throughout;
        // otherwise a later row would not find the next round due.
        EXPECT_EQ(admin.DrawNextSwissRound(3001), c.result);
        EXPECT_EQ(FakeSwiss::calls.join(QLatin1Char('|')), QString::fromUtf8(c.calls));
        EXPECT_EQ(bool(spy.Words() & hint::SwissDrawStopped), c.stopped);
    }
}

// The document gets no services here, so there is no factory for the Swiss field. The draw has to
// report this and must not end silently.
TEST(AfterResult, WithoutTheSwissFieldTheDrawSaysItIsNotBuilt)
{
    ProgressFile file(QStringLiteral("after_notbuilt"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kSwiss4));
    // Has to exist before the call, so that the report is caught here.
    zortest::ExpectNotBuilt notBuilt;
    CMatchesAdminEx admin(&file.Doc());
    admin.DrawNextSwissRound(3001);
    EXPECT_FALSE(notBuilt.Calls().isEmpty());
}

// Match progress asks the document it holds for the Swiss field, whatever
// kind of document it is: one that is not the program's hands out its own.
TEST(AfterResult, TheDocumentHandsOutTheSwissField)
{
    // Overrides the one method that hands out the field and uses no services, so a draw can reach
    // the fake just through this document.
    struct OwnSwissDocument : TestDocument
    {
        std::unique_ptr<ISwissRounds> NewSwissRounds() override { return std::make_unique<FakeSwiss>(); }
    };
    ProgressFile file(QStringLiteral("after_own_swiss"), TOURNEY_KIND_INDIVIDUAL,
                      QLatin1String(kSwiss4) +
                          QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 0 WHERE Round = 1;"));
    OwnSwissDocument own;
    // Opens the database the file object has already filled, so that object has to stay alive
    // while the second document works on its path.
    ASSERT_TRUE(own.OpenDatabase(file.Path()));
    own.OpenTourneySet();
    FakeSwiss::Reset();
    EXPECT_EQ(CMatchesAdminEx(&own).DrawNextSwissRound(3001), 1);
    // The same steps as in the drawn row of the test above: after Reset() the fake opens and
    // answers with a draw.
    EXPECT_EQ(FakeSwiss::calls.join(QLatin1Char('|')), QStringLiteral("open 1|draw|create"));
    own.CloseDatabase();
}

// Two groups of two play one game each, and the second result ends the stage in every row. Whether
// a follow-up competition appears then depends on the play mode and the group count of the
// competition.
TEST(AfterResult, TheLastResultOfAGroupStageOfSeveralGroupsMakesItsFollowUp)
{
    struct Case
    {
        const char* what;
        int playMode;
        int groupCnt;
        bool followUp;
    };
    // The script creates two groups in each row, so the second row shows that GroupCnt in the
    // competition decides and not the number of groups found.
    const Case cases[] = {{"two groups", 1, 2, true},
                          {"one group count", 1, 1, false},
                          {"a knock-out stage with a group count left", 0, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // arg() replaces the lowest marker first, so the group count goes into %1 and the play
        // mode into %2, although %2 stands earlier in the text.
        const QString sql =
            QStringLiteral(
                "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, CompType, NextPlayMode, "
                "NextWinSets, TourneyStage, Status)"
                " VALUES (1, 'Herren A', 'Herren A', %2, 3, %1, 0, 0, 3, 1, 2);"
                "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, WinnerCnt, Status) VALUES"
                " (11, 'Gruppe 1', 1, 1, 2, 1, 2), (12, 'Gruppe 2', 1, 2, 2, 1, 2);"
                "INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');"
                "INSERT INTO Persons (ID, Name, PreName, ClubID) VALUES (1, 'A', 'a', 7), (2, 'B', 'b', 7), (3, 'C', "
                "'c', 7), (4, 'D', 'd', 7);"
                "INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Position) VALUES"
                " (101, 'A', 1, 11, 1, 1), (102, 'B', 1, 11, 2, 2), (103, 'C', 1, 12, 3, 1), (104, 'D', 1, 12, 4, 2);"
                "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES (1, 11, 1, 1, 101, 102), "
                "(2, 12, 1, 1, 103, 104);")
                .arg(c.groupCnt)
                .arg(c.playMode);
        ProgressFile file(QStringLiteral("after_stage"), TOURNEY_KIND_INDIVIDUAL, sql);
        CMatchesAdminEx admin(&file.Doc());
        ASSERT_EQ(admin.StoreResult(1, Score(3, 0)), CMatchesAdmin::EnterOutcome::Stored);
        // Group 2 still has its game open, so the competition keeps status 2 after the first
        // result.
        EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), 1, QStringLiteral("Status")), QStringLiteral("2"));
        // Created after the first store, so it sees just the commit of the result that ends the
        // stage.
        zortest::ChangeSpy spy(file.Doc().GetDatabase());
        ASSERT_EQ(admin.StoreResult(2, Score(0, 3)), CMatchesAdmin::EnterOutcome::Stored);
        EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), 1, QStringLiteral("Status")), QStringLiteral("1"));
        // One commit for the result, the finished status and the follow-up together, so other
        // parts of the program never see a finished stage whose final round is still to be made.
        ASSERT_EQ(spy.committed.size(), 1);
        EXPECT_TRUE(spy.committed[0] & hint::Competitions);
        const QString next = file.Cell(QStringLiteral("Competitions"), 1, QStringLiteral("NextCompID"));
        // NextCompID stays empty where no follow-up was made, which covers the two rows that must
        // not have one.
        EXPECT_EQ(!next.isEmpty(), c.followUp);
        if (c.followUp) {
            EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), next.toLong(), QStringLiteral("Name")),
                      QStringLiteral("Herren A (Endrunde)"));
            // WinnerCnt is 1 in each group. 101 won 3:0 and 104 won by the 0:3 against 103, so
            // persons 1 and 4 go on.
            EXPECT_EQ(file.Text(QStringLiteral("SELECT group_concat(PartID1, ',') FROM (SELECT PartID1 FROM "
                                               "CompPlayers WHERE CompID = %1 ORDER BY PartID1)")
                                    .arg(next)),
                      QStringLiteral("1,4"));
        }
    }
}

// The rows build on one another, since their changes go into the same file and are not undone.
// Moving or dropping a row can change what the later ones find.
TEST(AfterResult, WhetherAnEntryHasGamesLeft)
{
    ProgressFile file(QStringLiteral("after_open"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kKo4));
    CMatchesAdminEx admin(&file.Doc());
    struct Case
    {
        const char* what;
        const char* change;
        long entry;
        // True when the entry has nothing left to play; this also holds for an entry that does not
        // exist.
        bool none;
    };
    // 101 stays busy after its first win because it now stands in the undecided final. 102 lost
    // that game in the third row, so the decided game for third place leaves it nothing. 103 still
    // has game 1002 open, but the finished competition outweighs it.
    const Case cases[] = {
        {"open first-round game", "", 101, false},
        {"unknown entry", "", 999, true},
        {"played, the final still open",
         "UPDATE Games SET ResultWon = 3, ResultLost = 0 WHERE ID = 1001; UPDATE Games SET RefID1 = 101 WHERE ID = "
         "1003;",
         101, false},
        {"loser after the game for third place",
         "UPDATE Games SET RefID1 = 102, ResultWon = 3, ResultLost = 0 WHERE ID = 1004;", 102, true},
        {"competition finished", "UPDATE Competitions SET Status = 1;", 103, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        file.Sql(QString::fromUtf8(c.change));
        EXPECT_EQ(admin.HasNoOpenGames(c.entry), c.none);
    }
}

// Retires 303 in the middle of round 2 and takes it back. Games decided before must survive both
// steps; the two open ones are lost first and then treated differently, depending on whether there
// is an opponent.
TEST(AfterResult, ASwissRetirementLosesTheOpenRoundsAndItsUndoGivesTheByeBack)
{
    // Three players: 303 had the bye in round 1 and plays 301 in round 2,
    // where he also has a game without opponent that is not decided yet.
    const char* const swiss3 = R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, RoundCnt, CompType, Status) VALUES (3, 'Swiss', 'Swiss', 3, 3, 1, 3, 0, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, RoundCnt, Status) VALUES (31, 'Gruppe 1', 3, 1, 3, 3, 2);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, Position) VALUES (301, 'A', 3, 31, 1), (302, 'B', 3, 31, 2), (303, 'C', 3, 31, 3);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, Set1Won, Set1Lost, Priority) VALUES
  (3001, 31, 1, 1, 301, 302, 3, 1, 11, 5, 1), (3002, 31, 1, 2, 303, NULL, 3, 0, NULL, NULL, 2),
  (3004, 31, 2, 1, 303, 301, NULL, NULL, NULL, NULL, NULL), (3005, 31, 2, 2, 303, NULL, NULL, NULL, NULL, NULL, NULL);
)";
    CServices services;
    ProgressFile file(QStringLiteral("after_swiss_giveup"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(swiss3), &services);
    services.swissRounds = [](CZorDocument*) { return std::make_unique<FakeSwiss>(); };
    FakeSwiss::Reset();
    CMatchesAdminEx admin(&file.Doc());
    ASSERT_EQ(admin.GiveUp(303, 3, 31, false), 1);
    // A game without a result shows as a dash, because joining with a NULL gives NULL. Used before
    // and after the undo, so both states are compared in the same form.
    const auto results = [&file] {
        return file.Text(
            QStringLiteral("SELECT group_concat(ID || '=' || IfNull(ResultWon || ':' || ResultLost, '-'), ' ') FROM "
                           "(SELECT * FROM Games WHERE ID < 10000 ORDER BY ID)"));
    };
    // 303 is the first side in both open games, so each becomes 0:3, even the one without an
    // opponent. The earlier bye in 3002 keeps its 3:0.
    EXPECT_EQ(results(), QStringLiteral("3001=3:1 3002=3:0 3004=0:3 3005=0:3"));
    ASSERT_EQ(admin.UndoGiveUp(303, 3, 31), 1);
    // Game 3004 against 301 is open again. 3005 does not go back to undecided but becomes 3:0,
    // because a game without opponent is a bye that the returning player wins.
    EXPECT_EQ(results(), QStringLiteral("3001=3:1 3002=3:0 3004=- 3005=3:0"));
}
