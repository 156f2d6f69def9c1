// The data commands over selected persons: start numbers after the highest
// one with multiple starters taking their namesake's number (names with an
// apostrophe included), values set only where the classes allow them,
// columns cleared, each value dialog's range, and each run written together
// and announced once.

#include "ResourceIds.h"
#include "players/PlayerDataCommands.h"

#include "players/PlayerDataRequests.h"
#include "players/PlayersColumns.h"

#include "app/competitions/EntriesTestUtil.h"
#include "competitions/view/SelectComboboxRequest.h"
#include "kit/ValueRequests.h"

#include "docview/ViewBase.h"
#include "ole/OleDateTime.h"
#include "foundation/vocab/UpdateHints.h"
#include "stringids/playerdata.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace entriestest;
using namespace players;
using zortest::Expect;

// A view that only records the hints the document sends to its views, in the order they arrive.
// The number of entries is therefore the number of announcements.
class DataHintSpy : public CViewBase
{
public:
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
    QList<long> hints;
};

// Class 10 takes TTR values from 1600 to 1800, while class 11 has no limits. The tests use this
// difference to have a value refused in one class and accepted in the other.
class PlayerDataCommandsTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Club(1, "TTC Nord");
        Class(10, "Herren B", true, true, false);
        Set("Classes", 10, {{"TTRMin", S(1600)}, {"TTRMax", S(1800)}});
        Class(11, "Herren A", true, false, false);
        doc->AddView(&spy);
    }
    void TearDown() override
    {
        // The document was given a pointer to the spy, which is a member of this fixture, so the
        // spy is taken out before the base tears down.
        doc->RemoveView(&spy);
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }
    // Each run gets a commands object of its own, so nothing but the database carries over from
    // one run to the next.
    DataRun Run(const std::function<DataRun(CPlayerDataCommands&)>& command, CheckOptions options = {})
    {
        CPlayerDataCommands commands(doc.get(), options);
        const DataRun run = command(commands);
        return run;
    }
    DataHintSpy spy;
};

TEST_F(PlayerDataCommandsTest, StartNumbersFollowTheHighestAndNamesakesShareTheirs)
{
    // This person is not selected below, but holds the highest number, 41. The proposal has to
    // look at all persons and not just at the selected ones.
    Person(1, "Alt", "Anna", 1, 10, {{"StartNum", S(41)}});
    Person(2, "Berg", "Ben", 1, 10);
    // Two multiple starters: namesakes with an apostrophe in both names, one holding 7.
    Person(3, "O'Neill", "D'Arcy", 1, 10, {{"MultiStart", Yes()}});
    // Not selected either, and in another class than person 3; the number 7 is still found through
    // the names and the mark.
    Person(4, "O'Neill", "D'Arcy", 1, 11, {{"MultiStart", Yes()}, {"StartNum", S(7)}});
    Person(5, "Clausen", "Carl", 1, 10);
    Person(6, "Dorn", "Dirk", 1, 10);
    // Without a callback the proposed value stays as it is, so the run starts with 42.
    ui.AnswerDialog<EnterIntegerRequest>(IDOK);
    // The counter moves on only when a number is given out: person 2 gets 42, person 3 takes 7
    // from the namesake, and so person 5 gets 43 and not 44.
    const DataRun run = Run([](CPlayerDataCommands& c) { return c.AssignStartNumbers({2, 3, 5, 6}); });
    ASSERT_EQ(ui.Asked<EnterIntegerRequest>().size(), 1);
    EXPECT_EQ(ui.Asked<EnterIntegerRequest>()[0].value, 42) << "proposed: 1 + the highest";
    EXPECT_EQ(ui.Asked<EnterIntegerRequest>()[0].templateId, IDD_ENTER_START_NUMBER);
    EXPECT_EQ(GetLong("Persons", 2, "StartNum"), 42);
    EXPECT_EQ(GetLong("Persons", 3, "StartNum"), 7) << "the namesake's number, none used up";
    EXPECT_EQ(GetLong("Persons", 5, "StartNum"), 43);
    EXPECT_EQ(GetLong("Persons", 6, "StartNum"), 44);
    // Person 3 is listed too, although that number came from the namesake. The order is that of
    // the selection.
    EXPECT_EQ(run.changed, (QList<long>{2, 3, 5, 6}));
    EXPECT_EQ(spy.hints, QList<long>{hint::Participants}) << "one hint, to every view";

    // Cancel in the dialog: nothing written, nothing announced.
    spy.hints.clear();
    // The highest number is now 44, so a cancel that was not heeded would give person 1 the number
    // 45 in place of 41.
    ui.AnswerDialog<EnterIntegerRequest>(IDCANCEL);
    Run([](CPlayerDataCommands& c) { return c.AssignStartNumbers({1}); });
    EXPECT_EQ(GetLong("Persons", 1, "StartNum"), 41);
    EXPECT_TRUE(spy.hints.isEmpty());
}

TEST_F(PlayerDataCommandsTest, ATTRValueIsGivenOnlyWhereTheClassesAllowIt)
{
    Person(1, "Alt", "Anna", 1, 10, {{"TTRValue", S(1650)}});
    Person(2, "Berg", "Ben", 1, 11);
    // The doubles class 11 has no limits, but the class 10 of this person has. It is enough that
    // one of the classes refuses the value.
    Person(3, "Clausen", "Carl", 1, 10, {{"DoubleClassID", L(11)}});
    // The cases build on each other, as the values are not reset between them. Person 1 keeps the
    // 1700 of the first case through the other two, and person 2 keeps the 1900 of the second case
    // when the third is cancelled.
    struct Case
    {
        const char* what;
        int value;
        int answer;  // to the message about person 1 (0: none expected)
        long expected1, expected2;
        bool stopped;
    } cases[] = {
        {"fits everywhere", 1700, 0, 1700, 1700, false},
        {"too high in Herren B: the row is left", 1900, IDOK, 1700, 1900, false},
        {"Cancel ends the command before any row", 1950, IDCANCEL, 1700, 1900, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.AnswerDialog<EnterIntegerRequest>(IDOK, [v = c.value](EnterIntegerRequest& r) { r.value = v; });
        if (c.answer) {
            // Both 1900 and 1950 are above the upper limit 1800 of Herren B. Person 2 in Herren A
            // brings no message.
            ui.Answer(c.answer, Expect::Text("'Alt, Anna (TTC Nord)' hat für die Klasse 'Herren B' einen zu hohen"));
            // After a cancel, person 3 is never reached. An answer queued for that message would
            // stay unused and fail the test in TearDown.
            if (c.answer == IDOK)  // person 3 in Herren B as well
                ui.Answer(IDOK, Expect::Text("'Clausen, Carl (TTC Nord)'"));
        }
        // Person 1 comes first, so the cancel falls before any row is written and person 2 does
        // not get 1950.
        const DataRun run = Run([](CPlayerDataCommands& x) { return x.SetValue(ColTTR, {1, 2, 3}); });
        EXPECT_EQ(run.stopped, c.stopped);
        EXPECT_EQ(GetLong("Persons", 1, "TTRValue"), c.expected1);
        EXPECT_EQ(GetLong("Persons", 2, "TTRValue"), c.expected2);
    }
    // The requests of all three runs are kept in order, so index 1 is the second run. By then the
    // first run has stored 1700 for person 1.
    EXPECT_EQ(ui.Asked<EnterIntegerRequest>()[1].value, 1700) << "preset with the first person's value";
    EXPECT_EQ(ui.Asked<EnterIntegerRequest>()[1].max, 9999);
}

// Each value command asks within its own range: birth years from 1900 to this
// year, TTR values from 0, start numbers from 1, both up to 9999. Cancel
// writes nothing.
TEST_F(PlayerDataCommandsTest, EachValueDialogAsksWithinItsRange)
{
    // Only the start number is set. The birth date and TTR value begin as Null, so a value written
    // in spite of the cancel would show.
    Person(1, "Alt", "Anna", 1, 10, {{"StartNum", S(3)}});
    // Taken from the clock, because the upper limit for birth years moves with the current year.
    const int thisYear = COleDateTime::GetCurrentTime().GetYear();
    struct Case
    {
        const char* what;
        std::function<DataRun(CPlayerDataCommands&)> command;
        unsigned templateId;
        int min;
        int max;
    };
    const Case cases[] = {
        {"birth year", [](CPlayerDataCommands& c) { return c.SetValue(ColBirth, {1}); }, IDD_ENTER_BIRTH_YEAR, 1900,
         thisYear},
        {"TTR value", [](CPlayerDataCommands& c) { return c.SetValue(ColTTR, {1}); }, IDD_ENTER_TTR, 0, 9999},
        {"start number", [](CPlayerDataCommands& c) { return c.AssignStartNumbers({1}); }, IDD_ENTER_START_NUMBER, 1,
         9999},
    };
    int asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.AnswerDialog<EnterIntegerRequest>(IDCANCEL);
        const DataRun run = Run(c.command);
        // Requests of earlier cases stay in the list, so it must grow by exactly one per case.
        // Only then is the last entry the dialog of this case.
        ASSERT_EQ(ui.Asked<EnterIntegerRequest>().size(), qsizetype(++asked));
        const EnterIntegerRequest r = ui.Asked<EnterIntegerRequest>().last();
        EXPECT_EQ(r.templateId, c.templateId);
        EXPECT_EQ(r.min, c.min);
        EXPECT_EQ(r.max, c.max);
        EXPECT_TRUE(run.changed.isEmpty());
    }
    EXPECT_TRUE(Get("Persons", 1, "BirthDate").IsNull());
    EXPECT_TRUE(Get("Persons", 1, "TTRValue").IsNull());
    EXPECT_EQ(GetLong("Persons", 1, "StartNum"), 3);
    EXPECT_TRUE(spy.hints.isEmpty());
}

TEST_F(PlayerDataCommandsTest, ClearingAndSexGoToTheRightViews)
{
    // The sex 0 is a real value, so the check for Null below tells a cleared field from a stored
    // 0.
    Person(1, "Alt", "Anna", 1, 10, {{"TTRValue", S(1650)}, {"Sex", S(0)}, {"LicenseNum", T("123")}});
    Person(2, "Berg", "Ben", 1, 11, {{"TTRValue", S(1500)}, {"LicenseNum", T("456")}});
    struct Case
    {
        int column;
        const char* field;
        // Tells whether the spy gets a hint when the column is cleared, which is so for the TTR
        // value alone.
        bool toThisComputer;
    } cases[] = {{ColTTR, "TTRValue", true}, {ColLicense, "LicenseNum", false}, {ColSex, "Sex", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Emptied for each column, so that the size below counts the hints of this run only.
        spy.hints.clear();
        Run([&](CPlayerDataCommands& x) { return x.ClearColumn(c.column, {1, 2}); });
        EXPECT_TRUE(Get("Persons", 1, c.field).IsNull());
        EXPECT_TRUE(Get("Persons", 2, c.field).IsNull());
        EXPECT_EQ(spy.hints.size(), c.toThisComputer ? 1 : 0);
    }

    // The stored value is the position in the list: choosing items[1], "männlich", writes 1 for
    // both persons, and "weiblich" would be 0.
    ui.AnswerDialog<SelectComboboxRequest>(IDOK, [](SelectComboboxRequest& r) { r.text = r.items[1]; });
    Run([](CPlayerDataCommands& x) { return x.SetSex({1, 2}); });
    EXPECT_EQ(ui.Asked<SelectComboboxRequest>()[0].items, (QStringList{"weiblich", "männlich"}));
    EXPECT_EQ(ui.Asked<SelectComboboxRequest>()[0].templateId, 365);
    EXPECT_EQ(GetLong("Persons", 1, "Sex"), 1);
    EXPECT_EQ(GetLong("Persons", 2, "Sex"), 1);
}

// The dialog compares the class with the narrowest class of the same group
// that takes the value; "Ja" on it moves the person there.
TEST_F(PlayerDataCommandsTest, TheTTRCheckProposesAClassOfTheGroupAndMovesThePerson)
{
    // With 1850 to 2000 this class takes the value 1900. Herren A would take it too, since it has
    // no limits, but Herren S is narrower and so is the one proposed.
    Class(12, "Herren S", true, false, false);
    Set("Classes", 12, {{"TTRMin", S(1850)}, {"TTRMax", S(2000)}});
    Class(13, "Damen A", true, false, false);  // another group: never proposed
    for (long id : {10L, 11L, 12L})
        Set("Classes", id, {{"GroupCode", S(1)}});
    Set("Classes", 13, {{"GroupCode", S(2)}});
    Person(1, "Alt", "Anna", 1, 10, {{"TTRValue", S(1900)}});
    // The value 1700 lies within 1600 to 1800, so this person never brings up the dialog.
    Person(2, "Berg", "Ben", 1, 10, {{"TTRValue", S(1700)}});
    // Cancel ends the run with the error box.
    ui.AnswerDialog<InconsistentClassRequest>(IDCANCEL);
    ui.Answer(IDOK, Expect::Id(IDS_PD_TTR_CHECK_FAILED));
    EXPECT_FALSE(Run([](CPlayerDataCommands& x) { return x.CheckTTR({1, 2}); }).consistent);
    const auto asked = ui.Asked<InconsistentClassRequest>();
    // The size is asserted because the lines below read the first entry.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].person, "Alt, Anna (TTC Nord)");
    EXPECT_EQ(asked[0].value, "1900");
    EXPECT_EQ((QStringList{asked[0].className, asked[0].lower, asked[0].upper}),
              (QStringList{"Herren B", "1600", "1800"}));
    EXPECT_EQ(asked[0].proposedId, 12);
    EXPECT_EQ((QStringList{asked[0].proposedName, asked[0].proposedLower, asked[0].proposedUpper}),
              (QStringList{"Herren S", "1850", "2000"}));

    // "Ja": the person moves, the run is consistent.
    ui.AnswerDialog<InconsistentClassRequest>(IDOK, [](InconsistentClassRequest& r) {
        // The answer IDOK alone does not move anyone. The callback fills in what the dialog would:
        // that a correction is wanted, the class chosen, and that the person now fits.
        r.correction = true;
        r.chosenClass = r.proposedId;
        r.consistent = true;
    });
    ui.Answer(IDOK, Expect::Id(IDS_PD_TTR_CHECK_DONE));
    // The cancelled run left person 1 in class 10 with 1900, so the same question comes up again.
    const DataRun run = Run([](CPlayerDataCommands& x) { return x.CheckTTR({1, 2}); });
    EXPECT_TRUE(run.consistent);
    EXPECT_EQ(GetLong("Persons", 1, "ClassID"), 12);
}

// The birth check's dialog shows the year unless the players view shows full
// birth dates; the class's limits are always full dates. The proposal compares
// what is shown: a year alone is 1 January, before a class that starts in March.
TEST_F(PlayerDataCommandsTest, TheBirthCheckDialogShowsTheYearUnlessFullDatesAreShown)
{
    // The lower date is the earliest birth date the class takes. A person born in 1990 is too old
    // for a class that starts in 2008.
    Set("Classes", 11, {{"GroupCode", S(7)}, {"LowerDate", COleVariant(COleDateTime(2008, 1, 1, 0, 0, 0))}});
    Class(12, "Herren ab März 1990", true, false, false);
    Set("Classes", 12, {{"GroupCode", S(7)}, {"LowerDate", COleVariant(COleDateTime(1990, 3, 1, 0, 0, 0))}});
    Class(13, "Herren ab 1980", true, false, false);
    Set("Classes", 13, {{"GroupCode", S(7)}, {"LowerDate", COleVariant(COleDateTime(1980, 1, 1, 0, 0, 0))}});
    // Shown as a year, 1990 counts as 1 January 1990, which is before 1 March 1990, so class 12
    // drops out and class 13 is proposed. As a full date, 15 June 1990 fits both, and class 12 is
    // the narrower one.
    Person(1, "Alt", "Anna", 1, 11, {{"BirthDate", COleVariant(COleDateTime(1990, 6, 15, 0, 0, 0))}});
    const struct
    {
        bool fullDates;
        const char* value;
        int proposedId;
        const char* proposedLower;
    } cases[] = {{false, "1990", 13, "01.01.1980"}, {true, "15.06.1990", 12, "01.03.1990"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Cancelled in both cases, so the person stays in class 11 and the second case starts from
        // the same state as the first.
        ui.AnswerDialog<InconsistentClassRequest>(IDCANCEL);
        ui.Answer(IDOK, Expect::Id(IDS_PD_BIRTH_CHECK_FAILED));
        CheckOptions options;
        options.fullBirthDates = c.fullDates;
        Run([](CPlayerDataCommands& x) { return x.CheckBirth({1}); }, options);
        const auto asked = ui.Asked<InconsistentClassRequest>();
        // The list holds the requests of both cases, so the last entry belongs to the current one;
        // it must not be empty when last() is called.
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_EQ(asked.last().value, c.value);
        EXPECT_EQ(asked.last().lower, "01.01.2008");
        EXPECT_EQ(asked.last().proposedId, c.proposedId);
        EXPECT_EQ(asked.last().proposedLower, QString::fromUtf8(c.proposedLower));
    }
}

}  // namespace
