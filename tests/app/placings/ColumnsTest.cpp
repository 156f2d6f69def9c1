// The placings list's columns by play mode, placement kinds, group counts,
// Swiss rules, column mode and comparison depth: the visible headers in
// order, as tables.

#include "placings/ResultColumns.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace zor::placings;

// Asks for the visible slots first and then for the header of each, so the list has the order of
// the columns on screen and a slot that isn't shown adds nothing.
QStringList headers(const CResultColumns& c)
{
    QStringList h;
    for (int slot : c.ShownSlots())
        h << c.Header(slot);
    return h;
}

// The text is read as UTF-8 because headers such as "Sätze" hold umlauts. Empty parts are kept, so
// a doubled or trailing bar in an expected text would count as a column without a name and fail
// the comparison.
QStringList split(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char('|'));
}

// One row of the table: a selection, the column mode and comparison depth to build with, and the
// headers expected from them.
struct Case
{
    // Becomes part of the test's name through caseName, so it has to stay unique even after its
    // punctuation is replaced.
    const char* name;
    SelectionFacts facts;
    ColumnMode mode;
    // Empty braces leave the default depth. The group rows that give numbers set the first two
    // alike, as a level; the Swiss rows set the last two alike, as flags.
    CompareDepth depth;
    // The visible headers from left to right, separated by bars.
    const char* headers;
};

// The kinds are bits and decide what the number of rounds means for the columns: with two rounds,
// bit 0 gives the single column "Platz 3", while bit 2 gives "1.Trostrunde" and "2.Trostrunde".
// The row without consolation passes no bits and -1 rounds.
SelectionFacts ko(unsigned kinds, int consolation, bool several = false)
{
    SelectionFacts f;
    f.playModes = kKnockOut;
    f.koPlacementKinds = kinds;
    f.consolationRounds = consolation;
    f.several = several;
    return f;
}

// One group shows no "Gruppe" column, two or more do. Teams change the participant's header to
// "Mannschaft" and bring the columns for points.
SelectionFacts groups(int groupCount, bool team = false, bool several = false)
{
    SelectionFacts f;
    f.playModes = kGroups;
    f.maxGroupCount = groupCount;
    f.team = team;
    f.several = several;
    return f;
}

// The rules are bits that can be combined: 0x1 | 0x2 shows "BHZ" and "FBHZ". The team flag matters
// for some of them, as 0x10000 shows the ball columns for teams but none for individuals.
SelectionFacts swiss(int rules, bool team = false)
{
    SelectionFacts f;
    f.playModes = kSwiss;
    f.swissRules = rules;
    f.team = team;
    return f;
}

class ColumnTable : public ::testing::TestWithParam<Case>
{};

// Whole lists are compared, so a missing, additional or misplaced column fails the row. Each row
// builds a new object and can't depend on the one before.
TEST_P(ColumnTable, ShowsTheHeadersOfItsSelection)
{
    const Case& c = GetParam();
    CResultColumns columns;
    columns.Build(c.facts, c.mode, c.depth);
    EXPECT_EQ(headers(columns), split(c.headers)) << c.name;
}

// Rows that differ in one input show what that input does. For individual groups in the necessary
// mode, level 0 ends at "Sätze", level 1 adds "Satzdifferenz" and level 3 also "Balldifferenz".
// For Swiss, flags 0x4 add "Dir. Spiele" to rule 0x1, while flags 0x1 in the necessary mode leave
// only "BHZ" of the rules 0x1, 0x2 and 0x8.
const Case kCases[] = {
    // Elimination: the game for third place, then consolation rounds by their number.
    {"ko third place", ko(1u << 0, 2), ColumnMode::Necessary, {}, "Platz|Teilnehmer|Hauptrunde|Platz 3"},
    {"ko all places",
     ko(1u << 2, 2),
     ColumnMode::Necessary,
     {},
     "Platz|Teilnehmer|Hauptrunde|1.Trostrunde|2.Trostrunde"},
    {"ko all places, four rounds",
     ko(1u << 2, 4),
     ColumnMode::Standard,
     {},
     "Platz|Teilnehmer|Hauptrunde|1.Trostrunde|2.Trostrunde|3.Trostrunde|4.Trostrunde"},
    {"ko consolation round", ko(1u << 3, 1), ColumnMode::All, {}, "Platz|Teilnehmer|Hauptrunde|1.Trostrunde"},
    {"ko without consolation", ko(0, -1), ColumnMode::All, {}, "Platz|Teilnehmer|Hauptrunde"},
    {"ko of two parts",
     ko(1u << 0, 2, true),
     ColumnMode::Necessary,
     {},
     "Teilwettbewerb|Platz|Teilnehmer|Hauptrunde|Platz 3"},
    // Groups, individual: column modes 0, 1 and 2 with the depth of the comparisons.
    {"groups all",
     groups(1),
     ColumnMode::All,
     {},
     "Platz|Teilnehmer|Spiele|Sätze|Satzdifferenz|Alle Bälle|Balldifferenz|Dir. Spiele|Dir. Sätze|Dir. Bälle"},
    {"groups standard, level 4",
     groups(1),
     ColumnMode::Standard,
     {4, 4, 0},
     "Platz|Teilnehmer|Spiele|Sätze|Satzdifferenz|Balldifferenz|Dir. Spiele"},
    {"groups standard, level 5",
     groups(1),
     ColumnMode::Standard,
     {5, 5, 0},
     "Platz|Teilnehmer|Spiele|Sätze|Satzdifferenz|Balldifferenz|Dir. Spiele|Dir. Sätze"},
    {"groups necessary, decided by games",
     groups(1),
     ColumnMode::Necessary,
     {0, 0, 0},
     "Platz|Teilnehmer|Spiele|Sätze"},
    {"groups necessary, level 1",
     groups(1),
     ColumnMode::Necessary,
     {1, 1, 0},
     "Platz|Teilnehmer|Spiele|Sätze|Satzdifferenz"},
    {"groups necessary, level 3",
     groups(1),
     ColumnMode::Necessary,
     {3, 3, 0},
     "Platz|Teilnehmer|Spiele|Sätze|Satzdifferenz|Balldifferenz"},
    {"groups necessary, several groups",
     groups(4),
     ColumnMode::Necessary,
     {1, 1, 0},
     "Gruppe|Platz|Teilnehmer|Spiele|Sätze|Satzdifferenz"},
    {"groups of two parts",
     groups(2, false, true),
     ColumnMode::Necessary,
     {0, 0, 0},
     "Teilwettbewerb|Gruppe|Platz|Teilnehmer|Spiele|Sätze"},
    // Groups, teams: points, games, sets and the team balls.
    {"team groups all",
     groups(1, true),
     ColumnMode::All,
     {},
     "Platz|Mannschaft|Punkte|Spiele|Spieldifferenz|Alle Sätze|Satzdifferenz|Alle Bälle|Balldifferenz|Dir. Punkte|"
     "Dir. Spiele|Dir. Sätze|Dir. Bälle"},
    {"team groups standard, level 0",
     groups(1, true),
     ColumnMode::Standard,
     {0, 0, 0},
     "Platz|Mannschaft|Punkte|Spiele|Spieldifferenz|Satzdifferenz|Balldifferenz|Dir. Punkte"},
    {"team groups necessary, level 3",
     groups(1, true),
     ColumnMode::Necessary,
     {3, 3, 0},
     "Platz|Mannschaft|Punkte|Spiele|Spieldifferenz|Satzdifferenz|Balldifferenz"},
    // Swiss: the rule bits choose the columns, the comparison flags add or hide.
    {"swiss Buchholz rules", swiss(0x1 | 0x2), ColumnMode::Standard, {}, "Platz|Teilnehmer|Siege|BHZ|FBHZ"},
    {"swiss sets and TTR rules",
     swiss(0x8 | 0x10),
     ColumnMode::Standard,
     {},
     "Platz|Teilnehmer|Siege|Alle Sätze|Satzdifferenz|TTR-Wert"},
    {"swiss direct comparison used",
     swiss(0x1),
     ColumnMode::Standard,
     {0, 0x4, 0x4},
     "Platz|Teilnehmer|Siege|BHZ|Dir. Spiele"},
    {"swiss necessary hides the unused",
     swiss(0x1 | 0x2 | 0x8),
     ColumnMode::Necessary,
     {0, 0x1, 0x1},
     "Platz|Teilnehmer|Siege|BHZ"},
    {"swiss all, individual",
     swiss(0),
     ColumnMode::All,
     {},
     "Platz|Teilnehmer|Siege|BHZ|FBHZ|Dir. Spiele|Dir. Sätze|Dir. Bälle|Alle Sätze|Satzdifferenz|Alle Bälle|"
     "Balldifferenz|TTR-Wert"},
    {"swiss all, teams",
     swiss(0, true),
     ColumnMode::All,
     {},
     "Platz|Mannschaft|Siege|BHZ|FBHZ|Dir. Siege|Dir. Spiele|Dir. Sätze|Dir. Bälle|Alle Spiele|Spieldifferenz|"
     "Alle Sätze|Satzdifferenz|Alle Bälle|Balldifferenz|TTR-Wert"},
    {"swiss team balls rule",
     swiss(0x10000, true),
     ColumnMode::Standard,
     {},
     "Platz|Mannschaft|Siege|Alle Bälle|Balldifferenz"},
    {"swiss team balls rule, individual", swiss(0x10000), ColumnMode::Standard, {}, "Platz|Teilnehmer|Siege"},
};

// GoogleTest wants parameter names of letters, digits and underscores, without duplicates. Every
// other character becomes an underscore: "ko all places, four rounds" turns into
// "ko_all_places__four_rounds".
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Placings, ColumnTable, ::testing::ValuesIn(kCases), caseName);

TEST(PlacingColumns, DoubleKnockOutShowsItsRoundsAndPlacesFiveToEight)
{
    SelectionFacts f;
    f.playModes = kDoubleKo;
    CResultColumns columns;
    columns.Build(f, ColumnMode::Necessary, {});
    EXPECT_EQ(headers(columns), split("Platz|Teilnehmer|Finalrunde|Hauptrunde|Trostrunde"));
    // The same object is built again, so this also checks that a second Build replaces the columns
    // of the first instead of adding to them.
    f.doubleKoPlaces58 = true;
    columns.Build(f, ColumnMode::Necessary, {});
    EXPECT_EQ(headers(columns), split("Platz|Teilnehmer|Finalrunde|Hauptrunde|Trostrunde|Platz 5-8"));
}

// A position counts the visible columns from 0, a slot identifies a column whether it is shown or
// not.
TEST(PlacingColumns, PositionsAndSlotsAreInverse)
{
    CResultColumns columns;
    columns.Build(groups(3), ColumnMode::All, {});
    const QList<int> shown = columns.ShownSlots();
    for (int pos = 0; pos < shown.size(); ++pos) {
        EXPECT_EQ(columns.SlotAt(pos), shown.at(pos));
        EXPECT_EQ(columns.VisiblePos(shown.at(pos)), pos);
    }
    // Both directions answer -1 when there is nothing to map: here the first position after the
    // last column, below a slot that a group selection doesn't show.
    EXPECT_EQ(columns.SlotAt(int(shown.size())), -1);
    EXPECT_EQ(columns.VisiblePos(SlotFinalRound), -1);
}

// Default facts, with no play mode set, must still give a usable list rather than an empty one.
TEST(PlacingColumns, NoPlayModeYetShowsGamesAndSets)
{
    CResultColumns columns;
    columns.Build(SelectionFacts{}, ColumnMode::Necessary, {});
    EXPECT_EQ(headers(columns), split("Platz|Teilnehmer|Siege|Sätze"));
}

}  // namespace
