// Calling games from the callable list and the current list's edits without
// widgets: the automatic table choice of a call over several games, a table
// typed into a row, results typed into a current game's cells with the
// messages of finished groups and competitions, the current round of a
// group, taking calls back, locking tables and the swap condition.

#include "app/progress/ProgressTestUtil.h"

#include "games/CallFromList.h"
#include "games/CurrentListEdits.h"
#include "games/ShownGame.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "support/CommitCounter.h"
#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"
#include "stringids/listcalls.h"
#include "stringids/matchplanview.h"
#include "stringids/progress.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <sqlite3.h>

#include <functional>
#include <utility>

using progresstest::ProgressFile;
using zortest::Expect;

namespace {

using zortest::u;

// "Herren A": three groups; group 1 is played, group 2 (three players) has
// rounds 1 to 3 open, group 3 one open game. "Damen A": one elimination game.
// "Jugend": not drawn yet. Tables 1 and 3 are free, table 2 is blocked.
const char* const kLists = R"(
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');
INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES (1, 'Alt', 'Anna', 7, 0), (2, 'Bach', 'Bruno', 7, 0),
  (3, 'Conrad', 'Carl', 7, 0), (4, 'Dahl', 'Dirk', 7, 0), (5, 'Engel', 'Emil', 7, 0), (6, 'Fuchs', 'Fritz', 7, 0),
  (7, 'Gross', 'Gustav', 7, 0), (8, 'Hahn', 'Hanna', 7, 0), (9, 'Iser', 'Ida', 7, 0), (10, 'Jung', 'Jan', 7, 0),
  (11, 'Kurz', 'Kai', 7, 0);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, Status) VALUES
  (1, 'Herren A', 'Herren A', 1, 3, 3, 2), (2, 'Damen A', 'Damen A', 0, 3, 1, 2), (3, 'Jugend', 'Jugend', 1, 3, 1, NULL);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace, Status) VALUES
  (11, 'Gruppe 1', 1, 1, 2, 1, 1), (12, 'Gruppe 2', 1, 2, 3, 1, 2), (13, 'Gruppe 3', 1, 3, 2, 1, 2),
  (21, 'Hauptfeld', 2, 1, 2, 1, 2), (31, 'Gruppe 1', 3, 1, 2, 1, NULL);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Position) VALUES
  (101, 'Alt, Anna', 1, 11, 1, 1), (102, 'Bach, Bruno', 1, 11, 2, 2),
  (103, 'Conrad, Carl', 1, 12, 3, 1), (104, 'Dahl, Dirk', 1, 12, 4, 2), (105, 'Engel, Emil', 1, 12, 5, 3),
  (106, 'Fuchs, Fritz', 1, 13, 6, 1), (107, 'Gross, Gustav', 1, 13, 7, 2),
  (108, 'Hahn, Hanna', 2, 21, 8, 1), (109, 'Iser, Ida', 2, 21, 9, 2),
  (110, 'Jung, Jan', 3, 31, 10, 1), (111, 'Kurz, Kai', 3, 31, 11, 2);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, Set1Won, Set1Lost,
  Set2Won, Set2Lost, Set3Won, Set3Lost, Priority, Printed) VALUES
  (1001, 11, 1, 1, 101, 102, 3, 0, 11, 5, 11, 5, 11, 5, 1, -1),
  (2001, 12, 1, 1, 103, 104, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (2002, 12, 2, 1, 103, 105, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (2003, 12, 3, 1, 104, 105, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (3001, 13, 1, 1, 106, 107, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (4001, 21, 1, 1, 108, 109, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (5001, 31, 1, 1, 110, 111, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (1, NULL, 0, 0), (2, NULL, -1, 0), (3, NULL, 0, 0);
)";

const QStringList kSets31 = {QStringLiteral("11:5"), QStringLiteral("11:7"), QStringLiteral("5:11"),
                             QStringLiteral("11:9")};

class ListCalls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        file = std::make_unique<ProgressFile>(QStringLiteral("ListCalls"), TOURNEY_KIND_INDIVIDUAL,
                                              QString::fromUtf8(kLists));
    }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        file.reset();
        zortest::ResetSettings();
    }
    QString table(long game) { return file->Game(game, QStringLiteral("Table1")); }
    QString tableHolder(int number)
    {
        return file->Text(QStringLiteral("SELECT MatchID FROM Tables WHERE TableNum = %1").arg(number));
    }
    // Puts a game on a table as a call does, without asking.
    void onTable(long game, int number) { ASSERT_TRUE(CMatchesAdminEx(&file->Doc()).AllocateTables(number, 0, game)); }

    zortest::ScriptedUiPort ui;
    std::unique_ptr<ProgressFile> file;
};

TEST_F(ListCalls, CallingSeveralGamesByCommand)
{
    struct Case
    {
        const char* name;
        const char* setup;  // SQL before the call
        QList<long> selected;
        std::function<void(zortest::ScriptedUiPort&)> answers;
        QList<long> called;
        QStringList tables;  // Table1 of the selected games afterwards
    };
    const QList<Case> cases = {
        {"two free tables for three games: ascending tables, then the partial-call message",
         "",
         {2001, 3001, 4001},
         [](zortest::ScriptedUiPort& p) { p.ExpectBox(Expect::Id(IDS_LC_PARTIAL_CALL)); },
         {2001, 3001},
         {"1", "3", ""}},
        {"no free table at all: one message and nothing else",
         "UPDATE Tables SET Blocked = -1;",
         {2001, 3001},
         [](zortest::ScriptedUiPort& p) { p.ExpectBox(Expect::Id(IDS_LC_ALL_TABLES_OCCUPIED)); },
         {},
         {"", ""}},
        {"a file without tables gets tables 1 to 12 first",
         "DELETE FROM Tables;",
         {2001, 3001},
         [](zortest::ScriptedUiPort&) {},
         {2001, 3001},
         {"1", "2"}},
        {"a block flag never set counts as not blocked, as the free-table rows show it",
         "UPDATE Tables SET Blocked = NULL WHERE TableNum = 3;",
         {2001, 3001},
         [](zortest::ScriptedUiPort&) {},
         {2001, 3001},
         {"1", "3"}},
        {"a planned table wins over a lower free one; the choice goes on above it without wrapping",
         "UPDATE Games SET PlannedTable1 = 3 WHERE ID = 2001;",
         {2001, 3001},
         [](zortest::ScriptedUiPort& p) { p.ExpectBox(Expect::Id(IDS_LC_PARTIAL_CALL)); },
         {2001},
         {"3", ""}},
        {"a draw not finished asks; OK skips it and calls the others",
         "",
         {5001, 4001},
         [](zortest::ScriptedUiPort& p) {
             p.Answer(IDOK, Expect::Text(u("Spiele des Wettbewerbs 'Jugend' können nicht aufgerufen werden")));
         },
         {4001},
         {"", "1"}},
        {"a draw not finished asks; Cancel ends the whole call",
         "",
         {5001, 4001},
         [](zortest::ScriptedUiPort& p) { p.Answer(IDCANCEL, Expect::Id(IDS_LC_DRAW_NOT_FINISHED)); },
         {},
         {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (*c.setup)
            file->Sql(QString::fromUtf8(c.setup));
        c.answers(ui);
        CCallFromList calling(&file->Doc());
        EXPECT_EQ(calling.CallSelected(c.selected), c.called);
        for (int i = 0; i < c.selected.size(); ++i)
            EXPECT_EQ(table(c.selected.at(i)), c.tables.at(i)) << c.selected.at(i);
        for (long id : c.called)
            EXPECT_EQ(tableHolder(table(id).toInt()), QString::number(id)) << "the table is marked as taken";
        EXPECT_EQ(calling.Hint() != 0, !c.called.isEmpty());
    }
}

TEST_F(ListCalls, ATableTypedIntoTheRow)
{
    struct Case
    {
        const char* typed;
        std::function<void(zortest::ScriptedUiPort&)> answers;
        CCallFromList::Typed outcome;
        const char* table;  // of game 2001 afterwards
    };
    const QList<Case> cases = {
        {"3", {}, CCallFromList::Typed::Called, "3"},
        {" 1 ", {}, CCallFromList::Typed::Called, "1"},
        {"", {}, CCallFromList::Typed::Unchanged, ""},
        {"2", [](zortest::ScriptedUiPort& p) { p.ExpectBox(Expect::Text(u("Tisch 2 ist gesperrt."))); },
         CCallFromList::Typed::Refused, ""},
        {"0", [](zortest::ScriptedUiPort& p) { p.ExpectBox(Expect::Text(u("Ungültige Tisch-Nummer: '0'"))); },
         CCallFromList::Typed::Refused, ""},
        {"9", [](zortest::ScriptedUiPort& p) { p.ExpectBox(Expect::Text(u("Ungültige Tisch-Nummer: '9'"))); },
         CCallFromList::Typed::Refused, ""},
        {"x1", [](zortest::ScriptedUiPort& p) { p.ExpectBox(Expect::Id(IDS_INVALID_TABLE_NUMBER)); },
         CCallFromList::Typed::Refused, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TearDown();
        SetUp();
        if (c.answers)
            c.answers(ui);
        EXPECT_EQ(CCallFromList(&file->Doc()).CallTyped(2001, QString::fromUtf8(c.typed)), c.outcome);
        EXPECT_EQ(table(2001), QString::fromUtf8(c.table));
    }
}

TEST_F(ListCalls, AnOccupiedTableOrABusyPlayerIsTakenOnlyAfterYes)
{
    onTable(3001, 3);
    // The table holds game 3001: No keeps 2001 callable and 3001 where it is.
    ui.Answer(IDNO, Expect::Id(IDS_TABLE_OCCUPIED_QUESTION));
    EXPECT_EQ(CCallFromList(&file->Doc()).CallTyped(2001, QStringLiteral("3")), CCallFromList::Typed::Refused);
    EXPECT_EQ(table(2001), QString());
    EXPECT_EQ(tableHolder(3), QStringLiteral("3001"));
    // Game 2002 shares Conrad with 2001: once 2001 is on table 1, calling 2002 asks about him.
    ASSERT_EQ(CCallFromList(&file->Doc()).CallTyped(2001, QStringLiteral("1")), CCallFromList::Typed::Called);
    file->Sql(QStringLiteral("UPDATE Tables SET MatchID = NULL WHERE TableNum = 3; UPDATE Games SET Table1 = NULL "
                             "WHERE ID = 3001"));
    ui.Answer(IDNO, Expect::Text(u("Conrad")));
    EXPECT_EQ(CCallFromList(&file->Doc()).CallTyped(2002, QStringLiteral("3")), CCallFromList::Typed::Refused);
    EXPECT_EQ(table(2002), QString());
}

TEST_F(ListCalls, AutomaticTableModeProposesFreeTables)
{
    CCallFromList calling(&file->Doc());
    bool noneFree = true;
    EXPECT_TRUE(calling.ProposedTables(2001, 1, &noneFree).isEmpty()) << "the mode is off by default";
    EXPECT_FALSE(noneFree);
    CRegistry().WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("AutoTableMode"), 1);
    EXPECT_EQ(calling.ProposedTables(2001, 1), QStringList{QStringLiteral("1")});
    EXPECT_EQ(calling.ProposedTables(2001, 2), (QStringList{QStringLiteral("1"), QStringLiteral("3")}))
        << "the blocked table 2 is passed over";
    EXPECT_TRUE(calling.ProposedTables(2001, 3, &noneFree).isEmpty());
    EXPECT_TRUE(noneFree);
    file->Sql(QStringLiteral("UPDATE Games SET PlannedTable1 = 3 WHERE ID = 2001"));
    EXPECT_TRUE(calling.ProposedTables(2001, 1, &noneFree).isEmpty()) << "a planned game keeps its table";
    EXPECT_FALSE(noneFree);
}

TEST_F(ListCalls, ResultsTypedIntoACurrentRow)
{
    onTable(2001, 1);
    CCurrentListEdits edits(&file->Doc());
    // Every cell empty: nothing is stored, the game stays on its table.
    EXPECT_EQ(edits.EnterResult(2001, QString(), QStringList(7)), CCurrentListEdits::Edit::Nothing);
    EXPECT_EQ(table(2001), QStringLiteral("1"));
    // A bad score and a complete result without its sets are refused with their messages.
    ui.ExpectBox(Expect::Text(u("Ungültiges Ergebnis: '3:3'")));
    EXPECT_EQ(edits.EnterResult(2001, QStringLiteral("3:3"), {}), CCurrentListEdits::Edit::Refused);
    ui.ExpectBox(Expect::Text(u("1. Satz fehlt")));
    EXPECT_EQ(edits.EnterResult(2001, QStringLiteral("3:1"), {}), CCurrentListEdits::Edit::Refused);
    EXPECT_EQ(file->Game(2001, QStringLiteral("ResultWon")), QString());
    EXPECT_EQ(table(2001), QStringLiteral("1"));
    // "3:1" with its sets: stored, the table free, the game finished.
    EXPECT_EQ(edits.EnterResult(2001, QStringLiteral("3:1"), kSets31), CCurrentListEdits::Edit::Stored);
    EXPECT_EQ(file->Game(2001, QStringLiteral("ResultWon || ':' || ResultLost")), QStringLiteral("3:1"));
    EXPECT_EQ(file->Game(2001, QStringLiteral("Set4Won || ':' || Set4Lost")), QStringLiteral("11:9"));
    EXPECT_EQ(table(2001), QString());
    EXPECT_EQ(tableHolder(1), QString());
    EXPECT_NE(edits.Hint(), 0);
}

TEST_F(ListCalls, FinishedGroupsAndCompetitionsAreReportedOnce)
{
    struct Step
    {
        long game;
        QStringList messages;
    };
    const QList<Step> steps = {
        // Group 3 ends while group 2 is open: only the group.
        {3001, {u("Gruppe 3 des Wettbewerbs Herren A ist abgeschlossen.")}},
        {2001, {}},
        {2002, {}},
        // The last open game of the competition: its group, then all groups.
        {2003,
         {u("Gruppe 2 des Wettbewerbs Herren A ist abgeschlossen."),
          u("Alle Gruppen des Wettbewerbs Herren A sind abgeschlossen.")}},
        // A competition of one elimination field.
        {4001, {u("Der Wettbewerb Damen A ist abgeschlossen.")}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.game);
        onTable(step.game, 1);
        for (const QString& m : step.messages)
            ui.ExpectBox(Expect::Text(m));
        EXPECT_EQ(CCurrentListEdits(&file->Doc()).EnterResult(step.game, QStringLiteral("3:1"), kSets31),
                  CCurrentListEdits::Edit::Stored);
        ui.VerifyAllUsed();
        EXPECT_EQ(ui.Boxes().size(), step.messages.size());
        ui.Clear();
    }
}

TEST_F(ListCalls, TheFinishedMessagesOnlyRead)
{
    // A double elimination whose first final the loser bracket's side won,
    // with no second final in the file: the stage is not finished, and the
    // messages neither add the second final nor write anything else.
    file->Sql(QStringLiteral(
        "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, Status) VALUES "
        "(4, 'Mixed', 'Mixed', 2, 3, 1, 2);"
        "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace, Status) VALUES "
        "(41, 'Hauptfeld', 4, 1, 2, 1, 2);"
        "INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Position) VALUES "
        "(112, 'Alt, Anna', 4, 41, 1, 1), (113, 'Bach, Bruno', 4, 41, 2, 2);"
        "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, Priority) VALUES "
        "(6001, 41, 101, 1, 112, 113, 1, 3, 1);"));
    const QString games = QStringLiteral("SELECT Count(*) FROM Games WHERE SubCompID = 41");
    ASSERT_EQ(file->Text(games), QStringLiteral("1"));
    const quint32 counter = zortest::FileChangeCounter(file->Path());
    {
        zortest::CommitCounter commits(file->Doc().GetDatabase());
        EXPECT_EQ(CCurrentListEdits(&file->Doc()).FinishedMessages(41), QStringList());
        EXPECT_EQ(commits.Commits(), 0);
    }
    EXPECT_EQ(file->Text(games), QStringLiteral("1")) << "no second final";
    EXPECT_EQ(zortest::FileChangeCounter(file->Path()), counter);
}

TEST_F(ListCalls, TheCurrentRoundOfAGroupIsItsLowestOpenRound)
{
    const QString criteria = QStringLiteral("(Table1 Is Null) And (ResultWon Is Null) And (ResultLost Is Null)");
    CCallFromList calling(&file->Doc());
    QHash<long, int> rounds = calling.CurrentRounds(criteria);
    EXPECT_EQ(rounds.value(12), 1);
    EXPECT_EQ(rounds.value(13), 1);
    EXPECT_FALSE(rounds.contains(11)) << "a played group has no open round";
    EXPECT_FALSE(rounds.contains(21)) << "elimination games are listed in full";
    // Round 1 of group 2 is at a table: round 2 is the current one.
    onTable(2001, 1);
    rounds = calling.CurrentRounds(criteria);
    EXPECT_EQ(rounds.value(12), 2);
}

TEST_F(ListCalls, TakingCallsBackAsksOnceForAll)
{
    onTable(2001, 1);
    onTable(3001, 3);
    CCurrentListEdits edits(&file->Doc());
    ui.Answer(IDNO, Expect::Id(IDS_LC_TAKE_BACK_SEVERAL));
    EXPECT_TRUE(edits.TakeBack({2001, 3001}).isEmpty());
    EXPECT_EQ(table(2001), QStringLiteral("1"));
    EXPECT_EQ(table(3001), QStringLiteral("3"));
    ui.Answer(IDYES, Expect::Id(IDS_LC_TAKE_BACK_SEVERAL));
    EXPECT_EQ(edits.TakeBack({2001, 3001}), (QList<long>{2001, 3001}));
    EXPECT_EQ(table(2001), QString());
    EXPECT_EQ(table(3001), QString());
    EXPECT_EQ(tableHolder(1), QString());
    EXPECT_EQ(file->Int(QStringLiteral("SELECT Active FROM Persons WHERE ID = 3")), 0) << "Conrad is free again";
}

TEST_F(ListCalls, LockingTheTablesOfGames)
{
    onTable(2001, 3);
    EXPECT_EQ(CCurrentListEdits(&file->Doc()).LockTables({2001, 3001}, false), 1) << "3001 has no table";
    EXPECT_NE(file->Int(QStringLiteral("SELECT Blocked FROM Tables WHERE TableNum = 3")), 0);
    EXPECT_EQ(file->Int(QStringLiteral("SELECT Blocked FROM Tables WHERE TableNum = 1")), 0);
    // A locked table is no longer chosen for a call.
    file->Sql(QStringLiteral("UPDATE Tables SET Blocked = -1 WHERE TableNum = 1"));
    ui.ExpectBox(Expect::Id(IDS_LC_ALL_TABLES_OCCUPIED));
    EXPECT_TRUE(CCallFromList(&file->Doc()).CallSelected({3001}).isEmpty());
}

TEST_F(ListCalls, RoundsOfAGroupMaySwapOnlyBeforeItsFirstCall)
{
    CCallFromList calling(&file->Doc());
    EXPECT_TRUE(calling.CanSwapRounds(2002));
    EXPECT_FALSE(calling.CanSwapRounds(4001)) << "elimination games never";
    EXPECT_FALSE(calling.CanSwapRounds(1001)) << "a group with results";
    onTable(2001, 1);
    EXPECT_FALSE(calling.CanSwapRounds(2002)) << "a game of the group is at a table";
}

}  // namespace

// Another computer writes while a question of a typed call is open; the call
// re-reads the file in its transaction and asks again, or refuses.
TEST_F(ListCalls, WhatAnotherComputerDoesWhileAQuestionIsOpen)
{
    class MeanwhilePort : public zortest::ScriptedUiPort
    {
    public:
        QString when;                     // a fragment of the question during which
        std::function<void()> meanwhile;  // runs, once
        int MessageBox(const QString& text, const QString& caption, unsigned type) override
        {
            if (meanwhile && text.contains(when))
                std::exchange(meanwhile, nullptr)();
            return ScriptedUiPort::MessageBox(text, caption, type);
        }
    };
    struct Case
    {
        const char* name;
        long game;
        const char* table;
        const char* when;       // the question during which
        const char* meanwhile;  // the other computer writes
        std::function<void(zortest::ScriptedUiPort&)> answers;
        const char* tables;  // "game:Table1" of 2001, 2002, 2003 and the holders of tables 1 and 3
        const char* busy;    // Active of Conrad, Dahl, Engel
    };
    const QList<Case> cases = {
        {"the game is called elsewhere while a busy player is asked about: refused, nothing written twice", 2002, "3",
         "Conrad",
         "UPDATE Games SET Table1 = 3 WHERE ID = 2002; UPDATE Tables SET MatchID = 2002 WHERE TableNum = 3;"
         "UPDATE Persons SET Active = Active + 1 WHERE ID IN (3, 5);",
         [](zortest::ScriptedUiPort& p) {
             p.Answer(IDYES, Expect::Text(u("Conrad")));
             p.Answer(IDYES, Expect::Id(IDS_TABLE_OCCUPIED_QUESTION));
             p.ExpectBox(Expect::Id(IDS_LC_ALREADY_CALLED));
         },
         "2001:1 2002:3 2003: T1:2001 T3:2002", "2 1 1"},
        {"the table changes hands while its question is open: asked again", 2003, "3", "belegt",
         "UPDATE Games SET Table1 = NULL WHERE ID = 3001; UPDATE Games SET Table1 = 3 WHERE ID = 4001;"
         "UPDATE Tables SET MatchID = 4001 WHERE TableNum = 3;",
         [](zortest::ScriptedUiPort& p) {
             p.Answer(IDYES, Expect::Text(u("Dahl")));
             p.Answer(IDYES, Expect::Id(IDS_TABLE_OCCUPIED_QUESTION));
             p.Answer(IDNO, Expect::Id(IDS_TABLE_OCCUPIED_QUESTION));
         },
         "2001:1 2002: 2003: T1:2001 T3:4001", "1 1 0"},
        {"a player becomes busy while the table question is open: asked about him", 2002, "3", "belegt",
         "UPDATE Persons SET Active = 1 WHERE ID = 5;",
         [](zortest::ScriptedUiPort& p) {
             p.Answer(IDYES, Expect::Text(u("Conrad")));
             p.Answer(IDYES, Expect::Id(IDS_TABLE_OCCUPIED_QUESTION));
             p.Answer(IDYES, Expect::Text(u("Conrad")));  // the question again, about everyone busy now
             p.Answer(IDNO, Expect::Text(u("Engel")));
         },
         "2001:1 2002: 2003: T1:2001 T3:3001", "1 1 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        onTable(2001, 1);  // Conrad and Dahl are busy
        onTable(3001, 3);
        MeanwhilePort port;
        const QString sql = QString::fromUtf8(c.meanwhile);
        port.when = QString::fromUtf8(c.when);
        port.meanwhile = [&] { file->Sql(sql); };
        c.answers(port);
        // A game called elsewhere is no longer this row's to call: its row is to show the file.
        const bool calledElsewhere = QString::fromUtf8(c.name).startsWith(QStringLiteral("the game is called"));
        EXPECT_EQ(CCallFromList(&file->Doc()).CallTyped(c.game, QString::fromUtf8(c.table)),
                  calledElsewhere ? CCallFromList::Typed::Taken : CCallFromList::Typed::Refused);
        port.VerifyAllUsed();
        EXPECT_EQ(QStringLiteral("2001:%1 2002:%2 2003:%3 T1:%4 T3:%5")
                      .arg(table(2001), table(2002), table(2003), tableHolder(1), tableHolder(3)),
                  QString::fromUtf8(c.tables));
        EXPECT_EQ(file->Text(QStringLiteral("SELECT group_concat(Active, ' ') FROM (SELECT Active FROM Persons "
                                            "WHERE ID IN (3, 4, 5) ORDER BY ID)")),
                  QString::fromUtf8(c.busy));
    }
}

// A running team match is taken back with the games' question, single
// results or not: No keeps everything, Yes removes the call and the results.
TEST(ListCallsTeam, TakingRunningTeamMatchesBackAsksTheGamesQuestion)
{
    const char* const teams = R"(
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');
INSERT INTO Teams (ID, Name, ClubID, Active) VALUES (1, 'TTC A', 7, 1), (2, 'SV B', 7, 1), (3, 'TV C', 7, 1), (4, 'SC D', 7, 1);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, CompType, Status) VALUES (1, 'Herren', 'Herren', 0, 3, 1, 3, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (11, 'Hauptfeld', 1, 1, 4, 1);
INSERT INTO CompTeams (ID, Name, CompID, SubCompID, PartID1) VALUES (101, 'TTC A', 1, 11, 1), (102, 'SV B', 1, 11, 2), (103, 'TV C', 1, 11, 3), (104, 'SC D', 1, 11, 4);
INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Table1) VALUES (1001, 11, 1, 1, 101, 102, 3), (1002, 11, 1, 2, 103, 104, 4);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, TeamMatchID, ResultWon, ResultLost) VALUES
  (5001, 11, 1, 1, 1001, 3, 1), (5002, 11, 1, 2, 1001, 3, 2), (5003, 11, 1, 1, 1002, 0, 3), (5004, 11, 1, 2, 1002, NULL, NULL);
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (3, 1001, 0, 0), (4, 1002, 0, 0);
UPDATE SubCompetitions SET Status = 2;
)";
    struct Case
    {
        const char* what;
        QList<long> games;
        const char* question;
    };
    const Case cases[] = {
        {"one match", {1001}, "Aufgerufenes Spiel zurücknehmen?"},
        {"two matches", {1001, 1002}, "Aufgerufene Spiele zurücknehmen?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zortest::ResetSettings();
        ProgressFile file(QStringLiteral("ListCallsTeam"), TOURNEY_KIND_TEAM, QString::fromUtf8(teams));
        zortest::ScriptedUiPort ui;
        CCurrentListEdits edits(&file.Doc());
        ui.Answer(IDNO, Expect::Text(u(c.question)));
        EXPECT_TRUE(edits.TakeBack(c.games).isEmpty());
        EXPECT_EQ(ui.Texts().last(), u(c.question));
        EXPECT_EQ(ui.Boxes().last().type, unsigned(MB_YESNO | MB_ICONQUESTION)) << "Yes/No, Yes the default";
        EXPECT_EQ(file.Cell(QStringLiteral("Games"), 5001, QStringLiteral("ResultWon")), QStringLiteral("3"));
        EXPECT_EQ(file.Cell(QStringLiteral("TeamMatches"), 1001, QStringLiteral("Table1")), QStringLiteral("3"));

        ui.Answer(IDYES, Expect::Text(u(c.question)));
        EXPECT_EQ(edits.TakeBack(c.games), c.games);
        EXPECT_EQ(file.Cell(QStringLiteral("TeamMatches"), 1001, QStringLiteral("IfNull(Table1, '-')")),
                  QStringLiteral("-"));
        EXPECT_EQ(file.Cell(QStringLiteral("Games"), 5001, QStringLiteral("IfNull(ResultWon, '-')")),
                  QStringLiteral("-"));
        ui.VerifyAllUsed();
    }
    zortest::ResetSettings();
}

namespace {

// The queries a connection runs while it lives whose SQL (values filled in)
// matches each pattern: what a store reads, counted through SQLite's trace
// (one trace per connection, so one counter for all patterns).
class QueriesMatching
{
public:
    QueriesMatching(CDaoDatabase* db, const QStringList& patterns) : m_db(db->GetConnection().Handle())
    {
        for (const QString& p : patterns)
            m_patterns.append(QRegularExpression(p));
        m_counts.fill(0, patterns.size());
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &QueriesMatching::onStatement, this);
    }
    ~QueriesMatching() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    QueriesMatching(const QueriesMatching&) = delete;
    QueriesMatching& operator=(const QueriesMatching&) = delete;

    int Count(int pattern) const { return m_counts.at(pattern); }

private:
    static int onStatement(unsigned, void* self, void* stmt, void*)
    {
        auto* me = static_cast<QueriesMatching*>(self);
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
        const QString text = QString::fromUtf8(sql);
        sqlite3_free(sql);
        for (int i = 0; i < me->m_patterns.size(); ++i)
            if (me->m_patterns.at(i).match(text).hasMatch())
                ++me->m_counts[i];
        return 0;
    }

    sqlite3* m_db;
    QList<QRegularExpression> m_patterns;
    QList<int> m_counts;
};

}  // namespace

TEST_F(ListCalls, ATypedResultReadsItsGameOnceBeforeAndOnceUnderTheWriteLock)
{
    // Game 3001 is the last open game of group 3: the store also finishes the group.
    onTable(3001, 1);
    ShownGame shown;
    shown.id = 3001;
    shown.table1 = 1;
    // 0: a set opened over the games on the game's ID (the dao's own re-read
    // of a row it edits is part of that edit and not counted); 1: a set over
    // the games of the group (the finished messages need one look-up of the group).
    QueriesMatching reads(file->Doc().GetDatabase(),
                          {QStringLiteral(R"re(^SELECT .* FROM "(Games|Games2|GamesEx)" WHERE "\1"\."ID" = 3001$)re"),
                           QStringLiteral(R"re(^SELECT .* FROM "(Games|Games2|GamesEx)" WHERE .*"SubCompID" = 13)re")});
    ui.ExpectBox(Expect::Text(u("Gruppe 3 des Wettbewerbs Herren A ist abgeschlossen.")));
    EXPECT_EQ(CCurrentListEdits(&file->Doc()).EnterResult(3001, QStringLiteral("3:1"), kSets31, &shown),
              CCurrentListEdits::Edit::Stored);
    // Once to check and parse what was typed, once under the write lock to compare with the row shown and write.
    EXPECT_EQ(reads.Count(0), 2);
    EXPECT_EQ(reads.Count(1), 0);
    EXPECT_EQ(file->Game(3001, QStringLiteral("ResultWon || ':' || ResultLost || ':' || IfNull(Table1, '-')")),
              QStringLiteral("3:1:-"));
    EXPECT_EQ(tableHolder(1), QString());
}
