// The options sheet's first page and the repair command.

#include "BackupTestUtil.h"

#include "../../../app/document/MaintenanceCommands.h"

#include "dao/DaoException.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"
#include "port/StringTable.h"

#include <gtest/gtest.h>

namespace {

TEST(MaintenanceCommands, OptionsStartPage)
{
    struct Case
    {
        int kind;
        const char* view;
        int page;
    };
    const Case cases[] = {
        {3, "CResultTeamMatchesView", 2}, {3, "CMatchPlanMonitorView", 2}, {4, "CClubsView", 4},
        {0, "CClubsView", 0},             {4, "", 2},                      {4, "CTeamPlayersSubView", 0},
        {4, "CEvaluationView", 1},        {4, "CMatchPlanDisplayView", 3}, {4, "CEntryFeeFormView", 8},
        {4, "CClubsViewEx", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMaintenanceCommands::OptionsStartPage(c.kind, QLatin1String(c.view)), c.page) << c.view;
}

class RepairTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        const QString path = zortest::NewTournamentFile();
        backuptest::ExecRaw(path, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) VALUES ('12.0.0.0', %1)")
                                      .arg(GetParam()));
        ASSERT_TRUE(doc.OnOpenDocument(path));
        doc.AddView(&view);
    }
    void TearDown() override
    {
        doc.RemoveView(&view);
        doc.CloseDatabase();
    }
    zortest::ScriptedUiPort ui;
    CBackupTestDocument doc;
    CHintView view;
};

TEST_P(RepairTest, BackupFirstThenRepairAndHint)
{
    bool repaired = false;
    EXPECT_FALSE(CMaintenanceCommands::RepairDatabase(&doc, [] { return 0; }, [&] { repaired = true; }));
    EXPECT_FALSE(repaired);
    EXPECT_TRUE(view.hints.isEmpty());

    ui.ExpectBox(zortest::Expect::Id(16761));
    EXPECT_TRUE(CMaintenanceCommands::RepairDatabase(&doc, [] { return 7; }, [&] { repaired = true; }));
    EXPECT_TRUE(repaired);
    EXPECT_EQ(ui.Texts(), QStringList{zor::LoadString(16761)});
    EXPECT_EQ(view.hints, QList<long>{GetParam() == 3 ? 0xF00A : 0x700A});

    ui.Clear();
    ui.ExpectBox(zortest::Expect::Text(QStringLiteral("(3260)")));
    EXPECT_FALSE(CMaintenanceCommands::RepairDatabase(&doc, [] { return 1; }, [] { throw CDaoException(3260, QStringLiteral("gesperrt")); }));
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_NE(ui.Texts().value(0), zor::LoadString(16761));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RepairTest, ::testing::Values(3, 4));

}  // namespace
