// The cell rules of the competitions list without records: stage parts,
// name clashes, winning sets, fees, limits, sex texts and mixed class names.

#include "competitions/view/CompCellRules.h"
#include "competitions/view/CompViewColumns.h"

#include "foundation/vocab/Kinds.h"
#include "stringids/compview.h"
#include "support/TextLiteral.h"

#include <gtest/gtest.h>

using namespace compview;

namespace {

using zortest::u;

// Only a trailing parenthesis is judged as a stage. "(gemischt) Mixed" passes because text follows
// it, and "(weiblich)" passes as a sex text although it ends the name. An ordinal does not rescue
// a wrong word: "2. Finale" is refused, and the argument keeps the "2. ".
TEST(CompCellRules, StagePartMustBeAStage)
{
    struct Case
    {
        const char* name;
        bool accepted;
        const char* refused;  // the part the message names
    } cases[] = {
        {"Herren A Einzel", true, ""},
        {"Herren A Einzel (Vorrunde)", true, ""},
        {"Herren A Einzel (Endrunde)", true, ""},
        {"Herren A Einzel (2. Zwischenrunde)", true, ""},
        {"Herren A Einzel (Finale)", false, "Finale"},
        {"Herren A Einzel (2. Finale)", false, "2. Finale"},
        {"Unter 22 (gemischt) Mixed", true, ""},
        {"Unter 22 (weiblich)", true, ""},
    };
    for (const Case& c : cases) {
        // A Refusal tests true when it refuses, so !r means the name was accepted.
        const Refusal r = CheckStagePart(u(c.name));
        EXPECT_EQ(!r, c.accepted) << c.name;
        if (!c.accepted) {
            EXPECT_EQ(r.message, unsigned(IDS_COMPVIEW_BAD_STAGE)) << c.name;
            EXPECT_EQ(r.arg, u(c.refused)) << c.name;
        }
    }
}

TEST(CompCellRules, SameNameOnlyWithAnotherPartCompetition)
{
    // The second row has an empty part, which counts as a part of its own: a further "Damen
    // Einzel" without a part clashes with it.
    const QList<NameRow> others = {{u("Herren A Einzel"), u("Gruppe 1")}, {u("Damen Einzel"), QString()}};
    // Part column hidden: any equal name (case ignored) is refused.
    EXPECT_EQ(CheckNameClash(u("herren a einzel"), others, false, std::nullopt).message,
              unsigned(IDS_COMPVIEW_NAME_EXISTS));
    // Shown: another part competition may share the name; the same part may not.
    EXPECT_FALSE(CheckNameClash(u("Herren A Einzel"), others, true, u("Gruppe 2")));
    // The part is compared without regard to case as well. The argument shows the listed spelling
    // "Gruppe 1", not the typed "gruppe 1".
    const Refusal same = CheckNameClash(u("Herren A Einzel"), others, true, u("gruppe 1"));
    EXPECT_EQ(same.message, unsigned(IDS_COMPVIEW_NAME_EXISTS));
    EXPECT_EQ(same.arg, u("Herren A Einzel, Gruppe 1"));
    // An empty part names the competition alone.
    EXPECT_EQ(CheckNameClash(u("Damen Einzel"), others, true, QString()).arg, u("Damen Einzel"));
    EXPECT_FALSE(CheckNameClash(u("Jugend Einzel"), others, false, std::nullopt));
}

TEST(CompCellRules, WinningSets)
{
    // The accepted values here are 2, 3 and 4. The whole text must be the number: "20" is not read
    // as 2, nor "3a" as 3, while blanks around it and leading zeros are dropped.
    struct Case
    {
        const char* text;
        const char* result;  // null: refused
    } cases[] = {{"3", "3"},     {"03", "3"},     {" 4 ", "4"},  {"2", "2"},      {"5", nullptr},
                 {"1", nullptr}, {"20", nullptr}, {"", nullptr}, {"3a", nullptr}, {"-3", nullptr}};
    for (const Case& c : cases) {
        // NormalizeWinSets rewrites its argument in place, so it needs a variable that can be
        // compared afterwards.
        QString text = u(c.text);
        EXPECT_EQ(NormalizeWinSets(text), c.result != nullptr) << c.text;
        if (c.result) {
            EXPECT_EQ(text, u(c.result)) << c.text;
        }
    }
}

TEST(CompCellRules, EntryFeeShownWithTwoDecimalsAndStoredWithTwo)
{
    // Comma and point both serve as the decimal sign, but just one of them may occur. The cell
    // shows a comma and the database text has a point: "7.25" is shown as "7,25" and stored as
    // "7.25". An empty fee is valid and stays empty, whereas a lone "," is refused.
    struct Case
    {
        const char* typed;
        const char* shown;  // null: refused
        const char* stored;
    } cases[] = {
        {"12,5", "12,50", "12.50"}, {"7,25", "7,25", "7.25"}, {"7.25", "7,25", "7.25"},
        {"8", "8,00", "8.00"},      {",5", "0,50", "0.50"},   {"", "", ""},
        {"1,2,3", nullptr, ""},     {"12.5,0", nullptr, ""},  {"12 €", nullptr, ""},
        {"-3", nullptr, ""},        {",", nullptr, ""},       {"1e3", nullptr, ""},
    };
    for (const Case& c : cases) {
        QString text = u(c.typed);
        EXPECT_EQ(NormalizeFee(text), c.shown != nullptr) << c.typed;
        if (c.shown) {
            EXPECT_EQ(text, u(c.shown)) << c.typed;
        }
        // FeeForStorage gets the raw typed text, not the normalised one, so it has to cope with
        // both signs itself. For refused input it returns an empty text.
        EXPECT_EQ(FeeForStorage(u(c.typed)), u(c.stored)) << c.typed;
    }
}

TEST(CompCellRules, ParticipantLimit)
{
    // An empty cell is accepted and yields 0, but a typed "0" is refused. The highest accepted
    // limit is 128; 129 already fails.
    struct Case
    {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"", true, 0},    {"16", true, 16}, {"128", true, 128},  {"129", false, 0},  {"0", false, 0},
                 {"-4", false, 0}, {"1x", false, 0}, {"99999", false, 0}, {"70000", false, 0}};
    for (const Case& c : cases) {
        // Starting at -1 makes it visible if an accepted text leaves the output unset, since 0 is
        // a real result for the empty cell.
        int value = -1;
        EXPECT_EQ(ParseLimit(u(c.text), value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(CompCellRules, SexFollowsTypeAndClass)
{
    // The mixed type outweighs the sex of the class: class sex 1 alone gives "männlich". A missing
    // sex and an unknown code such as 7 both give an empty text.
    EXPECT_EQ(SexText(1, COMP_TYPE_MIXED), u("gemischt"));
    EXPECT_EQ(SexText(1, COMP_TYPE_SINGLES), u("männlich"));
    EXPECT_EQ(SexText(0, COMP_TYPE_DOUBLES), u("weiblich"));
    EXPECT_EQ(SexText(2, COMP_TYPE_SINGLES), u("gemischt"));
    EXPECT_EQ(SexText(std::nullopt, COMP_TYPE_SINGLES), QString());
    EXPECT_EQ(SexText(7, COMP_TYPE_SINGLES), QString());
}

TEST(CompCellRules, MixedClassNames)
{
    // The order of the two classes does not matter; the women's word comes first either way. A
    // bracketed suffix found on one class alone is dropped, and "Jungen" with "Mädchen" becomes
    // "Jugend", losing the "Mini-" prefix too.
    struct Case
    {
        const char* cls;
        const char* cls2;
        const char* result;
    } cases[] = {
        {"Herren A", "Damen A", "Damen/Herren A"},
        {"Damen B", "Herren B", "Damen/Herren B"},
        {"Senioren 60", "Seniorinnen 60", "Senioren/-innen 60"},
        {"Jungen 15", "Mädchen 15", "Jugend 15"},
        {"Herren A [Kreis]", "Damen A", "Damen/Herren A"},
        {"Herren A [1200 - 1500]", "Damen A [1200 - 1500]", "Damen/Herren A [1200 - 1500]"},  // both ranged: kept
        {"Junioren 19", "Juniorinnen 19", "Junioren/-innen 19"},
        {"Mini-Jungen 10", "Mini-Mädchen 10", "Jugend 10"},
        {"Unter 22 (männlich)", "Unter 22 (weiblich)", "Unter 22 (gemischt)"},
        {"Hobby", "Freizeit", "Hobby"},  // no group word: unchanged
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormMixedClassName(u(c.cls), u(c.cls2), DOC_KIND_ORDINARY), u(c.result)) << c.cls;
}

TEST(CompCellRules, NamesOfRecordAndCell)
{
    // The part competition takes precedence over the stage in the record's name; the stage appears
    // when the part is empty. The name cell is built from the stage and takes no part.
    EXPECT_EQ(ComposeName(u("Herren Einzel"), u("Gruppe A"), u("Vorrunde")), u("Herren Einzel (Gruppe A)"));
    EXPECT_EQ(ComposeName(u("Herren Einzel"), QString(), u("Vorrunde")), u("Herren Einzel (Vorrunde)"));
    EXPECT_EQ(ComposeName(u("Herren Einzel"), QString(), QString()), u("Herren Einzel"));
    EXPECT_EQ(NameCell(u("Herren Einzel"), u("Endrunde")), u("Herren Einzel (Endrunde)"));
}

TEST(CompViewColumns, MasksByKind)
{
    // 0x3FFF has bits 0 to 13 set. The team and mini masks clear bit 2, the second class: 0x3FFF -
    // 0x4 = 0x3FFB. The important columns of a team tournament add bit 3 to those of an individual
    // one: 0x431 + 0x8 = 0x439.
    const Masks individual = MasksFor(false, false);
    EXPECT_EQ(individual.all, 0x3FFFu);
    EXPECT_EQ(individual.important, 0x431u);
    const Masks team = MasksFor(true, false);
    EXPECT_EQ(team.all, 0x3FFBu) << "no second class in team tournaments";
    EXPECT_EQ(team.important, 0x439u);
    const Masks mini = MasksFor(false, true);
    EXPECT_EQ(mini.all, 0x3FFBu);
    EXPECT_EQ(mini.locked, Bit(Class2));
    for (bool t : {false, true}) {
        QList<int> order = DefaultOrder(t);
        // Comparing the sorted order with 0 to ColumnCount - 1 finds both a missing and a doubled
        // column, wherever it stands in the order.
        std::sort(order.begin(), order.end());
        QList<int> all;
        for (int c = 0; c < ColumnCount; ++c)
            all << c;
        EXPECT_EQ(order, all) << "every column once";
    }
}

}  // namespace
