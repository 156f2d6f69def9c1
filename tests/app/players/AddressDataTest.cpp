// Editing a participant's address: the dialog gets the text field's parts,
// OK writes them back in their order, Cancel writes nothing.

#include "players/AddressDataEdit.h"
#include "tournament/TourneyRequests.h"

#include "app/competitions/EntriesTestUtil.h"

#include <gtest/gtest.h>

namespace {

using namespace entriestest;

// Runs the address edit against one stored person, with a scripted dialog standing in for the
// user. The stored text holds mail address, street and town on separate lines. One test changes
// the parts and reads the rebuilt text back from the database, the other compares the stored text
// before and after edits that must not write.
class AddressDataTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(10, "Jugend");
        Person(101, "Albers", "Anna", 0, 10,
               {{"TextField", T("anna@example.de\r\nHauptstraße 12\r\n12345 Neustadt")},
                {"BirthDate", COleVariant(COleDateTime(2012, 4, 3, 0, 0, 0))}});
    }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }
    QString text() const { return FieldOf(db, "Persons", QStringLiteral("ID = 101"), "TextField").ToString(); }
};

TEST_F(AddressDataTest, OkRebuildsTheTextInItsOrder)
{
    // The handler receives the request by reference, so it first checks the parts split from the
    // stored text and then changes them as a user would before OK.
    ui.AnswerDialog<AddressDataRequest>(IDOK, [](AddressDataRequest& r) {
        EXPECT_EQ(r.name, QStringLiteral("Anna Albers"));
        EXPECT_EQ(r.birthDate, QStringLiteral("03.04.2012"));
        EXPECT_EQ(r.street, QStringLiteral("Hauptstraße 12"));
        EXPECT_EQ(r.zipPlace, QStringLiteral("12345 Neustadt"));
        EXPECT_EQ(r.email, QStringLiteral("anna@example.de"));
        r.phone = QStringLiteral("07071 1234");
        r.email.clear();
    });
    EXPECT_TRUE(players::EditAddressData(doc.get(), 101));
    // The cleared mail address leaves no empty line behind, and the new phone number follows the
    // town.
    EXPECT_EQ(text(), QStringLiteral("Hauptstraße 12\r\n12345 Neustadt\r\n07071 1234"));
}

TEST_F(AddressDataTest, CancelAndUnknownPersonsWriteNothing)
{
    const QString before = text();
    ui.AnswerDialog<AddressDataRequest>(IDCANCEL);
    EXPECT_FALSE(players::EditAddressData(doc.get(), 101));
    // Only one answer is queued, and the call for 101 uses it; an unknown ID has to return false
    // with no dialog scripted.
    EXPECT_FALSE(players::EditAddressData(doc.get(), 999));
    EXPECT_EQ(text(), before);
}

}  // namespace
