// The system of three singles players (games E1-2 E2-1 E3-3 E1-1 E2-2): in
// games 4 and 5 each side may put in one player of its team chosen by hand
// instead of the line-up's. What may be chosen where, what is refused, that
// a choice clears the game and survives other line-up edits, and what is
// stored and recognised again when the sheet is opened anew.

#include "app/games/lineups/LineupTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "games/teammatch/MatchSheet.h"
#include "stringids/lineups.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace lineuptest;
using namespace zor::teammatch;
using zortest::Expect;

namespace {

constexpr int kA = CMatchSheet::kSideA;
constexpr int kB = CMatchSheet::kSideB;
// Games 4 and 5 as rows.
constexpr int kGame4 = 3;
constexpr int kGame5 = 4;

// Team 1's line-up plays Adam, Bauer, Clas (Dorn and Igel are left out);
// team 2's Eber, Fink, Graf (Hahn left out).
QString FreeChoiceTeams(bool exchanged)
{
    QString sql = QLatin1String(kTeams) + QStringLiteral("UPDATE Competitions SET TeamPlaySystem = 5;");
    if (exchanged)
        sql += QStringLiteral("UPDATE TeamMatches SET ExchangeTeamAB = -1 WHERE ID = 100;");
    return sql;
}

class MatchSheetChoiceTest : public ::testing::Test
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

// The person behind a side's entry in a game (team A's column is RefID2 when exchanged).
QString StoredPerson(ProgressFile& file, int matchNum, const char* ref)
{
    return file.Text(QStringLiteral("SELECT p.PartID1 FROM Games g JOIN CompPlayers p ON p.ID = g.%1 "
                                    "WHERE g.TeamMatchID = 100 AND g.MatchNum = %2")
                         .arg(QLatin1String(ref), QString::number(matchNum)));
}

}  // namespace

TEST_F(MatchSheetChoiceTest, WhatEachRowOffers)
{
    ProgressFile file(QStringLiteral("choice_offers"), TOURNEY_KIND_TEAM, FreeChoiceTeams(false));
    CMatchSheet sheet(&file.Doc());
    ASSERT_EQ(sheet.Load(100), CMatchSheet::Loaded::Ok);
    ASSERT_TRUE(sheet.HasFreeChoice());
    ASSERT_EQ(sheet.Rows().size(), 5u);
    EXPECT_EQ(sheet.Rows()[kGame4].player[kA], QStringLiteral("Adam, A"));
    EXPECT_EQ(sheet.ChosenRow(kA), -1);

    struct Case
    {
        const char* what;
        int side;
        int row;
        QStringList offered;
    };
    const QStringList outsidersA = {QStringLiteral("Dorn, D"), QStringLiteral("Igel, I")};
    const QStringList outsidersB = {QStringLiteral("Hahn, H")};
    const Case before[] = {
        {"game 1 keeps its line-up player", kA, 0, {}},
        {"game 3 keeps its line-up player", kB, 2, {}},
        {"game 4, team A: the players outside the line-up", kA, kGame4, outsidersA},
        {"game 5, team A", kA, kGame5, outsidersA},
        {"game 5, team B", kB, kGame5, outsidersB},
    };
    for (const Case& c : before) {
        EXPECT_EQ(sheet.CanChoosePlayer(c.side, c.row), !c.offered.isEmpty()) << c.what;
        EXPECT_EQ(sheet.PlayerChoices(c.side, c.row), c.offered) << c.what;
    }

    ASSERT_TRUE(sheet.ChoosePlayer(kA, kGame4, QStringLiteral("igel")));
    EXPECT_EQ(sheet.Rows()[kGame4].player[kA], QStringLiteral("Igel, I"));
    EXPECT_EQ(sheet.ChosenRow(kA), kGame4);
    const Case after[] = {
        {"the chosen game offers the way back", kA, kGame4, {QStringLiteral("Adam, A")}},
        {"the other game of the side is closed", kA, kGame5, {}},
        {"the other side still chooses freely", kB, kGame4, outsidersB},
    };
    for (const Case& c : after) {
        EXPECT_EQ(sheet.CanChoosePlayer(c.side, c.row), !c.offered.isEmpty()) << c.what;
        EXPECT_EQ(sheet.PlayerChoices(c.side, c.row), c.offered) << c.what;
    }

    // The line-up player again frees the choice.
    ASSERT_TRUE(sheet.ChoosePlayer(kA, kGame4, QStringLiteral("Adam, A")));
    EXPECT_EQ(sheet.ChosenRow(kA), -1);
    EXPECT_EQ(sheet.PlayerChoices(kA, kGame5), outsidersA);
}

TEST_F(MatchSheetChoiceTest, RefusedNamesChangeNothing)
{
    struct Case
    {
        const char* what;
        int row;
        const char* typed;
    };
    const Case cases[] = {
        {"a line-up player of another position", kGame4, "Bauer, B"},
        {"a player of the other team", kGame4, "Hahn"},
        {"nobody of that name", kGame4, "Zander"},
        {"the side's second choice", kGame5, "Dorn"},
        {"a game without free choice", 0, "Igel"},
    };
    ProgressFile file(QStringLiteral("choice_refused"), TOURNEY_KIND_TEAM, FreeChoiceTeams(false));
    CMatchSheet sheet(&file.Doc());
    ASSERT_EQ(sheet.Load(100), CMatchSheet::Loaded::Ok);
    ASSERT_TRUE(sheet.ChoosePlayer(kA, kGame4, QStringLiteral("Igel, I")));
    for (const Case& c : cases) {
        const QString before = sheet.Rows()[size_t(c.row)].player[kA];
        ui.ExpectBox(Expect::Id(IDS_LINEUP_INVALID_NAME));
        EXPECT_FALSE(sheet.ChoosePlayer(kA, c.row, QString::fromUtf8(c.typed))) << c.what;
        ui.VerifyAllUsed();
        EXPECT_EQ(sheet.Rows()[size_t(c.row)].player[kA], before) << c.what;
        EXPECT_EQ(sheet.ChosenRow(kA), kGame4) << c.what;
    }
}

TEST_F(MatchSheetChoiceTest, AChoiceClearsTheGameAndSurvivesOtherPositions)
{
    ProgressFile file(QStringLiteral("choice_coupling"), TOURNEY_KIND_TEAM, FreeChoiceTeams(false));
    CMatchSheet sheet(&file.Doc());
    ASSERT_EQ(sheet.Load(100), CMatchSheet::Loaded::Ok);
    for (int row = 0; row < 5; ++row)
        for (int set = 1; set <= 3; ++set)
            ASSERT_TRUE(sheet.EnterSet(row, set, QStringLiteral("11:5")));
    ASSERT_TRUE(sheet.ChoosePlayer(kA, kGame4, QStringLiteral("Dorn")));
    EXPECT_EQ(sheet.GameText(kGame4), QString()) << "another player plays the game anew";
    EXPECT_EQ(sheet.GameText(0), QStringLiteral("1 : 0"));

    // Position 2 of team A (games 2 and 5) changes: game 4 keeps its chosen player.
    sheet.Call().Lineup(kA).Set(1, 9);
    sheet.SyncSide(kA);
    EXPECT_EQ(sheet.Rows()[kGame4].player[kA], QStringLiteral("Dorn, D"));
    EXPECT_EQ(sheet.Rows()[kGame5].player[kA], QStringLiteral("Igel, I"));
    EXPECT_EQ(sheet.ChosenRow(kA), kGame4);
    EXPECT_EQ(sheet.GameText(0), QStringLiteral("1 : 0"));

    // Position 1 (games 1 and 4) changes: its games take the new player, the choice is gone.
    sheet.Call().Lineup(kA).Set(0, 4);
    sheet.SyncSide(kA);
    EXPECT_EQ(sheet.Rows()[0].player[kA], QStringLiteral("Dorn, D"));
    EXPECT_EQ(sheet.Rows()[kGame4].player[kA], QStringLiteral("Dorn, D"));
    EXPECT_EQ(sheet.ChosenRow(kA), -1);
    EXPECT_EQ(sheet.GameText(0), QString());
}

TEST_F(MatchSheetChoiceTest, ChosenPlayersAreStoredAndRecognisedAgain)
{
    struct Case
    {
        const char* what;
        bool exchanged;
        const char* refOfA;  // the game field that holds team A's entry
        const char* refOfB;
    };
    const Case cases[] = {
        {"team A is the RefID1 team", false, "RefID1", "RefID2"},
        {"team A is the RefID2 team", true, "RefID2", "RefID1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressFile file(QStringLiteral("choice_store"), TOURNEY_KIND_TEAM, FreeChoiceTeams(c.exchanged));
        {
            CMatchSheet sheet(&file.Doc());
            ASSERT_EQ(sheet.Load(100), CMatchSheet::Loaded::Ok);
            ASSERT_EQ(sheet.Call().Exchanged(), c.exchanged);
            const int teamA = c.exchanged ? 2 : 1;  // team 1 has Igel outside its line-up, team 2 Hahn
            const QString outsider = teamA == 1 ? QStringLiteral("Igel") : QStringLiteral("Hahn");
            const QString other = teamA == 1 ? QStringLiteral("Hahn") : QStringLiteral("Igel");
            ASSERT_TRUE(sheet.ChoosePlayer(kA, kGame4, outsider));
            ASSERT_TRUE(sheet.ChoosePlayer(kB, kGame5, other));
            ASSERT_TRUE(sheet.EnterSet(kGame4, 1, QStringLiteral("11:4")));
            EXPECT_EQ(sheet.KeepGames(), CMatchSheet::Keep);
        }
        const QString personA = c.exchanged ? QStringLiteral("8") : QStringLiteral("9");
        const QString personB = c.exchanged ? QStringLiteral("9") : QStringLiteral("8");
        EXPECT_EQ(StoredPerson(file, 4, c.refOfA), personA);
        EXPECT_EQ(StoredPerson(file, 5, c.refOfB), personB);
        // The line-up players stay where nobody was chosen.
        EXPECT_EQ(StoredPerson(file, 4, c.refOfB), c.exchanged ? QStringLiteral("1") : QStringLiteral("5"));
        EXPECT_EQ(StoredPerson(file, 1, c.refOfA), c.exchanged ? QStringLiteral("5") : QStringLiteral("1"));
        EXPECT_EQ(file.Text(QStringLiteral("SELECT Name FROM CompPlayers WHERE PartID1 = 9 AND PartID2 IS NULL")),
                  QStringLiteral("Igel, I"));
        EXPECT_EQ(file.Text(QStringLiteral("SELECT Set1Won||':'||Set1Lost FROM Games WHERE TeamMatchID = 100 "
                                           "AND MatchNum = 4")),
                  c.exchanged ? QStringLiteral("4:11") : QStringLiteral("11:4"));

        // Opened again: the choices are recognised; taking one back stores the line-up player.
        CMatchSheet again(&file.Doc());
        ASSERT_EQ(again.Load(100), CMatchSheet::Loaded::Ok);
        EXPECT_EQ(again.ChosenRow(kA), kGame4);
        EXPECT_EQ(again.ChosenRow(kB), kGame5);
        EXPECT_EQ(again.SetText(kGame4, 1), QStringLiteral("11 : 4"));
        const QString lineupA = again.PlayerText(kA, 0);
        ASSERT_TRUE(again.ChoosePlayer(kA, kGame4, lineupA));
        EXPECT_EQ(again.KeepGames(), CMatchSheet::Keep);
        EXPECT_EQ(StoredPerson(file, 4, c.refOfA), c.exchanged ? QStringLiteral("5") : QStringLiteral("1"));
        EXPECT_EQ(StoredPerson(file, 5, c.refOfB), personB);
    }
}
