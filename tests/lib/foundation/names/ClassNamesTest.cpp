/*
 * Checks how the displayed name of a competition class is built from age group, type, description
 * and TTR window. GetTTClassName has three forms: one argument aligns the age number, two look a
 * window up in the class table, and five combine the description with that look-up.
 * GetCompetitionName adds the type word to such a name, and GetPowerClass takes it off again.
 * Table and profile switch are shared settings, so the tests that set them run on the fixture.
 */
#include "lib/foundation/document/HelperTestEnv.h"

#include "foundation/names/ClassNames.h"

using helpertest::SetClassTable;
using helpertest::SetProfileInt;

namespace {

// Carries the settings for the table tests, under a suite name different from the plain ClassNames
// tests, as GoogleTest requires.
class ClassNamesTest : public helpertest::SettingsTest
{};

}  // namespace

// A one-digit age gets a second space in front, so that plain text order matches age order:
// "Jugend  9" sorts before "Jugend 15", while with one space it would come after it. In a range
// the first number decides, so "0-8" is moved and "11-12" is not.
TEST(ClassNames, AlignAgeNumber)
{
    struct Case
    {
        const char* name;
        const char* aligned;
    };
    const Case cases[] = {
        {"Jugend 9", "Jugend  9"},
        {"Jugend 15", "Jugend 15"},
        {"Jugend 0-8", "Jugend  0-8"},
        {"Jugend 11-12", "Jugend 11-12"},
        {"Senioren 40 (Mixed)", "Senioren 40 (Mixed)"},
        {"Unter 22 (männlich)", "Unter 22 (männlich)"},
        {"Herren", "Herren"},
        // Only an age number is aligned; a letter stays as it is.
        {"Schüler B", "Schüler B"},
        {"Damen/Herren", "Damen/Herren"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CClassNames::GetTTClassName(QString::fromUtf8(c.name)), QString::fromUtf8(c.aligned)) << c.name;
}

// The class must fit both the age group and the window. "Jugend" finds nothing for 1500 to 1799
// although two other classes have exactly this window. Between "Damen B", ending at 1799, and
// "Damen A", starting at 1850, lies a gap. A window from 1800 falls into it and still gives "Damen
// A".
TEST_F(ClassNamesTest, ClassOfTheClassTable)
{
    SetClassTable({{"Herren A", "1800"}, {"Herren B", "1500;1799"}, {"Damen A", "1850"}, {"Damen B", "1500;1799"}});
    struct Case
    {
        const char* ageGroup;
        const char* window;
        const char* name;
    };
    const Case cases[] = {
        {"Herren", "[1500 - 1799]", "Herren B"},
        {"Herren", "[1800 - 2600]", "Herren A"},  // 2600 counts as no upper bound
        {"Herren", "[1800 - max]", "Herren A"},
        {"Herren", "[1000 - 1200]", ""},
        {"Jugend", "[1500 - 1799]", ""},
        // The band between two neighbouring classes names the upper one.
        {"Damen", "[1800 - max]", "Damen A"},
        {"Damen", "[1850 - max]", "Damen A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CClassNames::GetTTClassName(QString::fromUtf8(c.ageGroup), QString::fromLatin1(c.window)),
                  QString::fromUtf8(c.name))
            << c.ageGroup << " " << c.window;

    // Switched off by the profile.
    SetProfileInt("Click-TT", "ClassNamesFromTTR", 0);
    // The same query gave "Herren B" above, so the empty result comes from the switch alone.
    EXPECT_TRUE(CClassNames::GetTTClassName("Herren", "[1500 - 1799]").isEmpty());
}

// What the description says about the class goes first, and the table or the window serves when
// nothing is left of it. "Herren ohne Altersbeschränkung" shrinks to "Herren", and a maximum of
// 1400 then finds "Herren C".
TEST_F(ClassNamesTest, ClassNameFromDescription)
{
    // The single "0" of the last entry means 0 without an upper end, which is the open window that
    // the mixed rows look up.
    SetClassTable({{"Herren A", "1800"}, {"Herren C", "0;1400"}, {"Damen/Herren offen", "0"}});
    struct Case
    {
        const char* ageGroup;
        const char* type;
        const char* description;
        // An empty minimum counts as 0 and an empty maximum as "max" once the other one is given.
        // With both empty no window is appended.
        const char* min;
        const char* max;
        const char* name;
    };
    // The rows also fix the tidying of the text: a space goes between "LK" and its number, a
    // doubled letter is kept once, and the type word is dropped. The mixed mark of the age group
    // moves to the end, behind what the description adds.
    const Case cases[] = {
        {"Damen", "Einzel", "Damen A-Klasse", "", "", "Damen A-Klasse"},
        {"Herren", "Einzel", "Herren A1 Kreisliga", "", "", "Herren A1 Kreisliga"},
        {"Herren", "Einzel", "Herren LK3", "", "", "Herren LK 3"},
        {"Herren", "Einzel", "Herren Leistungsklasse2", "", "", "Herren Leistungsklasse 2"},
        {"Damen", "Einzel", "Damen keine Einschränkung B", "", "", "Damen B"},
        {"Herren", "Einzel", "Herren A A", "", "", "Herren A"},
        {"Herren", "Einzel", "Herren A 12.05.2022", "", "", "Herren A"},  // the date is dropped
        {"Herren", "Einzel", "Herren A (ohne Beschränkung)", "", "", "Herren A"},
        {"Herren", "Einzel", "Herren/Doppel", "", "", "Herren"},
        // Both words dropped: the TTR rules apply.
        {"Herren", "Einzel", "Herren ohne Altersbeschränkung", "", "", "Herren"},
        {"Herren", "Einzel", "Herren ohne Altersbeschränkung", "", "1400", "Herren C"},
        {"Herren", "Einzel", "Herren ohne Altersbeschränkung", "1800", "", "Herren A"},
        // No class of the table: the window is appended.
        {"Herren", "Einzel", "Herren", "1000", "1200", "Herren [1000 - 1200]"},
        {"Herren", "Einzel", "Herren", "", "1100", "Herren [0 - 1100]"},
        {"Herren", "Einzel", "Herren", "1900", "", "Herren [1900 - max]"},
        // Mixed: only the open window is looked up.
        {"Damen/Herren", "Mixed", "Damen/Herren", "0", "", "Damen/Herren offen"},
        {"Damen/Herren", "Mixed", "Damen/Herren", "1200", "1400", "Damen/Herren [1200 - 1400]"},
        // The description brings its own letter or age.
        {"Schüler A", "Einzel", "Schüler B-Klasse", "", "", "Schüler B-Klasse"},
        {"Senioren 40", "Einzel", "Senioren AK 50", "", "", "Senioren 50"},
        {"Senioren 60 (Mixed)", "Mixed", "Senioren 60 Kreisliga", "", "", "Senioren 60 Kreisliga (Mixed)"},
        {"Jugend 9", "Einzel", "Jugend  9 Bezirksliga", "", "", "Jugend  9 Bezirksliga"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CClassNames::GetTTClassName(QString::fromUtf8(c.ageGroup), QString::fromUtf8(c.type),
                                              QString::fromUtf8(c.description), QString::fromLatin1(c.min),
                                              QString::fromLatin1(c.max)),
                  QString::fromUtf8(c.name))
            << c.description << " [" << c.min << ";" << c.max << "]";

    // The type word follows the finished class name, so the description need not contain it.
    EXPECT_EQ(CClassNames::GetCompetitionName("Damen", "Doppel", "Damen A-Klasse", "", ""),
              QStringLiteral("Damen A-Klasse Doppel"));
}

TEST_F(ClassNamesTest, EmptyTableLookUpKeepsTheName)
{
    // Without a class table, and with the table switched off, the class keeps
    // its name and gets the window.
    EXPECT_EQ(CClassNames::GetTTClassName("Herren", "Einzel", "Herren", "", "1400"),
              QStringLiteral("Herren [0 - 1400]"));
    // This entry fits the window exactly and would give "Herren C". The unchanged result shows
    // that the switch keeps the table out.
    SetClassTable({{"Herren C", "0;1400"}});
    SetProfileInt("Click-TT", "ClassNamesFromTTR", 0);
    EXPECT_EQ(CClassNames::GetTTClassName("Herren", "Einzel", "Herren", "", "1400"),
              QStringLiteral("Herren [0 - 1400]"));
    // An empty description falls back to the age group, and the open window is written out as "[0
    // - max]".
    EXPECT_EQ(CClassNames::GetTTClassName("Damen/Herren", "Mixed", "", "0", ""),
              QStringLiteral("Damen/Herren [0 - max]"));
}

// The type picks the word to remove, 0 for "Einzel", 1 for "Doppel" and 2 for "Mixed", and the
// round in brackets goes with it. If that word is not in the name, the name is returned whole.
TEST(ClassNames, PowerClass)
{
    struct Case
    {
        const char* name;
        int type;
        const char* power;
    };
    const Case cases[] = {
        {"Herren A Einzel (Vorrunde)", 0, "Herren A"},
        {"Herren A Doppel", 1, "Herren A"},
        {"Damen/Herren Mixed (Endrunde)", 2, "Damen/Herren"},
        {"Herren A Einzel", 1, "Herren A Einzel"},  // no such type word
        {"Herren A Einzel", 7, "Herren A Einzel"},  // an unknown type removes nothing
        {"Herren A Einzel", -1, "Herren A Einzel"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CClassNames::GetPowerClass(QString::fromUtf8(c.name), c.type), QString::fromUtf8(c.power))
            << c.name << " " << c.type;
}
