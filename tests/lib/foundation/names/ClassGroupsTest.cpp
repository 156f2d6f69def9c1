/*
 * Checks how German class names are read: from name to group number, then to stage, age-group
 * text, birth date limits and TTR limits. The group that BuildGroup finds is the input of
 * GetStage, GetAgeGroup and SetAgeLimits, so the numbers in these tables have to agree. Tests that
 * work on the name alone are plain TESTs. Those whose result depends on the profile or on the
 * stored class table run on the fixture. Names go through fromUtf8 because the literals hold
 * umlauts.
 */
#include "lib/foundation/document/HelperTestEnv.h"

#include "foundation/names/ClassGroups.h"

using helpertest::SetClassTable;
using helpertest::SetProfileString;

namespace {

// An empty fixture of its own, since GoogleTest does not allow TEST and TEST_F to share one suite
// name. The plain tests are therefore in ClassGroups and the ones with settings in
// ClassGroupsTest.
class ClassGroupsTest : public helpertest::SettingsTest
{};

COleDateTime day(int y, int m, int d)
{
    COleDateTime t;
    t.SetDate(y, m, d);
    return t;
}

}  // namespace

// Several rows hold more than one key word and so pin the order of the checks. "Unter 22 Damen" is
// 9 and not 1, so "Unter 22" goes before "Damen". "Schülerinnen" contains "Schüler" but has to
// give 3, not 2.
TEST(ClassGroups, BuildGroup)
{
    struct Case
    {
        const char* name;
        // Kind 5 changes the result for the same name: "Mädchen/Jungen 12" is 10 with kind 5 and 2
        // with kind 0.
        int docKind;
        // Groups come in pairs, the even number male and the odd one female: 0/1 adults, 2/3
        // youth, 4/5 seniors, 6/7 juniors, 8/9 under 22, 10/11 the children of kind 5. -1 means
        // that no word matched.
        int group;
    };
    const Case cases[] = {
        {"Unter 22 Damen", 0, 9},
        {"Unter 22 (weiblich)", 0, 9},  // through "weibl"
        {"Unter 22 (männlich)", 0, 8},
        {"Unter 22", 0, 8},
        {"Herren A", 0, 0},
        {"Männer", 0, 0},
        {"Damen B", 0, 1},
        {"Frauen", 0, 1},
        {"Jugend 15", 0, 2},
        {"Männl. Jugend", 0, 2},
        {"Mädchen 13", 0, 3},
        {"Weibl. 13", 0, 3},
        {"Mädchen/Jungen 12", 5, 10},  // "Jungen" is tested before "Mädchen"
        {"Mädchen/Jungen 12", 0, 2},
        {"Mädchen 9-10", 5, 11},
        {"Schülerinnen B", 0, 3},
        {"Schüler A", 0, 2},
        {"Juniorinnen", 0, 7},
        {"Junioren", 0, 6},
        {"Seniorinnen 50", 0, 5},
        {"Senioren 60", 0, 4},
        {"herren", 0, -1},  // words are compared with their case
        {"Offene Klasse", 0, -1},
        {"", 0, -1},
    };
    for (const Case& c : cases) {
        // 99 is no group, so a row expecting -1 proves that BuildGroup writes the value on failure
        // too.
        int group = 99;
        const int found = CClassGroups::BuildGroup(QString::fromUtf8(c.name), group, c.docKind);
        EXPECT_EQ(group, c.group) << c.name;
        EXPECT_EQ(found, c.group >= 0 ? 1 : 0) << c.name;
    }
}

// The stage is counted differently in each group. Adults take the letter's place or the number: B
// is 2, H is 8, "LK 3" is 3. Youth with an age counts down from 19, so 15 gives 4 and 8 gives 11.
// "Schüler" letters come one later than for adults, so B is 3. Seniors count in steps of five from
// 35: 75 gives (75 - 35) / 5 = 8, and 30 gives -1.
TEST(ClassGroups, GetStageAndAge)
{
    struct Case
    {
        const char* name;
        int group;
        int stage;
        // Groups 10 and 11 report the upper end of a range, 12 for "11-12". A single number is not
        // taken as an age there, so "Jungen 12" has age 0.
        int age;
    };
    const Case cases[] = {
        {"Herren LK 3", 0, 3, 0},      {"Herren B-Klasse", 0, 2, 0},
        {"Herren", 0, 1, 0},           {"Herren H", 0, 8, 0},
        {"Damen S", 1, 1, 0},          {"Herren XYZ 2", 0, 2, 0},  // "X" passes on to the next token
        {"Herren Kreisliga", 1, 1, 0}, {"Jugend 19", 2, 0, 19},
        {"Jugend 8", 2, 11, 8},        {"Mädchen 15", 3, 4, 15},
        {"Jungen", 2, 1, 0},           {"Schülerinnen B", 3, 3, 0},
        {"Schüler E", 2, 6, 0},        {"Schüler", 2, 1, 0},
        {"Senioren 40", 4, 1, 40},     {"Senioren 75", 4, 8, 75},
        {"Seniorinnen", 5, 1, 0},      {"Senioren 30", 4, -1, 30},
        {"Unter 22", 8, 1, 22},        {"Junioren", 6, 1, 0},
        {"Jungen 11-12", 10, 1, 12},   {"Mädchen 9-10", 11, 2, 10},
        {"Jungen 0-8", 10, 3, 8},      {"Jungen 12", 10, 1, 0},
        {"Herren", -1, 0, 0},          {"Herren", 12, 0, 0},
    };
    for (const Case& c : cases) {
        // -5 is no possible result, which shows that the age is written even when the name has
        // none and 0 is expected.
        int age = -5;
        EXPECT_EQ(CClassGroups::GetStage(QString::fromUtf8(c.name), c.group, &age), c.stage) << c.name;
        EXPECT_EQ(age, c.age) << c.name;
        // The age pointer is optional, and leaving it out must not change the stage.
        EXPECT_EQ(CClassGroups::GetStage(QString::fromUtf8(c.name), c.group, nullptr), c.stage) << c.name;
    }
}

// Runs both steps in one call. The result is 1 when a group was found and its stage is not
// negative, otherwise 0.
TEST(ClassGroups, BuildGroupAndStage)
{
    int group = 0, stage = 0, age = 0;
    EXPECT_EQ(CClassGroups::BuildGroupAndStage("Senioren 60", group, stage, &age, 0), 1);
    EXPECT_EQ(group, 4);
    EXPECT_EQ(stage, 5);
    EXPECT_EQ(age, 60);
    // A negative stage is no stage.
    EXPECT_EQ(CClassGroups::BuildGroupAndStage("Senioren 30", group, stage, &age, 0), 0);
    EXPECT_EQ(stage, -1);
    // Without a group there is nothing to take a stage from, so both come back as -1.
    EXPECT_EQ(CClassGroups::BuildGroupAndStage("Offene Klasse", group, stage, nullptr, 0), 0);
    EXPECT_EQ(group, -1);
    EXPECT_EQ(stage, -1);
}

// The text is put together from group, age and sex, while the name supplies the letter: "Schüler
// B" with group 3 and sex 0 becomes "Schülerinnen B". For groups 10 and 11 the age picks the
// range, so 8 gives "0-8" and 10 gives "9-10", but 14 fits no range and stands alone. A group
// outside 0 to 11 gives an empty text.
TEST(ClassGroups, GetAgeGroup)
{
    struct Case
    {
        const char* name;
        // Sex is 0 for female, 1 for male and 2 for mixed.
        short group, age, sex;
        // Type 2 gives the mixed form even with sex 1: "Schüler B" becomes "Schüler B (Mixed)",
        // and "Jugend 15" is not turned into "Jungen 15".
        int type;
        const char* text;
    };
    const Case cases[] = {
        {"Jugend 15", 2, 15, 1, 0, "Jungen 15"},
        {"Jugend 15", 3, 15, 0, 0, "Mädchen 15"},
        {"Jugend 15", 2, 15, 2, 0, "Jugend 15"},  // youth gets no mixed mark
        {"Jugend 15", 2, 15, 1, 2, "Jugend 15"},
        {"Jugend", 2, 0, 1, 0, "Jungen"},
        {"Schüler B", 2, 0, 1, 0, "Schüler B"},
        {"Schüler B", 3, 0, 0, 0, "Schülerinnen B"},
        {"Schüler B", 2, 0, 1, 2, "Schüler B (Mixed)"},
        {"Schüler", 2, 0, 1, 0, "Schüler"},
        {"Senioren 60", 4, 60, 1, 0, "Senioren 60"},
        {"Senioren 60", 5, 60, 0, 0, "Seniorinnen 60"},
        {"Senioren 60", 4, 60, 2, 0, "Senioren 60 (Mixed)"},
        {"Junioren", 7, 0, 0, 0, "Juniorinnen"},
        {"Junioren", 6, 0, 1, 1, "Junioren"},
        {"Unter 22", 8, 22, 1, 0, "Unter 22 (männlich)"},
        {"Unter 22", 9, 22, 0, 0, "Unter 22 (weiblich)"},
        {"Unter 22", 8, 22, 2, 0, "Unter 22 (Mixed)"},
        {"Minis", 10, 8, 1, 0, "Jungen 0-8"},
        {"Minis", 11, 10, 0, 0, "Mädchen 9-10"},
        {"Minis", 10, 12, 2, 0, "Jugend 11-12"},
        {"Minis", 10, 14, 1, 0, "Jungen 14"},
        {"Herren", 0, 0, 1, 0, "Herren"},
        {"Damen", 1, 0, 0, 0, "Damen"},
        {"Damen", 1, 0, 2, 2, "Damen/Herren"},
        {"Senioren 40", 4, 40, 3, 0, " 40"},  // an unknown sex gives no word
        {"Herren", 12, 0, 1, 0, ""},
        {"Herren", -1, 0, 1, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CClassGroups::GetAgeGroup(QString::fromUtf8(c.name), c.group, c.age, c.sex, c.type),
                  QString::fromUtf8(c.text))
            << c.name << " " << c.group;
}

// The limits are dates of birth: youth gets a lower one, adults and seniors an upper one, juniors
// and under 22 both. In season 2023 "Jugend 15" starts at 2023 - 15 = 2008, and "Senioren 40" ends
// at 2024 - 40 = 1984. Groups 10 and 11 start a year earlier than youth would: 12 gives 2010, not
// 2011. A second word counts beside the group, so "Damen Seniorinnen 50" gets the senior limit.
TEST_F(ClassGroupsTest, SetAgeLimits)
{
    struct Case
    {
        const char* name;
        int group;
        COleDateTime reference;
        const char* lower;
        const char* upper;
    };
    // Both reference dates give 01.01.2004 for "Herren", by different ways: 2023 - 19 after the
    // switch and 2022 - 18 before it.
    const COleDateTime august = day(2022, 8, 15);  // season 2023, after the switch
    const COleDateTime may = day(2022, 5, 15);     // season 2022, before it
    const Case cases[] = {
        {"Jugend 19", 2, august, "01.01.2004", ""},
        {"Jugend 19", 2, may, "01.01.2004", ""},  // "19" is not yet a youth age: S-18
        {"Jugend 18", 2, august, "01.01.2005", ""},
        {"Jugend 15", 2, august, "01.01.2008", ""},
        {"Jugend 13 [1100 - 1800]", 2, august, "01.01.2010", ""},  // the TTR window is no age
        {"Mädchen 9", 3, august, "01.01.2014", ""},
        {"Jungen", 2, august, "01.01.2004", ""},
        {"Jungen", 2, may, "01.01.2004", ""},
        {"Schülerinnen B", 3, august, "01.01.2010", ""},
        {"Schüler A", 2, august, "01.01.2008", ""},
        {"Schüler C", 2, august, "01.01.2012", ""},
        {"Schüler", 2, august, "", ""},
        {"Herren", 0, august, "", "01.01.2004"},
        {"Herren", 0, may, "", "01.01.2004"},
        {"Herren A [1500 - max]", 0, august, "", "01.01.2004"},
        {"Damen Seniorinnen 50", 1, august, "", "01.01.1974"},
        {"Herren Junioren", 0, august, "01.01.2001", "01.01.2004"},
        {"Herren Unter 22", 0, august, "01.01.2001", "01.01.2008"},
        {"Senioren 40", 4, august, "", "01.01.1984"},
        {"Senioren 45", 4, august, "", "01.01.1979"},
        {"Seniorinnen 75", 5, august, "", "01.01.1949"},
        {"Senioren", 4, august, "", ""},
        {"Junioren", 6, august, "01.01.2001", "01.01.2004"},
        {"Juniorinnen", 7, may, "01.01.2000", "01.01.2004"},
        {"Unter 22", 9, august, "01.01.2001", "01.01.2008"},
        {"Jungen 11-12", 10, august, "01.01.2010", ""},
        {"Mädchen 9-10", 11, august, "01.01.2012", ""},
        {"Jungen 0-8", 10, august, "01.01.2014", ""},
        {"Jungen", 10, august, "", ""},
        {"Herren", -1, august, "", ""},
    };
    for (const Case& c : cases) {
        // The "x" must be gone afterwards, so a limit that does not apply is cleared and not left
        // alone.
        QString lower = "x", upper = "x";
        CClassGroups::SetAgeLimits(QString::fromUtf8(c.name), c.group, c.reference, lower, upper);
        EXPECT_EQ(lower, QString::fromLatin1(c.lower)) << c.name;
        EXPECT_EQ(upper, QString::fromLatin1(c.upper)) << c.name;
    }

    // The overload with dates marks a missing limit by the null status, where the text overload
    // gives an empty string.
    COleDateTime lower, upper;
    CClassGroups::SetAgeLimits("Senioren 45", 4, august, lower, upper);
    EXPECT_EQ(lower.GetStatus(), COleDateTime::null);
    EXPECT_EQ(upper, day(1979, 1, 1));
}

TEST_F(ClassGroupsTest, SeasonSwitchDateFromProfile)
{
    const COleDateTime august = day(2022, 8, 15);
    QString lower, upper;
    // A switch in 2030 leaves the season at 2023 but keeps the youth age at 18, hence 2023 - 18 =
    // 2005.
    SetProfileString("Settings", "Season2022Date", QStringLiteral("01.01.2030"));
    CClassGroups::SetAgeLimits("Jugend 19", 2, august, lower, upper);
    EXPECT_EQ(lower, QStringLiteral("01.01.2005"));  // not yet switched: S-18
    // The switch day itself is after the switch.
    SetProfileString("Settings", "Season2022Date", QStringLiteral("15.08.2022"));
    CClassGroups::SetAgeLimits("Herren", 0, august, lower, upper);
    EXPECT_EQ(upper, QStringLiteral("01.01.2004"));
    // An unreadable setting counts as the standard date.
    SetProfileString("Settings", "Season2022Date", QStringLiteral("irgendwann"));
    EXPECT_EQ(CClassGroups::GetSeasonSwitchDate(), day(2022, 7, 1));
}

// A stored value is "min;max", or a single number that leaves the top open and gives "max". The
// entry with the empty name must match nothing, otherwise "Jugend 18" would get 1 and 2.
TEST_F(ClassGroupsTest, SetTTRLimitsFirstMatchInStoredOrder)
{
    // Stored order, not alphabetical: "Herren A" comes before "Herren".
    SetClassTable(
        {{"Herren A", "1800"}, {"Herren", "0;1299"}, {"Herren B", "1500;1799"}, {"Damen", QString()}, {"", "1;2"}});
    struct Case
    {
        const char* name;
        const char* min;
        const char* max;
    };
    const Case cases[] = {
        {"Herren A", "1800", "max"},
        {"Herren B", "0", "1299"},  // "Herren" comes first
        {"Damen C", "", ""},        // its value is not a text
        {"Jugend 18", "", ""},      // no class matches
    };
    for (const Case& c : cases) {
        QString min = "x", max = "x";
        CClassGroups::SetTTRLimits(QString::fromUtf8(c.name), min, max);
        EXPECT_EQ(min, QString::fromLatin1(c.min)) << c.name;
        EXPECT_EQ(max, QString::fromLatin1(c.max)) << c.name;
    }
}

// The first call needs a start without any class table, although the test above has set one.
TEST_F(ClassGroupsTest, SetTTRLimitsWithoutClassTable)
{
    QString min = "x", max = "x";
    CClassGroups::SetTTRLimits("Herren A", min, max);  // no rule set
    EXPECT_TRUE(min.isEmpty() && max.isEmpty());
    SetClassTable({{"Herren A", "1800"}});
    SetProfileString("Settings", "DefaultWO", QStringLiteral("AnderesWO"));  // has no table
    CClassGroups::SetTTRLimits("Herren A", min, max);
    EXPECT_TRUE(min.isEmpty() && max.isEmpty());
    // A rule-set name reaches only its own key below "WO".
    SetProfileString("Settings", "DefaultWO", QStringLiteral("TestWO\\Classes\\.."));
    CClassGroups::SetTTRLimits("Herren A", min, max);
    EXPECT_TRUE(min.isEmpty() && max.isEmpty());
    EXPECT_TRUE(CClassGroups::ClassTableKey(QString()).isEmpty());
    // Back on the first rule set the table is found again, so the empty limits above came from the
    // rule-set name and not from a lost table.
    SetProfileString("Settings", "DefaultWO", QStringLiteral("TestWO"));
    CClassGroups::SetTTRLimits("Herren A", min, max);
    EXPECT_EQ(min, QStringLiteral("1800"));
}
