/*
 * Sorts the lines of a free text into address parts by their form alone, and joins such parts into
 * a text again. SplitAddressText puts each line through a chain of tests from the strictest form
 * to plain letters, and the first that fits takes the line. A later line of the same form replaces
 * an earlier one, except for plain letter lines, which fill gaps.
 */
#include "foundation/names/AddressText.h"

#include <QRegularExpression>
#include <QStringList>

namespace zor {

namespace {

const QString& addrLetters()
{
    // Has no digits, so a line with a house number cannot pass as plain letters.
    static const QString set = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ-/. abcdefghijklmnopqrstuvwxyzäöüß");
    return set;
}

bool addrOnly(const QString& text, const QString& allowed)
{
    for (QChar c : text)
        if (!allowed.contains(c))
            return false;
    return true;
}

bool addrPositiveNumber(const QString& word)
{
    bool ok = false;
    // A number too large for 64 bits clears ok and is refused, as is 0.
    return IsAllDigits(word) && word.toLongLong(&ok) > 0 && ok;
}

bool addrIsZipCity(const QString& line)
{
    const int blank = line.indexOf(u' ');
    return blank > 0 && IsAllDigits(line.left(blank)) && addrOnly(line.mid(blank + 1), addrLetters());
}

bool addrIsClub(const QString& line)
{
    // One word of two or more capitals A-Z is enough, as "TTC" in "TTC Neustadt".
    static const QRegularExpression separators(QStringLiteral("[ /-]"));
    for (const QString& word : line.split(separators, Qt::SkipEmptyParts)) {
        if (word.size() < 2)
            continue;
        bool capitals = true;
        for (QChar c : word)
            capitals = capitals && c >= u'A' && c <= u'Z';
        if (capitals)
            return true;
    }
    return false;
}

bool addrIsStreet(const QString& line)
{
    const QStringList words = line.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return false;
    const QString& last = words.last();
    if (addrPositiveNumber(last))
        return true;
    // Accepts a house number with a letter set apart, as in "Hauptstr. 12 a".
    const bool letter =
        last.size() == 1 && ((last[0] >= u'a' && last[0] <= u'z') || (last[0] >= u'A' && last[0] <= u'Z'));
    return letter && words.size() >= 2 && addrPositiveNumber(words[words.size() - 2]);
}

}  // namespace

bool IsAllDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

void SplitAddressText(const QString& text, AddressParts& parts)
{
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        if (line.size() <= 4)
            continue;
        // The order matters: "TTC Neustadt 1" also ends in a number, and would be taken as a
        // street if the club test did not come before the street test.
        if (addrIsZipCity(line))
            parts.zipCity = line;
        else if (addrOnly(line, QStringLiteral("0123456789 -/+")))
            parts.phone = line;
        else if (line.contains(u'@') && line.contains(u'.'))
            parts.email = line;
        else if (addrIsClub(line))
            parts.club = line;
        else if (addrIsStreet(line))
            parts.street = line;
        else if (addrOnly(line, addrLetters())) {
            // Plain letters tell nothing of their kind, so the line goes to the first empty part
            // in this order; with all three filled it is dropped.
            if (parts.street.isEmpty())
                parts.street = line;
            else if (parts.zipCity.isEmpty())
                parts.zipCity = line;
            else if (parts.club.isEmpty())
                parts.club = line;
        }
    }
}

QString JoinAddressText(const AddressParts& p)
{
    QStringList lines;
    for (const QString* part : {&p.street, &p.zipCity, &p.phone, &p.email, &p.club})
        if (!part->isEmpty())
            lines << *part;
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace zor
