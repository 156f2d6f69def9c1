// Putting a game on a table or moving it: refused numbers with their
// messages (the game keeps its old table), an occupied table after the
// question, the game's own table again, and the proposal of automatic mode.

#include "ResultsTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "games/results/GameCalling.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "stringids/results.h"

#include <gtest/gtest.h>

using namespace resultstest;
using zortest::Expect;

namespace {

// Gives one "table=game" pair per table in order of table number, with "-" for a table that has no
// game, e.g. "1=- 2=- 3=1001 4=1002".
QString TablesOf(ProgressFile& file)
{
    // The order is set in the inner SELECT, because group_concat joins the rows as they reach it.
    // IfNull is needed because || with a NULL gives NULL, and group_concat would then drop the
    // free table from the text.
    return file.Text(QStringLiteral("SELECT group_concat(TableNum || '=' || IfNull(MatchID, '-'), ' ') FROM "
                                    "(SELECT * FROM Tables ORDER BY TableNum)"));
}

}  // namespace

class Calling : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    // The check here also reports a scripted box left over when a failed ASSERT ended the test
    // early. Settings are reset again so that a value written by one test does not reach the next.
    void TearDown() override
    {
        ui.VerifyAllUsed();
        zortest::ResetSettings();
    }
    zortest::ScriptedUiPort ui;
};

TEST_F(Calling, TableNumbersAreCheckedAndARefusalKeepsTheOldTable)
{
    // 1001 stands on table 3; 1002 is moved onto table 4 first.
    struct Case
    {
        const char* what;
        const char* typed;
        int answer;       // 0: no box
        const char* box;  // text of the box
        int end;
        // All tables after the call, in the form TablesOf gives.
        const char* tables;
    };
    // Moving shows on both tables: typing "1" takes 1001 from table 3 to table 1, so "3=-" and
    // "1=1001". After a Yes for table 4, 1001 replaces 1002 there, and 1002 stands on no table.
    const Case cases[] = {
        {"a free table", "1", 0, "", CGameCalling::Ok, "1=1001 2=- 3=- 4=1002"},
        {"its own table again", "3", 0, "", CGameCalling::Ok, "1=- 2=- 3=1001 4=1002"},
        {"0 is no table", "0", IDOK, "Ungültige Tisch-Nummer: '0'", CGameCalling::StayOpen, "1=- 2=- 3=1001 4=1002"},
        {"text counts as 0", "x", IDOK, "Ungültige Tisch-Nummer: '0'", CGameCalling::StayOpen, "1=- 2=- 3=1001 4=1002"},
        {"unknown table", "9", IDOK, "Ungültige Tisch-Nummer: '9'", CGameCalling::StayOpen, "1=- 2=- 3=1001 4=1002"},
        {"blocked table", "2", IDOK, "Tisch 2 ist gesperrt.", CGameCalling::StayOpen, "1=- 2=- 3=1001 4=1002"},
        {"occupied, no", "4", IDNO, "Tisch 4 ist bereits (oder noch) belegt.", CGameCalling::StayOpen,
         "1=- 2=- 3=1001 4=1002"},
        {"occupied, yes", "4", IDYES, "Tisch 4 ist bereits (oder noch) belegt.", CGameCalling::Ok,
         "1=- 2=- 3=- 4=1001"},
        {"empty: nothing changes", " ", 0, "", CGameCalling::Cancel, "1=- 2=- 3=1001 4=1002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new file, so a move made by one case is not the start of the next. The
        // added SQL writes the table both in Games and in Tables, because the two rows together
        // say where 1002 stands.
        ProgressFile file(QStringLiteral("calling"), TOURNEY_KIND_INDIVIDUAL,
                          QLatin1String(kKo4) + QStringLiteral("UPDATE Games SET Table1 = 4 WHERE ID = 1002; UPDATE "
                                                               "Tables SET MatchID = 1002 WHERE TableNum = 4;"));
        if (c.answer)
            ui.Answer(c.answer, Expect::Text(QString::fromUtf8(c.box)));
        CGameCalling calling(&file.Doc());
        ASSERT_TRUE(calling.Load(1001));
        EXPECT_EQ(calling.Table(), QStringLiteral("3"));
        EXPECT_EQ(calling.Call(QString::fromUtf8(c.typed)), c.end);
        EXPECT_EQ(TablesOf(file), QString::fromUtf8(c.tables));
        // The busy counters follow the game: freed and raised again, never twice.
        EXPECT_EQ(
            file.Text(QStringLiteral("SELECT group_concat(Active, ',') FROM (SELECT Active FROM Persons ORDER BY ID)")),
            QStringLiteral("1,1,0,0"));
        // Checked per case, so a box that did not come is reported under this case's trace and is
        // not left for the next one.
        ui.VerifyAllUsed();
    }
}

TEST_F(Calling, AutomaticModeProposesTheLowestFreeTableOrSaysNoneIsFree)
{
    struct Case
    {
        const char* what;
        int autoMode;
        const char* sql;
        const char* proposed;
        // False only when the mode is on and no table is free. With the mode off nothing is
        // proposed either, but that is no failure.
        bool ok;
    };
    // Table 3 has 1001 and table 2 is blocked, so filling 1 and 4 leaves nothing to propose,
    // although table 2 has no game.
    const Case cases[] = {
        {"mode off", 0, "", "", true},
        {"lowest free, blocked skipped", 1, "", "1", true},
        {"none free", 1, "UPDATE Tables SET MatchID = 1002 WHERE TableNum IN (1, 4);", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressFile file(QStringLiteral("calling_auto"), TOURNEY_KIND_INDIVIDUAL,
                          QLatin1String(kKo4) + QString::fromUtf8(c.sql));
        // Written in every case, because settings are reset only between tests and the value of
        // the case before would still hold. It comes before the CGameCalling is built, so it
        // applies whenever the mode is read.
        CRegistry().WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("AutoTableMode"), c.autoMode);
        if (!c.ok)
            ui.ExpectBox(Expect::Id(IDS_RESULTS_NO_FREE_TABLE));
        CGameCalling calling(&file.Doc());
        ASSERT_TRUE(calling.Load(1002));
        // Starts as true, so the false expected in the last case can only come from ProposedTable.
        bool ok = true;
        EXPECT_EQ(calling.ProposedTable(ok), QString::fromUtf8(c.proposed));
        EXPECT_EQ(ok, c.ok);
        ui.VerifyAllUsed();
    }
}

TEST_F(Calling, AGameWithAResultShowsNoTableAndThePlannedTableOtherwise)
{
    // The result for 1001 is written without freeing its table, so the empty table text expected
    // below comes from the result and not from a cleared table.
    ProgressFile file(QStringLiteral("calling_show"), TOURNEY_KIND_INDIVIDUAL,
                      QLatin1String(kKo4) +
                          QStringLiteral("UPDATE Games SET PlannedTable1 = 4 WHERE ID = 1002;"
                                         "UPDATE Games SET ResultWon = 3, ResultLost = 0 WHERE ID = 1001;"));
    CGameCalling planned(&file.Doc());
    // With true as second argument the planned table is shown: PlannedTable1 is 4 for 1002.
    ASSERT_TRUE(planned.Load(1002, true));
    EXPECT_EQ(planned.Table(), QStringLiteral("4"));
    EXPECT_EQ(planned.Name1(), QStringLiteral("Dahl, Dora"));
    CGameCalling finished(&file.Doc());
    ASSERT_TRUE(finished.Load(1001));
    EXPECT_EQ(finished.Table(), QString());
}
