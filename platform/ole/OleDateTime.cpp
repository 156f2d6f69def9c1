/*
 * Converts OLE date numbers (whole days from 30.12.1899, the time of day as fraction) to and from
 * calendar parts, and reads and prints them in German forms. PartsToOleDate builds the number for
 * SetDateTime; OleDateToParts splits it for the getters, ToQDateTime and Format. Both count days
 * by way of 1970-01-01. A status of valid, null or invalid goes with the number and is tested
 * before it is split or used in arithmetic. Below zero the fraction still counts forward from
 * midnight, so raw numbers are not in order of time; comparison and differences therefore go
 * through toLinear.
 */
#include "ole/OleDateTime.h"

#include <QRegularExpression>
#include <cmath>

namespace zor {

namespace {

constexpr double kMinDate = -657434.0;         // 01.01.0100
constexpr double kMaxDate = 2958465.99999999;  // 31.12.9999 23:59:59

long long daysFromCivil(long long y, int m, int d)
{
    // Years are counted from March, which puts the leap day at the end: January and February
    // belong to the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 to round down; yoe then
    // stays within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 30.12.1899 gives era 4, yoe 299, doy 304 and doe 109511, so 584388 + 109511 - 719468 =
    // -25569.
    return era * 146097 + doe - 719468;  // days since 1970-01-01
}

void civilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on the last day of an
    // era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months counted from March: 0 is March, 10 and 11 are January and February, which the last
    // line moves on to the next calendar year.
    const long long mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2));
}

const long long kOleEpoch = daysFromCivil(1899, 12, 30);

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m)
{
    static const int dim[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Indexes the table directly, so m must be 1 to 12; PartsToOleDate tests the month before it
    // calls this.
    return m == 2 && isLeap(y) ? 29 : dim[m - 1];
}

// OLE dates are not linear below zero; arithmetic and ordering use this form.
double toLinear(double dt)
{
    // Without this step -1.25 (29.12.1899 06:00) would sort before -1.0, the midnight that begins
    // the same day. -0.25 and 0.25 are the same moment and both become 0.25.
    if (dt >= 0)
        return dt;
    const double whole = std::trunc(dt);
    return whole - (dt - whole);  // -1.25 -> -0.75
}

double fromLinear(double lin)
{
    if (lin >= 0)
        return lin;
    const double whole = std::floor(lin);
    const double frac = lin - whole;
    return frac == 0.0 ? whole : whole + 1.0 - frac;  // -0.75 -> -1.25
}

}  // namespace

bool OleDateToParts(double dt, OleDateParts& p)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. p is
    // left untouched then.
    if (!(dt >= kMinDate && dt <= kMaxDate))
        return false;
    // Split into whole days and a positive time fraction, rounded to seconds.
    long long days = (long long)std::trunc(dt);
    // The fraction's size is the time of day on either side of zero: -1.25 is day -1 and 21600
    // seconds, 29.12.1899 06:00.
    long long secs = std::llround(std::fabs(dt - double(days)) * 86400.0);
    if (secs >= 86400) {
        secs -= 86400;
        days += dt >= 0 ? 1 : -1;
    }
    civilFromDays(kOleEpoch + days, p.year, p.month, p.day);
    p.hour = int(secs / 3600);
    p.minute = int(secs / 60 % 60);
    p.second = int(secs % 60);
    const long long serial = kOleEpoch + days;  // 1970-01-01 was a Thursday
    // Sunday is 1. The added 7 keeps the remainder from going negative before 1970: for -25569 it
    // is -5, and (-5 + 7 + 4) % 7 + 1 = 7, a Saturday.
    p.dayOfWeek = int(((serial % 7) + 7 + 4) % 7) + 1;
    p.dayOfYear = int(serial - daysFromCivil(p.year, 1, 1)) + 1;
    return true;
}

bool PartsToOleDate(int year, int month, int day, int hour, int minute, int second, double& dt)
{
    // The order matters: the day is compared last, once the month is known to be a usable index.
    // On failure dt keeps its value.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    const double days = double(daysFromCivil(year, month, day) - kOleEpoch);
    const double frac = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Before day zero the time is subtracted, so that its size still counts from midnight:
    // 29.12.1899 06:00 is -1 - 0.25 = -1.25.
    dt = days >= 0 ? days + frac : days - frac;
    return true;
}

QString GermanWeekdayShort(int dow)
{
    static const char* n[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    return dow >= 1 && dow <= 7 ? QString::fromLatin1(n[dow - 1]) : QString();
}

QString GermanWeekdayLong(int dow)
{
    static const char* n[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    return dow >= 1 && dow <= 7 ? QString::fromLatin1(n[dow - 1]) : QString();
}

QString GermanMonthShort(int m)
{
    // The umlaut is written as its two UTF-8 bytes, so the month names are read with fromUtf8;
    // fromLatin1 would turn it into two characters.
    static const char* n[] = {"Jan", "Feb", "M\xc3\xa4r", "Apr", "Mai", "Jun",
                              "Jul", "Aug", "Sep",        "Okt", "Nov", "Dez"};
    return m >= 1 && m <= 12 ? QString::fromUtf8(n[m - 1]) : QString();
}

QString GermanMonthLong(int m)
{
    static const char* n[] = {"Januar", "Februar", "M\xc3\xa4rz", "April",   "Mai",      "Juni",
                              "Juli",   "August",  "September",   "Oktober", "November", "Dezember"};
    return m >= 1 && m <= 12 ? QString::fromUtf8(n[m - 1]) : QString();
}

}  // namespace zor

using zor::OleDateParts;

COleDateTime::COleDateTime(double dt) : m_dt(dt)
{
    // Every value in the range splits into parts (see OleDateToParts); no need to split it here.
    if (!(dt >= zor::kMinDate && dt <= zor::kMaxDate))
        m_status = invalid;
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(const QDateTime& dt)
{
    if (!dt.isValid()) {
        m_status = invalid;
        return;
    }
    // Milliseconds are dropped, not rounded. A valid QDateTime outside the years 100 to 9999 still
    // ends up invalid here.
    SetDateTime(dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                dt.time().second());
}

COleDateTime::COleDateTime(const QDate& date)
{
    if (!date.isValid()) {
        m_status = invalid;
        return;
    }
    SetDate(date.year(), date.month(), date.day());
}

COleDateTime COleDateTime::GetCurrentTime()
{
    return COleDateTime(QDateTime::currentDateTime());
}

// Returns 0 on success and 1 on failure. A failure also discards the previous value: the number
// becomes 0 and the status invalid.
int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    double dt = 0;
    if (!zor::PartsToOleDate(year, month, day, hour, minute, second, dt)) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    m_dt = dt;
    m_status = valid;
    return 0;
}

// Each getter splits the number anew and returns -1 when the status is not valid or the number is
// out of range. Code that needs several parts does less work with one OleDateToParts call.
#define ZOR_OLE_PART(getter, field)                                                                                    \
    int COleDateTime::getter() const                                                                                   \
    {                                                                                                                  \
        OleDateParts p;                                                                                                \
        if (m_status != valid || !zor::OleDateToParts(m_dt, p))                                                        \
            return -1;                                                                                                 \
        return p.field;                                                                                                \
    }
ZOR_OLE_PART(GetYear, year)
ZOR_OLE_PART(GetMonth, month)
ZOR_OLE_PART(GetDay, day)
ZOR_OLE_PART(GetHour, hour)
ZOR_OLE_PART(GetMinute, minute)
ZOR_OLE_PART(GetSecond, second)
ZOR_OLE_PART(GetDayOfWeek, dayOfWeek)
ZOR_OLE_PART(GetDayOfYear, dayOfYear)
#undef ZOR_OLE_PART

QDateTime COleDateTime::ToQDateTime() const
{
    OleDateParts p;
    // A null or invalid date becomes an invalid QDateTime, and through it an invalid QDate in
    // ToQDate.
    if (m_status != valid || !zor::OleDateToParts(m_dt, p))
        return {};
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
}

QDate COleDateTime::ToQDate() const
{
    return ToQDateTime().date();
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime r;
    // Null is tested before invalid, so null combined with invalid gives null.
    if (m_status == null || span.GetStatus() == COleDateTimeSpan::null) {
        r.m_status = null;
        return r;
    }
    if (m_status != valid || span.GetStatus() != COleDateTimeSpan::valid) {
        r.m_status = invalid;
        return r;
    }
    // Going through the constructor checks the range again: a sum outside it comes out invalid.
    r = COleDateTime(zor::fromLinear(zor::toLinear(m_dt) + span.m_span));
    return r;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    return *this + (-span);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    COleDateTimeSpan r;
    if (m_status == null || other.m_status == null) {
        r.SetStatus(COleDateTimeSpan::null);
        return r;
    }
    if (m_status != valid || other.m_status != valid) {
        r.SetStatus(COleDateTimeSpan::invalid);
        return r;
    }
    // Linear forms give true elapsed days: from -1.25 to 1.25 it is 1.25 + 0.75 = 2, where the raw
    // numbers would give 2.5.
    r.m_span = zor::toLinear(m_dt) - zor::toLinear(other.m_dt);
    return r;
}

bool COleDateTime::operator<(const COleDateTime& o) const
{
    // Only the numbers are compared; the status plays no part.
    return zor::toLinear(m_dt) < zor::toLinear(o.m_dt);
}

// Accepted forms (surrounding blanks ignored):
//   d.m.yyyy   d.m.yy (00-29 -> 20xx, 30-99 -> 19xx)   yyyy-mm-dd
//   d.m   d.m.   (the current year)
//   any date form followed by a blank (or "T" after ISO) and a time
//   H:M   H:M:S   (time alone: day 0, 30.12.1899)
// VAR_DATEVALUEONLY requires a date and drops a time; VAR_TIMEVALUEONLY drops
// the date. Everything else, and every out-of-range part, is invalid.
bool COleDateTime::ParseDateTime(const QString& text, unsigned flags)
{
    // Groups 1 to 3 hold a German date, 4 to 6 an ISO date, 7 to 9 the time after a date and 10 to
    // 12 a time alone. The lookbehind lets "T" follow any date that ends in a digit, but not
    // "d.m." with its closing dot.
    static const QRegularExpression rx(
        QStringLiteral("^\\s*(?:(?:(\\d{1,2})\\.(\\d{1,2})(?:\\.(\\d{4}|\\d{2})?)?|(\\d{4})-(\\d{1,2})-(\\d{1,2}))"
                       "(?:(?:\\s+|(?<=\\d)T)(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?"
                       "|(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)\\s*$"));
    const QRegularExpressionMatch m = rx.match(text);
    // Set before the first return, so that every failure below leaves the number 0 and the status
    // invalid.
    m_dt = 0;
    m_status = invalid;
    if (!m.hasMatch())
        return false;
    const auto num = [&m](int i) { return m.captured(i).toInt(); };
    const auto has = [&m](int i) { return m.capturedLength(i) > 0; };

    bool hasDate = false;
    // The defaults are day zero, so a time alone becomes a bare fraction: "6:00" gives 0.25.
    int y = 1899, mo = 12, d = 30, h = 0, mi = 0, s = 0;
    if (has(1)) {
        hasDate = true;
        d = num(1);
        mo = num(2);
        y = num(3);
        // The length decides, not the value: "29" becomes 2029 and "30" becomes 1930, but "0029"
        // stays 29 and fails the year check below. Without a year, "29.2." is valid only while the
        // current year is a leap year.
        if (m.capturedLength(3) == 2)
            y += y < 30 ? 2000 : 1900;
        else if (!has(3))
            y = QDate::currentDate().year();
    } else if (has(4)) {
        hasDate = true;
        y = num(4);
        mo = num(5);
        d = num(6);
    }
    if (has(7)) {
        h = num(7);
        mi = num(8);
        s = has(9) ? num(9) : 0;
    } else if (has(10)) {
        h = num(10);
        mi = num(11);
        s = has(12) ? num(12) : 0;
    }
    if ((flags & VAR_DATEVALUEONLY) && !hasDate)
        return false;
    double dt = 0;
    // Validate every part, also those that a flag drops.
    if (!zor::PartsToOleDate(y, mo, d, h, mi, s, dt))
        return false;
    if (flags & VAR_DATEVALUEONLY)
        h = mi = s = 0;
    // A date without a time becomes 0 here, midnight of day zero, and still succeeds. With both
    // flags set, a text that holds a valid date also gives 0.
    if (flags & VAR_TIMEVALUEONLY) {
        y = 1899;
        mo = 12;
        d = 30;
    }
    return SetDateTime(y, mo, d, h, mi, s) == 0;
}

QString COleDateTime::Format(unsigned flags) const
{
    if (m_status == null)
        return {};
    if (m_status != valid)
        return QStringLiteral("Ung\u00fcltiges Datum");
    OleDateParts p;
    if (!zor::OleDateToParts(m_dt, p))
        return QStringLiteral("Ung\u00fcltiges Datum");
    const bool midnight = p.hour == 0 && p.minute == 0 && p.second == 0;
    const bool dayZero = p.year == 1899 && p.month == 12 && p.day == 30;
    // When both flags are set, the date wins.
    if (flags & VAR_DATEVALUEONLY)
        return Format(QStringLiteral("%d.%m.%Y"));
    if (flags & VAR_TIMEVALUEONLY)
        return Format(QStringLiteral("%H:%M:%S"));
    // Tested before the plain midnight case, so that 0.25 prints "06:00:00" while 0 falls through
    // to the date "30.12.1899". Midnight is judged after rounding to seconds.
    if (dayZero && !midnight)
        return Format(QStringLiteral("%H:%M:%S"));
    if (midnight)
        return Format(QStringLiteral("%d.%m.%Y"));
    return Format(QStringLiteral("%d.%m.%Y %H:%M:%S"));
}

QString COleDateTime::Format(const QString& pattern) const
{
    if (m_status == null)
        return {};
    OleDateParts p;
    if (m_status != valid || !zor::OleDateToParts(m_dt, p))
        return QStringLiteral("Ung\u00fcltiges Datum");
    QString out;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // A percent sign at the very end has no letter to go with it and is copied as it stands.
        if (c != QLatin1Char('%') || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        QChar f = pattern.at(++i);
        bool alt = false;  // '#': no leading zeros, long date forms
        if (f == QLatin1Char('#') && i + 1 < pattern.size()) {
            alt = true;
            f = pattern.at(++i);
        }
        const auto num = [alt](int v, int width) {
            return alt ? QString::number(v) : QString::number(v).rightJustified(width, QLatin1Char('0'));
        };
        // Week of the year from its first Sunday or first Monday; days before that are week 0.
        // When 1 January is a Monday, sundayWeek is (1 + 6 - 1) / 7 = 0 and mondayWeek is (1 + 6 -
        // 0) / 7 = 1.
        const int sundayWeek = (p.dayOfYear + 6 - (p.dayOfWeek - 1)) / 7;
        const int mondayWeek = (p.dayOfYear + 6 - ((p.dayOfWeek + 5) % 7)) / 7;
        switch (f.unicode()) {
        case 'a': out += zor::GermanWeekdayShort(p.dayOfWeek); break;
        case 'A': out += zor::GermanWeekdayLong(p.dayOfWeek); break;
        case 'b': out += zor::GermanMonthShort(p.month); break;
        case 'B': out += zor::GermanMonthLong(p.month); break;
        case 'c':
            // Calls itself with fixed patterns that do not contain %c, so the recursion ends.
            out += alt ? Format(QStringLiteral("%#x %H:%M:%S")) : Format(QStringLiteral("%d.%m.%Y %H:%M:%S"));
            break;
        case 'd': out += num(p.day, 2); break;
        case 'H': out += num(p.hour, 2); break;
        // Hours 0 and 12 both print as 12, and 13 as 01.
        case 'I': out += num(p.hour % 12 == 0 ? 12 : p.hour % 12, 2); break;
        case 'j': out += num(p.dayOfYear, 3); break;
        case 'm': out += num(p.month, 2); break;
        case 'M': out += num(p.minute, 2); break;
        case 'p': out += p.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); break;
        case 'S': out += num(p.second, 2); break;
        case 'U': out += num(sundayWeek, 2); break;
        case 'w': out += QString::number(p.dayOfWeek - 1); break;
        case 'W': out += num(mondayWeek, 2); break;
        case 'x':
            // The long form reads like "Montag, 1. Januar 2024".
            out += alt ? QStringLiteral("%1, %2. %3 %4")
                             .arg(zor::GermanWeekdayLong(p.dayOfWeek), QString::number(p.day),
                                  zor::GermanMonthLong(p.month), QString::number(p.year))
                       : Format(QStringLiteral("%d.%m.%Y"));
            break;
        case 'X': out += Format(QStringLiteral("%H:%M:%S")); break;
        case 'y': out += num(p.year % 100, 2); break;
        case 'Y': out += QString::number(p.year); break;
        // The value carries no time zone, so these print nothing.
        case 'z':
        case 'Z': break;
        case '%': out += QLatin1Char('%'); break;
        default:
            // An unknown letter is printed with its percent sign; a "#" between them is lost, so
            // "%#q" gives "%q".
            out += QLatin1Char('%');
            out += f;
            break;
        }
    }
    return out;
}
