#include "foundation/names/ClassNames.h"

#include "foundation/names/CityNames.h"
#include "foundation/names/ClassGroups.h"
#include "foundation/util/Registry.h"
#include "ole/OleDateTime.h"
#include "strings/StringUtil.h"
#include "stringids/common.h"

#include <QList>

namespace {

// Characters between the tokens of a description, and those a token's
// separator may also hold.
const QString kTokenSeparators = QStringLiteral(" /-+,.;:");
const QString kSeparatorRun = QStringLiteral(" /-+,.;:()");
const QString kTrimCharacters = QStringLiteral(" /+-,.;:");
bool isDigit1to9(QChar c)
{
    return c >= QLatin1Char('1') && c <= QLatin1Char('9');
}

QString cnTrimChars(const QString& text, const QString& chars)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && chars.contains(text[from]))
        ++from;
    while (to > from && chars.contains(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

// A letter the description brings for a pupils' class: "B" or "B2" before the
// first separator.
bool startsWithClassLetter(const QString& text)
{
    qsizetype end = 0;
    while (end < text.size() && !QStringLiteral(" /+-,;:.").contains(text[end]))
        ++end;
    const QString piece = text.left(end);
    if (piece.isEmpty() || !CCityNames::IsCapital(piece[0]))
        return false;
    return piece.size() == 1 || (piece.size() == 2 && isDigit1to9(piece[1]));
}

struct TableClass
{
    QString name;
    QString min;
    QString max;
};

// One token of a description and the separator after it (empty at the end
// of the description).
struct DescToken
{
    QString text;
    QString separator;
    qsizetype pos = 0;
    qsizetype end = 0;
};

// The next token from pos on; false at the end of the description.
bool nextDescToken(const QString& description, qsizetype& pos, DescToken& token)
{
    const qsizetype size = description.size();
    while (pos < size && kTokenSeparators.contains(description[pos]))
        ++pos;
    if (pos >= size)
        return false;
    qsizetype tokenEnd = pos;
    while (tokenEnd < size && !kTokenSeparators.contains(description[tokenEnd]))
        ++tokenEnd;
    // The separator ends where the next token begins; at the end of the
    // description it is empty.
    qsizetype next = tokenEnd;
    while (next < size && kTokenSeparators.contains(description[next]))
        ++next;
    qsizetype sepEnd = tokenEnd;
    while (sepEnd < next && kSeparatorRun.contains(description[sepEnd]))
        ++sepEnd;
    token.text = description.mid(pos, tokenEnd - pos);
    token.separator = next >= size ? QString() : description.mid(tokenEnd, sepEnd - tokenEnd);
    token.pos = pos;
    token.end = tokenEnd;
    pos = tokenEnd;
    return true;
}

// "Klasse", "LK", ... at the start of a token; kept receives the token with a
// blank after the word.
bool isClassLevelWord(const QString& token, QString& kept)
{
    for (const char* word : {"Klasse", "Leistungsklasse", "Altersklasse", "LK", "AK"}) {
        const QString w = QString::fromLatin1(word);
        if (token.startsWith(w)) {
            kept = token.size() > w.size() ? w + QLatin1Char(' ') + token.mid(w.size()) : token;
            return true;
        }
    }
    return false;
}

// "ohne", "alle", "kein...": the token after it is no part of the class.
bool isClassNegation(const QString& token)
{
    const QString lower = token.toLower();
    return lower == QLatin1String("ohne") || lower == QLatin1String("alle") || lower == QLatin1String("(ohne") ||
           lower == QLatin1String("(alle") || lower.startsWith(QLatin1String("kein")) ||
           lower.startsWith(QLatin1String("(kein"));
}

// A token that names a league or region ("Kreisliga", "Bezirksoberliga", ...).
bool namesLeagueOrRegion(const QString& token)
{
    for (const char* part : {"Kreis", "Bezirk", "Landes", "Verbands", "Bayern", "Oberlig", "Hessen", "Bundes", "Baden",
                             "Rheinland", "oberlig", "Niedersachsen"})
        if (token.contains(QLatin1String(part)))
            return true;
    return false;
}

// 1 to 9, or two digits.
bool isClassNumber(const QString& token)
{
    return (token.size() == 1 && isDigit1to9(token[0])) ||
           (token.size() == 2 && zor::IsAsciiDigit(token[0]) && zor::IsAsciiDigit(token[1]));
}

// Where a date such as "12.05.2022" that begins with the number token ends;
// -1 when the token begins none.
qsizetype classDateEnd(const QString& description, const DescToken& token)
{
    if (!token.separator.startsWith(QLatin1Char('.')))
        return -1;
    qsizetype end = token.end + token.separator.size();
    while (end < description.size() && description[end] != QLatin1Char(' ') && description[end] != QLatin1Char('-'))
        ++end;
    COleDateTime date;
    return date.ParseDateTime(description.mid(token.pos, end - token.pos), VAR_DATEVALUEONLY) ? end : -1;
}

bool allClassCapitals(const QString& token)
{
    bool capitals = true;
    for (QChar c : token)
        capitals = capitals && CCityNames::IsCapital(c);
    return capitals;
}

// The parts of the description from start on that name the performance
// class, each with the separator that follows it.
QString collectClassParts(const QString& description, qsizetype start)
{
    QString collected;
    qsizetype pos = start;
    bool dropNext = false;
    DescToken token;
    while (nextDescToken(description, pos, token)) {
        if (dropNext) {
            dropNext = false;
            continue;
        }
        const QString& text = token.text;
        auto keep = [&](const QString& kept) { collected += kept + token.separator; };
        QString levelWord;
        if (text.size() == 2 && CCityNames::IsCapital(text[0]) && isDigit1to9(text[1])) {
            keep(text);
        } else if (isClassLevelWord(text, levelWord)) {
            keep(levelWord);
        } else if (isClassNegation(text)) {
            dropNext = true;
        } else if (namesLeagueOrRegion(text)) {
            keep(text);
        } else if (isClassNumber(text)) {
            // A date is no part of the class.
            if (const qsizetype end = classDateEnd(description, token); end >= 0)
                pos = end;
            else
                keep(text);
        } else if (text.size() <= 2 && allClassCapitals(text) && collected.left(text.size()) != text) {
            keep(text);
        }
    }
    return collected;
}

// The class name (age group aligned) with the collected parts of the
// description; a pupils' letter or a senior's age of the name gives way to
// the description's own, and a mixed mark stays last.
QString withClassDescription(const QString& ageGroup, QString result, QString collected)
{
    const QString mixedMark = QLatin1String("(") + CClassGroups::Word(IDS_MIXED) + QLatin1Char(')');
    bool mixed = false;
    qsizetype blank = result.lastIndexOf(QLatin1Char(' '));
    if (blank >= 0) {
        if (result.mid(blank + 1) == mixedMark) {
            mixed = true;
            result.truncate(blank);
            blank = result.lastIndexOf(QLatin1Char(' '));
        }
    }
    if (blank >= 0) {
        const QString last = result.mid(blank + 1);
        if (ageGroup.startsWith(CClassGroups::Word(IDS_PUPILS))) {
            // The description brings its own letter.
            if (startsWithClassLetter(collected))
                result.truncate(blank);
        } else if (ageGroup.startsWith(QLatin1String("Senior")) && last.size() == 2) {
            for (const char* word : {"AK", "Klasse", "Altersklasse"}) {
                if (collected.startsWith(QLatin1String(word))) {
                    collected = collected.mid(qsizetype(strlen(word))).trimmed();
                    break;
                }
            }
            // The description brings its own age.
            if (collected.size() >= 2 && isDigit1to9(collected[0]) && zor::IsAsciiDigit(collected[1]))
                result.truncate(blank);
        }
    }
    if (!collected.startsWith(QLatin1Char('-')) && !collected.startsWith(QLatin1Char('+')) &&
        !collected.startsWith(QLatin1Char('/')))
        result += QLatin1Char(' ');
    result += collected;
    if (mixed)
        result += QLatin1Char(' ') + mixedMark;
    return result;
}

// The TTR window "[min - max]" ("[0 - max]" without a lower bound, "[min -
// max]" with "max" written out without an upper one); empty without both.
QString ttrWindowText(const QString& ttrMin, const QString& ttrMax)
{
    const bool hasMin = !ttrMin.isEmpty();
    const bool hasMax = !ttrMax.isEmpty();
    if (hasMin && hasMax)
        return QLatin1Char('[') + ttrMin + QLatin1String(" - ") + ttrMax + QLatin1Char(']');
    if (hasMax)
        return QLatin1String("[0 - ") + ttrMax + QLatin1Char(']');
    if (hasMin)
        return QLatin1Char('[') + ttrMin + QLatin1String(" - max]");
    return QString();
}

}  // namespace

QString CClassNames::GetTTClassName(const QString& name)
{
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return name;
    const QString word = name.left(blank);
    const QString rest = name.mid(blank + 1);
    // Only an age number is aligned; "Schüler B" or "Herren A" stay as they are.
    if (rest.isEmpty() || !zor::IsAsciiDigit(rest[0]))
        return name;
    qsizetype digits = 0;
    while (digits < rest.size() && zor::IsAsciiDigit(rest[digits]))
        ++digits;
    const int number = rest.left(digits).toInt();
    qsizetype tailPos = -1;
    for (qsizetype k = 0; k < rest.size(); ++k) {
        if (rest[k] == QLatin1Char(' ') || rest[k] == QLatin1Char('-')) {
            tailPos = k;
            break;
        }
    }
    const QString tail = tailPos < 0 ? QString() : rest.mid(tailPos);
    return word + QString::asprintf(" %2d", number) + tail;
}

QString CClassNames::GetTTClassName(const QString& ageGroup, const QString& window)
{
    CRegistry reg;
    if (reg.GetProfileInt(QStringLiteral("Click-TT"), QStringLiteral("ClassNamesFromTTR"), 1) == 0)
        return QString();

    QString w = window;
    w.replace(QLatin1String(" - "), QLatin1String(";"));
    w.remove(QLatin1Char('['));
    w.remove(QLatin1Char(']'));
    const qsizetype semi = w.indexOf(QLatin1Char(';'));
    if (semi >= 0) {
        const QString upper = w.mid(semi + 1);
        bool ok = false;
        const int value = upper.toInt(&ok);
        if (ok && value >= 2500)
            w.replace(upper, QLatin1String("max"));
    }

    QList<CClassGroups::ClassTableEntry> entries;
    if (!CClassGroups::ReadClassTable(entries))
        return QString();
    QList<TableClass> classes;
    for (const CClassGroups::ClassTableEntry& e : entries) {
        TableClass c{e.name, QStringLiteral("0"), QStringLiteral("max")};
        if (e.readable) {
            const qsizetype s = e.data.indexOf(QLatin1Char(';'));
            if (s >= 0) {
                c.min = e.data.left(s);
                c.max = e.data.mid(s + 1);
            } else {
                c.min = e.data;
            }
        }
        classes << c;
    }
    for (qsizetype i = 0; i < classes.size(); ++i) {
        const TableClass& c = classes[i];
        if (!c.name.startsWith(ageGroup))
            continue;
        if (c.min + QLatin1Char(';') + c.max == w)
            return c.name;
        // The band between two neighbouring classes names the upper one.
        if (i + 1 < classes.size() && classes[i + 1].name.startsWith(ageGroup) &&
            QString::number(classes[i + 1].max.toInt() + 1) + QLatin1Char(';') + c.max == w)
            return c.name;
    }
    return QString();
}

QString CClassNames::GetTTClassName(const QString& ageGroup, const QString& typeWord, const QString& description,
                                    const QString& ttrMin, const QString& ttrMax)
{
    const QString base = GetTTClassName(ageGroup);
    const qsizetype start = description.startsWith(base) ? base.size() : 0;
    const QString collected = cnTrimChars(collectClassParts(description, start).trimmed(), kTrimCharacters);
    QString result = base;
    if (!collected.isEmpty() && !cnTrimChars(description, kTrimCharacters).isEmpty())
        result = withClassDescription(ageGroup, base, collected);
    if (result != base)
        return result;

    const QString window = ttrWindowText(ttrMin, ttrMax);
    const bool isMixed = typeWord == CClassGroups::Word(IDS_MIXED);
    if ((!isMixed && !window.isEmpty()) || (isMixed && ttrMin == QLatin1String("0") && ttrMax.isEmpty())) {
        // An empty look-up keeps the name; the window is then appended below.
        const QString tableClass = GetTTClassName(ageGroup, window);
        if (!tableClass.isEmpty())
            return tableClass;
    }
    if (!window.isEmpty())
        result += QLatin1Char(' ') + window;
    return result;
}

QString CClassNames::GetCompetitionName(const QString& ageGroup, const QString& typeWord, const QString& description,
                                        const QString& ttrMin, const QString& ttrMax)
{
    return GetTTClassName(ageGroup, typeWord, description, ttrMin, ttrMax) + QLatin1Char(' ') + typeWord;
}

QString CClassNames::GetPowerClass(const QString& competitionName, int type)
{
    QString name = GetCommonCompName(competitionName);
    static const unsigned kTypeWords[] = {IDS_SINGLES, IDS_DOUBLES, IDS_MIXED};
    if (type >= 0 && type <= 2) {
        const QString word = CClassGroups::Word(kTypeWords[type]);
        const qsizetype at = name.indexOf(word);
        if (at >= 0 && !word.isEmpty())
            name.remove(at, word.size() + 1);
    }
    return name.trimmed();
}

int CClassNames::FindPosTourneyStageText(const QString& name)
{
    const qsizetype pos = name.lastIndexOf(u'(');
    if (pos < 0)
        return -1;
    const QString bracket = zor::MakeLower(name.mid(pos));
    for (const char16_t* mark : {u"(gemischt)", u"(männlich)", u"(weiblich)"})
        if (bracket.startsWith(QStringView(mark)))
            return -1;
    return int(pos);
}

QString CClassNames::GetCommonCompName(const QString& name)
{
    const int pos = FindPosTourneyStageText(name);
    return pos < 0 ? name : zor::TrimRight(name.left(pos));
}

QString CClassNames::GetPartCompName(const QString& name)
{
    const int pos = FindPosTourneyStageText(name);
    if (pos < 0)
        return QString();
    const qsizetype end = name.indexOf(u')', pos + 1);
    return end < 0 ? name.mid(pos + 1) : name.mid(pos + 1, end - pos - 1);
}
