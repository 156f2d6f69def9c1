// The "Spiele" option pages: the questions of the set input mode and of
// "Keine Doppel- und Mixedspiele" with scripted answers, a refused table
// range keeping the sheet open with nothing written, the start-time combo of
// a two-day tournament, loading the file's flags, and pictures of the pages.

#include "games/ui/GamesPage.h"
#include "ResourceIds.h"
#include "games/ui/PrintMatchFormDlg.h"

#include "app/games/GameListFixture.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPageRegistry.h"
#include "runtime/Program.h"
#include "support/RawSql.h"
#include "ui/ListHelpers.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "port/StringTable.h"
#include "stringids/gameopts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using zortest::Expect;

// The three ids are consecutive, and the set input test relies on it: kSetsAlways plus mode 0, 1
// or 2 gives the radio button expected to be checked, so mode 2 means 1325.
constexpr int kSetsAlways = 1323, kSetsGroups = 1324, kSetsNever = 1325;
constexpr int kNoDoubles = 1664, kEndWinPoint = 1196, kEndAll = 1197;

// Callers pass -1 as the default, a value none of them expects to be stored, so a result of -1
// shows that the entry was not written.
int gpProfile(const char* name, int def)
{
    CRegistry reg;
    return int(reg.GetProfileInt(QStringLiteral("ViewMatches"), QString::fromLatin1(name), def));
}

class GamesPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        open(TOURNEY_KIND_INDIVIDUAL);
    }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        doc->CloseDatabase();
        doc.reset();
        zortest::ResetSettings();
    }
    // Callable again within a test to change the kind of tournament. The ASSERT at the end leaves
    // only this helper, so the test itself goes on after a failed open.
    void open(int kind, const QString& extraSql = QString())
    {
        // The file is made again under the same name, so the document still holding it has to let
        // go first.
        if (doc)
            doc->CloseDatabase();
        path = gamelisttest::MakeGamesFile(QStringLiteral("Seiten.zorx"), kind);
        // Tables 1, 3 and 5 hold games, 2 and 6 are free, and 4 is free but blocked (-1 is true).
        // The range test depends on this layout. The rows and the extra SQL are written before the
        // document opens the file.
        zortest::ExecRaw(path, QStringLiteral("INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES "
                                              "(1, 1005, 0, 0), (2, NULL, 0, 0), (3, 1004, 0, 0), (4, NULL, -1, 0), "
                                              "(5, 1006, 0, 0), (6, NULL, 0, 0);") +
                                   extraSql);
        doc = std::make_unique<CZorDoc>();
        // The unique_ptr owns the document; if it also deleted itself on closing, it would be
        // freed twice.
        doc->m_bAutoDelete = false;
        ASSERT_TRUE(doc->OnOpenDocument(path));
    }
    template <class Page> std::unique_ptr<Page> page(COptionsDlg* sheet = nullptr)
    {
        auto p = std::make_unique<Page>(doc.get(), sheet);
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and does not
        // compile in a function that returns the page.
        EXPECT_TRUE(p->CreatePage(&host));
        return p;
    }
    // Sets the state first and notifies second, so that a handler reading the button finds the new
    // choice. The range given is the one button alone, so the call names no other button to be
    // cleared.
    static void click(CDialog& p, int id)
    {
        p.CheckRadioButton(id, id, id);
        p.SendNotify(id, BN_CLICKED);
    }

    // The test's own program: the pages a test registers end with it.
    zor::CProgram program;
    // Members are destroyed in reverse order: the host widget goes first, and the program and the
    // scripted port outlive the document.
    zortest::ScriptedUiPort ui;
    QString path;
    std::unique_ptr<CZorDoc> doc;
    QWidget host;
};

TEST_F(GamesPageTest, SetInputModesOtherThanAlwaysAreAskedFor)
{
    struct Case
    {
        const char* what;
        int radio;
        int answer;  // 0: no question
        bool orderSentence;
        int mode;  // the mode the page then holds
    };
    // In both pairs "yes" keeps the chosen mode and "no" leaves the page at mode 0. Only "never"
    // has the extra sentence about the order in its question.
    const Case cases[] = {
        {"groups, no", kSetsGroups, IDNO, false, 0},
        {"groups, yes", kSetsGroups, IDYES, false, 1},
        {"never, no", kSetsNever, IDNO, true, 0},
        {"never, yes", kSetsNever, IDYES, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = page<CIndivMatchesPage>();
        // The answer is queued before the click, since the question comes up while the
        // notification is being handled.
        ui.Answer(c.answer, Expect::Text(zor::LoadString(IDS_GO_SETS_NO_CLICKTT)));
        p->CheckRadioButton(kSetsAlways, kSetsNever, c.radio);
        p->SendNotify(c.radio, BN_CLICKED);
        // Stops here when no box came up, because back() on an empty list is undefined.
        ASSERT_FALSE(ui.Boxes().isEmpty());
        EXPECT_EQ(ui.Boxes().back().text.contains(QStringLiteral("Reihenfolge")), c.orderSentence);
        EXPECT_EQ(p->GetCheckedRadioButton(kSetsAlways, kSetsNever), kSetsAlways + c.mode);
        EXPECT_EQ(p->ShownValues().setInputMode, c.mode);
        // Checked inside the loop, so that an answer left over is reported under the case that
        // queued it.
        ui.VerifyAllUsed();
        ui.Clear();
    }
    // Back to "Immer" needs no question.
    auto p = page<CIndivMatchesPage>();
    // One answer for two clicks: the first click uses it up, and the return to "Immer" has none
    // prepared. TearDown checks that the queued one was used.
    ui.Answer(IDYES, Expect::Text(zor::LoadString(IDS_GO_SETS_NO_CLICKTT)));
    p->CheckRadioButton(kSetsAlways, kSetsNever, kSetsNever);
    p->SendNotify(kSetsNever, BN_CLICKED);
    p->CheckRadioButton(kSetsAlways, kSetsNever, kSetsAlways);
    p->SendNotify(kSetsAlways, BN_CLICKED);
    EXPECT_EQ(p->ShownValues().setInputMode, 0);
}

TEST_F(GamesPageTest, NoDoublesAsksAndSwitchesTheEndOfAMatch)
{
    struct Case
    {
        const char* what;
        bool started;
        int answer;
        bool ticked;  // the box afterwards
        int endRadio;
    };
    // The question before the start is answered with OK or Cancel, the one after it with Yes or
    // No. Agreeing ticks the box and moves the end of a match to kEndAll; declining leaves the box
    // clear and the end at kEndWinPoint.
    const Case cases[] = {
        {"not started, confirmed", false, IDOK, true, kEndAll},
        {"not started, cancelled", false, IDCANCEL, false, kEndWinPoint},
        {"started, yes", true, IDYES, true, kEndAll},
        {"started, no", true, IDNO, false, kEndWinPoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A competition of a class has begun, or no class has a competition that has.
        open(TOURNEY_KIND_TEAM, c.started
                                    ? QStringLiteral("INSERT INTO Classes (ID, Name) VALUES (1, 'Herren'); "
                                                     "UPDATE Competitions SET ClassID = 1, Status = 2 WHERE ID = 100;")
                                    : QString());
        // Makes sure the SQL really produced the state the case is about, since the message
        // expected below depends on it.
        ASSERT_EQ(doc->GetCompetitionsStatus() != 0, c.started);
        auto p = page<CTeamMatchesPage>();
        ui.Answer(c.answer, Expect::Id(c.started ? IDS_GO_DOUBLES_STARTED : IDS_GO_DOUBLES_DELETED));
        p->CheckDlgButton(kNoDoubles, 1);
        p->SendNotify(kNoDoubles, BN_CLICKED);
        EXPECT_EQ(p->IsDlgButtonChecked(kNoDoubles) != 0, c.ticked);
        EXPECT_EQ(p->GetCheckedRadioButton(kEndWinPoint, kEndAll), c.endRadio);
        ui.VerifyAllUsed();
        ui.Clear();
    }
}

TEST_F(GamesPageTest, ARangeDroppingAnOccupiedTableKeepsTheSheetOpen)
{
    COptionsDlg sheet(doc.get());
    CIndivMatchesPage p(doc.get(), &sheet);
    ASSERT_TRUE(p.CreatePage(&host));
    EXPECT_EQ(p.GetDlgItemInt(IDC_GO_LAST_TABLE), 6);
    // A range of 1 to 4 would drop tables 5 and 6; table 5 holds game 1006, so the check refuses.
    p.SetDlgItemInt(IDC_GO_LAST_TABLE, 4);
    ui.Answer(IDOK, Expect::Id(IDS_GO_TABLES_OCCUPIED));
    EXPECT_FALSE(p.CheckOptions());
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Tables")), 6);
    // Still the default, so the refused check has not stored the new range in the settings either.
    EXPECT_EQ(gpProfile("LastTable", -1), -1);
    // Dropping only free tables is fine; the blocked table 4 stays blocked.
    p.SetDlgItemInt(IDC_GO_LAST_TABLE, 5);
    // Only table 6 goes now, and it is free, so no answer is queued for a question.
    EXPECT_TRUE(p.CheckOptions());
    EXPECT_TRUE(p.SaveOptions());
    // Each table reads as number, game and block flag, so "2::0" is a free table and "4::-1" a
    // blocked one. Without IfNull the whole term of a free table would be NULL, and group_concat
    // leaves NULLs out.
    EXPECT_EQ(
        zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(TableNum || ':' || IfNull(MatchID, '') || ':' "
                                                   "|| Blocked, ' ') FROM (SELECT * FROM Tables ORDER BY TableNum)")),
        QStringLiteral("1:1005:0 2::0 3:1004:0 4::-1 5:1006:0"));
    EXPECT_EQ(sheet.PendingHint, gameopts::kTableRangeHint);
}

TEST_F(GamesPageTest, ChangedValuesAreSavedWithTheirHints)
{
    COptionsDlg sheet(doc.get());
    CIndivMatchesPage p(doc.get(), &sheet);
    ASSERT_TRUE(p.CreatePage(&host));
    // Saving an untouched page must announce nothing; otherwise the hints checked at the end would
    // prove little about the two changes.
    EXPECT_TRUE(p.SaveOptions());
    EXPECT_EQ(sheet.PendingHint, 0);
    p.CheckDlgButton(IDC_GO_MARK_SAME_CLUBS, 0);
    click(p, IDC_GO_REFEREE_EXTENDED);
    EXPECT_TRUE(p.SaveOptions());
    EXPECT_EQ(gpProfile("MarkSameClubs", -1), 0);
    EXPECT_EQ(gpProfile("PrintRefereeExtended", -1), 1);
    EXPECT_EQ(sheet.PendingHint, gameopts::kListsHint | gameopts::kPrintHint);
}

TEST_F(GamesPageTest, TwoDayTournamentsShowFormatThreeAsTwo)
{
    // The dates are day numbers one apart, which makes a tournament of two days.
    zortest::ExecRaw(path,
                     QStringLiteral("UPDATE Configuration SET TourneyStartDate = 46369.0, TourneyEndDate = 46370.0;"));
    // The document was opened in SetUp, before this update, so its record has to be read again.
    doc->GetTourneySet()->Requery();
    CRegistry().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("StartTimeFormat"), 3);
    auto p = page<CMatchesPage>();
    auto* box = p->GetDlgItem<QComboBox>(IDC_GO_START_FORMAT);
    ASSERT_TRUE(box);
    // Three entries have the indexes 0 to 2, so the stored 3 has no entry of its own and the last
    // one is chosen.
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentIndex(), 2);
}

TEST_F(GamesPageTest, LoadingFromTheFileShowsItsFlags)
{
    zortest::ExecRaw(path, QStringLiteral("UPDATE Configuration SET Flags2 = %1;")
                               .arg(qint32(gameopts::flags2::RefereeExtended | gameopts::flags2::SetInputNever)));
    doc->GetTourneySet()->Requery();
    auto p = page<CIndivMatchesPage>();
    // Replaces the values the page was created with by those of the file: the two flags set above
    // appear, while the flag for same clubs is not among them and its box is clear.
    p->LoadOptions(COptionsPage::FromTourneyFile);
    EXPECT_EQ(p->IsDlgButtonChecked(IDC_GO_REFEREE_EXTENDED), 1);
    EXPECT_EQ(p->GetCheckedRadioButton(kSetsAlways, kSetsNever), kSetsNever);
    EXPECT_EQ(p->IsDlgButtonChecked(IDC_GO_MARK_SAME_CLUBS), 0);
    EXPECT_EQ(p->GetDlgItemInt(IDC_GO_LAST_TABLE), 6);
}

// The window is shown and must become exposed on every run; only the saving depends on
// ZOR_SCREENSHOT_DIR. A missing directory makes save() fail and the test with it.
void gpSavePicture(QWidget& w, const char* name)
{
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(w.grab().save(QDir(dir).filePath(QString::fromLatin1(name))));
    }
}

TEST_F(GamesPageTest, Pictures)
{
    // Has to come before the sheets are created, which are then expected to contain the page at
    // kOptionsTab.
    RegisterGamesOptionsPages();
    struct Case
    {
        int kind;
        const char* file;
    };
    for (const Case& c :
         {Case{TOURNEY_KIND_INDIVIDUAL, "options-games-indiv.png"}, Case{TOURNEY_KIND_TEAM, "options-games-team.png"},
          Case{TOURNEY_KIND_NONE, "options-games.png"}}) {
        SCOPED_TRACE(c.file);
        open(c.kind);
        COptionsDlg sheet(doc.get());
        sheet.m_nStartPage = CMatchesPage::kOptionsTab;
        ASSERT_TRUE(sheet.Create());
        ASSERT_TRUE(sheet.GetPage(CMatchesPage::kOptionsTab));
        gpSavePicture(sheet, c.file);
    }

    for (int templateId : {IDD_GP_REFEREE_OPTIONS, IDD_GP_SHEET_OPTIONS}) {
        // Declared before the dialog so that it outlives it: the dialog writes the choices back
        // into its request on OK, as the next test shows.
        gameprint::PrintOptionsRequest r;
        r.templateId = templateId;
        r.beforePrinting = true;
        r.unprintedCallable = true;
        r.selectedCurrent = true;
        CPrintMatchFormDlg dlg(r);
        ASSERT_TRUE(dlg.Create());
        gpSavePicture(dlg,
                      templateId == IDD_GP_SHEET_OPTIONS ? "print-options-sheets.png" : "print-options-referee.png");
    }
}

// Before printing, OK is enabled only while the chosen mode has something to
// print; the set count shows only for blank papers; printing on call is not
// offered for one print job; a stored finished-games mode opens the referee
// papers on their first choice.
TEST_F(GamesPageTest, ThePrintOptionsDialogEnablesOkByWhatTheChosenModePrints)
{
    // Clicks near the left edge, where the indicator is, because a check box or radio button wider
    // than its text does not react to clicks beyond it. The name hides the fixture's click, which
    // only sets and notifies.
    auto click = [](CPrintMatchFormDlg& dlg, int id) {
        auto* button = dlg.GetDlgItem<QAbstractButton>(id);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
    };
    gameprint::PrintOptionsRequest r;
    r.beforePrinting = true;
    r.selectedCurrent = true;
    // This stored mode belongs to the sheets, so the referee papers have to fall back to another
    // choice.
    r.printSelected = gameprint::SelectedFinished;
    r.maxSets = 7;
    CPrintMatchFormDlg dlg(r);
    ASSERT_TRUE(dlg.Create());
    // Needed for the checks below: isVisible() is false for every child of a window that is not
    // shown.
    dlg.show();
    EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_GP_UNPRINTED)) << "mode 3 opens on the first choice";
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled()) << "no unprinted game to print";
    EXPECT_TRUE(dlg.GetDlgItem(IDC_GP_UNPRINTED)->isEnabled()) << "every choice stays open";
    EXPECT_FALSE(dlg.GetDlgItem(IDC_GP_MAX_SETS)->isVisible());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_GP_MAX_SETS_LABEL)->isVisible());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_GP_WHEN_CALLED)->isVisible()) << "opened for printing";

    // OK becomes enabled because selectedCurrent is set in the request; the same flag for the
    // callable games is not, so the next choice disables it again.
    click(dlg, IDC_GP_SEL_CURRENT);
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
    click(dlg, IDC_GP_SEL_CALLABLE);
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled()) << "nothing selected among the games to be called";
    click(dlg, IDC_GP_BLANK);
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_GP_MAX_SETS)->isVisible());
    EXPECT_EQ(zor::GetCurSel(dlg.GetDlgItem<QComboBox>(IDC_GP_MAX_SETS)), 2) << "7 sets: the third item";
    auto* sets = dlg.GetDlgItem<QComboBox>(IDC_GP_MAX_SETS);
    sets->setFocus();
    // Home moves from the third item, 7 sets, to the first, which is 3, the value expected in the
    // request after OK.
    QTest::keyClick(sets, Qt::Key_Home);
    click(dlg, IDOK);
    EXPECT_EQ(r.printSelected, gameprint::BlankSheets);
    EXPECT_EQ(r.maxSets, 3);

    // As options alone every mode may be kept for later, and printing on call is offered.
    gameprint::PrintOptionsRequest options;
    options.templateId = IDD_GP_SHEET_OPTIONS;
    CPrintMatchFormDlg sheets(options);
    ASSERT_TRUE(sheets.Create());
    sheets.show();
    click(sheets, IDC_GP_SEL_FINISHED);
    // The request has no selected games and is not for printing now, yet OK is enabled, unlike in
    // the first dialog.
    EXPECT_TRUE(sheets.GetDlgItem(IDOK)->isEnabled());
    click(sheets, IDOK);
    EXPECT_EQ(options.printSelected, gameprint::SelectedFinished);

    gameprint::PrintOptionsRequest referee;
    CPrintMatchFormDlg kept(referee);
    ASSERT_TRUE(kept.Create());
    kept.show();
    EXPECT_TRUE(kept.GetDlgItem(IDC_GP_WHEN_CALLED)->isVisible());
}

}  // namespace
