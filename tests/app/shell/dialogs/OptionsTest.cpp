// The options sheet: tabs without a document, the check of every page
// before anything is written, the backup page's values and its timer.

#include "ResourceIds.h"
#include "shell/BackupOptions.h"
#include "kit/OptionsRequest.h"
#include "shell/OptionsCommands.h"
#include "shell/ui/BackupPage.h"
#include "shell/ui/ExtendedPage.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPage.h"
#include "kit/ui/OptionsPageRegistry.h"
#include "shell/ui/ShellDialogs.h"

#include "document/ZorDoc.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "runtime/Program.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include "support/QtPrinters.h"
#include "stringids/dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

using zor::shell::BackupOptions;
using zortest::Expect;

// Records each call as an (on, minutes) pair in call order instead of running a timer, so a test
// can check the arguments and also that no call was made.
class FakeTimer : public zor::shell::IBackupTimer
{
public:
    void SetBackupTimer(bool on, int minutes) override { calls << std::make_pair(on, minutes); }
    QList<std::pair<bool, int>> calls;
};

// A page of a later subsystem: it refuses while told to, and counts its saves.
class FakePage : public COptionsPage
{
public:
    // Both pointers refer to locals of the test, which must outlive the page. Passing refuse by
    // pointer lets the test change the page's answer after the sheet has been created.
    FakePage(CZorDoc* doc, COptionsDlg* sheet, bool* refuse, int* saved)
        : COptionsPage(IDD_OPTIONS_EXTENDED_PAGE, doc, sheet), m_refuse(refuse), m_saved(saved)
    {}
    // Reads the flag afresh on each call and changes nothing, so one page can refuse the first OK
    // and accept the next.
    bool CheckOptions() override { return !*m_refuse; }
    bool SaveOptions() override
    {
        ++*m_saved;
        return true;
    }

private:
    bool* m_refuse;
    int* m_saved;
};

// Tells a value that is absent from one that is stored, which GetProfileInt alone cannot do. A
// stored 0 comes back as 0, a missing name as nullopt.
std::optional<int> ProfileInt(const QString& section, const QString& name)
{
    CRegistry reg;
    // The default doubles as the marker for "not there". It does not fit a positive int, so it is
    // passed as int and compared as unsigned. A profile that really stored this bit pattern would
    // read as absent; the tests store small numbers only.
    const unsigned missing = 0xDEADBEEF;
    const unsigned v = reg.GetProfileInt(section, name, int(missing));
    return v == missing ? std::nullopt : std::optional<int>(int(v));
}

class OptionsSheet : public ::testing::Test
{
protected:
    // The profile is emptied before each test, so a nullopt from ProfileInt means that nothing has
    // written the value since. The pages are registered anew because each test has its own
    // program.
    void SetUp() override
    {
        zortest::ResetSettings();
        zor::shell::RegisterShellOptionsPages();
    }
    // Runs before the members are destroyed, so the document is closed while the program, the
    // scripted answers and the timer still exist. Tests that opened no document skip it.
    void TearDown() override
    {
        if (doc) {
            doc->CloseDatabase();
            doc.reset();
        }
    }
    // Opens a new tournament file and keeps the document in the fixture; the returned pointer is
    // borrowed and valid until TearDown. The fixture's unique_ptr is the owner, hence auto-delete
    // is switched off. EXPECT is used because gtest's ASSERT macros cannot return from a function
    // with a result.
    CZorDoc* OpenDoc()
    {
        doc = std::make_unique<CZorDoc>();
        doc->m_bAutoDelete = false;
        EXPECT_TRUE(doc->OnOpenDocument(zortest::NewTournamentFile(QStringLiteral("Optionen.zorx"))));
        return doc.get();
    }

    // The test's own program: its page registrations and timer end with the test.
    zor::CProgram program;
    zortest::ScriptedUiPort ui;
    FakeTimer timer;
    // Holds the address of timer, so it has to be declared after it: members are destroyed in
    // reverse order, and the part must go first.
    zor::ProgramPart<zor::shell::IBackupTimer> timerPart{&timer};
    std::unique_ptr<CZorDoc> doc;
};

TEST_F(OptionsSheet, WithoutDocumentOnlyTheExtendedTabOpens)
{
    // 9 is the one tab that is open here. 0 and 2 are disabled without a document, so asking for
    // them must lead to 9 as well.
    for (int start : {9, 0, 2}) {
        COptionsDlg dlg(nullptr);
        dlg.m_nStartPage = start;
        ASSERT_TRUE(dlg.Create());
        // The nine tabs before the extended one are disabled, and no page object exists for them,
        // so GetPage gives null there.
        for (int tab = 0; tab < 9; ++tab) {
            EXPECT_TRUE(dlg.TabCtrl().IsItemDisabled(tab)) << tab;
            EXPECT_EQ(dlg.GetPage(tab), nullptr) << tab;
        }
        EXPECT_FALSE(dlg.TabCtrl().IsItemDisabled(9));
        EXPECT_EQ(dlg.GetActiveIndex(), 9) << "start " << start;
        // ASSERT rather than EXPECT, because the next line uses the pointer.
        ASSERT_NE(dynamic_cast<CExtendedPage*>(dlg.GetPage(9)), nullptr);
        EXPECT_FALSE(dlg.GetPage(9)->isHidden());
        dlg.SetActivePage(4);  // a disabled tab cannot be chosen
        EXPECT_EQ(dlg.GetActiveIndex(), 9);
        EXPECT_EQ(dlg.TabCtrl().GetCurSel(), 9);
    }
}

// A Return key sent to the page, not to the sheet, has to end the sheet with OK and save the
// pages.
TEST_F(OptionsSheet, EnterInsideAPageActsOnTheSheet)
{
    COptionsDlg dlg(nullptr);
    dlg.m_nStartPage = 9;
    // DoModal blocks, so the key press is queued first and runs once the sheet's own event loop
    // turns. Using dlg as the context drops the call if the sheet is gone by then.
    QTimer::singleShot(0, &dlg, [&dlg] {
        // The profile was empty at the start, so the 0 read after DoModal proves that the page was
        // saved and not merely closed.
        dlg.GetPage(9)->CheckDlgButton(IDC_OPTIMIZE_UPDATE, 0);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dlg.GetPage(9), &enter);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(ProfileInt(QStringLiteral("Settings"), QStringLiteral("OptimizeWindowUpdates")), 0);
}

TEST_F(OptionsSheet, TheApplicationsCommandAsksForTabNineWithoutDocument)
{
    // The answer is queued before the command runs, as the command asks for its dialog at once. No
    // sheet is built; the test looks at the request that would have opened it.
    ui.AnswerDialog<OptionsRequest>(IDOK);
    zor::shell::RunApplicationOptions();
    const QList<OptionsRequest> asked = ui.Asked<OptionsRequest>();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].doc, nullptr);
    EXPECT_EQ(asked[0].startPage, 9);
}

// Follows the pending hint after the sheet closes: with Cancel the stored entry name stays, with
// OK it is rebuilt from the person, the club and the current name setting.
TEST_F(OptionsSheet, TheDocumentsCommandOpensOnTheViewsPageAndRewritesTheEntryNames)
{
    CZorDoc* d = OpenDoc();
    const QString file = d->GetDatabasePath();
    // The entry's name is stored with the full first name, so a rewrite shows: 'Adam, Anton (TTC
    // Adorf)' becomes 'Adam, A. (TTC Adorf)' once WithPreName is 0.
    zortest::ExecRaw(
        file,
        QStringLiteral(
            "INSERT INTO Clubs (ID, Name) VALUES (1, 'TTC Adorf');"
            "INSERT INTO Persons (ID, Name, PreName, ClubID) VALUES (1, 'Adam', 'Anton', 1);"
            "INSERT INTO Competitions (ID, Name) VALUES (200, 'Herren');"
            "INSERT INTO CompPlayers (ID, Name, CompID, PartID1) VALUES (900, 'Adam, Anton (TTC Adorf)', 200, 1);"));
    // Queries the file on each call, so it sees what has been written there and not what the
    // document holds in memory.
    auto storedName = [file] {
        return zortest::QueryRawText(file, QStringLiteral("SELECT Name FROM CompPlayers WHERE ID = 900"));
    };
    CRegistry reg;
    reg.WriteProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("WithPreName"), 0);  // what the page saved

    // The callback plays the part of the sheet's pages: it leaves the hint in the request, where
    // RunDocumentOptions finds it after the dialog has ended.
    ui.AnswerDialog<OptionsRequest>(IDCANCEL, [](OptionsRequest& r) { r.pendingHint = hint::EntryNames; });
    zor::shell::RunDocumentOptions(d, ViewKind::Clubs);  // Cancel: the hint is dropped
    EXPECT_EQ(storedName(), QStringLiteral("Adam, Anton (TTC Adorf)"));

    ui.AnswerDialog<OptionsRequest>(IDOK, [](OptionsRequest& r) { r.pendingHint = hint::EntryNames | hint::Options; });
    // Created after the cancelled run, so the empty list checked below speaks for the OK run.
    zortest::ExpectNotBuilt notBuilt;
    zor::shell::RunDocumentOptions(d, ViewKind::Clubs);
    const QList<OptionsRequest> asked = ui.Asked<OptionsRequest>();
    // The cancelled request is counted too; index 1 is therefore the one answered with OK.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].doc, d);
    // The views page is 4 for the Clubs view, but a tournament without a kind starts on 0 whatever
    // the view, so the expectation follows the kind of the new file.
    EXPECT_EQ(asked[1].startPage, d->GetTourneyKind() == TOURNEY_KIND_NONE ? 0 : 4);
    EXPECT_TRUE(notBuilt.Calls().isEmpty());
    EXPECT_EQ(storedName(), QStringLiteral("Adam, A. (TTC Adorf)"));
}

TEST_F(OptionsSheet, StartPageByActiveView)
{
    // The monitor is no display view here, and the team lists are game lists.
    const std::pair<ViewKind, int> cases[] = {
        {ViewKind::IndivPlayers, 0},
        {ViewKind::TeamPlayersSub, 0},
        {ViewKind::Teams, 0},
        {ViewKind::Evaluation, 1},
        {ViewKind::CallGames, 2},
        {ViewKind::MatchPlanDisplay, 3},
        {ViewKind::Clubs, 4},
        {ViewKind::EntryFeeForm, 8},
        {ViewKind::DocumentForm, 8},
        {ViewKind::None, 2},
        {ViewKind::Tourney, 2},
        {ViewKind::MatchPlanMonitor, 2},
        {ViewKind::ResultTeamMatches, 2},
        {ViewKind::TimePlan, 2},
    };
    // The views with a page of their own give that page; the last five rows show that other views
    // fall back to 2.
    for (const auto& [view, page] : cases)
        EXPECT_EQ(zor::shell::OptionsStartPage(view, TOURNEY_KIND_INDIVIDUAL), page) << int(view);
    // The same view gave 4 above. Without a tournament kind, the kind decides before the view
    // does.
    EXPECT_EQ(zor::shell::OptionsStartPage(ViewKind::Clubs, TOURNEY_KIND_NONE), 0);
}

// OK works in two passes: every page is checked first, and only when all agree is any page saved.
// One page before the refusing one and one after it carry changes, so a save in either place would
// be noticed.
TEST_F(OptionsSheet, ARefusingPageKeepsEveryPageUnwritten)
{
    CZorDoc* d = OpenDoc();
    bool refuse = true;
    int savedFirst = 0, savedLast = 0;
    bool never = false;
    // Tab 0 always agrees. It comes before the refusing tab 8, so a sheet that saved each page
    // right after its check would already have raised savedFirst. The lambdas capture locals by
    // reference, which is why the sheet is declared after them and destroyed earlier.
    zor::shell::RegisterOptionsPage(0, zor::shell::kAnyOtherKind, [&](CZorDoc* doc, COptionsDlg* sheet) {
        return new FakePage(doc, sheet, &never, &savedFirst);
    });
    zor::shell::RegisterOptionsPage(8, zor::shell::kAnyOtherKind, [&](CZorDoc* doc, COptionsDlg* sheet) {
        return new FakePage(doc, sheet, &refuse, &savedLast);
    });

    COptionsDlg dlg(d);
    dlg.m_nStartPage = 7;
    ASSERT_TRUE(dlg.Create());
    EXPECT_TRUE(dlg.TabCtrl().IsItemDisabled(1));  // no page registered for it
    // The real backup page must be there, as its field is edited next.
    ASSERT_NE(dynamic_cast<CBackupPage*>(dlg.GetPage(7)), nullptr);
    // One change goes to tab 7, before the refusing page, and one to tab 9, after it.
    dlg.GetPage(7)->SetDlgItemText(IDC_BACKUP_MAXCNT, QStringLiteral("20"));
    dlg.GetPage(9)->CheckDlgButton(IDC_OPTIMIZE_UPDATE, 0);

    dlg.SendNotify(IDOK, BN_CLICKED);
    EXPECT_EQ(dlg.GetActiveIndex(), 8) << "the refusing page is shown";
    EXPECT_EQ(savedFirst, 0);
    EXPECT_EQ(ProfileInt(QStringLiteral("Backup"), QStringLiteral("MaxBackupCnt")), std::nullopt);
    EXPECT_EQ(ProfileInt(QStringLiteral("Settings"), QStringLiteral("OptimizeWindowUpdates")), std::nullopt);

    // The page reads this flag through its pointer, so the sheet can be confirmed again without
    // being reopened, and the edits made above are still in its controls.
    refuse = false;
    dlg.SendNotify(IDOK, BN_CLICKED);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(savedFirst, 1);
    EXPECT_EQ(savedLast, 1);
    EXPECT_EQ(ProfileInt(QStringLiteral("Backup"), QStringLiteral("MaxBackupCnt")), 20);
    EXPECT_EQ(ProfileInt(QStringLiteral("Settings"), QStringLiteral("OptimizeWindowUpdates")), 0);
    // Unchanged values are not written, and the timer keeps running when only the count changed.
    EXPECT_EQ(ProfileInt(QStringLiteral("Backup"), QStringLiteral("TimeIntval")), std::nullopt);
    EXPECT_TRUE(timer.calls.isEmpty());
    // The collected bits stay on the sheet after it has closed, where they can still be read.
    EXPECT_EQ(dlg.PendingHint, hint::RebuildColumns | hint::Options);
}

TEST_F(OptionsSheet, AnIntervalOutsideItsRangeIsRefusedWithAMessage)
{
    CZorDoc* d = OpenDoc();
    // 0 and 101 lie just outside the accepted range of 1 to 100, and "x" is no number at all.
    for (const char* bad : {"0", "101", "x"}) {
        COptionsDlg dlg(d);
        // Starting on another page makes the switch to tab 7 visible.
        dlg.m_nStartPage = 9;
        ASSERT_TRUE(dlg.Create());
        // A valid change on a different page, to show that one bad interval keeps this one from
        // being written too.
        dlg.GetPage(9)->CheckDlgButton(IDC_OPTIMIZE_UPDATE, 0);
        dlg.GetPage(7)->SetDlgItemText(IDC_BACKUP_INTERVAL, QString::fromLatin1(bad));
        // Queued before OK, because the message box comes up while the click is being handled.
        ui.ExpectBox(Expect::Text(QStringLiteral("Zahl")));
        dlg.SendNotify(IDOK, BN_CLICKED);
        // Still 0, so the sheet has not been closed with OK or Cancel and the user can correct the
        // entry.
        EXPECT_EQ(dlg.result(), 0) << bad;
        EXPECT_EQ(dlg.GetActiveIndex(), 7) << bad;
        EXPECT_EQ(ProfileInt(QStringLiteral("Settings"), QStringLiteral("OptimizeWindowUpdates")), std::nullopt) << bad;
        // Checked in each pass, so a message that failed to appear is reported for the value that
        // caused it.
        ui.VerifyAllUsed();
    }
}

TEST_F(OptionsSheet, TurningTimedBackupsOffStopsTheTimerAtOk)
{
    CZorDoc* d = OpenDoc();
    COptionsDlg dlg(d);
    dlg.m_nStartPage = 7;
    ASSERT_TRUE(dlg.Create());
    COptionsPage* page = dlg.GetPage(7);
    page->CheckDlgButton(IDC_BACKUP_IMPORT, 0);
    page->CheckDlgButton(IDC_BACKUP_TIMED, 0);
    EXPECT_TRUE(timer.calls.isEmpty()) << "nothing before OK";
    dlg.SendNotify(IDOK, BN_CLICKED);
    ASSERT_EQ(timer.calls.size(), 1);
    // The minutes are passed even when the timer is switched off; 10 is the default, as the
    // profile holds no interval.
    EXPECT_EQ(timer.calls[0], std::make_pair(false, 10));
    // In the profile this name holds the on/off choice, while the minutes are under TimeIntval.
    EXPECT_EQ(ProfileInt(QStringLiteral("Backup"), QStringLiteral("BackupTimeIntval")), 0);
    // The import choice also reaches the open document, not only the profile.
    EXPECT_EQ(d->GetBackupBeforeImport(), 0);
}

TEST_F(OptionsSheet, StandardResetsTheBackupPageAndRestartsTheTimer)
{
    CZorDoc* d = OpenDoc();
    CRegistry reg;
    // BackupTimeIntval is the switch here and TimeIntval the minutes. The column BackupTimeIntval
    // in the tournament file is different: it holds the minutes themselves.
    reg.WriteProfileInt(QStringLiteral("Backup"), QStringLiteral("BackupTimeIntval"), 0);
    reg.WriteProfileInt(QStringLiteral("Backup"), QStringLiteral("TimeIntval"), 45);
    COptionsDlg dlg(d);
    dlg.m_nStartPage = 7;
    ASSERT_TRUE(dlg.Create());
    // With timed backups off, the interval field is not shown.
    EXPECT_TRUE(dlg.GetPage(7)->GetDlgItem(IDC_BACKUP_INTERVAL)->isHidden());
    ui.Answer(IDNO, Expect::Id(IDS_RESET_QUESTION));
    dlg.SendNotify(IDC_OPTIONS_RESET, BN_CLICKED);
    // No leaves the stored 45 untouched.
    EXPECT_EQ(ProfileInt(QStringLiteral("Backup"), QStringLiteral("TimeIntval")), 45);
    ui.Answer(IDYES, Expect::Text(QStringLiteral("Die Optionen dieser Seite werden")));
    dlg.SendNotify(IDC_OPTIONS_RESET, BN_CLICKED);
    // The reset removes the value instead of writing the default, and later reads fall back to 10.
    EXPECT_EQ(ProfileInt(QStringLiteral("Backup"), QStringLiteral("TimeIntval")), std::nullopt);
    // One call for both clicks: No made none, and Yes restarts the timer at once without waiting
    // for OK.
    ASSERT_EQ(timer.calls.size(), 1);
    EXPECT_EQ(timer.calls[0], std::make_pair(true, 10));
    EXPECT_FALSE(dlg.GetPage(7)->GetDlgItem(IDC_BACKUP_INTERVAL)->isHidden());
    EXPECT_EQ(dlg.GetPage(7)->GetDlgItemText(IDC_BACKUP_INTERVAL), QStringLiteral("10"));
}

// Writes the version, flags and fields straight into the file, then compares what FromTourneySet
// reads with what the backup page shows for the same file.
TEST_F(OptionsSheet, TheBackupValuesOfAFileComeFromItsFlagsAndFieldsFromVersionTenThreeOn)
{
    struct Case
    {
        const char* version;
        const char* flags2;  // SQL value
        const char* interval;
        const char* count;
        bool read;
        BackupOptions expected;  // what the page shows (the profile's defaults when not read)
    };
    // Flags2 is tested bit by bit: 16777216 (bit 24) sets the first flag, 33554432 (bit 25) the
    // second, and 50331648 is their sum. In 33554436 the extra 4 has no effect. Interval 200
    // becomes 100 and count 0 becomes 1. A NULL number gives 10, but NULL flags give false for
    // both.
    const Case cases[] = {
        {"12.0.0.0", "16777216", "25", "7", true, {true, false, 25, 7}},
        {"10.3.0.0", "33554436", "200", "0", true, {false, true, 100, 1}},  // other bits ignored; clamped
        {"11.0.0.0", "50331648", "NULL", "NULL", true, {true, true, 10, 10}},
        {"11.0.0.0", "NULL", "5", "NULL", true, {false, false, 5, 10}},
        {"10.2.9.0", "0", "30", "3", false, {true, true, 10, 10}},  // too old: not read
        {"9.9.0.0", "0", "30", "3", false, {true, true, 10, 10}},
    };
    CZorDoc* d = OpenDoc();
    const QString file = d->GetDatabasePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The version is quoted, the other values are not, so the text NULL arrives as an SQL NULL
        // and not as a string.
        zortest::ExecRaw(file,
                         QStringLiteral("UPDATE Configuration SET Version = '%1', Flags2 = %2, BackupTimeIntval = %3, "
                                        "MaxBackupCnt = %4")
                             .arg(QLatin1String(c.version), QLatin1String(c.flags2), QLatin1String(c.interval),
                                  QLatin1String(c.count)));
        // The update went past the document, whose record set still holds the old row until it is
        // queried again.
        d->GetTourneySet()->Requery();
        BackupOptions read;
        // For a version before 10.3 the function returns false, and the default values in read
        // must still be those of the last two cases.
        EXPECT_EQ(BackupOptions::FromTourneySet(d->GetTourneySet(), d->GetTourneyFileVersion(), read), c.read);
        EXPECT_TRUE(read == c.expected);

        // The page shows them when the file is the options' source.
        COptionsDlg dlg(d);
        dlg.m_nStartPage = 7;
        ASSERT_TRUE(dlg.Create());
        COptionsPage* page = dlg.GetPage(7);
        // The source is named directly, so the result does not depend on the UsedOptions value in
        // the profile.
        page->LoadOptions(COptionsPage::FromTourneyFile);
        EXPECT_EQ(page->IsDlgButtonChecked(IDC_BACKUP_IMPORT) != 0, c.expected.beforeImport);
        EXPECT_EQ(page->IsDlgButtonChecked(IDC_BACKUP_TIMED) != 0, c.expected.timed);
        EXPECT_EQ(page->GetDlgItemText(IDC_BACKUP_INTERVAL), QString::number(c.expected.interval));
        EXPECT_EQ(page->GetDlgItemText(IDC_BACKUP_MAXCNT), QString::number(c.expected.maxCount));
        EXPECT_EQ(page->GetDlgItem(IDC_BACKUP_INTERVAL)->isHidden(), !c.expected.timed);
    }
}

TEST_F(OptionsSheet, SwitchingTheOptionsSourceReloadsThePagesAndStoresOnlyAtOk)
{
    CZorDoc* d = OpenDoc();
    // 33 differs from the 10 that stands for a file without a value, so the number on the page
    // tells which source was loaded.
    CRegistry().WriteProfileInt(QStringLiteral("Backup"), QStringLiteral("MaxBackupCnt"), 33);
    COptionsDlg dlg(d);
    dlg.m_nStartPage = 9;
    ASSERT_TRUE(dlg.Create());
    COptionsPage* backup = dlg.GetPage(7);
    COptionsPage* extended = dlg.GetPage(9);
    EXPECT_EQ(backup->GetDlgItemText(IDC_BACKUP_MAXCNT), QStringLiteral("33"));
    // CheckRadioButton only sets the buttons; the notification after it carries the click that
    // makes the sheet reload its pages.
    extended->CheckRadioButton(IDC_USED_OPTIONS_0, IDC_USED_OPTIONS_1, IDC_USED_OPTIONS_1);
    extended->SendNotify(IDC_USED_OPTIONS_1, BN_CLICKED);
    EXPECT_EQ(backup->GetDlgItemText(IDC_BACKUP_MAXCNT), QStringLiteral("10")) << "the file's value (none stored: 10)";
    // The choice of source is kept in the sheet alone until OK.
    EXPECT_EQ(ProfileInt(QStringLiteral("Settings"), QStringLiteral("UsedOptions")), std::nullopt);
    extended->CheckRadioButton(IDC_USED_OPTIONS_0, IDC_USED_OPTIONS_1, IDC_USED_OPTIONS_0);
    extended->SendNotify(IDC_USED_OPTIONS_0, BN_CLICKED);
    EXPECT_EQ(backup->GetDlgItemText(IDC_BACKUP_MAXCNT), QStringLiteral("33")) << "the profile's value again";
    extended->CheckRadioButton(IDC_USED_OPTIONS_0, IDC_USED_OPTIONS_1, IDC_USED_OPTIONS_1);
    extended->SendNotify(IDC_USED_OPTIONS_1, BN_CLICKED);
    dlg.SendNotify(IDOK, BN_CLICKED);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(ProfileInt(QStringLiteral("Settings"), QStringLiteral("UsedOptions")), 1);
    // At OK the pages save what they show. They were filled from the file, so its 10 replaces the
    // 33 in the profile.
    EXPECT_EQ(ProfileInt(QStringLiteral("Backup"), QStringLiteral("MaxBackupCnt")), 10);
}

TEST_F(OptionsSheet, ForAllParametersKeepsTheComputerNumberAndTheLocalFolder)
{
    // One value of each sort: two that must stay, and an option, a channel setting and a dialog
    // position that must go.
    CRegistry reg;
    reg.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("ComputerNumber"), 4);
    reg.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("ZorLocalPath"), QStringLiteral("/daten/zor"));
    reg.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("UsedOptions"), 1);
    reg.WriteProfileInt(QStringLiteral("Communication"), QStringLiteral("Port"), 5001);
    reg.WriteProfileInt(QStringLiteral("DialogRestoreDB"), QStringLiteral("PosLeft"), 5);
    COptionsDlg dlg(nullptr);
    dlg.m_nStartPage = 9;
    ASSERT_TRUE(dlg.Create());
    COptionsPage* extended = dlg.GetPage(9);
    EXPECT_EQ(extended->IsDlgButtonChecked(IDC_USED_OPTIONS_1), 1);

    ui.Answer(IDNO, Expect::Text(QStringLiteral("Alle Parameter des Programms")));
    extended->SendNotify(IDC_RESET_ALL, BN_CLICKED);
    EXPECT_EQ(ProfileInt(QStringLiteral("Settings"), QStringLiteral("UsedOptions")), 1) << "No changes nothing";

    ui.Answer(IDYES, Expect::Text(QStringLiteral("Alle Parameter des Programms")));
    extended->SendNotify(IDC_RESET_ALL, BN_CLICKED);
    EXPECT_EQ(ProfileInt(QStringLiteral("Settings"), QStringLiteral("ComputerNumber")), 4);
    EXPECT_EQ(ProfileInt(QStringLiteral("Communication"), QStringLiteral("Port")), std::nullopt)
        << "the channel's settings are parameters too";
    EXPECT_EQ(CRegistry().GetProfileString(QStringLiteral("Settings"), QStringLiteral("ZorLocalPath")),
              QStringLiteral("/daten/zor"));
    // The test never wrote ZorDefPath, so the reset itself sets it to the kept local folder.
    EXPECT_EQ(CRegistry().GetProfileString(QStringLiteral("Settings"), QStringLiteral("ZorDefPath")),
              QStringLiteral("/daten/zor"));
    EXPECT_EQ(ProfileInt(QStringLiteral("Settings"), QStringLiteral("UsedOptions")), std::nullopt);
    EXPECT_EQ(ProfileInt(QStringLiteral("DialogRestoreDB"), QStringLiteral("PosLeft")), std::nullopt);
    EXPECT_EQ(extended->IsDlgButtonChecked(IDC_USED_OPTIONS_0), 1) << "the page shows the defaults again";
}

// Each reset button of the extended page names what it resets; No leaves every
// value where it was.
TEST_F(OptionsSheet, EachResetButtonNamesItsSubjectAndNoKeepsEverything)
{
    struct Case
    {
        int button;
        const char* subject;
    };
    const Case cases[] = {
        {IDC_RESET_OPTIONS, "Alle Optionen"},
        {IDC_RESET_WINDOWS, "Alle Fenster- und Dialogparameter"},
        {IDC_RESET_ALL, "Alle Parameter des Programms"},
    };
    CRegistry reg;
    reg.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("UsedOptions"), 1);
    reg.WriteProfileInt(QStringLiteral("DialogRestoreDB"), QStringLiteral("PosLeft"), 5);
    COptionsDlg dlg(nullptr);
    dlg.m_nStartPage = 9;
    ASSERT_TRUE(dlg.Create());
    COptionsPage* extended = dlg.GetPage(9);
    for (const Case& c : cases) {
        // The whole sentence is expected, so a button that asks about the wrong subject fails even
        // though No would hide the mistake in the values.
        ui.Answer(IDNO, Expect::Text(QString::fromUtf8(c.subject) +
                                     QStringLiteral(" werden auf die Standardwerte zurückgesetzt.")));
        extended->SendNotify(c.button, BN_CLICKED);
        EXPECT_EQ(ProfileInt(QStringLiteral("Settings"), QStringLiteral("UsedOptions")), 1) << c.subject;
        EXPECT_EQ(ProfileInt(QStringLiteral("DialogRestoreDB"), QStringLiteral("PosLeft")), 5) << c.subject;
    }
    // Three clicks, three questions: no button asked twice or reset without asking.
    EXPECT_EQ(ui.Boxes().size(), 3);
}

TEST_F(OptionsSheet, ForAllOptionsSendsWhatWasCollectedAndCancelKeepsTheReset)
{
    CZorDoc* d = OpenDoc();
    CRegistry reg;
    reg.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("UsedOptions"), 1);
    reg.WriteProfileInt(QStringLiteral("Backup"), QStringLiteral("MaxBackupCnt"), 30);
    COptionsDlg dlg(d);
    dlg.m_nStartPage = 9;
    ASSERT_TRUE(dlg.Create());
    // Bits a page collected before the reset go out with it; the caller gets none of them.
    dlg.PendingHint = hint::Participants;
    ui.Answer(IDYES, Expect::Text(QStringLiteral("Alle Optionen werden auf die Standardwerte zurückgesetzt.")));
    dlg.GetPage(9)->SendNotify(IDC_RESET_OPTIONS, BN_CLICKED);
    // The reset has already sent the collected bits, so a leftover here would make the caller act
    // on them a second time.
    EXPECT_EQ(dlg.PendingHint, 0);
    EXPECT_EQ(ProfileInt(QStringLiteral("Settings"), QStringLiteral("UsedOptions")), std::nullopt);
    EXPECT_EQ(ProfileInt(QStringLiteral("Backup"), QStringLiteral("MaxBackupCnt")), std::nullopt);
    // The reset wrote to the profile when it was confirmed, so Cancel has nothing to take back.
    dlg.SendNotify(IDCANCEL, BN_CLICKED);
    EXPECT_EQ(dlg.result(), IDCANCEL);
    EXPECT_EQ(ProfileInt(QStringLiteral("Settings"), QStringLiteral("UsedOptions")), std::nullopt);
    EXPECT_EQ(ProfileInt(QStringLiteral("Backup"), QStringLiteral("MaxBackupCnt")), std::nullopt);
}

TEST(BackupOptions, ValuesOfAnEditedProfileAreBroughtIntoRange)
{
    struct Case
    {
        int stored;
        // Both fields share the range 1 to 100: lower values become 1, higher ones 100, and the
        // two limits themselves stay as they are.
        int read;
    } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {55, 55}, {100, 100}, {101, 100}, {500000, 100}};
    for (const Case& c : cases) {
        // There is no fixture here to empty the profile, so each pass does it.
        zortest::ResetSettings();
        CRegistry reg;
        reg.WriteProfileInt(QStringLiteral("Backup"), QStringLiteral("TimeIntval"), c.stored);
        reg.WriteProfileInt(QStringLiteral("Backup"), QStringLiteral("MaxBackupCnt"), c.stored);
        const BackupOptions o = BackupOptions::FromProfile();
        EXPECT_EQ(o.interval, c.read) << c.stored;
        EXPECT_EQ(o.maxCount, c.read) << c.stored;
    }
}

// A plain TEST without the fixture, so no backup timer is supplied to the program. The call must
// then be reported once instead of passing unnoticed.
TEST(BackupOptions, RestartingWithoutATimerSaysItIsNotBuilt)
{
    zortest::ExpectNotBuilt notBuilt;
    zor::shell::RestartBackupTimer(true, 10);
    EXPECT_EQ(notBuilt.Calls().size(), 1);
}

}  // namespace
