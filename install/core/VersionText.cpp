/*
 * Reads numbers out of dotted version texts and edition names, and cuts the version out of a
 * page's HTML. Nothing here reports bad input: an unreadable part counts 0 and a missing label
 * gives an empty text.
 */
#include "VersionText.h"

#include <QStringList>

namespace zorinstall {

namespace {
// Leading decimal digits as a number, like the C library's atoi.
int LeadingNumber(const QString& token)
{
    qsizetype i = 0;
    while (i < token.size() && token.at(i).isSpace())
        ++i;
    qint64 value = 0;
    bool negative = false;
    if (i < token.size() && (token.at(i) == QLatin1Char('-') || token.at(i) == QLatin1Char('+')))
        negative = token.at(i++) == QLatin1Char('-');
    // isDigit also accepts digits of other scripts, hence the limit to ASCII. "12b" gives 12,
    // "b12" gives 0.
    for (; i < token.size() && token.at(i).isDigit() && token.at(i).unicode() < 128; ++i) {
        value = value * 10 + token.at(i).digitValue();
        if (value > 1000000000)
            break;
    }
    return int(negative ? -value : value);
}
}  // namespace

Version ParseVersion(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    Version v;
    if (text.isEmpty())
        return v;
    int* fields[] = {&v.major, &v.minor, &v.build};
    // Empty parts keep their place here, unlike in CompareVersions: 11..4 becomes 11, 0, 4, but
    // there 11, 4.
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        *fields[i] = LeadingNumber(parts.at(i));
    return v;
}

int CompareVersions(const QString& a, const QString& b)
{
    const QStringList pa = a.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    const QStringList pb = b.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    const qsizetype n = std::max(pa.size(), pb.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int x = i < pa.size() ? LeadingNumber(pa.at(i)) : 0;
        const int y = i < pb.size() ? LeadingNumber(pb.at(i)) : 0;
        if (x != y)
            return x - y;
    }
    return 0;
}

QString ExtractAfterLabel(const QString& html, const QString& label)
{
    const qsizetype p = html.indexOf(label);
    if (p < 0)
        return {};
    const qsizetype colon = html.indexOf(QLatin1Char(':'), p + 1);
    if (colon < 0)
        return {};
    const qsizetype lt = html.indexOf(QLatin1Char('<'), colon + 1);
    if (lt < 0)
        return {};
    // A tag right after the colon gives an empty text, which the version check treats as nothing
    // newer.
    return html.mid(colon + 1, lt - colon - 1).trimmed();
}

int EditionYear(const QString& edition)
{
    return edition.size() > 3 ? LeadingNumber(edition.mid(3)) : 0;
}

QString EditionName(int year)
{
    // Padded to four digits; EditionYear gets the number back: 7 becomes Zor0007 and reads as 7
    // again.
    return QStringLiteral("Zor%1").arg(year, 4, 10, QLatin1Char('0'));
}

}  // namespace zorinstall
