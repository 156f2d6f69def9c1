// Which selected persons get a receipt: only those who paid; several of one
// club are asked whether one club receipt stands for all of them.

#include "players/print/Receipts.h"
#include "printing/receipts/ReceiptVars.h"

#include "app/competitions/EntriesTestUtil.h"
#include "stringids/playeropts.h"

#include <gtest/gtest.h>

namespace {

using namespace entriestest;
using players::print::PrepareReceipts;
using players::print::ReadReceipts;
using players::print::ReceiptSelection;
using zortest::Expect;
namespace receiptvar = zor::printing::receiptvar;

// Four persons carry all the tests below: 101, 102 and 103 belong to club 1, 104 to club 2, all of
// them in class 10, and 103 is the only one who has not paid. The expected lists, names and counts
// rest on this mix, so a changed club, class or payment here shifts results in several tests.
class ReceiptsTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Club(1, "TTC Neustadt");
        Club(2, "SV Altdorf");
        Class(10, "Herren");
        Person(101, "Albers", "Anton", 1, 10, {{"Paid", Yes()}});
        Person(102, "Brandt", "Ben", 1, 10, {{"Paid", Yes()}});
        Person(103, "Conrad", "Carl", 1, 10, {{"Paid", Yes(false)}});
        Person(104, "Dietrich", "Dirk", 2, 10, {{"Paid", Yes()}});
    }
    void TearDown() override
    {
        // Checked before the base is torn down, so a test that announces a box and never gets it
        // fails even when it makes no such check itself, as in NobodyPaidSaysSo.
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }
};

TEST_F(ReceiptsTest, WhoGetsAReceiptAndWhenTheClubIsAsked)
{
    struct Case
    {
        const char* what;
        QList<long> selected;
        // Zero can stand for "no question" because IDYES, IDNO and IDCANCEL are all nonzero.
        int answer;  // 0: no question
        bool prints;
        QList<long> persons;
        bool clubReceipt;
    };
    const Case cases[] = {
        {"two paid players of one club, one receipt", {101, 102}, IDYES, true, {101, 102}, true},
        {"two paid players of one club, single receipts", {101, 102}, IDNO, true, {101, 102}, false},
        {"cancelled club question prints nothing", {101, 102}, IDCANCEL, false, {}, false},
        {"one paid and one unpaid: a single receipt", {101, 103}, 0, true, {101}, false},
        {"players of two clubs are not asked", {101, 104}, 0, true, {101, 104}, false},
        {"an unknown person is left out", {101, 999}, 0, true, {101}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer has to be scripted before the call, since the question comes up inside
        // PrepareReceipts.
        if (c.answer)
            ui.Answer(c.answer, Expect::Text(QStringLiteral("Spieler des Vereins 'TTC Neustadt' ausgewählt")));
        // A new selection for each case, so the cancelled one proves its empty list and is not
        // compared with persons left from the case before.
        ReceiptSelection selection;
        EXPECT_EQ(PrepareReceipts(doc.get(), c.selected, QStringLiteral("TTC Neustadt"), selection), c.prints);
        EXPECT_EQ(selection.personIDs, c.persons);
        EXPECT_EQ(selection.clubReceipt, c.clubReceipt);
        // Checked in each round as well, so a question that was not asked is reported under the
        // name of its own case.
        ui.VerifyAllUsed();
    }
}

TEST_F(ReceiptsTest, NobodyPaidSaysSo)
{
    ui.ExpectBox(Expect::Id(IDS_PO_NO_PAID_PLAYER));
    ReceiptSelection selection;
    EXPECT_FALSE(PrepareReceipts(doc.get(), {103}, QStringLiteral("TTC Neustadt"), selection));
    EXPECT_TRUE(selection.personIDs.isEmpty());
}

TEST_F(ReceiptsTest, AClubReceiptNamesEveryPlayerOnce)
{
    // Filled by hand without PrepareReceipts, so only the reading is tested and no question can
    // come up.
    ReceiptSelection selection;
    selection.personIDs = {101, 102};
    selection.clubReceipt = true;
    const auto club = ReadReceipts(doc.get(), selection);
    ASSERT_EQ(club.size(), 1);
    EXPECT_EQ(club[0][receiptvar::Participant], QString()) << "a club receipt names nobody alone";
    EXPECT_EQ(club[0][receiptvar::Player1], QStringLiteral("Anton Albers"));
    EXPECT_EQ(club[0][receiptvar::Player2], QStringLiteral("Ben Brandt"));
    EXPECT_EQ(club[0][receiptvar::Player3], QString());
    EXPECT_EQ(club[0][receiptvar::Club], QStringLiteral("TTC Neustadt"));
    EXPECT_EQ(club[0][receiptvar::Class], QStringLiteral("Herren"));
    EXPECT_EQ(club[0][receiptvar::Count], QStringLiteral("2"));
    // The same two persons without the club flag give one receipt each, in the order selected:
    // index 1 is 102, Ben Brandt. The count stays empty on a single receipt.
    selection.clubReceipt = false;
    const auto single = ReadReceipts(doc.get(), selection);
    ASSERT_EQ(single.size(), 2);
    EXPECT_EQ(single[1][receiptvar::Participant], QStringLiteral("Ben Brandt"));
    EXPECT_EQ(single[1][receiptvar::Class], QStringLiteral("Herren"));
    EXPECT_EQ(single[1][receiptvar::Count], QString());
}

TEST_F(ReceiptsTest, AClubReceiptOfSeveralClassesOrClubsLeavesThemEmpty)
{
    // Eva shares club 1 with 101 but not the class, so only the class may become empty.
    Class(11, "Damen");
    Person(105, "Engel", "Eva", 1, 11, {{"Paid", Yes()}});
    ReceiptSelection selection;
    selection.clubReceipt = true;
    selection.personIDs = {101, 105};
    auto club = ReadReceipts(doc.get(), selection);
    ASSERT_EQ(club.size(), 1);
    EXPECT_EQ(club[0][receiptvar::Class], QString());
    EXPECT_EQ(club[0][receiptvar::Club], QStringLiteral("TTC Neustadt"));
    // The order matters: the clubs run 1, 2, 1. With 104 last, the test would not notice a third
    // player of the first club filling the name in again.
    selection.personIDs = {101, 104, 102};
    club = ReadReceipts(doc.get(), selection);
    EXPECT_EQ(club[0][receiptvar::Club], QString()) << "a second club empties it for good";
    EXPECT_EQ(club[0][receiptvar::Class], QStringLiteral("Herren"));
    EXPECT_EQ(club[0][receiptvar::Count], QStringLiteral("3"));
}

TEST_F(ReceiptsTest, ALateEntrantPaysTheLateFeeAndTheClubReceiptAddsUpWithADecimalComma)
{
    zordoctest::SetProfileInt("ViewPlayers", "EntryFeeFromClickTT", 0);
    // Both amounts are texts with a decimal comma. The second is a surcharge on the first, not a
    // replacement: 7,50 + 2,50 = 10,00 for a late entrant.
    SetConfig(*doc, {{"EntryFeeAdults", COleVariant("7,50")}, {"AddEntryFeeAdults", COleVariant("2,50")}});
    // Announced decides who is late: 101 has it set and pays 7,50, 102 does not and pays 10,00.
    Set("Persons", 101, {{"Announced", Yes()}});
    Set("Persons", 102, {{"Announced", Yes(false)}});
    ReceiptSelection selection;
    selection.personIDs = {101, 102};
    const auto single = ReadReceipts(doc.get(), selection);
    ASSERT_EQ(single.size(), 2);
    EXPECT_EQ(single[0][receiptvar::Fee], QStringLiteral("7,50 €")) << "entered in time";
    EXPECT_EQ(single[1][receiptvar::Fee], QStringLiteral("10,00 €")) << "entered late";
    // One receipt now carries both fees, each worked out for its own person: 7,50 + 10,00 = 17,50,
    // with the surcharge counted once.
    selection.clubReceipt = true;
    const auto club = ReadReceipts(doc.get(), selection);
    ASSERT_EQ(club.size(), 1);
    EXPECT_EQ(club[0][receiptvar::Fee], QStringLiteral("17,50 €"));
    EXPECT_EQ(club[0][receiptvar::Count], QStringLiteral("2"));
}

}  // namespace
