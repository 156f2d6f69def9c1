/*
 * Checks address texts at two moments: character by character while the user types, and as a whole
 * before the dialog may be confirmed. FilterTyped asks AcceptTyped about the character left of the
 * caret, and AcceptTyped hands it to the field's own rule, which reads the surrounding text for
 * context. CanConfirm then judges the finished texts, because a text whose characters all passed
 * can still be incomplete. Nothing is kept between calls.
 */
#include "tournament/AddressRules.h"
#include "strings/StringUtil.h"

#include <QStringList>

namespace address {

namespace {

bool isLetter(QChar c)
{
    // ASCII only, so each rule decides about umlauts itself; a letter such as "é" is in neither
    // set and is refused.
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}
bool isLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool in(QChar c, const QString& set)
{
    return set.contains(c);
}
const QString kUpperUmlauts = QStringLiteral("ÄÖÜ");
const QString kUmlauts = QStringLiteral("äöüßÄÖÜ");

// The same character twice in a row anywhere in the text.
bool doubled(const QString& text, QChar c)
{
    for (int i = 1; i < text.size(); ++i)
        if (text[i] == c && text[i - 1] == c)
            return true;
    return false;
}

// Names: the word starts at wordStart.
bool nameRule(const QString& text, int pos, int wordStart)
{
    const QChar c = text[pos];
    const bool first = pos == wordStart;
    // Only the first character must be a capital; later words may start small, as in "Am alten
    // Markt".
    if (isLetter(c))
        return !(first && isLower(c));
    if (first)
        return in(c, kUpperUmlauts);
    if (in(c, kUmlauts))
        return true;
    // doubled looks at the whole text, so a pair elsewhere also refuses this character.
    if (in(c, QStringLiteral(" -.'")))
        return !doubled(text, c);
    return false;
}

bool postcodeRule(const QString& text, int pos)
{
    return pos < 5 && isDigit(text[pos]);
}

bool houseNumberRule(const QString& word, int k)
{
    const QChar c = word[k];
    if (k > 0 && isLetter(word[k - 1]))
        return false;  // nothing after the letter
    // Ranges such as "12-14" or "3/5" pass: everything before a digit must be a digit or one of
    // the two separators.
    if (isDigit(c)) {
        for (int i = 0; i < k; ++i)
            if (!isDigit(word[i]) && word[i] != QLatin1Char('-') && word[i] != QLatin1Char('/'))
                return false;
        return true;
    }
    if (c == QLatin1Char('-') || c == QLatin1Char('/'))
        return !doubled(word, c);
    // A single letter may close the number: in "5a" k is 1 and the word ends there. Putting a
    // letter inside "12" gives "1a2" and is refused.
    if (isLetter(c))
        return k == word.size() - 1 && k > 0;
    return false;
}

bool streetRule(const QString& text, int pos)
{
    const QChar c = text[pos];
    if (c == QLatin1Char(' ')) {
        if (pos == 0)
            return false;
        // Both neighbours count, since the caret may stand in the middle of the text and the blank
        // may land before an existing one.
        return text[pos - 1] != QLatin1Char(' ') && (pos + 1 >= text.size() || text[pos + 1] != QLatin1Char(' '));
    }
    // The word holding pos.
    int start = pos;
    while (start > 0 && text[start - 1] != QLatin1Char(' '))
        --start;
    int end = pos;
    while (end < text.size() && text[end] != QLatin1Char(' '))
        ++end;
    // After a house number nothing may follow.
    for (const QString& before : text.left(start).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (zor::LeadingDigitsValue(before) > 0)
            return false;
    // Only the last word can be a house number. In "Hauptstraße 5a" the word "5a" starts at 12, so
    // the "a" at 13 is checked as k = 1. Any other word goes through the name rule, which refuses
    // digits.
    const bool last = end >= text.size();
    const QString word = text.mid(start, end - start);
    if (last && zor::LeadingDigitsValue(word) > 0)
        return houseNumberRule(word, pos - start);
    return nameRule(text, pos, 0);
}

bool zipPlaceRule(const QString& text, int pos)
{
    const QChar c = text[pos];
    const int blank = text.indexOf(QLatin1Char(' '));
    // Until a blank is typed the field may hold a postcode or a place, so the text must be all
    // digits or all letters; "12345B" is refused because the blank is missing.
    if (blank < 0) {
        static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ-/.abcdefghijklmnopqrstuvwxyzäöüß");
        bool allLetters = true;
        for (QChar t : text)
            allLetters = allLetters && in(t, letters);
        if (zor::AllDigits(text))
            return postcodeRule(text, pos);
        if (allLetters)
            return nameRule(text, pos, 0);
        return false;
    }
    // The first blank separates code from place. A second one right after it is refused below,
    // because the place has to start with a capital.
    if (c == QLatin1Char(' ') && pos == blank)
        return pos > 0;
    if (pos < blank)
        return postcodeRule(text, pos);
    return nameRule(text, pos, blank + 1);
}

bool phoneRule(const QString& text, int pos)
{
    const QChar c = text[pos];
    if (pos == 0)
        return c == QLatin1Char('0') || c == QLatin1Char('+');
    if (isDigit(c))
        return true;
    if (in(c, QStringLiteral(" -/")))
        return !doubled(text, c);
    return false;
}

bool emailRule(const QString& text, int pos)
{
    const QChar c = text[pos];
    const int at = text.indexOf(QLatin1Char('@'));
    if (c == QLatin1Char('@')) {
        // at is the first at sign, so a different pos means that one already stands further left.
        if (at != pos)
            return false;  // a second at sign
        const bool before = pos > 0 && text[pos - 1] == QLatin1Char('@');
        const bool after = pos + 1 < text.size() && text[pos + 1] == QLatin1Char('@');
        return !before && !after;
    }
    if (isLetter(c) || isDigit(c))
        return true;
    // The local part takes many more signs than the domain. Without an at sign the whole text
    // still counts as local part.
    if (at < 0 || pos < at) {
        static const QString specials = QStringLiteral(".!#$%&'*+-/=?^_`{|}~");
        return pos > 0 && in(c, specials) && !doubled(text, c);
    }
    if (c == QLatin1Char('-') || c == QLatin1Char('.'))
        return pos != at + 1 && !doubled(text, c);
    return false;
}

bool clubRule(const QString& text, int pos)
{
    const QChar c = text[pos];
    if (isLetter(c) || isDigit(c))
        return true;
    if (pos == 0)
        return in(c, kUpperUmlauts);
    if (in(c, kUmlauts))
        return true;
    if (in(c, QStringLiteral(" -./")))
        return !doubled(text, c);
    return false;
}

bool endsBadly(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.back();
    // The ASCII limit applies to punctuation and symbols only; white space of any kind counts as a
    // bad ending.
    return c.isSpace() || (c.unicode() < 128 && c.isPunct()) || (c.unicode() < 128 && c.isSymbol());
}

}  // namespace

bool CanConfirm(const Texts& t)
{
    // A bad ending in one field blocks the confirmation, even when another field would be enough.
    // While typing, such endings must pass, as more may follow.
    for (const QString* text : {&t.street, &t.zipPlace, &t.phone, &t.email, &t.club})
        if (endsBadly(*text))
            return false;

    bool street = false;
    // The last blank splits off the house number: "Am Markt 5" gives "Am Markt" and 5. At least
    // two characters must stand before it.
    if (const int blank = t.street.lastIndexOf(QLatin1Char(' ')); blank >= 0)
        street = t.street.left(blank).size() >= 2 && zor::LeadingDigitsValue(t.street.mid(blank + 1)) > 0;

    bool zipPlace = false;
    if (const int blank = t.zipPlace.indexOf(QLatin1Char(' ')); blank < 0) {
        // A bare postcode blocks the confirmation outright, while a bare place name only leaves
        // the address incomplete, so phone or club can still suffice.
        if (zor::AllDigits(t.zipPlace))
            return false;
    } else {
        const QString code = t.zipPlace.left(blank);
        zipPlace = code.size() == 5 && zor::AllDigits(code) && t.zipPlace.mid(blank + 1).size() >= 2;
    }

    const bool phone = t.phone.size() > 8;

    if (!t.email.isEmpty()) {
        const int at = t.email.indexOf(QLatin1Char('@'));
        const bool good = t.email.size() >= 5 && t.email.count(QLatin1Char('@')) == 1 && at > 0 &&
                          t.email.indexOf(QLatin1Char('.'), at) > at && !t.email.endsWith(QLatin1Char('.'));
        if (!good)
            return false;
    }

    const bool club = t.club.size() > 5;
    return (street && zipPlace) || phone || club;
}

bool AcceptTyped(Field field, const QString& text, int pos)
{
    // A position outside the text has no character to judge and counts as accepted.
    if (pos < 0 || pos >= text.size())
        return true;
    switch (field) {
    case Field::Street: return streetRule(text, pos);
    case Field::ZipPlace: return zipPlaceRule(text, pos);
    case Field::Phone: return phoneRule(text, pos);
    case Field::Email: return emailRule(text, pos);
    case Field::Club: return clubRule(text, pos);
    }
    return true;
}

bool FilterTyped(Field field, QString& text, int& caret)
{
    // The caret stands behind the typed character. With "12a" in the postcode field and caret 3,
    // position 2 is refused, leaving "12" and caret 2. Only this one character is checked, even if
    // several were inserted at once.
    const int pos = caret - 1;
    if (pos < 0 || pos >= text.size() || AcceptTyped(field, text, pos))
        return false;
    text.remove(pos, 1);
    caret = pos;
    return true;
}

}  // namespace address
