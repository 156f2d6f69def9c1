// The rows of the value dialogs: the limit texts, the class of the group that
// takes the value (the last one narrowing a bound) and the message of a value
// against a row's limits.

#include "players/ClassProposal.h"

#include "stringids/playerdata.h"

#include <gtest/gtest.h>

namespace {

using namespace players;

// Builds class limits in memory and checks the rows that are made from them, without database or
// dialogs. Small helpers fill either the TTR bounds or the birth dates of a class, and an empty
// optional stands for a missing bound. From there the tests go from the texts of a single row,
// through choosing a class out of a list, to judging a typed value against the texts of a row. The
// last step works on strings alone, so the texts have to keep their meaning when they are read
// back.
ClassLimits Ttr(long id, const char* name, std::optional<int> min, std::optional<int> max)
{
    ClassLimits c;
    c.found = true;
    c.id = id;
    c.name = QString::fromUtf8(name);
    c.ttrMin = min;
    c.ttrMax = max;
    return c;
}

// Returns an optional so that a date and std::nullopt can stand side by side in the calls of Age.
std::optional<COleDateTime> D(int year, int month = 1, int day = 1)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

ClassLimits Age(long id, const char* name, std::optional<COleDateTime> lower, std::optional<COleDateTime> upper)
{
    ClassLimits c;
    c.found = true;
    c.id = id;
    c.name = QString::fromUtf8(name);
    c.lowerDate = lower;
    c.upperDate = upper;
    return c;
}

// A missing bound is written out only when the other one exists: "0" for the minimum, "max" for
// the maximum. With neither, both texts stay empty.
TEST(ClassProposalTest, TTRLimitTexts)
{
    struct Case
    {
        std::optional<int> min, max;
        const char* lower;
        const char* upper;
    } cases[] = {
        {1200, 1500, "1200", "1500"},
        {std::nullopt, 1500, "0", "1500"},
        {1200, std::nullopt, "1200", "max"},
        {std::nullopt, std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        const ValueRow row = RowOf(Ttr(3, "Herren C", c.min, c.max), true);
        EXPECT_EQ(row.lower, QString::fromUtf8(c.lower));
        EXPECT_EQ(row.upper, QString::fromUtf8(c.upper));
    }
}

TEST(ClassProposalTest, TheNarrowestClassThatTakesTheValue)
{
    // The order of the list counts. The open class stands first and takes any value, so it remains
    // the choice only if no later class takes the value too. 1400 is such a case: below the 1800
    // and 1500 of classes 2 and 3, above the 1300 of class 4.
    const QList<ClassLimits> others{Ttr(1, "Offen", std::nullopt, std::nullopt), Ttr(2, "Herren A", 1800, std::nullopt),
                                    Ttr(3, "Herren B", 1500, 1900), Ttr(4, "Herren D", 0, 1300)};
    struct Case
    {
        int value;
        long id;
        const char* lower;
        const char* upper;
    } cases[] = {
        {1850, 3, "1500", "1900"},  // 2 narrows the minimum, 3 both bounds after it
        {2000, 2, "1800", "max"},
        {1000, 4, "0", "1300"},
        {1400, 1, "", ""},  // only the open class takes it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const ValueRow row = ProposeTTRClass(c.value, others);
        EXPECT_EQ(row.classId, c.id);
        EXPECT_EQ(row.lower, QString::fromUtf8(c.lower));
        EXPECT_EQ(row.upper, QString::fromUtf8(c.upper));
    }
    // If no class takes the value, the row's class ID is 0; 2500 is above the only maximum, 1900.
    EXPECT_EQ(ProposeTTRClass(2500, {Ttr(3, "Herren B", 1500, 1900)}).classId, 0);
}

TEST(ClassProposalTest, TheBirthClassThatTakesTheDate)
{
    // The lower date belongs to the class, the upper date does not. The ranges also leave a gap
    // from 1 January 2011 to the end of 2012, where no class is proposed. Class 7 has no lower
    // date and so takes everyone born before 2008.
    const QList<ClassLimits> others{Age(5, "Jungen 18", D(2008), D(2011)), Age(6, "Jungen 13", D(2013), D(2016)),
                                    Age(7, "Herren", std::nullopt, D(2008))};
    struct Case
    {
        QDate birth;
        long id;
        const char* upper;
    } cases[] = {
        {QDate(2009, 6, 1), 5, "01.01.2011"},
        {QDate(2013, 1, 1), 6, "01.01.2016"},  // on the lower date: taken
        {QDate(2011, 1, 1), 0, ""},            // on the upper date of 5, before 6: none
        {QDate(1990, 3, 3), 7, "01.01.2008"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.birth.toString().toStdString());
        const ValueRow row = ProposeBirthClass(c.birth, others);
        EXPECT_EQ(row.classId, c.id);
        EXPECT_EQ(row.upper, QString::fromUtf8(c.upper));
    }
}

TEST(ClassProposalTest, MessagesOfAValueAgainstARow)
{
    struct Case
    {
        bool ttr;
        const char* value;
        const char* lower;
        const char* upper;
        // For TTR values this lifts the minimum, for birth dates the upper date; the other bound
        // still applies, as 1900 against a maximum of 1800 shows.
        bool ignore;
        // 0 means that there is nothing to report, which also holds for an empty value.
        unsigned message;
    } cases[] = {
        {true, "1400", "1500", "1800", false, IDS_PD_TTR_TOO_LOW_ANY},
        {true, "1400", "1500", "1800", true, 0},
        {true, "1900", "1500", "1800", true, IDS_PD_TTR_TOO_HIGH_ANY},
        {true, "9000", "1500", "max", false, 0},
        {true, "", "1500", "1800", false, 0},
        {false, "31.12.2007", "01.01.2008", "01.01.2011", false, IDS_PD_TOO_OLD_ANY},
        {false, "01.01.2008", "01.01.2008", "01.01.2011", false, 0},                     // the lower date fits
        {false, "01.01.2011", "01.01.2008", "01.01.2011", false, IDS_PD_TOO_YOUNG_ANY},  // the upper does not
        {false, "01.01.2011", "01.01.2008", "01.01.2011", true, 0},
        {false, "2007", "01.01.2008", "", false, IDS_PD_TOO_OLD_ANY},  // a year alone is 1 January
        {false, "", "01.01.2008", "01.01.2011", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const QString v = QString::fromUtf8(c.value), lo = QString::fromUtf8(c.lower), up = QString::fromUtf8(c.upper);
        // The bounds are passed as the row shows them, so "max" and an empty text must both count
        // as no limit: 9000 passes against "max". The year "2007" is read as 1 January 2007 and is
        // too old for a lower date of 1 January 2008.
        EXPECT_EQ(c.ttr ? TTRMessage(v, lo, up, c.ignore) : BirthMessage(v, lo, up, c.ignore), c.message);
    }
}

}  // namespace
