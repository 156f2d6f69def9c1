#pragma once
// OLE Automation dates as records store them: days since 30.12.1899 as a
// double, the fraction being the time of day. Dates before 1899-12-30 are
// negative with a positive time fraction (-1.25 is 29.12.1899 06:00).

#include <QDate>
#include <QDateTime>
#include <QString>

#include "ole/OleDateTimeSpan.h"

// ParseDateTime / Format flags.
constexpr unsigned VAR_TIMEVALUEONLY = 0x1;
constexpr unsigned VAR_DATEVALUEONLY = 0x2;

class COleDateTime
{
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    COleDateTime(double dt);
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    explicit COleDateTime(const QDateTime& dt);
    explicit COleDateTime(const QDate& date);

    static COleDateTime GetCurrentTime();

    // 0 on success; otherwise 1 and the status becomes invalid.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
    int SetTime(int hour, int minute, int second) { return SetDateTime(1899, 12, 30, hour, minute, second); }

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // Components rounded to whole seconds; -1 when the value is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday .. 7 = Saturday
    int GetDayOfYear() const;  // 1 = 1 January

    QDateTime ToQDateTime() const;  // invalid QDateTime when not valid
    QDate ToQDate() const;

    operator double() const { return m_dt; }

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
    COleDateTimeSpan operator-(const COleDateTime& other) const;

    bool operator==(const COleDateTime& o) const { return m_status == o.m_status && m_dt == o.m_dt; }
    bool operator!=(const COleDateTime& o) const { return !(*this == o); }
    bool operator<(const COleDateTime& o) const;
    bool operator>(const COleDateTime& o) const { return o < *this; }
    bool operator<=(const COleDateTime& o) const { return !(o < *this); }
    bool operator>=(const COleDateTime& o) const { return !(*this < o); }

    // German forms only (day and month alone take the current year); see the
    // .cpp for the accepted list. Anything else makes
    // the value invalid and returns false.
    bool ParseDateTime(const QString& text, unsigned flags = 0);

    // German default form: "dd.mm.yyyy hh:mm:ss", the date alone at midnight,
    // the time alone on day 0; the flags pick one half. Empty when null.
    QString Format(unsigned flags = 0) const;
    // strftime-like patterns with German names (%a gives "So", "Mo", ...).
    QString Format(const QString& pattern) const;

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;
};

namespace zor {
// Calendar parts of a valid OLE date; false when out of the range 100..9999.
struct OleDateParts
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int dayOfWeek = 0;  // 1 = Sunday
    int dayOfYear = 0;
};
bool OleDateToParts(double dt, OleDateParts& parts);
bool PartsToOleDate(int year, int month, int day, int hour, int minute, int second, double& dt);
QString GermanWeekdayShort(int dayOfWeek);  // 1 = Sunday
QString GermanWeekdayLong(int dayOfWeek);
QString GermanMonthShort(int month);
QString GermanMonthLong(int month);
}  // namespace zor
