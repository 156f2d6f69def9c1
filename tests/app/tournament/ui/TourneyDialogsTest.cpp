// The tournament data dialogs: the kind list, the proposal list from the
// machine-wide file, the address dialog's typing and its OK button. With
// ZOR_SCREENSHOT_DIR set, pictures of the dialogs are written there.

#include "ResourceIds.h"
#include "tournament/ui/AddressDataDlg.h"
#include "tournament/ui/TourneyDialogs.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "ui/ListCtrl.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Does nothing unless the directory variable is set, so a normal run leaves the widget unshown.
// When it is set, the widget stays visible after the call, and a check made later must hold in
// both situations.
void picture(QWidget* w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    w->show();
    // The pending layout and paint events must run before the grab, or the picture could show an
    // unfinished dialog.
    QCoreApplication::processEvents();
    w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
}

TEST(TourneyDialogs, KindListNeedsAChoice)
{
    CTourneyKindDlg dlg;
    ASSERT_TRUE(dlg.Create());
    auto* list = dlg.GetDlgItem<QListWidget>(IDC_TK_LIST);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("<Turnierart>"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Zor2020 Individual-Turnier"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("Zor2020 Mannschafts-Turnier"));
    EXPECT_EQ(list->currentRow(), -1);
    picture(&dlg, "tourney-kind.png");
    dlg.SendNotify(IDOK, 0);
    // The dialog is visible here only if picture() showed it. Otherwise a result still at 0 is the
    // sign that OK did not end it.
    EXPECT_TRUE(dlg.isVisible() || !dlg.result()) << "without a choice the dialog stays open";
    list->setCurrentRow(2);
    // Current row and selection are separate states in Qt, so both are set and the test does not
    // depend on which one the dialog reads.
    list->item(2)->setSelected(true);
    dlg.SendNotify(IDOK, 0);
    EXPECT_EQ(dlg.m_nKind, TOURNEY_KIND_TEAM);
    EXPECT_EQ(dlg.result(), IDOK);
}

TEST(TourneyDialogs, ProposalsOfTheKindFromTheMachineWideList)
{
    zortest::ResetSettings();
    const QString path = QDir(zortest::TempRoot()).filePath(QStringLiteral("proposals.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The four rows differ in their flags: for the individual kind those with 2000 and 3000 are
    // expected in the list and the one with 1000 is not. The last row has no title, to bring out
    // the placeholder.
    file.write("Title;Subtitle;Flags;AddText\n"
               "Vereinsmeisterschaften;Herren;2000;\n"
               "Stadtmeisterschaften;;3000;\n"
               "Mannschaftspokal;;1000;\n"
               ";Jugend;2000;\n");
    // Closing writes out the buffered text, which must be in the file before the dialog reads it.
    file.close();
    CRegistry reg;
    reg.RegSetString(QStringLiteral("TourneyProposualList"), path);

    CTourneySelectDlg dlg;
    dlg.m_nKind = TOURNEY_KIND_INDIVIDUAL;
    // A title set before Create() preselects its row. It is the second row of the filtered list,
    // hence index 1 below and an enabled OK button.
    dlg.m_strTitle = QStringLiteral("Stadtmeisterschaften");
    ASSERT_TRUE(dlg.Create());
    CListCtrl* list = dlg.List();
    QStringList rows;
    for (int r = 0; r < list->GetItemCount(); ++r)
        rows << list->GetItemText(r, 0) + QLatin1Char('|') + list->GetItemText(r, 1);
    EXPECT_EQ(rows, (QStringList{"Vereinsmeisterschaften|Herren", "Stadtmeisterschaften|", "<Turnier-Titel>|Jugend"}));
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 1) << "the current name is chosen";
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
    picture(&dlg, "tourney-proposals.png");
    // Index -1 addresses all rows, so the preselected one is cleared before row 2 is chosen.
    list->SetItemState(-1, 0, LVIS_SELECTED);
    list->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    dlg.SendNotify(IDOK, 0);
    // The row without a title hands back the placeholder text itself, not an empty string.
    EXPECT_EQ(dlg.m_strTitle, QStringLiteral("<Turnier-Titel>"));
    EXPECT_EQ(dlg.m_strSubtitle, QStringLiteral("Jugend"));
}

TEST(TourneyDialogs, WithoutAListFileOnlyCancelWorks)
{
    // The path of the list comes from the settings, so one left by another test would fill the
    // list.
    zortest::ResetSettings();
    CTourneySelectDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.List()->GetItemCount(), 0);
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
}

TEST(TourneyDialogs, AddressTypingAndOk)
{
    CAddressDataDlg dlg;
    dlg.m_strName = QStringLiteral("Anna Beispiel");
    dlg.m_strBirthDate = QStringLiteral("03.04.2014");
    ASSERT_TRUE(dlg.Create());
    auto* street = dlg.GetDlgItem<QLineEdit>(IDC_AD_STREET);
    auto* zip = dlg.GetDlgItem<QLineEdit>(IDC_AD_ZIPPLACE);
    auto* phone = dlg.GetDlgItem<QLineEdit>(IDC_AD_PHONE);
    QWidget* ok = dlg.GetDlgItem(IDOK);
    // Name and birth date alone do not enable OK.
    EXPECT_FALSE(ok->isEnabled());

    QTest::keyClicks(street, QStringLiteral("Hauptstraße  5"));
    EXPECT_EQ(street->text(), QStringLiteral("Hauptstraße 5")) << "the second blank is undone";
    QTest::keyClicks(zip, QStringLiteral("1234567"));
    EXPECT_EQ(zip->text(), QStringLiteral("12345")) << "no sixth digit";
    // The leading letter is dropped and the rest is kept, including the blank inside the number.
    QTest::keyClicks(phone, QStringLiteral("a0911 123456"));
    EXPECT_EQ(phone->text(), QStringLiteral("0911 123456")) << "a phone number begins with 0 or +";
    EXPECT_FALSE(ok->isEnabled()) << "a postcode without place keeps OK off, even with a phone";
    QTest::keyClicks(zip, QStringLiteral(" Musterstadt"));
    EXPECT_TRUE(ok->isEnabled());
    picture(&dlg, "tourney-address.png");
}

TEST(TourneyDialogs, VenuePicture)
{
    // Location() returns a plain pointer, which the test takes over and deletes at its end.
    std::unique_ptr<CTourneyInfoDlg> dlg(
        CTourneyInfoDlg::Location(QStringLiteral("Sporthalle am See"), QStringLiteral("Seestraße 4"),
                                  QStringLiteral("12345"), QStringLiteral("Neustadt")));
    ASSERT_TRUE(dlg->Create());
    EXPECT_EQ(dlg->GetDlgItemText(IDC_TL_NAME), QStringLiteral("Sporthalle am See"));
    EXPECT_EQ(dlg->GetDlgItemText(IDC_TL_PLACE), QStringLiteral("Neustadt"));
    picture(dlg.get(), "tourney-venue.png");
}

}  // namespace
