/*
 * Runs a CPropertySheet with three pages through tabbed, modal and wizard use, and checks when
 * pages are created, asked, applied and reset. The page templates come from resource text that the
 * fixture parses, and each NumberPage ties one edit field to m_value and counts the calls it gets.
 * A page's field exists only once the page was shown, so the tests activate a page before they
 * write to it. Modal runs are steered by a timer queued before DoModal, which returns only when a
 * button ends the sheet.
 */
#include "support/ScriptedUiPort.h"
#include "ui/CommandIds.h"
#include "ui/DataExchange.h"
#include "ui/PropertyPage.h"
#include "ui/PropertySheet.h"
#include "ui/TabCtrl.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// All three templates use control id 1001, so one DoDataExchange serves every page. The captions
// become the tab texts.
const char* const kPages = R"rc(
9301 DIALOG 0, 0, 150, 60
STYLE WS_CHILD | WS_CAPTION
CAPTION "Allgemein"
FONT 8, "MS Sans Serif"
BEGIN
    EDITTEXT 1001, 7, 7, 60, 12
END
9302 DIALOG 0, 0, 180, 80
STYLE WS_CHILD | WS_CAPTION
CAPTION "Zeiten"
FONT 8, "MS Sans Serif"
BEGIN
    EDITTEXT 1001, 7, 7, 60, 12
END
9303 DIALOG 0, 0, 150, 60
STYLE WS_CHILD | WS_CAPTION
CAPTION "Drucken"
FONT 8, "MS Sans Serif"
BEGIN
    EDITTEXT 1001, 7, 7, 60, 12
END
)rc";

class NumberPage : public CPropertyPage
{
public:
    explicit NumberPage(unsigned id) : CPropertyPage(id) {}
    int m_value = 1;
    int m_applied = 0;
    int m_resets = 0;
    // The answer OnWizardNext gives: 9303 makes the sheet jump to the page with that template id,
    // -1 keeps it where it is.
    int m_next = 0;
    bool OnApply() override
    {
        ++m_applied;
        return CPropertyPage::OnApply();
    }
    void OnReset() override { ++m_resets; }
    int OnWizardNext() override { return m_next; }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The order matters: when saving, the text must be in m_value before the range check sees
        // it. A typed 11 is read first and then refused, since it lies above 10.
        DDX_Text(pDX, 1001, m_value);
        DDV_MinMaxInt(pDX, m_value, 0, 10);
    }
};

class SheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A function-local static, so the script is parsed once although SetUp runs before each
        // test. If parsing failed, the stored false fails them all.
        static const bool ok = zor::Resources().Parse(QString::fromUtf8(kPages), QStringLiteral("pages.rc"));
        ASSERT_TRUE(ok);
    }
    NumberPage one{9301}, two{9302}, three{9303};
};

}  // namespace

TEST_F(SheetTest, PagesAreMadeWhenShownAndAskedBeforeTheyAreLeft)
{
    zortest::ScriptedUiPort port;
    CPropertySheet sheet(QStringLiteral("Optionen"));
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    sheet.AddPage(&three);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(sheet.GetTabControl()->count(), 3);
    EXPECT_EQ(sheet.GetTabControl()->tabText(1), QStringLiteral("Zeiten"));
    EXPECT_TRUE(one.IsCreated());
    EXPECT_FALSE(two.IsCreated());
    EXPECT_EQ(one.GetDlgItemText(1001), QStringLiteral("1"));

    // A refused value keeps the page.
    one.SetDlgItemText(1001, QStringLiteral("11"));
    // The expected box is named before the step that raises it, because the port has to answer
    // while SetActivePage is still running.
    port.ExpectBox(zortest::Expect::Id(60302));
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(port.Boxes().size(), 1);
    // The tab row goes through the same question.
    port.ExpectBox(zortest::Expect::Id(60302));
    sheet.GetTabControl()->setCurrentIndex(2);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.GetTabControl()->currentIndex(), 0);
    EXPECT_FALSE(three.IsCreated());

    one.SetDlgItemText(1001, QStringLiteral("4"));
    sheet.GetTabControl()->setCurrentIndex(2);
    EXPECT_EQ(sheet.GetActivePage(), &three);
    EXPECT_EQ(one.m_value, 4);
    EXPECT_TRUE(three.IsCreated());
    EXPECT_FALSE(two.IsCreated());
}

TEST_F(SheetTest, OkAppliesEveryPageThatWasShown)
{
    CPropertySheet sheet(QStringLiteral("Optionen"));
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    sheet.AddPage(&three);
    // A zero timer fires only once an event loop runs, here the one inside DoModal, so the lambda
    // finds the sheet already open.
    QTimer::singleShot(0, &sheet, [&] {
        sheet.SetActivePage(1);
        two.SetDlgItemText(1001, QStringLiteral("7"));
        two.SetModified();
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(one.m_applied, 1);
    EXPECT_EQ(two.m_applied, 1);
    EXPECT_EQ(three.m_applied, 0);
    EXPECT_EQ(two.m_value, 7);
}

TEST_F(SheetTest, CancelResetsThePagesAndKeepsTheirValues)
{
    CPropertySheet sheet(QStringLiteral("Optionen"));
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    QTimer::singleShot(0, &sheet, [&] {
        one.SetDlgItemText(1001, QStringLiteral("9"));
        sheet.PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The 9 stayed in the edit field: cancelling doesn't run the exchange into m_value. Page two
    // was never shown, so it isn't reset either.
    EXPECT_EQ(one.m_value, 1);
    EXPECT_EQ(one.m_resets, 1);
    EXPECT_EQ(two.m_resets, 0);
}

TEST_F(SheetTest, WizardsGoOnByTheirPagesAnswers)
{
    CPropertySheet sheet(QStringLiteral("Assistent"));
    sheet.SetWizardMode();
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    sheet.AddPage(&three);
    ASSERT_TRUE(sheet.Create());
    EXPECT_FALSE(sheet.GetTabControl()->isVisible());
    one.m_next = 9303;  // straight to the last page
    EXPECT_TRUE(sheet.PressButton(PSBTN_NEXT));
    EXPECT_EQ(sheet.GetActivePage(), &three);
    // Back goes by the order of the pages, not by the way taken: page one jumped straight to
    // three, yet Back leads to two.
    EXPECT_TRUE(sheet.PressButton(PSBTN_BACK));
    EXPECT_EQ(sheet.GetActivePage(), &two);
    two.m_next = -1;  // stays
    EXPECT_FALSE(sheet.PressButton(PSBTN_NEXT));
    EXPECT_EQ(sheet.GetActivePage(), &two);
    sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    EXPECT_TRUE(sheet.PressButton(PSBTN_FINISH));
    EXPECT_EQ(sheet.result(), ID_WIZFINISH);
}
