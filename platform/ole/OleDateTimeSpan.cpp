/*
 * Builds spans from days, hours, minutes and seconds, splits them back, combines them and prints
 * them. The component getters and Format work from totalSeconds(), so the parts of one span always
 * come from the same rounded number of seconds.
 */
#include "ole/OleDateTimeSpan.h"

#include <cmath>

COleDateTimeSpan::COleDateTimeSpan(long days, int hours, int minutes, int seconds)
{
    SetDateTimeSpan(days, hours, minutes, seconds);
}

void COleDateTimeSpan::SetDateTimeSpan(long days, int hours, int minutes, int seconds)
{
    // The parts need not be in their usual ranges: 0 days and 36 hours simply add up to 1.5.
    m_span = double(days) + double(hours) / 24.0 + double(minutes) / 1440.0 + double(seconds) / 86400.0;
    m_status = valid;
}

long long COleDateTimeSpan::totalSeconds() const
{
    // Most seconds have no exact binary fraction of a day, so truncating here could lose one; 1.25
    // days gives 108000.
    return std::llround(m_span * 86400.0);
}

long COleDateTimeSpan::GetDays() const
{
    return long(totalSeconds() / 86400);
}
int COleDateTimeSpan::GetHours() const
{
    // Integer division and % truncate towards zero, so each part carries the span's sign: -1.25
    // days is -108000 s, giving -1 day and -6 hours.
    return int(totalSeconds() / 3600 % 24);
}
int COleDateTimeSpan::GetMinutes() const
{
    return int(totalSeconds() / 60 % 60);
}
int COleDateTimeSpan::GetSeconds() const
{
    return int(totalSeconds() % 60);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& o) const
{
    COleDateTimeSpan r(m_span + o.m_span);
    // The new span starts out valid, so the operands' status is merged here; null wins over
    // invalid.
    if (m_status != valid || o.m_status != valid)
        r.m_status = (m_status == null || o.m_status == null) ? null : invalid;
    return r;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& o) const
{
    return *this + (-o);
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan r(-m_span);
    r.m_status = m_status;
    return r;
}

QString COleDateTimeSpan::Format(const QString& format) const
{
    if (m_status == null)
        return {};
    QString out;
    // Drops the sign, which therefore shows only through %D: -1.25 days gives "-1" for %D and "06"
    // for %H.
    const auto two = [](long long v) { return QString::number(std::llabs(v)).rightJustified(2, QLatin1Char('0')); };
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%') || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const QChar f = format.at(++i);
        switch (f.unicode()) {
        case 'D': out += QString::number(GetDays()); break;
        case 'H': out += two(GetHours()); break;
        case 'M': out += two(GetMinutes()); break;
        case 'S': out += two(GetSeconds()); break;
        case '%': out += QLatin1Char('%'); break;
        default:
            out += QLatin1Char('%');
            out += f;
            break;
        }
    }
    return out;
}
