// Tables and busy players: free and blocked tables, the random choice of a
// free table, the release of a match's tables with its players' busy
// counters, and the busy check of a player entered twice.

#include "MatchAdminTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/sets/MatchesSet.h"
#include "runtime/Random.h"
#include "support/RawSql.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

using namespace matest;

namespace {

// Tables 1-8: 3, 5 and 8 free; 1 and 6 taken by games; 2 and 7 blocked
// (7 also free of games); 4 taken and blocked.
const char* const kTables = R"(
INSERT INTO Games (ID, Round, MatchNum) VALUES (9001, 1, 1), (9002, 1, 2), (9003, 1, 3);
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES
  (1, 9001, 0, 0), (2, NULL, -1, 0), (3, NULL, 0, 0), (4, 9002, -1, 0),
  (5, NULL, 0, 0), (6, 9003, 0, 0), (7, NULL, -1, 0), (8, NULL, 0, 0);
)";

// Persons 1-4 in two singles entries 101 and 102 playing game 1001 on table
// 3; person 5 is a namesake of person 1 (same name, first name and club),
// person 6 another namesake with its own entry.
const char* const kPlayers = R"(
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau'), (8, 'SV Auental');
INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES
  (1, 'Maier', 'Anna', 7, 1), (2, 'Huber', 'Berta', 7, 1), (3, 'Maier', 'Anna', 8, 0),
  (5, 'Maier', 'Anna', 7, 0), (6, 'Maier', 'Anna', 7, 0);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) VALUES (1, 'Damen', 'Damen', 0, 3, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (11, 'Hauptfeld', 1, 1, 4, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1) VALUES (101, 'A', 1, 11, 1), (102, 'B', 1, 11, 2),
  (103, 'C', 1, 11, 3), (105, 'A2', 1, 11, 5), (106, 'A3', 1, 11, 6);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Table1) VALUES
  (1001, 11, 1, 1, 101, 102, 3), (1002, 11, 1, 2, 103, NULL, NULL);
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (3, 1001, 0, 0), (4, NULL, 0, 0);
)";

// The search is strictly after the given number, which need not be a free table itself: 3 and 4
// both lead to 5. It does not wrap round, so 8 and 100 give 0, the answer for no table. Starting
// from 0 finds the first free one.
TEST(Tables, NextFreeTableSkipsTakenAndBlockedTables)
{
    MatchFile file(QStringLiteral("tables_next"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kTables));
    CMatchesAdmin admin(&file.Doc());
    const std::pair<int, int> cases[] = {{0, 3}, {3, 5}, {4, 5}, {5, 8}, {8, 0}, {100, 0}};
    for (const auto& [after, expected] : cases)
        EXPECT_EQ(admin.Tables().GetNextFreeTable(after), expected) << "after " << after;
}

// The two questions are independent, so a caller looking for a usable table needs both answers.
// Table 2 has no game but is blocked (true, true), and table 4 has a game and is blocked (false,
// true). Table 9 has no row and answers false to both, so "not blocked" does not prove that a
// table exists.
TEST(Tables, FreeMeansWithoutGameAndBlockedIsItsOwnQuestion)
{
    MatchFile file(QStringLiteral("tables_state"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kTables));
    CMatchesAdmin admin(&file.Doc());
    struct Case
    {
        int table;
        bool free;
        bool blocked;
    };
    const Case cases[] = {{1, false, false}, {2, true, true}, {3, true, false},
                          {4, false, true},  {7, true, true}, {9, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(admin.Tables().IsTableFree(c.table), c.free) << "table " << c.table;
        EXPECT_EQ(admin.Tables().IsTableBlocked(c.table), c.blocked) << "table " << c.table;
    }
}

TEST(Tables, RandomTableIsAlwaysFreeAndReplayableWithASeed)
{
    MatchFile file(QStringLiteral("tables_random"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kTables));
    CMatchesAdmin admin(&file.Doc());
    const std::set<int> free{3, 5, 8};
    std::vector<std::pair<int, int>> first;
    // The fixed seed makes the 40 draws the same on every run, so the later check that all three
    // tables turn up cannot fail by chance.
    zor::SRand(4711);
    for (int i = 0; i < 40; ++i) {
        // -1 is neither a table nor the 0 for "none", so the checks on next only hold if the call
        // really writes it.
        int next = -1;
        const int table = admin.Tables().GetRandomFreeTable(1, &next);
        EXPECT_TRUE(free.count(table)) << table;
        first.emplace_back(table, next);
    }
    std::set<int> seen;
    for (const auto& [table, next] : first) {
        seen.insert(table);
        // The second value is the free table following the drawn one: 5 after 3, 8 after 5, and 0
        // after 8 because nothing follows.
        EXPECT_EQ(next, table == 3 ? 5 : table == 5 ? 8 : 0);
    }
    EXPECT_EQ(seen, free) << "every free table is reachable";

    // Seeding again must replay both the table and its follower. This holds only while the choice
    // depends on nothing but this generator and the state of the tables.
    zor::SRand(4711);
    for (const auto& expected : first) {
        int next = -1;
        const int table = admin.Tables().GetRandomFreeTable(1, &next);
        EXPECT_EQ(std::make_pair(table, next), expected);
    }
}

// The sorted free list is 1, 2, 4, 6, 9. Index 0 gives the pair 1 and 2, index 2 gives 4 and 6,
// and index 4 would give 9 without a partner. Partners are neighbours in this list, not
// consecutive numbers, as 4 and 6 show.
TEST(Tables, TwoTablesPerMatchStartOnAnEvenIndexOfTheFreeList)
{
    // Five free tables: a start at index 0 or 2 only, never the fifth table.
    MatchFile file(
        QStringLiteral("tables_pairs"), TOURNEY_KIND_INDIVIDUAL,
        QStringLiteral("INSERT INTO Tables (TableNum, Blocked) VALUES (1, 0), (2, 0), (4, 0), (6, 0), (9, 0), "
                       "(3, -1);"));
    CMatchesAdmin admin(&file.Doc());
    zor::SRand(1);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 60; ++i) {
        int next = 0;
        const int table = admin.Tables().GetRandomFreeTable(2, &next);
        seen.insert({table, next});
    }
    // The set is compared exactly, so an overlapping pair such as 2 and 4 fails, and so does a
    // start that never comes up in the 60 draws.
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{1, 2}, {4, 6}}));
}

TEST(Tables, RandomChoiceOfTheOnlyOrNoFreeTable)
{
    MatchFile one(QStringLiteral("tables_one"), TOURNEY_KIND_INDIVIDUAL,
                  QStringLiteral("INSERT INTO Tables (TableNum, Blocked) VALUES (5, 0), (6, -1);"));
    CMatchesAdmin admin(&one.Doc());
    int next = -1;
    // Two tables are asked for and only one is free: the call still returns 5 and reports the
    // shortage through next being 0. A caller needing two tables has to look at next, not just at
    // the result.
    EXPECT_EQ(admin.Tables().GetRandomFreeTable(2, &next), 5);
    EXPECT_EQ(next, 0);

    // Each table is ruled out for a different reason: 5 has a game, 6 is only blocked.
    MatchFile none(QStringLiteral("tables_none"), TOURNEY_KIND_INDIVIDUAL,
                   QStringLiteral("INSERT INTO Games (ID, Round, MatchNum) VALUES (1, 1, 1);"
                                  "INSERT INTO Tables (TableNum, MatchID, Blocked) VALUES (5, 1, 0), (6, NULL, -1);"));
    CMatchesAdmin empty(&none.Doc());
    // Reset, because the 0 left by the earlier call would otherwise satisfy the check below.
    next = -1;
    EXPECT_EQ(empty.Tables().GetRandomFreeTable(1, &next), 0);
    EXPECT_EQ(next, 0);
    EXPECT_EQ(empty.Tables().GetNextFreeTable(0), 0);
}

TEST(Tables, ReleaseFreesTheTableAndBusyCountersReturnToZero)
{
    MatchFile file(QStringLiteral("tables_release"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kPlayers));
    CMatchesAdmin admin(&file.Doc());
    // The arguments are the first table, the second table (0 for none) and the match. The match
    // leads through its entries 101 and 102 to persons 1 and 2, whose Active counters both start
    // at 1.
    admin.Tables().DeallocateTables(3, 0, 1001);
    // An empty Table1 reads as an empty string, so the match no longer names a table either.
    EXPECT_EQ(file.Game(1001, QStringLiteral("Table1")), QString());
    EXPECT_TRUE(admin.Tables().IsTableFree(3));
    EXPECT_EQ(file.Cell(QStringLiteral("Persons"), 1, QStringLiteral("Active")), QStringLiteral("0"));
    EXPECT_EQ(file.Cell(QStringLiteral("Persons"), 2, QStringLiteral("Active")), QStringLiteral("0"));

    // A second release never drives a counter below 0.
    admin.Tables().DeallocateTables(3, 0, 1001);
    EXPECT_EQ(file.Cell(QStringLiteral("Persons"), 1, QStringLiteral("Active")), QStringLiteral("0"));
    EXPECT_EQ(file.Cell(QStringLiteral("Persons"), 2, QStringLiteral("Active")), QStringLiteral("0"));
}

// This overload works on a row the caller already has open. It has to keep that row in step with
// the release, or the caller's next Update could bring old values back.
TEST(Tables, ReleaseOnTheCallersRowLetsTheCallerGoOnEditingIt)
{
    MatchFile file(QStringLiteral("tables_row"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kPlayers));
    CMatchesAdmin admin(&file.Doc());
    CMatchesSet row(&file.Doc(), file.Doc().GetDatabase());
    // The row is deliberately placed on a different match than the one to be released.
    row.m_strFilter = QStringLiteral("ID = 1002");
    row.Open();
    ASSERT_FALSE(row.IsEOF());
    admin.Tables().DeallocateTables(3, 0, 1001, row);  // not the row of match 1001: nothing
    // Table 3 is still taken, so a row that does not match the id stops the release altogether
    // instead of being passed over.
    EXPECT_FALSE(admin.Tables().IsTableFree(3));

    row.m_strFilter = QStringLiteral("ID = 1001");
    // The same set object is moved to match 1001 by querying again with the new filter.
    row.Requery();
    ASSERT_FALSE(row.IsEOF());
    admin.Tables().DeallocateTables(3, 0, 1001, row);
    EXPECT_TRUE(admin.Tables().IsTableFree(3));
    EXPECT_TRUE(row.IsFieldNull(&row.m_Table1)) << "the caller's row shows the release";
    EXPECT_EQ(file.Cell(QStringLiteral("Persons"), 1, QStringLiteral("Active")), QStringLiteral("0"));
    // The caller's row is still current: its next edit is stored.
    row.Edit();
    ASSERT_TRUE(row.IsEditing());
    row.SetValue(row.m_Priority, long(7));
    row.Update();
    EXPECT_EQ(file.Game(1001, QStringLiteral("Priority")), QStringLiteral("7"));
    // Storing the priority must not write the former table 3 back into the match.
    EXPECT_EQ(file.Game(1001, QStringLiteral("Table1")), QString());
}

TEST(Tables, ReleaseLeavesATableGivenToAnotherMatchAlone)
{
    MatchFile file(QStringLiteral("tables_other"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kPlayers));
    // Table 3 now belongs to match 1002, while match 1001 still names it in Table1.
    file.Sql(QStringLiteral("UPDATE Tables SET MatchID = 1002 WHERE TableNum = 3;"));
    CMatchesAdmin admin(&file.Doc());
    admin.Tables().DeallocateTables(3, 0, 1001);
    EXPECT_FALSE(admin.Tables().IsTableFree(3));
    // Only the link from the table is kept. Match 1001 still gives up its Table1 and its players'
    // counters still go down, so the release treats the two sides separately.
    EXPECT_EQ(zortest::QueryRawText(file.Path(), QStringLiteral("SELECT MatchID FROM Tables WHERE TableNum = 3")),
              QStringLiteral("1002"));
    EXPECT_EQ(file.Game(1001, QStringLiteral("Table1")), QString());
    EXPECT_EQ(file.Cell(QStringLiteral("Persons"), 1, QStringLiteral("Active")), QStringLiteral("0"));
}

TEST(Tables, ReleaseOfAnUnknownMatchChangesNothing)
{
    // Table 4 ends up with a MatchID for which there is no row in Games.
    MatchFile file(QStringLiteral("tables_unknown"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kPlayers));
    // The table still names a match another computer deleted.
    file.Sql(QStringLiteral("INSERT INTO Games (ID, Round, MatchNum) VALUES (4711, 1, 3);"
                            "UPDATE Tables SET MatchID = 4711 WHERE TableNum = 4;"
                            "DELETE FROM Games WHERE ID = 4711;"));
    CMatchesAdmin admin(&file.Doc());
    admin.Tables().DeallocateTables(4, 0, 4711);
    // With no match to go by, the release does not clear the table on the table number alone, and
    // it stays taken.
    EXPECT_FALSE(admin.Tables().IsTableFree(4));
}

TEST(Tables, TeamMatchOnTwoTablesReleasesBoth)
{
    // In a team file the entries' PartID1 points to Teams, so the busy counters are those of the
    // teams and not of persons.
    MatchFile file(QStringLiteral("tables_team"), TOURNEY_KIND_TEAM, QStringLiteral(R"(
INSERT INTO Clubs (ID, Name) VALUES (1, 'TTC A'), (2, 'TTC B');
INSERT INTO Teams (ID, Name, ClubID, Active) VALUES (1, 'TTC A', 1, 1), (2, 'TTC B', 2, 1);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) VALUES (1, 'Herren', 'Herren', 1, 3, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (11, 'Gruppe', 1, 1, 2, 1);
INSERT INTO CompTeams (ID, Name, CompID, SubCompID, PartID1) VALUES (101, 'TTC A', 1, 11, 1), (102, 'TTC B', 1, 11, 2);
INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Table1, Table2) VALUES (1001, 11, 1, 1, 101, 102, 5, 6);
INSERT INTO Tables (TableNum, MatchID, Blocked) VALUES (5, 1001, 0), (6, 1001, 0);
)"));
    CMatchesAdmin admin(&file.Doc());
    // The caller names only the first table: the match's second one is freed too.
    admin.Tables().DeallocateTables(5, 0, 1001);
    EXPECT_TRUE(admin.Tables().IsTableFree(5));
    EXPECT_TRUE(admin.Tables().IsTableFree(6));
    EXPECT_EQ(file.Game(1001, QStringLiteral("Table1")), QString());
    // The second table is found through the match's own Table2, as the call passed 0 for it.
    EXPECT_EQ(file.Game(1001, QStringLiteral("Table2")), QString());
    EXPECT_EQ(file.Cell(QStringLiteral("Teams"), 1, QStringLiteral("Active")), QStringLiteral("0"));
    EXPECT_EQ(file.Cell(QStringLiteral("Teams"), 2, QStringLiteral("Active")), QStringLiteral("0"));
}

// Game 1001 is played by persons 1 and 2. Persons 5 and 6 share name, first name and club with
// person 1, while person 3 belongs to another club and so does not count as the same player.
TEST(Tables, PlayerEnteredTwiceIsBusyWhenAnyNamesakeRowIs)
{
    struct Case
    {
        const char* name;
        const char* activeSql;
        // 1 means that no other row of the players is busy, 0 that one is. The players' own rows
        // are Active = 1 in the fixture, and the first case still expects 1, so they are left out
        // of the check.
        int expected;
    };
    // With person 6 busy and person 5 idle the answer is 0, so the search may not stop at the
    // first namesake. Active = 2 counts as busy just like 1.
    const Case cases[] = {
        {"nobody else busy", "", 1},
        {"namesake of another club busy", "UPDATE Persons SET Active = 1 WHERE ID = 3;", 1},
        {"the first namesake busy", "UPDATE Persons SET Active = 1 WHERE ID = 5;", 0},
        {"only the later namesake busy", "UPDATE Persons SET Active = 2 WHERE ID = 6;", 0},
        {"names compare without case, as the file's criteria do",
         "UPDATE Persons SET Name = 'MAIER', Active = 1 WHERE ID = 6;", 0},
    };
    for (const Case& c : cases) {
        // A new file for each case, so that no busy counter carries over from the one before.
        MatchFile file(QStringLiteral("tables_multi"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kPlayers));
        file.Sql(QLatin1String(c.activeSql));
        CMatchesAdmin admin(&file.Doc());
        EXPECT_EQ(admin.Tables().CheckMultiStartNotActive(1001), c.expected) << c.name;
    }
}

TEST(Tables, NamesWithQuotesAreComparedNotQueried)
{
    MatchFile file(QStringLiteral("tables_quote"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kPlayers));
    // With the doubled quotes resolved, the stored name is O'Neil' Or '1'='1 for persons 1 and 5.
    // Pasted into a filter, it would end the literal early and turn the rest into a condition that
    // is true for every row.
    file.Sql(QStringLiteral("UPDATE Persons SET Name = 'O''Neil'' Or ''1''=''1' WHERE ID IN (1, 5);"
                            "UPDATE Persons SET Active = 1 WHERE ID = 5;"));
    CMatchesAdmin admin(&file.Doc());
    // Person 5 carries the same odd name and is busy, so it is still recognised as a namesake.
    EXPECT_EQ(admin.Tables().CheckMultiStartNotActive(1001), 0);
    file.Sql(QStringLiteral("UPDATE Persons SET Active = 0 WHERE ID = 5; UPDATE Persons SET Active = 1 WHERE ID = 6;"));
    // Person 6 is busy but still called Maier, so it is no longer a namesake of person 1. An
    // answer of 0 here would mean that the name had acted as a condition and matched rows it
    // should not.
    EXPECT_EQ(admin.Tables().CheckMultiStartNotActive(1001), 1);
}

}  // namespace
