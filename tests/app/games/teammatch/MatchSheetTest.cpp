// The team match sheet without widgets: set entry by the one set rule, the
// running score and the end of the match, what OK stores (games, team result,
// balls, running number) in both orders of the sides, and the coupling of a
// line-up position to exactly the games it plays.

#include "app/games/lineups/LineupTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "games/teammatch/MatchSheet.h"
#include "stringids/progress.h"
#include "stringids/results.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <set>

using namespace lineuptest;
using namespace zor::teammatch;
using zortest::Expect;

namespace {

// A finished match with running number 7, so that the next result gets 8.
const char* const kFinishedBefore = R"(
INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, Priority,
  OnlyForTourney, OnlyForClickTT, ExchangeTeamAB, ResultTakenOver) VALUES (103, 10, 3, 2, 11, 13, 6, 2, 7, 0, 0, 0, 0);
)";

// Settings are reset on both sides of a test, so that none runs under what another left behind.
// The port belongs to the fixture and therefore outlives the sheets a test creates; expectations
// still open at the end show up in TearDown.
class MatchSheetTest : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        zortest::ResetSettings();
    }
    // Team A wins the row 11:5 11:7 11:3.
    static void WinForA(CMatchSheet& sheet, int row)
    {
        // An ASSERT in this helper leaves only the helper, not the calling test, which goes on
        // with a half-filled row. The row adds up to 3 : 0 in sets and 33 : 15 in balls (11+11+11
        // against 5+7+3); the totals expected further down build on these numbers. The second set
        // is typed with blanks so that both spellings are in use.
        ASSERT_TRUE(sheet.EnterSet(row, 1, QStringLiteral("11:5")));
        ASSERT_TRUE(sheet.EnterSet(row, 2, QStringLiteral("11 : 7")));
        ASSERT_TRUE(sheet.EnterSet(row, 3, QStringLiteral("11:3")));
    }
    zortest::ScriptedUiPort ui;
};

}  // namespace

TEST_F(MatchSheetTest, SetEntryFollowsTheOneSetRule)
{
    struct Case
    {
        const char* typed;
        bool accepted;
        // Accepted entries come back in one form with blanks around the colon, however they were
        // typed; after a refusal the cell must be empty.
        const char* shown;  // the cell afterwards
    };
    // The accepted scores end at 11 with a lead of two or more, or beyond 11 with a lead of
    // exactly two. "-9" is the short form of a set lost with 9 balls, hence 9 : 11, and an empty
    // text is a valid entry without a message. Refused are a lead of one (11:10), a tie, a set
    // nobody has finished (5:3, 10:8), a lead of three beyond 11 (13:10), a letter among the
    // digits, and 111:109 in spite of its lead of two.
    const Case cases[] = {
        {"11:9", true, "11 : 9"}, {"12 : 10", true, "12 : 10"}, {"11:5", true, "11 : 5"}, {"5:11", true, "5 : 11"},
        {"11,9", true, "11 : 9"}, {"-9", true, "9 : 11"},       {"", true, ""},           {"11:10", false, ""},
        {"10:10", false, ""},     {"1a:5", false, ""},          {"5:3", false, ""},       {"10:8", false, ""},
        {"13:10", false, ""},     {"111:109", false, ""},
    };
    ProgressFile file(QStringLiteral("sheet_sets"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    CMatchSheet sheet(&file.Doc());
    ASSERT_EQ(sheet.Load(100), CMatchSheet::Loaded::Ok);
    ASSERT_EQ(sheet.SetColumns(), 5);
    for (const Case& c : cases) {
        if (!c.accepted)
            ui.ExpectBox(Expect::Id(IDS_INVALID_SET));
        EXPECT_EQ(sheet.EnterSet(0, 1, QString::fromUtf8(c.typed)), c.accepted) << c.typed;
        // Checked within the loop so that a missing message is reported at its own case and cannot
        // be made up for by a later one.
        ui.VerifyAllUsed();
        EXPECT_EQ(sheet.SetText(0, 1), QString::fromUtf8(c.shown)) << c.typed;
        // Each case starts from an empty cell; otherwise the empty text expected after a refusal
        // could depend on what was entered before.
        sheet.ClearGame(0);
    }
}

TEST_F(MatchSheetTest, GamesAndRunningScore)
{
    ProgressFile file(QStringLiteral("sheet_score"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    CMatchSheet sheet(&file.Doc());
    ASSERT_EQ(sheet.Load(100), CMatchSheet::Loaded::Ok);
    ASSERT_EQ(sheet.Rows().size(), 10u);
    // The ten games are rows of the file at this point, although nothing has been confirmed or
    // kept yet.
    EXPECT_EQ(file.Text(QStringLiteral("SELECT COUNT(*) FROM Games WHERE TeamMatchID = 100")), QStringLiteral("10"));
    // Six of ten games is the first score the other side can no longer equal.
    EXPECT_EQ(sheet.WinPoints(), 6);
    EXPECT_FALSE(sheet.Rows().front().player[0].isEmpty());

    // Best of five: after 11:5 and 9:11 the game is open, the third set decides nothing yet.
    sheet.EnterSet(0, 1, QStringLiteral("11:5"));
    sheet.EnterSet(0, 2, QStringLiteral("9:11"));
    EXPECT_EQ(sheet.SetsText(0), QStringLiteral("1 : 1"));
    // The game column stays empty while a game is open; the 1 : 1 in sets appears in the sets
    // column only.
    EXPECT_EQ(sheet.GameText(0), QString());
    // This makes it 2 : 1, and the fourth set then brings the third won set that ends the game at
    // 3 : 1.
    sheet.EnterSet(0, 3, QStringLiteral("11:3"));
    sheet.EnterSet(0, 4, QStringLiteral("11:8"));
    EXPECT_EQ(sheet.SetsText(0), QStringLiteral("3 : 1"));
    EXPECT_EQ(sheet.GameText(0), QStringLiteral("1 : 0"));

    // 5 : 0 is not yet the end (6 points decide); the sixth won game is.
    for (int row = 1; row < 5; ++row)
        WinForA(sheet, row);
    CMatchSheet::Totals t = sheet.Compute();
    EXPECT_EQ(CMatchSheet::PairText(t.gamesWon, t.gamesLost), QStringLiteral("5 : 0"));
    EXPECT_FALSE(t.finished);
    WinForA(sheet, 5);
    // The totals are a copy taken at the time of the call, so they have to be computed again after
    // the sixth game.
    t = sheet.Compute();
    EXPECT_EQ(CMatchSheet::PairText(t.gamesWon, t.gamesLost), QStringLiteral("6 : 0"));
    // The first game gave 3 : 1 and the five others 3 : 0 each, so 3 + 5 * 3 = 18 sets against 1.
    EXPECT_EQ(CMatchSheet::PairText(t.setsWon, t.setsLost), QStringLiteral("18 : 1"));
    EXPECT_TRUE(t.finished);
    // In a group stage the balls show only with "ShowBallsAlways".
    EXPECT_FALSE(t.ballsShown);
}

TEST_F(MatchSheetTest, OkStoresGamesTeamResultBallsAndRunningNumber)
{
    struct Case
    {
        const char* what;
        bool exchanged;
        // The stored fields follow RefID1 and RefID2, not the sides of the sheet: with the sides
        // exchanged the same entries must land mirrored.
        const char* result;  // ResultWon:ResultLost as stored (RefID1 side first)
        const char* sets;
        const char* balls;
        const char* game1;  // ResultWon:Set1Won:Set1Lost of game 1
    };
    // Six rows of WinForA give 6 * 3 = 18 sets, 6 * 33 = 198 balls won and 6 * 15 = 90 lost. Game
    // 1 is stored with its sets as the result, so 11:5 in a 3 : 0 game reads 3:11:5, and 0:5:11
    // from the other side.
    const Case cases[] = {
        {"team A is the RefID1 team", false, "6:0", "18:0", "198:90", "3:11:5"},
        {"team A is the RefID2 team", true, "0:6", "0:18", "90:198", "0:5:11"},
    };
    for (const Case& c : cases) {
        ProgressFile file(QStringLiteral("sheet_ok"), TOURNEY_KIND_TEAM,
                          QLatin1String(kTeams) + QLatin1String(kFinishedBefore) +
                              (c.exchanged
                                   ? QStringLiteral("UPDATE TeamMatches SET ExchangeTeamAB = -1 WHERE ID = 100;")
                                   : QString()));
        CMatchSheet sheet(&file.Doc());
        ASSERT_EQ(sheet.Load(100), CMatchSheet::Loaded::Ok) << c.what;
        ASSERT_EQ(sheet.Call().Exchanged(), c.exchanged) << c.what;
        for (int row = 0; row < 5; ++row)
            WinForA(sheet, row);
        // Not finished: OK stores nothing.
        EXPECT_EQ(sheet.Confirm(), CMatchSheet::StayOpen) << c.what;
        EXPECT_EQ(file.Cell(QStringLiteral("TeamMatches"), 100, QStringLiteral("ResultWon")), QString()) << c.what;
        WinForA(sheet, 5);
        EXPECT_EQ(sheet.Confirm(), CMatchSheet::Ok) << c.what;

        // The pairs are joined inside the SQL: if either column is NULL the whole text is NULL, so
        // a result stored by half cannot pass.
        const auto cells = [&](const char* fields) {
            return file.Text(QStringLiteral("SELECT %1 FROM TeamMatches WHERE ID = 100").arg(QLatin1String(fields)));
        };
        EXPECT_EQ(cells("ResultWon||':'||ResultLost"), QLatin1String(c.result)) << c.what;
        EXPECT_EQ(cells("SetsWon||':'||SetsLost"), QLatin1String(c.sets)) << c.what;
        EXPECT_EQ(cells("SetPtsWon||':'||SetPtsLost"), QLatin1String(c.balls)) << c.what;
        EXPECT_EQ(cells("Priority"), QStringLiteral("8")) << c.what;
        // MatchNum counts from 1 and the sheet's rows from 0, so this is row 0.
        EXPECT_EQ(file.Text(QStringLiteral("SELECT ResultWon||':'||Set1Won||':'||Set1Lost FROM Games "
                                           "WHERE TeamMatchID = 100 AND MatchNum = 1")),
                  QLatin1String(c.game1))
            << c.what;
        // Ten games less the six played: those after the decision must remain NULL, not become
        // 0:0.
        EXPECT_EQ(file.Text(QStringLiteral("SELECT COUNT(*) FROM Games WHERE TeamMatchID = 100 AND ResultWon IS NULL "
                                           "AND Set1Won IS NULL")),
                  QStringLiteral("4"))
            << c.what;
        // Games won in three sets leave the fourth set NULL as well.
        EXPECT_EQ(
            file.Text(QStringLiteral("SELECT COUNT(*) FROM Games WHERE TeamMatchID = 100 AND Set4Won IS NOT NULL")),
            QStringLiteral("0"))
            << c.what;
    }
}

// A match of an elimination stage whose winner meets team 3 in match 110. A
// corrected sheet that turns the match round is stored without a question
// while match 110 is only paired; once 110 is at a table it is refused.
TEST_F(MatchSheetTest, ChangingTheWinnerIsRefusedOnlyOnceTheFollowingMatchIsCalled)
{
    // Match 110 starts with RefID1 empty and team entry 13 waiting in RefID2. The first Confirm
    // has to fill the gap with the winner of match 100, which gives the 11:13 checked before the
    // correction.
    const QString ko = QStringLiteral(
        "UPDATE Competitions SET PlayMode = 0 WHERE ID = 1;"
        "UPDATE TeamMatches SET WinnerMatchID = 110 WHERE ID = 100;"
        "INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, OnlyForTourney, OnlyForClickTT, "
        "ExchangeTeamAB, ResultTakenOver) VALUES (110, 10, 2, 1, NULL, 13, 0, 0, 0, 0);");
    struct Case
    {
        const char* what;
        const char* followUp;  // run after the first result
        bool refused;
        const char* stored;  // ResultWon:ResultLost of match 100 afterwards
        const char* paired;  // RefID1:RefID2 of match 110 afterwards
    };
    const Case cases[] = {
        {"the following match paired, not called", "", false, "0:6", "12:13"},
        {"the following match at a table",
         "UPDATE TeamMatches SET Table1 = 1 WHERE ID = 110; UPDATE Tables SET MatchID = 110 WHERE TableNum = 1;", true,
         "6:0", "11:13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressFile file(QStringLiteral("sheet_winner"), TOURNEY_KIND_TEAM, QLatin1String(kTeams) + ko);
        {
            // The first sheet lives in a block of its own and is gone before the file is changed
            // by SQL and loaded into a second sheet.
            CMatchSheet first(&file.Doc());
            ASSERT_EQ(first.Load(100), CMatchSheet::Loaded::Ok);
            for (int row = 0; row < 6; ++row)
                WinForA(first, row);
            ASSERT_EQ(first.Confirm(), CMatchSheet::Ok);
        }
        // Without this pairing in place the correction would have nothing to turn round, and both
        // cases would prove little.
        ASSERT_EQ(file.Text(QStringLiteral("SELECT RefID1||':'||RefID2 FROM TeamMatches WHERE ID = 110")),
                  QStringLiteral("11:13"));
        file.Sql(QString::fromUtf8(c.followUp));
        CMatchSheet sheet(&file.Doc());
        ASSERT_EQ(sheet.Load(100), CMatchSheet::Loaded::Ok);
        // Team B wins the six games instead.
        for (int row = 0; row < 6; ++row) {
            // The sheet has loaded the sets of the first result. Clearing the row first avoids
            // passing through mixed games such as 5:11 11:7 11:3.
            sheet.ClearGame(row);
            for (int set = 1; set <= 3; ++set)
                ASSERT_TRUE(sheet.EnterSet(row, set, QStringLiteral("5:11")));
        }
        // The port is shared by both cases and its list of boxes keeps growing, so only the
        // difference counts for this one.
        const qsizetype boxes = ui.Boxes().size();
        if (c.refused)
            ui.ExpectBox(Expect::Id(IDS_RESULTS_WINNER_FIXED));
        EXPECT_EQ(sheet.Confirm(), c.refused ? CMatchSheet::StayOpen : CMatchSheet::Ok);
        ui.VerifyAllUsed();
        EXPECT_EQ(ui.Boxes().size() - boxes, c.refused ? 1 : 0) << "only the refusal is told, nothing asked";
        // A refusal must leave result and pairing alike as they were (6:0 and 11:13); an accepted
        // correction moves both (0:6 and 12:13).
        EXPECT_EQ(file.Text(QStringLiteral("SELECT ResultWon||':'||ResultLost FROM TeamMatches WHERE ID = 100")),
                  QString::fromUtf8(c.stored));
        EXPECT_EQ(file.Text(QStringLiteral("SELECT RefID1||':'||RefID2 FROM TeamMatches WHERE ID = 110")),
                  QString::fromUtf8(c.paired));
    }
}

TEST_F(MatchSheetTest, KeepStoresGamesWithoutTeamResult)
{
    ProgressFile file(QStringLiteral("sheet_keep"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    CMatchSheet sheet(&file.Doc());
    ASSERT_EQ(sheet.Load(100), CMatchSheet::Loaded::Ok);
    WinForA(sheet, 0);
    WinForA(sheet, 1);
    EXPECT_EQ(sheet.KeepGames(), CMatchSheet::Keep);
    EXPECT_EQ(file.Cell(QStringLiteral("TeamMatches"), 100, QStringLiteral("ResultWon")), QString());
    // A game's ResultWon holds its won sets, so each of the two games kept counts as 3.
    EXPECT_EQ(file.Text(QStringLiteral("SELECT COUNT(*) FROM Games WHERE TeamMatchID = 100 AND ResultWon = 3")),
              QStringLiteral("2"));
    // The sheet opened again shows them.
    CMatchSheet again(&file.Doc());
    ASSERT_EQ(again.Load(100), CMatchSheet::Loaded::Ok);
    EXPECT_EQ(again.GameText(1), QStringLiteral("1 : 0"));
    EXPECT_EQ(again.SetText(1, 2), QStringLiteral("11 : 7"));
}

TEST_F(MatchSheetTest, ChangingALineupPositionClearsOnlyItsGames)
{
    struct Case
    {
        const char* what;
        int side;
        int lineupRow;
        long person;  // the new player; 0 empties the row
        const char* newText;
    };
    // Singles take the line-up rows 0 to 3, so row 4 is the first partner of the first double.
    // Only he is replaced there: Igel comes in and Bauer stays, and the games show the new pair.
    const Case cases[] = {
        {"singles position 1 of team A", CMatchSheet::kSideA, 0, 9, "Igel, I"},
        {"singles position 3 of team B emptied", CMatchSheet::kSideB, 2, 0, ""},
        {"the first double of team A", CMatchSheet::kSideA, 4, 9, "Igel, I / Bauer, B"},
    };
    for (const Case& c : cases) {
        // The sheet can learn of a change in two ways: LineupRowChanged names the row, while
        // SyncSide gets only the side and has to find out what changed. Both must have the same
        // effect.
        for (const bool byRow : {true, false}) {
            SCOPED_TRACE(byRow ? "the row told" : "the list compared");
            ProgressFile file(QStringLiteral("sheet_coupling"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
            CMatchSheet sheet(&file.Doc());
            ASSERT_EQ(sheet.Load(100), CMatchSheet::Loaded::Ok) << c.what;
            // Taken before the change, since it is the key by which the affected games are found.
            const QString oldText = sheet.PlayerText(c.side, c.lineupRow);
            ASSERT_FALSE(oldText.isEmpty()) << c.what;
            // The games the position plays are those that show its player.
            std::set<int> expected;
            for (int row = 0; row < int(sheet.Rows().size()); ++row)
                if (sheet.Rows()[size_t(row)].player[c.side] == oldText)
                    expected.insert(row);
            // The position's games are compared with a set gathered from the names shown, so the
            // expectation does not rest on the function under test.
            const std::vector<int> found = sheet.GamesOfPosition(c.side, c.lineupRow);
            EXPECT_EQ(std::set<int>(found.begin(), found.end()), expected) << c.what;
            ASSERT_FALSE(expected.empty()) << c.what;
            // With no game hit, or all of them, the test could not tell "only its games" from
            // clearing nothing or everything.
            ASSERT_LT(expected.size(), sheet.Rows().size()) << c.what;

            // All ten rows are filled, even those after the sixth win, so that every game has
            // something to lose or keep.
            for (int row = 0; row < int(sheet.Rows().size()); ++row)
                WinForA(sheet, row);
            if (c.person)
                sheet.Call().Lineup(c.side).Set(c.lineupRow, c.person);
            else
                sheet.Call().Lineup(c.side).Clear(c.lineupRow);
            if (byRow)
                sheet.LineupRowChanged(c.side, c.lineupRow);
            else
                sheet.SyncSide(c.side);
            for (int row = 0; row < int(sheet.Rows().size()); ++row) {
                const bool hit = expected.count(row) > 0;
                EXPECT_EQ(sheet.GameText(row), hit ? QString() : QStringLiteral("1 : 0")) << c.what << " row " << row;
                if (hit) {
                    EXPECT_EQ(sheet.Rows()[size_t(row)].player[c.side], QString::fromUtf8(c.newText)) << c.what;
                }
            }
        }
    }
}

TEST_F(MatchSheetTest, WalkOverGivesSelectedGamesUntilTheMatchIsDecided)
{
    ProgressFile file(QStringLiteral("sheet_walkover"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    CMatchSheet sheet(&file.Doc());
    ASSERT_EQ(sheet.Load(100), CMatchSheet::Loaded::Ok);
    std::vector<int> all;
    for (int row = 0; row < int(sheet.Rows().size()); ++row)
        all.push_back(row);
    // The side passed is the one that receives the games. Rows 0 to 5 bring it to six points and
    // the remaining selected rows are passed over.
    sheet.GiveWalkOver(CMatchSheet::kSideB, all);
    const CMatchSheet::Totals t = sheet.Compute();
    EXPECT_EQ(CMatchSheet::PairText(t.gamesWon, t.gamesLost), QStringLiteral("0 : 6"));
    EXPECT_TRUE(t.finished);
    EXPECT_EQ(sheet.SetText(0, 1), QStringLiteral("0 : 11"));
    // A game given away gets just the three sets needed to win it.
    EXPECT_EQ(sheet.SetText(0, 4), QString());
    EXPECT_EQ(sheet.SetsText(0), QStringLiteral("0 : 3"));
    // The games after the decision stay untouched.
    EXPECT_EQ(sheet.GameText(6), QString());
}

TEST_F(MatchSheetTest, TheThreeOrFourSystemFollowsTheFourthSinglesPlayers)
{
    // Team A fields three players, team B four.
    ProgressFile file(QStringLiteral("sheet_variant"), TOURNEY_KIND_TEAM,
                      QLatin1String(kTeams) +
                          QStringLiteral("UPDATE Competitions SET TeamPlaySystem = 11;"
                                         "UPDATE TeamSelections SET Single4_ID = 0 WHERE ID = 21;"));
    CMatchSheet sheet(&file.Doc());
    ASSERT_EQ(sheet.Load(100), CMatchSheet::Loaded::Ok);
    const auto labels = [&] {
        QStringList out;
        for (const SheetRow& r : sheet.Rows())
            out << r.label;
        return out;
    };
    struct Step
    {
        const char* what;
        int side;
        long fourth;  // 0 takes the fourth player out
        int variant;
    };
    // The variant works out as 1 for a fourth player in team A plus 2 for one in team B. At the
    // start only B has one, so 2; the steps then lead to 0, 1, 3 and back to 2.
    EXPECT_EQ(sheet.Variant(), 2);
    // The steps build on each other: each changes one side and leaves the other as the step before
    // left it, so their order matters.
    const Step steps[] = {
        {"team B without its fourth", CMatchSheet::kSideB, 0, 0},
        {"team A with a fourth", CMatchSheet::kSideA, 4, 1},
        {"both with a fourth", CMatchSheet::kSideB, 8, 3},
        {"team A without its fourth again", CMatchSheet::kSideA, 0, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const QStringList before = labels();
        // A result is entered anew in each step, because the previous one cleared it and an empty
        // game could not show that it is cleared again.
        WinForA(sheet, 0);
        if (s.fourth)
            sheet.Call().Lineup(s.side).Set(3, s.fourth);
        else
            sheet.Call().Lineup(s.side).Clear(3);
        // Row 3 is the fourth singles player. The line-up is edited first and the sheet told
        // afterwards, as it reads the new order from the line-up.
        sheet.LineupRowChanged(s.side, 3);
        EXPECT_EQ(sheet.Variant(), s.variant);
        EXPECT_NE(labels(), before) << "every game is labelled for the new order";
        EXPECT_EQ(sheet.GameText(0), QString()) << "the games are written anew";
    }
}
