// The options sheet's first page and the repair command.

#include "BackupTestUtil.h"

#include "document/MaintenanceCommands.h"

#include "dao/DaoException.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"
#include "port/StringTable.h"
#include "stringids/common.h"

#include <gtest/gtest.h>

namespace {

// A view that declares the options page it wants, or none (-1).
class CPageView : public CView
{
public:
    // The page passed in is what OptionsPage() reports, so each table row can stand for a
    // different active view.
    explicit CPageView(int page) : m_page(page) {}
    int OptionsPage() const override { return m_page; }

private:
    int m_page;
};

TEST(MaintenanceCommands, OptionsStartPage)
{
    struct Case
    {
        int kind;
        int declared;  // the active view's page; -2: no active view
        int page;
    };
    const Case cases[] = {
        {TOURNEY_KIND_TEAM, CMaintenanceCommands::PAGE_FEDERATION, 4},
        {TOURNEY_KIND_INDIVIDUAL, CMaintenanceCommands::PAGE_DRAW, 1},
        {TOURNEY_KIND_INDIVIDUAL, CMaintenanceCommands::PAGE_SCHEDULE, 3},
        {TOURNEY_KIND_INDIVIDUAL, CMaintenanceCommands::PAGE_FORM, 8},
        {TOURNEY_KIND_INDIVIDUAL, CMaintenanceCommands::PAGE_PARTICIPANTS, 0},
        {TOURNEY_KIND_INDIVIDUAL, -1, 2},  // a view without a page of its own
        {TOURNEY_KIND_TEAM, -2, 2},
        {TOURNEY_KIND_NONE, CMaintenanceCommands::PAGE_FEDERATION, 0},  // no kind yet: always participants
        {TOURNEY_KIND_NONE, -2, 0},
    };
    for (const Case& c : cases) {
        // A view is built for every row, but a row with -2 passes nullptr instead, so "no active
        // view" and "a view that declares -1" stay two separate cases.
        CPageView view(c.declared);
        EXPECT_EQ(CMaintenanceCommands::OptionsStartPage(c.kind, c.declared == -2 ? nullptr : &view), c.page)
            << c.kind << " " << c.declared;
    }
}

// The parameter is the tournament kind. It is stored in the file, and the hint expected after a
// repair depends on it.
class RepairTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        // The configuration row goes in before the document opens the file, so the document finds
        // the kind on opening.
        const QString path = zortest::NewTournamentFile();
        backuptest::ExecRaw(
            path,
            QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) VALUES ('12.0.0.0', %1)").arg(GetParam()));
        ASSERT_TRUE(doc.OnOpenDocument(path));
        doc.AddView(&view);
    }
    void TearDown() override
    {
        // The document is still using the view's registration here. The view is declared after the
        // document and so destroyed before it, which is why it must be taken off the list first.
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
    // A backup step returning 0 stops the command: it returns false, the repair callback is not
    // run and the view gets no hint.
    EXPECT_FALSE(CMaintenanceCommands::RepairDatabase(
        &doc, [] { return 0; }, [&] { repaired = true; }));
    EXPECT_FALSE(repaired);
    EXPECT_TRUE(view.hints.isEmpty());

    // With a nonzero backup result the repair runs, one message reports it, and the view hears
    // exactly one hint. The team kind's 0xF00A has the bit 0x8000 more than 0x700A.
    ui.ExpectBox(zortest::Expect::Id(16761));
    EXPECT_TRUE(CMaintenanceCommands::RepairDatabase(
        &doc, [] { return 7; }, [&] { repaired = true; }));
    EXPECT_TRUE(repaired);
    EXPECT_EQ(ui.Texts(), QStringList{zor::LoadString(IDS_REPAIR_DONE)});
    EXPECT_EQ(view.hints, QList<long>{GetParam() == TOURNEY_KIND_TEAM ? 0xF00A : 0x700A});

    ui.Clear();
    // Here the backup succeeds but the repair throws. The exception does not leave the command: it
    // becomes one box containing the error number, the result is false, and the message of success
    // is not shown.
    ui.ExpectBox(zortest::Expect::Text(QStringLiteral("(3260)")));
    EXPECT_FALSE(CMaintenanceCommands::RepairDatabase(
        &doc, [] { return 1; }, [] { throw CDaoException(3260, QStringLiteral("gesperrt")); }));
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_NE(ui.Texts().value(0), zor::LoadString(IDS_REPAIR_DONE));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RepairTest, ::testing::Values(TOURNEY_KIND_TEAM, TOURNEY_KIND_INDIVIDUAL));

}  // namespace
