// The printer table after "Für alle Parameter" on the options page: the reset
// deletes the stored printer settings and the table is read again, so the
// save at the program's end has nothing of them left to write back.

#include "ResourceIds.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPage.h"
#include "printing/PrintPreparation.h"
#include "printing/PrinterTable.h"
#include "shell/ui/ShellDialogs.h"

#include "foundation/util/Registry.h"
#include "runtime/Program.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace zor::printing;

// Both members are built anew for a test, and the port is declared after the program, so it is
// destroyed first.
class PrinterTableReset : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        zor::shell::RegisterShellOptionsPages();
    }
    // Whether the section exists is read off the attempt to open its key: 0 means the open
    // succeeded. Nothing inside the key is looked at, so a single leftover entry is enough for
    // true.
    static bool HasPrinterSection()
    {
        CRegistry reg;
        const bool open = reg.OpenAppKey(false, QStringLiteral("PrinterParam"), HKEY_CURRENT_USER) == 0;
        reg.CloseKey();
        return open;
    }

    zor::CProgram program;
    zortest::ScriptedUiPort ui;
};

TEST_F(PrinterTableReset, ResetAllOnTheOptionsPageLeavesNoPrinterSettingsForTheSaveAtExit)
{
    struct Case
    {
        const char* name;
        int answer;
        bool settingsLeft;
    };
    const Case cases[] = {
        {"reset confirmed", IDYES, false},
        {"reset declined", IDNO, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp() clears the settings before the first case only; without this the second case
        // would start from what the first one left.
        zortest::ResetSettings();
        CRegistry reg;
        // One entry is stored before Load() and a second, PrintCompList, is set in memory
        // afterwards. Together they make the two keys asserted below, so the table demonstrably
        // has something to write back.
        reg.WriteProfileString(QStringLiteral("PrinterParam\\PrintTeams"), QStringLiteral("Printer"),
                               QStringLiteral("Alt"));
        // A value outside the printer section shows how far the reset reaches: it reads 1 if the
        // settings survived and the default 0 if they were deleted.
        reg.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("PreviewSkipPrintDialog"), 1);
        CPrinterTable& table = AppPrinterTable();
        DefaultPrinter standard;
        standard.name = QStringLiteral("Büro-Laser");
        standard.paperSize = 9;
        table.Load(standard);
        PrinterSettings own;
        own.printer = QStringLiteral("Plotter");
        table.SetPrinterParam(QStringLiteral("PrintCompList"), own);
        ASSERT_EQ(table.Keys().size(), 2);

        COptionsDlg dlg(nullptr);
        dlg.m_nStartPage = 9;
        ASSERT_TRUE(dlg.Create());
        // The answer has to be queued before the click, because the question comes up while the
        // click is being handled.
        ui.Answer(c.answer, zortest::Expect::Text(QStringLiteral("Alle Parameter des Programms")));
        QTest::mouseClick(dlg.GetPage(9)->GetDlgItem<QPushButton>(IDC_RESET_ALL), Qt::LeftButton);
        // Leaving through Cancel keeps the OK path out of the result: what is gone by now was
        // removed by the button itself.
        dlg.SendNotify(IDCANCEL, BN_CLICKED);

        table.Save();  // the program's end
        EXPECT_EQ(HasPrinterSection(), c.settingsLeft);
        EXPECT_EQ(int(reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("PreviewSkipPrintDialog"), 0)),
                  c.settingsLeft ? 1 : 0);
    }
}

}  // namespace
