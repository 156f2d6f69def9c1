// The layout configuration dialogs driven with input events: a value typed
// and "Übernehmen" store the shown set alone; "Für alle", "Initialisieren"
// and "Übernehmen" in the extended dialog delete all 36 sets; a value the
// sheets divide by is refused in its field; the device tabs and the switch
// between the standard and the extended dialog.

#include "drawsheets/ui/MatchplanConfigDlg.h"
#include "drawsheets/ui/MatchplanConfigPage.h"

#include "app/drawsheets/LayoutConfigTestUtil.h"

#include "ResourceIds.h"
#include "foundation/util/Registry.h"
#include "stringids/drawconfig.h"
#include "stringids/drawsheets.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "ui/TabCtrl.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace layouttest;
using P = CMatchplanParam;
using zortest::Expect;

namespace {

// Does nothing unless ZOR_SCREENSHOT_DIR is set, so an ordinary run writes no files. The result of
// save() is not looked at: a picture that cannot be written does not fail a test.
void mcPicture(QWidget* widget, const char* name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    widget->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
}

class LayoutDialog : public ::testing::Test
{
protected:
    // The tests compare the complete list of stored sets, so a set left over from an earlier test
    // would make them fail. The settings are therefore reset both before and after each test.
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        zortest::ResetSettings();
    }
    int run(bool extended, int plan, int kind, int device, const std::function<void(CMatchplanConfigDlg&)>& drive)
    {
        // plan, kind and device choose the set shown first and must be in place before DoModal().
        CMatchplanConfigDlg dlg(extended);
        dlg.m_plan = plan;
        dlg.m_kindIndex = kind;
        dlg.m_device = device;
        // DoModal() blocks, so drive is queued with a zero timer and runs once the dialog's event
        // loop is turning. drive has to close the dialog itself, otherwise run() does not return.
        // Capturing by reference works because run() outlives the loop.
        QTimer::singleShot(0, &dlg, [&] { drive(dlg); });
        return dlg.DoModal();
    }
    static void click(CDialog& dlg, int id) { QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(id), Qt::LeftButton); }
    // Looks in the page current at the time of the call; after a change of tab the field has to be
    // fetched again.
    static QLineEdit* field(CMatchplanConfigDlg& dlg, int id) { return dlg.CurrentPage()->GetDlgItem<QLineEdit>(id); }
    // Selecting everything first makes the typed text replace the old value instead of adding to
    // it. Key clicks are used because QLineEdit::setText() would not emit textEdited().
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    zortest::ScriptedUiPort ui;
};

TEST_F(LayoutDialog, ApplyingStoresTheShownSetOnly)
{
    run(false, P::kKo, 0, P::kPrinter, [&](CMatchplanConfigDlg& dlg) {
        EXPECT_FALSE(dlg.GetDlgItem(IDC_MPC_APPLY)->isEnabled());
        EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
        // Printer pages show both page rows.
        EXPECT_TRUE(dlg.CurrentPage()->GetDlgItem(IDC_MPC_POS2)->isVisible());
        type(field(dlg, IDC_MPC_YHEIGHT), QStringLiteral("77"));
        EXPECT_TRUE(dlg.GetDlgItem(IDC_MPC_APPLY)->isEnabled());
        mcPicture(&dlg, "layout-standard.png");
        click(dlg, IDC_MPC_APPLY);
        // Apply leaves the dialog open and has nothing more to store. The Cancel that follows must
        // not take the stored 77 back.
        EXPECT_FALSE(dlg.GetDlgItem(IDC_MPC_APPLY)->isEnabled());
        click(dlg, IDCANCEL);
    });
    const int slot = CMatchplanConfig::SlotOf(P::kKo, 0, P::kPrinter);
    EXPECT_EQ(StoredSlots(), QList<int>{slot});
    EXPECT_EQ(StoredRowHeight(slot), 77);
}

TEST_F(LayoutDialog, ForAllInitialiseAndApplyDeleteEverySet)
{
    // Fills the sets first, so that the empty list at the end shows a deletion and not just a
    // fresh start.
    StoreAllSets();
    run(true, P::kGroups, 2, P::kDisplay, [&](CMatchplanConfigDlg& dlg) {
        // The screen page of the groups: pixels, no printing rows.
        EXPECT_EQ(dlg.CurrentPage()->GetDlgItemText(IDC_MPC_PARAM_GROUP), QStringLiteral("Parameter (in Pixel)"));
        // Each set can be told apart by its row height, 100 plus its slot number, so this proves
        // that the page shows the right set.
        EXPECT_EQ(field(dlg, IDC_MPC_YHEIGHT)->text(),
                  QString::number(100 + CMatchplanConfig::SlotOf(P::kGroups, 2, 0)));
        // The printer tab: another page.
        CTabCtrl* tab = dlg.GetDlgItem<CTabCtrl>(IDC_MPC_TAB);
        // Tabs count from 0, so this is the second one. Plan and kind stay as they were and only
        // the device part of the slot changes.
        QTest::mouseClick(tab, Qt::LeftButton, {}, tab->GetItemRect(1).center());
        EXPECT_EQ(dlg.Config().Current(), CMatchplanConfig::SlotOf(P::kGroups, 2, P::kPrinter));
        mcPicture(&dlg, "layout-extended.png");
        EXPECT_TRUE(dlg.GetDlgItem(IDC_MPC_INIT)->isEnabled());
        click(dlg, IDC_MPC_FOR_ALL);
        click(dlg, IDC_MPC_INIT);
        EXPECT_FALSE(dlg.GetDlgItem(IDC_MPC_INIT)->isEnabled());
        // Initialising only prepares the change; the click on Apply below carries it out.
        EXPECT_TRUE(dlg.GetDlgItem(IDC_MPC_APPLY)->isEnabled());
        click(dlg, IDC_MPC_APPLY);
        click(dlg, IDCANCEL);
    });
    EXPECT_TRUE(StoredSlots().isEmpty());
    // The default of 0 makes a missing entry fail here, so the tick of "Für alle" must really have
    // been stored.
    EXPECT_EQ(CRegistry().GetProfileInt("ViewMatchPlan", "ChangeForAll", 0), 1u);
}

TEST_F(LayoutDialog, AValueTheSheetsDivideByIsRefusedWhereTyped)
{
    // Queued before the dialog runs, because the box comes up in the middle of the key click
    // below.
    ui.Answer(IDOK, Expect::Text(QStringLiteral("Zeilenhöhe")));
    run(false, P::kKo, 0, P::kDisplay, [&](CMatchplanConfigDlg& dlg) {
        QLineEdit* height = field(dlg, IDC_MPC_YHEIGHT);
        const QString before = height->text();
        type(height, QStringLiteral("0"));
        // Enter checks the field before it would end the dialog.
        QTest::keyClick(height, Qt::Key_Return);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(height->text(), before);
        // Putting the old value back must not bring up a second box.
        EXPECT_EQ(ui.Boxes().size(), 1);
        click(dlg, IDCANCEL);
    });
    EXPECT_TRUE(StoredSlots().isEmpty());
}

TEST_F(LayoutDialog, SwitchingToTheExtendedDialogAsksAboutUnsavedValues)
{
    ui.Answer(IDYES, Expect::Id(IDS_PLAN_CONFIG_UNSAVED));
    int code = run(false, P::kSwiss, 1, P::kMonitor, [&](CMatchplanConfigDlg& dlg) {
        type(field(dlg, IDC_MPC_XNAMEWIDTH), QStringLiteral("444"));
        // No Cancel is needed: this button ends the dialog itself, and its ID becomes the result
        // of DoModal().
        click(dlg, IDC_MPC_EXTENDED);
    });
    EXPECT_EQ(code, int(IDC_MPC_EXTENDED));
    // Answering yes stores the shown set and no other.
    EXPECT_EQ(StoredSlots(), QList<int>{CMatchplanConfig::SlotOf(P::kSwiss, 1, P::kMonitor)});
    // Unchanged: no question.
    code = run(true, P::kSwiss, 1, P::kMonitor, [&](CMatchplanConfigDlg& dlg) {
        // A new dialog object shows 444, so the value came back from the settings.
        EXPECT_EQ(field(dlg, IDC_MPC_XNAMEWIDTH)->text(), QStringLiteral("444"));
        // Monitor pages have no foot row.
        EXPECT_FALSE(dlg.CurrentPage()->GetDlgItem(IDC_MPC_YFOOTHEIGHT)->isVisible());
        click(dlg, IDC_MPC_REDUCED);
    });
    EXPECT_EQ(code, int(IDC_MPC_REDUCED));
}

}  // namespace
