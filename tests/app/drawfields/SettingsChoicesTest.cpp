// The shown placings of the winner list and the default rule set: the box and
// the field kept in step, the setting written only after OK, the rule set's
// federation preselected by its short name and stored back as short name.
// With ZOR_SCREENSHOT_DIR set the two dialogs' pictures are saved.

#include "drawfields/SettingsChoices.h"
#include "ResourceIds.h"
#include "competitions/RuleSetChoice.h"
#include "drawfields/ui/MaxShownRanksDlg.h"
#include "drawfields/ui/SelectWODlg.h"
#include "foundation/util/Registry.h"
#include "support/ScriptedUiPort.h"
#include "ui/QtUiPort.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace settingschoicestest {

// Checks two settings from their stored value through the dialog and back. The number of shown
// placings is tested first as a plain choice object, then through the asking function with a
// scripted answer, then in the real dialog. The default rule set follows the same path without the
// plain object. The scripted tests write the setting before asking and read it again afterwards,
// which shows that a cancelled dialog leaves it alone.
const QString kSettings = QStringLiteral("Settings");

TEST(ShownRanksChoice, TheBoxIsSetExactlyWhenTheFieldIsEmpty)
{
    // A fresh choice starts at 4 placings with the box clear.
    CShownRanksChoice c;
    EXPECT_FALSE(c.All());
    EXPECT_EQ(c.Text(), QStringLiteral("4"));
    // 999 is the stored form of showing all placings; it appears as an empty field and never as a
    // number.
    c.Load(999);
    EXPECT_TRUE(c.All());
    EXPECT_EQ(c.Text(), QString());
    EXPECT_EQ(c.Stored(), 999);
    c.SetAll(false);
    EXPECT_EQ(c.Text(), QStringLiteral("4"));
    // The caret stands behind the letter. Dropping the letter shortens the text to one character,
    // so the caret has to move back from 2 to 1.
    int caret = 2;
    c.SetText(QStringLiteral("1a"), &caret);
    EXPECT_EQ(c.Text(), QStringLiteral("1"));
    EXPECT_EQ(caret, 1);
    EXPECT_EQ(c.Stored(), 1);
    c.SetText(QString());
    EXPECT_TRUE(c.All());
    EXPECT_EQ(c.Stored(), 999);
    // Setting the box overrides a number already loaded: 12 gives way to 999.
    c.Load(12);
    c.SetAll(true);
    EXPECT_EQ(c.Stored(), 999);
}

TEST(ShownRanksChoice, TheSettingIsWrittenOnlyAfterOk)
{
    zortest::ScriptedUiPort ui;
    CRegistry reg;
    reg.WriteProfileInt(kSettings, QStringLiteral("MaxShownRank"), 999);
    int shown = 0;
    ui.AnswerDialog<MaxShownRanksRequest>(IDCANCEL, [&](MaxShownRanksRequest& r) {
        shown = r.ranks;
        // The answer is changed before the cancel, so the 999 still stored afterwards proves that
        // the edit was discarded.
        r.ranks = 3;
    });
    EXPECT_EQ(zor::AskMaxShownRanks(), IDCANCEL);
    EXPECT_EQ(shown, 999);
    EXPECT_EQ(reg.GetProfileInt(kSettings, QStringLiteral("MaxShownRank"), 4), 999u);

    ui.AnswerDialog<MaxShownRanksRequest>(IDOK, [](MaxShownRanksRequest& r) { r.ranks = 8; });
    EXPECT_EQ(zor::AskMaxShownRanks(), IDOK);
    EXPECT_EQ(reg.GetProfileInt(kSettings, QStringLiteral("MaxShownRank"), 4), 8u);
}

// The dialog itself: 999 opens with the box set; clearing the box puts 4 in;
// emptying the field sets the box again and OK hands back 999.
TEST(MaxShownRanksDlg, BoxAndFieldFollowEachOther)
{
    zortest::ScriptedUiPort ui;
    CMaxShownRanksDlg dlg;
    dlg.m_nRanks = 999;
    // Each flag starts at the opposite of its expected value, so the checks fail if the queued
    // steps do not run.
    bool boxAtStart = false, boxAfterClear = true, boxAfterEmpty = false;
    QString fieldAfterClear, fieldAfterTyping;
    QTimer::singleShot(0, &dlg, [&] {
        boxAtStart = dlg.IsDlgButtonChecked(IDC_SR_ALL) != 0;
        dlg.GetDlgItem<QAbstractButton>(IDC_SR_ALL)->click();
        boxAfterClear = dlg.IsDlgButtonChecked(IDC_SR_ALL) != 0;
        fieldAfterClear = dlg.GetDlgItemText(IDC_SR_RANK);
        auto* edit = dlg.GetDlgItem<QLineEdit>(IDC_SR_RANK);
        edit->setFocus();
        // The field holds the 4 put in by clearing the box; selecting it lets the typed text
        // replace it. The x is refused, which leaves 12.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("1x2"));
        fieldAfterTyping = edit->text();
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            dlg.grab().save(QDir(dir).filePath(QStringLiteral("max-shown-ranks.png")));
        // Emptied while the dialog is open, so the box has to follow at once and not only on OK.
        edit->clear();
        boxAfterEmpty = dlg.IsDlgButtonChecked(IDC_SR_ALL) != 0;
        dlg.GetDlgItem<QPushButton>(IDOK)->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(boxAtStart);
    EXPECT_FALSE(boxAfterClear);
    EXPECT_EQ(fieldAfterClear, QStringLiteral("4"));
    EXPECT_EQ(fieldAfterTyping, QStringLiteral("12")) << "digits only, at most two";
    EXPECT_TRUE(boxAfterEmpty);
    EXPECT_EQ(dlg.m_nRanks, 999);
}

class DefaultRuleSet : public ::testing::Test
{
protected:
    zortest::ScriptedUiPort ui;
    CRegistry reg;
};

TEST_F(DefaultRuleSet, PresetsTheStoredFederationAndStoresTheChosenShortName)
{
    // The setting holds a short name, while the dialog offers and returns full federation names;
    // the preset checked below is the translated one.
    reg.WriteProfileString(kSettings, QStringLiteral("DefaultWO"), QStringLiteral("DeZED"));
    QString preset;
    qsizetype offered = 0;
    ui.AnswerDialog<SelectRuleSetRequest>(IDOK, [&](SelectRuleSetRequest& r) {
        preset = r.federation;
        offered = r.federations.size();
        // The answer picks entry 0 or 1, whichever is not the preset, so the list needs at least
        // two entries.
        ASSERT_GT(offered, 1);
        // Any other federation of the list.
        r.federation = r.federations.at(r.federations.at(0) == preset ? 1 : 0);
    });
    EXPECT_EQ(zor::AskDefaultRuleSet(), IDOK);
    EXPECT_EQ(preset, QStringLiteral("Deutscher Tischtennis-Bund"));
    const QString stored = reg.GetProfileString(kSettings, QStringLiteral("DefaultWO"), QString());
    // Which federation was picked depends on the list's order, so the test asks only for some
    // other short name.
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_NE(stored, QStringLiteral("DeZED"));
}

TEST_F(DefaultRuleSet, AnUnknownShortNamePresetsNothingAndCancelKeepsIt)
{
    reg.WriteProfileString(kSettings, QStringLiteral("DefaultWO"), QStringLiteral("NoSuchRules"));
    // Starts with a text of its own, so that an empty preset shows the dialog was really asked and
    // got no federation.
    QString preset = QStringLiteral("unset");
    ui.AnswerDialog<SelectRuleSetRequest>(IDCANCEL, [&](SelectRuleSetRequest& r) { preset = r.federation; });
    EXPECT_EQ(zor::AskDefaultRuleSet(), IDCANCEL);
    EXPECT_EQ(preset, QString());
    EXPECT_EQ(reg.GetProfileString(kSettings, QStringLiteral("DefaultWO"), QString()), QStringLiteral("NoSuchRules"));
}

// The bar sorts its entries; the preset must still be the named federation.
TEST(SelectWODlg, PreselectsByNameInTheSortedBox)
{
    zortest::ScriptedUiPort ui;
    // The wanted name comes first here but last once sorted. A preset carried over by index would
    // show Alpha-Verband instead.
    CSelectWODlg dlg({QStringLiteral("Zeta-Verband"), QStringLiteral("Alpha-Verband"), QStringLiteral("Mitte")});
    dlg.m_strText = QStringLiteral("Zeta-Verband");
    QString shown;
    QTimer::singleShot(0, &dlg, [&] {
        auto* box = dlg.GetDlgItem<QComboBox>(IDC_PD_COMBO);
        ASSERT_NE(box, nullptr);
        shown = box->currentText();
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            dlg.grab().save(QDir(dir).filePath(QStringLiteral("select-rule-set.png")));
        // Looked up by text, since sorting moves Mitte from index 2 to 1.
        box->setCurrentIndex(box->findText(QStringLiteral("Mitte")));
        dlg.GetDlgItem<QAbstractButton>(IDOK)->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, QStringLiteral("Zeta-Verband"));
    EXPECT_EQ(dlg.m_strText, QStringLiteral("Mitte"));
}

}  // namespace settingschoicestest
