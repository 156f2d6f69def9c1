// The rules an import applies to texts: winning sets from the tournament's
// deviation text, birth dates from a competition's remarks, and the season
// from the competitions' age limits.

#include "exchange/XmlImportRules.h"

#include "foundation/vocab/Kinds.h"

#include <gtest/gtest.h>

namespace {

// Table tests for three free functions. A test walks its array of cases, turns the UTF-8 literals
// into QString, calls the function and labels a failure with text from the case. Dates are
// compared as text: rulesDateText gives "null" for a status other than valid, so an open bound can
// stand in the table beside a real date.
QString rulesDateText(const COleDateTime& d)
{
    return d.GetStatus() == COleDateTime::valid ? d.Format(QStringLiteral("%d.%m.%Y")) : QStringLiteral("null");
}

TEST(XmlImportRules, WinningSetsFromTheDeviationText)
{
    struct Case
    {
        const char* what;
        const char* text;
        zor::XmlCompetitionFacts comp;
        // A value of -1 means that the entry does not apply: nextWinSets where no second stage
        // follows, devCount and devFromRound where no round words take effect. In the semi-finals
        // row winSets is -1 as well, while nextWinSets keeps the 3 passed in.
        int winSets, nextWinSets, devCount, devFromRound;
    };
    // The last two numbers are the modes of the first and the second stage: 0 is single
    // elimination, 1 groups, 2 double elimination, and -1 means that there is no second stage.
    // herrenA therefore plays groups followed by a KO.
    const zor::XmlCompetitionFacts herrenA{"Herren", "Herren A Einzel", COMP_TYPE_SINGLES, 1, 0};
    const zor::XmlCompetitionFacts herrenB{"Herren", "Herren B Einzel", COMP_TYPE_SINGLES, 1, 0};
    const zor::XmlCompetitionFacts damenA{"Damen", "Damen A Einzel", COMP_TYPE_SINGLES, 1, 0};
    const zor::XmlCompetitionFacts koA{"Herren", "Herren A Einzel", COMP_TYPE_SINGLES, 0, -1};
    const zor::XmlCompetitionFacts groupsGroups{"Herren", "Herren A Einzel", COMP_TYPE_SINGLES, 1, 1};
    const char* endrunde = "Herren A Endrunde 4 Gewinnsätze";
    // The default passed in is 3. "Endrunde 4" leaves the first stage of herrenA at 3 and gives
    // its second stage 4. In "Damen 2 ... Herren 4 ...; Herren 2" the first sentence is passed
    // over for the wrong age group, the second applies, and the third no longer counts.
    const Case cases[] = {
        {"no text: the default everywhere", "", herrenA, 3, 3, -1, -1},
        {"the named final stage", endrunde, herrenA, 3, 4, -1, -1},
        {"another class word", endrunde, herrenB, 3, 3, -1, -1},
        {"another age group", endrunde, damenA, 3, 3, -1, -1},
        {"single elimination keeps the default", endrunde, koA, 3, -1, -1, -1},
        {"both stages", "Herren Vorrunde und Endrunde 2 Gewinnsätze", herrenA, 2, 2, -1, -1},
        {"the first stage only", "Vorrunde 2 Gewinnsätze", herrenA, 2, 3, -1, -1},
        {"no stage: both", "Damen/Herren 4 Gewinnsätze", herrenA, 4, 4, -1, -1},
        {"semi-finals of a KO second stage", "Halbfinale 4 Gewinnsätze", herrenA, -1, 3, 4, 2},
        {"final rounds of a KO", "Halbfinale, Finale 4 Gewinnsätze", koA, 3, -1, 4, 3},
        {"round words never meet groups after groups", "Halbfinale 4 Gewinnsätze", groupsGroups, 3, 3, -1, -1},
        {"the first sentence that applies", "Damen 2 Gewinnsätze. Herren 4 Gewinnsätze; Herren 2 Gewinnsätze", herrenA,
         4, 4, -1, -1},
        {"a number out of range counts as 3", "Herren 7 Gewinnsätze", herrenA, 3, 3, -1, -1},
        {"a type word", "Doppel 2 Gewinnsätze\nEinzel 4 Gewinnsätze", herrenA, 4, 4, -1, -1},
    };
    for (const Case& c : cases) {
        const zor::XmlWinSets sets = zor::XmlWinSetsFromDeviations(QString::fromUtf8(c.text), 3, c.comp);
        // The flag is expected even where both numbers stay at 3, so it does not mean that a value
        // differs from the default. The double elimination below is the case that leaves it false.
        EXPECT_TRUE(sets.changes) << c.what;
        EXPECT_EQ(sets.winSets, c.winSets) << c.what;
        EXPECT_EQ(sets.nextWinSets, c.nextWinSets) << c.what;
        EXPECT_EQ(sets.devCount, c.devCount) << c.what;
        EXPECT_EQ(sets.devFromRound, c.devFromRound) << c.what;
    }
    const zor::XmlCompetitionFacts doubleKo{"Herren", "Herren Einzel", COMP_TYPE_SINGLES, 2, -1};
    EXPECT_FALSE(zor::XmlWinSetsFromDeviations(QStringLiteral("Herren 4 Gewinnsätze"), 3, doubleKo).changes);
}

TEST(XmlImportRules, BirthDatesFromTheRemarks)
{
    struct Case
    {
        // The group decides how a bare year is read: "2012" in group 2 becomes the lower bound
        // 01.01.2012, "1985" in group 4 the upper bound 01.01.1985.
        int group;
        const char* remarks;
        bool found;
        // The lower bound is the first day allowed, the upper bound the first day no longer
        // allowed. "Jahrgänge 2010-2008" thus ends at 01.01.2011, and a range up to 30.06.2010
        // ends at 01.07.2010. The order of the two years does not matter.
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {
        {2, "Jahrgang 2008 und jünger", true, "01.01.2008", "null"},
        {2, "ab 2008", true, "01.01.2008", "null"},
        {2, "jünger als 2008", true, "01.01.2009", "null"},
        {2, "Jahrgänge 2010-2008", true, "01.01.2008", "01.01.2011"},
        {2, "2008 - 2010", true, "01.01.2008", "01.01.2011"},
        {4, "Jahrgang 1985 und älter", true, "null", "01.01.1986"},
        {4, "vor 1985", true, "null", "01.01.1985"},
        {4, "1985", true, "null", "01.01.1985"},
        {2, "bis 2012", true, "null", "01.01.2013"},
        {2, "2012", true, "01.01.2012", "null"},
        {2, "geboren ab 01.07.2008", true, "01.07.2008", "null"},
        {2, "01.07.2008-30.06.2010", true, "01.07.2008", "01.07.2010"},
        {4, "früher als 01.01.1985", true, "null", "01.01.1985"},
        {0, "Kreisliga", false, "null", "null"},
        {0, "", false, "null", "null"},
    };
    for (const Case& c : cases) {
        COleDateTime lower;
        COleDateTime upper;
        EXPECT_EQ(zor::XmlAgesFromRemarks(c.group, QString::fromUtf8(c.remarks), lower, upper), c.found) << c.remarks;
        // Without a match the bounds have no defined expectation here, so the "null" texts of
        // those rows are not compared.
        if (!c.found)
            continue;
        EXPECT_EQ(rulesDateText(lower), QString::fromUtf8(c.lower)) << c.remarks;
        EXPECT_EQ(rulesDateText(upper), QString::fromUtf8(c.upper)) << c.remarks;
    }
}

TEST(XmlImportRules, TheSeasonFromTheAgeLimits)
{
    struct Case
    {
        const char* ageGroup;
        const char* from;
        const char* to;
        // The flag moves the result by one year: 2007 as the lower limit of adults gives 2025
        // without it and 2026 with it.
        bool laterRule;
        // 0 means that no season can be told, as for "Herren" with just an upper year or "Jungen
        // 15" with no year at all.
        int start;
    };
    // Where the name carries an age that fits its limit, the season is the birth year plus that
    // age minus one: "Jungen 13" gives 2013 + 12 = 2025, "Senioren 40" gives 1986 + 39 = 2025.
    // Names without a number, such as "Schüler C" with 2015, need an age of their own, here 11.
    const Case cases[] = {
        {"Herren", "2007", "", false, 2025},
        {"Damen/Herren", "2007", "", true, 2026},
        {"Herren", "", "2007", false, 0},
        {"Jungen 19", "", "2007", false, 2025},
        {"Mädchen", "", "2008", false, 2025},
        {"Jugend 18", "", "2008", false, 2025},
        {"Jungen 13", "", "2013", false, 2025},
        {"Jungen 8", "", "2018", false, 2025},
        {"Schülerinnen B", "", "2013", false, 2025},
        {"Schüler C", "", "2015", false, 2025},
        {"Senioren 40", "1986", "", false, 2025},
        {"Seniorinnen 75", "1951", "", false, 2025},
        {"Senioren 42", "", "2007", false, 2025},
        {"Erwachsene", "", "2007", false, 2025},
        {"Jungen 15", "", "", false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zor::XmlSeasonStartYear(QString::fromUtf8(c.ageGroup), QString::fromUtf8(c.from),
                                          QString::fromUtf8(c.to), c.laterRule),
                  c.start)
            << c.ageGroup;
}

}  // namespace
