// The layout configuration without its windows: which sets applying stores
// or deletes, "Für alle" with "Initialisieren", the buttons' enabling, the
// refusal of values the sheets divide by, and copying between sets.

#include "LayoutConfigTestUtil.h"

#include "drawsheets/LayoutCheck.h"
#include "drawsheets/LayoutPaste.h"
#include "drawsheets/MatchplanConfig.h"

#include "foundation/util/Registry.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace zor::drawsheets;
using namespace layouttest;
using P = CMatchplanParam;

namespace {

// The configuration reads and writes the user's stored settings, so they are cleared before and
// after each test; a set left behind would show up in StoredSlots and change which buttons are
// enabled.
class LayoutConfig : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }
    zortest::ScriptedUiPort ui;
};

TEST_F(LayoutConfig, ApplyingStoresTheCurrentSetOnly)
{
    CMatchplanConfig config(false);
    config.Open(P::kKo, 2, P::kPrinter);  // "Mannschaft": the team sets
    const int shown = config.Current();
    // A slot number packs plan type, kind index and device, and StoredSlots takes it apart again:
    // slot 14 is type 14 / 9 = 1, kind index 5 / 3 = 1 and device 14 % 3 = 2.
    EXPECT_EQ(shown, CMatchplanConfig::SlotOf(P::kKo, 2, P::kPrinter));
    EXPECT_EQ(config.CurrentPage().param.m_type, P::kTeam);
    EXPECT_TRUE(config.CurrentPage().isDefault);
    EXPECT_FALSE(config.Buttons().ok);
    // The page's param is changed in place, so Edited has to follow to tell the configuration
    // about it; ok turns from false to true across the two calls.
    config.CurrentPage().param.m_yHeight = 77;
    config.Edited();
    EXPECT_TRUE(config.Buttons().ok);
    // Another page edited too, then back: only the shown one is stored.
    config.Select(P::kGroups, 0, P::kDisplay);
    config.CurrentPage().param.m_xWidth = 55;
    config.Edited();
    config.Select(P::kKo, 2, P::kPrinter);
    // Apply returns the reason for a refusal, so an empty string means the set was accepted.
    EXPECT_TRUE(config.Apply().isEmpty());
    EXPECT_EQ(StoredSlots(), QList<int>{shown});
    EXPECT_EQ(StoredRowHeight(shown), 77);
    EXPECT_FALSE(config.Buttons().ok);
    // Initialise becomes available because there is now a stored set to delete. The groups page
    // keeps its unsaved change, as Apply did not touch it.
    EXPECT_TRUE(config.Buttons().initialise);
    EXPECT_TRUE(config.Page(CMatchplanConfig::SlotOf(P::kGroups, 0, P::kDisplay)).modified);
}

TEST_F(LayoutConfig, ForAllInitialiseAndApplyDeletesEverySet)
{
    // All slots are filled first, so that a set missing afterwards must have been deleted.
    StoreAllSets();
    ASSERT_EQ(StoredSlots().size(), CMatchplanConfig::kSlots);
    CMatchplanConfig config(true);
    config.Open(P::kDoubleKo, 1, P::kMonitor);
    config.Select(P::kSwiss, 0, P::kPrinter);
    config.SetForAll(true);
    EXPECT_TRUE(config.Buttons().initialise);
    // Initialise is only half of the step: it enables ok and disables itself, and the sets are
    // checked after Apply has run.
    config.Initialise();
    EXPECT_TRUE(config.Buttons().ok);
    EXPECT_FALSE(config.Buttons().initialise);
    EXPECT_TRUE(config.Apply().isEmpty());
    EXPECT_TRUE(StoredSlots().isEmpty());
    // The choice made with SetForAll is looked up in the registry once the configuration is
    // closed, where 1 stands for switched on.
    config.Close();
    EXPECT_EQ(CRegistry().GetProfileInt("ViewMatchPlan", "ChangeForAll", 0), 1u);
}

TEST_F(LayoutConfig, InitialiseWithoutForAllDeletesOnlyTheCurrentSet)
{
    StoreAllSets();
    CMatchplanConfig config(true);
    config.Open(P::kGroups, 1, P::kDisplay);
    config.Initialise();
    ASSERT_TRUE(config.Apply().isEmpty());
    // Count and slot are checked together: the count alone would also pass if a wrong set had been
    // deleted.
    EXPECT_EQ(StoredSlots().size(), CMatchplanConfig::kSlots - 1);
    EXPECT_FALSE(StoredSlots().contains(CMatchplanConfig::SlotOf(P::kGroups, 1, P::kDisplay)));
}

TEST_F(LayoutConfig, ResetReadsTheStoredSetAgain)
{
    StoreAllSets();
    CMatchplanConfig config(false);
    config.Open(P::kKo, 0, P::kDisplay);
    config.CurrentPage().param.m_yHeight = 5;
    config.Edited();
    config.Reset();
    // StoreAllSets gives each slot the height 100 + slot, and this set is slot 0, so the stored
    // height 100 replaces the unsaved 5.
    EXPECT_EQ(config.CurrentPage().param.m_yHeight, 100);
    EXPECT_FALSE(config.Buttons().ok);
    EXPECT_TRUE(config.Buttons().initialise);
}

TEST_F(LayoutConfig, ASetTheSheetsCannotDrawWithIsNotStored)
{
    CMatchplanConfig config(false);
    config.Open(P::kKo, 0, P::kPrinter);
    // One zero divisor is enough to refuse the whole set: Apply returns a text and nothing is
    // written.
    config.CurrentPage().param.m_RndPerPage2 = 0;
    config.Edited();
    const QString refused = config.Apply();
    EXPECT_FALSE(refused.isEmpty());
    EXPECT_TRUE(StoredSlots().isEmpty());
    // Where typed: only the values the sheets divide by, and only above 0.
    const CMatchplanParam& p = config.CurrentPage().param;
    // The check judges the value passed in for the named field, not the set as a whole: p still
    // holds the zero from above, yet a row height of 1 is accepted below.
    EXPECT_FALSE(CheckLayoutValue(p, &P::m_yHeight, 0).isEmpty());
    EXPECT_FALSE(CheckLayoutValue(p, &P::m_PosPerPage2, -3).isEmpty());
    EXPECT_TRUE(CheckLayoutValue(p, &P::m_yHeight, 1).isEmpty());
    EXPECT_TRUE(CheckLayoutValue(p, &P::m_xLeftOfs, 0).isEmpty());
    // The same field that was refused with -3 on the printer set accepts 0 here, since the device
    // of the set decides whether it is checked.
    CMatchplanParam screen;
    screen.GetDefParam(P::kKo, 0, P::kDisplay);
    EXPECT_TRUE(CheckLayoutValue(screen, &P::m_PosPerPage2, 0).isEmpty());  // not on screen sets
}

// The kinds are plan types and go first into GetDefParam; the kind index is 0 in every case. One
// expected result covers both the query and the paste itself.
struct PasteCase
{
    int fromKind, fromDevice, toKind, toDevice;
    bool allowed;
};

class LayoutPasting : public ::testing::TestWithParam<PasteCase>
{};

TEST_P(LayoutPasting, OnlyBetweenFittingSets)
{
    const PasteCase& c = GetParam();
    CMatchplanParam from, to;
    from.GetDefParam(c.fromKind, 0, c.fromDevice);
    to.GetDefParam(c.toKind, 0, c.toDevice);
    // Two marked values, one offset and one height, show whether the paste happened. The copy
    // taken before it proves that a refused paste leaves the target as it was.
    from.m_xLeftOfs = 333;
    from.m_yHeight = 44;
    const CMatchplanParam before = to;
    EXPECT_EQ(CanPasteLayout(from, to), c.allowed);
    EXPECT_EQ(PasteLayout(from, to), c.allowed);
    EXPECT_EQ(to.m_xLeftOfs, c.allowed ? 333 : before.m_xLeftOfs);
    EXPECT_EQ(to.m_yHeight, c.allowed ? 44 : before.m_yHeight);
}

// The cases pair knockout with double knockout and groups with Swiss. Display and monitor sets
// mix, even across such a pair, while a printer set does not go to a screen set.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutPasting,
                         ::testing::Values(PasteCase{P::kKo, P::kPrinter, P::kDoubleKo, P::kPrinter, true},
                                           PasteCase{P::kKo, P::kPrinter, P::kDoubleKo, P::kDisplay, false},
                                           PasteCase{P::kKo, P::kPrinter, P::kGroups, P::kPrinter, false},
                                           PasteCase{P::kKo, P::kDisplay, P::kKo, P::kMonitor, true},
                                           PasteCase{P::kGroups, P::kMonitor, P::kSwiss, P::kDisplay, true},
                                           PasteCase{P::kSwiss, P::kPrinter, P::kKo, P::kPrinter, false}));

TEST_F(LayoutConfig, CopyAndPasteInTheExtendedDialog)
{
    CMatchplanConfig config(true);
    config.Open(P::kKo, 0, P::kPrinter);
    config.CurrentPage().param.m_PosPerPage2 = 31;
    config.Copy();
    // Paste is already offered on the page that was copied from.
    EXPECT_TRUE(config.Buttons().paste);
    config.Select(P::kDoubleKo, 0, P::kPrinter);
    EXPECT_TRUE(config.Buttons().paste);
    ASSERT_TRUE(config.Paste());
    EXPECT_EQ(config.CurrentPage().param.m_PosPerPage2, 31);
    // Pasting counts as an edit of the target page, like typing the values.
    EXPECT_TRUE(config.CurrentPage().modified);
    config.Select(P::kGroups, 0, P::kPrinter);
    EXPECT_FALSE(config.Buttons().paste);
    // Paste refuses by itself as well, so the rule does not depend on the disabled button.
    EXPECT_FALSE(config.Paste());
}

}  // namespace
