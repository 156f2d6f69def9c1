/*
 * Checks what is typed into the cells of the classes list and builds the texts shown there. The
 * checks that take their text by reference also rewrite it into its normal form, so the caller
 * should go on with the changed text. Where two cells form a range, each has its own check that
 * receives the other cell's text, and the same limit is tested from both sides. The class name
 * functions share powerBounds to find the power part, so that reading and cutting start at the
 * same character.
 */
#include "competitions/classes/ClassCellRules.h"

#include "competitions/classes/ClassGroupTable.h"

#include "stringids/choosers.h"
#include "stringids/classes.h"
#include "ole/OleDateTime.h"
#include "strings/StringUtil.h"

namespace classview {

namespace {
constexpr double kYearDays = 365.0;

// Both tests are needed: the text must parse, and the resulting date must have a valid status.
bool parseGermanDate(const QString& text, COleDateTime& date)
{
    return date.ParseDateTime(text.trimmed(), VAR_DATEVALUEONLY) && date.GetStatus() == COleDateTime::valid;
}

QString dateText(const COleDateTime& date)
{
    return date.Format(QStringLiteral("%d.%m.%Y"));
}

bool isMaxWord(const QString& text)
{
    return text.compare(QLatin1String("max"), Qt::CaseInsensitive) == 0;
}
}  // namespace

Refusal CheckClassName(const QString& name, const QStringList& otherNames)
{
    for (const QString& other : otherNames)
        if (other.compare(name, Qt::CaseInsensitive) == 0)
            return {IDS_CLS_NAME_EXISTS, name, {}};
    return {};
}

Refusal CheckGroupText(const QString& text, bool individual)
{
    if (ListCodeOfText(text, individual) < 0)
        return {IDS_CLS_BAD_GROUP, text, {}};
    return {};
}

Refusal NormalizeStage(QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        text = QStringLiteral("0");
        return {};
    }
    bool ok = false;
    const int value = t.toInt(&ok);
    // toInt alone would accept a sign such as "+5", so the digits are checked separately. A number
    // too large for int fails through ok, and one above 32767, the largest signed 16-bit value, is
    // refused here.
    if (!zor::AllDigits(t) || !ok || value > 32767)
        return {IDS_CLS_BAD_STAGE, t, {}};
    // Leading zeros disappear: "007" becomes "7".
    text = QString::number(value);
    return {};
}

Refusal CheckLowerDate(QString& lower, const QString& upper)
{
    if (lower.trimmed().isEmpty()) {
        lower.clear();
        return {};
    }
    COleDateTime low;
    if (!parseGermanDate(lower, low))
        return {IDS_CLS_BAD_LOWER_DATE, lower.trimmed(), {}};
    // Rewritten before the comparison, so the text is already in its normal form when the range is
    // refused, and the message names that form.
    lower = dateText(low);
    if (upper.trimmed().isEmpty())
        return {};
    COleDateTime up;
    if (!parseGermanDate(upper, up))
        return {IDS_CLS_BAD_UPPER_DATE, upper.trimmed(), {}};
    // Dates count in days, and a distance of exactly 365 is accepted. With the upper date
    // 31.12.2000, the lower date 01.01.2000 passes and 02.01.2000 is refused, as only 364 days lie
    // between them.
    if (up.m_dt - kYearDays < low.m_dt)
        return {IDS_CLS_LOWER_NOT_YEAR_BEFORE, lower, dateText(up)};
    return {};
}

Refusal CheckUpperDate(QString& upper, const QString& lower)
{
    if (upper.trimmed().isEmpty()) {
        upper.clear();
        return {};
    }
    COleDateTime up;
    if (!parseGermanDate(upper, up))
        return {IDS_CLS_BAD_UPPER_DATE, upper.trimmed(), {}};
    upper = dateText(up);
    if (lower.trimmed().isEmpty())
        return {};
    COleDateTime low;
    if (!parseGermanDate(lower, low))
        return {IDS_CLS_BAD_LOWER_DATE, lower.trimmed(), {}};
    if (low.m_dt + kYearDays > up.m_dt)
        return {IDS_CLS_UPPER_NOT_YEAR_AFTER, upper, dateText(low)};
    return {};
}

Refusal CheckTtrMin(QString& min, const QString& max)
{
    const QString t = min.trimmed();
    if (t.isEmpty()) {
        min.clear();
        return {};
    }
    bool ok = false;
    const int value = t.toInt(&ok);
    if (!zor::AllDigits(t) || !ok || value > 32767)
        return {IDS_TTR_BAD_MIN, t, {}};
    min = QString::number(value);
    const QString m = max.trimmed();
    // The comparison takes place only against digits, so "max" sets no limit. Equal bounds are
    // refused: 1200 does not go with a maximum of 1200.
    if (zor::AllDigits(m) && value >= m.toInt())
        return {IDS_TTR_MIN_NOT_BELOW, min, m};
    return {};
}

Refusal CheckTtrMax(QString& max, const QString& min)
{
    const QString t = max.trimmed();
    // "max" is kept in the case in which it was typed and is only trimmed.
    if (t.isEmpty() || isMaxWord(t)) {
        max = t;
        return {};
    }
    bool ok = false;
    const int value = t.toInt(&ok);
    if (!zor::AllDigits(t) || !ok || value > 32767)
        return {IDS_TTR_BAD_MAX, t, {}};
    max = QString::number(value);
    const QString m = min.trimmed();
    if (zor::AllDigits(m) && value <= m.toInt())
        return {IDS_TTR_MAX_NOT_ABOVE, max, m};
    return {};
}

Refusal CheckAge(const QString& text, int groupCode)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || AgeSteps(groupCode).contains(t))
        return {};
    return {IDS_CLS_BAD_AGE, t, {}};
}

std::optional<double> ParseDateCell(const QString& text)
{
    COleDateTime date;
    if (text.trimmed().isEmpty() || !parseGermanDate(text, date))
        return std::nullopt;
    // The value is an OLE date, a count of days, so two results can be subtracted to get the days
    // between them.
    return date.m_dt;
}

QString TtrMinCell(std::optional<int> min, std::optional<int> max)
{
    if (min)
        return QString::number(*min);
    return max ? QStringLiteral("0") : QString();
}

QString TtrMaxCell(std::optional<int> min, std::optional<int> max)
{
    if (max)
        return QString::number(*max);
    return min ? QStringLiteral("max") : QString();
}

namespace {
// Start (w) and end (v, the "]") of the power part; w -1 when there is none.
void powerBounds(const QString& name, qsizetype& w, qsizetype& v)
{
    w = -1;
    // The search starts at the second character, so the capital that begins a name such as "Damen"
    // is not taken for a power part.
    for (qsizetype i = 1; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == u'[' || (c >= u'A' && c <= u'F')) {
            w = i;
            break;
        }
    }
    // Searched from the start of the name and -1 when there is none. Callers therefore test w < v
    // before using it as the end.
    v = name.indexOf(u']');
}
}  // namespace

QString PowerPartOf(const QString& name)
{
    qsizetype w = 0, v = 0;
    powerBounds(name, w, v);
    if (w < 0)
        return QString();
    // "Herren [0 - 1200] X" gives "[0 - 1200]", while "Herren A" has no bracket and gives
    // everything from the "A" on.
    return w < v ? name.mid(w, v - w + 1) : name.mid(w);
}

QString CutPowerPart(const QString& name)
{
    qsizetype w = 0, v = 0;
    powerBounds(name, w, v);
    QString rest = name;
    if (w >= 0)
        rest.remove(w, w < v ? v - w + 1 : 1);
    // The blank that stood before the power part is left over after the cut: "Herren A" first
    // becomes "Herren " and then "Herren".
    while (rest.endsWith(u' '))
        rest.chop(1);
    return rest;
}

QString InsertAgeClass(const QString& name, const QString& groupText, int age, bool mini, bool stored)
{
    // Only the power part is taken from the old name; the rest of the result is built from the
    // group text.
    const QString power = PowerPartOf(name);
    QString result = groupText;
    if (age > 0) {
        QString agePart;
        if (mini) {
            // "Mini-" goes first, then "Minis" is replaced. Ages other than 8, 10 and 12 add no
            // age part for a mini group, but the text is still changed.
            result.remove(QStringLiteral("Mini-"));
            result.replace(QStringLiteral("Minis"), QStringLiteral("Jugend"));
            if (age == 8)
                agePart = QStringLiteral("  0-8");
            else if (age == 10)
                agePart = QStringLiteral("  9-10");
            else if (age == 12)
                agePart = QStringLiteral(" 11-12");
        } else {
            // The number is padded to two places, so 9 gives two blanks before the digit and 11
            // gives one.
            agePart = QString::asprintf(" %2d", age);
        }
        if (!agePart.isEmpty() && !(stored && result.contains(agePart))) {
            const QString mixedTail = QStringLiteral(" (Mixed)");
            // The age goes before the "(Mixed)" ending: "Jugend (Mixed)" with age 11 becomes
            // "Jugend 11 (Mixed)".
            const qsizetype at = result.indexOf(mixedTail, 1);
            if (at > 0)
                result.insert(at, agePart);
            else
                result += agePart;
        }
    }
    if (!power.isEmpty())
        result += u' ' + power;
    return result;
}

QString TtrRangeText(const QString& min, const QString& max)
{
    const bool hasMin = !min.trimmed().isEmpty();
    // The word "max" counts as no maximum, so "1200" with "max" gives "[1200 - max]", and "max"
    // without a minimum gives an empty text.
    const bool hasMax = !max.trimmed().isEmpty() && !isMaxWord(max.trimmed());
    if (hasMin && hasMax)
        return QStringLiteral("[%1 - %2]").arg(min.trimmed(), max.trimmed());
    if (hasMax)
        return QStringLiteral("[0 - %1]").arg(max.trimmed());
    if (hasMin)
        return QStringLiteral("[%1 - max]").arg(min.trimmed());
    return QString();
}

}  // namespace classview
