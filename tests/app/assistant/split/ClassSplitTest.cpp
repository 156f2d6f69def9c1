// Splitting a class on a real tournament file, without windows: the rows of
// the dialog (proposals, cell rules, counts and chained bounds) and the split
// itself (target classes with their competitions, moved and copied players,
// dissolved pairs, the emptied class), all or nothing.

#include "app/assistant/DanglingReferences.h"
#include "app/competitions/EntriesTestUtil.h"

#include "assistant/ClassSplit.h"
#include "assistant/ClassSplitCommand.h"
#include "assistant/ClassSplitModel.h"
#include "assistant/ClassSplitRequest.h"

#include "stringids/choosers.h"
#include "stringids/classes.h"
#include "stringids/split.h"
#include "dao/DaoException.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/StringTable.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <tuple>

using namespace entriestest;
using namespace assistant;
using zortest::Expect;

namespace {

using zortest::u;

// The plan of the two performance classes at 1600.
ClassSplitPlan TwoTTRRows()
{
    ClassSplitPlan plan;
    plan.kind = kSplitPerformanceClasses;
    // An empty bound means open on that side. TTR bounds are inclusive whole numbers, so 1599 and
    // 1600 adjoin without gap or overlap: 1600 falls to the first row, 1599 to the second.
    plan.rows = {{u("Herren [1600 - max]"), u("Herren"), u("1600"), QString()},
                 {u("Herren [0 - 1599]"), u("Herren"), QString(), u("1599")}};
    return plan;
}

// The same two classes by birth date: seniors born before 1987, the rest after.
ClassSplitPlan TwoAgeRows()
{
    ClassSplitPlan plan;
    plan.kind = kSplitAgeClasses;
    // Both rows bear the same day, unlike the TTR rows, whose bounds differ by one. The oldest
    // come first, so here the first row lacks the lower bound and the second the upper one.
    plan.rows = {{u("Senioren 40"), u("Senioren 40"), QString(), u("01.01.1987")},
                 {u("Herren Jung"), u("Herren"), u("01.01.1987"), QString()}};
    return plan;
}

// Collects the hint of each update the document sends to its views, so a test can see both that a
// change was published and how many times. The fixture holds it as a member; it has to be taken
// off the document before that document is closed or replaced.
class SplitHintRecorder : public CViewBase
{
public:
    QList<long> hints;
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
};

// Each test starts from the same six players of class 1, with TTR values 1700, 1650, 1500, 1500,
// 1300 and none. A split at 1600 therefore sends 11 and 12 to the first row and 13 to 16 to the
// second. Two doubles pairs and one mixed pair cover the links a split can cut or must keep, and
// tests change single fields of this data to reach their own case.
class ClassSplitTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        // Herren (men, stage 0) plays singles, doubles and mixed; Damen holds nothing.
        Class(1, "Herren", true, true, true);
        Set("Classes", 1, {{"GroupCode", S(0)}, {"Stage", S(0)}, {"Sex", S(1)}});
        Class(2, "Damen", false, false, false);
        Set("Classes", 2, {{"GroupCode", S(1)}, {"Sex", S(0)}});
        Club(1, "TTC Nord");
        Person(11, "Adler", "Arno", 1, 1, {{"TTRValue", S(1700)}, {"PlaysDouble", Yes()}});
        Person(12, "Bauer", "Bert", 1, 1, {{"TTRValue", S(1650)}, {"PlaysMixed", Yes()}});
        Person(13, "Clemens", "Carl", 1, 1, {{"TTRValue", S(1500)}, {"PlaysDouble", Yes()}});
        Person(14, "Dorn", "Dirk", 1, 1, {{"TTRValue", S(1500)}, {"PlaysDouble", Yes()}});
        Person(15, "Ernst", "Emil", 1, 1, {{"TTRValue", S(1300)}, {"PlaysDouble", Yes()}});
        Person(16, "Fink", "Fritz", 1, 1);
        // Zora belongs to class 2 but plays in the mixed of class 1. Because of this pair Bert
        // cannot simply move: his record must stay where the mixed is played.
        Person(30, "Zander", "Zora", 1, 2, {{"PlaysSingle", Yes(false)}, {"PlaysMixed", Yes()}});
        Doubles(11, 15, 1);  // falls apart in a split at 1600
        Doubles(13, 14, 1);  // stays together
        Set("Persons", 12, {{"MixedPartnerID", L(30)}, {"MixedClassID", L(1)}});
        Set("Persons", 30, {{"MixedPartnerID", L(12)}, {"MixedClassID", L(1)}});
        Comp(100, "Herren Einzel", COMP_TYPE_SINGLES, 1, {{"PlayMode", S(2)}, {"WinSets", S(3)}});
        Comp(101, "Herren Doppel", COMP_TYPE_DOUBLES, 1);
        Comp(102, "Mixed", COMP_TYPE_MIXED, 1, {{"ClassID2", L(2)}});
        Row("CompPlayers", 500, 100, 11);
        Row("CompPlayers", 501, 100, 13);
        Row("CompPlayers", 502, 102, 12, 30);
        doc->AddView(&recorder);
    }
    void TearDown() override
    {
        doc->RemoveView(&recorder);
        EntriesTest::TearDown();
    }
    QString Text(const char* table, long id, const char* field)
    {
        // A null gets a text of its own, so that a comparison can tell it from an empty string.
        const COleVariant v = Get(table, id, field);
        return v.IsNull() ? QStringLiteral("<null>") : v.ToString();
    }
    long ClassNamed(const QString& name)
    {
        for (long id : Ids("Classes"))
            if (Text("Classes", id, "Name") == name)
                return id;
        return 0;
    }
    // Types the append row's cells and commits them as the list would.
    classview::Refusal Type(CClassSplitModel& m, std::initializer_list<std::pair<int, const char*>> cells)
    {
        // The last row is the append row. A commit turns it into a real row and a new empty one
        // follows, so repeated calls fill the plan from top to bottom. The refusal is false when
        // the cells were taken, which is why an accepted call stands in ASSERT_FALSE; after a
        // refusal nothing is committed.
        const int row = int(m.Rows().size()) - 1;
        QStringList texts = m.Rows().last().cells;
        for (const auto& [column, text] : cells)
            texts[column] = u(text);
        const classview::Refusal r = m.CheckRow(row, texts);
        if (!r)
            m.Commit(row, texts);
        return r;
    }
    QStringList Column(const CClassSplitModel& m, int column)
    {
        // The append row is included, so expected lists end with its empty cell, or with 0 in the
        // count column.
        QStringList texts;
        for (const CClassSplitModel::Row& row : m.Rows())
            texts << row.cells[column];
        return texts;
    }
    static ClassSplitPlan ByTTRPlan() { return TwoTTRRows(); }
    QStringList AllTables() { return Snapshot({"Classes", "Competitions", "Persons", "CompPlayers"}); }

    SplitHintRecorder recorder;
};

// --- The rows of the dialog ------------------------------------------------------------------

TEST_F(ClassSplitTest, PerformanceRowsChainTheirUpperBoundsAndCoverEveryPlayer)
{
    CClassSplitModel m(*doc, 1);
    ASSERT_TRUE(m.Open());
    EXPECT_EQ(m.Total(), 6);
    EXPECT_EQ(m.Proposals(), QStringList{u("Herren")});
    EXPECT_FALSE(m.CanConfirm());
    // Input is tidied before it is used: the lower-case name appears as the proposal "Herren", and
    // the leading blank of " 1400" below is dropped.
    ASSERT_FALSE(Type(m, {{CClassSplitModel::ColAgeClass, "herren"}, {CClassSplitModel::ColLow, "1600"}}));
    ASSERT_FALSE(Type(m, {{CClassSplitModel::ColAgeClass, "Herren"}, {CClassSplitModel::ColLow, " 1400"}}));
    EXPECT_EQ(m.Rest(), 2) << "players at 1300 and without a value are not covered yet";
    EXPECT_FALSE(m.CanConfirm());
    ASSERT_FALSE(Type(m, {{CClassSplitModel::ColAgeClass, "Herren"}}));
    EXPECT_EQ(Column(m, CClassSplitModel::ColName),
              (QStringList{u("Herren [1600 - max]"), u("Herren [1400 - 1599]"), u("Herren [0 - 1399]"), QString()}));
    // These upper bounds were not typed but derived as the lower bound of the row above minus one:
    // 1600 - 1 = 1599 and 1400 - 1 = 1399. The first row has no row above it and stays open.
    EXPECT_EQ(Column(m, CClassSplitModel::ColHigh), (QStringList{QString(), u("1599"), u("1399"), QString()}));
    // The rows hold 1700 and 1650, then twice 1500, then 1300 and the player without a value. The
    // counts add up to Total(), so no one is left over and OK is allowed.
    EXPECT_EQ(Column(m, CClassSplitModel::ColCount), (QStringList{u("2"), u("2"), u("2"), u("0")}));
    EXPECT_TRUE(m.CanConfirm());

    // Deleting a middle row leaves its players uncovered; the append row stays.
    EXPECT_FALSE(m.DeleteRow(3));
    // Row 3 is the append row, hence the refusal above. With row 1 gone the last row chains to the
    // first instead: its upper bound rises from 1399 to 1600 - 1 = 1599, its name follows, and it
    // takes in the two players at 1500.
    ASSERT_TRUE(m.DeleteRow(1));
    EXPECT_EQ(Column(m, CClassSplitModel::ColHigh), (QStringList{QString(), u("1599"), QString()}));
    EXPECT_EQ(Column(m, CClassSplitModel::ColName),
              (QStringList{u("Herren [1600 - max]"), u("Herren [0 - 1599]"), QString()}));
    EXPECT_TRUE(m.CanConfirm()) << "the last row now reaches up to 1599";
}

TEST_F(ClassSplitTest, ByPlayerCountTakesPlayersOfTheSameValueAlong)
{
    CClassSplitModel m(*doc, 1);
    ASSERT_TRUE(m.Open());
    m.SetSubMode(CClassSplitModel::kByPlayerCount);
    EXPECT_FALSE(m.Editable(CClassSplitModel::ColLow));
    EXPECT_TRUE(m.Editable(CClassSplitModel::ColCount));
    ASSERT_FALSE(Type(m, {{CClassSplitModel::ColAgeClass, "Herren"}, {CClassSplitModel::ColCount, "3"}}));
    // From the top the values run 1700, 1650, 1500, 1500. Three players end at the first 1500, and
    // since a bound cannot part equal values, the fourth comes along: the bound is 1500, the count
    // 4, and 6 - 4 = 2 are left.
    EXPECT_EQ(m.Rows()[0].cells[CClassSplitModel::ColCount], u("4")) << "the 3rd and 4th player share 1500";
    EXPECT_EQ(m.Rows()[0].cells[CClassSplitModel::ColLow], u("1500"));
    EXPECT_EQ(m.Rows()[0].cells[CClassSplitModel::ColName], u("Herren [1500 - max]"));
    EXPECT_EQ(m.Rest(), 2);
}

TEST_F(ClassSplitTest, BadCellsAreRefusedWithTheirMessages)
{
    struct Case
    {
        int subMode;
        int column;
        const char* text;
        const char* other;  // the high cell, for the TTR cases
        unsigned message;
    };
    // The third case has two valid numbers that are refused for their order, 1500 not lying below
    // 1400; the others fail on the cell's own text.
    const Case cases[] = {
        {CClassSplitModel::kByTTR, CClassSplitModel::ColAgeClass, "Schüler", "", IDS_SPLIT_BAD_AGE_CLASS},
        {CClassSplitModel::kByTTR, CClassSplitModel::ColLow, "12a", "", IDS_TTR_BAD_MIN},
        {CClassSplitModel::kByTTR, CClassSplitModel::ColLow, "1500", "1400", IDS_TTR_MIN_NOT_BELOW},
        {CClassSplitModel::kByTTR, CClassSplitModel::ColHigh, "-5", "", IDS_TTR_BAD_MAX},
        {CClassSplitModel::kByPlayerCount, CClassSplitModel::ColCount, "drei", "", IDS_SPLIT_BAD_COUNT},
    };
    for (const Case& c : cases) {
        CClassSplitModel m(*doc, 1);
        ASSERT_TRUE(m.Open());
        m.SetSubMode(c.subMode);
        QStringList cells = m.Rows().last().cells;
        cells[c.column] = u(c.text);
        if (c.column == CClassSplitModel::ColLow)
            cells[CClassSplitModel::ColHigh] = u(c.other);
        // Checks one cell against the others of its row without committing, so the model must
        // still hold just its append row.
        const classview::Refusal r = m.CheckCell(0, c.column, cells);
        EXPECT_EQ(r.message, c.message) << c.text;
        EXPECT_EQ(m.Rows().size(), 1) << "nothing taken: " << c.text;
    }
}

TEST_F(ClassSplitTest, AgeClassesOfferTheGroupsStepsAndRefuseATakenName)
{
    CClassSplitModel m(*doc, 1);
    ASSERT_TRUE(m.Open());
    m.SetMode(false, kSplitAgeClasses);
    // Steps of five from 90 down to 40 make eleven senior classes at index 0 to 10; "Herren" is
    // the twelfth.
    ASSERT_EQ(m.Proposals().size(), 12);
    EXPECT_EQ(m.Proposals().first(), u("Senioren 90"));
    EXPECT_EQ(m.Proposals().at(10), u("Senioren 40"));
    EXPECT_EQ(m.Proposals().last(), u("Herren"));
    ASSERT_FALSE(Type(m, {{CClassSplitModel::ColAgeClass, "Senioren 60"}}));
    EXPECT_EQ(m.DropDown(1).first(), u("Senioren 55")) << "the next row offers the younger steps";
    EXPECT_EQ(Type(m, {{CClassSplitModel::ColAgeClass, "Senioren 60"}}).message, unsigned(IDS_CLS_NAME_EXISTS));

    // A boys' class offers its ages from 8 up.
    Class(3, "Jungen 15", true, false, false);
    Set("Classes", 3, {{"GroupCode", S(2)}, {"Sex", S(1)}, {"Age", S(15)}});
    CClassSplitModel boys(*doc, 3);
    ASSERT_TRUE(boys.Open());
    boys.SetMode(false, kSplitAgeClasses);
    EXPECT_EQ(boys.Proposals().first(), u("Jungen 8"));
    EXPECT_EQ(boys.Proposals().last(), u("Jungen 15"));

    // Juniors are divided by performance only.
    Class(4, "Junioren", true, false, false);
    Set("Classes", 4, {{"GroupCode", S(6)}, {"Sex", S(1)}});
    CClassSplitModel juniors(*doc, 4);
    ASSERT_TRUE(juniors.Open());
    EXPECT_FALSE(juniors.OffersAgeClasses());
    juniors.SetMode(false, kSplitAgeClasses);
    EXPECT_EQ(juniors.Kind(), int(kSplitPerformanceClasses));
}

TEST_F(ClassSplitTest, BySexIsOfferedForAMixedClassAndCountsEachSex)
{
    Class(5, "Damen/Herren", true, false, false);
    Set("Classes", 5, {{"GroupCode", S(0)}, {"Sex", S(2)}});
    Person(40, "Gans", "Gerd", 1, 5, {{"Sex", S(1)}});
    Person(41, "Hahn", "Hilde", 1, 5, {{"Sex", S(0)}});
    Person(42, "Igel", "Ina", 1, 5, {{"Sex", S(0)}});
    CClassSplitModel m(*doc, 5);
    ASSERT_TRUE(m.Open());
    EXPECT_TRUE(m.OffersBySex());
    m.SetMode(true, kSplitPerformanceClasses);
    EXPECT_EQ(m.Proposals(), (QStringList{u("Herren"), u("Damen")}));
    EXPECT_FALSE(m.Editable(CClassSplitModel::ColLow));
    ASSERT_FALSE(Type(m, {{CClassSplitModel::ColAgeClass, "Damen"}}));
    EXPECT_EQ(m.Rows()[0].cells[CClassSplitModel::ColCount], u("2"));
    ASSERT_FALSE(Type(m, {{CClassSplitModel::ColAgeClass, "Herren"}}));
    EXPECT_TRUE(m.CanConfirm());

    // Both target names belong to classes of the fixture, 2 and 1, so the players move into these
    // and no class is created for them. Class 5 has no mixed to keep it and is removed.
    ASSERT_EQ(CClassSplit(*doc).Run(5, m.Plan()), CClassSplit::Outcome::Split);
    EXPECT_EQ(GetLong("Persons", 41, "ClassID"), 2) << "Damen existed and takes the women";
    EXPECT_EQ(GetLong("Persons", 42, "ClassID"), 2);
    EXPECT_EQ(GetLong("Persons", 40, "ClassID"), 1);
    EXPECT_FALSE(Exists("Classes", 5));
}

TEST_F(ClassSplitTest, BySexOneDigitAgesTakeTheAssistantsSecondBlank)
{
    // The assistant names "Jungen  9" and "Mädchen  9-10" with two blanks;
    // a split by sex must name them alike to find those classes.
    const struct
    {
        long group;
        int age;
        // The text as the list offers it, with a single blank; the name below is the target's name
        // made from it.
        const char* typed;
        const char* name;
    } cases[] = {
        {2, 9, "Jungen 9", "Jungen  9"},
        {2, 15, "Mädchen 15", "Mädchen 15"},
        {10, 10, "Jungen 9-10", "Jungen  9-10"},
        {10, 8, "Mädchen 0-8", "Mädchen  0-8"},
        {8, 22, "Unter 22 (männlich)", "Unter 22 (männlich)"},
    };
    long id = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Class(++id, "Gemischt", true, false, false);
        Set("Classes", id, {{"GroupCode", S(c.group)}, {"Sex", S(2)}, {"Age", S(c.age)}});
        CClassSplitModel m(*doc, id);
        ASSERT_TRUE(m.Open());
        ASSERT_TRUE(m.OffersBySex());
        m.SetMode(true, kSplitPerformanceClasses);
        ASSERT_TRUE(m.Proposals().contains(u(c.typed))) << m.Proposals().join(u'|').toStdString();
        ASSERT_FALSE(Type(m, {{CClassSplitModel::ColAgeClass, c.typed}}));
        // The extra blank goes before a one-digit first number, as in 9, 9-10 and 0-8; 15 and 22
        // stay with one. It shows in the name cell, while the proposals keep the plain form.
        EXPECT_EQ(m.Rows()[0].cells[CClassSplitModel::ColName], u(c.name));
    }
}

TEST_F(ClassSplitTest, Under22BothSexesIsNamedAsTheAssistantNamesIt)
{
    Class(30, "Unter 22", true, false, false);
    Set("Classes", 30, {{"GroupCode", S(8)}, {"Sex", S(2)}, {"Age", S(22)}});
    CClassSplitModel m(*doc, 30);
    ASSERT_TRUE(m.Open());
    m.SetMode(false, kSplitPerformanceClasses);
    // A class for both sexes gets the added word even in a split that is not by sex. The bare
    // "Unter 22" is not offered, although the class itself is called so.
    EXPECT_TRUE(m.Proposals().contains(u("Unter 22 (gemischt)"))) << m.Proposals().join(u'|').toStdString();
    EXPECT_FALSE(m.Proposals().contains(u("Unter 22")));
}

// --- Carrying the split out ---------------------------------------------------------------------

TEST_F(ClassSplitTest, PerformanceSplitMovesPlayersAndCopiesTheCompetitions)
{
    ASSERT_EQ(CClassSplit(*doc).Run(1, ByTTRPlan()), CClassSplit::Outcome::Split);
    const long top = ClassNamed(u("Herren [1600 - max]")), rest = ClassNamed(u("Herren [0 - 1599]"));
    ASSERT_GT(top, 0);
    ASSERT_GT(rest, 0);
    EXPECT_EQ(GetLong("Classes", top, "TTRMin"), 1600);
    EXPECT_EQ(Text("Classes", top, "TTRMax"), u("<null>"));
    EXPECT_EQ(GetLong("Classes", rest, "TTRMax"), 1599);
    EXPECT_EQ(GetLong("Classes", top, "GroupCode"), 0);
    EXPECT_EQ(GetLong("Classes", top, "Sex"), 1);

    // Each target has a singles and a doubles competition with the old play settings.
    for (long cls : {top, rest}) {
        // Two competitions per target: singles first, doubles second, which the checks by index
        // below depend on. The mixed is not copied, since it stays with the old class.
        const QList<long> comps = Ids("Competitions", QStringLiteral("ClassID = %1").arg(cls));
        ASSERT_EQ(comps.size(), 2) << cls;
        EXPECT_EQ(Text("Competitions", comps[0], "Name"), Text("Classes", cls, "Name") + u(" Einzel"));
        EXPECT_EQ(GetLong("Competitions", comps[0], "WinSets"), 3);
        EXPECT_EQ(GetLong("Competitions", comps[0], "PlayMode"), 2);
        EXPECT_EQ(Text("Competitions", comps[0], "Sex"), u("männlich"));
        EXPECT_EQ(Text("Competitions", comps[1], "Name"), Text("Classes", cls, "Name") + u(" Doppel"));
        EXPECT_EQ(Text("Competitions", comps[1], "ClassID2"), u("<null>"));
    }
    EXPECT_EQ(Text("Competitions", Ids("Competitions", QStringLiteral("ClassID = %1").arg(top))[0], "TTRFrom"),
              u("1600"));

    struct Where
    {
        long person;
        long cls;
    };
    // These players are moved, so they keep their ids. Player 12 is missing from the list because
    // he is copied, which is checked next.
    for (const Where& w : {Where{11, top}, Where{13, rest}, Where{14, rest}, Where{15, rest}, Where{16, rest}})
        EXPECT_EQ(GetLong("Persons", w.person, "ClassID"), w.cls) << w.person;

    // The mixed player is copied; the original stays for the mixed only.
    const QList<long> copies = Ids("Persons", QStringLiteral("Name = 'Bauer' And ClassID = %1").arg(top));
    // The copy under a new id takes the singles and the original gives them up, so that Bert is
    // not down for singles twice. Partner link and mixed flag stay with id 12, to which Zora's
    // record points.
    ASSERT_EQ(copies.size(), 1);
    EXPECT_NE(copies[0], 12);
    EXPECT_FALSE(Get("Persons", copies[0], "PlaysMixed").ToBool());
    EXPECT_TRUE(Get("Persons", copies[0], "PlaysSingle").ToBool());
    EXPECT_EQ(GetLong("Persons", 12, "ClassID"), 1);
    EXPECT_FALSE(Get("Persons", 12, "PlaysSingle").ToBool());
    EXPECT_TRUE(Get("Persons", 12, "PlaysMixed").ToBool());
    EXPECT_EQ(GetLong("Persons", 12, "MixedPartnerID"), 30);

    // The pair across the border is dissolved on both sides; the other keeps its link.
    for (long p : {11L, 15L}) {
        // 11 has 1700 and 15 has 1300, so the bound at 1600 parts them. Flag and partner must go
        // from both records; clearing one would leave the other pointing at someone who no longer
        // plays with them.
        EXPECT_FALSE(Get("Persons", p, "PlaysDouble").ToBool()) << p;
        EXPECT_EQ(Text("Persons", p, "DoublePartnerID"), u("<null>")) << p;
    }
    EXPECT_EQ(GetLong("Persons", 13, "DoublePartnerID"), 14);
    EXPECT_EQ(GetLong("Persons", 14, "DoublePartnerID"), 13);
    // The pair stays together, yet its class must follow, or the records would still name the old
    // class.
    EXPECT_EQ(GetLong("Persons", 13, "DoubleClassID"), rest);

    // The class stays for its mixed competition only; its entries are gone.
    ASSERT_TRUE(Exists("Classes", 1));
    EXPECT_FALSE(Get("Classes", 1, "SingleCompetition").ToBool());
    EXPECT_FALSE(Get("Classes", 1, "DoubleCompetition").ToBool());
    EXPECT_FALSE(Exists("Competitions", 100));
    EXPECT_FALSE(Exists("Competitions", 101));
    EXPECT_TRUE(Exists("Competitions", 102));
    EXPECT_TRUE(Ids("CompPlayers").isEmpty());
}

// Runs one set of expectations for both kinds of plan; the parameter is the kind, passed as an
// int.
class ClassSplitKinds : public ClassSplitTest, public ::testing::WithParamInterface<int>
{};

TEST_P(ClassSplitKinds, APairOverTwoRowsIsDissolvedAndAMixedPlayerDuplicated)
{
    // Arno and Bert (1700, 1650) are the older ones, the rest younger.
    const COleVariant older = COleVariant(COleDateTime(1970, 5, 1, 0, 0, 0));
    const COleVariant younger = COleVariant(COleDateTime(1995, 5, 1, 0, 0, 0));
    for (long p : {11L, 12L})
        Set("Persons", p, {{"BirthDate", older}});
    for (long p : {13L, 14L, 15L, 16L})
        Set("Persons", p, {{"BirthDate", younger}});
    // Players 11 and 12, at 1700 and 1650, were born in 1970, the others in 1995. The bound in
    // 1987 and the bound at 1600 thus divide the players alike, and the checks below hold for
    // either plan.
    const ClassSplitPlan plan = GetParam() == kSplitAgeClasses ? TwoAgeRows() : TwoTTRRows();
    ASSERT_EQ(CClassSplit(*doc).Run(1, plan), CClassSplit::Outcome::Split);
    const long top = ClassNamed(plan.rows[0].name), rest = ClassNamed(plan.rows[1].name);
    ASSERT_GT(top, 0);
    ASSERT_GT(rest, 0);
    EXPECT_EQ(GetLong("Persons", 11, "ClassID"), top);
    for (long p : {13L, 14L, 15L, 16L})
        EXPECT_EQ(GetLong("Persons", p, "ClassID"), rest) << p;

    // Arno (top) and Emil (rest) played doubles together: both lose it.
    for (long p : {11L, 15L}) {
        EXPECT_FALSE(Get("Persons", p, "PlaysDouble").ToBool()) << p;
        EXPECT_EQ(Text("Persons", p, "DoublePartnerID"), u("<null>")) << p;
        EXPECT_EQ(Text("Persons", p, "DoubleClassID"), u("<null>")) << p;
    }
    EXPECT_EQ(GetLong("Persons", 13, "DoublePartnerID"), 14);
    EXPECT_EQ(GetLong("Persons", 14, "DoublePartnerID"), 13);

    // Bert plays mixed: a copy in the top class, his own record stays for the mixed.
    const QList<long> berts = Ids("Persons", QStringLiteral("Name = 'Bauer'"));
    ASSERT_EQ(berts.size(), 2);
    EXPECT_EQ(GetLong("Persons", berts[0], "ClassID"), 1);
    EXPECT_TRUE(Get("Persons", berts[0], "PlaysMixed").ToBool());
    EXPECT_FALSE(Get("Persons", berts[0], "PlaysSingle").ToBool());
    EXPECT_EQ(GetLong("Persons", berts[1], "ClassID"), top);
    EXPECT_TRUE(Get("Persons", berts[1], "PlaysSingle").ToBool());
    EXPECT_FALSE(Get("Persons", berts[1], "PlaysMixed").ToBool());
    EXPECT_EQ(assistanttest::DanglingReferences(db), QStringList());
}

INSTANTIATE_TEST_SUITE_P(ByTTRAndByBirthDate, ClassSplitKinds,
                         ::testing::Values(int(kSplitPerformanceClasses), int(kSplitAgeClasses)));

TEST_F(ClassSplitTest, NothingNamesADeletedClassAfterwards)
{
    // Herren has no mixed of its own: Damen holds it with Herren as second class.
    Set("Classes", 1, {{"MixedCompetition", Yes(false)}});
    Set("Classes", 2, {{"MixedCompetition", Yes()}});
    Set("Competitions", 102, {{"ClassID", L(2)}, {"ClassID2", L(1)}});
    Set("Persons", 12, {{"PlaysMixed", Yes(false)}, {"MixedPartnerID", N()}, {"MixedClassID", N()}});
    // Zora waits for a mixed partner from Herren; Ida plays Herren's doubles, no partner yet.
    Set("Persons", 30, {{"MixedPartnerID", N()}, {"MixedClassID", L(1)}});
    Person(31, "Igel", "Ida", 1, 2, {{"PlaysSingle", Yes(false)}, {"PlaysDouble", Yes()}, {"DoubleClassID", L(1)}});
    // Nothing keeps class 1 now, so the split deletes it. Three references to it come from outside
    // its own players: ClassID2 of competition 102, Zora's MixedClassID and Ida's DoubleClassID.
    // Moving the players does not touch these, so the split has to deal with them separately.
    ASSERT_EQ(CClassSplit(*doc).Run(1, ByTTRPlan()), CClassSplit::Outcome::Split);
    ASSERT_FALSE(Exists("Classes", 1));
    EXPECT_EQ(assistanttest::DanglingReferences(db), QStringList());
    EXPECT_TRUE(Exists("Competitions", 102));
    EXPECT_TRUE(Get("Persons", 30, "PlaysMixed").ToBool()) << "her entry in Damen's mixed stays";
    EXPECT_FALSE(Get("Persons", 31, "PlaysDouble").ToBool()) << "Herren's doubles are gone";
}

TEST_F(ClassSplitTest, PlayersWhoPlayNothingYetReachTheirRowToo)
{
    // On the waiting list: entered in nothing yet, in the range of the second row.
    for (const auto& [id, name, ttr] : {std::tuple{17L, "Gans", 1200}, std::tuple{18L, "Hahn", 1800}})
        Person(id, name, "Gert", 1, 1,
               {{"TTRValue", S(ttr)},
                {"PlaysSingle", Yes(false)},
                {"PlaysDouble", Yes(false)},
                {"PlaysMixed", Yes(false)}});
    // 1200 lies in the second row's range and 1800 in the first's. A move that went by the
    // competitions played would pass over these two and leave them in the old class.
    ASSERT_EQ(CClassSplit(*doc).Run(1, ByTTRPlan()), CClassSplit::Outcome::Split);
    ASSERT_TRUE(Exists("Persons", 17));
    ASSERT_TRUE(Exists("Persons", 18));
    EXPECT_EQ(GetLong("Persons", 17, "ClassID"), ClassNamed(u("Herren [0 - 1599]")));
    EXPECT_EQ(GetLong("Persons", 18, "ClassID"), ClassNamed(u("Herren [1600 - max]")));
}

TEST_F(ClassSplitTest, AClassWithoutMixedGoesWithItsCompetitions)
{
    Set("Classes", 1, {{"MixedCompetition", Yes(false)}});
    Set("Persons", 12, {{"PlaysMixed", Yes(false)}, {"MixedPartnerID", N()}, {"MixedClassID", N()}});
    ASSERT_EQ(CClassSplit(*doc).Run(1, ByTTRPlan()), CClassSplit::Outcome::Split);
    EXPECT_FALSE(Exists("Classes", 1));
    EXPECT_TRUE(Ids("Persons", QStringLiteral("ClassID = 1")).isEmpty());
    EXPECT_TRUE(Ids("Competitions", QStringLiteral("ClassID = 1 Or ClassID2 = 1")).isEmpty())
        << "no competition names the deleted class";
    EXPECT_EQ(GetLong("Persons", 12, "ClassID"), ClassNamed(u("Herren [1600 - max]"))) << "moved, not copied";
}

TEST_F(ClassSplitTest, ANamesakeInAnExistingTargetTakesTheEntriesOver)
{
    Class(7, "Herren [1600 - max]", true, true, false);
    Set("Classes", 7, {{"GroupCode", S(0)}, {"Sex", S(1)}});
    // Same name, first name and club as player 11, but another record in the target class and not
    // yet in the singles, so that the flag can be seen to arrive.
    Person(70, "Adler", "Arno", 1, 7, {{"PlaysSingle", Yes(false)}});
    Person(71, "Kurz", "Karl", 1, 7, {{"PlaysDouble", Yes()}});
    Class(3, "Senioren", true, true, false);
    Person(72, "Lang", "Lutz", 1, 3, {{"PlaysDouble", Yes()}});
    Doubles(71, 72, 7);  // a pair the target held before, over two classes
    ASSERT_EQ(CClassSplit(*doc).Run(1, ByTTRPlan()), CClassSplit::Outcome::Split);
    EXPECT_TRUE(Get("Persons", 70, "PlaysSingle").ToBool());
    // 11 had singles, now held by record 70, and doubles with 15, dissolved by the bound at 1600.
    // He plays no mixed either, so nothing is left that needs his record.
    EXPECT_FALSE(Exists("Persons", 11)) << "the player's own record had nothing left";
    // 71 and 72 sit in different classes, just like a pair cut by the split; but neither came from
    // the split class, so the link must not be dissolved.
    EXPECT_EQ(GetLong("Persons", 71, "DoublePartnerID"), 72) << "pairs held before the split stay";
    EXPECT_EQ(Ids("Competitions", QStringLiteral("ClassID = 7 And CompType = 0")).size(), 1);
}

// A competition the split adds under a name another competition bears already is added all the same: the
// file then holds two of that name, each in its own class, and nothing is asked.
TEST_F(ClassSplitTest, ACompetitionNameTakenAlreadyIsAddedAgain)
{
    struct Case
    {
        const char* what;
        long cls;  // of the competition there before
        const char* name;
        const char* copy;  // the split's copy of that name
    };
    const Case cases[] = {
        {"in the class taken over", 7, "Herren [1600 - max] Einzel", "Herren [1600 - max] Einzel"},
        {"in another class", 2, "Herren [0 - 1599] Doppel", "Herren [0 - 1599] Doppel"},
    };
    Class(7, "Herren [1600 - max]", true, true, false);
    Set("Classes", 7, {{"GroupCode", S(0)}, {"Sex", S(1)}});
    long id = 900;
    // Gives the ids 901 and 902. Both are singles, even the one called Doppel, so the clash is in
    // the name alone.
    for (const Case& c : cases)
        Comp(++id, c.name, COMP_TYPE_SINGLES, c.cls);
    ASSERT_EQ(CClassSplit(*doc).Run(1, ByTTRPlan()), CClassSplit::Outcome::Split);
    ui.VerifyAllUsed();
    EXPECT_TRUE(Exists("Competitions", 901) && Exists("Competitions", 902)) << "the competitions there before stay";
    for (const Case& c : cases)
        EXPECT_EQ(Ids("Competitions", QStringLiteral("Name = '%1'").arg(u(c.copy))).size(), 2) << c.what;
    EXPECT_EQ(Ids("Competitions", QStringLiteral("ClassID = 7 And CompType = 0")).size(), 2)
        << "the class taken over gets its copy beside its own";
}

TEST_F(ClassSplitTest, ARowNamedLikeTheClassKeepsItWithItsCompetitions)
{
    ClassSplitPlan plan = ByTTRPlan();
    // The first row now bears the name of class 1 itself, so the class is its own target: it is
    // neither deleted nor left for the mixed alone, but gets the row's bound and keeps its
    // competitions.
    plan.rows[0].name = u("Herren");
    ASSERT_EQ(CClassSplit(*doc).Run(1, plan), CClassSplit::Outcome::Split);
    ASSERT_TRUE(Exists("Classes", 1));
    EXPECT_EQ(GetLong("Classes", 1, "TTRMin"), 1600);
    EXPECT_TRUE(Get("Classes", 1, "SingleCompetition").ToBool()) << "its players still play singles there";
    ASSERT_TRUE(Exists("Competitions", 100));
    EXPECT_EQ(Text("Competitions", 100, "TTRFrom"), u("1600"));
    EXPECT_TRUE(Ids("CompPlayers", QStringLiteral("CompID = 100")).isEmpty()) << "its entries are gone";
    EXPECT_EQ(GetLong("Persons", 11, "ClassID"), 1);
    EXPECT_EQ(Ids("Persons", QStringLiteral("Name = 'Bauer'")).size(), 1) << "no copy within the same class";
    EXPECT_EQ(GetLong("Persons", 13, "ClassID"), ClassNamed(u("Herren [0 - 1599]")));
}

TEST_F(ClassSplitTest, AFailureInTheMiddleLeavesTheFileUnchanged)
{
    class FailingSplit : public CClassSplit
    {
    public:
        using CClassSplit::CClassSplit;

    protected:
        // RowDone runs after a row has been written. Throwing at row 1 means that both rows are in
        // place by then, so new classes, moved players and copies have to be undone together.
        void RowDone(int row) override
        {
            if (row == 1)
                throw CDaoException(3022, QStringLiteral("duplicate key"));
        }
    };
    const QStringList before = AllTables();
    ui.ExpectBox(Expect::Id(IDS_SPLIT_CLASS_FAILED));
    EXPECT_EQ(FailingSplit(*doc).Run(1, ByTTRPlan()), CClassSplit::Outcome::Failed);
    EXPECT_EQ(AllTables(), before);

    // OK once more does the split once.
    ASSERT_EQ(CClassSplit(*doc).Run(1, ByTTRPlan()), CClassSplit::Outcome::Split);
    // Leftovers of the failed run would show as a second class or competition of the same name, or
    // as a third Bauer; two of him are right, original and copy.
    EXPECT_EQ(Ids("Classes", QStringLiteral("Name = 'Herren [0 - 1599]'")).size(), 1);
    EXPECT_EQ(Ids("Competitions", QStringLiteral("Name = 'Herren [0 - 1599] Einzel'")).size(), 1);
    EXPECT_EQ(Ids("Persons", QStringLiteral("Name = 'Bauer'")).size(), 2);
}

// The split of the fixture's class, killed after its first row was written.
ZOR_TEST_CHILD(KilledClassSplit)
{
    // Nothing can catch SIGKILL: no destructor, handler or rollback runs in the child, so the file
    // is left just as it stood at that moment. RowDone is the place for it because by then the
    // first row has been written but the split has not finished.
    class KilledSplit : public CClassSplit
    {
    public:
        using CClassSplit::CClassSplit;

    protected:
        void RowDone(int row) override
        {
            std::printf("row %d written\n", row);
            // A killed process does not flush its buffers; without this the line could be lost on
            // its way to the parent, which takes it as proof that the kill came midway.
            std::fflush(stdout);
            ::raise(SIGKILL);
        }
    };
    zortest::ScriptedUiPort ui;
    CZorDoc doc;
    // The document lives on the stack, so it must not delete itself.
    doc.m_bAutoDelete = false;
    if (args.isEmpty() || !doc.OnOpenDocument(args.first()))
        return 2;
    KilledSplit(doc).Run(1, TwoTTRRows());
    return 3;  // never reached
}

TEST_F(ClassSplitTest, ASplitKilledMidwayLeavesTheFileAsItWas)
{
    const QStringList before = AllTables();
    // The parent lets go of the file before the child opens it, taking the recorder off first
    // because it outlives the document.
    doc->RemoveView(&recorder);
    doc.reset();
    zortest::ChildProcess child(QStringLiteral("KilledClassSplit"), {path});
    EXPECT_EQ(child.Wait(), -1) << child.Output().toStdString();
    EXPECT_TRUE(child.Output().contains(QStringLiteral("row 0 written"))) << child.Output().toStdString();

    doc = Open();
    ASSERT_TRUE(doc);
    // The old database pointer went with the closed document, and the recorder has to be attached
    // again, since TearDown removes it from the current one.
    db = doc->GetDatabase();
    doc->AddView(&recorder);
    EXPECT_EQ(AllTables(), before);
    ASSERT_EQ(CClassSplit(*doc).Run(1, ByTTRPlan()), CClassSplit::Outcome::Split);
    EXPECT_GT(ClassNamed(u("Herren [0 - 1599]")), 0);
}

TEST_F(ClassSplitTest, TheCommandPublishesItsHintAndCancelChangesNothing)
{
    const QStringList before = AllTables();
    // The answer fills in a full plan and still cancels, so it is the button and not the presence
    // of a plan that decides.
    ui.AnswerDialog<ClassSplitRequest>(IDCANCEL, [](ClassSplitRequest& r) { r.SetPlan(ByTTRPlan()); });
    EXPECT_FALSE(SplitClassCommand(*doc, 1, nullptr));
    EXPECT_EQ(AllTables(), before);
    EXPECT_TRUE(recorder.hints.isEmpty());

    ui.AnswerDialog<ClassSplitRequest>(IDOK, [](ClassSplitRequest& r) {
        EXPECT_EQ(r.classID, 1);
        EXPECT_NE(r.doc, nullptr);
        r.SetPlan(ByTTRPlan());
    });
    EXPECT_TRUE(SplitClassCommand(*doc, 1, nullptr));
    // One hint with three flags joined, not one per table: views are updated once for the whole
    // split.
    EXPECT_EQ(recorder.hints, QList<long>{hint::Classes | hint::Competitions | hint::Participants});
    EXPECT_GT(ClassNamed(u("Herren [0 - 1599]")), 0);
}

TEST_F(ClassSplitTest, AMissingClassIsRefused)
{
    const QStringList before = AllTables();
    ui.ExpectBox(Expect::Id(IDS_SPLIT_CLASS_NOT_FOUND));
    EXPECT_EQ(CClassSplit(*doc).Run(99, ByTTRPlan()), CClassSplit::Outcome::Failed);
    EXPECT_EQ(AllTables(), before);
    CClassSplitModel m(*doc, 99);
    EXPECT_FALSE(m.Open());

    // A class without players: OK only once a row stands; a plan without rows deletes nothing.
    Class(8, "Damen B", false, false, false);
    Set("Classes", 8, {{"GroupCode", S(1)}, {"Sex", S(0)}});
    const QStringList withEmptyClass = AllTables();
    CClassSplitModel empty(*doc, 8);
    ASSERT_TRUE(empty.Open());
    // With no players nothing is left over from the start, so a rest of 0 is not enough for OK; a
    // row is needed as well.
    EXPECT_EQ(empty.Rest(), 0);
    EXPECT_FALSE(empty.CanConfirm());
    ASSERT_FALSE(Type(empty, {{CClassSplitModel::ColAgeClass, "Damen"}}));
    EXPECT_TRUE(empty.CanConfirm());
    // Run on class 1, whose six players would have no row to go to. The snapshot compared with was
    // taken after class 8 was added, so that addition does not count as a change.
    EXPECT_EQ(CClassSplit(*doc).Run(1, ClassSplitPlan{}), CClassSplit::Outcome::Failed);
    EXPECT_EQ(AllTables(), withEmptyClass);
}

}  // namespace
