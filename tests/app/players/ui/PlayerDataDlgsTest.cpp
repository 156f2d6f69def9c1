// The player data dialogs answer their requests: the similar name or the
// typed one. With ZOR_SCREENSHOT_DIR set, pictures of the dialogs are written
// there.

#include "ResourceIds.h"
#include "players/ui/PlayerDataDlgs.h"

#include "competitions/view/ui/SelectComboboxDlg.h"

#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QAbstractButton>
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
};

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

TEST_F(PlayerDataDlgsTest, Pictures)
{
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
    CSelectComboboxDlg sex(365, QStringList{"weiblich", "männlich"});
    sex.m_strText = QStringLiteral("männlich");
    ASSERT_TRUE(sex.Create());
    picture(&sex, "select-sex.png");
}

}  // namespace
