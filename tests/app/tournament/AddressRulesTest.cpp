// The address dialog's OK rule and typing filters.

#include "tournament/AddressRules.h"

#include <gtest/gtest.h>

using AF = address::Field;
using address::AcceptTyped;
using address::CanConfirm;
using address::FilterTyped;
using address::Texts;

namespace {

// The five texts are judged together. A street with its postcode and place, a phone alone or a
// club alone is enough to confirm, but one half-filled text refuses the whole dialog: '12345'
// without a place fails even beside the phone number that passes on its own.
TEST(AddressRules, WhenOkMayBePressed)
{
    // The rows fill Texts by position: street, postcode and place, phone, e-mail, club. A change
    // to the order of its members would silently move the values into other fields.
    struct Case
    {
        const char* what;
        Texts texts;
        bool ok;
    };
    // Several refused rows spoil one text of an accepted row. 'Hauptstraße 5' with '12345
    // Musterstadt' passes, and the same street with '1234 Musterstadt' fails on its four-digit
    // postcode.
    const Case cases[] = {
        {"street and place", {"Hauptstraße 5", "12345 Musterstadt", "", "", ""}, true},
        {"street with letter", {"Am Markt 12a", "12345 Musterstadt", "", "", ""}, true},
        {"nothing", {"", "", "", "", ""}, false},
        {"street only", {"Hauptstraße 5", "", "", "", ""}, false},
        {"street without number", {"Hauptstraße", "12345 Musterstadt", "", "", ""}, false},
        {"short postcode", {"Hauptstraße 5", "1234 Musterstadt", "", "", ""}, false},
        {"place of one letter", {"Hauptstraße 5", "12345 M", "", "", ""}, false},
        {"phone only", {"", "", "0911 123456", "", ""}, true},
        {"short phone", {"", "", "0911 123", "", ""}, false},
        {"club only", {"", "", "", "", "TTC Neustadt"}, true},
        {"short club", {"", "", "", "", "TTC N"}, false},
        {"postcode alone, even with a phone", {"", "12345", "0911 123456", "", ""}, false},
        {"street ending in a blank", {"Hauptstraße 5 ", "12345 Musterstadt", "", "", ""}, false},
        {"club ending in a dot", {"", "", "", "", "TTC Neustadt e.V."}, false},
        {"good e-mail", {"", "", "0911 123456", "anna@example.de", ""}, true},
        {"e-mail without dot after at", {"", "", "0911 123456", "anna@example", ""}, false},
        {"e-mail ending in a dot", {"", "", "0911 123456", "anna@example.de.", ""}, false},
        {"e-mail with two at signs", {"", "", "0911 123456", "an@na@example.de", ""}, false},
        {"e-mail beginning with at", {"", "", "0911 123456", "@example.de", ""}, false},
        {"e-mail too short", {"", "", "0911 123456", "a@b.", ""}, false},
        {"empty e-mail is allowed", {"", "", "0911 123456", "", ""}, true},
    };
    // EXPECT lets the loop go on after a wrong row, so one run shows each row that fails, named by
    // its description.
    for (const Case& c : cases)
        EXPECT_EQ(CanConfirm(c.texts), c.ok) << c.what;
}

// Each row is one keystroke: the text already holds the new character at its end, and the verdict
// is on that character.
TEST(AddressRules, TypingFilters)
{
    struct Case
    {
        AF field;
        const char* text;  // with the typed character last
        bool accepted;
    };
    // The filter is milder than the OK rule because typing may go on. 'Hauptstraße 5 ' is accepted
    // here, although CanConfirm refuses a street that ends in a blank.
    const Case cases[] = {
        // Street: names, one blank at a time, a house number at the end.
        {AF::Street, "H", true},
        {AF::Street, "h", false},
        {AF::Street, "Ä", true},
        {AF::Street, "ä", false},
        {AF::Street, "1", true},  // a lone number is the house number
        {AF::Street, "Hauptstraße", true},
        {AF::Street, "Am m", true},
        {AF::Street, "Am ", true},
        {AF::Street, "Am  ", false},
        {AF::Street, " ", false},
        {AF::Street, "Hauptstr.", true},
        {AF::Street, "Hauptstr..", false},
        {AF::Street, "Hauptstraße 5", true},
        {AF::Street, "Hauptstraße 12a", true},
        {AF::Street, "Hauptstraße 12ab", false},
        {AF::Street, "Hauptstraße 12-", true},
        {AF::Street, "Hauptstraße 12-14", true},
        {AF::Street, "Hauptstraße 12a1", false},
        {AF::Street, "Hauptstraße 5 A", false},
        {AF::Street, "Hauptstraße 5 ", true},
        {AF::Street, "Hauptstraße $", false},
        // Postcode and place.
        {AF::ZipPlace, "1", true},
        {AF::ZipPlace, "12345", true},
        {AF::ZipPlace, "123456", false},
        {AF::ZipPlace, "M", true},
        {AF::ZipPlace, "m", false},
        {AF::ZipPlace, "1a", false},
        {AF::ZipPlace, "12345 ", true},
        {AF::ZipPlace, " ", false},
        {AF::ZipPlace, "12345 M", true},
        {AF::ZipPlace, "12345 m", false},
        {AF::ZipPlace, "12345 Bad T", true},
        {AF::ZipPlace, "12345 Bad 1", false},
        {AF::ZipPlace, "Musterstadt", true},
        // Phone.
        {AF::Phone, "0", true},
        {AF::Phone, "+", true},
        {AF::Phone, "a", false},
        {AF::Phone, "1", false},
        {AF::Phone, "0911 1", true},
        {AF::Phone, "0911/", true},
        {AF::Phone, "0911  ", false},
        {AF::Phone, "0911x", false},
        // E-mail.
        {AF::Email, "a", true},
        {AF::Email, ".", false},
        {AF::Email, "a.", true},
        {AF::Email, "a..", false},
        {AF::Email, "a_b", true},
        {AF::Email, "a@", true},
        {AF::Email, "a@@", false},
        {AF::Email, "a@b", true},
        {AF::Email, "a@.", false},
        {AF::Email, "a@b.", true},
        {AF::Email, "a@b..", false},
        {AF::Email, "a@b_", false},
        {AF::Email, "a@b.de@", false},
        // Club.
        {AF::Club, "T", true},
        {AF::Club, "t", true},
        {AF::Club, "1", true},
        {AF::Club, "Ö", true},
        {AF::Club, "ö", false},
        {AF::Club, "-", false},
        {AF::Club, "TTC Ö", true},
        {AF::Club, "TTC/", true},
        {AF::Club, "TTC//", false},
        {AF::Club, "TTC!", false},
    };
    for (const Case& c : cases) {
        // The conversion has to come before the size is taken. 'Ä' is two bytes in UTF-8 but one
        // QChar, so the index of the last character is 0, not 1.
        const QString text = QString::fromUtf8(c.text);
        // No row has an empty text, so size minus one is a valid index. The field is printed as
        // its number.
        EXPECT_EQ(AcceptTyped(c.field, text, int(text.size()) - 1), c.accepted)
            << int(c.field) << " '" << c.text << "'";
    }
}

// Text and caret are both changed in place, and the return value tells whether a character was
// taken out.
TEST(AddressRules, ARefusedCharacterIsTakenOutWhereItWasTyped)
{
    QString text = QStringLiteral("Ab  c");
    // With a blank on either side of caret 3, taking one out gives 'Ab c', and the caret steps
    // back to 2 so that typing goes on at the same spot.
    int caret = 3;  // the second blank was typed
    EXPECT_TRUE(FilterTyped(AF::Street, text, caret));
    EXPECT_EQ(text, QStringLiteral("Ab c"));
    EXPECT_EQ(caret, 2);

    // The last '1' is accepted because digits precede it; a lone '1' at the start of a phone
    // number is refused in the table above. The call then returns false and leaves the text as it
    // was.
    text = QStringLiteral("0911");
    caret = 4;
    EXPECT_FALSE(FilterTyped(AF::Phone, text, caret));
    EXPECT_EQ(text, QStringLiteral("0911"));
}

}  // namespace
