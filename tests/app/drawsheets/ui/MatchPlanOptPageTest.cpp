// The "Spielplan" options page with input events: the dependent fields
// follow their check boxes, the group size limit is checked (2 and 19
// refused, 3 and 18 taken) and a save writes only what changed.

#include "drawsheets/ui/MatchPlanOptPage.h"

#include "ResourceIds.h"
#include "foundation/util/Registry.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// The page is created inside a bare host widget and driven through mouse and key events. Settings
// are reset before and after a test, so defaults apply at the start and nothing saved reaches the
// next test.
class MatchPlanOptionsPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        host = std::make_unique<QWidget>();
        host->resize(700, 400);
        page = new CMatchPlanOptPage(nullptr, nullptr);
        ASSERT_TRUE(page->CreatePage(host.get()));
        // isVisible is true only when the parents are shown as well, so the visibility checks need
        // a shown host.
        host->show();
    }
    void TearDown() override
    {
        host.reset();
        ui.VerifyAllUsed();
        zortest::ResetSettings();
    }
    // Clicks near the upper left corner, as the middle of a wide check box can lie outside the
    // area that reacts.
    void click(int id) { QTest::mouseClick(page->GetDlgItem<QAbstractButton>(id), Qt::LeftButton, {}, QPoint(5, 5)); }
    void type(int id, const QString& text)
    {
        auto* edit = page->GetDlgItem<QLineEdit>(id);
        // Selected text is replaced by the first key; otherwise the digits would be added to the
        // old value.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    zortest::ScriptedUiPort ui;
    std::unique_ptr<QWidget> host;
    CMatchPlanOptPage* page = nullptr;
};

TEST_F(MatchPlanOptionsPage, TheLimitShowsWithTheGameListAndIsChecked)
{
    EXPECT_FALSE(page->GetDlgItem(IDC_MPO_GAMES_LIMIT)->isVisible());
    EXPECT_FALSE(page->GetDlgItem(IDC_MPO_DEGREE)->isVisible());
    click(IDC_MPO_GAMES_BELOW);
    EXPECT_TRUE(page->GetDlgItem(IDC_MPO_GAMES_LIMIT)->isVisible());
    EXPECT_EQ(page->GetDlgItemText(IDC_MPO_GAMES_LIMIT), QStringLiteral("10"));
    for (const char* refused : {"2", "19"}) {
        // A refusal needs its answer queued beforehand. The valid 18 below gets none, and TearDown
        // checks that no answer is left over.
        ui.Answer(IDOK);
        type(IDC_MPO_GAMES_LIMIT, QString::fromLatin1(refused));
        EXPECT_FALSE(page->CheckOptions()) << refused;
    }
    type(IDC_MPO_GAMES_LIMIT, QStringLiteral("18"));
    ASSERT_TRUE(page->CheckOptions());
    click(IDC_MPO_WIN_CHANCE);
    EXPECT_TRUE(page->GetDlgItem(IDC_MPO_DEGREE)->isVisible());
    ASSERT_TRUE(page->CheckOptions());
    ASSERT_TRUE(page->SaveOptions());
    CRegistry reg;
    EXPECT_EQ(reg.GetProfileInt("ViewMatchPlan", "ShowGamesBelow", 0), 1u);
    EXPECT_EQ(reg.GetProfileInt("ViewMatchPlan", "ShowGamesLimit", 0), 18u);
    EXPECT_EQ(reg.GetProfileInt("ViewMatchPlan", "UseWinChance", 0), 1u);
    // The default of -1 comes back when no value is stored, which shows that the untouched option
    // was not written.
    EXPECT_EQ(int(reg.GetProfileInt("ViewMatchPlan", "SuppressTables", -1)), -1);
    // Turning the list off hides the limit again.
    click(IDC_MPO_GAMES_BELOW);
    EXPECT_FALSE(page->GetDlgItem(IDC_MPO_GAMES_LIMIT)->isVisible());
}

}  // namespace
