// The entry-fee dialog typed key by key: the decimals are padded to two and
// selected, anything else typed is taken out, Backspace over padded decimals
// takes the separator.

#include "ResourceIds.h"

#include "competitions/view/ui/EnterEntryFeeDlg.h"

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

}  // namespace
