// Storing line-ups: the per-team editor (a record a team match uses is never
// changed, an equal record is reused, an invalid line-up stores nothing, a
// step to another team asks before dropping an invalid edit) and the calling
// of a team match (sides by role, exchanging A and B, standard line-ups,
// tables checked before anything is written, everything in one go).

#include "LineupTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "games/lineups/LineupRequests.h"
#include "games/lineups/TeamLineupEditor.h"
#include "games/lineups/TeamMatchCall.h"
#include "stringids/lineups.h"
#include "stringids/progress.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace lineuptest;
using namespace zor::lineups;
using zortest::Expect;

namespace {

// Checks the storing code without dialogs: a test builds a small tournament file from kTeams,
// loads a CTeamLineupEditor or a CTeamMatchCall on its document, changes the rows of a side,
// stores or confirms, and then reads the tables back with SQL. The scripted port plays the user,
// so a box or an answer has to be queued before the call that brings it up, and TearDown checks
// that what was queued was used. Settings are reset before and after a test, because registry
// values such as AutoTeamSelection change what Load puts into a side.
class LineupStore : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        zortest::ResetSettings();
    }
    // Rows hold person IDs in the order of Positions: four singles, then two doubles of two
    // players. 0 leaves a place empty, and an empty vector clears the whole side.
    static void SetRows(CLineupSide& side, const std::vector<long>& rows) { side.SetRows(rows); }
    zortest::ScriptedUiPort ui;
};

}  // namespace

TEST_F(LineupStore, TeamEditorStoresIntoTheRightRecord)
{
    struct Case
    {
        const char* what;
        const char* setup;
        long team;
        std::vector<long> rows;
        const char* expectedID;  // "new" or the ID reused
        const char* positions;
        const char* records;  // number of line-up records afterwards
    };
    // kTeams brings two records, 21 for team 1 and 22 for team 2, both used by match 100.
    // Replacing person 2 by 9 therefore cannot go into 21 and makes a third record. Team 2 has no
    // standard, but its rows equal 22, so the count stays at 2. In the next case the setup adds
    // 23, which makes three, and as no match uses it, it takes 4 3 2 1 | 4 3 0 0 itself; the empty
    // second double is valid.
    const Case cases[] = {
        {"a record used by a team match gets a new one",
         "",
         1,
         {1, 9, 3, 4, 1, 2, 3, 4},
         "new",
         "1 9 3 4 | 1 2 3 4",
         "3"},
        {"an equal record of any team is reused", "", 2, {5, 6, 7, 8, 5, 6, 7, 8}, "22", "5 6 7 8 | 5 6 7 8", "2"},
        {"an unused own record is overwritten",
         "INSERT INTO TeamSelections (ID, Single1_ID, Single2_ID, Single3_ID, TeamID) VALUES (23, 4, 3, 2, 1);"
         "UPDATE Teams SET TeamSelectionID = 23 WHERE ID = 1;",
         1,
         {4, 3, 2, 1, 4, 3, 0, 0},
         "23",
         "4 3 2 1 | 4 3 0 0",
         "3"},
        {"unchanged: nothing written, the standard stays",
         "",
         1,
         {1, 2, 3, 4, 1, 2, 3, 4},
         "21",
         "1 2 3 4 | 1 2 3 4",
         "2"},
    };
    for (const Case& c : cases) {
        ProgressFile file(QStringLiteral("lineup_editor"), TOURNEY_KIND_TEAM,
                          QLatin1String(kTeams) + QString::fromUtf8(c.setup));
        CTeamLineupEditor editor(&file.Doc());
        // The 8 is the play system that competition 1 has in kTeams; its four singles and two
        // doubles give the eight rows.
        ASSERT_TRUE(editor.Load(c.team, 8)) << c.what;
        SetRows(editor.Side(), c.rows);
        ASSERT_TRUE(editor.Store()) << c.what;
        const long id = editor.LineupID();
        // Wrapped in QByteArray because == on two char pointers would compare addresses. 23 is the
        // highest ID any setup inserts, so a new record only has to lie above it; its exact ID is
        // left open.
        if (QByteArray(c.expectedID) == "new")
            EXPECT_GT(id, 23) << c.what;
        else
            EXPECT_EQ(id, QByteArray(c.expectedID).toLong()) << c.what;
        EXPECT_EQ(Positions(file, id), QString::fromUtf8(c.positions)) << c.what;
        EXPECT_EQ(file.Cell(QStringLiteral("Teams"), c.team, QStringLiteral("TeamSelectionID")), QString::number(id))
            << c.what;
        EXPECT_EQ(file.Text(QStringLiteral("SELECT COUNT(*) FROM TeamSelections")), QString::fromUtf8(c.records))
            << c.what;
        // The team matches keep their line-ups whatever happened.
        EXPECT_EQ(Positions(file, 21), QStringLiteral("1 2 3 4 | 1 2 3 4")) << c.what;
        EXPECT_EQ(file.Text(QStringLiteral("SELECT TeamSelectionID1 || '/' || TeamSelectionID2 FROM TeamMatches "
                                           "WHERE ID = 100")),
                  QStringLiteral("21/22"))
            << c.what;
    }
}

// Store and StoreBeforeStep treat the same invalid rows differently: Store shows what is wrong and
// returns false, the step leaves the file alone and says nothing. The editor keeps working
// afterwards, so one object goes through the invalid and the valid edit.
TEST_F(LineupStore, InvalidLineupStoresNothingAndAStepGoesOnWithoutAQuestion)
{
    ProgressFile file(QStringLiteral("lineup_invalid"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    CTeamLineupEditor editor(&file.Doc());
    ASSERT_TRUE(editor.Load(1, 8));
    EXPECT_EQ(editor.TeamName(), QStringLiteral("TTC Eins"));
    EXPECT_EQ(editor.Side().NameOf(0), QStringLiteral("Adam, A"));

    SetRows(editor.Side(), {1, 1, 3, 4, 1, 2, 3, 4});
    ui.ExpectBox(Expect::Id(IDS_LINEUP_SINGLES_TWICE));
    EXPECT_FALSE(editor.Store());

    // "<<" / ">>" with an invalid edit: no question, nothing written.
    editor.StoreBeforeStep();
    ui.VerifyAllUsed();
    EXPECT_EQ(Positions(file, 21), QStringLiteral("1 2 3 4 | 1 2 3 4"));
    EXPECT_EQ(file.Text(QStringLiteral("SELECT COUNT(*) FROM TeamSelections")), QStringLiteral("2"));

    // A valid edit is stored by the step without a question.
    SetRows(editor.Side(), {2, 1, 3, 4, 1, 2, 3, 4});
    editor.StoreBeforeStep();
    // LineupID is read after the step: match 100 uses record 21, so the change goes into another
    // record and the editor moves on to its ID.
    EXPECT_EQ(Positions(file, editor.LineupID()), QStringLiteral("2 1 3 4 | 1 2 3 4"));

    // A team without a line-up left untouched steps on without a question.
    CTeamLineupEditor empty(&file.Doc());
    ASSERT_TRUE(empty.Load(3, 8));
    empty.StoreBeforeStep();
    ui.VerifyAllUsed();
}

TEST_F(LineupStore, CallingLoadsBothSidesByRole)
{
    ProgressFile file(QStringLiteral("lineup_call_load"), TOURNEY_KIND_TEAM,
                      QLatin1String(kTeams) + QStringLiteral("UPDATE TeamMatches SET ExchangeTeamAB = 1, "
                                                             "PlannedTable1 = 3 WHERE ID = 100;"));
    CTeamMatchCall call(&file.Doc());
    ASSERT_EQ(call.Load(100), CTeamMatchCall::Loaded::Ok);
    // Exchanged: A is the RefID2 team with TeamSelectionID2.
    EXPECT_TRUE(call.Exchanged());
    // RefID1 and RefID2 name rows of CompTeams, not of Teams: RefID2 is 12, whose PartID1 is 2,
    // and Teams row 2 is TSV Zwei. Without the exchange, 11 and therefore team 1 would be side A.
    EXPECT_EQ(call.NameOf(CTeamMatchCall::kSideA), QStringLiteral("TSV Zwei"));
    EXPECT_EQ(call.TeamOf(CTeamMatchCall::kSideA), 2);
    EXPECT_EQ(call.Lineup(CTeamMatchCall::kSideA).Rows(), (std::vector<long>{5, 6, 7, 8, 5, 6, 7, 8}));
    EXPECT_EQ(call.Lineup(CTeamMatchCall::kSideB).NameOf(0), QStringLiteral("Adam, A"));
    EXPECT_EQ(call.Table1(), QStringLiteral("3")) << "the planned table";
    // Exchanging twice restores the sides.
    call.SwapSides();
    call.SwapSides();
    EXPECT_EQ(call.NameOf(CTeamMatchCall::kSideA), QStringLiteral("TSV Zwei"));
    EXPECT_EQ(call.Lineup(CTeamMatchCall::kSideA).At(0), 5);

    // A match without line-ups: empty sides, or the standards with "AutoTeamSelection".
    CTeamMatchCall plain(&file.Doc());
    ASSERT_EQ(plain.Load(101), CTeamMatchCall::Loaded::Ok);
    EXPECT_TRUE(plain.Lineup(CTeamMatchCall::kSideA).IsEmpty());
    CRegistry().WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("AutoTeamSelection"), 1);
    CTeamMatchCall automatic(&file.Doc());
    ASSERT_EQ(automatic.Load(101), CTeamMatchCall::Loaded::Ok);
    // Side A takes team 1's standard 21. Side B stays empty: record 22 belongs to team 2 by its
    // TeamID, but Teams.TeamSelectionID is NULL there, and that is the reference that counts.
    EXPECT_EQ(automatic.Lineup(CTeamMatchCall::kSideA).Rows(), (std::vector<long>{1, 2, 3, 4, 1, 2, 3, 4}));
    EXPECT_TRUE(automatic.Lineup(CTeamMatchCall::kSideB).IsEmpty());
    const bool none[2] = {false, false};
    bool called = true;
    EXPECT_EQ(automatic.Confirm(QString(), QString(), none, called), CTeamMatchCall::Ok);
    EXPECT_FALSE(called);
    EXPECT_EQ(file.Text(QStringLiteral("SELECT IfNull(TeamSelectionID1, 'null') || '/' || "
                                       "IfNull(TeamSelectionID2, 'null') FROM TeamMatches WHERE ID = 101")),
              QStringLiteral("21/null"));

    // The automatic table choice: the lowest free table that is not blocked.
    CRegistry().WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("AutoTableMode"), 1);
    // Of tables 1 to 4, 2 is blocked and 4 is held by match 102, which leaves 1 and 3; the lower
    // one is proposed.
    CTeamMatchCall chosen(&file.Doc());
    ASSERT_EQ(chosen.Load(101), CTeamMatchCall::Loaded::Ok);
    EXPECT_EQ(chosen.Table1(), QStringLiteral("1"));
}

// TeamSelectionID1 belongs to the RefID1 team and TeamSelectionID2 to the RefID2 team, whatever
// side they stand on. The exchange itself is kept in ExchangeTeamAB, so after a swap Confirm has
// to write side A to the second reference and side B to the first.
TEST_F(LineupStore, SwappingWritesSideAIntoTheSecondLineup)
{
    ProgressFile file(QStringLiteral("lineup_call_swap"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    CTeamMatchCall call(&file.Doc());
    ASSERT_EQ(call.Load(101), CTeamMatchCall::Loaded::Ok);
    SetRows(call.Lineup(CTeamMatchCall::kSideA), {1, 2, 3, 9, 1, 2, 3, 9});
    call.SwapSides();
    // Team 1's line-up went with team 1 to side B; side A is team 2 now.
    EXPECT_EQ(call.TeamOf(CTeamMatchCall::kSideA), 2);
    EXPECT_EQ(call.Lineup(CTeamMatchCall::kSideB).At(3), 9);
    // The same four players as in record 22 but in reverse order; order counts in a line-up, so
    // this is a new record, not a reuse of 22.
    SetRows(call.Lineup(CTeamMatchCall::kSideA), {8, 7, 6, 5, 8, 7, 6, 5});
    const bool standards[2] = {true, false};
    bool called = true;
    ASSERT_EQ(call.Confirm(QString(), QString(), standards, called), CTeamMatchCall::Ok);
    const long second = file.Int(QStringLiteral("SELECT TeamSelectionID2 FROM TeamMatches WHERE ID = 101"));
    const long first = file.Int(QStringLiteral("SELECT TeamSelectionID1 FROM TeamMatches WHERE ID = 101"));
    EXPECT_EQ(Positions(file, second), QStringLiteral("8 7 6 5 | 8 7 6 5")) << "side A's line-up";
    EXPECT_EQ(file.Cell(QStringLiteral("TeamSelections"), second, QStringLiteral("TeamID")), QStringLiteral("2"));
    EXPECT_EQ(Positions(file, first), QStringLiteral("1 2 3 9 | 1 2 3 9"));
    EXPECT_EQ(file.Text(QStringLiteral("SELECT ExchangeTeamAB <> 0 FROM TeamMatches WHERE ID = 101")),
              QStringLiteral("1"));
    // "Als Standard übernehmen" of side A: team 2's standard; team 1 keeps its own.
    EXPECT_EQ(file.Cell(QStringLiteral("Teams"), 2, QStringLiteral("TeamSelectionID")), QString::number(second));
    EXPECT_EQ(file.Cell(QStringLiteral("Teams"), 1, QStringLiteral("TeamSelectionID")), QStringLiteral("21"));
    // The games follow the line-ups: ten games, the RefID1 team's players on the B positions.
    EXPECT_EQ(file.Text(QStringLiteral("SELECT COUNT(*) FROM Games WHERE TeamMatchID = 101")), QStringLiteral("10"));
}

TEST_F(LineupStore, OkStateFollowsTablesAndSides)
{
    ProgressFile file(QStringLiteral("lineup_call_ok"), TOURNEY_KIND_TEAM,
                      QLatin1String(kTeams) + QStringLiteral("UPDATE Configuration SET TablesPerMatch = 2;"));
    CTeamMatchCall call(&file.Doc());
    ASSERT_EQ(call.Load(101), CTeamMatchCall::Loaded::Ok);
    ASSERT_EQ(call.TablesPerMatch(), 2);
    struct Case
    {
        const char* what;
        std::vector<long> a, b;
        const char* t1;
        const char* t2;
        bool ok, standardA, standardB;
    };
    // A side does not stand in the way when it is empty or valid. 5 6 7 0 with one double is
    // valid, 1 2 0 0 is not, as two singles are too few. Equal tables take away the standards too:
    // both sides are complete in the second case, yet both flags are false. An empty side allows
    // no standard, so the last case gives false for A and true for B. The text 0 counts as no
    // table, which is why 0 and 0 are not equal tables.
    const Case cases[] = {
        {"both empty: callable without line-ups", {}, {}, "", "", true, false, false},
        {"equal tables", {1, 2, 3, 4, 1, 2, 3, 4}, {5, 6, 7, 8, 5, 6, 7, 8}, "3", "3", false, false, false},
        {"different tables", {1, 2, 3, 4, 1, 2, 3, 4}, {5, 6, 7, 8, 5, 6, 7, 8}, "3", "1", true, true, true},
        {"a zero table is no table", {}, {}, "0", "0", true, false, false},
        {"one side incomplete", {1, 2, 0, 0, 1, 2, 3, 4}, {}, "1", "", false, false, false},
        {"one side valid, the other empty", {}, {5, 6, 7, 0, 5, 6, 0, 0}, "1", "", true, false, true},
    };
    for (const Case& c : cases) {
        SetRows(call.Lineup(CTeamMatchCall::kSideA), c.a);
        SetRows(call.Lineup(CTeamMatchCall::kSideB), c.b);
        const CTeamMatchCall::OkState state = call.Evaluate(QString::fromUtf8(c.t1), QString::fromUtf8(c.t2), false);
        EXPECT_EQ(state.ok, c.ok) << c.what;
        EXPECT_EQ(state.standardAllowed[0], c.standardA) << c.what;
        EXPECT_EQ(state.standardAllowed[1], c.standardB) << c.what;
    }

    // KeepDigits strips the text in place and returns true when there was nothing to strip: 1a2
    // becomes 12 with false, the empty text stays with true.
    struct Digits
    {
        const char* typed;
        const char* kept;
        bool unchanged;
    };
    // The last entry is an Arabic-Indic three. QChar::isDigit would accept it, but it has to go,
    // so that only 0 to 9 remain.
    const Digits digits[] = {
        {"12", "12", true}, {"1a2", "12", false}, {"x", "", false}, {"", "", true}, {"٣", "", false}};
    for (const Digits& d : digits) {
        QString text = QString::fromUtf8(d.typed);
        EXPECT_EQ(CTeamMatchCall::KeepDigits(text), d.unchanged) << d.typed;
        EXPECT_EQ(text, QString::fromUtf8(d.kept)) << d.typed;
    }
}

// Each case changes the line-up as well as the table, so a refused or declined table must also
// leave no trace of the line-up: both are written together or not at all.
TEST_F(LineupStore, CallingPutsTheMatchOnItsTablesOrChangesNothing)
{
    struct Case
    {
        const char* what;
        const char* table;
        std::function<void(zortest::ScriptedUiPort&)> script;
        bool ok;
    };
    // kTeams has tables 1 to 4: 3 is free, 2 is blocked, 4 is held by match 102 and 7 does not
    // exist. Blocked and unknown tables end in a plain message, whereas the occupied one is a
    // question whose answer decides.
    const Case cases[] = {
        {"a free table", "3", {}, true},
        {"a blocked table", "2", [](zortest::ScriptedUiPort& u) { u.ExpectBox(Expect::Id(IDS_TABLE_BLOCKED)); }, false},
        {"a table nobody has", "7",
         [](zortest::ScriptedUiPort& u) { u.ExpectBox(Expect::Id(IDS_INVALID_TABLE_NUMBER)); }, false},
        {"an occupied table, declined", "4",
         [](zortest::ScriptedUiPort& u) { u.Answer(IDNO, Expect::Id(IDS_TABLE_OCCUPIED_QUESTION)); }, false},
        {"an occupied table, accepted", "4",
         [](zortest::ScriptedUiPort& u) { u.Answer(IDYES, Expect::Id(IDS_TABLE_OCCUPIED_QUESTION)); }, true},
    };
    for (const Case& c : cases) {
        ProgressFile file(QStringLiteral("lineup_call_tables"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
        CTeamMatchCall call(&file.Doc());
        ASSERT_EQ(call.Load(100), CTeamMatchCall::Loaded::Ok) << c.what;
        // A changed line-up: a new record on OK, the used record 21 stays.
        call.Lineup(CTeamMatchCall::kSideA).Set(1, 9);
        if (c.script)
            c.script(ui);
        const bool none[2] = {false, false};
        bool called = false;
        const int end = call.Confirm(QString::fromUtf8(c.table), QString(), none, called);
        ui.VerifyAllUsed();
        EXPECT_EQ(end, c.ok ? CTeamMatchCall::Ok : CTeamMatchCall::StayOpen) << c.what;
        EXPECT_EQ(called, c.ok) << c.what;
        const QString table1 = file.Cell(QStringLiteral("TeamMatches"), 100, QStringLiteral("Table1"));
        const QString lineup = file.Cell(QStringLiteral("TeamMatches"), 100, QStringLiteral("TeamSelectionID1"));
        const QString games = file.Text(QStringLiteral("SELECT COUNT(*) FROM Games WHERE TeamMatchID = 100"));
        EXPECT_EQ(Positions(file, 21), QStringLiteral("1 2 3 4 | 1 2 3 4")) << c.what;
        if (c.ok) {
            EXPECT_EQ(table1, QString::fromUtf8(c.table)) << c.what;
            // The link is kept twice, as Table1 in TeamMatches and as MatchID in Tables, and both
            // must agree. With table 4 accepted, MatchID changes from 102 to 100.
            EXPECT_EQ(file.Text(QStringLiteral("SELECT MatchID FROM Tables WHERE TableNum = %1").arg(c.table)),
                      QStringLiteral("100"))
                << c.what;
            EXPECT_NE(lineup, QStringLiteral("21")) << c.what;
            EXPECT_EQ(Positions(file, lineup.toLong()), QStringLiteral("1 9 3 4 | 1 2 3 4")) << c.what;
            EXPECT_EQ(games, QStringLiteral("10")) << c.what;
        } else {
            EXPECT_EQ(table1, QString()) << c.what;
            EXPECT_EQ(lineup, QStringLiteral("21")) << c.what;
            EXPECT_EQ(games, QStringLiteral("0")) << c.what;
            EXPECT_EQ(file.Text(QStringLiteral("SELECT COUNT(*) FROM TeamSelections")), QStringLiteral("2")) << c.what;
        }
    }
}

// Another computer makes the other team busy while the question about a busy
// team is open; the call's transaction sees it and asks again, about both.
TEST_F(LineupStore, ATeamBusyMeanwhileIsAskedAboutBeforeTheCall)
{
    // Lets a change from outside fall between the first check for busy teams and the call's own
    // transaction, by running it while the message box is up.
    class MeanwhilePort : public zortest::ScriptedUiPort
    {
    public:
        std::function<void()> meanwhile;  // runs once, during the question about "TSV Zwei"
        int MessageBox(const QString& text, const QString& caption, unsigned type) override
        {
            // std::exchange empties the member before the function runs, so the second question
            // about TSV Zwei in the accepted case does not run it again. The base class then gives
            // the scripted answer.
            if (meanwhile && text.contains(QStringLiteral("TSV Zwei")))
                std::exchange(meanwhile, nullptr)();
            return ScriptedUiPort::MessageBox(text, caption, type);
        }
    };
    struct Case
    {
        const char* what;
        int answer;         // to the question about "TTC Eins", busy meanwhile
        const char* table;  // Table1 of the match afterwards
        const char* busy;   // Active of the teams 1 and 2 afterwards
    };
    // Both teams are at Active 1 by the time of the second question, TSV Zwei from the setup and
    // TTC Eins through the change in between. Declining leaves 1 1, calling adds one to each and
    // gives 2 2.
    const Case cases[] = {
        {"declined: nothing written", IDNO, "", "1 1"},
        {"accepted: called, both teams one busier", IDYES, "3", "2 2"},
    };
    for (const Case& c : cases) {
        // TSV Zwei plays match 102 on table 4.
        ProgressFile file(QStringLiteral("lineup_call_busy"), TOURNEY_KIND_TEAM,
                          QLatin1String(kTeams) + QStringLiteral("UPDATE Teams SET Active = 1 WHERE ID = 2;"));
        CTeamMatchCall call(&file.Doc());
        ASSERT_EQ(call.Load(100), CTeamMatchCall::Loaded::Ok) << c.what;
        MeanwhilePort port;
        port.meanwhile = [&] { file.Sql(QStringLiteral("UPDATE Teams SET Active = 1 WHERE ID = 1;")); };
        port.Answer(IDYES, Expect::Text(QStringLiteral("TSV Zwei")));
        // Asked again about everyone busy now, side by side.
        port.Answer(c.answer, Expect::Text(QStringLiteral("TTC Eins")));
        // The second round asks about TTC Eins first. A no there ends Confirm, so the answer for
        // TSV Zwei may only be queued when it will be used.
        if (c.answer == IDYES)
            port.Answer(IDYES, Expect::Text(QStringLiteral("TSV Zwei")));
        const bool none[2] = {false, false};
        bool called = false;
        const int end = call.Confirm(QStringLiteral("3"), QString(), none, called);
        port.VerifyAllUsed();
        const bool ok = c.answer == IDYES;
        EXPECT_EQ(end, ok ? CTeamMatchCall::Ok : CTeamMatchCall::StayOpen) << c.what;
        EXPECT_EQ(called, ok) << c.what;
        EXPECT_EQ(file.Cell(QStringLiteral("TeamMatches"), 100, QStringLiteral("Table1")), QString::fromUtf8(c.table))
            << c.what;
        EXPECT_EQ(file.Text(QStringLiteral("SELECT IfNull(MatchID, '-') FROM Tables WHERE TableNum = 3")),
                  ok ? QStringLiteral("100") : QStringLiteral("-"))
            << c.what;
        EXPECT_EQ(file.Text(QStringLiteral("SELECT COUNT(*) FROM Games WHERE TeamMatchID = 100")),
                  ok ? QStringLiteral("10") : QStringLiteral("0"))
            << c.what;
        EXPECT_EQ(file.Text(QStringLiteral("SELECT group_concat(Active, ' ') FROM (SELECT Active FROM Teams "
                                           "WHERE ID IN (1, 2) ORDER BY ID)")),
                  QString::fromUtf8(c.busy))
            << c.what;
    }
}

// The match is already on table 1 at the start, with both links set as a finished call leaves
// them. Calling it on table 3 must free table 1 again, otherwise the match would hold two.
TEST_F(LineupStore, TableChangeMovesTheMatch)
{
    ProgressFile file(QStringLiteral("lineup_call_change"), TOURNEY_KIND_TEAM,
                      QLatin1String(kTeams) + QStringLiteral("UPDATE TeamMatches SET Table1 = 1 WHERE ID = 100;"
                                                             "UPDATE Tables SET MatchID = 100 WHERE TableNum = 1;"));
    CTeamMatchCall call(&file.Doc());
    ASSERT_EQ(call.Load(100), CTeamMatchCall::Loaded::Ok);
    EXPECT_EQ(call.Table1(), QStringLiteral("1"));
    const bool none[2] = {false, false};
    bool called = false;
    ASSERT_EQ(call.Confirm(QStringLiteral("3"), QString(), none, called), CTeamMatchCall::Ok);
    EXPECT_EQ(file.Text(QStringLiteral("SELECT GROUP_CONCAT(t, ' ') FROM (SELECT TableNum || ':' || "
                                       "IfNull(MatchID, '-') AS t FROM Tables WHERE TableNum IN (1, 3) "
                                       "ORDER BY TableNum)")),
              QStringLiteral("1:- 3:100"));
    EXPECT_EQ(file.Cell(QStringLiteral("TeamMatches"), 100, QStringLiteral("Table1")), QStringLiteral("3"));
}

// EditTeamLineups makes one dialog request per step and the port answers each: from team 1 Next
// leads to 2, Next to 3, Previous back to 2, where Cancel ends it. That makes four requests, with
// team 2 asked twice.
TEST_F(LineupStore, StepsThroughTheTeams)
{
    // ">>" twice, "<<" once, then Cancel: the teams in that order.
    ProgressFile file(QStringLiteral("lineup_steps"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    ui.AnswerDialog<TeamLineupRequest>(TeamLineupRequest::Next);
    ui.AnswerDialog<TeamLineupRequest>(TeamLineupRequest::Next);
    ui.AnswerDialog<TeamLineupRequest>(TeamLineupRequest::Previous);
    ui.AnswerDialog<TeamLineupRequest>(IDCANCEL);
    EditTeamLineups(&file.Doc(), nullptr, {1, 2, 3}, 8);
    QList<long> teams;
    for (const TeamLineupRequest& r : ui.Asked<TeamLineupRequest>())
        teams << r.teamID;
    EXPECT_EQ(teams, (QList<long>{1, 2, 3, 2}));
}
