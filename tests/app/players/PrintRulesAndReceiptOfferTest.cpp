// When the print commands of the players views have something to print, and
// the receipt offer after a payment: asked with the stored choice, a changed
// choice kept after Yes, nothing kept after No.

#include "players/PrintCommandRules.h"
#include "players/ReceiptOffer.h"

#include "app/competitions/EntriesTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using namespace entriestest;

// The rules only look for rows. The test therefore adds one row at a time and checks which answers
// change with it.
class PrintRulesTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Club(1, "TTC Nord");
        Class(10, "Herren");
        Person(101, "O'Neill", "Liam", 1, 10);
        Person(102, "Brandt", "Ben", 1, 10);
    }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }
};

TEST_F(PrintRulesTest, EachPrintoutNeedsItsRows)
{
    using namespace players::print;
    // Without any competition or entry, each rule has to answer no.
    EXPECT_FALSE(HasCompetitions(doc.get()));
    EXPECT_FALSE(HasSinglesCompetition(doc.get()));
    EXPECT_FALSE(HasLateEntries(doc.get(), false));

    Comp(20, "Herren-Doppel", COMP_TYPE_DOUBLES, 10);
    EXPECT_TRUE(HasCompetitions(doc.get()));
    EXPECT_FALSE(HasSinglesCompetition(doc.get())) << "doubles only";

    Comp(21, "Herren-Einzel", COMP_TYPE_SINGLES, 10);
    EXPECT_TRUE(HasSinglesCompetition(doc.get()));

    // A registered row is no late entry; an unregistered pair counts only in individual tournaments.
    Row("CompPlayers", 301, 21, 101, 0, {{"Registered", COleVariant::Bool(true)}});
    // Row 301 is the only entry so far. It is registered, so there is nothing to print for late
    // entries.
    EXPECT_FALSE(HasLateEntries(doc.get(), false));
    // Two persons make this an unregistered pair. It counts when the second argument is false and
    // is left out when it is true, so the two calls below differ on the same data.
    Row("CompPlayers", 302, 20, 101, 102, {{"Registered", COleVariant::Bool(false)}});
    EXPECT_TRUE(HasLateEntries(doc.get(), false));
    EXPECT_FALSE(HasLateEntries(doc.get(), true));
    // An unregistered single player counts even with the argument true, which row 302 alone did
    // not achieve.
    Row("CompPlayers", 303, 21, 102, 0, {{"Registered", COleVariant::Bool(false)}});
    EXPECT_TRUE(HasLateEntries(doc.get(), true));
}

// Works on the settings alone and needs no database. They are reset before and after each test, so
// that no stored choice leaks into another one.
class ReceiptOfferTest : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        zortest::ResetSettings();
    }
    // The default -1 tells a missing entry from a stored 0, which is a choice of its own.
    int stored() { return int(CRegistry().GetProfileInt(kSection, QStringLiteral("PrintEntryFeeDirect"), -1)); }

    const QString kSection = QStringLiteral("ViewPlayers");
    zortest::ScriptedUiPort ui;
};

TEST_F(ReceiptOfferTest, TheChoiceIsAskedAndKeptOnlyAfterYes)
{
    using players::ReceiptChoice;
    struct Case
    {
        const char* what;
        int before;  // -1: nothing stored
        int answer;
        int chosen;
        ReceiptChoice result;
        int after;
    };
    // A choice is written only if it was confirmed with Yes and differs from the preset. Preview
    // confirmed with nothing stored therefore leaves the entry missing, and Direct answered with
    // No leaves the old 0.
    const Case cases[] = {
        {"nothing stored, preview", -1, IDYES, EntryFeeReceiptRequest::kPreview, ReceiptChoice::Preview, -1},
        {"changed to direct", 0, IDYES, EntryFeeReceiptRequest::kDirect, ReceiptChoice::Direct, 1},
        {"direct kept", 1, IDYES, EntryFeeReceiptRequest::kDirect, ReceiptChoice::Direct, 1},
        {"No keeps the old choice", 0, IDNO, EntryFeeReceiptRequest::kDirect, ReceiptChoice::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from empty settings; otherwise the 1 written by the second case would
        // still be there for those after it.
        zortest::ResetSettings();
        if (c.before >= 0)
            CRegistry().WriteProfileInt(kSection, QStringLiteral("PrintEntryFeeDirect"), c.before);
        // Only a stored 1 presets direct printing. A stored 0 and a missing entry both preset the
        // preview.
        const int preset = c.before == 1 ? EntryFeeReceiptRequest::kDirect : EntryFeeReceiptRequest::kPreview;
        ui.AnswerDialog<EntryFeeReceiptRequest>(c.answer, [&](EntryFeeReceiptRequest& r) {
            // The preset is checked before the next line overwrites it with the choice of this
            // case.
            EXPECT_EQ(r.mode, preset);
            r.mode = c.chosen;
        });
        EXPECT_EQ(players::AskReceiptOffer(kSection), c.result);
        EXPECT_EQ(stored(), c.after);
    }
}

TEST_F(ReceiptOfferTest, TheOfferFollowsTheOption)
{
    // Without a stored option no receipt is offered.
    EXPECT_FALSE(players::ReceiptOfferWanted(kSection));
    CRegistry().WriteProfileInt(kSection, QStringLiteral("PrintEntryFeeAfterPaid"), 1);
    EXPECT_TRUE(players::ReceiptOfferWanted(kSection));
}

}  // namespace
