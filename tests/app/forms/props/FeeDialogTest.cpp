// The entry-fee dialog typed key by key: the decimals are padded to two and
// selected, anything else typed is taken out, Backspace over padded decimals
// takes the separator.

#include "ResourceIds.h"

#include "competitions/view/ui/EnterEntryFeeDlg.h"
#include "foundation/util/Registry.h"
#include "port/UiPort.h"
#include "support/TestEnv.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(EnterEntryFeeTyping, KeepsTwoDecimalsWhileTyping)
{
    CEnterEntryFeeDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    auto* edit = dlg.GetDlgItem<QLineEdit>(IDC_VALUE_EDIT);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, "12,");
    EXPECT_EQ(edit->text(), "12,00");
    EXPECT_EQ(edit->selectedText(), "00");
    QTest::keyClicks(edit, "5");
    EXPECT_EQ(edit->text(), "12,50");
    EXPECT_EQ(edit->selectedText(), "0");
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->text(), "12,50");
    QTest::keyClicks(edit, "7");
    EXPECT_EQ(edit->text(), "12,57");
    QTest::keyClicks(edit, "9");
    EXPECT_EQ(edit->text(), "12,57");

    edit->clear();
    QTest::keyClicks(edit, "8.");
    EXPECT_EQ(edit->text(), "8.00");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "8");
    QTest::keyClicks(edit, "a,");
    EXPECT_EQ(edit->text(), "8,00");
    edit->clear();
    QTest::keyClicks(edit, ",");
    EXPECT_EQ(edit->text(), "");

    edit->clear();
    QTest::keyClicks(edit, "3,");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dlg.m_strValue, "3,00");
}

// The amount comes back as typed, point or comma, and an amount the caller
// will refuse is not refused here; the currency is the players' options' one.
TEST(EnterEntryFeeTyping, HandsBackTheAmountAsTypedBesideTheCurrency)
{
    struct Case
    {
        const char* currency;  // nullptr: none stored
        const char* typed;
        const char* shownCurrency;
        const char* value;
    };
    const Case cases[] = {
        {nullptr, "12.5", "€", "12.50"},
        {"CHF", "7,", "CHF", "7,00"},
        {"CHF", "", "CHF", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        zortest::ResetSettings();
        if (c.currency)
            CRegistry().WriteProfileString(QStringLiteral("ViewPlayers"), QStringLiteral("Currency"),
                                           QString::fromUtf8(c.currency));
        CEnterEntryFeeDlg dlg;
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        auto* currency = dlg.GetDlgItem<QLabel>(IDC_EF_CURRENCY);
        ASSERT_NE(currency, nullptr);
        EXPECT_EQ(currency->text(), QString::fromUtf8(c.shownCurrency));
        auto* edit = dlg.GetDlgItem<QLineEdit>(IDC_VALUE_EDIT);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QTest::keyClicks(edit, c.typed);
        EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(dlg.m_strValue, QString::fromUtf8(c.value));
    }
    zortest::ResetSettings();
}

}  // namespace
