// Undoing a retirement on a game whose result was taken over from an earlier
// stage (round 0 of the follow-up stage).

#include "MatchAdminTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/MatchesSet.h"
#include "support/RawSql.h"

#include <gtest/gtest.h>

#include <memory>

using matest::MatchFile;

namespace {

// Group stage (competition 3, group 31) feeding the final stage (competition
// 4, group 41). Persons 1 and 2 met in the group as game 3001 (entries 301,
// 302: 3:1); the final stage took that result over into round 0 as game 4001
// (entries 402 against 401, so the sides are the other way round: 1:3).
const char* const kTakenOverStages = R"(
INSERT INTO Persons (ID, Name, PreName) VALUES (1, 'Adam', 'A'), (2, 'Bauer', 'B'), (3, 'Clas', 'C'), (5, 'Eber', 'E'),
  (6, 'Fink', 'F'), (7, 'Graf', 'G'), (9, 'Igel', 'I');
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, NextCompID) VALUES
  (4, 'Endrunde', 'Endrunde', 1, 3, 1, NULL), (3, 'Vorrunde', 'Vorrunde', 1, 3, 1, 4);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES
  (31, 'Gruppe 1', 3, 1, 3, 1), (41, 'Endrunde', 4, 1, 2, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1) VALUES
  (301, 'A', 3, 31, 1), (302, 'B', 3, 31, 2), (303, 'C', 3, 31, 3), (401, 'A', 4, 41, 1), (402, 'B', 4, 41, 2);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost,
  Set1Won, Set1Lost, Set2Won, Set2Lost, Set3Won, Set3Lost, Set4Won, Set4Lost, Priority) VALUES
  (3001, 31, 1, 1, 301, 302, 3, 1, 11, 7, 8, 11, 11, 9, 12, 10, 1),
  (3002, 31, 1, 2, 301, 303, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost,
  Set1Won, Set1Lost, Set2Won, Set2Lost, Set3Won, Set3Lost, Set4Won, Set4Lost, Priority, ResultTakenOver) VALUES
  (4001, 41, 0, 1, 402, 401, 1, 3, 7, 11, 11, 8, 9, 11, 10, 12, 2, -1);
)";

std::unique_ptr<CMatches2Set> OpenStageGame(MatchFile& file, long id)
{
    auto set = std::make_unique<CMatches2Set>(&file.Doc(), file.Doc().GetDatabase());
    set->m_strFilter = QStringLiteral("ID = %1").arg(id);
    set->Open();
    return set;
}

QString StageSets(const MatchFile& file, long id)
{
    QString text;
    for (int i = 1; i <= 4; ++i)
        text += file.Game(id, QStringLiteral("Set%1Won").arg(i)) + '-' +
                file.Game(id, QStringLiteral("Set%1Lost").arg(i)) + ' ';
    return text.trimmed();
}

long StageCopyCount(MatchFile& file)
{
    CMatchesSet set(&file.Doc(), file.Doc().GetDatabase());
    set.m_strFilter = QStringLiteral("OnlyForClickTT = Yes");
    set.Open();
    long n = 0;
    for (; !set.IsEOF(); set.MoveNext())
        ++n;
    return n;
}

// Turns 4001 into a give-up result of the retired side without a federation
// copy, as older files or taken-over walk-overs hold it.
void MakeBareGiveUp(MatchFile& file, int retiredSide, const char* setScores)
{
    file.Sql(QStringLiteral("UPDATE Games SET ResultWon = %1, ResultLost = %2, Set1Won = %3, Set1Lost = %3, "
                            "Set2Won = NULL, Set2Lost = NULL, Set3Won = NULL, Set3Lost = NULL, Set4Won = NULL, "
                            "Set4Lost = NULL, OnlyForTourney = -1 WHERE ID = 4001")
                 .arg(QString::number(retiredSide == 1 ? 0 : 3), QString::number(retiredSide == 1 ? 3 : 0),
                      QString::fromLatin1(setScores)));
}

}  // namespace

TEST(TakenOverRetirement, RetireAndUndoRestoresTheTakenOverResultAndRemovesTheCopy)
{
    MatchFile file("Uebernommen.zorx", TOURNEY_KIND_INDIVIDUAL, kTakenOverStages);
    CMatchesAdmin admin(&file.Doc());
    const QString sets = StageSets(file, 4001);
    admin.Retirements().SetGivenUpFlag(402, 1);
    auto game = OpenStageGame(file, 4001);
    ASSERT_EQ(admin.Retirements().MatchLost(1, game.get(), 4), 1);
    EXPECT_EQ(file.Result(4001), "0:3");
    ASSERT_EQ(StageCopyCount(file), 1);

    game = OpenStageGame(file, 4001);
    ASSERT_EQ(admin.Retirements().UndoMatchLost(1, game.get(), 4), 1);
    EXPECT_EQ(file.Result(4001), "1:3");
    EXPECT_EQ(StageSets(file, 4001), sets);
    EXPECT_EQ(file.Game(4001, "OnlyForTourney"), "0");
    // No federation copy stays behind next to the restored result.
    EXPECT_EQ(StageCopyCount(file), 0);
    // The earlier stage is untouched.
    EXPECT_EQ(file.Result(3001), "3:1");
}

TEST(TakenOverRetirement, WithoutCopyTheEarlierStageGameIsTakenOverAgain)
{
    // Sides of the earlier game as stored, and what 4001 (402 against 401) gets.
    struct Case
    {
        long ref1, ref2;
        int retiredSide;
        const char* setScores;  // left on the give-up row
        const char* result;
        const char* sets;
    };
    const Case cases[] = {
        // Sides the other way round: every pair exchanged.
        {301, 302, 1, "NULL", "1:3", "7-11 11-8 9-11 10-12"},
        {301, 302, 2, "NULL", "1:3", "7-11 11-8 9-11 10-12"},
        // Same sides as the final stage: copied as they are.
        {302, 301, 1, "NULL", "3:1", "11-7 8-11 11-9 12-10"},
        // Set scores left on the give-up row give way to the earlier result.
        {301, 302, 1, "5", "1:3", "7-11 11-8 9-11 10-12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ref1 << " " << c.retiredSide << " " << c.setScores);
        MatchFile file("Vorrunde.zorx", TOURNEY_KIND_INDIVIDUAL, kTakenOverStages);
        file.Sql(QStringLiteral("UPDATE Games SET RefID1 = %1, RefID2 = %2 WHERE ID = 3001")
                     .arg(QString::number(c.ref1), QString::number(c.ref2)));
        MakeBareGiveUp(file, c.retiredSide, c.setScores);
        CMatchesAdmin admin(&file.Doc());
        auto game = OpenStageGame(file, 4001);
        ASSERT_EQ(admin.Retirements().UndoMatchLost(c.retiredSide, game.get(), 4), 1);
        EXPECT_EQ(file.Result(4001), c.result);
        EXPECT_EQ(StageSets(file, 4001), c.sets);
        EXPECT_EQ(file.Game(4001, "OnlyForTourney"), "0");
        EXPECT_EQ(file.Sides(4001), "402,401");
    }
}

TEST(TakenOverRetirement, EarlierStageWithoutTheGameOpensTheRow)
{
    MatchFile file("OhneSpiel.zorx", TOURNEY_KIND_INDIVIDUAL, kTakenOverStages);
    file.Sql("UPDATE Games SET RefID2 = 303 WHERE ID = 3001");
    MakeBareGiveUp(file, 1, "NULL");
    CMatchesAdmin admin(&file.Doc());
    auto game = OpenStageGame(file, 4001);
    ASSERT_EQ(admin.Retirements().UndoMatchLost(1, game.get(), 4), 1);
    EXPECT_EQ(file.Result(4001), ":");
    EXPECT_EQ(file.Game(4001, "OnlyForTourney"), "0");
}

TEST(TakenOverRetirement, MissingEntryOrEarlierStageChangesNothing)
{
    const char* const breaks[] = {
        "UPDATE CompPlayers SET PartID1 = 9 WHERE ID = 302",       // person 2 not in the earlier stage
        "UPDATE Competitions SET NextCompID = NULL WHERE ID = 3",  // no earlier stage
    };
    for (const char* change : breaks) {
        SCOPED_TRACE(change);
        MatchFile file("Fehlt.zorx", TOURNEY_KIND_INDIVIDUAL, kTakenOverStages);
        file.Sql(QString::fromLatin1(change));
        MakeBareGiveUp(file, 1, "NULL");
        CMatchesAdmin admin(&file.Doc());
        auto game = OpenStageGame(file, 4001);
        EXPECT_EQ(admin.Retirements().UndoMatchLost(1, game.get(), 4), 0);
        EXPECT_EQ(file.Result(4001), "0:3");
        EXPECT_NE(file.Game(4001, "OnlyForTourney"), "0");
    }
}

TEST(TakenOverRetirement, DoublesAreFoundByBothPersons)
{
    // Person 1 played in the earlier stage with partner 6 (301) and with
    // partner 5 (303); the final stage pair 401 is persons 1 and 5, so its
    // game is 3002 (303 against 302, 0:3), not 3001.
    MatchFile file("Doppel.zorx", TOURNEY_KIND_INDIVIDUAL, kTakenOverStages);
    file.Sql("UPDATE CompPlayers SET PartID2 = 6 WHERE ID = 301;"
             "UPDATE CompPlayers SET PartID2 = 5 WHERE ID = 401;"
             "UPDATE CompPlayers SET PartID2 = 7 WHERE ID IN (302, 402);"
             "UPDATE CompPlayers SET PartID1 = 1, PartID2 = 5 WHERE ID = 303;"
             "UPDATE Games SET RefID1 = 303, RefID2 = 302, ResultWon = 0, ResultLost = 3 WHERE ID = 3002;");
    MakeBareGiveUp(file, 1, "NULL");
    CMatchesAdmin admin(&file.Doc());
    auto game = OpenStageGame(file, 4001);
    ASSERT_EQ(admin.Retirements().UndoMatchLost(1, game.get(), 4), 1);
    EXPECT_EQ(file.Result(4001), "3:0");
}

namespace {

// Team stages: team 1 (entries 301, 401; line-up 51) against team 2 (302,
// 402; line-up 52), play system 10 (E1-1, E2-2, D1-1). The group match 3001
// ended 2:1 with its three games; the final stage took it over as 4001 with
// the sides the other way round, and team 2 retired there without a
// federation copy being kept: 0:2 and no games.
const char* const kTakenOverTeamStages = R"(
INSERT INTO Persons (ID, Name, PreName) VALUES (1, 'Adam', 'A'), (2, 'Bauer', 'B'), (3, 'Clas', 'C'), (4, 'Dorn', 'D');
INSERT INTO Teams (ID, Name) VALUES (1, 'Team Eins'), (2, 'Team Zwei');
INSERT INTO Competitions (ID, Name, CommonName, CompType, PlayMode, TeamPlaySystem, WinSets, GroupCnt, NextCompID) VALUES
  (4, 'Endrunde', 'Endrunde', 3, 1, 10, 3, 1, NULL), (3, 'Vorrunde', 'Vorrunde', 3, 1, 10, 3, 1, 4);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES
  (31, 'Gruppe 1', 3, 1, 2, 1), (41, 'Endrunde', 4, 1, 2, 1);
INSERT INTO CompTeams (ID, Name, PartID1, CompID, SubCompID) VALUES
  (301, 'Eins', 1, 3, 31), (302, 'Zwei', 2, 3, 31), (401, 'Eins', 1, 4, 41), (402, 'Zwei', 2, 4, 41);
INSERT INTO TeamSelections (ID, Single1_ID, Single2_ID, Double1_ID1, Double1_ID2, TeamID) VALUES
  (51, 1, 2, 1, 2, 1), (52, 3, 4, 3, 4, 2);
INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, SetsWon, SetsLost,
  SetPtsWon, SetPtsLost, TeamSelectionID1, TeamSelectionID2, Priority) VALUES
  (3001, 31, 1, 1, 301, 302, 2, 1, 7, 4, 104, 90, 51, 52, 1);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, TeamMatchID, ResultWon, ResultLost, Set1Won, Set1Lost, Set2Won,
  Set2Lost, Set3Won, Set3Lost, Set4Won, Set4Lost) VALUES
  (5001, 31, 1, 1, 3001, 3, 0, 11, 5, 11, 6, 11, 7, NULL, NULL),
  (5002, 31, 1, 2, 3001, 1, 3, 11, 9, 8, 11, 7, 11, 9, 11),
  (5003, 31, 1, 3, 3001, 3, 1, 11, 4, 9, 11, 11, 8, 12, 10);
INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, SetsWon, SetsLost,
  SetPtsWon, SetPtsLost, TeamSelectionID2, OnlyForTourney, ResultTakenOver, Priority) VALUES
  (4001, 41, 0, 1, 402, 401, 0, 2, 0, 6, 0, 66, 51, -1, -1, 2);
)";

}  // namespace

TEST(TakenOverRetirement, TeamMatchGetsItsSingleGamesBackFromTheEarlierStage)
{
    MatchFile file("MannschaftUebernommen.zorx", TOURNEY_KIND_TEAM, kTakenOverTeamStages);
    CMatchesAdmin admin(&file.Doc());
    auto game = OpenStageGame(file, 4001);
    ASSERT_EQ(admin.Retirements().UndoMatchLost(1, game.get(), 4), 1);
    EXPECT_EQ(file.Result(4001), "1:2");
    EXPECT_EQ(file.Cell("TeamMatches", 4001, "TeamSelectionID1"), "52");
    EXPECT_EQ(file.Cell("TeamMatches", 4001, "TeamSelectionID2"), "51");

    // The three games of the final stage's match, each side's won and lost
    // values exchanged, the persons of the restored line-ups, marked taken over.
    const auto query = [&](const char* column) {
        return zortest::QueryRawText(
            file.Path(),
            QStringLiteral("SELECT GROUP_CONCAT(v, ' ') FROM (SELECT %1 AS v FROM Games WHERE TeamMatchID = 4001 "
                           "ORDER BY MatchNum)")
                .arg(QLatin1String(column)));
    };
    EXPECT_EQ(query("ResultWon || ':' || ResultLost"), "0:3 3:1 1:3");
    EXPECT_EQ(query("Set1Won || '-' || Set1Lost || ',' || Set2Won || '-' || Set2Lost || ',' || IFNULL(Set4Won, '') "
                    "|| '-' || IFNULL(Set4Lost, '')"),
              "5-11,6-11,- 9-11,11-8,11-9 4-11,11-9,10-12");
    EXPECT_EQ(query("(SELECT PartID1 || IFNULL('/' || PartID2, '') FROM CompPlayers WHERE ID = RefID1) || '-' || "
                    "(SELECT PartID1 || IFNULL('/' || PartID2, '') FROM CompPlayers WHERE ID = RefID2)"),
              "3-1 4-2 3/4-1/2");
    EXPECT_EQ(query("ResultTakenOver <> 0 And OnlyForTourney = 0"), "1 1 1");
    // The earlier stage keeps its games.
    EXPECT_EQ(file.Cell("Games", 5001, "TeamMatchID"), "3001");
    EXPECT_EQ(file.Cell("Games", 5001, "ResultWon"), "3");
}
