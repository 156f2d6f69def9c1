/*
 * Builds the rows of class limits that are shown beside a player's TTR value or birth date, picks
 * the class whose limits close in on the value, and turns a misfit into a message id. Limits come
 * in as ClassLimits, are compared as numbers or dates for the proposal, and leave as text in a
 * ValueRow. The message functions read that text back, so the formats written and parsed here must
 * stay the same. Nothing is kept between calls, and only the group lookup reads the database.
 */
#include "players/ClassProposal.h"

#include "document/ZorDoc.h"
#include "foundation/sets/ClassesSet.h"
#include "stringids/playerdata.h"

namespace players {

namespace {

QDate toDate(const COleDateTime& d)
{
    return QDate(d.GetYear(), d.GetMonth(), d.GetDay());
}

// Must use the same pattern as limitDate, which parses this text again for BirthMessage. A missing
// limit becomes empty text, and that reads as no limit there.
QString dateText(const std::optional<COleDateTime>& d)
{
    return d ? toDate(*d).toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QDate limitDate(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

QString TTRLowerText(const ClassLimits& c)
{
    if (c.ttrMin)
        return QString::number(*c.ttrMin);
    return c.ttrMax ? QStringLiteral("0") : QString();
}

QString TTRUpperText(const ClassLimits& c)
{
    if (c.ttrMax)
        return QString::number(*c.ttrMax);
    // TTRMessage compares with this exact word, so change both together.
    return c.ttrMin ? QStringLiteral("max") : QString();
}

ValueRow RowOf(const ClassLimits& c, bool ttr)
{
    ValueRow row;
    row.classId = c.id;
    row.className = c.name;
    row.lower = ttr ? TTRLowerText(c) : dateText(c.lowerDate);
    row.upper = ttr ? TTRUpperText(c) : dateText(c.upperDate);
    return row;
}

// The two bounds narrow independently and the last class to narrow either one wins. For value 1500
// with A 0 to 1600, B from 1200 and C 1000 to 1550, A is taken first, B raises the minimum to
// 1200, then C lowers the maximum to 1550 and is returned.
ValueRow ProposeTTRClass(int value, const QList<ClassLimits>& others)
{
    const ClassLimits* proposal = nullptr;
    // Both start values lie just outside the defaults 0 and 9999, so even a class without limits
    // narrows them and can be proposed.
    int bestMin = -1;
    int bestMax = 10000;
    for (const ClassLimits& c : others) {
        const int min = c.ttrMin.value_or(0);
        const int max = c.ttrMax.value_or(9999);
        if (value < min || value > max)
            continue;
        if (bestMin < min) {
            proposal = &c;
            bestMin = min;
        }
        if (max < bestMax) {
            proposal = &c;
            bestMax = max;
        }
    }
    return proposal ? RowOf(*proposal, true) : ValueRow();
}

ValueRow ProposeBirthClass(const QDate& birth, const QList<ClassLimits>& others)
{
    if (!birth.isValid())
        return ValueRow();
    const ClassLimits* proposal = nullptr;
    QDate bestLower(1900, 1, 1);
    QDate bestUpper(2100, 1, 1);
    for (const ClassLimits& c : others) {
        // A missing limit takes the bound reached so far and therefore narrows nothing. A class
        // with neither date is never proposed, unlike in the TTR case.
        const QDate lower = c.lowerDate ? toDate(*c.lowerDate) : bestLower;
        const QDate upper = c.upperDate ? toDate(*c.upperDate) : bestUpper;
        if (birth < lower || birth >= upper)
            continue;
        if (bestLower < lower) {
            proposal = &c;
            bestLower = lower;
        }
        if (bestUpper > upper) {
            proposal = &c;
            bestUpper = upper;
        }
    }
    return proposal ? RowOf(*proposal, false) : ValueRow();
}

unsigned TTRMessage(const QString& value, const QString& lower, const QString& upper, bool ignoreLower)
{
    if (value.trimmed().isEmpty())
        return 0;
    const int v = value.trimmed().toInt();
    unsigned message = 0;
    if (!ignoreLower && !lower.isEmpty() && v < lower.toInt())
        message = IDS_PD_TTR_TOO_LOW_ANY;
    // "max" has to be excluded before toInt, which would turn it into 0 and make every positive
    // value too high.
    if (!upper.isEmpty() && upper != QLatin1String("max") && upper.toInt() < v)
        message = IDS_PD_TTR_TOO_HIGH_ANY;
    return message;
}

QDate ShownBirthDate(const QString& value)
{
    const QString v = value.trimmed();
    // Up to four characters are read as a year, so "2010" becomes 1 January 2010. Empty text fails
    // the conversion and gives an invalid date, for which BirthMessage reports nothing.
    if (v.size() <= 4) {
        bool ok = false;
        const int year = v.toInt(&ok);
        return ok ? QDate(year, 1, 1) : QDate();
    }
    return limitDate(v);
}

unsigned BirthMessage(const QString& value, const QString& lower, const QString& upper, bool ignoreLimit)
{
    const QDate birth = ShownBirthDate(value);
    if (!birth.isValid())
        return 0;
    unsigned message = 0;
    if (!lower.isEmpty() && birth < limitDate(lower))
        message = IDS_PD_TOO_OLD_ANY;
    // The upper date itself is already outside: with 01.01.2010 a birth on 31.12.2009 fits and one
    // on 01.01.2010 does not.
    if (!ignoreLimit && !upper.isEmpty() && birth >= limitDate(upper))
        message = IDS_PD_TOO_YOUNG_ANY;
    return message;
}

QList<ClassLimits> ClassesOfGroup(CZorDoc* doc, short groupCode, long exceptClassID)
{
    QList<ClassLimits> out;
    if (!doc)
        return out;
    // The ids are collected first, and the recordset is destroyed at the end of the inner block,
    // before the limits of each class are read.
    QList<long> ids;
    {
        CClassesSet c(doc, doc->GetDatabase());
        c.m_strFilter = QStringLiteral("ID <> %1 And GroupCode = %2")
                            .arg(QString::number(exceptClassID), QString::number(groupCode));
        c.m_strSort = QStringLiteral("ID");
        c.Open();
        for (; !c.IsEOF(); c.MoveNext())
            ids << c.m_ID;
    }
    for (long id : ids)
        out << ReadClassLimits(doc, id);
    return out;
}

}  // namespace players
