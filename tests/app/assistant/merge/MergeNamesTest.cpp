// The names of merged classes and competitions.

#include "assistant/MergeNames.h"
#include "support/TextLiteral.h"

#include <gtest/gtest.h>

using namespace assistant;

namespace {
using zortest::u;
}  // namespace

// A token is tried from left to right and the last match wins, so "Herren A B" gives "B". The
// competition type at the end is no designation, even when the caller does not ask for it: "Damen
// B Doppel" gives "B" with or without the type pointer.
TEST(MergeNames, TheDesignationIsTheLastShortKlasseOrNumberToken)
{
    struct Case
    {
        const char* name;
        bool withType;
        const char* designation;
        const char* type;
    } cases[] = {
        {"Herren A-Klasse Einzel", true, "A-Klasse", "Einzel"},
        {"Jungen 15", true, "15", ""},
        {"Damen B Doppel", true, "B", "Doppel"},
        {"Damen B Doppel", false, "B", ""},
        {"Senioren 60 Mixed", true, "60", "Mixed"},
        {"Jugend 08", false, " 08", ""},  // a leading 0, 8 or 9 gets a blank
        {"Mädchen 9 Einzel", true, " 9", "Einzel"},
        {"Herren Einzel", true, "", "Einzel"},  // no designation
        {"Damen Mannschaft", true, "", "Mannschaft"},
        {"Herren A B", false, "B", ""},  // a later token replaces an earlier one
        {"Schüler 0", false, " 0", ""},  // short tokens count even when they read as 0
    };
    // The type string is new for each row. Where withType is false the function gets a null
    // pointer and the string stays empty, which is why such rows expect "" even for a name ending
    // in "Doppel".
    for (const Case& c : cases) {
        QString type;
        const QString designation = GetNameDesignation(u(c.name), c.withType ? &type : nullptr);
        EXPECT_EQ(designation, u(c.designation)) << c.name;
        EXPECT_EQ(type, u(c.type)) << c.name;
    }
}

TEST(MergeNames, MergedClassNamesFollowTheGroup)
{
    // The designation can change the word as well as follow it: group 2 gives "Jugend 15" for a
    // number but "Schüler B (Mixed)" for a letter. Groups 1 and 8 show it being dropped, in the
    // mixed name "Damen/Herren" and in "Unter 22 (gemischt)".
    struct Case
    {
        int group;
        const char* designation;
        const char* name;
        const char* mixed;
    } cases[] = {
        {0, "", "Damen/Herren", "Damen/Herren"},
        {1, "A", "Damen/Herren A", "Damen/Herren"},
        {2, "15", "Jugend 15", "Jugend 15"},
        {3, "", "Jugend", "Jugend"},
        {2, "B", "Schüler B (Mixed)", "Schüler B (Mixed)"},
        {4, "60", "Senioren/-innen 60", "Senioren 60 (Mixed)"},
        {5, "", "Senioren/-innen", "Senioren (Mixed)"},
        {6, "A", "Junioren/-innen A", "Junioren A (Mixed)"},
        {8, "A", "Unter 22 (gemischt)", "Unter 22 (Mixed)"},
        {11, "13", "Jugend 13", "Jugend 13"},
        {12, "A", "", "vorher"},  // beyond the table: empty, mixed name untouched
    };
    for (const Case& c : cases) {
        // Filled beforehand so that an untouched output shows: group 12 must return an empty name
        // and leave "vorher" standing, while the other rows overwrite it.
        QString mixed = u("vorher");
        EXPECT_EQ(MakeMergedClassName(c.group, u(c.designation), mixed), u(c.name)) << c.group << c.designation;
        EXPECT_EQ(mixed, u(c.mixed)) << c.group << c.designation;
    }
}
