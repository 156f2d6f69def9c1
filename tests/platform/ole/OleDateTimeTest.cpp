/*
 * Pins down how COleDateTime and COleDateTimeSpan count, calculate, print and read dates. A date
 * is a double, m_dt, counting days from 30.12.1899 with the time of day as its fraction, and a
 * status beside it tells valid, invalid and null apart. The tests take known serials apart and
 * rebuild them, then cover refused parts, arithmetic, German output and input, and the way to
 * QDateTime and back. Each test makes its own values, so their order does not matter.
 */
#include "ole/OleDateTime.h"

#include <gtest/gtest.h>

TEST(OleDateTime, KnownSerials)
{
    struct Case
    {
        double dt;
        // dow runs from 1 for Sunday to 7 for Saturday.
        int y, mo, d, h, mi, s, dow;
    };
    const Case cases[] = {
        {0.0, 1899, 12, 30, 0, 0, 0, 7},  // epoch, a Saturday
        {1.0, 1899, 12, 31, 0, 0, 0, 1},       {2.5, 1900, 1, 1, 12, 0, 0, 2},
        {-1.25, 1899, 12, 29, 6, 0, 0, 6},  // negative: whole days back, fraction forward
        {-0.5, 1899, 12, 30, 12, 0, 0, 7},     {36526.0, 2000, 1, 1, 0, 0, 0, 7},
        {46380.75, 2026, 12, 24, 18, 0, 0, 5},
    };
    for (const Case& c : cases) {
        const COleDateTime t(c.dt);
        EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
        EXPECT_EQ(t.GetYear(), c.y) << c.dt;
        EXPECT_EQ(t.GetMonth(), c.mo) << c.dt;
        EXPECT_EQ(t.GetDay(), c.d) << c.dt;
        EXPECT_EQ(t.GetHour(), c.h) << c.dt;
        EXPECT_EQ(t.GetMinute(), c.mi) << c.dt;
        EXPECT_EQ(t.GetSecond(), c.s) << c.dt;
        EXPECT_EQ(t.GetDayOfWeek(), c.dow) << c.dt;
        // -0.5 and 0.5 both read as 30.12.1899 12:00, so the parts cannot tell which serial they
        // came from, and this one is not rebuilt.
        if (c.dt != -0.5) {
            const COleDateTime back(c.y, c.mo, c.d, c.h, c.mi, c.s);
            EXPECT_DOUBLE_EQ(back.m_dt, c.dt);
        }
    }
}

TEST(OleDateTime, InvalidPartsAndStatus)
{
    COleDateTime t;
    // A refused date returns 1, turns the status invalid and makes the getters answer -1. The next
    // valid SetDate brings the object back: 29.02.2024 is day 31 + 29 = 60.
    EXPECT_EQ(t.SetDate(2025, 2, 29), 1);
    EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(t.GetYear(), -1);
    EXPECT_EQ(t.SetDate(2024, 2, 29), 0);
    EXPECT_EQ(t.GetDayOfYear(), 60);
    EXPECT_EQ(t.SetTime(24, 0, 0), 1);
    EXPECT_EQ(COleDateTime(1e9).GetStatus(), COleDateTime::invalid);
    COleDateTime n;
    // Null is a status of its own, and it prints as empty text whatever the pattern.
    n.SetStatus(COleDateTime::null);
    EXPECT_EQ(n.Format(QStringLiteral("%d.%m.%Y")), QString());
}

TEST(OleDateTime, ArithmeticAcrossTheEpoch)
{
    const COleDateTime a(1899, 12, 29, 6, 0, 0);  // -1.25
    const COleDateTime b = a + COleDateTimeSpan(1, 0, 0, 0);
    EXPECT_EQ(b.GetDay(), 30);
    EXPECT_EQ(b.GetHour(), 6);
    // Below zero the raw serials do not run evenly, so a difference needs a linear scale on which
    // -1.25 counts as -0.75. From there to 0.25 is one day, while 0.25 - (-1.25) would give 36
    // hours.
    EXPECT_NEAR((b - a).GetTotalHours(), 24.0, 1e-9);
    EXPECT_TRUE(a < b);
    const COleDateTime c(2026, 3, 1, 0, 30, 0);
    const COleDateTime d = c - COleDateTimeSpan(0, 1, 0, 0);
    EXPECT_EQ(d.Format(QStringLiteral("%d.%m.%Y %H:%M")), QStringLiteral("28.02.2026 23:30"));
    // GetHours, GetMinutes and GetSeconds give what is left after the larger units: the span is 26
    // hours and some minutes long, yet GetHours is 2. GetTotalHours, used above, counts the whole
    // span.
    const COleDateTimeSpan span = COleDateTime(2026, 1, 2, 10, 15, 30) - COleDateTime(2026, 1, 1, 8, 0, 0);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 15);
    EXPECT_EQ(span.GetSeconds(), 30);
    EXPECT_EQ(span.Format(QStringLiteral("%D Tag(e) %H:%M:%S")), QStringLiteral("1 Tag(e) 02:15:30"));
}

TEST(OleDateTime, FormatPatterns)
{
    const COleDateTime t(2026, 12, 6, 9, 5, 7);  // a Sunday
    struct Case
    {
        const char* pattern;
        const char* expected;
    };
    // The # flag drops the leading zero in %#d and asks for the long form in %#x. %w counts Sunday
    // as 0, unlike GetDayOfWeek, and %j is 334 days up to the end of November plus 6.
    const Case cases[] = {
        {"%d.%m.%Y", "06.12.2026"},
        {"%H:%M", "09:05"},
        {"%a, %d.%m.%y", "So, 06.12.26"},
        {"%A %#d. %B", "Sonntag 6. Dezember"},
        {"%b", "Dez"},
        {"%j %w", "340 0"},
        {"%#x", "Sonntag, 6. Dezember 2026"},
        {"%c", "06.12.2026 09:05:07"},
        {"100%%", "100%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.Format(QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected)) << c.pattern;
    const char* days[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ((t + COleDateTimeSpan(double(i))).Format(QStringLiteral("%a")), QString::fromUtf8(days[i]));
    EXPECT_EQ(COleDateTime(2026, 3, 1, 0, 0, 0).Format(QStringLiteral("%B")), QStringLiteral("März"));
    // Without a pattern the value decides what is shown: midnight drops the time, and a serial
    // with day zero, such as 0.5, drops the date.
    EXPECT_EQ(t.Format(), QStringLiteral("06.12.2026 09:05:07"));
    EXPECT_EQ(COleDateTime(2026, 12, 6, 0, 0, 0).Format(), QStringLiteral("06.12.2026"));
    EXPECT_EQ(COleDateTime(0.5).Format(), QStringLiteral("12:00:00"));
    EXPECT_EQ(t.Format(VAR_DATEVALUEONLY), QStringLiteral("06.12.2026"));
}

TEST(OleDateTime, ParseGermanForms)
{
    struct Case
    {
        const char* text;
        unsigned flags;
        bool ok;
        const char* expected;  // "%d.%m.%Y %H:%M:%S"
    };
    // Two-digit years up to 29 fall in the 2000s, and 30 already means 1930. A time alone lands on
    // day zero, 30.12.1899. A flag cuts the other half away, but the half it asks for must be in
    // the text.
    const Case cases[] = {
        {"24.12.2026", 0, true, "24.12.2026 00:00:00"},
        {" 1.2.2026 ", 0, true, "01.02.2026 00:00:00"},
        {"1.2.26", 0, true, "01.02.2026 00:00:00"},
        {"1.2.29", 0, true, "01.02.2029 00:00:00"},
        {"1.2.30", 0, true, "01.02.1930 00:00:00"},
        {"24.12.2026 18:30", 0, true, "24.12.2026 18:30:00"},
        {"24.12.2026 18:30:15", 0, true, "24.12.2026 18:30:15"},
        {"2026-12-24", 0, true, "24.12.2026 00:00:00"},
        {"2026-12-24T08:15", 0, true, "24.12.2026 08:15:00"},
        {"9:05", 0, true, "30.12.1899 09:05:00"},
        {"24.12.2026 18:30", VAR_DATEVALUEONLY, true, "24.12.2026 00:00:00"},
        {"24.12.2026 18:30", VAR_TIMEVALUEONLY, true, "30.12.1899 18:30:00"},
        // invalid: never a guess
        {"18:30", VAR_DATEVALUEONLY, false, ""},
        {"", 0, false, ""},
        {"31.02.2026", 0, false, ""},
        {"24.13.2026", 0, false, ""},
        {"24.12.202", 0, false, ""},
        {"12/24/2026", 0, false, ""},
        {"24.12.2026 25:00", 0, false, ""},
        {"24.12.2026 12:60", 0, false, ""},
        {"morgen", 0, false, ""},
        {"24. Dezember 2026", 0, false, ""},
        {"24.12.2026x", 0, false, ""},
        {"24.12.x", 0, false, ""},
        {"24.", 0, false, ""},
        {"24..2026", 0, false, ""},
        {"31.04", 0, false, ""},
        {"0099-01-01", 0, false, ""},
    };
    for (const Case& c : cases) {
        // Starts out valid, so an invalid status afterwards can only come from the refused parse.
        COleDateTime t(2000, 1, 1, 0, 0, 0);
        EXPECT_EQ(t.ParseDateTime(QString::fromUtf8(c.text), c.flags), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(t.Format(QStringLiteral("%d.%m.%Y %H:%M:%S")), QString::fromUtf8(c.expected)) << c.text;
        else
            EXPECT_EQ(t.GetStatus(), COleDateTime::invalid) << c.text;
    }
}

TEST(OleDateTime, DayAndMonthWithoutAYearAreInTheCurrentYear)
{
    // The expected year follows the clock, so a case for 29.02 would hold in leap years only.
    const int year = QDate::currentDate().year();
    struct Case
    {
        const char* text;
        unsigned flags;
        int month, day, hour, minute;
    };
    const Case cases[] = {
        {"30.04", 0, 4, 30, 0, 0},
        {"30.04.", 0, 4, 30, 0, 0},
        {" 1.6 ", 0, 6, 1, 0, 0},
        {"30.04 10:15", 0, 4, 30, 10, 15},
        {"30.04. 10:15:30", 0, 4, 30, 10, 15},
        {"30.04 10:15", VAR_DATEVALUEONLY, 4, 30, 0, 0},
        {"24.12", VAR_DATEVALUEONLY, 12, 24, 0, 0},
    };
    for (const Case& c : cases) {
        COleDateTime t;
        ASSERT_TRUE(t.ParseDateTime(QString::fromUtf8(c.text), c.flags)) << c.text;
        EXPECT_EQ(t.GetYear(), year) << c.text;
        EXPECT_EQ(t.GetMonth(), c.month) << c.text;
        EXPECT_EQ(t.GetDay(), c.day) << c.text;
        EXPECT_EQ(t.GetHour(), c.hour) << c.text;
        EXPECT_EQ(t.GetMinute(), c.minute) << c.text;
    }
}

TEST(OleDateTime, QDateTimeRoundTrip)
{
    // 13:14:15 is 47655 of 86400 seconds, which no double holds exactly, so the way back must
    // round to the second to compare equal.
    const QDateTime q(QDate(2026, 7, 4), QTime(13, 14, 15));
    const COleDateTime t(q);
    EXPECT_EQ(t.ToQDateTime(), q);
    EXPECT_FALSE(COleDateTime(QDateTime()).ToQDateTime().isValid());
}
