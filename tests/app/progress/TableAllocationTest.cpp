// Table allocation: refusals with their messages, blocked and occupied
// tables with and without checks, the busy counters of singles and doubles,
// and the repair that rebuilds marks and counters from the games.

#include "ProgressTestUtil.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/MatchesExSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "progress/TableOccupationCheck.h"
#include "support/CommitCounter.h"
#include "support/ScriptedUiPort.h"
#include "stringids/progress.h"

#include <functional>

#include <gtest/gtest.h>

using namespace progresstest;
using zortest::Expect;

namespace {

// Tables 1-4: 2 blocked, 3 taken by game 1002; game 1001 a singles game
// (persons 1 and 2), game 1003 a doubles game (persons 3+4 against 5+6).
const char* const kFile = R"(
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');
INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES
  (1, 'A', 'a', 7, 0), (2, 'B', 'b', 7, 0), (3, 'C', 'c', 7, 0), (4, 'D', 'd', 7, 0), (5, 'E', 'e', 7, 0),
  (6, 'F', 'f', 7, 0), (7, 'G', 'g', 7, 1), (8, 'H', 'h', 7, 1);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, CompType) VALUES (1, 'Herren', 'Herren', 0, 3, 1, 0),
  (2, 'Doppel', 'Doppel', 0, 3, 1, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (11, 'Hauptfeld', 1, 1, 4, 1),
  (21, 'Hauptfeld', 2, 1, 2, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, PartID2) VALUES (101, 'A', 1, 11, 1, NULL), (102, 'B', 1, 11, 2, NULL),
  (107, 'G', 1, 11, 7, NULL), (108, 'H', 1, 11, 8, NULL), (201, 'CD', 2, 21, 3, 4), (202, 'EF', 2, 21, 5, 6);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Table1) VALUES
  (1001, 11, 1, 1, 101, 102, NULL), (1002, 11, 1, 2, 107, 108, 3), (1003, 21, 1, 1, 201, 202, NULL);
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (1, NULL, 0, 0), (2, NULL, -1, 0), (3, 1002, 0, 0), (4, NULL, 0, 0);
)";

// Busy counters in order of person ID, so in the fixture the n-th number belongs to person n.
// Persons 7 and 8 start at 1 because their game 1002 is at table 3.
QString Active(ProgressFile& file)
{
    return file.Text(QStringLiteral("SELECT group_concat(Active, ',') FROM (SELECT Active FROM Persons ORDER BY ID)"));
}

}  // namespace

TEST(TableAllocation, RefusalsBlockedAndOccupiedTablesWithAndWithoutChecks)
{
    struct Case
    {
        const char* what;
        // Table numbers are kept as text because the checking overload takes what the user typed;
        // the overload by game ID gets the first one converted with toLong() and a fixed 0 as the
        // second.
        const char* table1;
        const char* table2;
        bool byID;        // the overload by game identifier: no checks
        int answer;       // answer of the one box (0: none expected)
        const char* box;  // fragment of its text
        int result;
        const char* tableOfGame;
    };
    // The comparison of the two numbers comes before the look-up: 0 and 0 are reported as
    // identical, not as an invalid number. Text that is no number counts as 0, which is why x is
    // reported as '0'; its second number 4 keeps it from being caught as identical. The overload
    // by game ID passes over blocked and occupied tables without asking, but still refuses a table
    // that does not exist.
    const Case cases[] = {
        {"free table", "1", "0", false, 0, "", 1, "1"},
        {"equal numbers", "4", "4", false, IDOK, "Identische Tisch-Nummern: '4'", 0, ""},
        {"both numbers 0", "0", "0", false, IDOK, "Identische Tisch-Nummern: '0'", 0, ""},
        {"unknown table", "9", "", false, IDOK, "Ungültige Tisch-Nummer: '9'", 0, ""},
        {"typed text", "x", "4", false, IDOK, "Ungültige Tisch-Nummer: '0'", 0, ""},
        {"blocked table", "2", "", false, IDOK, "Tisch 2 ist gesperrt.", 0, ""},
        {"occupied table, no", "3", "", false, IDNO, "Tisch 3 ist bereits (oder noch) belegt.", 0, ""},
        {"occupied table, yes", "3", "", false, IDYES, "Tisch 3 ist bereits (oder noch) belegt.", 1, "3"},
        {"blocked table by game id", "2", "", true, 0, "", 1, "2"},
        {"occupied table by game id", "3", "", true, 0, "", 1, "3"},
        {"unknown table by game id", "9", "", true, IDOK, "Ungültige Tisch-Nummer: '9'", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressFile file(QStringLiteral("tables_alloc"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kFile));
        zortest::ScriptedUiPort ui;
        if (c.answer)
            ui.Answer(c.answer, Expect::Text(QString::fromUtf8(c.box)));
        CMatchesAdminEx admin(&file.Doc());
        int result = 0;
        if (c.byID) {
            result = admin.AllocateTables(QString::fromUtf8(c.table1).toLong(), 0, 1001);
        } else {
            CMatchesExSet game(&file.Doc(), file.Doc().GetDatabase());
            zor::matchadmin::OpenWhere(game, QStringLiteral("ID = 1001"));
            result = admin.AllocateTables(QString::fromUtf8(c.table1), QString::fromUtf8(c.table2), 1001, &game);
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(ui.Boxes().size(), c.answer ? 1 : 0);
        EXPECT_EQ(file.Game(1001, QStringLiteral("Table1")), QString::fromUtf8(c.tableOfGame));
        // After a success the table's mark names game 1001, even on table 3, where it replaces
        // that of 1002. Only the counters of persons 1 and 2 rise; 7 and 8 keep their 1, since
        // taking over their table does not lower them.
        if (c.result) {
            EXPECT_EQ(file.Text(QStringLiteral("SELECT MatchID FROM Tables WHERE TableNum = %1").arg(c.tableOfGame)),
                      QStringLiteral("1001"));
            EXPECT_EQ(Active(file), QStringLiteral("1,1,0,0,0,0,1,1"));
        } else {
            EXPECT_EQ(Active(file), QStringLiteral("0,0,0,0,0,0,1,1"));
        }
    }
}

TEST(TableAllocation, DoublesRaiseAllFourCountersAndTheRepairRebuildsMarksAndCounters)
{
    ProgressFile file(QStringLiteral("tables_repair"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kFile));
    CMatchesAdminEx admin(&file.Doc());
    // Game 1003 has two persons on each side, so one call raises four counters, persons 3 to 6,
    // from 0 to 1.
    ASSERT_EQ(admin.AllocateTables(4, 0, 1003), 1);
    EXPECT_EQ(Active(file), QStringLiteral("0,0,1,1,1,1,1,1"));
    // The 0 passed for the second table means none and must not be stored as a number.
    EXPECT_EQ(file.Game(1003, QStringLiteral("Table2")), QString());

    // Damage: wrong counters, a stale mark, a lost mark.
    file.Sql(QStringLiteral(
        "UPDATE Persons SET Active = 3 WHERE ID IN (1, 3); UPDATE Tables SET MatchID = 1001 WHERE TableNum = 1;"
        "UPDATE Tables SET MatchID = NULL WHERE TableNum = 4;"));
    // The games are the source for the rebuild: 1001 has no table, so table 1 loses its mark and
    // person 1 drops from 3 to 0; 1003 names table 4, so the mark returns and person 3 drops from
    // 3 to 1.
    admin.ReallocateAllTables();
    EXPECT_EQ(Active(file), QStringLiteral("0,0,1,1,1,1,1,1"));
    EXPECT_EQ(file.Text(QStringLiteral("SELECT group_concat(TableNum || ':' || IfNull(MatchID, '-'), ' ') FROM "
                                       "(SELECT * FROM Tables ORDER BY TableNum)")),
              QStringLiteral("1:- 2:- 3:1002 4:1003"));
}

// The repair a list's refresh asks for: sound marks and counters are left
// alone (no commit), each kind of damage is mended in one commit.
TEST(TableAllocation, TheRepairWritesOnlyWhatIsStale)
{
    // The damages are a counter too high for a player at a table (3 instead of 1), one too high
    // for a player at none (1 instead of 0), a mark that no game supports, and a mark lost though
    // game 1003 names the table.
    const struct
    {
        const char* damage;
        bool stale;
    } cases[] = {
        {"", false},
        {"UPDATE Persons SET Active = 3 WHERE ID = 3", true},
        {"UPDATE Persons SET Active = 1 WHERE ID = 2", true},
        {"UPDATE Tables SET MatchID = 1001 WHERE TableNum = 1", true},
        {"UPDATE Tables SET MatchID = NULL WHERE TableNum = 4", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        ProgressFile file(QStringLiteral("tables_stale"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kFile));
        CMatchesAdminEx admin(&file.Doc());
        ASSERT_EQ(admin.AllocateTables(4, 0, 1003), 1);
        const QString sound = Active(file);
        if (*c.damage)
            file.Sql(QString::fromUtf8(c.damage));
        // The check only reads: the repair after it must still find the damage and return true.
        EXPECT_EQ(admin.TableOccupationStale(), c.stale);
        // Created after the call and the damage, so that it counts the repair's own commits only.
        zortest::CommitCounter commits(file.Doc().GetDatabase());
        EXPECT_EQ(admin.RepairTableOccupation(), c.stale);
        EXPECT_EQ(commits.Commits(), c.stale ? 1 : 0);
        EXPECT_EQ(Active(file), sound);
        EXPECT_FALSE(admin.TableOccupationStale());
    }
}

// A repair that found everything sound skips the check until the file changes, whoever changes it.
TEST(TableAllocation, TheRepairChecksAgainAfterAnyChangeOfTheFile)
{
    // The damage is the same in both cases, only the way it is written differs: through the
    // document's own connection or through file.Sql(). A change noticed over only one of them
    // would leave the other case unrepaired.
    const struct
    {
        const char* name;
        bool ownConnection;
    } cases[] = {{"another computer", false}, {"this program", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressFile file(QStringLiteral("tables_again"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kFile));
        CMatchesAdminEx admin(&file.Doc());
        ASSERT_EQ(admin.AllocateTables(4, 0, 1003), 1);
        const QString sound = Active(file);
        // The first call finds everything sound; the second has seen no change since, and may skip
        // the check.
        EXPECT_FALSE(admin.RepairTableOccupation());
        EXPECT_FALSE(admin.RepairTableOccupation());
        const QString damage = QStringLiteral("UPDATE Persons SET Active = 3 WHERE ID = 3");
        if (c.ownConnection)
            file.Doc().GetDatabase()->GetConnection().Exec(damage);
        else
            file.Sql(damage);
        // The result remembered from the two calls above must no longer hold here, or the counter
        // 3 of person 3 would stay.
        EXPECT_TRUE(admin.RepairTableOccupation());
        EXPECT_EQ(Active(file), sound);
    }
}

TEST(TableAllocation, TeamMatchesKeepTheirSecondTable)
{
    const char* const teams = R"(
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');
INSERT INTO Teams (ID, Name, ClubID, Active) VALUES (1, 'A', 7, 0), (2, 'B', 7, 0);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, CompType) VALUES (1, 'Herren', 'Herren', 0, 3, 1, 3);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (11, 'Hauptfeld', 1, 1, 2, 1);
INSERT INTO CompTeams (ID, Name, CompID, SubCompID, PartID1) VALUES (101, 'A', 1, 11, 1), (102, 'B', 1, 11, 2);
INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES (1001, 11, 1, 1, 101, 102);
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (3, NULL, 0, 0), (4, NULL, 0, 0);
)";
    ProgressFile file(QStringLiteral("tables_team"), TOURNEY_KIND_TEAM, QLatin1String(teams));
    CMatchesAdminEx admin(&file.Doc());
    // In a team tournament the matches are in TeamMatches and the counters in Teams. A match at
    // two tables still raises each team's counter by one, not by two.
    ASSERT_EQ(admin.AllocateTables(3, 4, 1001), 1);
    EXPECT_EQ(file.Cell(QStringLiteral("TeamMatches"), 1001, QStringLiteral("Table1 || '/' || Table2")),
              QStringLiteral("3/4"));
    EXPECT_EQ(file.Text(QStringLiteral("SELECT group_concat(Active, ',') FROM Teams")), QStringLiteral("1,1"));
    // Both tables are given up first, so the second call starts from a match without tables.
    // Called again with 0 it must end with NULL in Table2, not with the 4 of the first call.
    admin.Tables().DeallocateTables(3, 4, 1001);
    ASSERT_EQ(admin.AllocateTables(3, 0, 1001), 1);
    EXPECT_EQ(file.Cell(QStringLiteral("TeamMatches"), 1001, QStringLiteral("IfNull(Table2, '-')")),
              QStringLiteral("-"));
}

TEST(TableAllocation, BusyPlayersAreAskedForBeforeTheCall)
{
    struct Case
    {
        const char* what;
        const char* change;
        int answer;        // 0: no question
        const char* name;  // the name asked about
        int result;
    };
    // A result of 1 means the call may go on, 0 that the user declined. Person 9 repeats name,
    // first name and club of person 1, whose MultiStart is set; the other entry's counter then
    // counts for person 1 too, and the question names "A, a" although person 1's own counter is 0.
    // The doubled quote is SQL's spelling of O'Neil, a name that has to survive the look-up.
    const Case cases[] = {
        {"nobody busy", "", 0, "", 1},
        {"opponent busy, yes", "UPDATE Persons SET Active = 1 WHERE ID = 2;", IDYES, "B, b", 1},
        {"opponent busy, no", "UPDATE Persons SET Active = 1 WHERE ID = 2;", IDNO, "B, b", 0},
        {"entered twice, busy under the other entry",
         "UPDATE Persons SET MultiStart = -1 WHERE ID = 1;"
         "INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES (9, 'A', 'a', 7, 1);",
         IDNO, "A, a", 0},
        {"entered twice, the other entry idle",
         "UPDATE Persons SET MultiStart = -1 WHERE ID = 1;"
         "INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES (9, 'A', 'a', 7, 0);",
         0, "", 1},
        {"a quote in the name",
         "UPDATE Persons SET MultiStart = -1, Name = 'O''Neil' WHERE ID = 1;"
         "INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES (9, 'O''Neil', 'a', 7, 1);",
         IDYES, "O'Neil", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressFile file(QStringLiteral("tables_busy"), TOURNEY_KIND_INDIVIDUAL,
                          QLatin1String(kFile) + QString::fromUtf8(c.change));
        zortest::ScriptedUiPort ui;
        if (c.answer)
            ui.Answer(c.answer, Expect::Id(IDS_PLAYER_ACTIVE_QUESTION));
        CMatchesExSet game(&file.Doc(), file.Doc().GetDatabase());
        zor::matchadmin::OpenWhere(game, QStringLiteral("ID = 1001"));
        CMatchesAdminEx admin(&file.Doc());
        EXPECT_EQ(admin.ConfirmParticipantsNotActive(&game), c.result);
        if (c.answer) {
            // value(0) yields an empty text if no box came, so the test fails here instead of
            // reading past the end of the list.
            EXPECT_TRUE(ui.Texts().value(0).contains(QString::fromUtf8(c.name))) << ui.Texts().value(0).toStdString();
        }
    }
}

// The games at tables as the current list without a filter reads them stand for the check's own scan of the
// games: after each kind of change both give the same answer, and the list's rows decide alone unless two
// games name one table (the reallocation's order decides) or the file changed after the list read them.
TEST(TableAllocation, TheCurrentListsRowsAnswerAsTheScanOfTheGames)
{
    using Admin = CMatchesAdminEx;
    // Changes after which games, marks and counters still agree are sound, those that leave them
    // at odds are stale. Putting person 1 into entry 107, for example, leaves person 7 with a
    // counter of 1 at no table and person 1 with 0 at table 3.
    const struct
    {
        const char* change;
        // The file stands for another computer, the admin for this program. The lambdas return
        // nothing because ASSERT_EQ needs a void function; when it fails, it leaves only the
        // lambda, and the case goes on.
        std::function<void(ProgressFile&, Admin&)> make;
        const char* afterRead;  // committed by another computer after the list read its rows
        bool stale;
        bool rowsDecide;
    } cases[] = {
        {"nothing", [](ProgressFile&, Admin&) {}, "", false, true},
        {"called", [](ProgressFile&, Admin& a) { ASSERT_EQ(a.AllocateTables(1, 0, 1001), 1); }, "", false, true},
        {"result entered",
         [](ProgressFile&, Admin& a) { ASSERT_EQ(a.StoreResult(1002, Score(3, 1)), Admin::EnterOutcome::Stored); }, "",
         false, true},
        {"result entered and removed",
         [](ProgressFile& f, Admin& a) {
             // Storing the result and then clearing it by SQL leaves the rest as StoreResult()
             // left it, and that state must still agree with the marks and counters.
             ASSERT_EQ(a.StoreResult(1002, Score(3, 1)), Admin::EnterOutcome::Stored);
             f.Sql(QStringLiteral("UPDATE Games SET ResultWon = NULL, ResultLost = NULL WHERE ID = 1002"));
         },
         "", false, true},
        {"moved to another table",
         [](ProgressFile&, Admin& a) {
             // The old table is given up before the new one is taken; afterwards table 3 has no
             // mark and the counters of persons 7 and 8 are back at 1.
             a.DeallocateTables(3, 0, 1002);
             ASSERT_EQ(a.AllocateTables(1, 0, 1002), 1);
         },
         "", false, true},
        {"another computer enters a result",
         [](ProgressFile& f, Admin&) {
             // All three places are brought into line by hand here: the game's table, the mark of
             // table 3 and the counters of both players. The cases further down change only one of
             // them.
             f.Sql(QStringLiteral("UPDATE Games SET Table1 = NULL, ResultWon = 3, ResultLost = 0 WHERE ID = 1002;"
                                  "UPDATE Tables SET MatchID = NULL WHERE TableNum = 3;"
                                  "UPDATE Persons SET Active = 0 WHERE ID IN (7, 8)"));
         },
         "", false, true},
        {"another computer calls without the mark",
         [](ProgressFile& f, Admin&) { f.Sql(QStringLiteral("UPDATE Games SET Table1 = 1 WHERE ID = 1001")); }, "",
         true, true},
        {"another computer leaves the mark behind",
         [](ProgressFile& f, Admin&) { f.Sql(QStringLiteral("UPDATE Games SET Table1 = NULL WHERE ID = 1002")); }, "",
         true, true},
        {"a second table not marked",
         [](ProgressFile& f, Admin&) { f.Sql(QStringLiteral("UPDATE Games SET Table2 = 1 WHERE ID = 1003")); }, "",
         true, true},
        {"a doubles partner's counter",
         [](ProgressFile& f, Admin&) { f.Sql(QStringLiteral("UPDATE Persons SET Active = 0 WHERE ID = 4")); }, "", true,
         true},
        {"a counter of a player at no table",
         [](ProgressFile& f, Admin&) { f.Sql(QStringLiteral("UPDATE Persons SET Active = 1 WHERE ID = 1")); }, "", true,
         true},
        {"another player in a side at a table",
         [](ProgressFile& f, Admin&) { f.Sql(QStringLiteral("UPDATE CompPlayers SET PartID1 = 1 WHERE ID = 107")); },
         "", true, true},
        {"two games at one table",
         [](ProgressFile& f, Admin&) { f.Sql(QStringLiteral("UPDATE Games SET Table1 = 3 WHERE ID = 1001")); }, "",
         true, false},
        {"a mark changed after the list read", [](ProgressFile&, Admin&) {},
         "UPDATE Tables SET MatchID = NULL WHERE TableNum = 4", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ProgressFile file(QStringLiteral("tables_rows"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kFile));
        CMatchesAdminEx admin(&file.Doc());
        ASSERT_EQ(admin.AllocateTables(4, 0, 1003), 1);
        c.make(file, admin);
        // The current list's read: every game with a table (its criteria without a filter).
        zor::dao::Connection& conn = file.Doc().GetDatabase()->GetConnection();
        // The key has to be taken before the rows are read. Taken afterwards, it would cover a
        // change committed during the reading, and outdated rows would pass for current ones.
        const zor::dao::ReadKey before = zor::dao::ReadKey::Of(conn);
        CMatchesExSet set(&file.Doc(), file.Doc().GetDatabase());
        zor::matchadmin::OpenWhere(set, QStringLiteral("Not (Table1 Is Null)"), QStringLiteral("Table1, ID"));
        const auto read = zor::progress::GamesAtTables::Of(set, before);
        // This commit comes after the reading, so the key no longer matches the file; the answer
        // must then come from a scan, and decided stays false.
        if (*c.afterRead)
            file.Sql(QString::fromUtf8(c.afterRead));
        const zor::progress::CTableOccupationCheck check(&file.Doc());
        bool decided = false;
        // decided reports whether the rows were enough. When they are not, the answer still has to
        // be right, so c.stale is expected either way, and the full scan below must give the same.
        EXPECT_EQ(check.Stale(read, &decided), c.stale);
        EXPECT_EQ(decided, c.rowsDecide);
        EXPECT_EQ(check.Stale(), c.stale);
        // The repair given the rows leaves the marks as a fresh reading makes them.
        EXPECT_EQ(admin.RepairTableOccupation(&read), c.stale);
        // Checked by a scan without the rows, so an error in the rows cannot hide a repair left
        // undone.
        EXPECT_FALSE(check.Stale());
    }
}

// The same for team matches: their second table, their teams' counters, the entries of their sides.
TEST(TableAllocation, TheCurrentListsRowsAnswerAsTheScanOfTheTeamMatches)
{
    const char* const teams = R"(
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');
INSERT INTO Teams (ID, Name, ClubID, Active) VALUES (1, 'A', 7, 0), (2, 'B', 7, 0), (3, 'C', 7, 0), (4, 'D', 7, 0);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, CompType) VALUES (1, 'Herren', 'Herren', 0, 3, 1, 3);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (11, 'Hauptfeld', 1, 1, 4, 1);
INSERT INTO CompTeams (ID, Name, CompID, SubCompID, PartID1) VALUES (101, 'A', 1, 11, 1), (102, 'B', 1, 11, 2),
  (103, 'C', 1, 11, 3), (104, 'D', 1, 11, 4);
INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES (1001, 11, 1, 1, 101, 102),
  (1002, 11, 1, 2, 103, 104);
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (1, NULL, 0, 0), (2, NULL, 0, 0), (3, NULL, 0, 0),
  (4, NULL, 0, 0);
)";
    // Match 1001 is at tables 3 and 4, match 1002 at table 1. Pointing entry 102 to team 3 puts
    // that team into both matches, so its counter should be 2 and team 2's 0, while both still
    // stand at 1.
    const struct
    {
        const char* change;
        const char* sql;
        bool stale;
    } cases[] = {
        {"nothing", "", false},
        {"the second table's mark lost", "UPDATE Tables SET MatchID = NULL WHERE TableNum = 4", true},
        {"a second table not marked", "UPDATE TeamMatches SET Table2 = 2 WHERE ID = 1002", true},
        {"a team's counter", "UPDATE Teams SET Active = 0 WHERE ID = 2", true},
        {"another team in a side at a table", "UPDATE CompTeams SET PartID1 = 3 WHERE ID = 102", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ProgressFile file(QStringLiteral("tables_team_rows"), TOURNEY_KIND_TEAM, QLatin1String(teams));
        CMatchesAdminEx admin(&file.Doc());
        ASSERT_EQ(admin.AllocateTables(3, 4, 1001), 1);
        ASSERT_EQ(admin.AllocateTables(1, 0, 1002), 1);
        if (*c.sql)
            file.Sql(QString::fromUtf8(c.sql));
        zor::dao::Connection& conn = file.Doc().GetDatabase()->GetConnection();
        const zor::dao::ReadKey before = zor::dao::ReadKey::Of(conn);
        CMatchesExSet set(&file.Doc(), file.Doc().GetDatabase());
        zor::matchadmin::OpenWhere(set, QStringLiteral("Not (Table1 Is Null)"), QStringLiteral("Table1, ID"));
        const auto read = zor::progress::GamesAtTables::Of(set, before);
        ASSERT_EQ(read.games.size(), 2u);
        const zor::progress::CTableOccupationCheck check(&file.Doc());
        bool decided = false;
        EXPECT_EQ(check.Stale(read, &decided), c.stale);
        // No two matches share a table and nothing is written after the reading, so the rows must
        // decide in every case.
        EXPECT_TRUE(decided);
        EXPECT_EQ(check.Stale(), c.stale);
    }
}
