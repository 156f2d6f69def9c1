// The team-match lists' own work without widgets: the running score of a
// match in play, calling selected matches on one or two tables each, deleting
// line-ups after the question, and the walk-over preparation as an explicit,
// asked and repeatable step; a team at a table giving up through the match sheet.

#include "app/games/lineups/LineupTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "games/GameGiveUp.h"
#include "games/GameRowText.h"
#include "games/teammatch/MatchSheetRequest.h"
#include "games/teammatch/TeamMatchLists.h"
#include "stringids/gamecmds.h"
#include "stringids/listcalls.h"
#include "stringids/teamlists.h"
#include "port/StringTable.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>

using namespace lineuptest;
using namespace zor::teammatch;
using zortest::Expect;

namespace {

class TeamMatchListsTest : public ::testing::Test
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

// Games of match 100 as "won:lost" per game (best of five).
QString GamesOf(const QStringList& scores)
{
    QString sql;
    int n = 0;
    for (const QString& s : scores) {
        ++n;
        sql += QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, TeamMatchID, ResultWon, ResultLost, "
                              "OnlyForTourney, OnlyForClickTT) VALUES (%1, 10, 1, %2, 100, %3, %4, 0, 0);")
                   .arg(QString::number(500 + n), QString::number(n), s.section(':', 0, 0), s.section(':', 1, 1));
    }
    return sql;
}

}  // namespace

TEST_F(TeamMatchListsTest, RunningScoreOfAMatchInPlay)
{
    struct Case
    {
        const char* what;
        QStringList games;
        bool exchanged;
        gamelist::ListKind kind;
        const char* stored;  // "won:lost:setsWon:setsLost" of the match, "" for none
        const char* result;
        const char* sets;
    };
    const Case cases[] = {
        {"two games each", {"3:0", "3:1", "2:3", "0:3"}, false, gamelist::Current, "", "2 : 2", "8 : 7"},
        {"exchanged sides", {"3:0", "3:1", "3:2", "0:3"}, true, gamelist::Current, "", "1 : 3", "6 : 9"},
        {"a game without result does not count", {"3:0", "1:0"}, false, gamelist::Current, "", "1 : 0", "4 : 0"},
        {"nothing played yet", {}, false, gamelist::Current, "", "", ""},
        {"a stored result", {"3:0"}, false, gamelist::Current, "6:3:20:12", "6 : 3", "20 : 12"},
        {"the finished list shows only stored values", {"3:0"}, false, gamelist::Finished, "", "", ""},
    };
    for (const Case& c : cases) {
        ProgressFile file(QStringLiteral("teamlist_score"), TOURNEY_KIND_TEAM,
                          QLatin1String(kTeams) + GamesOf(c.games));
        gamelist::GameRow row;
        row.id = 100;
        row.exchangeAB = c.exchanged;
        const QStringList stored = QString::fromUtf8(c.stored).split(':', Qt::SkipEmptyParts);
        if (stored.size() == 4) {
            row.resultWon = stored[0].toInt();
            row.resultLost = stored[1].toInt();
            row.setsWon = stored[2].toInt();
            row.setsLost = stored[3].toInt();
        }
        EXPECT_EQ(TeamResultCell(&file.Doc(), row, gamelist::ColResult, c.kind), QString::fromUtf8(c.result)) << c.what;
        EXPECT_EQ(TeamResultCell(&file.Doc(), row, gamelist::ColSet1, c.kind), QString::fromUtf8(c.sets)) << c.what;
    }
}

TEST_F(TeamMatchListsTest, CallingSeveralMatchesNeedsEnoughTablesPerMatch)
{
    // Match 101 between two teams nobody else calls, so that no busy team asks.
    const char* const kOtherPair =
        "UPDATE SubCompetitions SET Status = 2;"
        "INSERT INTO Teams (ID, Name, Active) VALUES (4, 'TV Vier', 0);"
        "INSERT INTO CompTeams (ID, Name, PartID1, CompID, SubCompID) VALUES (14, 'TV Vier', 4, 1, 10);"
        "UPDATE TeamMatches SET RefID1 = 13, RefID2 = 14 WHERE ID = 101;";
    struct Case
    {
        const char* what;
        int perMatch;
        const char* setup;
        bool partial;           // the partial-call message
        const char* tables100;  // Table1/Table2 of match 100 afterwards
        const char* tables101;
    };
    const Case cases[] = {
        {"two per match, one free: none called", 2, "UPDATE Tables SET Blocked = -1 WHERE TableNum = 3;", true, "/",
         "/"},
        {"two per match, two free: the first called", 2, "", true, "1/3", "/"},
        {"one per match, two free: both called", 1, "", false, "1/", "3/"},
        {"planned tables go first", 2,
         "INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (5, NULL, 0, 0), (6, NULL, 0, 0);"
         "UPDATE TeamMatches SET PlannedTable1 = 5, PlannedTable2 = 6 WHERE ID = 101;",
         false, "1/3", "5/6"},
    };
    for (const Case& c : cases) {
        ProgressFile file(QStringLiteral("teamlist_call"), TOURNEY_KIND_TEAM,
                          QLatin1String(kTeams) + QLatin1String(kOtherPair) + QLatin1String(c.setup) +
                              QStringLiteral("UPDATE Configuration SET TablesPerMatch = %1;").arg(c.perMatch));
        if (c.partial)
            ui.ExpectBox(Expect::Id(IDS_LC_PARTIAL_CALL));
        CTeamMatchLists lists(&file.Doc());
        lists.CallSelected({100, 101});
        ui.VerifyAllUsed();
        const auto tables = [&](long id) {
            return file.Text(QStringLiteral("SELECT IfNull(Table1,'')||'/'||IfNull(Table2,'') FROM TeamMatches "
                                            "WHERE ID = %1")
                                 .arg(id));
        };
        EXPECT_EQ(tables(100), QLatin1String(c.tables100)) << c.what;
        EXPECT_EQ(tables(101), QLatin1String(c.tables101)) << c.what;
    }
}

// Another computer: puts team match 101 on the table named. Arguments: file, table.
ZOR_TEST_CHILD(team_table_taker)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(args.value(0).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 10;
    sqlite3_busy_timeout(db, 5000);
    const QByteArray sql = QStringLiteral("BEGIN IMMEDIATE; UPDATE Tables SET MatchID = 101 WHERE TableNum = %1; "
                                          "UPDATE TeamMatches SET Table1 = %1 WHERE ID = 101; COMMIT;")
                               .arg(args.value(1))
                               .toUtf8();
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc == SQLITE_OK ? 0 : 11;
}

namespace {

// Runs the other computer once, when this connection begins its first write
// transaction (the file has its tables, so making sure of them takes no write
// lock): after the search of free tables and the checks, before the call's write.
struct TakeTableAtCallWrite
{
    QString path;
    int exitCode = -2;
    int begins = 0;
    static int callback(unsigned, void* ctx, void*, void* sql)
    {
        auto* self = static_cast<TakeTableAtCallWrite*>(ctx);
        const char* text = static_cast<const char*>(sql);
        if (text && std::strncmp(text, "BEGIN IMMEDIATE", 15) == 0 && ++self->begins == 1) {
            zortest::ChildProcess other(QStringLiteral("team_table_taker"), {self->path, QStringLiteral("1")});
            self->exitCode = other.Wait();
        }
        return 0;
    }
};

}  // namespace

// A table found free and taken by another computer before the call is written
// sends the match to the next free table, as the individual lists do, instead
// of asking whether to call it onto the occupied table.
TEST_F(TeamMatchListsTest, ATableTakenMeanwhileSendsTheMatchToTheNextFreeTable)
{
    ProgressFile file(QStringLiteral("teamlist_race"), TOURNEY_KIND_TEAM,
                      QLatin1String(kTeams) + QStringLiteral("UPDATE SubCompetitions SET Status = 2;"
                                                             "UPDATE Configuration SET TablesPerMatch = 1;"));
    TakeTableAtCallWrite taker{file.Doc().GetDatabasePath()};
    sqlite3_trace_v2(file.Doc().GetDatabase()->GetConnection().Handle(), SQLITE_TRACE_STMT,
                     &TakeTableAtCallWrite::callback, &taker);
    const QList<long> called = CTeamMatchLists(&file.Doc()).CallSelected({100});
    sqlite3_trace_v2(file.Doc().GetDatabase()->GetConnection().Handle(), 0, nullptr, nullptr);
    EXPECT_EQ(taker.exitCode, 0);
    EXPECT_EQ(called, QList<long>{100});
    EXPECT_EQ(file.Text(QStringLiteral("SELECT IfNull(Table1,'') FROM TeamMatches WHERE ID = 100")),
              QStringLiteral("3"));
    EXPECT_EQ(file.Text(QStringLiteral("SELECT group_concat(TableNum || ':' || IfNull(MatchID,''), ' ') FROM Tables")),
              QStringLiteral("1:101 2: 3:100 4:102"));
}

TEST_F(TeamMatchListsTest, DeletingLineupsAsksFirst)
{
    for (const int answer : {IDNO, IDYES}) {
        ProgressFile file(QStringLiteral("teamlist_lineups"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
        ui.Answer(answer, Expect::Id(IDS_TL_DELETE_LINEUPS));
        EXPECT_EQ(CTeamMatchLists(&file.Doc()).DeleteLineups({100}), answer == IDYES);
        EXPECT_EQ(file.Text(QStringLiteral("SELECT IfNull(TeamSelectionID1,'')||'/'||IfNull(TeamSelectionID2,'') "
                                           "FROM TeamMatches WHERE ID = 100")),
                  answer == IDYES ? QStringLiteral("/") : QStringLiteral("21/22"));
        // The records themselves stay.
        EXPECT_EQ(file.Text(QStringLiteral("SELECT COUNT(*) FROM TeamSelections")), QStringLiteral("2"));
    }
}

TEST_F(TeamMatchListsTest, WalkOverPreparationIsDoneWithoutAQuestionOnceAndAllOrNothing)
{
    // Match 100 was given to team 1 without play (6:0); its two games played
    // before are kept only for the export.
    const QString setup =
        QLatin1String(kTeams) +
        QStringLiteral(
            "UPDATE TeamMatches SET ResultWon = 6, ResultLost = 0, OnlyForTourney = -1, Priority = 4 WHERE ID = 100;"
            "INSERT INTO Games (ID, SubCompID, Round, MatchNum, TeamMatchID, ResultWon, ResultLost, Set1Won, Set1Lost, "
            "Set2Won, Set2Lost, Set3Won, Set3Lost, OnlyForTourney, OnlyForClickTT) VALUES "
            "(601, 10, 1, 1, 100, 3, 0, 11, 5, 11, 6, 11, 7, 0, -1), (602, 10, 1, 2, 100, 0, 3, 4, 11, 5, 11, 6, 11, "
            "0, -1);");
    ProgressFile file(QStringLiteral("teamlist_walkover"), TOURNEY_KIND_TEAM, setup);
    EXPECT_EQ(CTeamMatchLists(&file.Doc()).PrepareWalkOvers(), 1);
    const QString copy = file.Text(QStringLiteral("SELECT ID FROM TeamMatches WHERE OnlyForClickTT <> 0"));
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(file.Text(QStringLiteral("SELECT ResultWon||':'||ResultLost||' '||SetsWon||':'||SetsLost||' '||"
                                       "SetPtsWon||':'||SetPtsLost||' '||Priority||' '||OnlyForTourney||' '||RefID1 "
                                       "FROM TeamMatches WHERE ID = %1")
                            .arg(copy)),
              QStringLiteral("1:1 3:3 48:51 5 0 11"));
    EXPECT_EQ(file.Text(QStringLiteral("SELECT COUNT(*) FROM Games WHERE TeamMatchID = %1").arg(copy)),
              QStringLiteral("2"));
    // The match keeps its result; the side without a game point loses its line-up.
    EXPECT_EQ(file.Text(QStringLiteral("SELECT ResultWon||':'||ResultLost||' '||IfNull(TeamSelectionID1,'')||'/'||"
                                       "IfNull(TeamSelectionID2,'') FROM TeamMatches WHERE ID = 100")),
              QStringLiteral("6:0 21/"));
    // Once more: nothing left to prepare, so nothing is asked.
    EXPECT_EQ(CTeamMatchLists(&file.Doc()).PrepareWalkOvers(), 0);
    EXPECT_EQ(file.Text(QStringLiteral("SELECT COUNT(*) FROM TeamMatches")), QStringLiteral("4"));
}

TEST_F(TeamMatchListsTest, ATeamAtATableGivesUpThroughTheMatchSheet)
{
    // "SV Drei" (entry 13) plays match 102 at table 4; the command is given on that row, side 2.
    struct Case
    {
        const char* what;
        int end;     // the match sheet's end
        bool print;  // "Spielbogen drucken" ticked
        CGameGiveUp::Outcome outcome;
    };
    const Case cases[] = {
        {"cancelled sheet: nothing changes", IDCANCEL, false, CGameGiveUp::Outcome::Declined},
        {"'Merken' is no settlement", MatchSheetRequest::Keep, true, CGameGiveUp::Outcome::Declined},
        {"OK with the print tick", IDOK, true, CGameGiveUp::Outcome::Done},
        {"OK without it", IDOK, false, CGameGiveUp::Outcome::Done},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressFile file(QStringLiteral("teamlist_giveup"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
        ui.Answer(IDYES, Expect::Text(zor::LoadString(IDS_GC_GIVE_UP_AT_TABLE)));
        ui.AnswerDialog<MatchSheetRequest>(c.end, [&](MatchSheetRequest& r) { r.printSheet = c.print; });
        CGameGiveUp giveUp(&file.Doc());
        EXPECT_EQ(giveUp.Run(102, 2), c.outcome);
        const QList<MatchSheetRequest> asked = ui.Asked<MatchSheetRequest>();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked.first().teamMatchID, 102);
        ui.VerifyAllUsed();
        ui.Clear();
        const bool done = c.outcome == CGameGiveUp::Outcome::Done;
        EXPECT_EQ(giveUp.SheetToPrint(), done && c.print ? 102 : 0);
        EXPECT_EQ(file.Text(QStringLiteral("SELECT IfNull(Table1,'') FROM TeamMatches WHERE ID = 102")),
                  done ? QString() : QStringLiteral("4"));
        EXPECT_EQ(file.Text(QStringLiteral("SELECT IfNull(MatchID,'') FROM Tables WHERE TableNum = 4")),
                  done ? QString() : QStringLiteral("102"));
        EXPECT_EQ(CMatchesAdmin(&file.Doc()).Retirements().IsGivenUpFlag(13), done ? 1 : 0);
        EXPECT_EQ(file.Text(QStringLiteral("SELECT IfNull(ResultWon,'') FROM TeamMatches WHERE ID = 102")).isEmpty(),
                  !done)
            << "the match is decided against the team";
    }
}
