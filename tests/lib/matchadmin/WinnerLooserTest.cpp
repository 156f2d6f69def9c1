/*
 * Checks how a match is decided, how a typed score is read and how a game between two given sides
 * is found. The winner tests hand rows of plain SQL values to CheckWinners, which stores them,
 * reads them back through a CMatchesSet and asks CMatchesAdmin for winner and loser. The same set
 * type serves single games and team matches, depending on the kind of the file. The score test
 * needs no file, and the last test searches an open, filtered set.
 */
#include "MatchAdminTestUtil.h"

#include "foundation/sets/MatchesSet.h"

#include <gtest/gtest.h>

using matest::MatchFile;

namespace {

// A positive number is the ID of an entry, 0 means undecided or nobody. -1 stands for a tie
// without a real winner, or for an empty side that lost or a joker.
struct WinnerCase
{
    const char* row;  // RefID1, RefID2, ResultWon, ResultLost, SetsWon, SetsLost, SetPtsWon, SetPtsLost
    long winner;
    long looser;
};

// Kind and table have to fit together: individual files keep the rows in Games, team files in
// TeamMatches. The IDs 11 and 12 exist both as players and as teams, so the same rows can serve
// either kind.
void CheckWinners(int kind, const char* table, const QList<WinnerCase>& cases)
{
    // One field with sides 11 and 12, entries of either kind.
    MatchFile file(QStringLiteral("Sieger%1.zorx").arg(kind), kind,
                   QStringLiteral("INSERT INTO Competitions (ID, Name) VALUES (1, 'Herren');"
                                  "INSERT INTO SubCompetitions (ID, Name, CompID) VALUES (1, 'Hauptfeld', 1);"
                                  "INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (11, 'A', 1, 1), "
                                  "(12, 'B', 1, 1);"
                                  "INSERT INTO CompTeams (ID, Name, CompID, SubCompID) VALUES (11, 'A', 1, 1), "
                                  "(12, 'B', 1, 1);"));
    // IDs are given in the order of the cases, and the set is sorted by ID, so the second loop
    // meets the rows in step with the list.
    long id = 1;
    for (const WinnerCase& c : cases) {
        file.Sql(
            QStringLiteral("INSERT INTO %1 (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, "
                           "SetsWon, SetsLost, SetPtsWon, SetPtsLost) VALUES (%2, 1, 1, 1, %3);")
                .arg(QString::fromUtf8(table), QString::number(id++), QString::fromUtf8(c.row)));
    }
    CMatchesAdmin admin(&file.Doc());
    CMatchesSet set(&file.Doc(), file.Doc().GetDatabase());
    set.m_strSort = QStringLiteral("ID");
    set.Open();
    for (const WinnerCase& c : cases) {
        // Leaves this function if a row is missing, since reading past the end would make the
        // remaining comparisons meaningless.
        ASSERT_FALSE(set.IsEOF());
        EXPECT_EQ(admin.GetWinnerID(&set), c.winner) << c.row;
        EXPECT_EQ(admin.GetLooserID(&set), c.looser) << c.row;
        set.MoveNext();
    }
}

}  // namespace

// Only ResultWon and ResultLost decide here. An empty side is treated differently by outcome: as
// loser it gives -1, as winner it gives 0, so that no entry is moved on.
TEST(WinnerLooser, IndividualGames)
{
    CheckWinners(TOURNEY_KIND_INDIVIDUAL, "Games",
                 {
                     {"11, 12, 3, 1, NULL, NULL, NULL, NULL", 11, 12},
                     {"11, 12, 0, 3, NULL, NULL, NULL, NULL", 12, 11},
                     {"11, 12, 2, 2, NULL, NULL, NULL, NULL", -1, -1},  // equal: no real winner
                     {"11, 12, 0, 0, NULL, NULL, NULL, NULL", -1, -1},
                     {"11, 12, 2, 2, 5, 1, NULL, NULL", -1, -1},         // sets do not count here
                     {"11, 12, NULL, 3, NULL, NULL, NULL, NULL", 0, 0},  // open
                     {"11, 12, 3, NULL, NULL, NULL, NULL, NULL", 0, 0},
                     {"11, NULL, 3, 0, NULL, NULL, NULL, NULL", 11, -1},  // joker result: no loser
                     {"NULL, 12, 0, 3, NULL, NULL, NULL, NULL", 12, -1},
                     {"-1, 12, 0, 3, NULL, NULL, NULL, NULL", 12, -1},
                     {"NULL, -1, 0, 3, NULL, NULL, NULL, NULL", -1, -1},  // two jokers: the bye travels
                     {"NULL, 12, 3, 0, NULL, NULL, NULL, NULL", 0, 12},   // empty winning side: nobody moves on
                 });
}

// Games come first, then sets, then balls, and a later number counts only if the earlier ones are
// equal. With 5:5 games and 16:17 sets, side 12 wins in spite of 300:200 balls. A 0:0 in games is
// settled before the sets are looked at, so 3:1 sets do not help.
TEST(WinnerLooser, TeamMatchesAreDecidedBySetsThenBalls)
{
    CheckWinners(TOURNEY_KIND_TEAM, "TeamMatches",
                 {
                     {"11, 12, 9, 3, 27, 12, 300, 200", 11, 12},
                     {"11, 12, 5, 5, 16, 17, 300, 200", 12, 11},
                     {"11, 12, 5, 5, 17, 16, 200, 300", 11, 12},
                     {"11, 12, 5, 5, 16, 16, 301, 300", 11, 12},
                     {"11, 12, 5, 5, 16, 16, 300, 301", 12, 11},
                     {"11, 12, 5, 5, 16, 16, 300, 300", 0, 0},  // all equal: undecided
                     {"11, 12, 5, 5, NULL, NULL, NULL, NULL", 0, 0},
                     {"11, 12, 0, 0, 3, 1, 40, 20", -1, -1},  // 0:0 has no real winner
                 });
}

// An empty text is valid and gives -1 for both numbers, which keeps "no result" apart from 0:0.
// The limit is on digits, not on value: 007 is read as 7, while 1000 is refused.
TEST(ScoreText, AcceptedAndRefusedNotations)
{
    struct Case
    {
        const char* text;
        int valid;
        int won;
        int lost;
        const char* trimmed;
    };
    const Case cases[] = {
        {"3:1", 1, 3, 1, "3:1"},
        {"  3 : 1  ", 1, 3, 1, "3 : 1"},
        {"0:3", 1, 0, 3, "0:3"},
        {"11:9", 1, 11, 9, "11:9"},
        {"999:0", 1, 999, 0, "999:0"},
        {"007:1", 1, 7, 1, "007:1"},
        {"", 1, -1, -1, ""},
        {"    ", 1, -1, -1, ""},
        {"3 1:2", 0, 0, 0, "3 1:2"},  // a blank inside a number
        {"3:1 2", 0, 0, 0, "3:1 2"},
        {"1000:1", 0, 0, 0, "1000:1"},  // more than three digits
        {"99999999999:1", 0, 0, 0, "99999999999:1"},
        {"3:", 0, 0, 0, "3:"},
        {":3", 0, 0, 0, ":3"},
        {":", 0, 0, 0, ":"},
        {"3:1:2", 0, 0, 0, "3:1:2"},
        {"3-1", 0, 0, 0, "3-1"},
        {"3;1", 0, 0, 0, "3;1"},
        {"-3:1", 0, 0, 0, "-3:1"},
        {"3", 0, 0, 0, "3"},
        {"3\t:1", 0, 0, 0, "3\t:1"},
        {"\u0663:1", 0, 0, 0, "\u0663:1"},  // digits of other scripts are no digits here
    };
    for (const Case& c : cases) {
        // A copy that can be changed, because the call trims the text in place. Outer blanks go
        // and inner ones stay: "  3 : 1  " comes back as "3 : 1".
        QString text = QString::fromUtf8(c.text);
        int won = 0;
        int lost = 0;
        EXPECT_EQ(CMatchesAdmin::DetermineResult(text, &won, &lost), c.valid) << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.trimmed)) << c.text;
        // For refused texts the numbers are not compared; the zeros in those rows are fillers.
        if (c.valid) {
            EXPECT_EQ(won, c.won) << c.text;
            EXPECT_EQ(lost, c.lost) << c.text;
        }
    }
}

// The order of the two sides does not matter, and both 0 and -1 stand for an empty side. 103
// against 0 finds game 2, but 101 against 0 finds nothing, because 101 has an opponent.
TEST(WinnerLooser, GameBetweenTwoSides)
{
    MatchFile file(
        "Paarung.zorx", TOURNEY_KIND_INDIVIDUAL,
        "INSERT INTO Competitions (ID, Name) VALUES (1, 'Herren');"
        "INSERT INTO SubCompetitions (ID, Name, CompID) VALUES (1, 'Gruppe 1', 1), (2, 'Gruppe 2', 1);"
        "INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (101, 'A', 1, 1), (102, 'B', 1, 1), "
        "(103, 'C', 1, 1), (104, 'D', 1, 2), (105, 'E', 1, 2);"
        "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES "
        "(1, 1, 1, 1, 101, 102), (2, 1, 1, 2, 103, NULL), (3, 1, 1, 3, NULL, NULL), (4, 2, 1, 1, 104, 105);");
    CMatchesAdmin admin(&file.Doc());
    CMatchesSet games(&file.Doc(), file.Doc().GetDatabase());
    games.m_strFilter = QStringLiteral("SubCompID = 1");  // the caller's criteria stay in force
    games.Open();
    struct Case
    {
        long ref1;
        long ref2;
        int found;
        long game;
    };
    // The pair 104 and 105 does meet in game 4, but in sub-competition 2, which the filter of the
    // set leaves out. It comes last, so it also shows that the earlier searches have not removed
    // the filter.
    const Case cases[] = {
        {101, 102, 1, 1}, {102, 101, 1, 1}, {101, 103, 0, 0}, {103, 0, 1, 2}, {0, 103, 1, 2},
        {-1, 103, 1, 2},  {101, 0, 0, 0},   {0, 0, 1, 3},     {-1, -1, 1, 3}, {104, 105, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(admin.GameExists(c.ref1, c.ref2, &games), c.found) << c.ref1 << " " << c.ref2;
        if (c.found) {
            // A successful search leaves the set standing on the game it found.
            EXPECT_EQ(games.m_ID, c.game) << c.ref1 << " " << c.ref2;
        }
    }
    // Targets that do not exist change nothing.
    EXPECT_EQ(admin.SetWinnerToNextRound(999, 101, 1, 1), 0);
    EXPECT_EQ(admin.SetLooserToNextRound(999, 101, 1, 1, 1, false), 0);
    EXPECT_EQ(admin.Check2ndFinal(999), 0);
    EXPECT_EQ(admin.RemoveJokerResultInNextRound(999), 0);
}
