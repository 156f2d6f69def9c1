#pragma once
// The address dialog's rules without a window: when its OK button may be
// pressed, and which typed characters each field takes. The typing filters
// look at the character just typed; a refused one is taken out again.

#include <QString>

namespace address {

enum class Field { Street, ZipPlace, Phone, Email, Club };

struct Texts
{
    QString street;    // "Hauptstraße 5"
    QString zipPlace;  // "12345 Musterstadt"
    QString phone;
    QString email;
    QString club;
};

// Street and postcode with place complete, or a phone number, or a club.
bool CanConfirm(const Texts& texts);

// Whether the field takes the character at pos of text (text holds it already).
bool AcceptTyped(Field field, const QString& text, int pos);

// Takes the character before the caret out again when the field refuses it;
// true when text changed (caret then stands where the character was).
bool FilterTyped(Field field, QString& text, int& caret);

}  // namespace address
