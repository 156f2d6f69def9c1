/*
 * Checks how CMatchesAdmin reads and changes the state of rounds, sub-competitions and
 * competitions, and the texts that say where an entry or a game belongs. Each test builds a small
 * tournament file from SQL, calls the admin object on it and compares return values,
 * out-parameters and stored cells. Most tests run through a table of cases; where one file serves
 * several cases, the rows concerned are rewritten before each call, so that no case inherits the
 * state of the one before. The status tests depend on the stored numbers 1 for finished and 2 for
 * started, with an empty field for not started.
 */
#include "MatchAdminTestUtil.h"

#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/Matches2Set.h"

#include <gtest/gtest.h>

using matest::MatchFile;

namespace {

// Competition 5 has two groups, and all four entrants belong to group 51; 52 has none of its own.
// Competition 6 has no sub-competitions and serves as the empty case.
const char* const kTwoFields = R"(
INSERT INTO Competitions (ID, Name, PlayMode, WinSets, GroupCnt) VALUES (5, 'Jungen', 1, 3, 2), (6, 'Leer', 1, 3, 0);
INSERT INTO SubCompetitions (ID, CompID, GroupNum, ParticipCnt) VALUES (51, 5, 1, 4), (52, 5, 2, 4);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (10, 'A', 5, 51), (11, 'B', 5, 51), (12, 'C', 5, 51),
  (13, 'D', 5, 51);
)";

}  // namespace

// A game counts as open while either half of its result is missing. The cases also fix what
// happens to results whose entrants are gone.
TEST(Status, OpenGamesOfASubCompetition)
{
    MatchFile file("Offen.zorx", TOURNEY_KIND_INDIVIDUAL, kTwoFields);
    CMatchesAdmin admin(&file.Doc());
    struct Case
    {
        const char* game;  // RefID1, RefID2, ResultWon, ResultLost
        int open;
    };
    // A result against a missing opponent is a bye and finished. With both entrants missing, 3:1
    // and 0:3 are open again, while 0:0 still counts as finished.
    const Case cases[] = {
        {"10, 11, NULL, NULL", 1}, {"10, 11, 3, NULL", 1},  {"10, 11, NULL, 0", 1}, {"10, 11, 3, 1", 0},
        {"10, NULL, 3, 0", 0},     {"NULL, NULL, 3, 1", 1},  // both entrants taken out again after a result
        {"NULL, NULL, 0, 3", 1},   {"NULL, NULL, 0, 0", 0},  // 0:0 without entrants counts as finished
    };
    EXPECT_EQ(admin.NumGamesNotFinished(51), 0);  // no games at all
    for (const Case& c : cases) {
        // The rows are replaced for each case. Game 2 in group 52 is itself open by the rule
        // above, having a 3:1 without entrants, so a count that ignored the sub-competition would
        // be one too high in each case.
        file.Sql(QStringLiteral("DELETE FROM Games; INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, "
                                "ResultWon, ResultLost) VALUES (1, 51, 1, 1, %1), (2, 52, 1, 1, NULL, NULL, 3, 1);")
                     .arg(QString::fromUtf8(c.game)));
        EXPECT_EQ(admin.NumGamesNotFinished(51), c.open) << c.game;
    }
}

// Two questions about the parts of a competition, followed by the calls that set and read the
// status of a single part.
TEST(Status, SubCompetitionsFinishedOrActive)
{
    MatchFile file("Teile.zorx", TOURNEY_KIND_INDIVIDUAL, kTwoFields);
    CMatchesAdmin admin(&file.Doc());
    struct Case
    {
        const char* first;
        const char* second;
        int allFinished;
        int someActive;
    };
    // All parts must have status 1 to count as finished, while a single 2 is enough to count as
    // active. A finished part beside one that has not started, 1 and NULL, is neither.
    const Case cases[] = {
        {"1", "1", 1, 0}, {"1", "2", 0, 1}, {"1", "NULL", 0, 0}, {"NULL", "NULL", 0, 0}, {"2", "0", 0, 1},
    };
    for (const Case& c : cases) {
        file.Sql(QStringLiteral("UPDATE SubCompetitions SET Status = %1 WHERE ID = 51;"
                                "UPDATE SubCompetitions SET Status = %2 WHERE ID = 52;")
                     .arg(QString::fromUtf8(c.first), QString::fromUtf8(c.second)));
        EXPECT_EQ(admin.AreAllSubWtbFinished(5), c.allFinished) << c.first << "," << c.second;
        EXPECT_EQ(admin.AreSomeSubWtbActive(5), c.someActive) << c.first << "," << c.second;
    }
    // A competition without sub-competitions is never finished this way.
    EXPECT_EQ(admin.AreAllSubWtbFinished(6), 0);
    EXPECT_EQ(admin.AreSomeSubWtbActive(6), 0);

    long comp = 0;
    // The start value -5 is not a result the calls are expected to give, so the checks below show
    // that the out-parameters were really written.
    int mode = -5;
    int groups = -5;
    // Besides storing the status, the call hands back the owning competition and its play mode.
    // Both pointers may be left out, as in the next call.
    EXPECT_EQ(admin.SetSubWtbStatus(52, COMP_STATUS_FINISHED, &comp, &mode), 1);
    EXPECT_EQ(comp, 5);
    EXPECT_EQ(mode, PLAY_MODE_GROUPS);
    EXPECT_EQ(admin.IsSubWtbFinished(52), 1);
    EXPECT_EQ(admin.SetSubWtbStatus(52, COMP_STATUS_NOT_STARTED), 1);
    // Here not started is stored as 0, whereas SetWtbStatus empties the field of a competition for
    // the same status.
    EXPECT_EQ(file.Cell("SubCompetitions", 52, "Status"), "0");  // written as given
    EXPECT_EQ(admin.IsSubWtbFinished(52), 0);
    // The mode is the return value; the group count comes from GroupCnt of the owning competition,
    // 2 for competition 5.
    EXPECT_EQ(admin.GetSubWtbMode(51, &groups), PLAY_MODE_GROUPS);
    EXPECT_EQ(groups, 2);
    // Not found: -1 or 0, the out-values untouched.
    comp = 77;
    EXPECT_EQ(admin.SetSubWtbStatus(99, COMP_STATUS_FINISHED, &comp), 0);
    EXPECT_EQ(comp, 77);
    EXPECT_EQ(admin.GetSubWtbMode(99, &groups), -1);
    EXPECT_EQ(admin.IsSubWtbFinished(99, &comp), 0);
    EXPECT_EQ(admin.IsWtbFinished(99, &groups), 0);
    EXPECT_EQ(groups, 2);
    // Competition 6 exists but is not finished, so the result is 0 just as for the unknown ID 99.
    // The difference shows in the out-value: groups is now overwritten with 0.
    EXPECT_EQ(admin.IsWtbFinished(6, &groups, &mode), 0);
    EXPECT_EQ(groups, 0);
}

// Follows a competition through its status changes, with the dates each one sets, keeps or clears
// and the update hint it reports.
TEST(Status, CompetitionStatusDatesAndHints)
{
    MatchFile file("Datum.zorx", TOURNEY_KIND_INDIVIDUAL, kTwoFields);
    CMatchesAdmin admin(&file.Doc());
    struct Case
    {
        const char* stored;  // Status, StartDate, EndTime
        short status;
        const char* expected;  // Status|StartDate|EndTime with "new" for a fresh date
        // The bits the call has to add to the caller's hint; 0 where the views need not be told.
        long hint;
    };
    // Starting sets a start date only if there is none and clears the end time. Finishing sets the
    // end time but does not invent a start date. Going back to not started empties the status and
    // the end time and keeps the start date. That last step gives a hint when a finished
    // competition is taken back, but none when a started one is.
    const Case cases[] = {
        {"NULL, NULL, NULL", COMP_STATUS_STARTED, "2|new|", hint::Competitions},
        {"2, 46000.25, NULL", COMP_STATUS_STARTED, "2|46000.25|", 0},  // nothing changes, no hint
        {"1, 46000.25, 46000.75", COMP_STATUS_STARTED, "2|46000.25|", hint::Competitions},
        {"2, 46000.25, NULL", COMP_STATUS_FINISHED, "1|46000.25|new", hint::Competitions},
        {"NULL, NULL, NULL", COMP_STATUS_FINISHED, "1||new", hint::Competitions},
        {"1, 46000.25, 46000.75", COMP_STATUS_NOT_STARTED, "|46000.25|", hint::Competitions},
        {"2, 46000.25, NULL", COMP_STATUS_NOT_STARTED, "|46000.25|", 0},
        {"NULL, NULL, NULL", COMP_STATUS_NOT_STARTED, "||", 0},
    };
    for (const Case& c : cases) {
        // All three columns are written in one row assignment, so each case starts from exactly
        // the state it names, whatever the previous case left.
        file.Sql(QStringLiteral("UPDATE Competitions SET (Status, StartDate, EndTime) = (%1) WHERE ID = 5;")
                     .arg(QString::fromUtf8(c.stored)));
        // The bit 0x40 is set beforehand to prove that the call adds its hint to what the caller
        // has collected. An assignment would lose the bit and fail the comparison below.
        long hint = 0x40;
        int groups = -1;
        EXPECT_EQ(admin.SetWtbStatus(5, c.status, &hint, &groups), 1) << c.stored;
        EXPECT_EQ(hint, 0x40 | c.hint) << c.stored << " -> " << c.status;
        EXPECT_EQ(groups, 2);
        // A fresh date depends on the clock and cannot be compared directly. The two known dates
        // and an empty field pass through unchanged, and a number above 46000.75 becomes "new";
        // this needs a current time stored as a larger number than that. A smaller unknown value
        // is returned as it is, so it appears in the failure message.
        const auto date = [&](const char* field) {
            const QString value = file.Cell("Competitions", 5, field);
            if (value.isEmpty() || value == "46000.25" || value == "46000.75")
                return value;
            return value.toDouble() > 46000.75 ? QStringLiteral("new") : value;
        };
        const QString state = file.Cell("Competitions", 5, "Status") + '|' + date("StartDate") + '|' + date("EndTime");
        EXPECT_EQ(state, QString::fromUtf8(c.expected)) << c.stored << " -> " << c.status;
        // The separate query must agree with the status just set: 1 after finishing, 0 after
        // starting or taking back.
        EXPECT_EQ(admin.IsWtbFinished(5), c.status == COMP_STATUS_FINISHED ? 1 : 0);
    }
    // An unknown competition gives 0 even without the optional pointers.
    EXPECT_EQ(admin.SetWtbStatus(99, COMP_STATUS_STARTED), 0);
}

// A field loses its status once its games name no entrant on either side. One such field is enough
// to reset the competition as well.
TEST(Status, ResetEmptiesFieldsWithoutEntrants)
{
    MatchFile file("Reset.zorx", TOURNEY_KIND_INDIVIDUAL, kTwoFields);
    // Everything starts as finished. Group 51 has an entrant on the first side only and group 52
    // on the second side only, so a test of just one column would take one of them for empty.
    file.Sql("UPDATE Competitions SET Status = 1, StartDate = 46000.25, EndTime = 46000.75 WHERE ID = 5;"
             "UPDATE SubCompetitions SET Status = 1;"
             "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES "
             "(1, 51, 1, 1, 10, NULL), (2, 52, 1, 1, NULL, 11);");
    CMatchesAdmin admin(&file.Doc());
    admin.ResetWtbStatus(5);  // both fields have entrants: nothing changes
    EXPECT_EQ(file.Cell("Competitions", 5, "Status"), "1");
    EXPECT_EQ(file.Cell("SubCompetitions", 52, "Status"), "1");

    // This removes the only entrant of group 52, while group 51 still has entry 10.
    file.Sql("UPDATE Games SET RefID2 = NULL WHERE ID = 2;");
    admin.ResetWtbStatus(5);
    // The reset works field by field: 51 keeps its status, 52 loses it. The competition itself is
    // reset although 51 still has an entrant, and its start date goes too, unlike with
    // SetWtbStatus.
    EXPECT_EQ(file.Cell("SubCompetitions", 51, "Status"), "1");
    EXPECT_EQ(file.Cell("SubCompetitions", 52, "Status"), "");
    EXPECT_EQ(file.Cell("Competitions", 5, "Status"), "");
    EXPECT_EQ(file.Cell("Competitions", 5, "StartDate"), "");
    EXPECT_EQ(file.Cell("Competitions", 5, "EndTime"), "");
}

// Three questions about one round, which are not simply opposites of one another.
TEST(Status, RoundTests)
{
    MatchFile file("Runden.zorx", TOURNEY_KIND_INDIVIDUAL, kTwoFields);
    CMatchesAdmin admin(&file.Doc());
    struct Case
    {
        const char* games;  // rows of round 2: RefID1, RefID2, ResultWon, ResultLost
        int finished;
        int empty;
        int noResult;
    };
    // A round without games answers yes to all three. A bye finishes the round but does not count
    // as a result, so the last column is still 1. With one game played and one open all three are
    // 0: the round is neither finished nor empty, yet it has a result.
    const Case cases[] = {
        {"", 1, 1, 1},  // no games in the round
        {"(10, 11, NULL, NULL)", 0, 0, 1},
        {"(10, 11, 3, 1)", 1, 0, 0},
        {"(NULL, NULL, NULL, NULL)", 0, 1, 1},
        {"(10, NULL, 3, 0)", 1, 0, 1},
        {"(10, 11, 3, 1), (12, 13, NULL, NULL)", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Game 900 lies in round 1 without entrants or result. If it were mixed into round 2, the
        // round with the single 3:1 would no longer count as finished. Its high ID keeps clear of
        // the rows numbered from 1 below.
        file.Sql("DELETE FROM Games; INSERT INTO Games (ID, SubCompID, Round, MatchNum) VALUES (900, 51, 1, 1);");
        QString rows = QString::fromUtf8(c.games);
        int id = 1;
        // Cuts one bracketed row after another off the text. Each pass searches for the next
        // opening bracket, so the comma between rows needs no treatment, but a value must not
        // contain brackets itself.
        while (rows.contains("(")) {
            const qsizetype open = rows.indexOf('(');
            const qsizetype close = rows.indexOf(')');
            // The running number serves as both ID and MatchNum; the text between the brackets
            // fills the last four columns.
            file.Sql(QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, "
                                    "ResultLost) VALUES (%1, 51, 2, %1, %2);")
                         .arg(QString::number(id++), rows.mid(open + 1, close - open - 1)));
            rows = rows.mid(close + 1);
        }
        EXPECT_EQ(admin.IsRoundFinished(2, 51), c.finished) << c.games;
        EXPECT_EQ(admin.IsRoundEmpty(2, 51), c.empty) << c.games;
        EXPECT_EQ(admin.HasRoundNoResult(2, 51), c.noResult) << c.games;
    }
}

// Asks whether entry 101 still has something to play, and where. The answer depends on the play
// mode, on its lost games and on the status of its own and of the feeding competitions.
TEST(Status, EntryStillInTheCompetition)
{
    struct Case
    {
        const char* name;
        // In the cases below 0 is single elimination, 1 groups, 2 double elimination and 3 Swiss.
        int playMode;
        const char* sql;  // more rows; the entry is 101 in sub-competition 71 of competition 7
        int in;
        // The round of the open game as text: a plain number as a rule, F1 for round 101 and T2
        // for round -2. It is empty when no game is open.
        const char* round;
        // Both tables of the game, joined by a comma, or empty if none is set.
        const char* tables;
    };
    // One loss ends single elimination and two end double elimination; after one loss there the
    // entry goes on in the negative rounds. In a group of four it is out after three played games,
    // won or not, while three Swiss losses change nothing. An unfinished stage that feeds
    // competition 7, by NextCompID or by the loser list, keeps the entry out. The list is compared
    // by whole IDs: '3;7;' names 7, but '17;71;' does not, although both numbers contain the
    // digit.
    const Case cases[] = {
        {"next game", 0,
         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Table1) VALUES (1, 71, 3, 1, 101, 102, "
         "5);",
         1, "3", "5"},
        {"two tables", 0,
         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Table1, Table2) VALUES (1, 71, 2, 1, 102, "
         "101, 5, 6);",
         1, "2", "5, 6"},
        {"first final", 2,
         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES (1, 71, 101, 1, 101, 102);", 1,
         "F1", ""},
        {"loser round", 2,
         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) VALUES (1, 71, 1, "
         "1, 101, 102, 0, 3);"
         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES (2, 71, -2, 1, 103, 101);",
         1, "T2", ""},
        {"lowest round first", 1,
         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES (1, 71, 3, 1, 101, 102), (2, 71, "
         "2, 1, 103, 101);",
         1, "2", ""},
        {"no open game", 1, "", 1, "", ""},
        {"lost once in a single-elimination field", 0,
         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) VALUES (1, 71, 1, "
         "1, 101, 102, 1, 3);",
         0, "", ""},
        {"lost twice in a double-elimination field", 2,
         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) VALUES "
         "(1, 71, 1, 1, 101, 102, 1, 3), (2, 71, -1, 1, 101, 103, 0, 3);",
         0, "", ""},
        {"all group games played", 1,
         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) VALUES "
         "(1, 71, 1, 1, 101, 102, 3, 1), (2, 71, 2, 1, 103, 101, 3, 1), (3, 71, 3, 1, 101, 104, 2, 3);",
         0, "", ""},
        {"Swiss entrants stay", 3,
         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) VALUES "
         "(1, 71, 1, 1, 101, 102, 0, 3), (2, 71, 2, 1, 103, 101, 3, 0), (3, 71, 3, 1, 101, 104, 0, 3);",
         1, "", ""},
        {"field finished", 1, "UPDATE SubCompetitions SET Status = 1 WHERE ID = 71;", 0, "", ""},
        {"competition finished", 1, "UPDATE Competitions SET Status = 1 WHERE ID = 7;", 0, "", ""},
        {"winners' stage not finished", 1,
         "INSERT INTO Competitions (ID, Name, PlayMode, NextCompID, Status) VALUES (8, 'Vorrunde', 1, 7, 2);", 0, "",
         ""},
        {"losers' stage not finished", 1,
         "INSERT INTO Competitions (ID, Name, PlayMode, LooserCompIDList, Status) VALUES (8, 'Vorrunde', 1, '3;7;', "
         "2);",
         0, "", ""},
        {"other loser list", 1,
         "INSERT INTO Competitions (ID, Name, PlayMode, LooserCompIDList, Status) VALUES (8, 'Vorrunde', 1, '17;71;', "
         "2);",
         1, "", ""},
        {"feeding stage finished", 1,
         "INSERT INTO Competitions (ID, Name, PlayMode, NextCompID, Status) VALUES (8, 'Vorrunde', 1, 7, 1);", 1, "",
         ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a file of its own, numbered by n, because some add competitions that
        // would affect the next one. The extra SQL comes after the common rows, since two cases
        // update those.
        MatchFile file(
            QStringLiteral("Dabei%1.zorx").arg(n++), TOURNEY_KIND_INDIVIDUAL,
            QStringLiteral("INSERT INTO Competitions (ID, Name, PlayMode, WinSets) VALUES (7, 'Mädchen', %1, 3);"
                           "INSERT INTO SubCompetitions (ID, Name, CompID, ParticipCnt) VALUES (71, 'Gruppe 1', 7, 4);"
                           "INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (101, 'A', 7, 71), "
                           "(102, 'B', 7, 71), (103, 'C', 7, 71), (104, 'D', 7, 71);")
                    .arg(c.playMode) +
                QString::fromUtf8(c.sql));
        CMatchesAdmin admin(&file.Doc());
        // The call reads the entry from an open record set, so the set is filtered to entry 101
        // and opened first.
        CCompParticipantsSet entry(&file.Doc(), file.Doc().GetDatabase());
        entry.m_strFilter = QStringLiteral("ID = 101");
        entry.Open();
        // The dashes show whether the names were written at all; round and tables start empty, as
        // they must stay when there is no open game.
        QString comp = "-", sub = "-", round, tables;
        EXPECT_EQ(admin.Whereabouts().IsInCompetition(0, &entry, comp, sub, round, tables), c.in) << c.name;
        // The name is filled only for a competition that is not finished.
        const bool finished = QByteArray(c.name) == "competition finished";
        EXPECT_EQ(comp, finished ? QStringLiteral("-") : QString::fromUtf8("Mädchen")) << c.name;
        EXPECT_EQ(round, QString::fromUtf8(c.round)) << c.name;
        EXPECT_EQ(tables, QString::fromUtf8(c.tables)) << c.name;
        // The group name is checked only for an entry still in; for the others nothing is laid
        // down about it.
        if (c.in) {
            EXPECT_EQ(sub, "Gruppe 1") << c.name;
        }
    }
}

// The text is built from the competition's common name, its stage, its part and, with several
// groups, the group number.
TEST(Status, CompetitionAndGroupText)
{
    struct Case
    {
        const char* competition;  // CommonName, TourneyStageText, PartCompetition, GroupCnt
        int groupNum;
        const char* text;
    };
    // The stage appears in brackets only if it is set. An empty part is replaced by the
    // competition's full name, which gives "Herren A Herren A Einzel". The group number follows
    // only when GroupCnt is above 1, so group 1 of 1 has none, and "Platz" is shortened to "Pl.".
    const Case cases[] = {
        {"'Herren A', '', '', 1", 1, "Herren A Herren A Einzel"},
        {"'Herren A', 'Endrunde', '', 1", 1, "Herren A (Endrunde) Herren A Einzel"},
        {"'Herren A', 'Vorrunde', 'Gruppe', 1", 1, "Herren A (Vorrunde) Gruppe"},
        {"'Herren A', '', 'Platz 5-8', 4", 2, "Herren A Pl. 5-8, Gr.2"},
        {"'Herren A', '', 'Gruppe', 3", 3, "Herren A Gruppe, Gr.3"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The first marker takes four values at once, quotes included, in the order of the last
        // four columns.
        MatchFile file(
            QStringLiteral("Text%1.zorx").arg(n++), TOURNEY_KIND_INDIVIDUAL,
            QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, TourneyStageText, PartCompetition, "
                           "GroupCnt) VALUES (1, 'Herren A Einzel', %1);"
                           "INSERT INTO SubCompetitions (ID, CompID, GroupNum) VALUES (11, 1, %2);"
                           "INSERT INTO Games (ID, SubCompID, Round, MatchNum) VALUES (1, 11, 1, 1);")
                .arg(QString::fromUtf8(c.competition), QString::number(c.groupNum)));
        CMatchesAdmin admin(&file.Doc());
        // No filter is needed, as the file holds a single game. That game leads through
        // sub-competition 11 to competition 1, where the names are stored.
        CMatches2Set game(&file.Doc(), file.Doc().GetDatabase());
        game.Open();
        // Stops the test here if the game was not stored, because the call below works on the
        // current record.
        ASSERT_FALSE(game.IsEOF());
        EXPECT_EQ(admin.Whereabouts().GetCompAndGroupName(&game), QString::fromUtf8(c.text)) << c.competition;
    }
}
