// The checks of typed cells: licence and start numbers, TTR values and birth cells.

#include "players/PlayerCells.h"

#include "port/StringTable.h"
#include "stringids/players.h"

#include <gtest/gtest.h>

namespace {

using namespace players;

// Feeds typed text to the cell checks and compares either the normalised text or the refusal
// message. The first table sends its rows through the check named by their kind, while the second
// holds birth cells against a fixed day so that the upper bound can be tested exactly. Two plain
// tests follow, one for turning a typed year into a full date and one for the wording of the
// refusals. No database or dialog is involved, so the rows are independent of each other and of
// their order.
struct CellCase
{
    // One of "license", "start", "ttr", "year" or "date"; it selects the check in
    // AcceptsOrRefuses.
    const char* kind;
    const char* typed;
    bool ok;
    const char* stored;  // what the cell keeps when accepted
    unsigned message;    // the refusal
};

class CellTable : public ::testing::TestWithParam<CellCase>
{};

TEST_P(CellTable, AcceptsOrRefuses)
{
    // The kind is compared as text and the last branch takes whatever is left, so a misspelt kind
    // would be checked as a full date instead of being reported.
    const CellCase& c = GetParam();
    const QString typed = QString::fromUtf8(c.typed);
    const QString kind = QString::fromLatin1(c.kind);
    const CellCheck r = kind == QLatin1String("license") ? CheckLicenseNumber(typed)
                        : kind == QLatin1String("start") ? CheckStartNumber(typed)
                        : kind == QLatin1String("ttr")   ? CheckTTRValue(typed)
                        : kind == QLatin1String("year")  ? CheckBirth(typed, false)
                                                         : CheckBirth(typed, true);
    EXPECT_EQ(r.ok, c.ok);
    // Only one of the two expectations applies to a row: an accepted row ignores its message, and
    // a refused row ignores its stored text.
    if (c.ok)
        EXPECT_EQ(r.text, QString::fromUtf8(c.stored));
    else
        EXPECT_EQ(r.message, c.message);
}

// Accepted numbers are stored without blanks and leading zeros: " 123456 " becomes "123456" and
// "007" becomes "7". An empty licence or start number is accepted and stays empty. Start numbers
// run from 1 to 9999, TTR values from 0 to 32767, the largest signed 16-bit number; "032767" has
// six characters and still passes, so the value counts and not the length. The birth rows give no
// day for today, so they must hold whenever the test runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellTable,
    ::testing::Values(CellCase{"license", "007", true, "7", 0}, CellCase{"license", " 123456 ", true, "123456", 0},
                      CellCase{"license", "", true, "", 0}, CellCase{"license", "12a", false, "", IDS_PV_BAD_LICENSE},
                      CellCase{"license", "-5", false, "", IDS_PV_BAD_LICENSE},
                      CellCase{"license", "12345678901", false, "", IDS_PV_BAD_LICENSE},
                      CellCase{"start", "0", false, "", IDS_PV_BAD_STARTNUM},
                      CellCase{"start", "10000", false, "", IDS_PV_BAD_STARTNUM},
                      CellCase{"start", "9999", true, "9999", 0}, CellCase{"start", "1", true, "1", 0},
                      CellCase{"start", "007", true, "7", 0}, CellCase{"start", "x1", false, "", IDS_PV_BAD_STARTNUM},
                      CellCase{"start", "", true, "", 0}, CellCase{"ttr", "1650", true, "1650", 0},
                      CellCase{"ttr", "0", true, "0", 0}, CellCase{"ttr", "10000", true, "10000", 0},
                      CellCase{"ttr", "032767", true, "32767", 0}, CellCase{"ttr", "32768", false, "", IDS_PV_BAD_TTR},
                      CellCase{"ttr", "16,5", false, "", IDS_PV_BAD_TTR}, CellCase{"year", "2011", true, "2011", 0},
                      CellCase{"year", "1899", false, "", IDS_PV_BAD_BIRTH_YEAR},
                      CellCase{"year", "11", false, "", IDS_PV_BAD_BIRTH_YEAR},
                      CellCase{"date", "3.4.2011", true, "03.04.2011", 0},
                      CellCase{"date", "31.02.2011", false, "", IDS_PV_BAD_BIRTH},
                      CellCase{"date", "2011", false, "", IDS_PV_BAD_BIRTH}));

// Birth cells against a fixed today (10 May 2025): from 1900 up to today, a year standing for its 1 January.
struct BirthCase
{
    // Selects the full date cell instead of the year cell, and with it the refusal:
    // IDS_PV_BAD_BIRTH for dates, IDS_PV_BAD_BIRTH_YEAR for years.
    bool fullDates;
    const char* typed;
    bool ok;
    const char* stored;
    unsigned message;
};

class BirthTable : public ::testing::TestWithParam<BirthCase>
{};

TEST_P(BirthTable, AcceptsFrom1900UpToToday)
{
    const BirthCase& c = GetParam();
    // Passing today explicitly keeps rows such as "2026" or "11.5.2025" refused, however late the
    // test is run.
    const CellCheck r = CheckBirth(QString::fromUtf8(c.typed), c.fullDates, QDate(2025, 5, 10));
    EXPECT_EQ(r.ok, c.ok);
    if (c.ok)
        EXPECT_EQ(r.text, QString::fromUtf8(c.stored));
    else
        EXPECT_EQ(r.message, c.message);
}

INSTANTIATE_TEST_SUITE_P(Cases, BirthTable,
                         ::testing::Values(BirthCase{false, "2025", true, "2025", 0},                   // this year
                                           BirthCase{false, "2026", false, "", IDS_PV_BAD_BIRTH_YEAR},  // next year
                                           BirthCase{false, "2099", false, "", IDS_PV_BAD_BIRTH_YEAR},  // far ahead
                                           BirthCase{false, "1900", true, "1900", 0},  // the first year
                                           BirthCase{false, "1899", false, "", IDS_PV_BAD_BIRTH_YEAR},  // before it
                                           BirthCase{false, " 02011 ", true, "2011", 0},  // written plainly
                                           BirthCase{false, "20x1", false, "", IDS_PV_BAD_BIRTH_YEAR},  // no number
                                           BirthCase{true, "10.5.2025", true, "10.05.2025", 0},         // today
                                           BirthCase{true, "11.5.2025", false, "", IDS_PV_BAD_BIRTH},   // tomorrow
                                           BirthCase{true, "1.1.2026", false, "", IDS_PV_BAD_BIRTH},    // next year
                                           BirthCase{true, "1.1.1900", true, "01.01.1900", 0},          // the first day
                                           BirthCase{true, "31.12.1899", false, "",
                                                     IDS_PV_BAD_BIRTH}));  // the day before

// A typed year keeps the day and month known so far, unless that day is missing in the year or still to come.
TEST(PlayerCells, ABirthYearKeepsTheKnownDayUnlessItIsStillToCome)
{
    // The same fixed day as in the birth table; the first two cases lie on it and one day after
    // it.
    const QDate today(2025, 5, 10);
    const struct
    {
        int year;
        // An invalid date, as in the last case, means that no day is known yet, and the result is
        // then 1 January.
        QDate known;
        QDate stored;
    } cases[] = {
        {2025, QDate(1990, 5, 10), QDate(2025, 5, 10)},  // today
        {2025, QDate(1990, 5, 11), QDate(2025, 1, 1)},   // tomorrow
        {2024, QDate(1990, 12, 31), QDate(2024, 12, 31)},
        {2023, QDate(2000, 2, 29), QDate(2023, 1, 1)},  // no 29 February
        {2024, QDate(2000, 2, 29), QDate(2024, 2, 29)},
        {2011, QDate(), QDate(2011, 1, 1)},
    };
    // For 2025 with 11 May 1990 known, the candidate is 11 May 2025, one day after today, so the
    // result falls back to 1 January 2025. For 2023 with 29 February known the candidate does not
    // exist, with the same fallback, while the leap year 2024 keeps the day.
    for (const auto& c : cases)
        EXPECT_EQ(BirthDateOfYear(c.year, c.known, today), c.stored)
            << c.year << " " << c.known.toString().toStdString();
}

TEST(PlayerCells, RefusalsNameTheTypedText)
{
    // The whole message is compared, punctuation included, so a changed wording in the string
    // table has to be followed here.
    EXPECT_EQ(zor::FormatString(IDS_PV_BAD_LICENSE, QStringLiteral("12a")),
              QStringLiteral("Ungültige Spielberechtigungs-Nr. '12a'"));
    EXPECT_EQ(zor::FormatString(IDS_PV_BAD_STARTNUM, QStringLiteral("0")), QStringLiteral("Ungültige Start-Nr. '0'."));
    EXPECT_EQ(zor::FormatString(IDS_PV_BAD_BIRTH, QStringLiteral("11.5.2025")),
              QStringLiteral("Ungültiges Geburtsdatum '11.5.2025'."));
    EXPECT_EQ(zor::FormatString(IDS_PV_BAD_BIRTH_YEAR, QStringLiteral("2099")),
              QStringLiteral("Ungültiges Geburtsjahr '2099'."));
}

}  // namespace
