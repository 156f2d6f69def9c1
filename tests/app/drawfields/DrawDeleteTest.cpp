// Deleting a draw (all or nothing, scheduled games kept as shells) and
// carrying results over to the new games of the same pairings.

#include "DrawTestUtil.h"

#include "foundation/sets/MatchesSet.h"

using namespace drawtest;

namespace {

// The entries 101 to 106 of competition 1 the games name.
const char* const kEntries = R"(
INSERT INTO CompPlayers (ID, Name, CompID) VALUES
  (101, 'A', 1), (102, 'B', 1), (103, 'C', 1), (104, 'D', 1), (105, 'E', 1), (106, 'F', 1);
)";

// Competition 1 with two groups; games 1001 and 1003 are scheduled, 1002
// is on table 5.

const char* const kTwoGroups = R"(
UPDATE Competitions SET GroupCnt = 2, Status = 2 WHERE ID = 1;
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, Status, PrevGrpSize) VALUES
  (11, 'Gruppe 1', 1, 1, 2, 4), (12, 'Gruppe 2', 1, 2, 2, 4);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, StartTime, PlannedTable1, Table1) VALUES
  (1001, 11, 1, 1, 101, 102, 3, 1, 46000.5, 4, NULL),
  (1002, 11, 1, 2, 103, 104, NULL, NULL, NULL, NULL, 5),
  (1003, 12, 1, 1, 105, 106, NULL, NULL, 46000.75, 2, NULL);
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (5, 1002, 0, 0);
)";

class DrawDeleteTest : public DrawTest
{
protected:
    // The order of the pieces matters: WriteTo puts the competition row in first, kTwoGroups then
    // updates that row, and extra comes last so that a test can change games already inserted.
    std::unique_ptr<CZorDoc> OpenGroups(const QString& extra = QString())
    {
        DrawFile f;
        f.Sql(QString::fromLatin1(kEntries) + QString::fromLatin1(kTwoGroups) + extra);
        return OpenWith(f);
    }
    QString Raw(const QString& sql) { return zortest::QueryRawText(path, sql); }
    QString Count(const char* table)
    {
        return Raw(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    }
    // fields is an SQL expression, not just a column name. In SQL a null operand makes a whole ||
    // chain null, so callers wrap columns that may be empty in COALESCE.
    QString Game(long id, const char* fields)
    {
        return Raw(
            QStringLiteral("SELECT %1 FROM Games WHERE ID = %2").arg(QLatin1String(fields), QString::number(id)));
    }
};

// With false as first argument even the scheduled games 1001 and 1003 go. The empty filter covers
// both groups, and the competition's group count and status become null.
TEST_F(DrawDeleteTest, WithoutKeepingEverythingGoes)
{
    auto doc = OpenGroups();
    ASSERT_TRUE(doc);
    TestField field(doc.get(), 8);
    ASSERT_TRUE(field.Open(1, nullptr));
    field.DeleteDraw(false, QString());
    EXPECT_EQ(Count("Games"), QStringLiteral("0"));
    EXPECT_EQ(Count("SubCompetitions"), QStringLiteral("0"));
    EXPECT_EQ(Raw(QStringLiteral("SELECT COALESCE(GroupCnt, 'null') || ',' || COALESCE(Status, 'null') "
                                 "FROM Competitions WHERE ID = 1")),
              QStringLiteral("null,null"));
    // The table of a deleted game is free again.
    EXPECT_EQ(Raw(QStringLiteral("SELECT COALESCE(MatchID, 'free') FROM Tables WHERE TableNum = 5")),
              QStringLiteral("free"));
}

// The start time decides what stays, not the table: 1002 is on table 5 but has no StartTime, so it
// goes in the first case and stays in the second, where extra gives it one. The shell text ---1141
// reads as three nulls (both sides and ResultWon), round 1, match 1, planned table 4, and 1 for a
// start time that is set.
TEST_F(DrawDeleteTest, KeepingScheduledGamesKeepsSubCompetitionsAndGroupCount)
{
    const struct
    {
        const char* what;
        const char* extra;
        const char* games;
    } cases[] = {
        {"some scheduled", "", "1001,1003"},
        {"all scheduled", "UPDATE Games SET StartTime = 46001 WHERE ID = 1002;", "1001,1002,1003"},
    };
    for (const auto& c : cases) {
        auto doc = OpenGroups(QString::fromLatin1(c.extra));
        ASSERT_TRUE(doc);
        TestField field(doc.get(), 8);
        ASSERT_TRUE(field.Open(1, nullptr));
        field.DeleteDraw(true, QString());
        EXPECT_EQ(Raw(QStringLiteral("SELECT GROUP_CONCAT(ID) FROM (SELECT ID FROM Games ORDER BY ID)")),
                  QString::fromLatin1(c.games))
            << c.what;
        EXPECT_EQ(Count("SubCompetitions"), QStringLiteral("2")) << c.what;
        EXPECT_EQ(Raw(QStringLiteral("SELECT COUNT(*) FROM SubCompetitions WHERE Status Is Null And "
                                     "PrevGrpSize Is Null")),
                  QStringLiteral("2"))
            << c.what;
        // GroupCnt keeps its 2 while Status is cleared, in contrast to a full delete, where both
        // become null. No WHERE is needed, as the file holds one competition.
        EXPECT_EQ(Raw(QStringLiteral("SELECT GroupCnt || ',' || COALESCE(Status, 'null') FROM Competitions")),
                  QStringLiteral("2,null"))
            << c.what;
        // A kept game is an empty shell in its slot of the time plan.
        EXPECT_EQ(Game(1001, "COALESCE(RefID1, '-') || COALESCE(RefID2, '-') || COALESCE(ResultWon, '-') || "
                             "Round || MatchNum || PlannedTable1 || (StartTime Is Not Null)"),
                  QStringLiteral("---1141"))
            << c.what;
        doc.reset();
        // Each pass inserts the same IDs again, so the next one needs a new file; OpenWith writes
        // to whatever path names at that moment.
        path = zortest::NewTournamentFile();
    }
}

// The filter is an SQL condition on SubCompetitions. Group 2 is sub-competition 12, so that row
// goes with its game 1003, while 11 keeps 1001 and 1002 although the first argument is false.
TEST_F(DrawDeleteTest, AFilterNarrowsTheSubCompetitions)
{
    auto doc = OpenGroups();
    ASSERT_TRUE(doc);
    TestField field(doc.get(), 8);
    ASSERT_TRUE(field.Open(1, nullptr));
    field.DeleteDraw(false, QStringLiteral("GroupNum = 2"));
    EXPECT_EQ(Raw(QStringLiteral("SELECT GROUP_CONCAT(ID) FROM SubCompetitions")), QStringLiteral("11"));
    EXPECT_EQ(Raw(QStringLiteral("SELECT GROUP_CONCAT(ID) FROM (SELECT ID FROM Games ORDER BY ID)")),
              QStringLiteral("1001,1002"));
}

// Old games of sub-competition 11: 2001 played, 2002 a bye, 2004 played
// and printed, 2003 the game the winners go to; 2006 feeds 1999.
const char* const kOldGames = R"(
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum) VALUES (11, 'Hauptfeld', 1, 1);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, ResultWon, ResultLost,
                   Set1Won, Set1Lost, Set2Won, Set2Lost, Set3Won, Set3Lost, Set4Won, Set4Lost, Printed, Priority) VALUES
  (2001, 11, 1, 1, 101, 102, 2003, 3, 1, 11, 5, 9, 11, 11, 7, 11, 3, -1, 5),
  (2002, 11, 1, 3, 103, 104, 2005, 3, 2, 11, 1, 11, 2, 5, 11, 4, 11, -1, 6),
  (2003, 11, 2, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (2004, 11, 1, 2, NULL, NULL, 2003, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (2005, 11, 2, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (1999, 11, 2, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (2006, 11, 1, 4, NULL, NULL, 1999, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
)";

// The steps have to run in this order: save the old games, write the new pairings over them with
// raw SQL, then restore from the list in memory. By then the old results are gone from the file,
// so the scores read at the end come from saved or were set for a bye. Each pass opens its own
// set, so the second one reads the new pairings.
TEST_F(DrawDeleteTest, ARestoredPairGetsItsResultMirroredWhenTheSidesAreExchanged)
{
    DrawFile f;
    f.Sql(QString::fromLatin1(kEntries) + QString::fromLatin1(kOldGames));
    auto doc = OpenWith(f);
    ASSERT_TRUE(doc);
    TestField field(doc.get(), 8);
    ASSERT_TRUE(field.Open(1, nullptr));

    QList<MatchParam> saved;
    {
        CMatchesSet games(doc.get(), doc->GetDatabase());
        games.m_strSort = QStringLiteral("ID");
        games.m_strFilter = QStringLiteral("SubCompID = 11");
        games.Open();
        field.Games().SaveMatches(games, saved);
    }
    // Only games with both sides are kept while none had a start time.
    ASSERT_EQ(saved.size(), 2);
    EXPECT_FALSE(field.Games().HadStartTimes());

    // The new draw: 101-102 the other way round, 103-104 in another slot,
    // a bye for 105, two jokers in 2006.
    zortest::ExecRaw(path,
                     QStringLiteral("UPDATE Games SET RefID1 = 102, RefID2 = 101 WHERE ID = 2001;"
                                    "UPDATE Games SET RefID1 = 105, RefID2 = -1 WHERE ID = 2002;"
                                    "UPDATE Games SET RefID1 = 103, RefID2 = 104 WHERE ID = 2004;"
                                    "UPDATE Games SET RefID1 = -1, RefID2 = -1 WHERE ID = 2006;"
                                    "UPDATE Games SET ResultWon = NULL, ResultLost = NULL, Printed = 0, Priority = 0, "
                                    "Set1Won = NULL, Set1Lost = NULL, Set2Won = NULL, Set2Lost = NULL, Set3Won = NULL, "
                                    "Set3Lost = NULL, Set4Won = NULL, Set4Lost = NULL;"));
    {
        CMatchesSet games(doc.get(), doc->GetDatabase());
        games.m_strSort = QStringLiteral("ID");
        games.m_strFilter = QStringLiteral("SubCompID = 11");
        games.Open();
        field.Games().RestoreSavedMatches(games, saved, false);
    }
    // Yields the result, sets 1 and 2 as won:lost, just the won points of set 3, then the printed
    // mark and the priority.
    const char* scores = "ResultWon || ':' || ResultLost || ' ' || Set1Won || ':' || Set1Lost || ' ' || Set2Won || "
                         "':' || Set2Lost || ' ' || COALESCE(Set3Won, '-') || ' p' || Printed || ' #' || Priority";
    // Saved as 101 against 102 with 3:1, 11:5, 9:11 and 11:7. The sides are now 102 and 101, so
    // the scores turn round to 1:3, 5:11, 11:9 and 7 for set 3. Priority 5 is carried over, the
    // printed mark -1 is not.
    EXPECT_EQ(Game(2001, scores), QStringLiteral("1:3 5:11 11:9 7 p0 #5"));
    // Same order in another slot: the result, not the printed mark.
    EXPECT_EQ(Game(2004, scores), QStringLiteral("3:2 11:1 11:2 5 p0 #6"));
    // The bye: the entry wins at once and moves on.
    EXPECT_EQ(Game(2002, "RefID1 || ',' || COALESCE(RefID2, '') || ' ' || ResultWon || ':' || ResultLost"),
              QStringLiteral("105, 3:0"));
    // An odd MatchNum feeds the first side of the next game here, an even one the second. 2002 is
    // match 3, so 105 lands in RefID1. For 2003 below, 101 comes from match 1, which it won as
    // second side by 1:3, and 103 from match 2 with 3:2.
    EXPECT_EQ(Game(2005, "COALESCE(RefID1, '') || ',' || COALESCE(RefID2, '')"), QStringLiteral("105,"));
    // The winners of the restored games reached their next game.
    EXPECT_EQ(Game(2003, "COALESCE(RefID1, '') || ',' || COALESCE(RefID2, '')"), QStringLiteral("101,103"));
    // Two jokers: 0:0 with both sides empty, and a joker moves on.
    EXPECT_EQ(Game(2006, "COALESCE(RefID1, '') || ',' || COALESCE(RefID2, '') || ' ' || ResultWon || ':' || "
                         "ResultLost"),
              QStringLiteral(", 0:0"));
    // 2006 is match 4, so its joker, -1, arrives as the second side and the first stays empty.
    EXPECT_EQ(Game(1999, "COALESCE(RefID1, '') || ',' || COALESCE(RefID2, '')"), QStringLiteral(",-1"));
}

// Without sameRound the round is ignored and the first hit in list order wins: 3-4 finds index 1,
// saved as 4-3, before index 2. With it, round 3 leads to index 2 and round 1 to -1, because
// neither of those two games was in round 1. 1-3 finds nothing, since both sides must come from
// the same game.
TEST(SavedMatchSearch, PairsInEitherOrderAndSlots)
{
    QList<MatchParam> saved(3);
    saved[0].side1 = 1, saved[0].side2 = 2, saved[0].round = 1, saved[0].matchNum = 1;
    saved[1].side1 = 4, saved[1].side2 = 3, saved[1].round = 2, saved[1].matchNum = 1;
    saved[2].side1 = 3, saved[2].side2 = 4, saved[2].round = 3, saved[2].matchNum = 2;
    const struct
    {
        long a, b;
        bool sameRound;
        int round;
        int found;
    } cases[] = {{1, 2, false, 9, 0}, {2, 1, false, 9, 0}, {3, 4, false, 0, 1},
                 {3, 4, true, 3, 2},  {3, 4, true, 1, -1}, {1, 3, false, 1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(CDrawGames::FindSavedMatchByPair(c.a, c.b, saved, c.sameRound, c.round), c.found)
            << c.a << "-" << c.b;
    // The arguments are round and match number; round 2 was saved with match 1 only, so the second
    // search fails.
    EXPECT_EQ(CDrawGames::FindSavedMatchBySlot(3, 2, saved), 2);
    EXPECT_EQ(CDrawGames::FindSavedMatchBySlot(2, 2, saved), -1);
}

}  // namespace
