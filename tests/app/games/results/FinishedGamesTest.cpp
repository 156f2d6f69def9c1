// The finished games: deleting results over several rows with the warnings
// that keep a row or stop the command, taking a retirement back, and the
// walk-over filter.

#include "ResultsTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/sets/MatchesExSet.h"
#include "games/results/FinishedGames.h"
#include "matchadmin/MatchesAdminRows.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "stringids/results.h"

#include <gtest/gtest.h>

using namespace resultstest;
using zortest::Expect;

namespace {

// The three group games finished; 2002 taken over from an earlier stage.
const char* const kGroupFinished = R"(
UPDATE Games SET ResultWon = 2, ResultLost = 0, Priority = 1 WHERE ID = 2001;
UPDATE Games SET ResultWon = 2, ResultLost = 1, Priority = 2, ResultTakenOver = -1 WHERE ID = 2002;
UPDATE Games SET ResultWon = 0, ResultLost = 2, Priority = 3 WHERE ID = 2003;
)";

// Gives the results of group 21 in order of game ID as "won:lost", with "-" for a game without a
// result, e.g. "- 2:1 0:2". An open game has NULL in these columns, which makes the whole ||
// expression NULL, so one IfNull covers both.
QString Results(ProgressFile& file)
{
    return file.Text(QStringLiteral("SELECT group_concat(IfNull(ResultWon || ':' || ResultLost, '-'), ' ') FROM "
                                    "(SELECT * FROM Games WHERE SubCompID = 21 ORDER BY ID)"));
}

}  // namespace

class FinishedGames : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    // Also catches a scripted answer left unused when an ASSERT ended the test before its own
    // check.
    void TearDown() override
    {
        ui.VerifyAllUsed();
        zortest::ResetSettings();
    }
    zortest::ScriptedUiPort ui;
};

TEST_F(FinishedGames, DeletingSeveralResultsKeepsOrStopsAtATakenOverResult)
{
    struct Case
    {
        const char* what;
        int first;      // answer to the first question
        int takenOver;  // answer to the taken-over warning (0: not reached)
        // Expected return of DeleteRow for 2001, 2002 and 2003: 1 deleted, 0 kept, 2 stop. -1
        // marks a row that is no longer passed on.
        int rows[3];
        const char* results;
    };
    // In the Cancel case 2001 is deleted before the warning comes for 2002. The stop does not
    // bring it back, and 2003 is never tried: "- 2:1 0:2". A No to the first question already
    // stops at the first row, so all three results stay.
    const Case cases[] = {
        {"OK keeps it, the others go", IDYES, IDOK, {1, 0, 1}, "- 2:1 -"},
        {"Cancel keeps it and the rest", IDYES, IDCANCEL, {1, 2, -1}, "- 2:1 0:2"},
        {"No deletes nothing", IDNO, 0, {2, -1, -1}, "2:0 2:1 0:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressFile file(QStringLiteral("finished_delete"), TOURNEY_KIND_INDIVIDUAL,
                          QLatin1String(kGroup3) + QLatin1String(kGroupFinished));
        // One answer is scripted for three rows: the question about deleting is asked once for the
        // whole selection, not per row.
        ui.Answer(c.first, Expect::Id(IDS_RESULTS_DELETE_SEVERAL));
        if (c.takenOver)
            ui.Answer(c.takenOver,
                      Expect::Text(QStringLiteral("'Engel, Emil' gegen 'Gross, Gustav' wurde aus der vorhergehenden")));
        // One object serves all rows, since the first answer has to hold for the rows after it.
        // The count of 3 chooses the question for several results.
        CResultDeletion deletion(&file.Doc(), nullptr, 3);
        const long games[] = {2001, 2002, 2003};
        // The loop ends at the first -1, as a caller has to end its own loop after a stop.
        for (int i = 0; i < 3 && c.rows[i] >= 0; ++i)
            EXPECT_EQ(deletion.DeleteRow(games[i]), c.rows[i]) << games[i];
        EXPECT_EQ(Results(file), QString::fromUtf8(c.results));
        ui.VerifyAllUsed();
    }
}

TEST_F(FinishedGames, AResultWhoseWinnerOrLoserPlayedOnIsKept)
{
    struct Case
    {
        const char* what;
        const char* sql;
        // The word the message uses for the side that has played on.
        const char* side;  // empty: deleted
    };
    // The winner of 1002 goes on to the final 1003 and the loser to 1004, so either game can hold
    // the result. For the final it is enough that it stands on a table; it needs no result of its
    // own.
    const Case cases[] = {
        {"final on a table", "UPDATE Games SET Table1 = 4 WHERE ID = 1003;", "Sieger"},
        {"game for third place played",
         "UPDATE Games SET RefID1 = 102, ResultWon = 3, ResultLost = 0, Set1Won = 11, Set1Lost = 1 WHERE ID = 1004;",
         "Verlierer"},
        {"nothing played on", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets up by SQL what the 3:1 in 1002 leads to: winner 103 is second side of the final,
        // loser 104 second side of 1004. The case's own SQL comes last and builds on these rows.
        ProgressFile file(
            QStringLiteral("finished_next"), TOURNEY_KIND_INDIVIDUAL,
            QLatin1String(kKo4) +
                QStringLiteral(
                    "UPDATE Games SET ResultWon = 3, ResultLost = 1, Priority = 1 WHERE ID = 1002;"
                    "UPDATE Games SET RefID2 = 103 WHERE ID = 1003; UPDATE Games SET RefID2 = 104 WHERE ID = 1004;") +
                QString::fromUtf8(c.sql));
        ui.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE));
        // Tests the first character, so an empty string means that the result is deleted.
        const bool kept = *c.side != 0;
        if (kept)
            ui.Answer(IDOK, Expect::Text(QStringLiteral("weil der %1 bereits").arg(QString::fromUtf8(c.side))));
        CResultDeletion deletion(&file.Doc(), nullptr, 1);
        EXPECT_EQ(deletion.DeleteRow(1002), kept ? CResultDeletion::Keep : CResultDeletion::Deleted);
        EXPECT_EQ(file.Game(1002, QStringLiteral("IfNull(ResultWon, '-')")),
                  kept ? QStringLiteral("3") : QStringLiteral("-"));
        // Deleting a result also has to take the winner out of the final again. If the result is
        // kept, 103 must still stand there, so a refusal leaves both games as they were.
        EXPECT_EQ(file.Game(1003, QStringLiteral("IfNull(RefID2, '-')")),
                  kept ? QStringLiteral("103") : QStringLiteral("-"));
        ui.VerifyAllUsed();
    }
}

TEST_F(FinishedGames, ARetiredSidesResultIsDeletedOnlyAfterYes)
{
    // No and Cancel differ only in the return value: No keeps this row and lets the others go on,
    // Cancel ends the run. With a single row, No gives Keep as well.
    const struct
    {
        int answer;
        int rows;    // selected rows: with several, Cancel stops the whole deletion
        int result;  // of the row
    } cases[] = {
        {IDYES, 1, CResultDeletion::Deleted},
        {IDNO, 1, CResultDeletion::Keep},
        {IDNO, 3, CResultDeletion::Keep},
        {IDCANCEL, 3, CResultDeletion::Stop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answer << " of " << c.rows);
        // Entrant 202 is a side of 2001 and is marked as retired. 2001 is not the taken-over game,
        // so the retirement is the only warning to expect.
        ProgressFile file(QStringLiteral("finished_retired"), TOURNEY_KIND_INDIVIDUAL,
                          QLatin1String(kGroup3) + QLatin1String(kGroupFinished) +
                              QStringLiteral("UPDATE CompPlayers SET HasGivenUp = -1 WHERE ID = 202;"));
        // The answers are scripted in the order of the boxes: first the question about deleting,
        // whose wording depends on the number of rows, then the one about the retired entrant.
        ui.Answer(IDYES, Expect::Id(c.rows > 1 ? IDS_RESULTS_DELETE_SEVERAL : IDS_RESULTS_DELETE_ONE));
        ui.Answer(c.answer, Expect::Text(QStringLiteral("Der Spieler bzw. die Spielerin 'Fuchs, Fritz' hat aufgegeben. "
                                                        "Das Ergebnis des Spiels 'Engel, Emil' gegen 'Fuchs, Fritz'")));
        // The number of rows is only announced here. One row is enough to see the difference
        // between Keep and Stop.
        CResultDeletion deletion(&file.Doc(), nullptr, c.rows);
        EXPECT_EQ(deletion.DeleteRow(2001), c.result);
        EXPECT_EQ(file.Game(2001, QStringLiteral("IfNull(ResultWon, '-')")),
                  c.result == CResultDeletion::Deleted ? QStringLiteral("-") : QStringLiteral("2"));
        ui.VerifyAllUsed();
    }
}

TEST_F(FinishedGames, TakingARetirementBackAsksWithTheName)
{
    ProgressFile file(QStringLiteral("finished_undo"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kGroup3));
    {
        // The retirement is made through the admin class and not by SQL, so the undo starts from
        // what a real retirement stores. The block ends the admin object before the undo begins.
        CMatchesAdminEx admin(&file.Doc());
        ASSERT_TRUE(admin.GiveUp(202, 2, 21, false));
    }
    // The comparison with 0 gives 1 for any set flag, so the check does not depend on the value
    // stored for true.
    ASSERT_EQ(file.Text(QStringLiteral("SELECT HasGivenUp <> 0 FROM CompPlayers WHERE ID = 202")), QStringLiteral("1"));
    const QString question = QStringLiteral("Soll die Aufgabe des Spielers bzw. der Spielerin 'Fuchs, Fritz' wirklich");
    ui.Answer(IDNO, Expect::Text(question));
    // The last argument is the column. 2 is the column of the second side, where Fuchs stands in
    // 2001. After a No the function returns false and the flag stays set.
    EXPECT_FALSE(UndoRetirement(&file.Doc(), nullptr, 2001, 2));
    EXPECT_EQ(file.Text(QStringLiteral("SELECT HasGivenUp <> 0 FROM CompPlayers WHERE ID = 202")), QStringLiteral("1"));
    EXPECT_FALSE(UndoRetirement(&file.Doc(), nullptr, 2001, 0)) << "not on a side column: nothing asked";
    ui.Answer(IDYES, Expect::Text(question));
    EXPECT_TRUE(UndoRetirement(&file.Doc(), nullptr, 2001, 2));
    // IfNull lets the check accept both 0 and NULL as not retired.
    EXPECT_EQ(file.Text(QStringLiteral("SELECT IfNull(HasGivenUp, 0) <> 0 FROM CompPlayers WHERE ID = 202")),
              QStringLiteral("0"));
    ui.VerifyAllUsed();
}

TEST_F(FinishedGames, TheWalkOverFilterShowsOnlyGamesDecidedWithoutPlay)
{
    // All flags are cleared first, including the taken-over mark of 2002, so that only the two set
    // afterwards count: OnlyForTourney on 2001 and OnlyForClickTT on 2003.
    ProgressFile file(QStringLiteral("finished_walkover"), TOURNEY_KIND_INDIVIDUAL,
                      QLatin1String(kGroup3) + QLatin1String(kGroupFinished) +
                          QStringLiteral("UPDATE Games SET ResultTakenOver = 0, OnlyForTourney = 0, OnlyForClickTT = 0;"
                                         "UPDATE Games SET OnlyForTourney = -1 WHERE ID = 2001;"
                                         "UPDATE Games SET OnlyForClickTT = -1 WHERE ID = 2003;"));
    struct Case
    {
        bool walkOvers;
        const char* ids;
    };
    // The two lists overlap. Without the filter only the OnlyForClickTT game 2003 is left out;
    // with it, games with either flag are shown and the plain 2002 is missing. 2001 is therefore
    // in both.
    for (const Case& c : {Case{false, "2001 2002"}, Case{true, "2001 2003"}}) {
        CMatchesExSet set(&file.Doc(), file.Doc().GetDatabase());
        // Sorted by ID so that the joined text can be compared as a whole.
        zor::matchadmin::OpenWhere(set, finishedgames::BaseCriteria() + finishedgames::ResultCriteria(c.walkOvers),
                                   QStringLiteral("ID"));
        QStringList ids;
        for (; !set.IsEOF(); set.MoveNext())
            ids << QString::number(set.m_ID);
        EXPECT_EQ(ids.join(u' '), QString::fromUtf8(c.ids)) << c.walkOvers;
    }
}

// What a group or Swiss result decided keeps it: the next Swiss round drawn
// from it, or a follow-up stage filled from the group's placings.
TEST_F(FinishedGames, AResultALaterRoundOrStageDependsOnIsKept)
{
    // Round 1 is complete: 301 beat 302 and 304 beat 303. No game of round 2 exists yet; the first
    // case adds them, pairing the two winners and the two losers.
    const QString swiss = QStringLiteral(
        "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, RoundCnt, CompType, Status) "
        "VALUES (3, 'Swiss', 'Swiss', 3, 3, 1, 3, 0, 2);"
        "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, RoundCnt, Status) VALUES (31, 'Gruppe "
        "1', 3, 1, 4, 3, 2);"
        "INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, Position) VALUES (301, 'A', 3, 31, 1), (302, 'B', 3, "
        "31, 2), (303, 'C', 3, 31, 3), (304, 'D', 3, 31, 4);"
        "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) VALUES "
        "(3001, 31, 1, 1, 301, 302, 3, 0), (3002, 31, 1, 2, 303, 304, 0, 3);");
    // Competition 5 leads to 6 through NextCompID, and its group is played to the end: A before B
    // before C. Competition 6 already has its field 61 but no entrants, so the case "follow-up
    // empty" shows that an empty next stage does not hold a result.
    const QString group = QStringLiteral(
        "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, Status, NextCompID) VALUES "
        "(6, 'Herren (Endrunde)', 'Herren', 0, 3, 1, 2, NULL), (5, 'Herren (Vorrunde)', 'Herren', 1, 3, 1, 2, 6);"
        "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, Status) VALUES (51, 'Gruppe 1', 5, 1, "
        "3, 2), (61, '1', 6, 1, 2, 2);"
        "INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, Position) VALUES (501, 'A', 5, 51, 1), (502, 'B', 5, "
        "51, 2), (503, 'C', 5, 51, 3);"
        "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) VALUES "
        "(5001, 51, 1, 1, 501, 502, 3, 1), (5002, 51, 2, 1, 501, 503, 3, 0), (5003, 51, 3, 1, 502, 503, 3, 2);");
    struct Case
    {
        const char* what;
        QString sql;
        long game;
        // A part of the message that names what depends on the result: the round or the next
        // competition.
        const char* named;  // empty: deleted
    };
    // The cases come in pairs with the same base data, once with and once without the dependent
    // rows, so only those rows can make the difference.
    const Case cases[] = {
        {"Swiss round 2 drawn",
         swiss + QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES "
                                "(3003, 31, 2, 1, 301, 304), (3004, 31, 2, 2, 302, 303);"),
         3002, "2. Runde"},
        {"Swiss round 2 not drawn", swiss, 3002, ""},
        {"follow-up filled",
         group + QStringLiteral("INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, Position) VALUES "
                                "(601, 'A', 6, 61, 1), (602, 'B', 6, 61, 2);"),
         5001, "'Herren (Endrunde)'"},
        {"follow-up empty", group, 5001, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's SQL is the whole content here; neither of the shared data sets used above is
        // loaded.
        ProgressFile file(QStringLiteral("finished_depends"), TOURNEY_KIND_INDIVIDUAL, c.sql);
        ui.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE));
        const bool kept = *c.named != 0;
        if (kept)
            ui.Answer(IDOK, Expect::Text(QString::fromUtf8(c.named)));
        CResultDeletion deletion(&file.Doc(), nullptr, 1);
        EXPECT_EQ(deletion.DeleteRow(c.game), kept ? CResultDeletion::Keep : CResultDeletion::Deleted);
        // Compares "no result" with "not kept" instead of a fixed number, because the won sets
        // differ between the games: 0 in 3002, 3 in 5001.
        EXPECT_EQ(file.Game(c.game, QStringLiteral("IfNull(ResultWon, '-')")) == QStringLiteral("-"), !kept);
        ui.VerifyAllUsed();
    }
}
