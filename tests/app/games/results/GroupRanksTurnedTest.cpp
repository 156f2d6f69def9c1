// A corrected group result that turns the ranks of two entrants who both
// still qualify, after the next stage was drawn by rank: the entrants take
// the places their new ranks had in the draw while none of the games of those
// places is called, played or lined up; otherwise the correction is refused
// with the words of an elimination winner who has played on, and nothing of
// it is stored. Also with the two groups corrected on two computers.

#include "ResultsTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "games/results/GameResultEntry.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "stringids/results.h"

#include <gtest/gtest.h>

using namespace resultstest;
using progresstest::TestDocument;
using zortest::Expect;

namespace {

QStringList RankSets(std::initializer_list<const char*> sets)
{
    QStringList out;
    for (const char* s : sets)
        out << QString::fromUtf8(s);
    return out;
}

// Two groups of three, the first two of each going on to an elimination of
// four. Group 1: Engel, Fuchs, Gross; group 2: Hahn, Imhof, Jung. Every game
// open; "2:0" for the first side makes 1. Engel 2. Fuchs, 1. Hahn 2. Imhof.
const char* const kRankTwoGroups = R"(
INSERT OR IGNORE INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');
INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES (5, 'Engel', 'Emil', 7, 0), (6, 'Fuchs', 'Fritz', 7, 0),
  (7, 'Gross', 'Gustav', 7, 0), (8, 'Hahn', 'Hans', 7, 0), (9, 'Imhof', 'Ida', 7, 0), (10, 'Jung', 'Jan', 7, 0);
INSERT INTO Competitions (ID, Name, CommonName, CompType, PlayMode, WinSets, GroupCnt, Status, NextPlayMode, NextWinSets,
  TourneyStage) VALUES (2, 'Herren B', 'Herren B', 0, 1, 2, 2, 2, 0, 2, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace, WinnerCnt) VALUES
  (21, 'Gruppe 1', 2, 1, 3, 1, 2), (22, 'Gruppe 2', 2, 2, 3, 1, 2);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Position, Present) VALUES (201, 'Engel, Emil', 2, 21, 5, 1, -1),
  (202, 'Fuchs, Fritz', 2, 21, 6, 2, -1), (203, 'Gross, Gustav', 2, 21, 7, 3, -1), (204, 'Hahn, Hans', 2, 22, 8, 1, -1),
  (205, 'Imhof, Ida', 2, 22, 9, 2, -1), (206, 'Jung, Jan', 2, 22, 10, 3, -1);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Printed) VALUES
  (2001, 21, 1, 1, 201, 202, -1), (2002, 21, 2, 1, 201, 203, -1), (2003, 21, 3, 1, 202, 203, -1),
  (2004, 22, 1, 1, 204, 205, -1), (2005, 22, 2, 1, 204, 206, -1), (2006, 22, 3, 1, 205, 206, -1);
)";

// A group of four, the first three going on, beside a group of two whose
// winner stays (no qualifier): Engel, Fuchs, Gross, Jung; "2:0" for the first
// side makes 1. Engel 2. Fuchs 3. Gross.
const char* const kRankGroupOfFour = R"(
INSERT OR IGNORE INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');
INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES (5, 'Engel', 'Emil', 7, 0), (6, 'Fuchs', 'Fritz', 7, 0),
  (7, 'Gross', 'Gustav', 7, 0), (8, 'Hahn', 'Hans', 7, 0), (9, 'Imhof', 'Ida', 7, 0), (10, 'Jung', 'Jan', 7, 0);
INSERT INTO Competitions (ID, Name, CommonName, CompType, PlayMode, WinSets, GroupCnt, Status, NextPlayMode, NextWinSets,
  TourneyStage) VALUES (2, 'Herren B', 'Herren B', 0, 1, 2, 2, 2, 0, 2, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace, WinnerCnt) VALUES
  (21, 'Gruppe 1', 2, 1, 4, 1, 3), (22, 'Gruppe 2', 2, 2, 2, 1, 0);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Position, Present) VALUES (201, 'Engel, Emil', 2, 21, 5, 1, -1),
  (202, 'Fuchs, Fritz', 2, 21, 6, 2, -1), (203, 'Gross, Gustav', 2, 21, 7, 3, -1), (206, 'Jung, Jan', 2, 21, 10, 4, -1),
  (204, 'Hahn, Hans', 2, 22, 8, 1, -1), (205, 'Imhof, Ida', 2, 22, 9, 2, -1);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Printed) VALUES
  (2001, 21, 1, 1, 201, 202, -1), (2002, 21, 1, 2, 203, 206, -1), (2003, 21, 2, 1, 201, 203, -1),
  (2004, 21, 2, 2, 202, 206, -1), (2005, 21, 3, 1, 201, 206, -1), (2006, 21, 3, 2, 202, 203, -1),
  (2007, 22, 1, 1, 204, 205, -1);
)";
// The elimination drawn by rank: positions by "group/rank" of the entrant,
// 9001 (1 v 2) and 9002 (3 v 4) feed the final 9003. A position without an
// entrant is a bye: its game's winner stands in the final already.
QString RankDrawSql(long next, const QStringList& byPosition)
{
    QString sql = QStringLiteral("INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) "
                                 "VALUES (91, 'Hauptfeld', %1, 1, %2, 1);")
                      .arg(next)
                      .arg(byPosition.size());
    for (int i = 0; i < byPosition.size(); ++i) {
        const QStringList gr = byPosition[i].split(u'/');
        sql += QStringLiteral("UPDATE CompPlayers SET SubCompID = 91, Position = %1 WHERE CompID = %2 And "
                              "PrevGroupNum = %3 And PrevGroupRank = %4;")
                   .arg(i + 1)
                   .arg(next)
                   .arg(gr[0], gr[1]);
    }
    const auto at = [](int pos) {
        return QStringLiteral("(SELECT ID FROM CompPlayers WHERE SubCompID = 91 And Position = %1)").arg(pos);
    };
    sql += QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID) VALUES "
                          "(9001, 91, 1, 1, %1, %2, 9003), (9002, 91, 1, 2, %3, %4, 9003), "
                          "(9003, 91, 2, 1, NULL, %5, NULL);")
               .arg(at(1), at(2), at(3), at(4), byPosition.size() == 3 ? at(3) : QStringLiteral("NULL"));
    return sql;
}

// Who stands where: per drawn position "person:group/rank".
QString RankPlaces(ProgressFile& file, long next)
{
    return file.Text(QStringLiteral("SELECT group_concat(s, ' ') FROM (SELECT PartID1 || ':' || PrevGroupNum || '/' || "
                                    "PrevGroupRank AS s FROM CompPlayers WHERE CompID = %1 ORDER BY Position)")
                         .arg(next));
}

// The games' sides by person: "9001 5:9, 9002 6:8, 9003 :6".
QString RankSides(ProgressFile& file)
{
    return file.Text(
        QStringLiteral("SELECT group_concat(s, ', ') FROM (SELECT g.ID || ' ' || IfNull(a.PartID1, '') || ':' || "
                       "IfNull(b.PartID1, '') AS s FROM Games g LEFT JOIN CompPlayers a ON a.ID = g.RefID1 "
                       "LEFT JOIN CompPlayers b ON b.ID = g.RefID2 WHERE g.ID >= 9001 ORDER BY g.ID)"));
}

void RankPlayAll(CZorDocument& doc)
{
    for (long game = 2001; game <= 2007; ++game) {
        if (game == 2007 && !CGameResultEntry(&doc).Load(game))
            continue;
        CGameResultEntry entry(&doc);
        ASSERT_TRUE(entry.Load(game));
        ASSERT_EQ(entry.Confirm(QStringLiteral("2:0"), RankSets({"5", "5"})), CGameResultEntry::Ok);
    }
}

}  // namespace

class GroupRanksTurned : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        zortest::ResetSettings();
    }
    zortest::ScriptedUiPort ui;
};

// 2001 corrected to "0 : 2": Fuchs beats Engel and is first of group 1, Engel second.
TEST_F(GroupRanksTurned, TheEntrantsTakeThePlacesOfTheirNewRanksOrTheCorrectionIsRefused)
{
    struct Case
    {
        const char* what;
        const char* sql;
        QStringList draw;       // positions by group/rank
        const char* meanwhile;  // what the drawn games have when the correction comes
        bool refused;
        const char* places;  // after the correction
        const char* sides;
    };
    const Case cases[] = {
        {"two groups, open",
         kRankTwoGroups,
         {"1/1", "2/2", "1/2", "2/1"},
         "",
         false,
         "6:1/1 9:2/2 5:1/2 8:2/1",
         "9001 6:9, 9002 5:8, 9003 :"},
        {"two groups, Engel's semi-final on a table",
         kRankTwoGroups,
         {"1/1", "2/2", "1/2", "2/1"},
         "UPDATE Games SET Table1 = 1 WHERE ID = 9001",
         true,
         "5:1/1 9:2/2 6:1/2 8:2/1",
         "9001 5:9, 9002 6:8, 9003 :"},
        {"two groups, Fuchs's semi-final played",
         kRankTwoGroups,
         {"1/1", "2/2", "1/2", "2/1"},
         "UPDATE Games SET ResultWon = 2, ResultLost = 0 WHERE ID = 9002",
         true,
         "5:1/1 9:2/2 6:1/2 8:2/1",
         "9001 5:9, 9002 6:8, 9003 :"},
        {"group of four, three on, the second with a bye",
         kRankGroupOfFour,
         {"1/1", "1/3", "1/2"},
         "",
         false,
         "6:1/1 7:1/3 5:1/2",
         "9001 6:7, 9002 5:, 9003 :5"},
        {"group of four, the first's game called",
         kRankGroupOfFour,
         {"1/1", "1/3", "1/2"},
         "UPDATE Games SET Table2 = 3 WHERE ID = 9001",
         true,
         "5:1/1 7:1/3 6:1/2",
         "9001 5:7, 9002 6:, 9003 :6"},
        {"group of four, the final the bye led to on a table",
         kRankGroupOfFour,
         {"1/1", "1/3", "1/2"},
         "UPDATE Games SET Table1 = 2 WHERE ID = 9003",
         true,
         "5:1/1 7:1/3 6:1/2",
         "9001 5:7, 9002 6:, 9003 :6"},
    };
    for (const Case& c : cases) {
        for (const bool dialog : {false, true}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(dialog ? "the result dialog's OK" : "the finished list's correction");
            ProgressFile file(QStringLiteral("ranks_turned"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(c.sql));
            RankPlayAll(file.Doc());
            const long next = long(file.Int(QStringLiteral("SELECT NextCompID FROM Competitions WHERE ID = 2")));
            ASSERT_GT(next, 0);
            file.Sql(RankDrawSql(next, c.draw) + QString::fromUtf8(c.meanwhile));
            const QString drawn = RankPlaces(file, next);
            if (c.refused)
                ui.ExpectBox(Expect::Id(IDS_RESULTS_WINNER_FIXED));
            CGameResultEntry entry(&file.Doc());
            ASSERT_TRUE(entry.Load(2001));
            const QString corrected = QStringLiteral("0 : 2");
            const QStringList sets = RankSets({"-5", "-5"});
            EXPECT_EQ(dialog ? entry.Confirm(corrected, sets) : entry.Correct(corrected, sets),
                      c.refused ? CGameResultEntry::StayOpen : CGameResultEntry::Ok);
            EXPECT_EQ(Stored(file, 2001),
                      c.refused ? QStringLiteral("2:0 11:5,11:5") : QStringLiteral("0:2 5:11,5:11"));
            EXPECT_EQ(RankPlaces(file, next), QString::fromUtf8(c.places));
            if (c.refused) {
                EXPECT_EQ(RankPlaces(file, next), drawn) << "nothing of the correction stays";
            }
            EXPECT_EQ(RankSides(file), QString::fromUtf8(c.sides));
            ui.VerifyAllUsed();
        }
    }
}

// Group 1 corrected on this computer, group 2 on another one whose dialog was
// open meanwhile: both groups turned, each entrant in the place of its new rank.
TEST_F(GroupRanksTurned, BothGroupsTurnedOnTwoComputers)
{
    ProgressFile file(QStringLiteral("ranks_turned_two"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kRankTwoGroups));
    RankPlayAll(file.Doc());
    const long next = long(file.Int(QStringLiteral("SELECT NextCompID FROM Competitions WHERE ID = 2")));
    ASSERT_GT(next, 0);
    file.Sql(RankDrawSql(next, {"1/1", "2/2", "1/2", "2/1"}));

    TestDocument other;
    ASSERT_TRUE(other.OpenDatabase(file.Path()));
    other.OpenTourneySet();
    CGameResultEntry here(&file.Doc());
    CGameResultEntry there(&other);
    ASSERT_TRUE(here.Load(2001));
    ASSERT_TRUE(there.Load(2004));
    EXPECT_EQ(here.Correct(QStringLiteral("0 : 2"), RankSets({"-5", "-5"})), CGameResultEntry::Ok);
    EXPECT_EQ(there.Correct(QStringLiteral("0 : 2"), RankSets({"-5", "-5"})), CGameResultEntry::Ok);
    other.CloseDatabase();

    // Fuchs first, Engel second; Imhof first, Hahn second: the group winners still apart.
    EXPECT_EQ(RankPlaces(file, next), QStringLiteral("6:1/1 8:2/2 5:1/2 9:2/1"));
    EXPECT_EQ(RankSides(file), QStringLiteral("9001 6:8, 9002 5:9, 9003 :"));
}
