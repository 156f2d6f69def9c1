/*
 * Holds a time difference as a double count of days, with a status beside it that marks it as
 * valid, invalid or null. The totals scale the double directly, while the components and Format
 * use it rounded to whole seconds. Arithmetic carries the status into its result.
 */
#pragma once
// A span between two OLE dates, in days as a double.

#include <QString>

class COleDateTimeSpan
{
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    // Not explicit, so a plain number of days converts by itself; the status starts as valid.
    COleDateTimeSpan(double days) : m_span(days) {}
    COleDateTimeSpan(long days, int hours, int minutes, int seconds);

    void SetDateTimeSpan(long days, int hours, int minutes, int seconds);
    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    double GetTotalDays() const { return m_span; }
    // Keeps the whole span and its fraction: 1.5 days gives 36.0 here, but 12 from GetHours().
    double GetTotalHours() const { return m_span * 24.0; }
    double GetTotalMinutes() const { return m_span * 24.0 * 60.0; }
    double GetTotalSeconds() const { return m_span * 24.0 * 3600.0; }
    // Components of the span rounded to whole seconds; negative for a negative span.
    long GetDays() const;
    int GetHours() const;
    int GetMinutes() const;
    int GetSeconds() const;

    COleDateTimeSpan operator+(const COleDateTimeSpan& o) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& o) const;
    COleDateTimeSpan operator-() const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& o) { return *this = *this + o; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& o) { return *this = *this - o; }
    bool operator==(const COleDateTimeSpan& o) const { return m_status == o.m_status && m_span == o.m_span; }
    bool operator!=(const COleDateTimeSpan& o) const { return !(*this == o); }
    // The ordering looks at the days alone, whereas == also needs equal status; two spans of equal
    // length but different status are unequal, yet both <= and >= hold.
    bool operator<(const COleDateTimeSpan& o) const { return m_span < o.m_span; }
    bool operator>(const COleDateTimeSpan& o) const { return m_span > o.m_span; }
    bool operator<=(const COleDateTimeSpan& o) const { return m_span <= o.m_span; }
    bool operator>=(const COleDateTimeSpan& o) const { return m_span >= o.m_span; }
    // Gives the stored days whatever the status, so check GetStatus() first where a span may be
    // null or invalid.
    operator double() const { return m_span; }

    // %D days, %H hours (00-23), %M minutes, %S seconds, %% percent.
    QString Format(const QString& format) const;

    // Writing this directly leaves m_status as it was.
    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;

private:
    long long totalSeconds() const;
};
