#pragma once
// A text with a field-number tokenizer: every single delimiter ends a field.

#include <QString>

class CStringEx : public QString
{
public:
    CStringEx() = default;
    CStringEx(const QString& s) : QString(s) {}
    CStringEx(const char* s) : QString(QString::fromUtf8(s)) {}

    // Field number field (0 = first); sets field to the next number, or to -1
    // when the text has no such field (a trailing delimiter starts no field).
    QString Tokenize(const QString& delimiters, int& field) const;
    // Greatest position of any of the characters; -1 when none occurs.
    int ReverseFindOneOf(const QString& characters) const;
};
