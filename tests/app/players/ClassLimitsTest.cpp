// TTR values and birth dates against a class's limits: the judgement as a
// table, and the checks with their messages ("IgnoreLowerTTR" on and off,
// the age-limit question that seniors' classes do not ask).

#include "players/ClassClubAssignment.h"
#include "players/ClassLimits.h"

#include "app/competitions/EntriesTestUtil.h"
#include "stringids/playerdata.h"

#include <gtest/gtest.h>

namespace {

using namespace entriestest;
using namespace players;
using zortest::Expect;

// Tests the limits on three levels. The Judge tests call the pure functions with limits built in
// memory. The fixture tests then let CClassLimitChecks read limits from class rows in a test
// database and answer its message boxes from a script, where each answer is queued before the call
// that asks for it. The last test plugs these checks into a class assignment over several persons
// and reads the database to see who was moved.
COleDateTime Date(int y, int m = 1, int d = 1)
{
    COleDateTime t;
    t.SetDate(y, m, d);
    return t;
}

TEST(ClassLimitsJudge, TTRAgainstTheLimits)
{
    // One set of limits has both bounds, the other leaves the maximum unset, which means no upper
    // bound.
    ClassLimits withMin;
    withMin.ttrMin = 1600;
    withMin.ttrMax = 1800;
    ClassLimits noMax;
    noMax.ttrMin = 1600;
    struct Case
    {
        int value;
        const ClassLimits* limits;
        bool ignoreLower;
        Fit fit;
    } cases[] = {
        {1500, &withMin, true, Fit::Fits},  // a lower value is accepted when ignored
        {1500, &withMin, false, Fit::TooLow}, {1600, &withMin, false, Fit::Fits},  // the limits belong to the range
        {1800, &withMin, false, Fit::Fits},   {1801, &withMin, true, Fit::TooHigh},
        {9999, &noMax, false, Fit::Fits},  // no maximum: any value above the minimum
        {0, &noMax, true, Fit::Fits},
    };
    // Both bounds are inclusive: 1600 and 1800 fit, 1801 does not. Ignoring the lower value lifts
    // only the minimum, so 1801 stays too high with the flag set, while 0 fits against a minimum
    // of 1600.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(JudgeTTR(c.value, *c.limits, c.ignoreLower), c.fit);
    }
}

TEST(ClassLimitsJudge, BirthAgainstTheLimits)
{
    // Every row uses the same range, 1 January 1990 to 31 December 2005; only the group code
    // differs. A birth on 31 December 1989 is therefore one day too old, and one in 2014 is too
    // young.
    auto cls = [](short group) {
        ClassLimits l;
        l.groupCode = group;
        l.lowerDate = Date(1990);
        l.upperDate = Date(2005, 12, 31);
        return l;
    };
    struct Case
    {
        const char* what;
        COleDateTime birth;
        short group;
        // The two flags differ in reach: allowYouth has no effect for the seniors' and minis'
        // groups, while ignoreAge lifts the upper date even for minis. Neither helps a person born
        // before the lower date.
        bool allowYouth, ignoreAge;
        Fit fit;
    } cases[] = {
        {"adult in range", Date(2000), 0, true, false, Fit::Fits},
        {"too old", Date(1989, 12, 31), 0, true, false, Fit::TooOld},
        {"12 years old, adults, youth allowed", Date(2014), 0, true, false, Fit::Fits},
        {"12 years old, adults, youth not allowed", Date(2014), 0, false, false, Fit::TooYoung},
        {"seniors never take the young", Date(2014), kGroupSeniorsA, true, false, Fit::TooYoung},
        {"seniors B", Date(2014), kGroupSeniorsB, true, false, Fit::TooYoung},
        {"minis", Date(2014), kGroupMinisA, true, false, Fit::TooYoung},
        {"minis B", Date(2014), kGroupMinisB, true, false, Fit::TooYoung},
        {"age limit ignored", Date(2014), kGroupMinisB, true, true, Fit::Fits},
        {"ignoring the age limit does not help the old", Date(1980), kGroupSeniorsA, true, true, Fit::TooOld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(JudgeBirth(c.birth, cls(c.group), c.allowYouth, c.ignoreAge), c.fit);
    }
}

// Provides three classes: 10 has TTR limits only, 11 is a seniors' class and 12 a youth class,
// both with an upper birth date.
class ClassLimitsTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(10, "Herren B");
        Set("Classes", 10, {{"TTRMin", S(1600)}, {"TTRMax", S(1800)}});
        Class(11, "Senioren 60");
        Set("Classes", 11, {{"GroupCode", S(kGroupSeniorsA)}, {"UpperDate", COleVariant(Date(1966, 12, 31))}});
        Class(12, "Jugend 15");
        Set("Classes", 12, {{"GroupCode", S(7)}, {"UpperDate", COleVariant(Date(2009, 12, 31))}});
    }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }
};

TEST_F(ClassLimitsTest, TTRCheckFollowsIgnoreLowerTTR)
{
    // The apostrophes in name and club must reach the message unchanged, inside the quotes the
    // message itself sets.
    const PersonText who{"O'Neill", "Sean", "TTC Kids' Cup"};
    CheckOptions options;
    options.ignoreLowerTTR = true;
    CClassLimitChecks ignoring(doc.get(), options);
    EXPECT_EQ(ignoring.CheckTTRAgainstClass(1500, 10, &who, MB_OKCANCEL), kCheckFits);
    EXPECT_TRUE(ui.Boxes().isEmpty());

    // A second object is built for the changed options, so the test does not depend on whether an
    // existing one would notice the change.
    options.ignoreLowerTTR = false;
    CClassLimitChecks strict(doc.get(), options);
    // The box's button decides the result: OK gives kCheckConfirmed, Cancel gives kCheckCancelled.
    // Without a person the message is the one that names nobody.
    ui.Answer(IDOK, Expect::Text("'O'Neill, Sean (TTC Kids' Cup)' hat für die Klasse 'Herren B' einen zu geringen"));
    EXPECT_EQ(strict.CheckTTRAgainstClass(1500, 10, &who, MB_OKCANCEL), kCheckConfirmed);
    ui.Answer(IDCANCEL, Expect::Id(IDS_PD_TTR_TOO_HIGH_ANY));
    EXPECT_EQ(strict.CheckTTRAgainstClass(1900, 10, nullptr, MB_OKCANCEL), kCheckCancelled);
    // No class, or the check switched off: nothing to say.
    EXPECT_EQ(strict.CheckTTRAgainstClass(1900, 99, nullptr, MB_OK), kCheckFits);
    options.checkTTR = false;
    EXPECT_EQ(CClassLimitChecks(doc.get(), options).CheckTTRAgainstClass(1900, 10, nullptr, MB_OK), kCheckFits);
}

TEST_F(ClassLimitsTest, TheAgeLimitQuestionIsNotAskedForSeniors)
{
    CheckOptions options;
    // With youth allowed, the birth date of 2012 would fit class 12 and the question below would
    // never come up.
    options.allowYouth = false;
    CClassLimitChecks checks(doc.get(), options);
    // Seniors: only OK/Cancel, no question.
    ui.Answer(IDOK, Expect::Id(IDS_PD_TOO_YOUNG_ANY));
    // Born in 1980 is after the class's upper date of 31 December 1966, so the person is too young
    // for the seniors.
    EXPECT_EQ(checks.CheckBirthAgainstClass(Date(1980), 11, nullptr, MB_OKCANCEL), kCheckConfirmed);
    // The mask leaves only the button set, so icon or default-button flags do not disturb the
    // comparison.
    EXPECT_EQ(ui.Boxes().last().type & MB_TYPEMASK, MB_OKCANCEL);
    EXPECT_FALSE(ui.Boxes().last().text.contains(zor::LoadString(IDS_PD_IGNORE_AGE_LIMIT)));

    // Youth: the question with Yes/No/Cancel; Yes ignores the limit from now on.
    ui.Answer(IDYES, Expect::Text(zor::LoadString(IDS_PD_IGNORE_AGE_LIMIT)));
    // The caller passes MB_OKCANCEL, but the question replaces it with its own buttons. Yes
    // returns kCheckFits and not kCheckConfirmed, as the limit no longer applies.
    EXPECT_EQ(checks.CheckBirthAgainstClass(Date(2012), 12, nullptr, MB_OKCANCEL), kCheckFits);
    EXPECT_EQ(ui.Boxes().last().type & MB_TYPEMASK, MB_YESNOCANCEL);
    EXPECT_TRUE(checks.IgnoreAgeLimit());
    // No answer is queued for this call: the object remembers the Yes, so the box count stays at
    // two, one for the seniors and one for the youth class.
    EXPECT_EQ(checks.CheckBirthAgainstClass(Date(2013), 12, nullptr, MB_OKCANCEL), kCheckFits);
    EXPECT_EQ(ui.Boxes().size(), 2);
}

// "Klasse setzen" over a selection: a stored TTR value outside the new class
// asks; OK leaves that person in the old class, Cancel stops the run there.
TEST_F(ClassLimitsTest, SettingAClassChecksTheStoredTTRValues)
{
    // The old class of all four persons. Against the 1600 to 1800 of class 10, 1700 fits while
    // 2100 and 2200 are too high.
    Class(13, "Herren C");
    Person(101, "Fits", "Fritz", 0, 13, {{"TTRValue", S(1700)}});
    Person(102, "Hoch", "Hans", 0, 13, {{"TTRValue", S(2100)}});
    Person(103, "Ohne", "Otto", 0, 13);
    Person(104, "Auch", "Anton", 0, 13, {{"TTRValue", S(2200)}});
    CheckOptions options;
    options.ignoreLowerTTR = false;
    CClassLimitChecks limits(doc.get(), options);
    CClassClubAssignment assignment(doc.get());
    // The lambdas hold limits by reference, so it has to live as long as the assignment may call
    // them. Their third argument is not used here.
    assignment.SetValueChecks([&](long p, long c, bool) { return limits.CheckPersonTTR(p, c); },
                              [&](long p, long c, bool) { return limits.CheckPersonBirth(p, c); });
    ui.Answer(IDOK, Expect::Text("'Hoch, Hans ()' hat für die Klasse 'Herren B' einen zu hohen"));
    ui.Answer(IDCANCEL, Expect::Text("'Auch, Anton ()'"));
    // The order of the IDs matters: the two queued answers go to 102 and then to 104.
    const AssignRun run = assignment.SetClass({101, 102, 103, 104}, 10);
    EXPECT_TRUE(run.stopped);
    // Stopping the run does not undo earlier writes; 101 and 103 keep the new class.
    EXPECT_EQ(GetLong("Persons", 101, "ClassID"), 10);
    EXPECT_EQ(GetLong("Persons", 102, "ClassID"), 13) << "OK skips the person";
    EXPECT_EQ(GetLong("Persons", 103, "ClassID"), 10) << "no value, nothing to check";
    EXPECT_EQ(GetLong("Persons", 104, "ClassID"), 13) << "Cancel stops before the write";
}

}  // namespace
