#pragma once
// A person's free text field read as an address: street, postcode and city,
// telephone, e-mail and club, one per line (CR LF), recognised by their
// form. Also used by the writer of the mini championships' exchange file.

#include <QString>

namespace zor {

struct AddressParts
{
    QString street;
    QString zipCity;
    QString phone;
    QString email;
    QString club;
    bool operator==(const AddressParts&) const = default;
};

// Whether text is not empty and holds digits only (a postcode).
bool IsAllDigits(const QString& text);

// Fills the parts a line of text is recognised as; parts no line matches keep
// what they held. Lines of four characters or fewer are skipped.
void SplitAddressText(const QString& text, AddressParts& parts);
// The text field again: the filled parts in the order street, postcode and
// city, telephone, e-mail, club, joined by CR LF.
QString JoinAddressText(const AddressParts& parts);

}  // namespace zor
