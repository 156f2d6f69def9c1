// The games of team matches: win points, the single games and entries made
// from the two line-ups, and the standard line-up.

#include "MatchAdminTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/util/Registry.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace matest;

namespace {

// Team 1 (persons 1-4, line-up 21) against team 2 (persons 5-8, line-up 22)
// in team match 100 of competition 1 (play system 8), sub-competition 10;
// person 9 is a substitute of team 1, team 3 (entry 13) another team.
const char* const kTeamMatch = R"(
INSERT INTO Persons (ID, Name, PreName, TTRValue) VALUES
  (1, 'Adam', 'A', 1501), (2, 'Bauer', 'B', 1502), (3, 'Clas', 'C', 1503), (4, 'Dorn', 'D', 1504),
  (5, 'Eber', 'E', 1505), (6, 'Fink', 'F', 1506), (7, 'Graf', 'G', 1507), (8, 'Hahn', 'H', 1508),
  (9, 'Igel', 'I', 1509);
INSERT INTO Teams (ID, Name, TeamSelectionID) VALUES (1, 'Team Eins', 21), (2, 'Team Zwei', NULL), (3, 'Drei', NULL);
INSERT INTO Competitions (ID, Name, CommonName, CompType, PlayMode, TeamPlaySystem, WinSets, GroupCnt)
  VALUES (1, 'Herren', 'Herren', 3, 1, 8, 3, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt) VALUES (10, 'Gruppe', 1, 1, 3);
INSERT INTO CompTeams (ID, Name, PartID1, CompID, SubCompID) VALUES (11, 'Eins', 1, 1, 10), (12, 'Zwei', 2, 1, 10),
  (13, 'Drei', 3, 1, 10);
INSERT INTO TeamSelections (ID, Single1_ID, Single2_ID, Single3_ID, Single4_ID, Double1_ID1, Double1_ID2,
  Double2_ID1, Double2_ID2, TeamID) VALUES (21, 1, 2, 3, 4, 1, 2, 3, 4, 1), (22, 5, 6, 7, 8, 5, 6, 7, 8, 2);
INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, TeamSelectionID1, TeamSelectionID2,
  OnlyForTourney, OnlyForClickTT, ExchangeTeamAB, ResultTakenOver) VALUES (100, 10, 1, 1, 11, 12, 21, 22, 0, 0, 0, 0);
)";

// The tests of the games follow one pattern: the file is filled by SQL, Create runs the update,
// and Persons, Results or a query of the test's own read back what was stored. Where a test needs
// another play system or line-up, it appends an UPDATE to kTeamMatch, so the ID numbers stay the
// same throughout.
class TeamGames : public ::testing::Test
{
protected:
    // Settings written by one test, such as NoTeamDouble in WinPointsFollowTheSettings, could
    // otherwise reach the next one and change its numbers.
    void SetUp() override { zortest::ResetSettings(); }

    // Runs the update on team match 100 as the dialogs do.
    int Create(MatchFile& file, int* variant = nullptr)
    {
        // The set is opened anew on each call, because the tests change line-ups and results by
        // raw SQL between two calls and the update has to start from those values.
        CMatchesExSet match(&file.Doc(), file.Doc().GetDatabase());
        match.m_strFilter = QStringLiteral("ID = 100");
        match.Open();
        EXPECT_FALSE(match.IsEOF());
        CMatchesAdmin admin(&file.Doc());
        // The result is 1 when both line-ups are set and 0 when neither is. The pointer may be
        // null if a test has no interest in the variant.
        return admin.TeamGames().CreateOrUpdateGames(&match, variant);
    }

    // The persons of every game, "1-6 3/4-7/8 ...", 0 for an empty side.
    static QString Persons(const MatchFile& file)
    {
        // A singles entry has no PartID2, and NULL joined with || stays NULL, so the inner IFNULL
        // drops the slash: persons 3 and 4 give "3/4", person 1 alone gives "1". A side without an
        // entry makes the subquery NULL and shows as "0". The inner ORDER BY sorts by MatchNum, so
        // the place in the text is the place of the game.
        return zortest::QueryRawText(
            file.Path(),
            QStringLiteral(
                "SELECT GROUP_CONCAT(s, ' ') FROM (SELECT "
                "IFNULL((SELECT PartID1 || IFNULL('/' || PartID2, '') FROM CompPlayers WHERE ID = g.RefID1), '0')"
                " || '-' || "
                "IFNULL((SELECT PartID1 || IFNULL('/' || PartID2, '') FROM CompPlayers WHERE ID = g.RefID2), '0')"
                " AS s FROM Games g WHERE TeamMatchID = 100 ORDER BY MatchNum)"));
    }

    static QString Results(const MatchFile& file)
    {
        // A NULL in ResultWon or ResultLost makes the joined text NULL, which shows as "-". A game
        // without a result therefore keeps its place in the string.
        return zortest::QueryRawText(file.Path(),
                                     QStringLiteral("SELECT GROUP_CONCAT(r, ' ') FROM (SELECT IFNULL(ResultWon || ':' "
                                                    "|| ResultLost, '-') AS r FROM Games WHERE TeamMatchID = 100 "
                                                    "ORDER BY MatchNum)"));
    }
};

}  // namespace

TEST_F(TeamGames, GamesAndEntriesFromBothLineUps)
{
    MatchFile file(QStringLiteral("teamgames_create"), TOURNEY_KIND_TEAM, QLatin1String(kTeamMatch));
    // Starts at -1, so that the expected 0 proves that the call has written the variant.
    int variant = -1;
    EXPECT_EQ(Create(file, &variant), 1);
    EXPECT_EQ(variant, 0);
    EXPECT_EQ(Persons(file), "1/2-5/6 3/4-7/8 1-6 2-5 3-8 4-7 1-5 2-6 3-7 4-8");
    // Eight persons give eight singles entries and the four pairs give four more, 12 in all.
    // Person 1 plays games 3 and 7 with the same entry, so entries are shared between games and
    // not made per game.
    EXPECT_EQ(zortest::QueryRawText(file.Path(), QStringLiteral("SELECT COUNT(*) FROM CompPlayers")), "12");
    // The entry of a pair joins the names of both persons and takes the sub-competition of the
    // team match.
    EXPECT_EQ(zortest::QueryRawText(file.Path(), QStringLiteral("SELECT Name || ';' || TTRValue || ';' || SubCompID "
                                                                "|| ';' || Present FROM CompPlayers WHERE PartID1 = 3 "
                                                                "AND PartID2 = 4")),
              "Clas, C / Dorn, D;1504;10;-1");
    // Sub-competition and round are copied from the team match, so all ten games must match both.
    EXPECT_EQ(zortest::QueryRawText(file.Path(), QStringLiteral("SELECT COUNT(*) FROM Games WHERE TeamMatchID = 100 "
                                                                "AND SubCompID = 10 AND Round = 1")),
              "10");

    // Again: nothing new, nothing lost.
    file.Sql(QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = MatchNum % 3 WHERE TeamMatchID = 100;"));
    // The second number changes from game to game, 3:1 3:2 3:0 and so on, so a result that slipped
    // to the neighbouring game would show in the comparison.
    const QString results = Results(file);
    EXPECT_EQ(Create(file), 1);
    EXPECT_EQ(Results(file), results);
    EXPECT_EQ(zortest::QueryRawText(file.Path(), QStringLiteral("SELECT COUNT(*) FROM CompPlayers")), "12");
    EXPECT_EQ(zortest::QueryRawText(file.Path(), QStringLiteral("SELECT COUNT(*) FROM Games")), "10");
}

// A game loses its result when one of its players changes, and the others keep theirs. Replacing
// person 2 by 9 turns game 4 from 2-5 into 9-5 and game 8 from 2-6 into 9-6. The pair 1/2 stays,
// because the Double1 fields of the line-up are not touched.
TEST_F(TeamGames, OneSinglesChangeDeletesExactlyThatPlayersResults)
{
    MatchFile file(QStringLiteral("teamgames_change"), TOURNEY_KIND_TEAM, QLatin1String(kTeamMatch));
    Create(file);
    file.Sql(QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 1, Set1Won = 11, Set1Lost = 4 "
                            "WHERE TeamMatchID = 100;"
                            "UPDATE TeamSelections SET Single2_ID = 9 WHERE ID = 21;"));
    Create(file);
    // Position 2 of team A plays games 4 (E2-1) and 8 (E2-2); its doubles are pair slots.
    EXPECT_EQ(Persons(file), "1/2-5/6 3/4-7/8 1-6 9-5 3-8 4-7 1-5 9-6 3-7 4-8");
    EXPECT_EQ(Results(file), "3:1 3:1 3:1 - 3:1 3:1 3:1 - 3:1 3:1");
    // The set scores must go together with the result; the two rows are games 4 and 8.
    EXPECT_EQ(zortest::QueryRawText(file.Path(), QStringLiteral("SELECT COUNT(*) FROM Games WHERE Set1Won IS NULL")),
              "2");
}

// System 6 has 14 games and system 8 has 10, so the second update has to remove four. Count and
// highest MatchNum are read together to see which ones went: if games 1 to 4 were removed instead
// of 11 to 14, the text would be 10/14.
TEST_F(TeamGames, FewerGamesLeaveNoSurplusGames)
{
    MatchFile file(QStringLiteral("teamgames_fewer"), TOURNEY_KIND_TEAM,
                   QLatin1String(kTeamMatch) + QStringLiteral("UPDATE Competitions SET TeamPlaySystem = 6;"));
    Create(file);
    EXPECT_EQ(zortest::QueryRawText(file.Path(), QStringLiteral("SELECT COUNT(*) || '/' || MAX(MatchNum) FROM Games")),
              "14/14");
    file.Sql(QStringLiteral("UPDATE Competitions SET TeamPlaySystem = 8;"));
    Create(file);
    EXPECT_EQ(zortest::QueryRawText(file.Path(), QStringLiteral("SELECT COUNT(*) || '/' || MAX(MatchNum) FROM Games")),
              "10/10");
}

// The ten games are made even when nobody is known to play them. The return value 0 tells this
// apart from a match with line-ups, and no entries may appear for the empty sides.
TEST_F(TeamGames, WithoutLineUpsAllSidesStayEmpty)
{
    MatchFile file(QStringLiteral("teamgames_empty"), TOURNEY_KIND_TEAM,
                   QLatin1String(kTeamMatch) +
                       QStringLiteral("UPDATE TeamMatches SET TeamSelectionID1 = NULL, TeamSelectionID2 = NULL;"));
    EXPECT_EQ(Create(file), 0);
    EXPECT_EQ(Persons(file), "0-0 0-0 0-0 0-0 0-0 0-0 0-0 0-0 0-0 0-0");
    EXPECT_EQ(zortest::QueryRawText(file.Path(), QStringLiteral("SELECT COUNT(*) FROM CompPlayers")), "0");
}

// Team 1 stays on the RefID1 side and only the positions change. Game 3 is normally 1-6, position
// 1 against position 2, and becomes 2-5. Games between equal positions, such as game 7 with 1-5,
// look the same either way.
TEST_F(TeamGames, ExchangedTeamsPlayTheOtherPositions)
{
    MatchFile file(QStringLiteral("teamgames_exchange"), TOURNEY_KIND_TEAM,
                   QLatin1String(kTeamMatch) + QStringLiteral("UPDATE TeamMatches SET ExchangeTeamAB = -1;"));
    Create(file);
    // Game 3 is E1-2: team A's position 2 against team B's position 1.
    EXPECT_EQ(Persons(file), "1/2-5/6 3/4-7/8 2-5 1-6 4-7 3-8 1-5 2-6 3-7 4-8");
}

TEST_F(TeamGames, ThreeOrFourChoosesTheVariantFromTheLineUps)
{
    // One change to the line-ups, with the variant and the games it must lead to.
    struct Case
    {
        const char* change;
        int variant;
        const char* persons;
    };
    // With three singles players on both sides the variant is 0, with four against three it is 1,
    // with four on both sides it is 3. Variants 0 and 1 have one double and nine singles, variant
    // 3 has two doubles and eight singles. In the second case both line-ups still hold a second
    // pair, yet it gets no game.
    const Case cases[] = {
        {"UPDATE TeamSelections SET Single4_ID = NULL, Double2_ID1 = NULL, Double2_ID2 = NULL;", 0,
         "1/2-5/6 1-6 2-5 3-6 2-7 1-5 3-7 2-6 3-5 1-7"},
        {"UPDATE TeamSelections SET Single4_ID = NULL WHERE ID = 22;", 1,
         "1/2-5/6 3-7 1-6 2-5 4-6 1-5 4-7 2-6 1-7 3-5"},
        {"", 3, "1/2-5/6 3/4-7/8 1-5 2-6 3-7 4-8 1-6 2-5 3-8 4-7"},
    };
    for (const Case& c : cases) {
        // The change is part of the initial SQL, so each case starts from its own line-ups and no
        // games of the case before are left to update.
        MatchFile file(QStringLiteral("teamgames_variant"), TOURNEY_KIND_TEAM,
                       QLatin1String(kTeamMatch) + QStringLiteral("UPDATE Competitions SET TeamPlaySystem = 11;") +
                           QLatin1String(c.change));
        int variant = -1;
        Create(file, &variant);
        EXPECT_EQ(variant, c.variant) << c.change;
        EXPECT_EQ(Persons(file), QLatin1String(c.persons)) << c.change;
    }
}

// Games 4 and 5 may be swapped by hand, so the update must not put them back into the standard
// order without a reason. The reason tested here is a new player in game 1.
TEST_F(TeamGames, SystemFiveKeepsItsLastGamesWhileTheFirstAreUnchanged)
{
    MatchFile file(QStringLiteral("teamgames_five"), TOURNEY_KIND_TEAM,
                   QLatin1String(kTeamMatch) + QStringLiteral("UPDATE Competitions SET TeamPlaySystem = 5;"));
    Create(file);
    EXPECT_EQ(Persons(file), "1-6 2-5 3-7 1-5 2-6");
    // The match sheet swaps the players of games 4 and 5.
    file.Sql(QStringLiteral("UPDATE Games SET RefID1 = (SELECT ID FROM CompPlayers WHERE PartID1 = 2) "
                            "WHERE MatchNum = 4;"
                            "UPDATE Games SET RefID1 = (SELECT ID FROM CompPlayers WHERE PartID1 = 1) "
                            "WHERE MatchNum = 5;"
                            "UPDATE Games SET ResultWon = 3, ResultLost = 0;"));
    // The line-ups are as before, so the swapped players and all five results have to survive this
    // run.
    Create(file);
    EXPECT_EQ(Persons(file), "1-6 2-5 3-7 2-5 1-6");
    EXPECT_EQ(Results(file), "3:0 3:0 3:0 3:0 3:0");
    // A change in game 1 or 2 gives games 4 and 5 their players from the order again.
    file.Sql(QStringLiteral("UPDATE TeamSelections SET Single1_ID = 9 WHERE ID = 21;"));
    // With 9 in place of 1, game 1 becomes 9-6. Games 4 and 5 then return to the order of the
    // system, 9-5 and 2-6.
    Create(file);
    EXPECT_EQ(Persons(file), "9-6 2-5 3-7 9-5 2-6");
    // Game 5 held person 1 after the swap and now holds person 2, so its result goes as well,
    // although person 2 never left the line-up. Games 2 and 3 keep their players and their
    // results.
    EXPECT_EQ(Results(file), "- 3:0 3:0 - -");
}

// Line-up 21 belongs to team 1. Once entry 13, which is team 3, stands on side 1, the line-up no
// longer fits, and the update clears the reference and that side of each game.
TEST_F(TeamGames, ALineUpOfAnotherTeamIsDroppedWithItsGames)
{
    MatchFile file(QStringLiteral("teamgames_reused"), TOURNEY_KIND_TEAM, QLatin1String(kTeamMatch));
    Create(file);
    file.Sql(QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 2;"
                            "UPDATE TeamMatches SET RefID1 = 13 WHERE ID = 100;"));
    Create(file);
    EXPECT_EQ(file.Game(100, QStringLiteral("TeamSelectionID1")), "");
    EXPECT_EQ(file.Game(100, QStringLiteral("TeamSelectionID2")), "22");
    EXPECT_EQ(Persons(file), "0-5/6 0-7/8 0-6 0-5 0-8 0-7 0-5 0-6 0-7 0-8");
    // Side 2 still has its players, but a result needs both of the sides it was played by, so all
    // ten are deleted.
    EXPECT_EQ(Results(file), "- - - - - - - - - -");
}

TEST_F(TeamGames, WinPointsFollowTheSettings)
{
    struct Case
    {
        int code;
        // Points expected with default settings, with NoTeamDouble set, and with EndOfMatchMode
        // set.
        int plain, noDoubles, endOfMatch;
    };
    // Code 8 has ten games, two of them doubles: 6 is more than half of ten, 5 is more than half
    // of the remaining eight, and 10 is the full number. Codes 4 and 12 ask for the full number
    // even by default. An unknown code such as 42 gives 1, 1 and 0.
    const Case cases[] = {{8, 6, 5, 10}, {4, 7, 5, 7}, {12, 10, 8, 10}, {1, 5, 5, 9}, {6, 8, 7, 14}, {42, 1, 1, 0}};
    // No document is needed, because the points depend on the code and the settings alone.
    CMatchesAdmin admin;
    const QString section = QStringLiteral("ViewMatches");
    for (const Case& c : cases) {
        // EndOfMatchMode is still 1 from the case before and would spoil the default value.
        zortest::ResetSettings();
        EXPECT_EQ(admin.TeamGames().GetWinPoints(c.code), c.plain) << c.code;
        CRegistry().WriteProfileInt(section, QStringLiteral("NoTeamDouble"), 1);
        EXPECT_EQ(admin.TeamGames().GetWinPoints(c.code), c.noDoubles) << c.code;
        // Switched off again, so that the last value is measured with the doubles included.
        CRegistry().WriteProfileInt(section, QStringLiteral("NoTeamDouble"), 0);
        CRegistry().WriteProfileInt(section, QStringLiteral("EndOfMatchMode"), 1);
        EXPECT_EQ(admin.TeamGames().GetWinPoints(c.code), c.endOfMatch) << c.code;
    }
}

TEST_F(TeamGames, StandardLineUp)
{
    MatchFile file(QStringLiteral("teamgames_standard"), TOURNEY_KIND_TEAM, QLatin1String(kTeamMatch));
    CMatchesAdmin admin(&file.Doc());
    EXPECT_EQ(admin.TeamGames().GetStandardTeam(1), 21);
    // A team without a standard line-up and a team that does not exist both give 0, so the caller
    // cannot tell them apart by this value.
    EXPECT_EQ(admin.TeamGames().GetStandardTeam(2), 0);
    EXPECT_EQ(admin.TeamGames().GetStandardTeam(99), 0);
    admin.TeamGames().SetStandardTeam(2, 22);
    // Setting a line-up for an unknown team must not add a row; the count of teams below stays at
    // 3.
    admin.TeamGames().SetStandardTeam(99, 22);
    EXPECT_EQ(admin.TeamGames().GetStandardTeam(2), 22);
    EXPECT_EQ(zortest::QueryRawText(file.Path(), QStringLiteral("SELECT COUNT(*) FROM Teams")), "3");
}
