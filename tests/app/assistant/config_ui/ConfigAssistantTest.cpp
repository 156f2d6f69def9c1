// The configuration assistant in the program window, driven by clicks and
// typed keys from the tournament view's button to the classes and
// competitions stored: the page list as groups are ticked and unticked, the
// general page's rules, the rule set kept when the user comes back, Cancel
// writing nothing. With ZOR_SCREENSHOT_DIR set, every page is pictured.

#include "ResourceIds.h"
#include "app/document/DocTestUtil.h"
#include "app/tournament/TourneyFixture.h"

#include "assistant/ConfigAssistantRequest.h"
#include "assistant/ui/ClassConfigPage.h"
#include "assistant/ui/ConfigAssDlg.h"
#include "competitions/config/TeamPlaySystemFiles.h"
#include "competitions/config/ui/CompConfigPage.h"
#include "shell/ui/MainFrame.h"
#include "tournament/ui/TourneyView.h"

#include "foundation/util/Registry.h"
#include "graphics/DocFormDef.h"
#include "port/StringTable.h"
#include "runtime/SystemErrors.h"
#include "stringids/assistant.h"
#include "stringids/common.h"
#include "strings/StringUtil.h"
#include "support/ProgramFixture.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"
#include "support/TournamentFile.h"
#include "ui/TabCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using assistant::CConfigAssDlg;

using zortest::u;

// Drives the assistant through real clicks and keys. The helpers refuse hidden or disabled
// controls, so a test can't take a step that a user couldn't take.
class ConfigAssistantTest : public zortest::ProgramFixture
{
protected:
    ConfigAssistantTest() : ProgramFixture(QSize(1100, 760)) {}

    // Writes a file of the given kind with its tournament data and then opens it in the program.
    // It holds no classes, which is the condition for the assistant's button to be shown.
    CZorDoc* openTournament(int kind = TOURNEY_KIND_INDIVIDUAL)
    {
        tourneytest::TourneyData data;
        data.kind = kind;
        return openFile(
            zortest::TournamentBuilder(QStringLiteral("Kreismeisterschaften.zorx")).Write([&](CZorDoc& prep) {
                tourneytest::WriteTourney(prep, data);
            }));
    }
    // The assistant as the program shows it: the tournament view's button is
    // clicked and drive runs on the dialog in place of the user.
    void runFromButton(CZorDoc* doc, std::function<void(CConfigAssDlg&)> drive)
    {
        // Returns nothing because the ASSERT macros of GoogleTest need a void function. A failed
        // one leaves this helper alone, and the test that called it goes on.
        auto* view = doc->GetView<CTourneyView>();
        ASSERT_NE(view, nullptr);
        auto* button = qobject_cast<QPushButton*>(view->Control(IDC_TF_ASSISTANT));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << "a file without classes offers the assistant";
        // The answer has to be in place before the click below, because the click returns only
        // when the dialog is over. The handler keeps its own copy of drive.
        port.AnswerDialogBy(QStringLiteral("CConfigAssDlg"), [this, drive](QVariantMap& data) {
            const auto r = zor::RequestFromWire<ConfigAssistantRequest>(data);
            CConfigAssDlg dlg(r.doc, frame);
            EXPECT_TRUE(dlg.Create());
            dlg.show();
            // Lets the dialog lay itself out first, since click relies on the visibility and the
            // size of the controls.
            QCoreApplication::processEvents();
            drive(dlg);
            QCoreApplication::processEvents();
            // The result goes back to the program as if the user had closed the dialog. After IDOK
            // the program stores the classes, after IDCANCEL it doesn't.
            return dlg.result();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    static void click(CDialog& page, int id)
    {
        QWidget* w = page.GetDlgItem(id);
        ASSERT_NE(w, nullptr) << id;
        ASSERT_TRUE(w->isVisible() && w->isEnabled()) << id;
        // Check boxes and radio buttons react on their mark and label, not on the empty space
        // beside them. A click in the middle of a wide box could miss, so it is aimed at the mark,
        // 6 pixels from the left edge.
        if (auto* box = qobject_cast<QAbstractButton*>(w); box && box->isCheckable())
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
        else
            QTest::mouseClick(w, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Selecting everything first makes the keys replace the old text. The keys go in one by one,
    // so the page reacts to each change as it does for a user.
    static void type(CDialog& page, int id, const char* text)
    {
        auto* edit = page.GetDlgItem<QLineEdit>(id);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, u(text));
        QCoreApplication::processEvents();
    }
    // Clicks the middle of a tab, counted among the tabs shown. The dialog may refuse the change,
    // so a test has to check the title or the selection afterwards.
    static void clickTab(CConfigAssDlg& dlg, int index)
    {
        CTabCtrl* tabs = dlg.Tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->GetItemRect(index).center());
        QCoreApplication::processEvents();
    }
    // The tabs show the pages reached so far, whereas pageTitles lists all the pages planned. On
    // "Erwachsene" in the first test that makes three tabs against five pages.
    static QStringList tabTexts(CConfigAssDlg& dlg)
    {
        QStringList texts;
        for (int i = 0; i < dlg.Tabs()->GetItemCount(); ++i)
            texts << dlg.Tabs()->GetItemText(i);
        return texts;
    }
    static QStringList pageTitles(CConfigAssDlg& dlg)
    {
        QStringList texts;
        for (unsigned id : dlg.PageList())
            texts << zor::LoadString(id);
        return texts;
    }
    // Asked for anew at each step, because Next, Back and a click on a tab put another page in its
    // place.
    static CDialog& page(CConfigAssDlg& dlg) { return *dlg.CurrentPage(); }
    static QString title(CConfigAssDlg& dlg) { return zor::LoadString(dlg.PageList().value(dlg.CurrentIndex())); }
    // Reads the stored records in the order of their IDs, so the expected lists also check the
    // order in which they were numbered.
    QStringList names(CZorDoc* doc, const char* table)
    {
        QStringList out;
        CDaoRecordset rs(doc->GetDatabase());
        rs.m_strSort = QStringLiteral("ID");
        rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(QLatin1String(table)));
        for (; !rs.IsEOF(); rs.MoveNext())
            out << rs.GetFieldValue(QStringLiteral("Name")).ToString();
        return out;
    }
};

TEST_F(ConfigAssistantTest, FromTheButtonToTheStoredClassesAndCompetitions)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    picture("assistant-button.png");
    runFromButton(doc, [this](CConfigAssDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), u("Konfigurations-Assistent"));
        EXPECT_EQ(title(dlg), u("Allgemein"));
        // The same button serves to the end: on the last page it carries the text "&Fertig
        // stellen", which is why this pointer is used again there.
        QWidget* next = dlg.GetDlgItem(IDC_CA_NEXT);
        EXPECT_FALSE(next->isEnabled()) << "no competition type yet";
        EXPECT_FALSE(dlg.GetDlgItem(IDC_CA_BACK)->isEnabled());
        // Asks for the state of the control relative to its page, so the answer doesn't depend on
        // whether the windows around it are shown.
        EXPECT_FALSE(page(dlg).GetDlgItem(IDC_CA_TEAM)->isVisibleTo(&page(dlg))) << "an individual tournament";
        click(page(dlg), IDC_CA_SINGLES);
        click(page(dlg), IDC_CA_DOUBLES);
        click(page(dlg), IDC_CA_MIXED);
        EXPECT_TRUE(next->isEnabled());
        // The first table is 1, so 0 makes an empty range and switches the button off. The 16
        // typed next is the number of tables found in the file at the end.
        type(page(dlg), IDC_CA_LAST_TABLE, "0");
        EXPECT_FALSE(next->isEnabled()) << "last table below the first";
        type(page(dlg), IDC_CA_LAST_TABLE, "16");
        EXPECT_TRUE(next->isEnabled());
        picture(&dlg, "assistant-general.png");
        click(dlg, IDC_CA_NEXT);

        EXPECT_EQ(title(dlg), u("Altersklassen"));
        EXPECT_FALSE(next->isEnabled()) << "no age group yet";
        click(page(dlg), IDC_CA_GROUP_ADULTS);
        click(page(dlg), IDC_CA_GROUP_SENIORS);
        // The sex boxes of a group appear when the group is ticked; youth was not ticked, so its
        // boxes stay hidden.
        EXPECT_TRUE(page(dlg).GetDlgItem(IDC_CA_GROUP_ADULTS_M)->isVisible());
        EXPECT_FALSE(page(dlg).GetDlgItem(IDC_CA_GROUP_YOUTH_M)->isVisible());
        picture(&dlg, "assistant-agegroups.png");
        click(dlg, IDC_CA_NEXT);

        // The pages of the groups ticked joined the list with Next, between the group page and the
        // competitions.
        EXPECT_EQ(pageTitles(dlg),
                  (QStringList{u("Allgemein"), u("Altersklassen"), u("Erwachsene"), u("Senioren"), u("Wettbewerbe")}));
        EXPECT_EQ(title(dlg), u("Erwachsene"));
        EXPECT_EQ(tabTexts(dlg), (QStringList{u("Allgemein"), u("Altersklassen"), u("Erwachsene")}));
        auto* classes = page(dlg).GetDlgItem<QComboBox>(IDC_CA_CLASS_FORMAT);
        // The entries are samples made from the real templates with both group words and the first
        // row, A.
        EXPECT_EQ(classes->currentText(), u("Damen/Herren A"));
        auto* comps = page(dlg).GetDlgItem<QComboBox>(IDC_CA_COMP_FORMAT);
        EXPECT_EQ(comps->itemText(1), u("Damen/Herren A-Klasse Einzel"));
        // A line keeps one sex; "Gemischt" stands for both in one class.
        CDialog& adults = page(dlg);
        EXPECT_FALSE(adults.GetDlgItem(IDC_CA_ROW_4_M)->isVisible()) << "E is not chosen";
        // E is off by default and has to be ticked first, because its sex boxes are hidden until
        // then and click would refuse them.
        click(adults, IDC_CA_ROW_4);
        click(adults, IDC_CA_ROW_4_M);  // E had men only: women come on
        EXPECT_FALSE(adults.IsDlgButtonChecked(IDC_CA_ROW_4_M));
        EXPECT_TRUE(adults.IsDlgButtonChecked(IDC_CA_ROW_4_F));
        click(adults, IDC_CA_ROW_4_F);  // unticking women while men are off ticks men again
        EXPECT_TRUE(adults.IsDlgButtonChecked(IDC_CA_ROW_4_M));
        EXPECT_FALSE(adults.IsDlgButtonChecked(IDC_CA_ROW_4_F));
        EXPECT_FALSE(adults.IsDlgButtonChecked(IDC_CA_ROW_4_B));
        // "Gemischt" excludes the other two: ticking it clears men and women, and unticking it
        // brings both back, not the one ticked before.
        click(adults, IDC_CA_ROW_4_B);
        EXPECT_FALSE(adults.IsDlgButtonChecked(IDC_CA_ROW_4_M) || adults.IsDlgButtonChecked(IDC_CA_ROW_4_F));
        click(adults, IDC_CA_ROW_4_B);
        EXPECT_TRUE(adults.IsDlgButtonChecked(IDC_CA_ROW_4_M) && adults.IsDlgButtonChecked(IDC_CA_ROW_4_F));
        // Only A and B.
        click(page(dlg), IDC_CA_ROW_2);
        // Rows 2, 3 and 4 are C, D and E. E goes off as well because it was ticked above for the
        // sex rules.
        click(page(dlg), IDC_CA_ROW_3);
        click(page(dlg), IDC_CA_ROW_4);
        picture(&dlg, "assistant-adults.png");
        click(dlg, IDC_CA_NEXT);

        EXPECT_EQ(title(dlg), u("Senioren"));
        // Only 40: untick 50, 60, 70 (rows 2, 4, 6).
        click(page(dlg), IDC_CA_ROW_2);
        click(page(dlg), IDC_CA_ROW_4);
        click(page(dlg), IDC_CA_ROW_6);
        // Women of 40 only.
        click(page(dlg), IDC_CA_ROW_0_M);
        // Both sexes were ticked for 40, so taking the men off leaves the women and doesn't switch
        // over to another box.
        EXPECT_FALSE(page(dlg).IsDlgButtonChecked(IDC_CA_ROW_0_M));
        picture(&dlg, "assistant-seniors.png");
        click(dlg, IDC_CA_NEXT);

        EXPECT_EQ(title(dlg), u("Wettbewerbe"));
        // On the last page each planned page has been reached, so the tabs and the page list
        // agree.
        EXPECT_EQ(tabTexts(dlg), pageTitles(dlg));
        auto* finish = qobject_cast<QPushButton*>(next);
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(finish->text(), u("&Fertig stellen"));
        EXPECT_TRUE(finish->isEnabled());
        EXPECT_TRUE(page(dlg).GetDlgItem(IDC_CC_SYSTEM_2)->isEnabled()) << "mixed is generated";
        picture(&dlg, "assistant-competitions.png");
        click(dlg, IDC_CA_NEXT);
        EXPECT_EQ(dlg.result(), IDOK);
    });
    // The click on the button returned after the program had stored everything, so the file can be
    // read at once.
    EXPECT_EQ(names(doc, "Classes"),
              (QStringList{u("Herren A"), u("Damen A"), u("Herren B"), u("Damen B"), u("Seniorinnen 40")}));
    // The rows A and B give five competitions each and the women of 40 two more, twelve in all.
    // There is no mixed competition for the seniors because men of 40 were taken off.
    EXPECT_EQ(names(doc, "Competitions"),
              (QStringList{u("Herren A Einzel"), u("Herren A Doppel"), u("Damen A Einzel"), u("Damen A Doppel"),
                           u("Damen/Herren A Mixed"), u("Herren B Einzel"), u("Herren B Doppel"), u("Damen B Einzel"),
                           u("Damen B Doppel"), u("Damen/Herren B Mixed"), u("Seniorinnen 40 Einzel"),
                           u("Seniorinnen 40 Doppel")}));
    EXPECT_EQ(zordoctest::CountRows(doc->GetDatabase(), "Tables"), 16);
    auto* view = doc->GetView<CTourneyView>();
    EXPECT_FALSE(view->Control(IDC_TF_ASSISTANT)->isVisible()) << "the file has classes now";
    picture("assistant-done.png");
}

TEST_F(ConfigAssistantTest, GroupsAddPagesOnNextAndUntickingRemovesThemAtOnce)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    // Compared again after the Cancel at the end, to show that neither the pages added nor those
    // removed left a class behind.
    const QStringList before = names(doc, "Classes");
    runFromButton(doc, [this](CConfigAssDlg& dlg) {
        click(page(dlg), IDC_CA_SINGLES);
        click(dlg, IDC_CA_NEXT);
        click(page(dlg), IDC_CA_GROUP_YOUTH);
        click(page(dlg), IDC_CA_GROUP_MINIS);
        click(dlg, IDC_CA_NEXT);
        EXPECT_EQ(pageTitles(dlg),
                  (QStringList{u("Allgemein"), u("Altersklassen"), u("Nachwuchs"), u("Minis"), u("Wettbewerbe")}));
        auto* youth = dynamic_cast<assistant::CClassConfigPage*>(dlg.CurrentPage());
        ASSERT_NE(youth, nullptr);
        EXPECT_TRUE(youth->IsDlgButtonChecked(IDC_CA_ROW_0)) << "19 is a default row";
        EXPECT_FALSE(youth->IsDlgButtonChecked(IDC_CA_ROW_1));
        // "Jungen/Mädchen bis 19", chosen by keys, is stored when the page is left.
        auto* classes = youth->GetDlgItem<QComboBox>(IDC_CA_CLASS_FORMAT);
        classes->setFocus();
        // One step down from the default, format 1, comes format 3. So the setting stores the
        // number of the template and not its place in the list, and 3 stands for template 10103.
        QTest::keyClick(classes, Qt::Key_Down);
        EXPECT_EQ(classes->currentText(), u("Jungen/Mädchen bis 19"));
        picture(&dlg, "assistant-youth.png");
        click(dlg, IDC_CA_NEXT);
        CRegistry reg;
        EXPECT_EQ(int(reg.GetProfileInt(u("Formats"), u("YouthClasses"), -1)), 3);
        // The -1 is the fallback given to the call and shows that the value is missing: a page
        // left with its competition format unchanged must not write it.
        EXPECT_EQ(int(reg.GetProfileInt(u("Formats"), u("YouthCompetitions"), -1)), -1) << "unchanged: nothing written";
        EXPECT_EQ(dlg.State().groups[assistant::kYouth].classTemplate, 10103u);
        EXPECT_EQ(title(dlg), u("Minis"));
        picture(&dlg, "assistant-minis.png");
        // Back to the groups by tab; unticking minis removes its tab at once.
        clickTab(dlg, 1);
        EXPECT_EQ(title(dlg), u("Altersklassen"));
        // Unticking changes the page list and the tabs at once, without Next. The current page
        // lies before the removed one and must stay in view.
        click(page(dlg), IDC_CA_GROUP_MINIS);
        EXPECT_EQ(pageTitles(dlg), (QStringList{u("Allgemein"), u("Altersklassen"), u("Nachwuchs"), u("Wettbewerbe")}));
        EXPECT_FALSE(tabTexts(dlg).contains(u("Minis")));
        EXPECT_EQ(title(dlg), u("Altersklassen")) << "the groups page stays";
        // The last group goes: "Wettbewerbe" with it, "&Weiter" off.
        click(page(dlg), IDC_CA_GROUP_YOUTH);
        // Without a group there is nothing to configure, so the competitions page goes too and the
        // list is back to its first two pages.
        EXPECT_EQ(tabTexts(dlg), (QStringList{u("Allgemein"), u("Altersklassen")}));
        EXPECT_EQ(pageTitles(dlg), (QStringList{u("Allgemein"), u("Altersklassen")}));
        EXPECT_FALSE(dlg.GetDlgItem(IDC_CA_NEXT)->isEnabled());
        click(dlg, IDCANCEL);
    });
    EXPECT_EQ(names(doc, "Classes"), before);
}

// A group ticked again starts from its default rows, whatever was chosen on its page before.
TEST_F(ConfigAssistantTest, AGroupTickedAgainStartsFromItsDefaultRows)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    runFromButton(doc, [](CConfigAssDlg& dlg) {
        // Reads the keys from the state of the dialog and not from the boxes, so it also works
        // while another page is shown.
        const auto chosen = [&dlg] {
            QStringList keys;
            for (const auto& row : dlg.State().groups[assistant::kSeniors].rows)
                if (row.chosen)
                    keys << row.key;
            return keys;
        };
        click(page(dlg), IDC_CA_SINGLES);
        click(dlg, IDC_CA_NEXT);
        click(page(dlg), IDC_CA_GROUP_SENIORS);
        click(dlg, IDC_CA_NEXT);
        ASSERT_EQ(title(dlg), u("Senioren"));
        const QStringList defaults = chosen();
        EXPECT_EQ(defaults, (QStringList{u("40"), u("50"), u("60"), u("70")}));
        click(page(dlg), IDC_CA_ROW_0);  // 40 off
        click(page(dlg), IDC_CA_ROW_1);  // 45 on
        clickTab(dlg, 1);
        // Shows that leaving the page alone keeps the choice. The reset checked below can then
        // come only from unticking and ticking the group.
        EXPECT_EQ(chosen(), (QStringList{u("45"), u("50"), u("60"), u("70")})) << "kept while the group stays";
        click(page(dlg), IDC_CA_GROUP_SENIORS);
        click(page(dlg), IDC_CA_GROUP_SENIORS);
        EXPECT_EQ(chosen(), defaults);
        click(dlg, IDCANCEL);
    });
}

TEST_F(ConfigAssistantTest, GeneralPageRulesAndTheRuleSetKeptOnReturn)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The rule sets offered come from this list: a heading line, then name, code and structure.
    // The file, the setting that points to it and the default are written before the assistant
    // opens.
    const QString feds = tmp.path() + QStringLiteral("/federations.csv");
    zor::WriteTextFileLines(
        feds, {"Verband;Kürzel;Struktur", "Norddeutscher Verband;NdTTV;2", "Westdeutscher Verband;WTTV;2"});
    zordoctest::SetMachineString(QString(), "FederationList", feds);
    zordoctest::SetProfileString("Settings", "DefaultWO", u("NdTTV"));
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    runFromButton(doc, [this](CConfigAssDlg& dlg) {
        auto* rules = page(dlg).GetDlgItem<QComboBox>(IDC_CA_RULESET);
        // The setting holds the code NdTTV, while the page shows the name that belongs to it.
        EXPECT_EQ(rules->currentText(), u("Norddeutscher Verband"));
        // Without a competition type no other tab is taken.
        click(page(dlg), IDC_CA_SINGLES);
        // Going on once creates a second tab, which is needed to show below that the dialog
        // refuses it when no competition type is ticked.
        click(dlg, IDC_CA_NEXT);
        clickTab(dlg, 0);
        click(page(dlg), IDC_CA_SINGLES);
        EXPECT_FALSE(dlg.GetDlgItem(IDC_CA_NEXT)->isEnabled());
        clickTab(dlg, 1);
        EXPECT_EQ(title(dlg), u("Allgemein"));
        // A refused change must put the tab selection back too, or the tabs would point to another
        // page than the one shown.
        EXPECT_EQ(dlg.Tabs()->GetCurSel(), 0);
        click(page(dlg), IDC_CA_DOUBLES);
        click(page(dlg), IDC_CA_MIXED);
        // "Weiblich" unticks and disables "Mixed"; "Beide" enables it again, unticked.
        click(page(dlg), IDC_CA_SEX_FEMALE);
        EXPECT_FALSE(page(dlg).IsDlgButtonChecked(IDC_CA_MIXED));
        EXPECT_FALSE(page(dlg).GetDlgItem(IDC_CA_MIXED)->isEnabled());
        click(page(dlg), IDC_CA_SEX_BOTH);
        EXPECT_TRUE(page(dlg).GetDlgItem(IDC_CA_MIXED)->isEnabled());
        EXPECT_FALSE(page(dlg).IsDlgButtonChecked(IDC_CA_MIXED));
        // The Q-TTR row shows with the TTR regard.
        const bool regard = page(dlg).IsDlgButtonChecked(IDC_CA_REGARD_TTR) != 0;
        EXPECT_EQ(page(dlg).GetDlgItem(IDC_CA_QTTR_BROWSE)->isVisible(), regard);
        click(page(dlg), IDC_CA_REGARD_TTR);
        EXPECT_EQ(page(dlg).GetDlgItem(IDC_CA_QTTR_BROWSE)->isVisible(), !regard);
        // Another rule set, chosen by keys, is what the page shows on return.
        rules = page(dlg).GetDlgItem<QComboBox>(IDC_CA_RULESET);
        rules->setFocus();
        QTest::keyClick(rules, Qt::Key_Down);
        QCoreApplication::processEvents();
        EXPECT_EQ(rules->currentText(), u("Westdeutscher Verband"));
        click(dlg, IDC_CA_NEXT);
        // Next stores the code of the rule set, not the name shown. On the way back the page has
        // to find the name again from this code and not from the default setting.
        EXPECT_EQ(dlg.State().ruleSet, u("WTTV"));
        click(dlg, IDC_CA_BACK);
        rules = page(dlg).GetDlgItem<QComboBox>(IDC_CA_RULESET);
        EXPECT_EQ(rules->currentText(), u("Westdeutscher Verband"));
        click(dlg, IDCANCEL);
    });
}

TEST_F(ConfigAssistantTest, TeamTournamentOffersTheTeamPageAndHidesMinis)
{
    CZorDoc* doc = openTournament(TOURNEY_KIND_TEAM);
    ASSERT_NE(doc, nullptr);
    const QStringList tablesBefore = names(doc, "Classes");
    runFromButton(doc, [this](CConfigAssDlg& dlg) {
        CDialog& general = page(dlg);
        // The kind of the file decides: team is ticked at the start and the individual types are
        // disabled, so Next works without any tick.
        EXPECT_TRUE(general.IsDlgButtonChecked(IDC_CA_TEAM));
        EXPECT_FALSE(general.GetDlgItem(IDC_CA_SINGLES)->isEnabled());
        EXPECT_TRUE(general.GetDlgItem(IDC_CA_TPM)->isVisible());
        // A team tournament needs one certificate form, so the first field changes its label and
        // the second is hidden.
        EXPECT_EQ(general.GetDlgItemText(IDC_CA_CERT1_LABEL), u("Mannschaft:"));
        EXPECT_TRUE(general.GetDlgItem(IDC_CA_CERT1_BROWSE)->isEnabled());
        EXPECT_FALSE(general.GetDlgItem(IDC_CA_CERT2)->isVisible());
        picture(&dlg, "assistant-general-team.png");
        click(dlg, IDC_CA_NEXT);
        // Minis get no team competition, so the group isn't offered here.
        EXPECT_FALSE(page(dlg).GetDlgItem(IDC_CA_GROUP_MINIS)->isVisible());
        click(page(dlg), IDC_CA_GROUP_JUNIORS);
        click(dlg, IDC_CA_NEXT);
        EXPECT_EQ(title(dlg), u("Junioren"));
        picture(&dlg, "assistant-juniors.png");
        click(dlg, IDC_CA_NEXT);
        // The cast tells the team page from the one for individual competitions, which has the
        // same title in the page list.
        EXPECT_NE(dynamic_cast<zor::compconf::CTeamCompConfigPage*>(dlg.CurrentPage()), nullptr);
        picture(&dlg, "assistant-competitions-team.png");
        click(dlg, IDCANCEL);
    });
    EXPECT_EQ(names(doc, "Classes"), tablesBefore);
}

// A new user: a data folder that does not exist yet when the program starts.
class NewUserAssistantTest : public ConfigAssistantTest
{
protected:
    // Runs before the program starts. The folder is removed because one left by an earlier run
    // would no longer be new, and the path points a level deeper, so its parent is missing as
    // well.
    void StartSettings() override
    {
        QDir(zortest::TempRoot() + u("/neu")).removeRecursively();
        zordoctest::SetProfileString("Settings", "ZorLocalPath", zortest::TempRoot() + u("/neu/Zor2020"));
    }
};

// A new user has the shipped certificate forms in his data folder: the assistant's dialog shows them,
// and the one chosen starts a form of his own, a whole form the printouts load.
TEST_F(NewUserAssistantTest, TheShippedCertificateFormsStartANewUsersForms)
{
    const QString local = CRegistry().GetProfileString(u("Settings"), u("ZorLocalPath"));
    const QDir dir(local);
    // The forms have to be in the folder before any assistant is opened. entryList sorts by name
    // by default, which gives the expected list a fixed order.
    ASSERT_EQ(dir.entryList({u("Template*")}, QDir::Files),
              (QStringList{u("TemplateQuittung.qit"), u("TemplateUrkundeDoppel.urk"), u("TemplateUrkundeEinzel.urk")}));
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    runFromButton(doc, [&](CConfigAssDlg& dlg) {
        CDialog& general = page(dlg);
        click(general, IDC_CA_SINGLES);
        // The answers are used in order: first the dialog that opens a form, then, because a
        // template was chosen, the one that asks for the name of the copy.
        port.AnswerFile(dir.filePath(u("TemplateUrkundeEinzel.urk")), zortest::Expect::Id(IDS_AS_OPEN_FORM));
        port.AnswerFile(dir.filePath(u("Vereinsmeister.urk")), zortest::Expect::Id(IDS_AS_CREATE_FORM));
        click(general, IDC_CA_CERT1_BROWSE);
        // Fails if one of the two dialogs didn't appear, which would mean the template itself was
        // taken.
        port.VerifyAllUsed();
        EXPECT_EQ(port.FileRequests().first().initialDir, local);
        EXPECT_EQ(general.GetDlgItemText(IDC_CA_CERT1),
                  doc->Files().GetRelFileName(dir.filePath(u("Vereinsmeister.urk"))));
        click(dlg, IDCANCEL);
    });
    // The assistant was cancelled, yet the form is there: the copy is made when the form is
    // chosen. Loading it and checking for A4 size shows that it is a whole form and not just a
    // file of that name.
    graphics::CDocFormDef form;
    ASSERT_EQ(form.Load(dir.filePath(u("Vereinsmeister.urk"))), graphics::CDocFormDef::kOk);
    EXPECT_EQ(form.GetFormSize(), QSize(graphics::CDocFormDef::kA4Width, graphics::CDocFormDef::kA4Height));
}

TEST_F(ConfigAssistantTest, ChosenFormsAndQttrListsAreCopiedFromTemplatesAndMustFitTheirFields)
{
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    const QDir dir(local.path());
    // Returns nothing so that ASSERT_TRUE can be used inside; a failure ends this lambda and not
    // the test.
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(u(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // A file that can't be opened reads as empty, so a missing copy fails the comparison of its
    // content.
    auto read = [&](const char* name) {
        QFile f(dir.filePath(u(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Only the first of these files counts as a template. The second begins in lower case, and the
    // one in "Anderswo" has the right name but lies outside the data folder itself.
    write("Template Einzel.urk", "template form");
    write("template klein.urk", "a form of its own");
    write("Alt.urk", "an older form");
    ASSERT_TRUE(dir.mkdir(u("Anderswo")));
    write("Anderswo/Template Einzel.urk", "a form elsewhere");
    zordoctest::SetProfileString("Settings", "ZorLocalPath", local.path());
    // With 300 letters in the name alone the path exceeds the limit of 255 characters. No such
    // file is created; the text is what is tested.
    const QString tooLong = dir.filePath(QString(300, u'x') + u(".urk"));

    // What the field shows after the choice: its earlier text, the path chosen, the name of the
    // copy, or nothing.
    enum class Shown { Before, Chosen, Saved, Empty };
    struct Case
    {
        const char* what;
        int browse;
        QString chosen;
        // Without a value no save dialog may appear. An empty string is different: the dialog is
        // expected and the user cancels it.
        std::optional<QString> saveAs;  // the save dialog is expected; empty cancels it
        zortest::Expect box;            // used when hasBox
        bool hasBox;
        Shown shown;
    };
    // The cases run one after another in the same dialog. A copy that is cancelled or fails leaves
    // the field as it was, whereas a name that is too long empties it.
    const Case cases[] = {
        {"a template becomes a new form",
         IDC_CA_CERT1_BROWSE,
         dir.filePath(u("Template Einzel.urk")),
         dir.filePath(u("Meine Urkunde.urk")),
         {},
         false,
         Shown::Saved},
        {"a template replaces a form the user names",
         IDC_CA_CERT2_BROWSE,
         dir.filePath(u("Template Einzel.urk")),
         dir.filePath(u("Alt.urk")),
         {},
         false,
         Shown::Saved},
        {"no name for the new form",
         IDC_CA_CERT1_BROWSE,
         dir.filePath(u("Template Einzel.urk")),
         QString(),
         {},
         false,
         Shown::Before},
        {"the copy cannot be written", IDC_CA_CERT1_BROWSE, dir.filePath(u("Template Einzel.urk")),
         dir.filePath(u("fehlt/Neu.urk")), zortest::Expect::Text(zor::SystemErrorText(ERROR_PATH_NOT_FOUND)), true,
         Shown::Before},
        {"a lower-case name is no template",
         IDC_CA_CERT1_BROWSE,
         dir.filePath(u("template klein.urk")),
         std::nullopt,
         {},
         false,
         Shown::Chosen},
        {"a template of another folder is a form",
         IDC_CA_CERT1_BROWSE,
         dir.filePath(u("Anderswo/Template Einzel.urk")),
         std::nullopt,
         {},
         false,
         Shown::Chosen},
        {"a form name too long for the file", IDC_CA_CERT1_BROWSE, tooLong, std::nullopt,
         zortest::Expect::Text(zor::FormatString(IDS_AS_FORM_PATH_TOO_LONG, 255)), true, Shown::Empty},
        {"a Q-TTR list", IDC_CA_QTTR_BROWSE, dir.filePath(u("liste.qttr")), std::nullopt, {}, false, Shown::Chosen},
        {"a Q-TTR list name too long for the file", IDC_CA_QTTR_BROWSE, tooLong.chopped(3) + u("qttr"), std::nullopt,
         zortest::Expect::Text(zor::FormatString(IDS_QTTR_PATH_TOO_LONG, 255)), true, Shown::Empty},
    };
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    runFromButton(doc, [&](CConfigAssDlg& dlg) {
        CDialog& general = page(dlg);
        // The types are ticked for the sake of the fields: singles and doubles bring the two
        // certificate buttons into use, the TTR box the row for the Q-TTR list.
        click(general, IDC_CA_SINGLES);
        click(general, IDC_CA_DOUBLES);
        if (!general.IsDlgButtonChecked(IDC_CA_REGARD_TTR))
            click(general, IDC_CA_REGARD_TTR);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const int edit = c.browse == IDC_CA_CERT1_BROWSE   ? IDC_CA_CERT1
                             : c.browse == IDC_CA_CERT2_BROWSE ? IDC_CA_CERT2
                                                               : IDC_CA_QTTR;
            const QString before = dir.filePath(u("Vorher.urk"));
            // Puts a known form into the field first, so that "as before" can be told from
            // "empty". The Q-TTR cases end with the chosen list or an empty field and need no such
            // start.
            if (edit != IDC_CA_QTTR) {
                port.AnswerFile(before, zortest::Expect::Id(IDS_AS_OPEN_FORM));
                click(general, c.browse);
            }
            const QString beforeText = general.GetDlgItemText(edit);
            // All answers, the message box included, are set up before the click, because the
            // whole exchange takes place within it.
            port.AnswerFile(c.chosen);
            if (c.saveAs)
                port.AnswerFile(*c.saveAs, zortest::Expect::Id(IDS_AS_CREATE_FORM));
            if (c.hasBox)
                port.ExpectBox(c.box);
            click(general, c.browse);
            // Checked in each case, so an answer left over can't be used by mistake in the next
            // one.
            port.VerifyAllUsed();
            // Paths are compared in the form the document stores, relative to its own file where
            // GetRelFileName makes them so.
            const QString expected = c.shown == Shown::Before   ? beforeText
                                     : c.shown == Shown::Chosen ? doc->Files().GetRelFileName(c.chosen)
                                     : c.shown == Shown::Saved  ? doc->Files().GetRelFileName(*c.saveAs)
                                                                : QString();
            EXPECT_EQ(general.GetDlgItemText(edit), expected);
            if (c.saveAs) {
                // The last request is the save dialog. It has to warn before overwriting, since
                // "Alt.urk" exists, and has to start in the user's data folder.
                const zor::FileDialogRequest& save = port.FileRequests().last();
                EXPECT_FALSE(save.open);
                EXPECT_TRUE(save.confirmOverwrite);
                EXPECT_EQ(save.initialDir, local.path());
            }
        }
        picture(&dlg, "assistant-general-forms.png");
        click(dlg, IDCANCEL);
    });
    // Read after the Cancel: the copies are made at once and stay. "Alt.urk" now holds the content
    // of the template, while the template itself is unchanged.
    EXPECT_EQ(read("Meine Urkunde.urk"), QByteArray("template form"));
    EXPECT_EQ(read("Alt.urk"), QByteArray("template form"));
    EXPECT_EQ(read("Template Einzel.urk"), QByteArray("template form")) << "the template stays";
    // The failed copy must not have created the missing folder on its way.
    EXPECT_FALSE(dir.exists(u("fehlt")));
}

TEST_F(ConfigAssistantTest, GroupPagesShowTheSexesOfChosenRowsOnly)
{
    struct Case
    {
        const char* what;
        int groupBox;
        int group;
        int furtherRow;  // not chosen by default
        int furtherBox, furtherMale;
    };
    // Each further row is one that is off by default, such as E for the adults in row 4, so
    // ticking it has to bring up its sex boxes.
    const Case cases[] = {
        {"youth", IDC_CA_GROUP_YOUTH, assistant::kYouth, 11, IDC_CA_ROW_11, IDC_CA_ROW_11_M},
        {"seniors", IDC_CA_GROUP_SENIORS, assistant::kSeniors, 10, IDC_CA_ROW_10, IDC_CA_ROW_10_M},
        {"adults", IDC_CA_GROUP_ADULTS, assistant::kAdults, 4, IDC_CA_ROW_4, IDC_CA_ROW_4_M},
    };
    // A table is needed because the IDs of the row boxes don't follow one another: the three sex
    // boxes of a row lie between it and the next.
    const int rowBoxes[] = {IDC_CA_ROW_0, IDC_CA_ROW_1, IDC_CA_ROW_2, IDC_CA_ROW_3, IDC_CA_ROW_4,  IDC_CA_ROW_5,
                            IDC_CA_ROW_6, IDC_CA_ROW_7, IDC_CA_ROW_8, IDC_CA_ROW_9, IDC_CA_ROW_10, IDC_CA_ROW_11};
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    // Each case opens the assistant anew and ends with Cancel. The file therefore stays without
    // classes, and the button is there for the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runFromButton(doc, [&](CConfigAssDlg& dlg) {
            click(page(dlg), IDC_CA_SINGLES);
            click(dlg, IDC_CA_NEXT);
            click(page(dlg), c.groupBox);
            click(dlg, IDC_CA_NEXT);
            CDialog& rows = page(dlg);
            // A reference into the state of the dialog, used as the measure: the sex boxes of a
            // row must be visible exactly when the row is chosen there.
            const auto& state = dlg.State().groups[size_t(c.group)].rows;
            for (size_t r = 0; r < state.size(); ++r) {
                // A row's three sex boxes follow one another after its box.
                const int box = rowBoxes[r];
                for (int id = box + 1; id <= box + 3; ++id)
                    EXPECT_EQ(rows.GetDlgItem(id)->isVisible(), state[r].chosen) << "row " << r;
            }
            if (std::string(c.what) == "youth")
                picture(&dlg, "assistant-youth-rows.png");
            // The row must start unticked, otherwise the click below would switch it off and turn
            // the checks round.
            ASSERT_FALSE(rows.IsDlgButtonChecked(c.furtherBox));
            click(rows, c.furtherBox);
            EXPECT_TRUE(rows.GetDlgItem(c.furtherMale)->isVisible());
            EXPECT_TRUE(rows.IsDlgButtonChecked(c.furtherMale)) << "the group's sexes";
            click(rows, c.furtherBox);
            EXPECT_FALSE(rows.GetDlgItem(c.furtherMale)->isVisible());
            click(dlg, IDCANCEL);
        });
    }
}

TEST_F(ConfigAssistantTest, EarlierYouthSchemeShowsTheSexesOfItsChosenRowsOnly)
{
    // The new season is put so far ahead that the earlier scheme holds on whatever day the test
    // runs.
    zordoctest::SetProfileString("Settings", "NewSeasonDate", u("01.01.2999"));
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    runFromButton(doc, [this](CConfigAssDlg& dlg) {
        click(page(dlg), IDC_CA_SINGLES);
        click(dlg, IDC_CA_NEXT);
        click(page(dlg), IDC_CA_GROUP_YOUTH);
        click(dlg, IDC_CA_NEXT);
        CDialog& youth = page(dlg);
        // "Jugend" (18) is shown but not chosen; "Schüler A" (15) is chosen; 19 is hidden although chosen.
        struct Row
        {
            int box, male;
            bool boxShown, sexesShown;
        };
        // The rows count down from 19, so row 1 is 19 - 1 = 18 and row 4 is 15. Rows 0 and 5 have
        // no box in this scheme, and hidden rows must not show sex boxes even when they are
        // chosen, as 19 is.
        const Row rows[] = {{IDC_CA_ROW_0, IDC_CA_ROW_0_M, false, false},
                            {IDC_CA_ROW_1, IDC_CA_ROW_1_M, true, false},
                            {IDC_CA_ROW_4, IDC_CA_ROW_4_M, true, true},
                            {IDC_CA_ROW_5, IDC_CA_ROW_5_M, false, false}};
        for (const Row& r : rows) {
            EXPECT_EQ(youth.GetDlgItem(r.box)->isVisible(), r.boxShown) << r.box;
            EXPECT_EQ(youth.GetDlgItem(r.male)->isVisible(), r.sexesShown) << r.male;
        }
        picture(&dlg, "assistant-youth-earlier.png");
        click(youth, IDC_CA_ROW_1);
        EXPECT_TRUE(youth.GetDlgItem(IDC_CA_ROW_1_M)->isVisible());
        // Every shown row unticked: the hidden 19 is still ticked and keeps "&Weiter" on.
        for (int id : {IDC_CA_ROW_0, IDC_CA_ROW_1, IDC_CA_ROW_2, IDC_CA_ROW_3, IDC_CA_ROW_4, IDC_CA_ROW_5, IDC_CA_ROW_6,
                       IDC_CA_ROW_7, IDC_CA_ROW_8, IDC_CA_ROW_9, IDC_CA_ROW_10, IDC_CA_ROW_11})
            if (youth.GetDlgItem(id)->isVisible() && youth.IsDlgButtonChecked(id))
                click(youth, id);
        EXPECT_TRUE(dlg.GetDlgItem(IDC_CA_NEXT)->isEnabled());
        click(dlg, IDCANCEL);
    });
}

// The earlier youth scheme offers one template of each kind; leaving its page
// stores them where they differ from the user's formats, and only there.
TEST_F(ConfigAssistantTest, EarlierYouthSchemeStoresItsTemplatesWhereTheyDiffer)
{
    // The scheme uses class format 1 and competition format 9. In the first case both count as set
    // by default, so nothing is written; in the last, 9 already fits and just the 2 becomes 1.
    const struct
    {
        int classesBefore;  // -1: not set (the default, template 1)
        int compsBefore;
        int classesAfter;
        int compsAfter;
    } cases[] = {{-1, -1, -1, -1}, {3, 15, 1, 9}, {2, 9, 1, 9}};
    zordoctest::SetProfileString("Settings", "NewSeasonDate", u("01.01.2999"));
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CRegistry reg;
    // The settings carry over from case to case, so the case with nothing set has to stay first.
    // The later ones write both values before they start.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.classesBefore << "/" << c.compsBefore);
        if (c.classesBefore >= 0)
            reg.WriteProfileInt(u("Formats"), u("YouthClasses"), c.classesBefore);
        if (c.compsBefore >= 0)
            reg.WriteProfileInt(u("Formats"), u("YouthCompetitions"), c.compsBefore);
        runFromButton(doc, [this](CConfigAssDlg& dlg) {
            click(page(dlg), IDC_CA_SINGLES);
            click(dlg, IDC_CA_NEXT);
            click(page(dlg), IDC_CA_GROUP_YOUTH);
            click(dlg, IDC_CA_NEXT);
            EXPECT_EQ(title(dlg), u("Nachwuchs"));
            // This Next leaves the youth page and stores the templates. The Cancel after it
            // doesn't take them back, since they are settings of the user and not part of the
            // file.
            click(dlg, IDC_CA_NEXT);
            click(dlg, IDCANCEL);
        });
        EXPECT_EQ(int(reg.GetProfileInt(u("Formats"), u("YouthClasses"), -1)), c.classesAfter);
        EXPECT_EQ(int(reg.GetProfileInt(u("Formats"), u("YouthCompetitions"), -1)), c.compsAfter);
    }
}

TEST_F(ConfigAssistantTest, CancelLeavesTheFileUnchanged)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    // Takes every field of the four tables the assistant can write to. A changed value therefore
    // shows up just as an added or a missing record does.
    auto snapshot = [doc] {
        QStringList lines;
        for (const char* table : {"Classes", "Competitions", "Tables", "Configuration"}) {
            CDaoRecordset rs(doc->GetDatabase());
            rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(QLatin1String(table)));
            for (; !rs.IsEOF(); rs.MoveNext()) {
                QString line = QLatin1String(table);
                for (int i = 0; i < rs.GetFieldCount(); ++i)
                    line += u'|' + rs.GetFieldValue(i).ToString();
                lines << line;
            }
        }
        return lines;
    };
    const QStringList before = snapshot();
    runFromButton(doc, [this](CConfigAssDlg& dlg) {
        click(page(dlg), IDC_CA_SINGLES);
        click(dlg, IDC_CA_NEXT);
        click(page(dlg), IDC_CA_GROUP_UNDER22);
        click(dlg, IDC_CA_NEXT);
        EXPECT_EQ(title(dlg), u("Unter 22"));
        picture(&dlg, "assistant-under22.png");
        // Goes on to the last page, so Cancel comes where the next click on the button would have
        // stored everything.
        click(dlg, IDC_CA_NEXT);
        click(dlg, IDCANCEL);
        EXPECT_EQ(dlg.result(), IDCANCEL);
    });
    EXPECT_EQ(snapshot(), before);
    // The file still has no classes, so the tournament view has to go on offering the assistant.
    EXPECT_TRUE(doc->GetView<CTourneyView>()->Control(IDC_TF_ASSISTANT)->isVisible());
}

// Leaving the team page copies a play system of the user's own into the file, and with a play-system choice
// writes the team kind; a Cancel afterwards keeps both. The competitions come only with the finish.
TEST_F(ConfigAssistantTest, LeavingTheTeamPageWritesTheUsersSystemAndWithAChoiceTheTeamKind)
{
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    zordoctest::SetProfileString("Settings", "ZorLocalPath", local.path());
    // A small system with two games, one singles and one doubles. The two game records counted in
    // the file at the end come from here.
    PlaySystemFileData system;
    system.name = u("Pokal Süd");
    system.players = 2;
    system.doubles = 1;
    system.games = {{1, GAME_KIND_SINGLES, 1, 2, u("Einzel"), u("A1"), u("B2")},
                    {2, GAME_KIND_DOUBLES, 1, 1, u("Doppel"), u("A"), u("B")}};
    int code = 345;
    ASSERT_EQ(zor::compconf::CTeamPlaySystemFiles(local.path()).Save(code, system, false),
              zor::compconf::CTeamPlaySystemFiles::SaveResult::Saved);
    // Save may change the code passed to it, and the queries below look for 345, so the test goes
    // on only if that number was kept.
    ASSERT_EQ(code, 345);

    CZorDoc* doc = openTournament(TOURNEY_KIND_TEAM);
    ASSERT_NE(doc, nullptr);
    // A choice in a drop-down list by keys, from its first entry down to the text.
    auto choose = [](CDialog& page, int id, const QString& text) {
        auto* box = page.GetDlgItem<QComboBox>(id);
        ASSERT_NE(box, nullptr) << id;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < box->count() && !text.isEmpty() && box->currentText() != text; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        QCoreApplication::processEvents();
        ASSERT_TRUE(text.isEmpty() || box->currentText() == text) << text.toStdString();
    };
    CDaoDatabase* db = doc->GetDatabase();
    // The system lies in the user's folder so far; this makes sure that the record counted later
    // was copied by the assistant.
    ASSERT_EQ(zordoctest::CountRows(db, "TeamPlaySystems", QStringLiteral("ID = 345")), 0);
    const struct
    {
        const char* what;
        bool choice;  // a play-system choice on the page
        bool finish;
        int teamKind;
    } rows[] = {
        {"left with a choice, cancelled", true, false, 2},
        {"left with a choice, finished", true, true, 2},
    };
    // Both rows use the same document, so the second run finds the system in the file already. The
    // count of 1 after it shows that it isn't added twice.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const bool finish = r.finish;
        runFromButton(doc, [&](CConfigAssDlg& dlg) {
            click(dlg, IDC_CA_NEXT);
            click(page(dlg), IDC_CA_GROUP_JUNIORS);
            click(dlg, IDC_CA_NEXT);
            click(dlg, IDC_CA_NEXT);
            ASSERT_NE(dynamic_cast<zor::compconf::CTeamCompConfigPage*>(dlg.CurrentPage()), nullptr);
            choose(page(dlg), IDC_CC_TEAM_KIND, u("Bezirksauswahlmannschaften"));
            choose(page(dlg), IDC_CC_TEAM_SYSTEM, u("Pokal Süd"));
            if (r.choice)
                choose(page(dlg), IDC_CC_SYSTEM, QString());
            // Back leaves the team page, and that is the moment when the play system and the team
            // kind are written, before any finish.
            click(dlg, IDC_CA_BACK);
            EXPECT_EQ(title(dlg), u("Junioren"));
            if (!finish) {
                click(dlg, IDCANCEL);
                // Ends the drive function; the checks after runFromButton still follow for the
                // cancelled run.
                return;
            }
            click(dlg, IDC_CA_NEXT);
            EXPECT_EQ(page(dlg).GetDlgItem<QComboBox>(IDC_CC_TEAM_KIND)->currentText(), u("Bezirksauswahlmannschaften"))
                << "the page shows its choices again";
            EXPECT_EQ(page(dlg).GetDlgItem<QComboBox>(IDC_CC_TEAM_SYSTEM)->currentText(), u("Pokal Süd"));
            click(dlg, IDC_CA_NEXT);
            EXPECT_EQ(dlg.result(), IDOK);
        });
        EXPECT_EQ(doc->GetTeamKind(), r.teamKind);
        // Expected after both runs: one record for the system and one for each of its two games,
        // even when the assistant was cancelled.
        EXPECT_EQ(zordoctest::CountRows(db, "TeamPlaySystems", QStringLiteral("ID = 345")), 1);
        EXPECT_EQ(zordoctest::CountRows(db, "TeamGamesSequences", QStringLiteral("TeamPlaySystem = 345")), 2);
        // Competitions that use the system exist after the finished run alone, so the count above
        // zero has to agree with the finish flag.
        EXPECT_EQ(zordoctest::CountRows(db, "Competitions", QStringLiteral("TeamPlaySystem = 345")) > 0, r.finish);
    }
}

}  // namespace
