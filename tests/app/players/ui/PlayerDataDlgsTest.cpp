// The player data dialogs answer their requests: the chosen list entry and
// the club choice, "Ja" only with an entry, the similar name or the typed
// one, and another class only when it differs. With ZOR_SCREENSHOT_DIR set,
// pictures of the dialogs are written there.

#include "ResourceIds.h"
#include "players/ui/PlayerDataDlgs.h"

#include "competitions/view/ui/SelectComboboxDlg.h"

#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

class PlayerDataDlgsTest : public ::testing::Test
{
protected:
    void TearDown() override { port.VerifyAllUsed(); }
    void picture(QWidget* w, const char* name)
    {
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        w->show();
        QCoreApplication::processEvents();
        w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
    }
    static void click(CDialog& dlg, int id)
    {
        if (auto* b = dlg.GetDlgItem<QAbstractButton>(id))
            b->setChecked(true);
        dlg.SendNotify(id, BN_CLICKED);
    }
    zortest::ScriptedUiPort port;
    const QStringList proposals{"Meier;Hans;TTC Nord;1500", "Meyer;Hans;TTC Nord;1510", "Mayer;Hans;SV Süd;1490"};
};

TEST_F(PlayerDataDlgsTest, TheClubDialogGivesTheEntryAndTheChoice)
{
    CNotInListDlg dlg(IDD_PD_CLUB_NOT_FOUND, "Meierr;Hans;TTC Alt;", proposals);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_PD_ENTRY), "Meierr; Hans; TTC Alt");
    auto* list = dlg.GetDlgItem<QListWidget>(IDC_PD_LIST);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), "Meyer; Hans; TTC Nord; 1510");
    list->setCurrentRow(2);
    click(dlg, IDC_PD_ADAPT_CLUB);
    click(dlg, IDOK);
    EXPECT_EQ(dlg.m_nChosen, 2);
    EXPECT_EQ(dlg.m_nChoice, ClubNotInListRequest::AdaptClubName);
}

TEST_F(PlayerDataDlgsTest, JaNeedsAnEntryOfTheList)
{
    CNotInListDlg dlg(IDD_PD_NAME_NOT_FOUND, "Zander;Zoe;TTC Alt;", {});
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
    click(dlg, IDOK);
    EXPECT_EQ(dlg.m_nChosen, -1);
}

TEST_F(PlayerDataDlgsTest, TheSimilarNameOrTheTypedOne)
{
    struct Case
    {
        int radio;
        bool useChosen;
    } cases[] = {{1703, true}, {1704, false}};
    for (const Case& c : cases) {
        SimilarClubRequest r;
        r.typed = QStringLiteral("TTF Bergdorff");
        r.names = QStringList{"TTF Bergdorf", "TTC Bergheim"};
        CSimClubDlg dlg(r);
        ASSERT_TRUE(dlg.Create());
        dlg.GetDlgItem<QListWidget>(IDC_PD_LIST)->setCurrentRow(1);
        dlg.CheckRadioButton(IDC_PD_USE_CHOSEN, IDC_PD_KEEP_TYPED, c.radio);
        click(dlg, IDOK);
        EXPECT_EQ(r.useChosen, c.useChosen);
        EXPECT_EQ(r.chosen, c.useChosen ? QStringLiteral("TTC Bergheim") : QString());
    }
}

TEST_F(PlayerDataDlgsTest, AnotherClassOnlyWhenItDiffers)
{
    InconsistentClassRequest r;
    r.className = QStringLiteral("Herren B");
    r.classes = QStringList{"Herren A", "Herren B", "Herren C"};
    {
        CInconsClassDlg dlg(r);
        ASSERT_TRUE(dlg.Create());
        EXPECT_EQ(dlg.GetDlgItem<QComboBox>(IDC_PD_OTHER_CLASS)->currentText(), "Herren B");
        click(dlg, IDC_PD_IGNORE);
        click(dlg, IDOK);
        EXPECT_EQ(r.chosenClass, -1);
        EXPECT_TRUE(r.ignore);
    }
    CInconsClassDlg dlg(r);
    ASSERT_TRUE(dlg.Create());
    dlg.GetDlgItem<QComboBox>(IDC_PD_OTHER_CLASS)->setCurrentIndex(0);
    click(dlg, IDOK);
    EXPECT_EQ(r.chosenClass, 0);
}

TEST_F(PlayerDataDlgsTest, Pictures)
{
    CNotInListDlg name(251, "Meierr;Hans;TTC Nord;1000", proposals);
    ASSERT_TRUE(name.Create());
    picture(&name, "qttr-name-not-found.png");
    CNotInListDlg club(252, "Schulz;Eva;TTC Alt;1000", {"Schulz;Eva;SV Süd;1777"});
    ASSERT_TRUE(club.Create());
    picture(&club, "qttr-club-differs.png");
    SimilarClubRequest sim;
    sim.typed = QStringLiteral("TTF Bergdorff");
    sim.names = QStringList{"TTF Bergdorf", "TTC Bergheim 1920", "SV Bergdorf-Süd"};
    CSimClubDlg simDlg(sim);
    ASSERT_TRUE(simDlg.Create());
    picture(&simDlg, "similar-clubs.png");
    ClubParamRequest param;
    param.name = QStringLiteral("TTC Neustadt 1920");
    param.federations = QStringList{"BaTTV", "DeZED", "WTTV"};
    param.federation = QStringLiteral("DeZED");
    param.region = QStringLiteral("Nord");
    param.district = QStringLiteral("Mitte");
    CClubParamDlg paramDlg(param);
    ASSERT_TRUE(paramDlg.Create());
    picture(&paramDlg, "club-parameters.png");
    InconsistentClassRequest incons;
    incons.person = QStringLiteral("Alt, Anna (TTC Nord)");
    incons.value = QStringLiteral("1900");
    incons.className = QStringLiteral("Herren B");
    incons.limits = QStringLiteral("1600 - 1800");
    incons.typeName = QStringLiteral("Einzel");
    incons.classes = QStringList{"Herren A", "Herren B", "Herren C"};
    incons.ignore = true;
    CInconsClassDlg inconsDlg(incons);
    ASSERT_TRUE(inconsDlg.Create());
    picture(&inconsDlg, "inconsistent-ttr.png");
    incons.kind = InconsistentClassRequest::Birth;
    incons.value = QStringLiteral("03.05.2012");
    incons.limits = QStringLiteral("01.01.1990 - 31.12.2005");
    incons.ignore = false;
    CInconsClassDlg birthDlg(incons);
    ASSERT_TRUE(birthDlg.Create());
    picture(&birthDlg, "inconsistent-birth.png");
    CSelectComboboxDlg sex(365, QStringList{"weiblich", "männlich"});
    sex.m_strText = QStringLiteral("männlich");
    ASSERT_TRUE(sex.Create());
    picture(&sex, "select-sex.png");
}

}  // namespace
