// The choosers, the Swiss-system pages and the TTR range dialog driven
// through their controls, and their pictures. With ZOR_SCREENSHOT_DIR set,
// pictures are written there:
//   mkdir -p /tmp/shots && export ZOR_SCREENSHOT_DIR=/tmp/shots QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s "-screen 0 1280x800x24" build/bin/test_app_competitions_choosers_ui --gtest_filter='Pictures*'

#include "app/competitions/EntriesTestUtil.h"
#include "ResourceIds.h"

#include "competitions/choosers/ui/ClassesDlg.h"
#include "competitions/choosers/ui/CompetitionsDlg.h"
#include "competitions/swissopts/SwissRulesStore.h"
#include "competitions/swissopts/ui/SwitzerPage.h"
#include "competitions/ttr/ui/TTRConfigDlg.h"
#include "foundation/util/ItemList.h"
#include "registry/RegStore.h"
#include "runtime/SystemErrors.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPageRegistry.h"
#include "runtime/Program.h"
#include "ui/WindowUtil.h"
#include "stringids/choosers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPixmap>
#include <QTest>

using namespace entriestest;
using namespace zor::swiss;
using zortest::Expect;

namespace {

// Texts come in row order, whatever order the rows were selected in, and are trimmed, so
// expectations need not repeat the indentation of a line.
QStringList SelectedTexts(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            texts << list->item(i)->text().trimmed();
    return texts;
}

// QAbstractButton::click() does nothing on a disabled button, so the enabled check turns a silent
// no-op into a failure. The assertions leave only this helper; the calling test goes on with the
// failure recorded.
void Click(CDialog& dlg, int id)
{
    auto* button = qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id));
    ASSERT_TRUE(button) << id;
    ASSERT_TRUE(button->isEnabled()) << id;
    button->click();
}

// Leaves three classes in the tournament, entered out of alphabetical order, so the chooser tests
// can tell sorting by name from order of entry.
class ChoosersDialogs : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(10, "Herren A");
        Class(11, "Damen");
        Class(12, "Jugend");
    }
    // Empty stage and part texts are stored as null rather than as empty strings. The class is 10
    // for each row, whatever the name says, so the choosers here work from names, stages and types
    // and not from the class.
    void Competition(long id, const char* name, const char* common, int stage, const char* stageText, const char* part,
                     int type)
    {
        Comp(id, name, type, 10,
             {{"CommonName", T(common)},
              {"TourneyStage", S(stage)},
              {"TourneyStageText", *stageText ? T(stageText) : N()},
              {"PartCompetition", *part ? T(part) : N()}});
    }
    // Six competitions with four different common names. The two Vorrunde groups share common name
    // and stage and so get a group line of their own in the detailed list, which makes 6 + 1 = 7
    // lines; the Endrunde has no parts and stays a single line.
    void Competitions()
    {
        Competition(1001, "Herren A Einzel (Vorrunde Gruppe 1)", "Herren A Einzel", 1, "Vorrunde", "Gruppe 1",
                    COMP_TYPE_SINGLES);
        Competition(1002, "Herren A Einzel (Vorrunde Gruppe 2)", "Herren A Einzel", 1, "Vorrunde", "Gruppe 2",
                    COMP_TYPE_SINGLES);
        Competition(1003, "Herren A Einzel (Endrunde)", "Herren A Einzel", 2, "Endrunde", "", COMP_TYPE_SINGLES);
        Competition(1004, "Damen Doppel", "Damen Doppel", 1, "", "", COMP_TYPE_DOUBLES);
        Competition(1005, "Herren A Doppel", "Herren A Doppel", 1, "", "", COMP_TYPE_DOUBLES);
        Competition(1006, "Jugend Mixed", "Jugend Mixed", 1, "", "", COMP_TYPE_MIXED);
    }
};

}  // namespace

// --- Class chooser ------------------------------------------------------------------

TEST_F(ChoosersDialogs, ClassChooserKeepsForcedColumnsHidden)
{
    CItemList chosen;
    // The caller's entries are matched to the classes by their text. An entry without a class of
    // that name selects nothing and adds no line, so the list still has three.
    chosen.AddString(QStringLiteral("Jugend"));
    chosen.AddString(QStringLiteral("Senioren"));  // deleted since
    CClassesDlg dlg(doc.get());
    // The dialog works on the caller's list through this pointer: Create() reads the preselection
    // from it and OK writes the result back. It has to be set before Create() and must outlive the
    // dialog.
    dlg.m_pClassList = &chosen;
    ASSERT_TRUE(dlg.Create());
    auto* list = dlg.GetDlgItem<QListWidget>(IDC_CHOOSER_CLASSES);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(SelectedTexts(list), QStringList{QStringLiteral("Jugend")});

    // An ordinary tournament: both columns ticked, grey, and they cannot be unticked.
    auto* columns = qobject_cast<CRepColorListCtrl*>(dlg.GetDlgItem(IDC_CHOOSER_COLUMNS));
    ASSERT_TRUE(columns);
    for (int row = 0; row < 2; ++row) {
        EXPECT_TRUE(columns->GetCheck(row)) << row;
        EXPECT_EQ(columns->GetTxtColor(row, 0), QColor(128, 128, 128)) << row;
        // Unticking from code must bounce as well: the forced state is checked again right after
        // the attempt, not just once at the start.
        columns->SetCheck(row, false);
        EXPECT_TRUE(columns->GetCheck(row)) << row;
    }
    // This button selects all classes. Only Jugend was selected before it, and OK then returns
    // three.
    Click(dlg, 1113);
    dlg.SendNotify(IDOK, BN_CLICKED);
    // OK replaces the caller's list instead of adding to it: Senioren is gone, the lines are
    // sorted by name and each carries its class identifier as item data.
    ASSERT_EQ(chosen.GetCount(), 3);
    EXPECT_EQ(chosen.GetText(0), QStringLiteral("Damen"));
    EXPECT_EQ(chosen.GetItemData(0), 11u);
    // One bit for each column, 1 for the first row and 2 for the second. Both are forced here, so
    // the result is 1 + 2 = 3 although the caller never set the flags.
    EXPECT_EQ(dlg.m_nHiddenColumns, 3);
}

TEST_F(ChoosersDialogs, ClassChooserOfAMiniChampionshipAbove)
{
    // The document kind has to be set before the dialog is created, since it decides which columns
    // are forced.
    doc->SetDocKind(DOC_KIND_MINI_CHAMPIONSHIP);
    CItemList chosen;
    chosen.AddString(QStringLiteral("Damen"));
    CClassesDlg dlg(doc.get());
    dlg.m_pClassList = &chosen;
    // Bit 1 stands for the first row only, so that row starts ticked (hidden) and the second one
    // clear.
    dlg.m_nHiddenColumns = 1;
    ASSERT_TRUE(dlg.Create());
    auto* columns = qobject_cast<CRepColorListCtrl*>(dlg.GetDlgItem(IDC_CHOOSER_COLUMNS));
    ASSERT_TRUE(columns);
    // Not at its first level: nothing is forced.
    EXPECT_EQ(dlg.ForcedColumns(), 0);
    EXPECT_TRUE(columns->GetCheck(0));
    EXPECT_FALSE(columns->GetCheck(1));
    // The two ticks are swapped, which would mean 2 instead of 1. A Cancel that still wrote the
    // flags back would therefore be noticed below.
    columns->SetCheck(0, false);
    columns->SetCheck(1, true);
    // Cancel leaves the caller's list and flags as they were.
    dlg.SendNotify(IDCANCEL, BN_CLICKED);
    EXPECT_EQ(chosen.GetCount(), 1);
    EXPECT_EQ(dlg.m_nHiddenColumns, 1);
}

// --- Competition chooser -------------------------------------------------------------

TEST_F(ChoosersDialogs, CompetitionChooser)
{
    Competitions();
    CItemList chosen;
    // Lines for single competitions carry a leading tab in the caller's list, both going in and
    // coming out.
    chosen.AddString(QStringLiteral("\tHerren A Einzel (Vorrunde Gruppe 1)"));
    chosen.AddString(QStringLiteral("\tHerren A Einzel (Vorrunde Gruppe 2)"));
    CCompetitionsDlg dlg(doc.get());
    dlg.m_pCompList = &chosen;
    dlg.m_strTitle = QStringLiteral("Spielplan");
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Spielplan - Wettbewerbe selektieren"));
    auto* list = dlg.GetDlgItem<QListWidget>(IDC_CHOOSER_COMPS);
    EXPECT_EQ(list->count(), 7);
    // Only the two parts were passed in. The group line above them is selected as well because all
    // of its parts are.
    EXPECT_EQ(SelectedTexts(list), (QStringList{"Herren A Einzel (Vorrunde)", "Herren A Einzel (Vorrunde Gruppe 1)",
                                                "Herren A Einzel (Vorrunde Gruppe 2)"}));

    // A quick selection replaces what was selected: the singles lines chosen before are dropped,
    // and both doubles are picked by type.
    Click(dlg, 1115);  // "Nur Doppel"
    EXPECT_EQ(SelectedTexts(list), (QStringList{"Damen Doppel", "Herren A Doppel"}));

    // Clicking the group line selects it with its parts only.
    const int group = dlg.Lines().Items().indexOf(
        CCommonCompList::Item{CCommonCompList::Item::GroupItem, QStringLiteral("Herren A Einzel (Vorrunde)"), 2});
    ASSERT_GE(group, 0);
    // A widget gets the keyboard focus only in an active window, so the dialog is shown and
    // activated before setFocus().
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    // visualItemRect() answers in viewport coordinates, which is why the click goes to the
    // viewport and not to the list itself.
    QRect rect = list->visualItemRect(list->item(group));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_EQ(SelectedTexts(list), (QStringList{"Herren A Einzel (Vorrunde)", "Herren A Einzel (Vorrunde Gruppe 1)",
                                                "Herren A Einzel (Vorrunde Gruppe 2)"}));
    dlg.SendNotify(IDOK, BN_CLICKED);
    // Three lines are selected but two come back: the group line is a handle for its parts and is
    // never returned itself.
    ASSERT_EQ(chosen.GetCount(), 2);
    EXPECT_EQ(chosen.GetText(1), QStringLiteral("\tHerren A Einzel (Vorrunde Gruppe 2)"));
    EXPECT_EQ(chosen.GetItemData(1), 1002u);
}

TEST_F(ChoosersDialogs, QuickSelectionsOnlyInIndividualTournaments)
{
    Competitions();
    // The tournament kind must be changed before the dialog is created, as the state of the quick
    // selection buttons depends on it.
    SetKind(TOURNEY_KIND_TEAM);
    CItemList chosen;
    CCompetitionsDlg dlg(doc.get());
    dlg.m_pCompList = &chosen;
    // In this mode the lines are common names, so the three Herren A Einzel competitions fold into
    // one: 6 - 2 = 4 lines.
    dlg.m_nListMode = zor::choosers::CCompChooserList::CommonNamesWithFollowUps;
    ASSERT_TRUE(dlg.Create());
    for (int id : {1114, 1115, 1116})
        EXPECT_FALSE(dlg.GetDlgItem(id)->isEnabled()) << id;
    auto* list = dlg.GetDlgItem<QListWidget>(IDC_CHOOSER_COMPS);
    EXPECT_EQ(list->count(), 4);  // "Herren A Einzel" once
    // The caller's list is empty, yet all lines start selected here.
    EXPECT_EQ(SelectedTexts(list).size(), 4);
}

// --- Swiss-system pages --------------------------------------------------------------

namespace {

// A draw options page that records what the Swiss page tells it.
class FakeDrawPage : public COptionsPage, public ISwissRulesPeer
{
public:
    // Any existing dialog template will do, because the tests look at the recorded calls and not
    // at the controls of this page.
    FakeDrawPage(CZorDoc* doc, COptionsDlg* sheet) : COptionsPage(IDD_OPTIONS_EXTENDED_PAGE, doc, sheet) {}
    void SelectRules(int code) override { calls << QStringLiteral("rules %1").arg(code); }
    void SetAutoDraw(bool automatic) override { calls << QStringLiteral("auto %1").arg(automatic ? 1 : 0); }
    // Calls in the order they arrive, as text such as "rules 2048" or "auto 0", so one comparison
    // checks both the values and their sequence.
    QStringList calls;
};

// Adds the options pages to the classes of the chooser fixture. The recording page takes the place
// of the draw page, so what the Swiss page sends to its peer can be read back.
class SwissPages : public ChoosersDialogs
{
protected:
    void SetUp() override
    {
        ChoosersDialogs::SetUp();
        // The program member is already constructed when SetUp() runs, so the registrations have
        // somewhere to go. They must precede the creation of any options sheet, which takes its
        // pages from the registry.
        RegisterSwissOptionsPages();
        zor::shell::RegisterOptionsPage(kDrawOptionsTab, zor::shell::kAnyOtherKind,
                                        [](CZorDoc* d, COptionsDlg* s) { return new FakeDrawPage(d, s); });
    }

    // The pages registered above end with the test's own program.
    zor::CProgram program;
};

}  // namespace

TEST_F(SwissPages, MkttOnTheIndividualPageAndTheDrawPageInStep)
{
    COptionsDlg sheet(doc.get());
    sheet.m_nStartPage = kOptionsTab;
    ASSERT_TRUE(sheet.Create());
    // The cast also checks which class the sheet picked: a team page or no page at all gives null
    // and ends the test at the assertion.
    auto* page = dynamic_cast<CIndivSwitzerPage*>(sheet.GetPage(kOptionsTab));
    auto* draw = dynamic_cast<FakeDrawPage*>(sheet.GetPage(kDrawOptionsTab));
    ASSERT_TRUE(page && draw);
    EXPECT_EQ(page->InitialRuleWord(), 1061);
    EXPECT_FALSE(page->GetDlgItem(IDC_SWISS_BUCHHOLZ)->isEnabled());

    Click(*page, IDC_SWISS_MKTT);
    Click(*page, IDC_SWISS_DRAW_CHECK);
    // Each click reaches the draw page at once, before OK, and in the order of the clicks. The
    // family is passed as its code, the check box as 0 because it was ticked before.
    EXPECT_EQ(draw->calls, (QStringList{"rules 2048", "auto 0"}));
    // The MKTT family dictates its seeding, so the box is ticked and locked.
    EXPECT_TRUE(page->IsDlgButtonChecked(IDC_SWISS_SEED_MKTT));
    EXPECT_FALSE(page->GetDlgItem(IDC_SWISS_SEED_MKTT)->isEnabled());

    // The draw page chooses a family here.
    page->SelectRules(kFamilyUserDefined);
    EXPECT_TRUE(page->IsDlgButtonChecked(IDC_SWISS_USER));
    EXPECT_TRUE(page->GetDlgItem(IDC_SWISS_1547)->isEnabled());
    // Unchecking the set difference clears what depends on it.
    Click(*page, IDC_SWISS_1547);
    for (int box : {IDC_SWISS_1548, IDC_SWISS_1549, IDC_SWISS_1550}) {
        EXPECT_FALSE(page->IsDlgButtonChecked(box)) << box;
        EXPECT_FALSE(page->GetDlgItem(box)->isEnabled()) << box;
    }
    // Both earlier changes are taken back from the peer's side: the family returns to MKTT, and
    // automatic drawing, switched off by the click above, is on again.
    page->SelectRules(kFamilyMktt);
    page->SetAutoDraw(true);
    EXPECT_EQ(page->RuleWord(), 0x884B);

    // OK stores the word in three places: the document, the settings, where it is kept beyond this
    // tournament, and a hint on the sheet that the rules changed.
    sheet.SendNotify(IDOK, BN_CLICKED);
    EXPECT_EQ(doc->GetSwitzerRules(), 0x884B);
    // Masked with the whole constant, so further bits in the pending hint do no harm but a partly
    // set one fails.
    EXPECT_EQ(sheet.PendingHint & kRulesChangedHint, kRulesChangedHint);
    CRegistry reg;
    EXPECT_EQ(reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("SwitzerSystemRules"), 0), 0x884Bu);
}

TEST_F(SwissPages, OnlyTheTableAssignmentChanged)
{
    COptionsDlg sheet(doc.get());
    ASSERT_TRUE(sheet.Create());
    auto* page = dynamic_cast<CSwitzerPage*>(sheet.GetPage(kOptionsTab));
    ASSERT_TRUE(page);
    Click(*page, IDC_SWISS_TABLE_ORDER);
    sheet.SendNotify(IDOK, BN_CLICKED);
    CRegistry reg;
    // The default of 7 tells a stored 0 from a missing value: 0 here means the setting was really
    // written.
    EXPECT_EQ(reg.GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("SwitzerRandomTable"), 7), 0u);
    // Here the 7 is the default coming back, so no rule word was stored. Changing only the table
    // assignment must leave the rules and their hint alone.
    EXPECT_EQ(reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("SwitzerSystemRules"), 7), 7u);
    EXPECT_EQ(sheet.PendingHint & kRulesChangedHint, 0);
}

TEST_F(SwissPages, TeamTournamentsGetTheTeamPage)
{
    // The page class is chosen by tournament kind, so the kind is set before the sheet exists.
    SetKind(TOURNEY_KIND_TEAM);
    COptionsDlg sheet(doc.get());
    ASSERT_TRUE(sheet.Create());
    auto* page = dynamic_cast<CTeamSwitzerPage*>(sheet.GetPage(kOptionsTab));
    ASSERT_TRUE(page);
    Click(*page, IDC_SWISS_MKTT);
    // The individual page gives 0x884B for the same family; the team page adds 0x3000 to it.
    EXPECT_EQ(page->RuleWord(), 0xB84B);
    // Unchecking the game difference closes the levels below it.
    page->SelectRules(kFamilyUserDefined);
    Click(*page, IDC_SWISS_GAME_DIFF);
    for (int box : {IDC_SWISS_GAMES_WON, IDC_SWISS_1547, IDC_SWISS_1548})
        EXPECT_FALSE(page->IsDlgButtonChecked(box)) << box;
    // Only the bits of the game difference and the levels below it are gone. Seeding and both
    // Buchholz ratings stay in the word.
    EXPECT_EQ(page->RuleWord(), kFamilyUserDefined | kSeedByMktt | SWISS_RULE_BUCHHOLZ | SWISS_RULE_FINE_BUCHHOLZ);
}

// --- TTR ranges ---------------------------------------------------------------------

namespace {

// The dialog saves into the settings store, so that is reset before and after each test; otherwise
// ranges saved by one test would show up in the next.
class TtrDialog : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }
    // Gives "-" for a value that does not exist, which keeps it apart from one stored with an
    // empty text. Stored ranges have the form "1200;max".
    QString Stored(const char* shortName, const char* name)
    {
        zor::RegValue v;
        return zor::RegStore::Hive(zor::RegHive::LocalMachine)
                           .QueryValue(zor::ttr::CTtrRangeTable::ClassesKey(QString::fromUtf8(shortName)),
                                       QString::fromUtf8(name), v) == ERROR_SUCCESS
                   ? v.text
                   : QStringLiteral("-");
    }
    // Answers the message boxes from a script. An answer has to be queued before the call that
    // raises the box.
    zortest::ScriptedUiPort ui;
};

}  // namespace

TEST_F(TtrDialog, EditSaveSwitchAndDelete)
{
    CTTRConfigDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_GT(dlg.GetDlgItem<QComboBox>(IDC_TTR_RULESET)->count(), 10);
    // Nothing has been changed and no rule set chosen yet, so there is nothing to save or delete.
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_TTR_DELETE)->isEnabled());

    dlg.ChooseFederation(QStringLiteral("Badischer Tischtennis-Verband"));
    EXPECT_EQ(dlg.Table().ShortName(), QStringLiteral("BaTTV"));
    EXPECT_EQ(dlg.List().GetItemCount(), 1);  // the empty row only
    // The text is name, lower and upper bound separated by tabs. The abbreviation "ma" is
    // completed to "max", and filling the empty row adds a new empty one below, which the next
    // entry uses.
    ASSERT_TRUE(dlg.EnterRow(0, QStringLiteral("Herren A\t1200\tma")));
    // An empty lower bound is taken as 0.
    ASSERT_TRUE(dlg.EnterRow(1, QStringLiteral("Damen\t\t1400")));
    ui.Answer(IDOK, Expect::Id(IDS_TTR_MIN_NOT_BELOW));
    // Equal bounds are refused too: the minimum must be strictly below the maximum.
    EXPECT_FALSE(dlg.EnterRow(2, QStringLiteral("Jugend\t1500\t1500")));
    ui.Answer(IDOK, Expect::Id(IDS_TTR_CLASS_TWICE));
    // Class names are compared without regard to case, so "damen" collides with "Damen".
    EXPECT_FALSE(dlg.EnterRow(2, QStringLiteral("damen\t100\t200")));
    // Two accepted rows and the empty one. The refused entries left nothing behind.
    EXPECT_EQ(dlg.List().GetItemCount(), 3);
    EXPECT_EQ(dlg.List().GetItemText(0, 2), QStringLiteral("max"));
    EXPECT_EQ(dlg.List().GetItemText(1, 1), QStringLiteral("0"));
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());

    Click(dlg, IDOK);
    EXPECT_TRUE(dlg.isVisible() || !dlg.result());  // stays open
    EXPECT_EQ(Stored("BaTTV", "Herren A"), QStringLiteral("1200;max"));
    EXPECT_EQ(Stored("BaTTV", "Damen"), QStringLiteral("0;1400"));
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_TTR_DELETE)->isEnabled()) << "a save disables the delete button too";

    // Deleting a row asks; switching with unsaved changes asks to save them first.
    ui.Answer(IDYES, Expect::Id(IDS_TTR_DELETE_RANGE));
    // The row disappears from the list at once and Damen moves up to row 0, but the stored value
    // stays until the next save.
    dlg.DeleteRow(0);
    EXPECT_EQ(dlg.List().GetItemText(0, 0), QStringLiteral("Damen"));
    ui.Answer(IDYES, Expect::Id(IDS_TTR_SAVE_CHANGES));
    dlg.ChooseFederation(QStringLiteral("Bayerischer Tischtennis-Verband"));
    // The question names the federation being left, whose changes are at stake, not the one just
    // chosen.
    EXPECT_TRUE(ui.Texts().last().contains(QStringLiteral("'Badischer Tischtennis-Verband'")));
    // Saving also removes the values of deleted rows; writing only the rows still listed would
    // leave Herren A behind.
    EXPECT_EQ(Stored("BaTTV", "Herren A"), QStringLiteral("-"));

    // Deleting all asks nothing; choosing a rule set with ranges enables it.
    dlg.ChooseFederation(QStringLiteral("Badischer Tischtennis-Verband"));
    // Read back from the store: Damen and the empty row.
    ASSERT_EQ(dlg.List().GetItemCount(), 2);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_TTR_DELETE)->isEnabled());
    // The number of boxes so far. It must not grow when all ranges are deleted, which takes effect
    // in the store immediately and without a save.
    const int boxes = int(ui.Texts().size());
    Click(dlg, 1320);
    EXPECT_EQ(int(ui.Texts().size()), boxes) << "no question";
    EXPECT_EQ(Stored("BaTTV", "Damen"), QStringLiteral("-"));
    EXPECT_EQ(dlg.List().GetItemCount(), 1);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_TTR_DELETE)->isEnabled());
}

// --- Pictures -------------------------------------------------------------------------

namespace {

// Shows the window and grabs its picture. Without the environment variable nothing is written, but
// the grab must still succeed, so the test is useful in an ordinary run as well.
void Save(QWidget& w, const char* name)
{
    w.show();
    QApplication::setActiveWindow(&w);
    // The window has to be exposed and its pending events handled before grab(), else the picture
    // could show an unfinished layout.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    const QPixmap picture = w.grab();
    EXPECT_FALSE(picture.isNull());
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        // The directory is not created here; if it does not exist, save() fails and so does the
        // test.
        EXPECT_TRUE(picture.save(QDir(dir).filePath(QString::fromUtf8(name))));
    }
}

// Shown controls inside the window.
void ExpectTidy(const QWidget& dlg, const char* name)
{
    // A child's geometry is relative to its parent, so the area starts at 0,0 and only direct
    // children are compared with it.
    const QRect area(QPoint(0, 0), dlg.size());
    for (const QWidget* w : dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) {
            // The check runs before the window is shown, when isVisible() would be false for all
            // children. isHidden() is true only for controls hidden on purpose.
            EXPECT_TRUE(area.contains(w->geometry())) << name << ": " << zor::GetWindowText(w).toStdString();
        }
}

// Derives from the Swiss fixture because its pictures need the registered options pages; the
// classes and competitions come along from the chooser fixture.
class Pictures : public SwissPages
{};

}  // namespace

TEST_F(Pictures, Choosers)
{
    Competitions();
    CItemList classes;
    classes.AddString(QStringLiteral("Herren A"));
    CClassesDlg classDlg(doc.get());
    classDlg.m_pClassList = &classes;
    ASSERT_TRUE(classDlg.Create());
    ExpectTidy(classDlg, "classes");
    Save(classDlg, "chooser-classes.png");

    CItemList comps;
    comps.AddString(QStringLiteral("Herren A Einzel"));
    CCompetitionsDlg compDlg(doc.get());
    compDlg.m_pCompList = &comps;
    ASSERT_TRUE(compDlg.Create());
    ExpectTidy(compDlg, "competitions");
    Save(compDlg, "chooser-competitions.png");
}

TEST_F(Pictures, SwissPages)
{
    COptionsDlg indiv(doc.get());
    indiv.m_nStartPage = kOptionsTab;
    ASSERT_TRUE(indiv.Create());
    ExpectTidy(*indiv.GetPage(kOptionsTab), "individual page");
    Save(indiv, "swiss-individual.png");
    // The sheet is still open, so the second picture shows the same page with the user-defined
    // boxes enabled.
    dynamic_cast<CSwitzerPage*>(indiv.GetPage(kOptionsTab))->SelectRules(kFamilyUserDefined);
    Save(indiv, "swiss-individual-user.png");

    // The new kind affects the sheet created next; the individual one already has its pages.
    SetKind(TOURNEY_KIND_TEAM);
    COptionsDlg team(doc.get());
    team.m_nStartPage = kOptionsTab;
    ASSERT_TRUE(team.Create());
    ExpectTidy(*team.GetPage(kOptionsTab), "team page");
    dynamic_cast<CSwitzerPage*>(team.GetPage(kOptionsTab))->SelectRules(kFamilyMktt);
    Save(team, "swiss-team.png");
}

TEST_F(Pictures, TtrRanges)
{
    CTTRConfigDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.ChooseFederation(QStringLiteral("Bayerischer Tischtennis-Verband"));
    // The rows are entered from 0 upwards because each filled row provides the empty one for the
    // next. Their ranges adjoin without overlap: 0 to 1499, 1500 to 1799, 1800 to max.
    dlg.EnterRow(0, QStringLiteral("Herren A\t1800\tmax"));
    dlg.EnterRow(1, QStringLiteral("Herren B\t1500\t1799"));
    dlg.EnterRow(2, QStringLiteral("Herren C\t0\t1499"));
    ExpectTidy(dlg, "ttr");
    Save(dlg, "ttr-ranges.png");
}
