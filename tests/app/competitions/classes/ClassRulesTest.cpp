// The rules of the classes list that need no records: the group table, the
// cell checks, the class-name edits and the names of new competitions.

#include "competitions/classes/ClassCellRules.h"
#include "competitions/classes/ClassColumns.h"
#include "competitions/classes/ClassCompNames.h"
#include "competitions/classes/ClassGroupTable.h"

#include "stringids/assistant.h"
#include "stringids/choosers.h"
#include "stringids/classes.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"

#include <gtest/gtest.h>

using namespace classview;

namespace {

using zortest::u;

// --- The group table -------------------------------------------------------------------------

struct GroupCase
{
    // Group name as the list shows it and as GroupText returns it; the lookup back compares it
    // character by character.
    const char* text;
    // Code of the list entry, not its position: "Jugend" stands sixth but has code 13. Codes 0 to
    // 11 equal the stored group; the mixed entries get 12 + group / 2, so Jugend with group 2
    // gives 12 + 1 = 13.
    int listCode;
    // Group as the record stores it. A mixed entry shares the group of its male row, so the group
    // alone does not identify an entry.
    short group;
    // Stored sex: 0 female, 1 male, 2 mixed.
    short sex;
};

// The rows stand in the order GroupRows(true) returns them, because the test compares both by
// index. A new group has to go in at the same position here.
const GroupCase kGroups[] = {
    {"Herren", 0, 0, 1},
    {"Damen", 1, 1, 0},
    {"Damen/Herren", 12, 0, 2},
    {"Jungen", 2, 2, 1},
    {"Mädchen", 3, 3, 0},
    {"Jugend", 13, 2, 2},
    {"Senioren", 4, 4, 1},
    {"Seniorinnen", 5, 5, 0},
    {"Senioren/-innen", 14, 4, 2},
    {"Junioren", 6, 6, 1},
    {"Juniorinnen", 7, 7, 0},
    {"Junioren/-innen", 15, 6, 2},
    {"Unter 22 (männlich)", 8, 8, 1},
    {"Unter 22 (weiblich)", 9, 9, 0},
    {"Unter 22 (gemischt)", 16, 8, 2},
    {"Mini-Jungen", 10, 10, 1},
    {"Mini-Mädchen", 11, 11, 0},
    {"Mini-Jugend", 17, 10, 2},
};

TEST(ClassGroupTable, EachTextHasItsListCodeAndStoredPairBothWays)
{
    // True asks for the list with the mini groups, which is the longer one.
    const QList<GroupRow> rows = GroupRows(true);
    // An ASSERT, because the loop below indexes rows up to 17 and must not run on a shorter list.
    ASSERT_EQ(rows.size(), 18);
    for (int i = 0; i < 18; ++i) {
        const GroupCase& c = kGroups[i];
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zor::LoadString(rows[i].textId), u(c.text)) << "list position " << i + 1;
        EXPECT_EQ(ListCodeOfText(u(c.text), true), c.listCode);
        EXPECT_EQ(GroupText(c.listCode), u(c.text));
        // Both start at -1, which no row expects, so an output left unset shows up as a failure.
        short group = -1, sex = -1;
        ASSERT_TRUE(GroupOfListCode(c.listCode, group, sex));
        EXPECT_EQ(group, c.group);
        EXPECT_EQ(sex, c.sex);
        // Group and sex are both needed here: group 2 with sex 1 gives code 2 (Jungen), group 2
        // with sex 2 gives 13 (Jugend).
        EXPECT_EQ(ListCodeOf(c.group, c.sex), c.listCode) << "back from the record";
        EXPECT_EQ(GroupCodeOfListCode(c.listCode), c.group);
        EXPECT_EQ(SexOfListCode(c.listCode), c.sex);
    }
}

TEST(ClassGroupTable, TeamTournamentsHaveNoMiniGroups)
{
    // The 18 rows less the three mini entries with codes 10, 11 and 17.
    EXPECT_EQ(GroupRows(false).size(), 15);
    // -1 stands for "no such entry"; 0 could not, since it is the code of Herren.
    EXPECT_EQ(ListCodeOfText(u("Mini-Jungen"), false), -1);
    EXPECT_EQ(ListCodeOfText(u("Herren"), false), 0);
    EXPECT_EQ(ListCodeOfText(u("herren"), true), -1) << "the text must match exactly";
}

TEST(ClassGroupTable, AgeStepsByGroup)
{
    // The youth groups 2 and 3 run from 19 down to 8 year by year, 12 entries. The senior groups
    // rise from 40 to 90, where 11 entries fit steps of five. Groups 6 and 9 offer 22 alone.
    const struct
    {
        int group;
        const char* first;
        const char* last;
        int count;
    } cases[] = {{0, nullptr, nullptr, 0}, {1, nullptr, nullptr, 0}, {2, "19", "8", 12}, {3, "19", "8", 12},
                 {4, "40", "90", 11},      {5, "40", "90", 11},      {6, "22", "22", 1}, {9, "22", "22", 1},
                 {10, "12", "8", 3},       {11, "12", "8", 3}};
    for (const auto& c : cases) {
        const QStringList ages = AgeSteps(c.group);
        SCOPED_TRACE(c.group);
        ASSERT_EQ(ages.size(), c.count);
        // Groups without ages have null pointers in the table, and first() and last() may not be
        // called on an empty list.
        if (c.count) {
            EXPECT_EQ(ages.first(), u(c.first));
            EXPECT_EQ(ages.last(), u(c.last));
        }
    }
    // Compared as a whole, since the first and last entries and the count would not show a wrong
    // middle step.
    EXPECT_EQ(AgeSteps(10), (QStringList{u("12"), u("10"), u("8")}));
}

TEST(ClassColumns, MasksByTournamentKind)
{
    const struct
    {
        bool team, mini;
        // One bit per column. In each row the fixed, standard and important sets are those of the
        // individual tournament cut down to "all": for teams 0x3FB & 0xFC3 = 0x3C3, for minis
        // 0x3FB & 0xCFF = 0x0FB. Locked is not simply the rest of "all": teams lack 0x03C and
        // still lock nothing.
        unsigned all, fixed, standard, important, locked;
    } cases[] = {
        {false, false, 0xFFF, 0x039, 0x3FB, 0x03B, 0},
        {true, false, 0xFC3, 0x001, 0x3C3, 0x003, 0},
        {false, true, 0xCFF, 0x039, 0x0FB, 0x03B, 0x300},  // no TTR columns in mini championships
    };
    for (const auto& c : cases) {
        const ClassMasks m = MasksFor(c.team, c.mini);
        SCOPED_TRACE(c.team ? "team" : (c.mini ? "mini" : "individual"));
        EXPECT_EQ(m.all, c.all);
        EXPECT_EQ(m.fixed, c.fixed);
        EXPECT_EQ(m.standard, c.standard);
        EXPECT_EQ(m.important, c.important);
        EXPECT_EQ(m.locked, c.locked);
    }
    EXPECT_EQ(DefaultOrder(false),
              (QList<int>{Name, Group, Age, Stage, Sex, Single, Double, Mixed, Lower, Upper, TtrMin, TtrMax}));
    // Either date column yields the bits of both, and likewise either TTR column, so such a pair
    // is shown or hidden as one. A column without a partner, such as Age, yields its own bit.
    EXPECT_EQ(GroupBits(Upper), kDateBits);
    EXPECT_EQ(GroupBits(TtrMax), kTtrBits);
    EXPECT_EQ(GroupBits(Age), Bit(Age));
}

// --- Cell checks -----------------------------------------------------------------------------

TEST(ClassCellRules, CutOffDatesLieAtLeast365DaysApart)
{
    // Message 0 means accepted. From 01.01.2007 to 01.01.2008 is exactly 365 days and passes;
    // starting one day later leaves 364 and is refused from both sides. An empty partner date sets
    // no limit. An unreadable date is reported under its own message whichever of the two cells is
    // checked.
    const struct
    {
        const char* lower;
        const char* upper;
        unsigned lowerCheck;  // checking the lower date's cell
        unsigned upperCheck;  // checking the upper date's cell
    } cases[] = {
        {"01.01.2007", "01.01.2008", 0, 0},  // 365 days
        {"02.01.2007", "01.01.2008", IDS_CLS_LOWER_NOT_YEAR_BEFORE, IDS_CLS_UPPER_NOT_YEAR_AFTER},
        {"01.01.2008", "01.01.2007", IDS_CLS_LOWER_NOT_YEAR_BEFORE, IDS_CLS_UPPER_NOT_YEAR_AFTER},
        {"01.01.2000", "", 0, 0},
        {"", "01.01.2000", 0, 0},
        {"31.02.2007", "01.01.2010", IDS_CLS_BAD_LOWER_DATE, IDS_CLS_BAD_LOWER_DATE},
        {"01.01.2007", "Ostern", IDS_CLS_BAD_UPPER_DATE, IDS_CLS_BAD_UPPER_DATE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lower) + " / " + c.upper);
        // Fresh copies for each case, because a check may rewrite the text it is given. The
        // partner date is passed from the table again, so the second check does not depend on what
        // the first one did.
        QString lower = u(c.lower), upper = u(c.upper);
        EXPECT_EQ(CheckLowerDate(lower, u(c.upper)).message, c.lowerCheck);
        EXPECT_EQ(CheckUpperDate(upper, u(c.lower)).message, c.upperCheck);
    }
    QString lower = u("1.1.2007");
    // A Refusal converts to true when there is something to refuse, so false means the cell was
    // accepted.
    EXPECT_FALSE(CheckLowerDate(lower, QString()));
    EXPECT_EQ(lower, u("01.01.2007")) << "rewritten in the stored form";
    QString late = u("02.01.2007");
    // 364 days apart, hence refused. The refusal carries the checked date as first argument and
    // the partner date as second, in the order the message text needs them.
    const Refusal r = CheckLowerDate(late, u("01.01.2008"));
    EXPECT_EQ(
        zor::FormatString(r.message, r.arg, r.arg2),
        u("Der untere Stichtag '02.01.2007' muss mindestens 1 Jahr vor dem oberen Stichtag '01.01.2008' liegen."));
}

TEST(ClassCellRules, TtrMinimumBelowMaximum)
{
    // The minimum must be strictly smaller, so 1500 and 1500 are refused in both cells. "max" and
    // an empty cell set no limit. Unlike the date checks, a TTR check reports only its own cell's
    // bad text: with "12a" as minimum the maximum 1500 still passes.
    const struct
    {
        const char* min;
        const char* max;
        unsigned minCheck;
        unsigned maxCheck;
    } cases[] = {
        {"1200", "1500", 0, 0},
        {"1500", "1500", IDS_TTR_MIN_NOT_BELOW, IDS_TTR_MAX_NOT_ABOVE},
        {"1600", "1500", IDS_TTR_MIN_NOT_BELOW, IDS_TTR_MAX_NOT_ABOVE},
        {"1200", "max", 0, 0},
        {"", "1500", 0, 0},
        {"1200", "", 0, 0},
        {"12a", "1500", IDS_TTR_BAD_MIN, 0},
        {"1200", "-5", 0, IDS_TTR_BAD_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.min) + " / " + c.max);
        QString min = u(c.min), max = u(c.max);
        EXPECT_EQ(CheckTtrMin(min, u(c.max)).message, c.minCheck);
        EXPECT_EQ(CheckTtrMax(max, u(c.min)).message, c.maxCheck);
    }
    // Blanks around the number and its leading zero are dropped in the caller's string.
    QString min = u(" 0900 ");
    EXPECT_FALSE(CheckTtrMin(min, u("1500")));
    EXPECT_EQ(min, u("900"));
    // A single missing bound is spelled out as "0" or "max"; only when both are missing does the
    // cell stay empty.
    EXPECT_EQ(TtrMinCell(std::nullopt, 1500), u("0")) << "only a maximum";
    EXPECT_EQ(TtrMaxCell(1200, std::nullopt), u("max")) << "only a minimum";
    EXPECT_EQ(TtrMinCell(std::nullopt, std::nullopt), QString());
}

TEST(ClassCellRules, NamesStagesAndAges)
{
    // Names are compared without regard to case, so "herren a" collides with "Herren A".
    EXPECT_EQ(CheckClassName(u("herren a"), {u("Herren A"), u("Damen A")}).message, unsigned(IDS_CLS_NAME_EXISTS));
    EXPECT_FALSE(CheckClassName(u("Herren B"), {u("Herren A")}));
    const struct
    {
        const char* typed;
        const char* stored;  // null: refused
    } stages[] = {{" 2 ", "2"}, {"", "0"}, {"007", "7"}, {"2a", nullptr}, {"-1", nullptr}};
    for (const auto& s : stages) {
        QString t = u(s.typed);
        const Refusal r = NormalizeStage(t);
        EXPECT_EQ(bool(r), s.stored == nullptr) << s.typed;
        // After a refusal the text itself is not examined, as there is no stored form to compare
        // it with.
        if (s.stored) {
            EXPECT_EQ(t, u(s.stored));
        }
    }
    // The second argument is the stored group: 15 is one of the ages from 19 to 8 that group 2
    // offers.
    EXPECT_FALSE(CheckAge(u("15"), 2));
    // An empty age passes even for Herren, whose list of ages is empty.
    EXPECT_FALSE(CheckAge(QString(), 0));
    EXPECT_EQ(CheckAge(u("15"), 0).message, unsigned(IDS_CLS_BAD_AGE)) << "Herren have no ages";
    EXPECT_EQ(CheckAge(u("45"), 6).message, unsigned(IDS_CLS_BAD_AGE)) << "Junioren offer only 22";
    EXPECT_EQ(CheckGroupText(u("Jugend"), true).message, 0u);
    EXPECT_EQ(CheckGroupText(u("Kinder"), true).message, unsigned(IDS_CLS_BAD_GROUP));
}

// --- Class-name edits --------------------------------------------------------------------------

TEST(ClassNameEdits, PowerPartAndAgeClass)
{
    // The power part reaches from the bracket to the end of the name; the age 15 in front of it
    // does not belong to it.
    EXPECT_EQ(PowerPartOf(u("Jungen 15 [1200 - 1500]")), u("[1200 - 1500]"));
    // The new name is put together from the group text, the age and the old power part, so the 15
    // gives way to 14 while the range stays.
    EXPECT_EQ(InsertAgeClass(u("Jungen 15 [1200 - 1500]"), u("Jungen"), 14, false, true), u("Jungen 14 [1200 - 1500]"));
    EXPECT_EQ(PowerPartOf(u("Herren A [1400 - 1600]")), u("A [1400 - 1600]")) << "starts at the letter A";
    // Age 0 inserts no number, and the letter survives because it belongs to the power part.
    EXPECT_EQ(InsertAgeClass(u("Herren A [1400 - 1600]"), u("Herren"), 0, false, true), u("Herren A [1400 - 1600]"));
    // For a mini class the age turns into a range, 10 into "9-10", and "Mini-" is dropped from the
    // group text. The old name has no power part, so nothing of "Minis" remains. A number with one
    // digit gets a second blank before it, as in the next case too.
    EXPECT_EQ(InsertAgeClass(u("Minis"), u("Mini-Jungen"), 10, true, true), u("Jungen  9-10"));
    EXPECT_EQ(InsertAgeClass(u("Jungen"), u("Jungen"), 8, false, false), u("Jungen  8"));

    // The blank before the cut part goes as well. The initial letter of the name does not count as
    // a power class, so "Damen" stays whole.
    const struct
    {
        const char* name;
        const char* cut;
    } cuts[] = {{"Jungen 15 [1200 - 1500]", "Jungen 15"},
                {"Herren A [1400 - 1600]", "Herren"},
                {"Herren Bezirksliga", "Herren ezirksliga"},  // the one capital letter is cut alone
                {"Damen", "Damen"}};
    for (const auto& c : cuts)
        EXPECT_EQ(CutPowerPart(u(c.name)), u(c.cut)) << c.name;
    EXPECT_EQ(TtrRangeText(u("1200"), u("1500")), u("[1200 - 1500]"));
    // An empty minimum is written as 0, but with both cells empty there is no range and no
    // brackets.
    EXPECT_EQ(TtrRangeText(QString(), u("1500")), u("[0 - 1500]"));
    EXPECT_EQ(TtrRangeText(u("1200"), u("max")), u("[1200 - max]"));
    EXPECT_EQ(TtrRangeText(QString(), QString()), QString());
}

// --- Names of new competitions -----------------------------------------------------------------

class CompNamesTest : public ::testing::Test
{
protected:
    // Names depend on the template numbers kept in the settings, so a choice left by another test
    // would change the expected texts.
    void SetUp() override { zortest::ResetSettings(); }
    // Reset afterwards too, because the template test leaves the invalid number 99 behind.
    void TearDown() override { zortest::ResetSettings(); }
};

TEST_F(CompNamesTest, BuildCompNameByGroupAgeAndPowerClass)
{
    const struct
    {
        // From the class name only the power part is taken over. The number in it is ignored:
        // "Jungen 15 [1200 - 1500]" with age 0 becomes "Jungen [1200 - 1500] Einzel".
        const char* cls;
        // Type 0 is Einzel, 1 Doppel, 2 Mixed and 3 Mannschaft; age 0 means none. Mixed replaces
        // the group by the pair of both sexes, so "Herren B" gives "Damen/Herren B Mixed".
        int group, sex, age, type;
        const char* name;
    } cases[] = {
        {"Jungen 15 [1200 - 1500]", 2, 1, 15, 0, "Jungen 15 [1200 - 1500] Einzel"},
        {"Jungen 15 [1200 - 1500]", 2, 1, 0, 0, "Jungen [1200 - 1500] Einzel"},
        {"Herren A", 0, 1, 0, 1, "Herren A Doppel"},
        {"Damen", 1, 0, 0, 0, "Damen Einzel"},
        {"Herren B", 0, 1, 0, 2, "Damen/Herren B Mixed"},
        {"Schülerinnen B", 3, 0, 0, 0, "Schülerinnen B Einzel"},
        {"Unter 22 (weiblich)", 9, 0, 22, 0, "Unter 22 (weiblich) Einzel"},
        {"Senioren 60", 4, 1, 60, 0, "Senioren 60 Einzel"},
        {"Mini-Jungen", 10, 1, 12, 0, "Jungen 11-12 Einzel"},
        {"Mini-Mädchen", 11, 0, 10, 0, "Mädchen  9-10 Einzel"},
        {"Mini-Jungen", 10, 1, 8, 1, "Jungen  0-8 Doppel"},
        {"Mini-Jungen", 10, 1, 9, 0, "Jungen  9 Einzel"},  // another age as for the youth
        {"Jungen C", 2, 1, 0, 0, "Jungen C Einzel"},       // youth letters run up to C
        {"Jungen D", 2, 1, 0, 0, "Jungen Einzel"},
        {"Herren E", 0, 1, 0, 0, "Herren E Einzel"},  // adults' letters up to E
        {"Herren F", 0, 1, 0, 0, "Herren Einzel"},
        {"Jugend 18", 2, 2, 18, 3, "Jugend 18 Mannschaft"},
    };
    // The failure message shows just the class name, which several cases share; the expected name
    // tells them apart.
    for (const auto& c : cases)
        EXPECT_EQ(BuildCompName({u(c.cls), c.group, c.sex, c.age, c.type}), u(c.name)) << c.cls;
}

TEST(CompNameTemplates, TheStoredNumberNIsTemplateN)
{
    // A sample of the templates. The settings keep the plain number, so it must lead to the same
    // text even if the resource ids are numbered differently.
    const std::pair<int, unsigned> templates[] = {{1, IDS_CLS_NAME_TEMPLATE_1},
                                                  {7, IDS_CLS_NAME_TEMPLATE_7},
                                                  {9, IDS_CLS_NAME_TEMPLATE_9},
                                                  {12, IDS_CLS_NAME_TEMPLATE_12},
                                                  {21, IDS_CLS_NAME_TEMPLATE_21}};
    for (const auto& [number, id] : templates) {
        EXPECT_EQ(TemplateIdOfNumber(number), id) << number;
        EXPECT_EQ(TemplateNumberOf(id), number) << number;
    }
}

TEST_F(CompNamesTest, TheStoredTemplateChoiceIsUsedAndProposalsAreUnique)
{
    const CompNameInput senior{u("Senioren 60"), 4, 1, 60, 0};
    // The call takes the resource id but stores the number 12. The group picks the settings value,
    // here the one for seniors.
    StoreTemplateChoice(4, IDS_CLS_NAME_TEMPLATE_12);
    EXPECT_EQ(CRegistry().GetProfileInt(u("Formats"), u("SeniorCompetitions"), 0), 12u);
    EXPECT_EQ(BuildCompName(senior), u("Senioren ab 60 Einzel"));
    // A value without a template falls back to the default.
    CRegistry().WriteProfileInt(u("Formats"), u("SeniorCompetitions"), 99);
    // 99 belongs to no template, so the name is built as if nothing had been chosen.
    EXPECT_EQ(BuildCompName(senior), u("Senioren 60 Einzel"));

    // The settings still hold 99 at this point, so the proposals are made without a valid choice.
    const QList<NameProposal> p = CompNameProposals(senior);
    QStringList names;
    for (const NameProposal& n : p)
        names << n.name;
    EXPECT_EQ(names,
              (QStringList{u("Senioren 60 Einzel"), u("Senioren ab 60 Einzel"), u("Senioren Altersstufe 60 Einzel"),
                           u("Senioren Einzel ab 60"), u("Senioren Einzel Altersstufe 60")}));
    // Herren A: the letter is the age part of every adult template.
    const QList<NameProposal> men = CompNameProposals({u("Herren A"), 0, 1, 0, 0});
    // Stops the test before the indexed accesses below if fewer proposals come back.
    ASSERT_EQ(men.size(), 3);
    EXPECT_EQ(men[0].name, u("Herren A Einzel"));
    EXPECT_EQ(men[0].templateId, unsigned(IDS_CLS_NAME_TEMPLATE_9));
    EXPECT_EQ(men[1].name, u("Herren A-Klasse Einzel"));
    EXPECT_EQ(men[2].name, u("Herren Einzel A-Klasse"));
    // A Schüler class has one form only.
    EXPECT_EQ(CompNameProposals({u("Schüler A"), 2, 1, 0, 0}).size(), 1);
}

}  // namespace
