// The configuration assistant's names and numbers: template expansion with
// the removal of placeholders, stages and ages of the rows, TTR ranges of a
// rule set and the competition fields of a play-system row.

#include "assistant/ConfigAssState.h"
#include "assistant/ConfigNames.h"
#include "support/TextLiteral.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace assistant;
namespace cc = zor::compconf;

namespace {

using zortest::u;

// One cut: the placeholder to remove, the template it stands in and the text that has to be left.
struct PlaceholderCase
{
    const char* placeholder;
    const char* text;
    const char* expected;
};

class RemovePlaceholderTest : public ::testing::TestWithParam<PlaceholderCase>
{};

// RemovePlaceholder changes the text in place. The comparison goes through std::string so that a
// failure prints readable text.
TEST_P(RemovePlaceholderTest, CutsThePlaceholderAndWhatBelongsToIt)
{
    const PlaceholderCase& c = GetParam();
    QString text = u(c.text);
    RemovePlaceholder(u(c.placeholder), text);
    EXPECT_EQ(text.toStdString(), std::string(c.expected));
}

// Cutting "$2" from "Jungen Altersstufe $2 $3" takes the word before it and the blanks on both
// sides, which leaves "Jungen$3". A word that opens the text is kept, so "Jungen $2 $4 $3" gives
// "Jungen $4 $3". A placeholder that doesn't occur leaves the text as it is.
INSTANTIATE_TEST_SUITE_P(
    Table, RemovePlaceholderTest,
    ::testing::Values(PlaceholderCase{"$2", "Jungen bis $2", "Jungen"},  // the word before goes with it
                      PlaceholderCase{"$2", "Herren $2", "Herren"},
                      // The blanks between the cut and the next placeholder go with it.
                      PlaceholderCase{"$2", "Jungen Altersstufe $2 $3", "Jungen$3"},
                      PlaceholderCase{"$2", "Jungen bis $2 $4 $3", "Jungen$4 $3"},
                      PlaceholderCase{"$2", "Jungen $2 $4 $3", "Jungen $4 $3"},
                      PlaceholderCase{"$2", "$1 $2", "$1"},  // a placeholder before stays
                      PlaceholderCase{"$4", "Herren A $4 $3", "Herren A $3"},
                      PlaceholderCase{"$4", "Herren bis $4 $3", "Herren bis $3"},  // only $2 takes its word
                      PlaceholderCase{"$4", "Herren A $4", "Herren A"}, PlaceholderCase{"$3", "Herren A", "Herren A"}));

// In a template "$1" stands for the group word, "$2" for the key of the row and "$3" for the
// competition type. "$4" gets no value from these cases and drops out of each name.
struct NameCase
{
    const char* templ;
    const char* word;
    const char* key;
    const char* type;  // null: a class name
    const char* expected;
};

class ExpandNameTest : public ::testing::TestWithParam<NameCase>
{};

TEST_P(ExpandNameTest, FillsTheTemplate)
{
    const NameCase& c = GetParam();
    // A null type is passed on as a null string, the call for a class name, which has no "$3" to
    // fill.
    const QString name = ExpandName(u(c.templ), u(c.word), u(c.key), c.type ? u(c.type) : QString());
    EXPECT_EQ(name.toStdString(), std::string(c.expected));
}

// With "Unter 22 (männlich)" the key 22 is already in the group word, so "$2" is cut and takes
// "(männlich)" along, giving "Unter 22Einzel". That is why templates without "$2", such as "$1
// $3", suit this group.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpandNameTest,
    ::testing::Values(NameCase{"$1 $2", "Herren", "A", nullptr, "Herren A"},
                      // The key is a word of its own: the "D" of "Damen" is not row D.
                      NameCase{"$1 $2", "Damen", "D", nullptr, "Damen D"},
                      NameCase{"$1 $2 $4 $3", "Damen", "D", "Einzel", "Damen D Einzel"},
                      NameCase{"$1 $2 $4 $3", "Damen/Herren", "D", "Mixed", "Damen/Herren D Mixed"},
                      NameCase{"$1 $2-Klasse $3", "Herren", "A", "Einzel", "Herren A-Klasse Einzel"},
                      NameCase{"$1 $3 $2-Klasse", "Damen", "B", "Doppel", "Damen Doppel B-Klasse"},
                      NameCase{"$1 bis $2", "Jungen", "19", nullptr, "Jungen bis 19"},
                      NameCase{"$1 bis $2", "Jungen", "", nullptr, "Jungen"},
                      NameCase{"$1 $2 $4 $3", "Jungen", "", "Einzel", "Jungen Einzel"},
                      // The word before "$2" goes with it, and so do the blanks up to the next placeholder.
                      NameCase{"$1 bis $2 $3", "Jungen", "", "Einzel", "JungenEinzel"},
                      NameCase{"$1 $2 $4 $3", "Unter 22 (männlich)", "22", "Einzel", "Unter 22Einzel"},
                      NameCase{"$1 $2", "Jungen", " 9", nullptr, "Jungen  9"},
                      // The group word holds the key already.
                      NameCase{"$1", "Unter 22 (männlich)", "22", nullptr, "Unter 22 (männlich)"},
                      NameCase{"$1 $3", "Unter 22 (männlich)", "22", "Einzel", "Unter 22 (männlich) Einzel"},
                      NameCase{"$1 $3 AK $2", "Mädchen", "11-12", "Doppel", "Mädchen Doppel AK 11-12"},
                      NameCase{"$1 ab $2 $3", "Seniorinnen", "50", "Mannschaft", "Seniorinnen ab 50 Mannschaft"}));

// A key counts when it stands as a word of its own. So " 9" is found in "Jungen 9" but not in
// "Jungen 19", the 2 of the placeholder "$2" is no key, and an empty key is not found.
TEST(ConfigNamesTest, WholeWordKeys)
{
    const struct
    {
        const char* text;
        const char* key;
        bool found;
    } cases[] = {
        {"Damen $2", "D", false},   {"Damen/Herren $2", "D", false},
        {"Herren D $2", "D", true}, {"Unter 22 (weiblich)", "22", true},
        {"Jungen $2", " 9", false}, {"Jungen 9", " 9", true},
        {"Jungen 19", " 9", false}, {"$1 $2", "2", false},
        {"Jungen", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContainsWord(u(c.text), u(c.key)), c.found) << c.text << " / '" << c.key << "'";
}

// Stages of age keys follow from the age: youth counts down from 19, so 15 gives 19 - 15 = 4, and
// seniors count steps of five from 40, so 85 gives 45 / 5 + 1 = 10. Letters have fixed stages and
// the age 0, and a range such as "11-12" has its upper end as age.
TEST(ConfigNamesTest, StagesAgesAndStorageOfRows)
{
    const struct
    {
        int group;
        const char* key;
        int stage;
        int age;
    } cases[] = {
        {kYouth, "19", 0, 19},    {kYouth, "15", 4, 15},    {kYouth, " 8", 11, 8},    {kYouth, "", 1, 0},
        {kYouth, "A", 2, 0},      {kYouth, "C", 6, 0},      {kAdults, "A", 1, 0},     {kAdults, "E", 5, 0},
        {kSeniors, "40", 1, 40},  {kSeniors, "85", 10, 85}, {kSeniors, "90", 11, 90}, {kMinis, "11-12", 1, 12},
        {kMinis, " 9-10", 2, 10}, {kMinis, " 0-8", 3, 8},   {kUnder22, "22", 1, 22},  {kJuniors, "22", 1, 22},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StageOf(c.group, u(c.key)), c.stage) << c.group << " '" << c.key << "'";
        EXPECT_EQ(AgeOf(u(c.key)), c.age) << "'" << c.key << "'";
    }
    // Kinds below 12 are stored under their own number, even ones as men and odd ones as women.
    // From 12 on a kind means both sexes and goes under the men's code with sex 2: 17 gives (17 -
    // 12) x 2 = 10.
    const struct
    {
        int kind, group, sex;
    } kinds[] = {{0, 0, 1}, {1, 1, 0}, {2, 2, 1}, {11, 11, 0}, {12, 0, 2}, {13, 2, 2}, {14, 4, 2}, {17, 10, 2}};
    for (const auto& k : kinds) {
        EXPECT_EQ(StorageOf(k.kind).groupCode, k.group) << k.kind;
        EXPECT_EQ(StorageOf(k.kind).sex, k.sex) << k.kind;
    }
}

TEST(ConfigNamesTest, TtrRangeOfAClassFromTheRuleSet)
{
    // The bare "Herren" row is there to show that a row without a key must not serve as a fallback
    // for class C.
    const QList<TtrRange> ranges{{u("A-Klasse Herren"), u("1500;max")},
                                 {u("Damen B"), u("1100;1300")},
                                 {u("Herren"), u("0;2000")},
                                 {u("Jungen 15"), u("800")}};
    const struct
    {
        const char* key;
        const char* word;
        const char* min;
        const char* max;
    } cases[] = {
        {"A", "Herren", "1500", "max"},  // key before the group word
        {"B", "Damen", "1100", "1300"},  // key after it
        {"C", "Herren", "", ""},         // "Herren" alone names no row
        {"", "Herren", "", ""},          // no key matches nothing
        {"15", "Jungen", "800", ""},     // without ';' all is the minimum
        {"A", "Senioren", "", ""},
    };
    for (const auto& c : cases) {
        // Both texts start with a value that no case expects, so a lookup without a match has to
        // clear them and can't pass by leaving them alone.
        QString min = u("x"), max = u("x");
        ClassTtrRange(ranges, u(c.key), u(c.word), min, max);
        EXPECT_EQ(min, u(c.min)) << c.key << " " << c.word;
        EXPECT_EQ(max, u(c.max)) << c.key << " " << c.word;
    }
}

TEST(ConfigNamesTest, CompetitionFieldsOfAPlaySystemRow)
{
    // The second and the fourth value are choices, each two below the number of sets they mean: 1
    // gives 3 winning sets, and the deviation 2 gives 4. The placement belongs to the final stage,
    // so it lands in the fields of the next stage and not in those of the first.
    cc::ChoiceState groupsKo{cc::kGroupsKo, 1, cc::kDevSemi, 2, cc::kNo, cc::kNo, cc::kPlace3rd};
    CompFields f = FieldsOf(groupsKo);
    EXPECT_EQ(f.playMode, 1);
    EXPECT_EQ(f.nextPlayMode, 0);
    EXPECT_EQ(f.winSets, 3);
    EXPECT_EQ(f.nextWinSets, 3);
    EXPECT_EQ(f.devWinSetsFromRnd, 2);
    EXPECT_TRUE(f.devWinSetsCntSet);
    EXPECT_EQ(f.devWinSetsCnt, 4);
    EXPECT_TRUE(f.nextMatch3rdRankSet && f.nextMatch3rdRank);
    EXPECT_EQ(f.nextMatchesForRanks, 0);
    EXPECT_FALSE(f.match3rdRankSet);

    // The final-stage deviation sets the whole final stage's count.
    groupsKo.devMode = cc::kDevFinalStage;
    // The deviation now covers the whole final stage, so its 4 sets move into nextWinSets. The
    // deviation count is still marked as set but holds no value.
    f = FieldsOf(groupsKo);
    EXPECT_EQ(f.nextWinSets, 4);
    EXPECT_TRUE(f.devWinSetsCntSet);
    EXPECT_FALSE(f.devWinSetsCnt);
    EXPECT_FALSE(f.devWinSetsFromRnd);

    // Swiss has no second stage, so a deviation for the final stage has nothing to apply to, and
    // even the mark for the count stays off.
    cc::ChoiceState swiss{cc::kSwiss, 0, cc::kDevFinalStage, 1, cc::kNo, cc::kNo, cc::kNone};
    f = FieldsOf(swiss);
    EXPECT_EQ(f.playMode, 3);
    EXPECT_FALSE(f.nextPlayMode);
    EXPECT_FALSE(f.nextWinSets);
    EXPECT_FALSE(f.devWinSetsCntSet) << "left unset";

    // The "Set" members say that a field is to be written, apart from its value. Here "Keine" was
    // chosen, so both placement fields are marked but hold nothing.
    cc::ChoiceState ko{cc::kKo, 2, cc::kDevStandard, cc::kNone, cc::kNo, cc::kNo, cc::kPlacementKeine};
    f = FieldsOf(ko);
    EXPECT_EQ(f.playMode, 0);
    EXPECT_EQ(f.winSets, 4);
    EXPECT_TRUE(f.devWinSetsCntSet);
    EXPECT_FALSE(f.devWinSetsCnt);
    EXPECT_TRUE(f.match3rdRankSet);
    EXPECT_FALSE(f.match3rdRank) << "\"Keine\" is no placement";
    EXPECT_TRUE(f.matchesForRanksSet);
    EXPECT_FALSE(f.matchesForRanks);

    // The second stage is played in groups again, mode 1, and offers no placement choice. The two
    // kYes values turn on the results taken over and the losers' rounds.
    cc::ChoiceState ranking{cc::kGroupsRanking, 1, cc::kDevStandard, cc::kNone, cc::kYes, cc::kYes, cc::kNone};
    f = FieldsOf(ranking);
    EXPECT_EQ(f.nextPlayMode, 1);
    EXPECT_TRUE(f.takeOverResults);
    EXPECT_TRUE(f.looserRounds);
    EXPECT_FALSE(f.nextMatch3rdRankSet);
}

}  // namespace
