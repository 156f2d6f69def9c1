// The draw options: read from the tournament file's option word, read from
// the profile with the defaults and fallbacks, and written back only where
// they changed, with the hint bits of the draw views.

#include "drawview/DrawOptions.h"

#include "app/document/DocTestUtil.h"
#include "document/ZorDoc.h"
#include "foundation/names/TourneyNames.h"

#include "foundation/util/Registry.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace zor::drawview;

namespace {

// Checks how draw options are decoded from a tournament file's option word and from profile
// values, and how changes are written back. The tests on this fixture share one store, the
// settings behind CRegistry: Store plants a value, CDrawOptions reads or writes it, and Stored
// looks at what is left. That store outlives a single test, so it is reset both before and after
// each one. The last test works on an open document instead, because the Swiss rules live in the
// file as well as in the profile.
class DrawOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }
    static void Store(const char* name, int value)
    {
        CRegistry reg;
        reg.WriteProfileInt(QStringLiteral("ViewEvaluation"), QString::fromLatin1(name), value);
    }
    // The fallback -99 stands for "no entry", so a stored 0 can be told apart from a value that
    // was never written or has been removed.
    static int Stored(const char* name)
    {
        CRegistry reg;
        return int(reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QString::fromLatin1(name), -99));
    }
};

TEST_F(DrawOptionsTest, OptionWordOfTheTournamentFile)
{
    using O = CDrawOptions;
    struct Case
    {
        const char* what;
        qint32 flags;
        DrawOptionsContext context;
        DrawOptions expected;
    };
    const DrawOptionsContext plain;
    DrawOptionsContext mini;
    mini.mini = true;
    DrawOptionsContext noDistricts;
    noDistricts.structure = 1;
    // The expected numbers are filled in by position and so depend on the member order of
    // DrawOptions. The second one is the dependence word: 0x7 with the club, region and district
    // flags set, but 0x2 under structure 1, which drops the district bit 0x1 and keeps the region
    // bit 0x2. With kHeadsDrawn the sixth number is -1 even though kHeadsLinear is set too.
    const Case cases[] = {
        {"nothing set", 0, plain, {0, 0, 0, 0, 0, 0, 1, 0}},
        {"TTR, top game last, club first",
         O::kRegardTTR | O::kTopGameLast | O::kClubFirst,
         plain,
         {1, 0, 1, 1, 0, 0, 0, 0}},
        {"club not regarded, region, district",
         O::kClubNotRegarded | O::kRegion | O::kDistrict,
         plain,
         {0, 0x7, 0, 0, 0, 0, 1, 0}},
        {"no districts in the federation", O::kDistrict | O::kRegion, noDistricts, {0, 0x2, 0, 0, 0, 0, 1, 0}},
        {"heads drawn: no seeding mode", O::kHeadsDrawn | O::kHeadsLinear, plain, {0, 0, 0, 0, 1, -1, 1, 0}},
        {"linear heads, fixed scheme, late, alternating take-over",
         O::kRegardTTR | O::kHeadsLinear | O::kFinalByScheme | O::kClubLate | O::kRankListAlternating,
         plain,
         {1, 0, 2, 0, 0, 1, 2, 1}},
        {"mini championship never regards TTR", O::kRegardTTR | O::kFinalByPosition, mini, {0, 0, 0, 0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CDrawOptions::FromFlags1(c.flags, c.context), c.expected);
    }
}

TEST_F(DrawOptionsTest, ProfileDefaultsAndFallbacks)
{
    EXPECT_EQ(CDrawOptions::FromProfile({}), DrawOptions{});
    DrawOptionsContext mini;
    mini.mini = true;
    const DrawOptions m = CDrawOptions::FromProfile(mini);
    EXPECT_EQ(m.regardTTR, 0);
    EXPECT_EQ(m.setModeFinalKO, 2) << "a mini championship falls back to the fixed scheme";
    // Stored values pile up from here to the end of the test. Switching TTR off gives final mode
    // 1, not the 2 that the mini championship falls back to.
    Store("RegardTTRValues", 0);
    EXPECT_EQ(CDrawOptions::FromProfile({}).setModeFinalKO, 1);
    // EvalEquivPositions overrules the stored SetModeGroups: the result is -1, not the 1 written
    // next.
    Store("EvalEquivPositions", 1);
    Store("SetModeGroups", 1);
    EXPECT_EQ(CDrawOptions::FromProfile({}).setModeGroups, -1);
    Store("Dependence", 0x3);
    DrawOptionsContext noDistricts;
    noDistricts.structure = 1;
    EXPECT_EQ(CDrawOptions::FromProfile(noDistricts).dependence, 0x2);
}

TEST_F(DrawOptionsTest, OnlyChangedValuesAreWrittenAndReset)
{
    const DrawOptions read;
    DrawOptions now = read;
    EXPECT_EQ(CDrawOptions::Save(now, read, {}), 0);
    EXPECT_EQ(Stored("RegardTTRValues"), -99);
    now.matchSequence = 0;
    // The comparison is against read, not against the profile, so this step relies on the default
    // matchSequence being something other than 0.
    EXPECT_EQ(CDrawOptions::Save(now, read, {}), 0) << "the game order carries no hint";
    EXPECT_EQ(Stored("MatchSequence"), 0);
    now.dependence = CDrawOptions::Dependence(false, true, false);
    // 0x5 joins the district bit 0x1 and the club-not-regarded bit 0x4; the region bit 0x2 stays
    // clear.
    EXPECT_EQ(now.dependence, 0x5);
    // matchSequence still differs from read here, and it gave no hint above, so the hint must come
    // from the dependence.
    EXPECT_EQ(CDrawOptions::Save(now, read, {}), CDrawOptions::kDrawOptionsHint);
    EXPECT_EQ(Stored("Dependence"), 0x5);
    CDrawOptions::Reset();
    EXPECT_EQ(Stored("Dependence"), -99);
    EXPECT_EQ(Stored("MatchSequence"), -99);
    EXPECT_EQ(CDrawOptions::FromProfile({}), DrawOptions{});
}

TEST_F(DrawOptionsTest, FinalSeedingFollowsTheTTRBox)
{
    struct Case
    {
        int mode;
        bool ttr;
        int expected;
    };
    // Modes 0 and 1 swap with the box: 1 turns into 0 when TTR is ticked and 0 into 1 when it is
    // not. Mode 2 stays 2 either way.
    for (const Case& c : {Case{1, true, 0}, Case{2, true, 2}, Case{0, false, 1}, Case{2, false, 2}}) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(CDrawOptions::FinalModeForTTR(c.mode, c.ttr), c.expected);
    }
}

class DrawOptionsResetTest : public zordoctest::DocTest
{};

// The reset of the page also takes the Swiss rules back: the profile's word
// goes, the file's word becomes the default; the random table stays.
TEST_F(DrawOptionsResetTest, ResetGivesTheSwissRulesTheirDefault)
{
    auto doc = Open();
    ASSERT_TRUE(doc);
    const int bavarian = 0x200 | 0x5;
    SetConfig(*doc, {{"SwitzerRules", COleVariant(long(bavarian))}});
    CRegistry reg;
    reg.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("SwitzerSystemRules"), bavarian);
    reg.WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("SwitzerRandomTable"), 0);
    // Confirms the starting point. File and profile hold the same word, so the check holds
    // whichever of them GetSwitzerRules prefers.
    ASSERT_EQ(doc->GetSwitzerRules(), bavarian);

    CDrawOptions::ResetSwissRules(doc.get());
    EXPECT_EQ(reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("SwitzerSystemRules"), -1), -1);
    EXPECT_EQ(doc->GetSwitzerRules(), CTourneyNames::DefaultSwitzerRules(doc->GetTourneySet()->m_TourneyTitle));
    // Guards the line above: were the default equal to the planted word, that comparison would
    // pass without any reset.
    EXPECT_NE(doc->GetSwitzerRules(), bavarian);
    EXPECT_EQ(reg.GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("SwitzerRandomTable"), -1), 0);

    // Without a document only the profile's word goes.
    reg.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("SwitzerSystemRules"), bavarian);
    CDrawOptions::ResetSwissRules(nullptr);
    EXPECT_EQ(reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("SwitzerSystemRules"), -1), -1);
}

}  // namespace
