// The time plan's rules on a tournament file: the start-time checks, moving
// the games of a grid row, the Swiss round count, which group stages get
// their follow-ups prepared, the placeholders of a prepared follow-up (a
// bracket, a Swiss stage with and without taken-over games) and of a placement
// bracket, the legend's abbreviations and the table blocks.

#include "stringids/timeplan.h"

#include "timeplan/FollowUpReminder.h"
#include "timeplan/Legend.h"
#include "timeplan/NextStagePreparation.h"
#include "timeplan/ParticipantTexts.h"
#include "timeplan/StartTimeCheck.h"
#include "timeplan/SwissRoundCount.h"
#include "games/TableBlocks.h"
#include "timeplan/TimePlanStore.h"

#include "document/ZorDoc.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "ole/OleDateTime.h"
#include "support/CommitCounter.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>

#include <memory>
#include <utility>

using namespace zor::timeplan;
using gamelist::BlockTablesRequest;
using gamelist::CTableBlocks;
using zortest::Expect;

namespace {

// A time on the one day that the whole fixture uses, so the cases differ in hour and minute only
// and never depend on the day the tests run.
COleDateTime at(int hour, int minute)
{
    return COleDateTime(2025, 5, 10, hour, minute, 0);
}

// Seventeen significant digits bring any double back unchanged. The tests look for start times
// with an equals sign in SQL, so with fewer digits the 10:00 written here and the 10:00 stored by
// the program could be two different numbers.
QString sqlTime(int hour, int minute)
{
    return QString::number(double(at(hour, minute)), 'g', 17);
}

// Damen Einzel (groups, starts 10:00): round 1 of 301-302 at 10:00, 303-304
// untimed, round 2 301-303. Damen B (groups): a bye in round 1, 306-307 at
// 10:00, round 2 306-307. Damen KO: two semi-finals at 10:00 and 10:30 feed
// the final. Mixed: Anna Meier again, in another competition.
QString fixtureSql()
{
    // %1 is 10:00 and %2 is 10:30. Anna Meier is person 1 behind two entries, 301 and 311, so a
    // clash between competitions shows only through PartID1. The final 1022 has no sides yet; it
    // is tied to its semi-finals by their WinnerMatchID alone. The bye 1010 has one side and the
    // result 3:0.
    return QStringLiteral(
               "INSERT INTO Configuration (Version, TourneyKind, TourneyTitle) VALUES ('12.0.0.0', 4, 'Test');"
               "INSERT INTO Persons (ID, Name, PreName) VALUES (1, 'Meier', 'Anna'), (2, 'Schulz', 'Berta'),"
               "(3, 'Wolf', 'Clara'), (4, 'Koch', 'Dora'), (5, 'Lang', 'Eva'), (6, 'Berg', 'Ida'), (7, 'Kurz', 'Ole'),"
               "(8, 'Hahn', 'Lea'), (9, 'Roth', 'Mia');"
               "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, GroupCnt, ParticipCnt, Status, StartDate, "
               "RoundCnt) VALUES "
               "(100, 'Damen Einzel', 'Damen Einzel', 1, 1, 4, 2, %1, NULL),"
               "(101, 'Damen KO', 'Damen KO', 0, 1, 4, 2, NULL, NULL),"
               "(102, 'Mixed', 'Mixed', 1, 1, 2, 2, NULL, NULL),"
               "(103, 'Damen B', 'Damen B', 1, 1, 3, 2, NULL, NULL),"
               "(500, 'Herren Schweizer', 'Herren Schweizer', 3, NULL, 8, 2, NULL, 5);"
               "INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, RoundCnt) VALUES "
               "(200, 100, 'Gruppe 1', 1, 4, NULL), (201, 101, '1', 1, 4, NULL), (202, 102, 'Gruppe 1', 1, 2, NULL),"
               "(203, 103, 'Gruppe 1', 1, 3, NULL), (510, 500, '1', 1, 8, 5);"
               "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID) VALUES "
               "(301, 'Meier, Anna', 1, 100, 200), (302, 'Schulz, Berta', 2, 100, 200),"
               "(303, 'Wolf, Clara', 3, 100, 200), (304, 'Koch, Dora', 4, 100, 200),"
               "(311, 'Meier, Anna', 1, 102, 202), (312, 'Lang, Eva', 5, 102, 202),"
               "(321, 'Hahn, Lea', 8, 101, 201), (322, 'Roth, Mia', 9, 101, 201),"
               "(306, 'Berg, Ida', 6, 103, 203), (307, 'Kurz, Ole', 7, 103, 203);"
               "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, StartTime, "
               "WinnerMatchID, OnlyForClickTT, ResultTakenOver) VALUES "
               "(1001, 200, 1, 1, 301, 302, NULL, NULL, %1, NULL, 0, 0),"
               "(1002, 200, 1, 2, 303, 304, NULL, NULL, NULL, NULL, 0, 0),"
               "(1003, 200, 2, 1, 301, 303, NULL, NULL, NULL, NULL, 0, 0),"
               "(1010, 203, 1, 1, 306, NULL, 3, 0, NULL, NULL, 0, 0),"
               "(1011, 203, 1, 2, 306, 307, NULL, NULL, %1, NULL, 0, 0),"
               "(1012, 203, 2, 1, 306, 307, NULL, NULL, NULL, NULL, 0, 0),"
               "(1020, 201, 1, 1, 321, NULL, NULL, NULL, %1, 1022, 0, 0),"
               "(1021, 201, 1, 2, 322, NULL, NULL, NULL, %2, 1022, 0, 0),"
               "(1022, 201, 2, 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),"
               "(1030, 202, 1, 1, 311, 312, NULL, NULL, NULL, NULL, 0, 0),"
               "(5001, 510, 5, 1, NULL, NULL, 3, 1, NULL, NULL, 0, 0),"
               "(5002, 510, 5, 2, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),"
               "(5003, 510, 5, 3, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),"
               "(5004, 510, 5, 4, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);")
        .arg(sqlTime(10, 0), sqlTime(10, 30));
}

// Gives each test a tournament file of its own and an open document on it. The settings are reset
// before and after, because they live outside the file: what one test stores there, as the legend
// does, would otherwise reach the next. The database is closed before the document goes.
class TimePlanData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        path = zortest::NewTournamentFile(QStringLiteral("Zeitplan.zorx"));
        // The rows are written before the document opens the file, so the program meets them as it
        // would meet an existing tournament.
        zortest::ExecRaw(path, fixtureSql());
        doc = std::make_unique<CZorDoc>();
        // The unique_ptr owns the document, so it must not delete itself as well.
        doc->m_bAutoDelete = false;
        // A failure here keeps the body of the test from running on a document without a file;
        // TearDown is called all the same.
        ASSERT_TRUE(doc->OnOpenDocument(path));
    }
    void TearDown() override
    {
        doc->CloseDatabase();
        doc.reset();
        zortest::ResetSettings();
    }
    // Asks the file by its path and not through doc, so the tests compare what was stored and not
    // what an object of the program remembers.
    long long count(const QString& sql) { return zortest::QueryRawInt(path, sql); }
    QString path;
    std::unique_ptr<CZorDoc> doc;
};

// Check returns whether the game may start at the given time. If not, it shows a box with the
// reason, and LastMessage holds the id of that reason, or 0 after an accepted time. The games
// before and after are found in two ways: in a group through the rounds of either player, in a
// bracket through the game the winner goes on to.
TEST_F(TimePlanData, StartTimeChecks)
{
    struct Case
    {
        const char* name;
        long game;
        int hour, minute;
        unsigned message;  // 0: accepted
        const char* fragment;
    };
    // The start of the competition itself is allowed, but a game must begin later than the ones
    // before it, not at the same time: with a semi-final at 10:30 the final is refused at 10:30
    // and accepted at 10:31. Game 1003 has players 301 and 303. At 10:00 it meets game 1001 of
    // player 301; at 10:30 that one is past, but game 1002 of player 303 has no time, which is a
    // refusal of its own.
    const Case cases[] = {
        {"the competition's start itself", 1001, 10, 0, 0, ""},
        {"a minute before the competition's start", 1001, 9, 59, IDS_TP_BEFORE_COMP_START, "Beginn des Wettbewerbs"},
        {"round 2 at the time of its player's round 1", 1003, 10, 0, IDS_TP_EARLIER_NOT_BEFORE, "vorhergenden Spiels"},
        {"round 2 while a round-1 game of its player has no time", 1003, 10, 30, IDS_TP_EARLIER_UNTIMED,
         "fehlen Startzeiten"},
        {"a bye of round 1 is no earlier game", 1012, 10, 30, 0, ""},
        {"the final after both semi-finals", 1022, 10, 31, 0, ""},
        {"the final with the later semi-final", 1022, 10, 30, IDS_TP_EARLIER_NOT_BEFORE, "vorhergenden Spiels"},
        {"a semi-final after its final", 1020, 11, 0, 0, ""},
        {"a player in two places at once", 1030, 10, 0, IDS_TP_SAME_TIME_ELSEWHERE, "'Anna Meier' hat zur gleichen"},
        {"a minute later she is free", 1030, 10, 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zortest::ScriptedUiPort ui;
        if (c.message)
            ui.ExpectBox(Expect::Text(QString::fromUtf8(c.fragment)));
        // A new object for each case, so that LastMessage cannot be left over from the one before.
        CStartTimeCheck check(doc.get());
        EXPECT_EQ(check.Check(c.game, at(c.hour, c.minute)), c.message == 0);
        EXPECT_EQ(check.LastMessage(), c.message);
    }
    // The final planned at 11:00 holds its semi-finals before it.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET StartTime = %1 WHERE ID = 1022").arg(sqlTime(11, 0)));
    zortest::ScriptedUiPort ui;
    ui.ExpectBox(Expect::Text(QStringLiteral("früher als die des nächsten Spiels")));
    // The table above accepts the same game at the same time, because the final had no time then.
    // A later game counts only once it is planned, unlike an earlier one, whose missing time is
    // already a reason to refuse.
    EXPECT_FALSE(CStartTimeCheck(doc.get()).Check(1020, at(11, 0)));

    // In a group the next round of either player is the later game: Anna Meier's round 2 at 11:00.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET StartTime = %1 WHERE ID = 1003").arg(sqlTime(11, 0)));
    // minute is the distance from 11:00, so -1 stands for 10:59. Game 1001 may start one minute
    // before the next game of its player, but not together with it.
    for (const auto& [minute, accepted] : {std::pair{0, false}, std::pair{-1, true}}) {
        zortest::ScriptedUiPort later;
        if (!accepted)
            later.ExpectBox(Expect::Text(QStringLiteral("früher als die des nächsten Spiels sein (")));
        const COleDateTime time = minute == 0 ? at(11, 0) : at(10, 59);
        CStartTimeCheck check(doc.get());
        EXPECT_EQ(check.Check(1001, time), accepted) << minute;
        EXPECT_EQ(check.LastMessage(), accepted ? 0u : unsigned(IDS_TP_LATER_NOT_AFTER)) << minute;
    }
}

TEST_F(TimePlanData, ARowTimeMovesItsGamesWithoutTheGameChecks)
{
    // MoveToTime sets the start time of the listed games without asking CStartTimeCheck. Games
    // 1011 and 1012 have the same two players in rounds 1 and 2, a combination the check turns
    // down when a single game is given its time.
    CTimePlanStore store(doc.get());
    {
        // Round 1 and round 2 of the same players at one time: the row moves them all the same, asking nothing.
        zortest::ScriptedUiPort ui;
        EXPECT_TRUE(store.MoveToTime({1011, 1012}, at(10, 0)));
        EXPECT_TRUE(ui.Texts().isEmpty());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Games WHERE ID IN (1011, 1012) AND StartTime = %1")
                        .arg(sqlTime(10, 0))),
              2);
    EXPECT_TRUE(store.MoveToTime({1030}, at(10, 1)));
    // Read through the store and not by SQL, so the way from the stored number back to a date is
    // covered too; it has to hit 10:01 exactly.
    EXPECT_EQ(store.Read(1030).time, at(10, 1));
}

TEST_F(TimePlanData, LoweringSwissRoundsKeepsPlayedRounds)
{
    // The range for eight entries runs from 3, the rounds of a bracket of eight, to 7, the rounds
    // in which everyone meets everyone. The stored 5 lies between them and is offered as it is.
    CSwissRoundCount rounds(doc.get());
    const SwissRoundRange range = rounds.Range(500);
    EXPECT_EQ(range.minimum, 3);
    EXPECT_EQ(range.maximum, 7);
    EXPECT_EQ(range.current, 5);
    {
        zortest::ScriptedUiPort ui;
        ui.ExpectBox(Expect::Text(QStringLiteral("können nicht entfernt werden")));
        // Four rounds would mean deleting round 5, and game 5001 there has the result 3:1. Apply
        // therefore refuses and has to leave both the games and the stored number of rounds as
        // they were.
        EXPECT_FALSE(rounds.Apply(500, 4));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Games WHERE SubCompID = 510 AND Round = 5")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT RoundCnt FROM Competitions WHERE ID = 500")), 5);

    // Without this result round 5 holds no played game any more, and the same request goes
    // through. The games of the round are then deleted, and the new number is stored with the
    // sub-competition too.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = NULL, ResultLost = NULL WHERE ID = 5001"));
    bool changed = false;
    EXPECT_TRUE(rounds.Apply(500, 4, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Games WHERE SubCompID = 510 AND Round = 5")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT RoundCnt FROM SubCompetitions WHERE ID = 510")), 4);
    // Raising the number makes the missing games: from 4 to 6 rounds these are rounds 5 and 6 with
    // 8 / 2 = 4 games each, eight in all.
    EXPECT_TRUE(rounds.Apply(500, 6, &changed));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Games WHERE SubCompID = 510 AND Round IN (5, 6)")), 8);
}

// The rounds a Swiss competition may play: from the rounds of a bracket to
// those of a round robin of its participants per group; the offered value
// is the stored one or two above the least, never above the most.
TEST_F(TimePlanData, SwissRoundRangeByParticipantsPerGroup)
{
    // The entries per group decide. Twelve in two groups are six each, which takes 3 bracket
    // rounds, since 4 places are too few and 8 are enough, and at most 6 - 1 = 5 rounds. With
    // nothing stored 3 + 2 = 5 is offered, and a stored 9 is cut to 5.
    struct Case
    {
        const char* name;
        // Group count and round count are texts because they go straight into the SQL, where NULL
        // must be possible besides a number.
        const char* groupCnt;
        int participCnt;
        const char* roundCnt;
        int minimum, maximum, current;
    };
    // A group count of 0 or NULL counts as one group, so all 12 entries play together: 4 to 11
    // rounds, and 4 + 2 = 6 offered. For four entries 2 + 2 = 4 would be more than the 3 rounds
    // possible, so 3 is offered.
    const Case cases[] = {
        {"12 in 2 groups, none stored", "2", 12, "NULL", 3, 5, 5}, {"12 in 2 groups, 4 stored", "2", 12, "4", 3, 5, 4},
        {"12 in 2 groups, 9 stored", "2", 12, "9", 3, 5, 5},       {"6 without groups", "NULL", 6, "NULL", 3, 5, 5},
        {"12 with a group count of 0", "0", 12, "NULL", 4, 11, 6}, {"4 without groups", "NULL", 4, "NULL", 2, 3, 3},
    };
    CSwissRoundCount rounds(doc.get());
    // The ids begin above those of the fixture. Six cases use 901 to 906, which leaves 999 free
    // for the question about a competition that does not exist.
    long id = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        zortest::ExecRaw(path, QStringLiteral("INSERT INTO Competitions (ID, Name, PlayMode, GroupCnt, ParticipCnt, "
                                              "RoundCnt) VALUES (%1, 'Schweizer %1', 3, %2, %3, %4)")
                                   .arg(id)
                                   .arg(QString::fromUtf8(c.groupCnt))
                                   .arg(c.participCnt)
                                   .arg(QString::fromUtf8(c.roundCnt)));
        const SwissRoundRange range = rounds.Range(id);
        EXPECT_TRUE(range.found);
        EXPECT_EQ(range.minimum, c.minimum);
        EXPECT_EQ(range.maximum, c.maximum);
        EXPECT_EQ(range.current, c.current);
    }
    EXPECT_FALSE(rounds.Range(999).found);
}

// A group stage finished, its follow-up drawn and played; another stage
// running whose follow-up the time plan made and nobody played yet.
QString stagesSql()
{
    // Stage 400 is the finished one, and its follow-up 401 has the played game 4101. Stage 600 is
    // running, and its follow-up 601 is marked as made by the time plan with -1, the value for yes
    // in this file. Two winners from each of two groups match the four entries both follow-ups are
    // made for.
    return QStringLiteral(
        "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, GroupCnt, ParticipCnt, Status, NextCompID, "
        "CreatedByTimeplan, NextPlayMode) VALUES "
        "(401, 'Herren Einzel (Endrunde)', 'Herren Einzel', 0, 1, 4, 2, NULL, 0, NULL),"
        "(400, 'Herren Einzel (Vorrunde)', 'Herren Einzel', 1, 2, 8, 1, 401, 0, 0),"
        "(601, 'Jungen Einzel (Endrunde)', 'Jungen Einzel', 0, 1, 4, 0, NULL, -1, NULL),"
        "(600, 'Jungen Einzel (Vorrunde)', 'Jungen Einzel', 1, 2, 8, 2, 601, 0, 0);"
        "INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, WinnerCnt) VALUES "
        "(410, 400, 'Gruppe 1', 1, 4, 2), (411, 400, 'Gruppe 2', 2, 4, 2), (412, 401, '1', 1, 4, NULL),"
        "(610, 600, 'Gruppe 1', 1, 4, 2), (611, 600, 'Gruppe 2', 2, 4, 2), (612, 601, '1', 1, 4, NULL);"
        "INSERT INTO Games (ID, SubCompID, Round, MatchNum, ResultWon, ResultLost, OnlyForClickTT, ResultTakenOver) "
        "VALUES (4101, 412, 1, 1, 3, 1, 0, 0), (4102, 412, 1, 2, NULL, NULL, 0, 0), (6101, 612, 1, 1, NULL, NULL, 0, "
        "0);");
}

TEST_F(TimePlanData, RefreshLeavesAStageWhoseFollowUpIsDrawnAndPlayed)
{
    zortest::ExecRaw(path, stagesSql());
    // Only the finished stage is up for preparation here.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Competitions SET Status = 0 WHERE ID = 600"));
    CNextStagePreparation prep(doc.get());
    // The field maker is replaced by one that only notes the stage it is called for. The test can
    // then see which stages were about to get a field, and the callback itself makes no games.
    QList<long> made;
    prep.SetFieldMaker([&](CZorDoc*, long stage, long) { made << stage; });
    // Three different answers come together here: 401 was not made by the time plan and has been
    // played, 601 was made by it and has no played game, and competition 100 has no follow-up at
    // all.
    EXPECT_TRUE(prep.FollowUpDrawn(400));
    EXPECT_FALSE(prep.FollowUpDrawn(600));
    EXPECT_FALSE(prep.FollowUpDrawn(100));
    // A follow-up the time plan made counts as drawn once a game of it was played (not by a bye's result).
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 0 WHERE ID = 6101"));
    // A result alone does not make a played game, since a bye has one as well. Game 6101 has no
    // sides at this point, and the answer changes only when both are filled.
    EXPECT_FALSE(prep.FollowUpDrawn(600));
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET RefID1 = 301, RefID2 = 302 WHERE ID = 6101"));
    EXPECT_TRUE(prep.FollowUpDrawn(600));
    const long long games = count(QStringLiteral("SELECT COUNT(*) FROM Games"));
    const long long entries = count(QStringLiteral("SELECT COUNT(*) FROM CompPlayers"));
    // Joins the columns of both competitions into one text to compare later. The ifnull calls
    // matter: in SQLite joining a text with NULL gives NULL, group_concat would leave that
    // competition out, and a change in it would go unseen.
    const QString before = zortest::QueryRawText(
        path, QStringLiteral("SELECT group_concat(ID || Name || ifnull(ParticipCnt, '') || ifnull(Status, ''), ';') "
                             "FROM Competitions WHERE ID IN (400, 401)"));
    // The forced refresh: stage 400 is left alone.
    prep.PrepareNextStages(true);
    EXPECT_FALSE(made.contains(400));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Games WHERE SubCompID = 412")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT ResultWon FROM Games WHERE ID = 4101")), 3);
    EXPECT_EQ(zortest::QueryRawText(
                  path, QStringLiteral("SELECT group_concat(ID || Name || ifnull(ParticipCnt, '') || ifnull(Status, "
                                       "''), ';') FROM Competitions WHERE ID IN (400, 401)")),
              before);
    // The forced run looks at the whole file and may add games and entries elsewhere, so the
    // totals may grow. They must not shrink.
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM Games")), games);
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM CompPlayers")), entries);
}

TEST_F(TimePlanData, FollowUpsNeedRemakingWhenTheirCountsNoLongerMatch)
{
    zortest::ExecRaw(path, stagesSql());
    CNextStagePreparation prep(doc.get());
    // Two winners in each of two groups: a follow-up of 4 matches.
    EXPECT_FALSE(prep.NextStagesNeedUpdate(600));
    // Group 610 now sends three and group 611 still two, five in all, against the four that
    // follow-up 601 was made for.
    zortest::ExecRaw(path, QStringLiteral("UPDATE SubCompetitions SET WinnerCnt = 3 WHERE ID = 610"));
    EXPECT_TRUE(prep.NextStagesNeedUpdate(600));
    // Without the id of a follow-up there are no counts to compare, and the stage counts as
    // needing one.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Competitions SET NextCompID = NULL WHERE ID = 600"));
    EXPECT_TRUE(prep.NextStagesNeedUpdate(600));
}

// Read fills lists that run side by side, so one index leads to the id of a competition, the
// abbreviation in use and the one made from its name. The changed request then goes back to Store,
// which writes the abbreviations to the file and the font and colours to the settings.
TEST_F(TimePlanData, TheLegendStoresAbbreviationsOfAtMostEightCharacters)
{
    zortest::ExecRaw(path, QStringLiteral("UPDATE Competitions SET Abbreviation = 'DaKO' WHERE ID = 101"));
    CTimePlanLegend legend(doc.get());
    LegendRequest request = legend.Read();
    ASSERT_EQ(request.ids.size(), 5);
    // The places are looked up by id, so the test does not depend on the order in which Read lists
    // the competitions.
    const int einzel = int(request.ids.indexOf(100));
    const int ko = int(request.ids.indexOf(101));
    const int mixed = int(request.ids.indexOf(102));
    ASSERT_GE(einzel, 0);
    EXPECT_EQ(request.abbreviations.at(einzel), QStringLiteral("D E"));  // made from the name
    EXPECT_EQ(request.abbreviations.at(ko), QStringLiteral("DaKO"));     // stored
    // The abbreviation made from the name is delivered even where a stored one is in use. It is
    // what takes over again when the stored one is emptied.
    EXPECT_EQ(request.made.at(ko), QStringLiteral("DK"));
    // SetUp has reset the settings, so these are the values the legend uses when nothing is
    // stored.
    EXPECT_EQ(request.smallFont, 1);
    EXPECT_EQ(request.markColour, 65280);
    EXPECT_EQ(request.blockColour, 255);

    // The spaces have to go before the text is cut to eight characters. That gives Damen-Ei; cut
    // first, the two leading spaces would use up room and only Damen- would remain.
    request.abbreviations[einzel] = QStringLiteral("  Damen-Einzel ");
    request.abbreviations[ko] = QString();
    request.smallFont = 0;
    request.blockColour = 0x0080FF;
    // A competition deleted while the legend was open is skipped.
    zortest::ExecRaw(path, QStringLiteral("DELETE FROM Competitions WHERE ID = 102"));
    // The request still has an entry for competition 102, although its record is gone. Store has
    // to pass over it, neither giving up on the others nor making the record anew.
    request.abbreviations[mixed] = QStringLiteral("Mx");
    zor::kit::CBasisRun run;
    EXPECT_TRUE(legend.Store(request, run));
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT Abbreviation FROM Competitions WHERE ID = 100")),
              QStringLiteral("Damen-Ei"));
    // An emptied text is stored as NULL and not as an empty string.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Competitions WHERE ID = 101 AND Abbreviation IS NULL")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Competitions WHERE ID = 102")), 0);
    CRegistry reg;
    // The fallback values given here, 1 and 255, are not the stored ones, 0 and 0x0080FF. A
    // setting that was never written would therefore be noticed.
    EXPECT_EQ(reg.GetProfileInt(QStringLiteral("ViewTimePlan"), QStringLiteral("SmallFont"), 1), 0u);
    EXPECT_EQ(reg.GetProfileInt(QStringLiteral("ViewTimePlan"), QStringLiteral("BlockColor"), 255), 0x0080FFu);
    // The emptied one is made from the name again.
    EXPECT_EQ(legend.Read().abbreviations.at(ko), QStringLiteral("DK"));
}

// Tables have two separate flags: Read(true) works with Disabled for the time plan, Read(false)
// with Blocked for the games list. Table 3 is thus blocked for the one and table 2 for the other.
// Store gets nothing but the request, so the request itself has to remember which flag it was read
// from.
TEST_F(TimePlanData, EachCallerOfTheTableBlocksChangesOnlyItsOwnFlag)
{
    zortest::ExecRaw(path, QStringLiteral("INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES "
                                          "(1, NULL, 0, 0), (2, 1001, -1, 0), (3, NULL, 0, -1), (4, NULL, 0, 0);"));
    CTableBlocks blocks(doc.get());
    BlockTablesRequest plan = blocks.Read(true);
    EXPECT_EQ(plan.tables, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(plan.blocked, QList<int>{3});
    // Table 2 is taken because its MatchID names a game; its Blocked flag plays no part in this
    // request.
    EXPECT_EQ(plan.taken, QList<int>{2});
    const BlockTablesRequest games = blocks.Read(false);
    EXPECT_EQ(games.blocked, QList<int>{2});

    // Compared with what was read, this takes the block off table 3 and puts one on tables 1 and
    // 4.
    plan.blocked = {1, 4};
    // A table deleted meanwhile is skipped.
    zortest::ExecRaw(path, QStringLiteral("DELETE FROM Tables WHERE TableNum = 4"));
    EXPECT_TRUE(blocks.Store(plan));
    // Shows each table as its number, a colon, and one digit each for Blocked and Disabled, so
    // 2:10 is table 2 with Blocked set and Disabled not. Comparing with 0 makes any value but 0
    // read as 1, among them the -1 used in this file.
    const QString flags =
        QStringLiteral("SELECT group_concat(TableNum || ':' || (Blocked <> 0) || (Disabled <> 0), ' ') FROM Tables");
    EXPECT_EQ(zortest::QueryRawText(path, flags), QStringLiteral("1:01 2:10 3:00"));
    // Nothing changed: nothing written.
    EXPECT_FALSE(blocks.Store(blocks.Read(true)));
    BlockTablesRequest fromGames = blocks.Read(false);
    fromGames.blocked.clear();
    EXPECT_TRUE(blocks.Store(fromGames));
    EXPECT_EQ(zortest::QueryRawText(path, flags), QStringLiteral("1:01 2:00 3:00"));

    // Another computer blocks table 3 while the dialog stands: the user's tick on table 2 is stored, table 3
    // (left as shown) keeps the other computer's block.
    BlockTablesRequest shown = blocks.Read(false);
    zortest::ExecRaw(path, QStringLiteral("UPDATE Tables SET Blocked = -1 WHERE TableNum = 3"));
    shown.blocked = {2};
    // Store has to go by the difference between the ticks as read and as handed back. Table 3 has
    // no tick in either, so the user did not change it and its flag in the file is left alone.
    // Writing the list as a whole would take the new block away again.
    EXPECT_TRUE(blocks.Store(shown));
    EXPECT_EQ(zortest::QueryRawText(path, flags), QStringLiteral("1:01 2:10 3:10"));
}

// A running stage of two groups of four, two of each group going on to a
// bracket of four, the rest to a consolation group of four.
QString runningStageSql()
{
    // LooserRounds is 0 and no LooserCnts are given, so a test that wants the consolation group
    // has to switch it on itself, as the refresh test does.
    QStringList sql;
    sql << QStringLiteral(
        "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, GroupCnt, ParticipCnt, Status, NextCompID, "
        "LooserRounds, LooserCompIDList, NextPlayMode, CreatedByTimeplan) VALUES "
        "(700, 'Jungen Einzel (Vorrunde)', 'Jungen Einzel', 1, 2, 8, 2, NULL, 0, NULL, 0, 0);"
        "INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, WinnerCnt, FirstPlace) VALUES "
        "(710, 700, 'Gruppe 1', 1, 4, 2, 1), (711, 700, 'Gruppe 2', 2, 4, 2, 1);");
    // Player i is person 70 + i with entry 7001 + i and position i % 4 + 1, the first four in
    // group 710 and the others in 711. Player 5, for example, is person 75 with entry 7006 at
    // position 2 of group 711. Later tests rely on these person numbers.
    for (int i = 0; i < 8; ++i)
        sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, 'Spieler%2', 'Tim');"
                              "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position) VALUES "
                              "(%3, 'Spieler%2, Tim', %1, 700, %4, %5);")
                   .arg(QString::number(70 + i), QString::number(i), QString::number(7001 + i),
                        QString::number(i < 4 ? 710 : 711), QString::number(i % 4 + 1));
    return sql.join(QLatin1Char('\n'));
}

TEST_F(TimePlanData, APreparedFollowUpNamesTheQualifiersOfTheGroups)
{
    zortest::ExecRaw(path, runningStageSql());
    CNextStagePreparation prep(doc.get());
    // The result is the number of stages that were prepared. Stage 700 is the one stage here with
    // a follow-up to make, so it must be 1.
    ASSERT_EQ(prep.PrepareNextStages(true), 1);
    const long next = count(QStringLiteral("SELECT NextCompID FROM Competitions WHERE ID = 700"));
    ASSERT_GT(next, 0);
    CParticipantTexts texts(doc.get());
    CMatches2Set games(doc.get(), doc->GetDatabase());
    games.m_strFilter = QStringLiteral("CompID = %1").arg(next);
    // With this order the game for third place, round -1, would come before round 1. That the
    // first row is expected to be 1/1 therefore also says that the prepared bracket has no such
    // game. Filter and order have to be set before Open, which reads the records by them.
    games.m_strSort = QStringLiteral("Round, MatchNum");
    games.Open();
    QStringList sides;
    for (; !games.IsEOF(); games.MoveNext()) {
        const QPair<QString, QString> pair = texts.Texts(GameLabelInput::FromSet(games));
        sides << QStringLiteral("%1/%2: %3 - %4")
                     .arg(QString::number(games.m_Round), QString::number(games.m_MatchNum), pair.first, pair.second);
    }
    ASSERT_GE(sides.size(), 2) << sides.join(QLatin1Char('\n')).toStdString();
    // Round 1 from the qualifiers (with the stage's text), the final from the semi-finals.
    EXPECT_TRUE(sides.first().startsWith(QStringLiteral("1/1: < "))) << sides.first().toStdString();
    EXPECT_TRUE(sides.first().contains(QStringLiteral("(Vorrunde) >"))) << sides.first().toStdString();
    EXPECT_TRUE(sides.join(QLatin1Char('\n')).contains(QStringLiteral("< Sieger Halbfinale, Spiel 1 >")))
        << sides.join(QLatin1Char('\n')).toStdString();
    // Both groups' winners and runners-up are named, each once.
    const QString all = sides.join(QLatin1Char('\n'));
    // Counted over all the games of the bracket, so a qualifier named in the first round and once
    // more in the final would show up as well.
    EXPECT_EQ(all.count(QStringLiteral("Gruppensieger")), 2) << all.toStdString();
    EXPECT_EQ(all.count(QStringLiteral("Gruppenzweiter")), 2) << all.toStdString();
}

// A running stage of n groups of the given size, each sending its first ranks
// on to a bracket (the last group sends lastSends).
QString groupStageSql(int groups, int size, int sends, int lastSends)
{
    // Groups are numbered from 10000, persons from 20000 and entries from 40000. The largest case,
    // 32 groups of five, needs 160 persons, so the ranges meet neither each other nor the small
    // ids of the fixture, whose rows go into the same file.
    QStringList sql;
    sql << QStringLiteral(
               "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, GroupCnt, ParticipCnt, Status, NextCompID, "
               "LooserRounds, LooserCompIDList, NextPlayMode, CreatedByTimeplan) VALUES "
               "(700, 'Jungen Einzel (Vorrunde)', 'Jungen Einzel', 1, %1, %2, 2, NULL, 0, NULL, 0, 0);")
               .arg(groups)
               .arg(groups * size);
    for (int g = 0; g < groups; ++g) {
        // Only the last group may send a different number. That is how 33 groups come to 32 * 2 +
        // 1 = 65 qualifiers, one more than a bracket of 64 holds.
        sql << QStringLiteral("INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, WinnerCnt, "
                              "FirstPlace) VALUES (%1, 700, 'Gruppe %2', %2, %3, %4, 1);")
                   .arg(QString::number(10000 + g), QString::number(g + 1), QString::number(size),
                        QString::number(g + 1 < groups ? sends : lastSends));
        for (int i = 0; i < size; ++i) {
            // Counts through all the groups, which keeps the ids apart: in groups of three the
            // first player of the third group is 2 * 3 + 0 = 6. Position starts again at 1 in each
            // group.
            const int n = g * size + i;
            sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, 'Spieler%2', 'Tim');"
                                  "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position) VALUES "
                                  "(%3, 'Spieler%2, Tim', %1, 700, %4, %5);")
                       .arg(QString::number(20000 + n), QString::number(n), QString::number(40000 + n),
                            QString::number(10000 + g), QString::number(i + 1));
        }
    }
    return sql.join(QLatin1Char('\n'));
}

// The follow-up bracket of up to 128 group qualifiers is made with all its
// games on the first preparation, and F5 finds it current: no question (the
// refusal of byes in round 2) on either.
TEST_F(TimePlanData, ABracketOfUpTo128GroupQualifiersGetsItsGames)
{
    const struct
    {
        const char* what;
        int groups, size, sends, lastSends;
        // The places in the bracket, the next power of two that holds all the qualifiers: 65 and
        // 96 both need 128.
        int bracket;
    } cases[] = {
        {"64 of 32 groups of three", 32, 3, 2, 2, 64},
        {"65 of 33 groups of three", 33, 3, 2, 1, 128},
        {"96 of 32 groups of five", 32, 5, 3, 3, 128},
        {"128 of 32 groups of five", 32, 5, 4, 4, 128},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a file of its own, because the stage has the id 700 in all of them and the
        // follow-up of the case before would be in the way.
        const QString file = zortest::NewTournamentFile(QStringLiteral("Gross%1.zorx").arg(++n));
        zortest::ExecRaw(file, fixtureSql() + groupStageSql(c.groups, c.size, c.sends, c.lastSends));
        CZorDoc big;
        big.m_bAutoDelete = false;
        ASSERT_TRUE(big.OnOpenDocument(file));
        CNextStagePreparation prep(&big);
        // Called with false this is the first preparation, with true the refresh by F5, which must
        // find nothing to do and return 0.
        EXPECT_EQ(prep.PrepareNextStages(false), 1);
        // Sub-competitions with a FirstPlace are left out, so only the games of the main bracket
        // are counted.
        const QString mainGames = QStringLiteral(
            "SELECT COUNT(*) FROM Games WHERE SubCompID IN (SELECT ID FROM SubCompetitions WHERE FirstPlace Is Null "
            "And CompID = (SELECT NextCompID FROM Competitions WHERE ID = 700))");
        // A bracket of n places has n - 1 games, since each game puts one entry out. The 65
        // qualifiers have to get 127 as well, which means that games with an empty place are made
        // too.
        EXPECT_EQ(zortest::QueryRawInt(file, mainGames), c.bracket - 1);
        EXPECT_EQ(prep.PrepareNextStages(true), 0) << "F5 finds the follow-up current";
        EXPECT_EQ(zortest::QueryRawInt(file, mainGames), c.bracket - 1);
        big.CloseDatabase();
    }
}

}  // namespace

namespace {

// The two lists run side by side: played.at(i) belongs to the game in rows.at(i) and is false when
// that game is taken over from the groups and not played again.
struct SwissSides
{
    QStringList rows;  // "round/game: side A - side B"
    QList<bool> played;
};

// Goes through the games of the follow-up in the order of round and game and has CParticipantTexts
// name their sides. The tests address the rows by index and rely on this order: with two games in
// each round, index 2 is the first game of round 2.
SwissSides swissFollowUpSides(CZorDoc* doc, long next)
{
    SwissSides out;
    CParticipantTexts texts(doc);
    CMatches2Set games(doc, doc->GetDatabase());
    games.m_strFilter = QStringLiteral("CompID = %1").arg(next);
    games.m_strSort = QStringLiteral("Round, MatchNum");
    games.Open();
    for (; !games.IsEOF(); games.MoveNext()) {
        // Set to true anew for each game, so a false in the list can come only from Texts and only
        // for this game.
        bool played = true;
        const QPair<QString, QString> pair = texts.Texts(GameLabelInput::FromSet(games), &played);
        out.rows << QStringLiteral("%1/%2: %3 - %4")
                        .arg(QString::number(games.m_Round), QString::number(games.m_MatchNum), pair.first,
                             pair.second);
        out.played << played;
    }
    return out;
}

}  // namespace

namespace {

// The whole content of the file, so that a comparison covers every table and not just those a
// query asks for. A file that cannot be opened gives an empty array.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// F5 remakes a follow-up only when that would change it: while its entries are
// the qualifiers known so far the file is not written.
TEST_F(TimePlanData, ARefreshWritesNothingWhileTheFollowUpsAreCurrent)
{
    zortest::ExecRaw(path, runningStageSql());
    // Switches on the second follow-up: the two of each group who do not qualify go on to a
    // competition of their own.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Competitions SET LooserRounds = -1 WHERE ID = 700;"
                                          "UPDATE SubCompetitions SET LooserCnts = '2' WHERE CompID = 700;"));
    CNextStagePreparation prep(doc.get());
    {
        // The stage's follow-ups are made all or nothing: one transaction.
        zortest::CommitCounter commits(doc->GetDatabase());
        ASSERT_EQ(prep.PrepareNextStages(false), 1);
        EXPECT_EQ(commits.Commits(), 1);
    }
    const long next = count(QStringLiteral("SELECT NextCompID FROM Competitions WHERE ID = 700"));
    ASSERT_GT(next, 0);
    // The column is a text. CAST takes the number at its beginning, so the first id comes out
    // whatever follows it.
    const long loser =
        count(QStringLiteral("SELECT CAST(LooserCompIDList AS INTEGER) FROM Competitions WHERE ID = 700"));
    ASSERT_GT(loser, 0);
    QByteArray before = fileBytes(path);
    // No group is finished and nothing has changed since the preparation, so even the forced run
    // has nothing to remake.
    EXPECT_EQ(prep.PrepareNextStages(true), 0);
    EXPECT_EQ(fileBytes(path), before);

    // Group 1 is finished: its qualifiers and its others are known, and F5 enters them.
    zortest::ExecRaw(path, QStringLiteral("UPDATE CompPlayers SET Rank = Position WHERE SubCompID = 710;"
                                          "UPDATE SubCompetitions SET Status = 1 WHERE ID = 710;"));
    EXPECT_TRUE(prep.FollowUpsOutOfDate(700));
    EXPECT_EQ(prep.PrepareNextStages(true), 1);
    // Persons 70 and 71 are first and second of group 1. Group 2 is still running, so nobody of it
    // may be entered yet. The inner query is there for the order in which group_concat joins the
    // entries.
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(PartID1 || '/' || PrevGroupRank, ' ') "
                                                         "FROM (SELECT * FROM CompPlayers WHERE CompID = %1 ORDER BY "
                                                         "PartID1)")
                                              .arg(next)),
              QStringLiteral("70/1 71/2"));
    // In the consolation group the rank counts from the first one who did not qualify: persons 72
    // and 73 were third and fourth, which gives 3 - 2 = 1 and 4 - 2 = 2.
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(PartID1 || '/' || PrevGroupRank, ' ') "
                                                         "FROM (SELECT * FROM CompPlayers WHERE CompID = %1 ORDER BY "
                                                         "PartID1)")
                                              .arg(loser)),
              QStringLiteral("72/1 73/2"));
    before = fileBytes(path);
    EXPECT_FALSE(prep.FollowUpsOutOfDate(700));
    EXPECT_EQ(prep.PrepareNextStages(true), 0);
    EXPECT_EQ(fileBytes(path), before);
}

// What the follow-up of stage 700 is, without record numbers: the competition, its groups, its entries and
// its games with the persons of their sides and the games they lead to.
QString followUpShape(const QString& file)
{
    // Competition, groups, entries and games are set apart by #. A game written as 1.2:70-73>2.1
    // is game 2 of round 1 between persons 70 and 73, whose winner goes on to game 1 of round 2;
    // an open side is a dash. Persons and rounds take the place of ids because those may differ
    // between two files with equal follow-ups. The ifnull calls keep one empty column from turning
    // the whole text into NULL.
    return zortest::QueryRawText(
        file,
        QStringLiteral(
            "SELECT c.Name || '|' || ifnull(c.ParticipCnt, '') || '|' || c.PlayMode || '|' || ifnull(c.GroupCnt, '') "
            "|| '#' || ifnull((SELECT group_concat(x, ' ') FROM (SELECT s.Name || '/' || ifnull(s.GroupNum, '') || "
            "'/' || ifnull(s.ParticipCnt, '') || '/' || ifnull(s.RoundCnt, '') AS x FROM SubCompetitions s WHERE "
            "s.CompID = c.ID ORDER BY s.GroupNum, s.Name)), '') || '#' || ifnull((SELECT group_concat(x, ' ') FROM "
            "(SELECT p.PartID1 || '/' || ifnull(p.PrevGroupRank, '') || '/' || ifnull(p.Position, '') AS x FROM "
            "CompPlayers p WHERE p.CompID = c.ID ORDER BY p.PartID1)), '') || '#' || ifnull((SELECT group_concat(y, "
            "' ') FROM (SELECT s.Name || ':' || g.Round || '.' || g.MatchNum || ':' || ifnull((SELECT PartID1 FROM "
            "CompPlayers WHERE ID = g.RefID1), '-') || '-' || ifnull((SELECT PartID1 FROM CompPlayers WHERE ID = "
            "g.RefID2), '-') || '>' || ifnull((SELECT w.Round || '.' || w.MatchNum FROM Games w WHERE w.ID = "
            "g.WinnerMatchID), '') AS y FROM Games g JOIN SubCompetitions s ON s.ID = g.SubCompID WHERE s.CompID = "
            "c.ID ORDER BY s.GroupNum, s.Name, g.Round, g.MatchNum)), '') FROM Competitions c WHERE c.ID = (SELECT "
            "NextCompID FROM Competitions WHERE ID = 700)"));
}

// F5 makes a follow-up what a preparation from scratch makes also when its counts and entries are current:
// its games deleted on another computer, or its play mode changed in the competitions view while the old
// field's games stayed. F5 again writes nothing.
TEST_F(TimePlanData, F5RemakesAFollowUpWhoseGamesAreGoneOrMadeForAnotherPlayMode)
{
    // Finishing the stage gives its entries a rank and sets the status of groups and stage. The
    // follow-up then has real persons to enter, while a running stage leaves it with open places,
    // so both kinds are tried.
    const QString finished = QStringLiteral("UPDATE CompPlayers SET Rank = Position WHERE CompID = 700;"
                                            "UPDATE SubCompetitions SET Status = 1 WHERE CompID = 700;"
                                            "UPDATE Competitions SET Status = 1 WHERE ID = 700;");
    const QString deleteGames = QStringLiteral(
        "DELETE FROM Games WHERE SubCompID IN (SELECT ID FROM SubCompetitions WHERE CompID = (SELECT NextCompID "
        "FROM Competitions WHERE ID = 700));");
    // Changes the play mode in the record of the follow-up alone. Its groups and games stay as
    // they were made for the old mode, and so does NextPlayMode of the stage.
    const auto setMode = [](int mode) {
        return QStringLiteral("UPDATE Competitions SET PlayMode = %1 WHERE ID = (SELECT NextCompID FROM Competitions "
                              "WHERE ID = 700);")
            .arg(mode);
    };
    const struct
    {
        const char* what;
        bool finishedStage;
        int madeAs;    // the play mode the follow-up was prepared with
        QString then;  // what was changed after
        // After a change of mode this is the new one. F5 must therefore go by the play mode of the
        // follow-up itself, because NextPlayMode of the stage still holds the value in madeAs.
        int freshAs;   // the play mode a fresh preparation makes it with
    } cases[] = {
        {"games deleted, running stage", false, PLAY_MODE_KO, deleteGames, PLAY_MODE_KO},
        {"games deleted, finished stage", true, PLAY_MODE_KO, deleteGames, PLAY_MODE_KO},
        {"group games deleted", false, PLAY_MODE_GROUPS, deleteGames, PLAY_MODE_GROUPS},
        {"bracket changed to groups, finished stage", true, PLAY_MODE_KO, setMode(PLAY_MODE_GROUPS), PLAY_MODE_GROUPS},
        {"bracket changed to groups, running stage", false, PLAY_MODE_KO, setMode(PLAY_MODE_GROUPS), PLAY_MODE_GROUPS},
        {"bracket changed to Swiss", false, PLAY_MODE_KO, setMode(PLAY_MODE_SWISS), PLAY_MODE_SWISS},
        {"groups changed to a bracket", true, PLAY_MODE_GROUPS, setMode(PLAY_MODE_KO), PLAY_MODE_KO},
        {"groups changed to Swiss", false, PLAY_MODE_GROUPS, setMode(PLAY_MODE_SWISS), PLAY_MODE_SWISS},
        {"Swiss changed to a bracket", false, PLAY_MODE_SWISS, setMode(PLAY_MODE_KO), PLAY_MODE_KO},
        {"Swiss changed to groups", false, PLAY_MODE_SWISS, setMode(PLAY_MODE_GROUPS), PLAY_MODE_GROUPS},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are filled by this one function and differ in NextPlayMode only, so a
        // difference between their shapes comes from the follow-up and not from the stage.
        const auto stage = [&](int mode) {
            return runningStageSql() +
                   QStringLiteral("UPDATE Competitions SET NextPlayMode = %1 WHERE ID = 700;").arg(mode) +
                   (c.finishedStage ? finished : QString());
        };
        // A preparation from scratch.
        const QString freshPath = zortest::NewTournamentFile(QStringLiteral("Frisch%1.zorx").arg(++n));
        zortest::ExecRaw(freshPath, fixtureSql() + stage(c.freshAs));
        {
            CZorDoc fresh;
            fresh.m_bAutoDelete = false;
            ASSERT_TRUE(fresh.OnOpenDocument(freshPath));
            EXPECT_EQ(CNextStagePreparation(&fresh).PrepareNextStages(false), 1);
            fresh.CloseDatabase();
        }
        // Read only after the document has been closed, when all that the preparation wrote is in
        // the file. This text is the measure for what F5 has to reach.
        const QString wanted = followUpShape(freshPath);

        // Prepared as it was, then changed elsewhere.
        const QString filePath = zortest::NewTournamentFile(QStringLiteral("Geaendert%1.zorx").arg(n));
        zortest::ExecRaw(filePath, fixtureSql() + stage(c.madeAs));
        CZorDoc changed;
        changed.m_bAutoDelete = false;
        ASSERT_TRUE(changed.OnOpenDocument(filePath));
        CNextStagePreparation prep(&changed);
        EXPECT_EQ(prep.PrepareNextStages(false), 1);
        EXPECT_TRUE(prep.FollowUpFieldsCurrent(700));
        zortest::ExecRaw(filePath, c.then);
        // Counts and entries cannot show these changes, so a refresh that looked at them alone
        // would leave the follow-up as it is. FollowUpFieldsCurrent is the second question, and it
        // has to answer no.
        EXPECT_FALSE(prep.FollowUpEntrantsOutOfDate(700)) << "counts and entries are current";
        EXPECT_FALSE(prep.FollowUpFieldsCurrent(700));
        // Makes sure that the change did spoil the follow-up. If it did not, the comparison after
        // F5 would pass without F5 doing any work.
        EXPECT_NE(followUpShape(filePath).toStdString(), wanted.toStdString());
        EXPECT_EQ(prep.PrepareNextStages(true), 1);
        // Compared with the follow-up made from scratch: groups, rounds, entries and the links
        // between the games all have to match, not merely the number of games.
        EXPECT_EQ(followUpShape(filePath).toStdString(), wanted.toStdString());
        EXPECT_TRUE(prep.FollowUpFieldsCurrent(700));
        const QByteArray before = fileBytes(filePath);
        EXPECT_EQ(prep.PrepareNextStages(true), 0) << "F5 again";
        EXPECT_EQ(fileBytes(filePath), before);
        changed.CloseDatabase();
    }
}

// Which changes made elsewhere ask for F5 on the plan's next activation: changed entries of competitions;
// nothing else, results neither.
TEST(FollowUpReminder, WhichHintsAskForF5)
{
    const struct
    {
        // A set of bits joined by |. CompParticipants alone decides: it asks for F5 also together
        // with Results, while the other bits tried here do not, alone or joined.
        long hint;
        bool box;
    } cases[] = {
        {hint::CompParticipants, true},
        {hint::CompParticipants | hint::Results, true},
        {hint::Results, false},
        {hint::Games | hint::Results | hint::sender::GameList, false},
        {hint::Games, false},
        {hint::Competitions, false},
        {hint::Participants, false},
        {hint::Classes | hint::Clubs | hint::Tables, false},
        {0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hint);
        CFollowUpReminder reminder;
        reminder.Clear();
        reminder.Note(c.hint);
        // Take returns the pending note and drops it at once, so a second call gives false and the
        // user is not told again for the same change.
        EXPECT_EQ(reminder.Take(), c.box);
        EXPECT_FALSE(reminder.Take()) << "told once";
        // F5 (or the view's own preparation) after the hint: nothing to tell.
        reminder.Note(c.hint);
        reminder.Clear();
        EXPECT_FALSE(reminder.Take());
    }
}

TEST_F(TimePlanData, APreparedSwissFollowUpHasItsRoundsWithPlaceholders)
{
    zortest::ExecRaw(path, runningStageSql());
    // 3 is the Swiss play mode, the same value that the fixture's competition 500 has.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Competitions SET NextPlayMode = 3 WHERE ID = 700"));
    CNextStagePreparation prep(doc.get());
    ASSERT_EQ(prep.PrepareNextStages(true), 1);
    const long next = count(QStringLiteral("SELECT NextCompID FROM Competitions WHERE ID = 700"));
    ASSERT_GT(next, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT PlayMode FROM Competitions WHERE ID = %1").arg(next)), 3);
    // The four qualifiers count although none is known yet; the rounds a
    // Swiss stage of four plays (three) have their rows, two games each.
    EXPECT_EQ(count(QStringLiteral("SELECT ParticipCnt FROM SubCompetitions WHERE CompID = %1").arg(next)), 4);
    // Four entries may play 2 to 3 rounds, and the offered 2 + 2 is cut to 3, so three rounds of 4
    // / 2 = 2 games are made at once, although the later ones can be drawn only after results are
    // in.
    EXPECT_EQ(zortest::QueryRawText(
                  path, QStringLiteral("SELECT group_concat(Round || ':' || n, ' ') FROM (SELECT Round, COUNT(*) AS n "
                                       "FROM Games WHERE SubCompID IN (SELECT ID FROM SubCompetitions WHERE CompID = "
                                       "%1) GROUP BY Round ORDER BY Round)")
                            .arg(next)),
              QStringLiteral("1:2 2:2 3:2"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Games WHERE SubCompID IN (SELECT ID FROM SubCompetitions "
                                   "WHERE CompID = %1) AND (RefID1 IS NOT NULL OR ResultWon IS NOT NULL)")
                        .arg(next)),
              0);

    const SwissSides sides = swissFollowUpSides(doc.get(), next);
    const QString all = sides.rows.join(QLatin1Char('\n'));
    ASSERT_EQ(sides.rows.size(), 6) << all.toStdString();
    // Round 1 names the qualifiers with the stage's text; round 2 what is known of its sides.
    EXPECT_TRUE(sides.rows.at(0).startsWith(QStringLiteral("1/1: < "))) << all.toStdString();
    EXPECT_TRUE(sides.rows.at(0).contains(QStringLiteral("(Vorrunde) >"))) << all.toStdString();
    // Rows 2 and 3 are the two games of round 2. After one round an entry has either one win or
    // none, and before the draw nothing more can be said about who will play.
    EXPECT_TRUE(sides.rows.at(2).contains(QStringLiteral("< ausgeloster Spieler mit 1 Sieg >"))) << all.toStdString();
    EXPECT_TRUE(sides.rows.at(2).contains(QStringLiteral("< ausgeloster Spieler ohne Sieg >")) ||
                sides.rows.at(3).contains(QStringLiteral("< ausgeloster Spieler ohne Sieg >")))
        << all.toStdString();
    // The stage does not ask for results to be taken over, so all six games are still to be
    // played.
    EXPECT_FALSE(sides.played.contains(false));

    // Opened again without changes: nothing is made anew.
    const long long games = count(QStringLiteral("SELECT COUNT(*) FROM Games"));
    EXPECT_FALSE(prep.NextStagesNeedUpdate(700));
    EXPECT_EQ(prep.PrepareNextStages(false), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Games")), games);

    // Five qualifiers: the bye game has its result at once, which is no played game, so
    // the stage is still prepared again when its counts change.
    zortest::ExecRaw(path, QStringLiteral("UPDATE SubCompetitions SET WinnerCnt = 3 WHERE ID = 710"));
    // Group 710 now sends three and group 711 two, so the follow-up has to grow from four entries
    // to five, an odd number that leaves one without an opponent.
    EXPECT_EQ(prep.PrepareNextStages(false), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT ParticipCnt FROM SubCompetitions WHERE CompID = %1").arg(next)), 5);
    // If the result of the bye counted as a played game, the follow-up would be taken as drawn and
    // left alone, and the step back to four entries below would change nothing.
    EXPECT_FALSE(prep.FollowUpDrawn(700));
    zortest::ExecRaw(path, QStringLiteral("UPDATE SubCompetitions SET WinnerCnt = 2 WHERE ID = 710"));
    EXPECT_EQ(prep.PrepareNextStages(false), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT ParticipCnt FROM SubCompetitions WHERE CompID = %1").arg(next)), 4);
}

TEST_F(TimePlanData, ASwissFollowUpTakingTheGroupsOverKnowsWhichFirstGamesAreNotPlayed)
{
    zortest::ExecRaw(path, runningStageSql());
    // With TakeOverResults the games that qualifiers of one group have already played against each
    // other count for the Swiss stage too.
    zortest::ExecRaw(path,
                     QStringLiteral("UPDATE Competitions SET NextPlayMode = 3, TakeOverResults = -1 WHERE ID = 700"));
    CNextStagePreparation prep(doc.get());
    ASSERT_EQ(prep.PrepareNextStages(true), 1);
    const long next = count(QStringLiteral("SELECT NextCompID FROM Competitions WHERE ID = 700"));
    const SwissSides sides = swissFollowUpSides(doc.get(), next);
    const QString all = sides.rows.join(QLatin1Char('\n'));
    ASSERT_EQ(sides.rows.size(), 6) << all.toStdString();
    // The first round is the groups' own game of their two qualifiers: taken over, not played again.
    EXPECT_EQ(sides.played.mid(0, 2), (QList<bool>{false, false})) << all.toStdString();
    // First and second of group 1 are paired in the first game. They have met in their group
    // already, which is why this round can be taken over and only rounds 2 and 3 remain to be
    // played.
    EXPECT_TRUE(sides.rows.at(0).contains(QStringLiteral("1. Gruppe 1"))) << all.toStdString();
    EXPECT_TRUE(sides.rows.at(0).contains(QStringLiteral("2. Gruppe 1"))) << all.toStdString();
    EXPECT_EQ(sides.played.mid(2), (QList<bool>{true, true, true, true})) << all.toStdString();
}

// A drawn bracket of eight with its bracket for places 5 to 8: the losers of
// the quarter-finals play it.
QString placementBracketSql()
{
    QStringList sql;
    // The main bracket 810 has no FirstPlace. The smaller one, 811, begins at place 5 and names
    // the bracket its entries come from in RefSubCompID; the names of both supply the place ranges
    // that appear in the texts.
    sql << QStringLiteral(
        "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, GroupCnt, ParticipCnt, Status) VALUES "
        "(800, 'Senioren Einzel', 'Senioren Einzel', 0, 1, 8, 2);"
        "INSERT INTO SubCompetitions (ID, CompID, Name, ParticipCnt, FirstPlace, FieldSize, RefSubCompID) VALUES "
        "(810, 800, '1.-8. Platz', 8, NULL, NULL, NULL), (811, 800, '5.-8. Platz', 4, 5, 4, 810);");
    for (int i = 0; i < 8; ++i)
        sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, 'Senior%2', 'Udo');"
                              "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position) VALUES "
                              "(%3, 'Senior%2, Udo', %1, 800, 810, %4);")
                   .arg(QString::number(80 + i), QString::number(i), QString::number(8001 + i), QString::number(i + 1));
    QStringList games;
    // Integer division sends two neighbouring games to the same next game. Game 3 has entries 8005
    // and 8006; its winner goes on to 8104 + 4 / 2 = 8106 and its loser to 8200 + 4 / 2 = 8202.
    for (int m = 1; m <= 4; ++m)
        games << QStringLiteral("(%1, 810, 1, %2, %3, %4, %5, %6)")
                     .arg(QString::number(8100 + m), QString::number(m), QString::number(8000 + 2 * m - 1),
                          QString::number(8000 + 2 * m), QString::number(8104 + (m + 1) / 2),
                          QString::number(8200 + (m + 1) / 2));
    // None of these games has sides yet, so their texts can come only from the way games are
    // linked. In the placement bracket 8201 and 8202 send their winners to 8203, the game for
    // place 5, and their losers to 8204 in round -1, the one for place 7.
    games << QStringLiteral("(8105, 810, 2, 1, NULL, NULL, 8107, NULL)")
          << QStringLiteral("(8106, 810, 2, 2, NULL, NULL, 8107, NULL)")
          << QStringLiteral("(8107, 810, 3, 1, NULL, NULL, NULL, NULL)")
          << QStringLiteral("(8201, 811, 1, 1, NULL, NULL, 8203, 8204)")
          << QStringLiteral("(8202, 811, 1, 2, NULL, NULL, 8203, 8204)")
          << QStringLiteral("(8203, 811, 2, 1, NULL, NULL, NULL, NULL)")
          << QStringLiteral("(8204, 811, -1, 1, NULL, NULL, NULL, NULL)");
    sql << QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, "
                          "LooserMatchID) VALUES %1;")
               .arg(games.join(QLatin1Char(',')));
    // Sets both flags for all the games made here in one go. The fixture's game ids end at 5004,
    // so none of its games is touched.
    sql << QStringLiteral("UPDATE Games SET OnlyForClickTT = 0, ResultTakenOver = 0 WHERE ID > 8100;");
    return sql.join(QLatin1Char('\n'));
}

TEST_F(TimePlanData, APlacementBracketNamesTheGamesItsSidesComeFrom)
{
    zortest::ExecRaw(path, placementBracketSql());
    CParticipantTexts texts(doc.get());
    CMatches2Set games(doc.get(), doc->GetDatabase());
    games.m_strFilter = QStringLiteral("CompID = 800");
    games.m_strSort = QStringLiteral("SubCompID, Round, MatchNum");
    games.Open();
    // The texts are collected by game id first, so the cases below can name a game directly and do
    // not depend on the order of the records.
    QHash<long, QPair<QString, QString>> sides;
    for (; !games.IsEOF(); games.MoveNext())
        sides.insert(games.m_ID, texts.Texts(GameLabelInput::FromSet(games)));
    const struct
    {
        long game;
        const char* a;
        const char* b;
    } cases[] = {
        // The main bracket as before.
        {8105, "< Sieger Viertelfinale, Spiel 1 >", "< Sieger Viertelfinale, Spiel 2 >"},
        // The placement bracket's first round: the losers of the quarter-finals of the bracket that feeds it.
        {8201, "< Verlierer (1.-8.) Viertelfinale, Spiel 1 >", "< Verlierer (1.-8.) Viertelfinale, Spiel 2 >"},
        {8202, "< Verlierer (1.-8.) Viertelfinale, Spiel 3 >", "< Verlierer (1.-8.) Viertelfinale, Spiel 4 >"},
        // Its later rounds name their own rounds behind the bracket's label.
        {8203, "< Sieger (5.-8.) Halbfinale, Spiel 1 >", "< Sieger (5.-8.) Halbfinale, Spiel 2 >"},
        {8204, "< Verlierer (5.-8.) Halbfinale, Spiel 1 >", "< Verlierer (5.-8.) Halbfinale, Spiel 2 >"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        // Game m of the first placement round is fed by quarter-finals 2m - 1 and 2m, so 8202, its
        // second game, names the losers of 3 and 4. A game missing from the records would give a
        // pair of empty texts here and fail the comparison.
        EXPECT_EQ(sides.value(c.game).first.toStdString(), c.a);
        EXPECT_EQ(sides.value(c.game).second.toStdString(), c.b);
    }
}
