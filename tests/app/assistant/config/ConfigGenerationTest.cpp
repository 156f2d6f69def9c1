// The configuration assistant's end on a tournament file: the classes and
// competitions of adults, youth, seniors, Unter 22 and minis with their names,
// stages, ages, age limits and TTR ranges; a second run adds a second set; the
// table list and the configuration record.

#include "app/competitions/EntriesTestUtil.h"

#include "assistant/ConfigAssState.h"
#include "assistant/ConfigFinish.h"
#include "assistant/ConfigGeneration.h"
#include "competitions/ttr/TtrRanges.h"
#include "dao/DaoTransaction.h"
#include "registry/RegStore.h"
#include "runtime/SystemErrors.h"
#include "support/TextLiteral.h"

using namespace entriestest;
using namespace assistant;
namespace cc = zor::compconf;

namespace {

using zortest::u;

// The columns of a Classes record that the tests compare in one go. Expected lists fill it by
// position, so the order of the fields matters: name, group code, sex, stage, age, mixed. In the
// expected values sex is 1 for men, 0 for women and 2 for a class of both.
struct ClassRowOut
{
    QString name;
    long group, sex, stage, age, mixed;
    bool operator==(const ClassRowOut&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failed comparison prints rows
// such as "Herren A g0 s1 st1 a-1 m1" and not raw bytes.
void PrintTo(const ClassRowOut& c, std::ostream* os)
{
    *os << c.name.toStdString() << " g" << c.group << " s" << c.sex << " st" << c.stage << " a" << c.age << " m"
        << c.mixed;
}

class ConfigGenerationTest : public EntriesTest
{
protected:
    // Only the given group chosen, rows as the defaults make them.
    void Choose(int group)
    {
        // Tests change single rows after this call, not before it, because ResetRows puts the
        // group's default rows back. PropagateSexes then hands the sexes of the group on to the
        // rows.
        state.groups[size_t(group)].chosen = true;
        state.ResetRows(group);
        state.PropagateSexes(group);
    }
    // The day is passed in and fixed by default, because the youth scheme in force depends on
    // whether the new season has begun. With the real date, results could change from one day to
    // another.
    GenerationResult Generate(QDate today = QDate(2026, 12, 14))
    {
        GenerationResult r;
        // The result is assigned and not appended to, so if the transaction body is run again, r
        // holds the names of the last run alone.
        CDaoTransaction::RunWithRetries(db, [&](CDaoTransaction&) { r = CConfigGeneration(*doc, state, today).Run(); });
        return r;
    }
    // Reads the records back from the file and not from the generator's result. The tests compare
    // whole lists, so the order of the records is checked along with their content.
    QList<ClassRowOut> Classes()
    {
        QList<ClassRowOut> out;
        for (long id : Ids("Classes"))
            out << ClassRowOut{Get("Classes", id, "Name").ToString(), GetLong("Classes", id, "GroupCode"),
                               GetLong("Classes", id, "Sex"),         GetLong("Classes", id, "Stage"),
                               GetLong("Classes", id, "Age"),         GetLong("Classes", id, "MixedCompetition") != 0};
        return out;
    }
    // Returns the first record of that name, or 0 when there is none. With namesakes in the file
    // the later ones are out of its reach, which is why the second-run test asks Ids with a name
    // filter.
    long ClassId(const char* name)
    {
        for (long id : Ids("Classes"))
            if (Get("Classes", id, "Name").ToString() == u(name))
                return id;
        return 0;
    }
    long CompId(const char* name)
    {
        for (long id : Ids("Competitions"))
            if (Get("Competitions", id, "Name").ToString() == u(name))
                return id;
        return 0;
    }
    QStringList CompNames()
    {
        QStringList names;
        for (long id : Ids("Competitions"))
            names << Get("Competitions", id, "Name").ToString();
        return names;
    }

    // Constructed with the fixture, before the body of a test runs. The constructor takes the name
    // templates from the user's format settings, so formats written in a test body come too late
    // for it.
    CConfigAssState state;
};

// Two rows with two sexes give four classes. Each class gets singles and doubles and each row one
// mixed competition on top, so 2 x (2 x 2 + 1) = 10 competitions are expected.
TEST_F(ConfigGenerationTest, AdultsWithMenWomenAndMixed)
{
    state.singles = state.doubles = state.mixed = true;
    Choose(kAdults);
    auto& rows = state.groups[kAdults].rows;
    // The default rows are A to D, so taking off rows 2 and 3 leaves A and B.
    rows[2].chosen = rows[3].chosen = false;  // A and B only
    const GenerationResult r = Generate();
    EXPECT_EQ(r.classes, (QStringList{u("Herren A"), u("Damen A"), u("Herren B"), u("Damen B")}));
    // Stages count the letters, A as 1 and B as 2. Adult classes have no age, which reads as -1
    // here, and the last column is 1 because mixed competitions were asked for.
    EXPECT_EQ(Classes(), (QList<ClassRowOut>{{u("Herren A"), 0, 1, 1, -1, 1},
                                             {u("Damen A"), 1, 0, 1, -1, 1},
                                             {u("Herren B"), 0, 1, 2, -1, 1},
                                             {u("Damen B"), 1, 0, 2, -1, 1}}));
    EXPECT_EQ(CompNames(),
              (QStringList{u("Herren A Einzel"), u("Herren A Doppel"), u("Damen A Einzel"), u("Damen A Doppel"),
                           u("Damen/Herren A Mixed"), u("Herren B Einzel"), u("Herren B Doppel"), u("Damen B Einzel"),
                           u("Damen B Doppel"), u("Damen/Herren B Mixed")}));
    const long mixed = CompId("Damen/Herren A Mixed");
    // A mixed competition refers to two classes, the men's in ClassID and the women's in ClassID2,
    // although its name puts "Damen" first.
    EXPECT_EQ(GetLong("Competitions", mixed, "ClassID"), ClassId("Herren A"));
    EXPECT_EQ(GetLong("Competitions", mixed, "ClassID2"), ClassId("Damen A"));
    EXPECT_EQ(GetLong("Competitions", mixed, "CompType"), COMP_TYPE_MIXED);
    // A competition stores its sex as a German word, whereas a class stores a number.
    EXPECT_EQ(Get("Competitions", mixed, "Sex").ToString(), u("gemischt"));
    const long single = CompId("Damen A Einzel");
    EXPECT_EQ(Get("Competitions", single, "Sex").ToString(), u("weiblich"));
    EXPECT_EQ(Get("Competitions", single, "CommonName").ToString(), u("Damen A Einzel"));
    // Singles default: groups, then single elimination, 3 winning sets.
    EXPECT_EQ(GetLong("Competitions", single, "PlayMode"), 1);
    // Play mode 0 is single elimination and 1 is groups, the same numbers FieldsOf yields. The
    // doubles below start with mode 0 at once, since their default has no group stage.
    EXPECT_EQ(GetLong("Competitions", single, "NextPlayMode"), 0);
    EXPECT_EQ(GetLong("Competitions", single, "WinSets"), 3);
    EXPECT_EQ(GetLong("Competitions", single, "NextWinSets"), 3);
    EXPECT_EQ(GetLong("Competitions", CompId("Herren B Doppel"), "PlayMode"), 0);
    // The field has to stay null for a competition without teams, because 0 is a play system of
    // its own: the team page opens with system 0 chosen.
    EXPECT_TRUE(Get("Competitions", single, "TeamPlaySystem").IsNull());
}

// The stage comes from the letter of a row and not from its place among the chosen rows: with A
// and B off, C is still stage 3 and D stage 4.
TEST_F(ConfigGenerationTest, RowDKeepsItsLetterForWomenAndBothSexes)
{
    state.singles = true;
    Choose(kAdults);
    auto& rows = state.groups[kAdults].rows;
    for (ClassRow& row : rows)
        row.chosen = false;
    // The three ticks stand for men, women and both sexes in one class. Row D with the first two
    // ticked gives two classes, row C with the third alone gives the single class "Damen/Herren C"
    // with sex 2.
    rows[3] = {u("D"), true, {true, true, false}};
    rows[2] = {u("C"), true, {false, false, true}};
    Generate();
    EXPECT_EQ(Classes(), (QList<ClassRowOut>{{u("Damen/Herren C"), 0, 2, 3, -1, 0},
                                             {u("Herren D"), 0, 1, 4, -1, 0},
                                             {u("Damen D"), 1, 0, 4, -1, 0}}));
    EXPECT_EQ(CompNames(), (QStringList{u("Damen/Herren C Einzel"), u("Herren D Einzel"), u("Damen D Einzel")}));
    EXPECT_EQ(Get("Competitions", CompId("Damen/Herren C Einzel"), "Sex").ToString(), u("gemischt"));
}

TEST_F(ConfigGenerationTest, YouthSeniorsUnder22AndMinis)
{
    state.singles = true;
    state.team = true;
    // Each group first gets its default rows; the lines below then cut every group down to one
    // class.
    for (int g : {kYouth, kSeniors, kUnder22, kMinis})
        Choose(g);
    auto& youth = state.groups[kYouth];
    for (ClassRow& row : youth.rows)
        row.chosen = row.key == QLatin1String("19");
    youth.rows[0].ticks = {true, false, false};
    // This template shapes class names and leaves competition names alone: the class becomes
    // "Jungen bis 19", while its singles are still called "Jungen 19 Einzel".
    youth.classTemplate = 10103;  // "$1 bis $2"
    auto& seniors = state.groups[kSeniors];
    for (ClassRow& row : seniors.rows)
        row.chosen = row.key == QLatin1String("85");
    // The seniors' rows start at 40 and go up in steps of five, so row 9 is 40 + 9 x 5 = 85.
    seniors.rows[9].ticks = {false, true, false};
    state.groups[kUnder22].rows[0].ticks = {true, false, false};
    auto& minis = state.groups[kMinis];
    minis.rows[0].chosen = minis.rows[2].chosen = false;
    minis.rows[1].ticks = {false, true, false};
    Generate();
    // The classes come in the generator's own order, with Unter 22 ahead of the seniors although
    // it was chosen after them. The age of a range is its upper end, 10 for 9-10. That key begins
    // with a blank, hence the two blanks in "Mädchen  9-10".
    EXPECT_EQ(Classes(), (QList<ClassRowOut>{{u("Jungen bis 19"), 2, 1, 0, 19, 0},
                                             {u("Unter 22 (männlich)"), 8, 1, 1, 22, 0},
                                             {u("Seniorinnen 85"), 5, 0, 10, 85, 0},
                                             {u("Mädchen  9-10"), 11, 0, 2, 10, 0}}));
    // No team competition for minis; the Unter 22 default template keeps the group word.
    EXPECT_EQ(CompNames(),
              (QStringList{u("Jungen 19 Einzel"), u("Jungen 19 Mannschaft"), u("Unter 22 (männlich) Einzel"),
                           u("Unter 22 (männlich) Mannschaft"), u("Seniorinnen 85 Einzel"),
                           u("Seniorinnen 85 Mannschaft"), u("Mädchen  9-10 Einzel")}));
    // Birth-date windows from the age-limit rule.
    const long boys = ClassId("Jungen bis 19");
    // A youth class is limited by the earliest birth date and a seniors class by the latest.
    // Checked is that the limit is set, not which day it is.
    EXPECT_FALSE(Get("Classes", boys, "LowerDate").IsNull());
    EXPECT_FALSE(Get("Classes", ClassId("Seniorinnen 85"), "UpperDate").IsNull());
}

TEST_F(ConfigGenerationTest, Under22BothSexesIsNamedAsSplitAndMergeNameIt)
{
    // The both-sexes class and the mixed competition take "Unter 22
    // (gemischt)", the word a later split or merge finds the class by.
    state.singles = state.mixed = true;
    Choose(kUnder22);
    state.groups[kUnder22].rows[0].ticks = {true, true, true};
    Generate();
    const QList<ClassRowOut> classes = Classes();
    // Stops the test here on a wrong count, because last() must not be called on an empty list.
    ASSERT_EQ(classes.size(), 3);
    EXPECT_EQ(classes.last(), (ClassRowOut{u("Unter 22 (gemischt)"), 8, 2, 1, 22, 0}));
    const QStringList comps = CompNames();
    EXPECT_TRUE(comps.contains(u("Unter 22 (gemischt) Einzel"))) << comps.join(u'|').toStdString();
    EXPECT_TRUE(comps.contains(u("Unter 22 (gemischt) Mixed"))) << comps.join(u'|').toStdString();
}

TEST_F(ConfigGenerationTest, EarlierYouthSchemeUsesLettersAndFixedTemplates)
{
    // The new season begins after the day given to Generate, 14.12.2026, so the earlier youth
    // scheme still holds.
    SetProfileString("Settings", "NewSeasonDate", u("01.07.2027"));
    state.singles = true;
    Choose(kYouth);
    auto& youth = state.groups[kYouth];
    youth.classTemplate = 10103;
    youth.compTemplate = 10111;
    // Rows are picked by their age key even in the earlier scheme, where 18 turns into the group
    // word without a key and 15 into the letter A.
    for (ClassRow& row : youth.rows)
        row.chosen = row.key == QLatin1String("18") || row.key == QLatin1String("15");
    Generate(QDate(2026, 12, 14));
    // Stage 1 belongs to the row without a key and stage 2 to the letter A. Neither key holds a
    // number, so no age is stored and the column reads -1.
    EXPECT_EQ(Classes(), (QList<ClassRowOut>{{u("Jungen"), 2, 1, 1, -1, 0},
                                             {u("Mädchen"), 3, 0, 1, -1, 0},
                                             {u("Schüler A"), 2, 1, 2, -1, 0},
                                             {u("Schülerinnen A"), 3, 0, 2, -1, 0}}));
    // The rows without a key lose "bis $2" with the blank before "$3"; the letter rows take the fixed templates.
    EXPECT_EQ(CompNames(),
              (QStringList{u("JungenEinzel"), u("MädchenEinzel"), u("Schüler A Einzel"), u("Schülerinnen A Einzel")}));
}

TEST_F(ConfigGenerationTest, TtrRangesFromTheRuleSet)
{
    const QString key = zor::ttr::CTtrRangeTable::ClassesKey(u("WTTV"));
    zor::RegStore& machine = zor::RegStore::Hive(zor::RegHive::LocalMachine);
    ASSERT_EQ(machine.CreateKey(key), ERROR_SUCCESS);
    // The two rows name their class in different ways, group word first and key first, so that
    // both spellings are looked up. "max" as the upper end means no limit and must leave TTRMax
    // null.
    ASSERT_EQ(machine.SetValue(key, zor::RegValue::String(u("Herren A"), u("1400;max"))), ERROR_SUCCESS);
    ASSERT_EQ(machine.SetValue(key, zor::RegValue::String(u("B-Klasse Herren"), u("1200;1399"))), ERROR_SUCCESS);
    state.singles = true;
    state.regardTTR = true;
    state.ruleSet = u("WTTV");
    Choose(kAdults);
    state.groups[kAdults].sexes = {true, false, false};
    // Choose has already handed the default sexes to the rows, so a change to the group's sexes
    // reaches them through another call.
    state.PropagateSexes(kAdults);
    Generate();
    const long a = ClassId("Herren A"), b = ClassId("Herren B"), c = ClassId("Herren C");
    EXPECT_EQ(GetLong("Classes", a, "TTRMin"), 1400);
    EXPECT_TRUE(Get("Classes", a, "TTRMax").IsNull());
    EXPECT_EQ(GetLong("Classes", b, "TTRMin"), 1200);
    EXPECT_EQ(GetLong("Classes", b, "TTRMax"), 1399);
    // Class C was generated too but has no row in the rule set, so its range stays null and not 0.
    EXPECT_TRUE(Get("Classes", c, "TTRMin").IsNull());
}

// Classes and competitions already in the file stay as they are, also namesakes: a second run adds a
// second, complete set with records of their own.
TEST_F(ConfigGenerationTest, ASecondRunAddsASecondSet)
{
    state.singles = state.doubles = state.mixed = true;
    Choose(kAdults);
    Choose(kSeniors);
    const GenerationResult first = Generate();
    // Taken between the two runs, so that every record of the first set can be looked for again
    // afterwards. A record changed by the second run would no longer match its text.
    const QStringList before = Snapshot({"Classes", "Competitions"});
    ASSERT_FALSE(first.classes.isEmpty());
    const GenerationResult again = Generate();
    EXPECT_EQ(again.classes, first.classes);
    EXPECT_EQ(again.competitions, first.competitions);
    const QStringList after = Snapshot({"Classes", "Competitions"});
    EXPECT_EQ(after.size(), 2 * before.size());
    for (const QString& row : before)
        EXPECT_TRUE(after.contains(row)) << "the first set stays: " << row.toStdString();
    // Both runs made a "Herren A" and a "Herren A Einzel". The records are paired by position, the
    // first competition with the first class and the second with the second.
    const QList<long> classes = Ids("Classes", QStringLiteral("Name = 'Herren A'"));
    const QList<long> singles = Ids("Competitions", QStringLiteral("Name = 'Herren A Einzel'"));
    ASSERT_EQ(classes.size(), 2);
    ASSERT_EQ(singles.size(), 2);
    // Each competition belongs to the class of its own run.
    EXPECT_EQ(GetLong("Competitions", singles[0], "ClassID"), classes[0]);
    EXPECT_EQ(GetLong("Competitions", singles[1], "ClassID"), classes[1]);
}

TEST_F(ConfigGenerationTest, FinishingWritesTablesAndConfigurationButKeepsOccupiedTables)
{
    AddRow(db, "Games", {{"ID", L(77)}});  // called to table 3
    // Eight tables, of which table 3 holds game 77 and the others no game. The finish may renumber
    // the free ones but has to leave table 3.
    for (long n = 1; n <= 8; ++n)
        AddRow(db, "Tables", {{"TableNum", L(n)}, {"MatchID", n == 3 ? L(77) : N()}});
    // Sorted by number, so the comparison doesn't depend on the order in which the table records
    // were written.
    const auto tables = [this] {
        CDaoRecordset rs(db);
        rs.m_strSort = QStringLiteral("TableNum");
        rs.Open(dbOpenDynaset, QStringLiteral("[Tables]"));
        QList<long> nums;
        for (; !rs.IsEOF(); rs.MoveNext())
            nums << rs.GetFieldValue(QStringLiteral("TableNum")).ToLong();
        return nums;
    };
    state.LoadFromDocument(*doc);
    EXPECT_EQ(state.firstTable, 1);
    EXPECT_EQ(state.lastTable, 8);
    // Moving the range from 1-8 to 5-12 drops the free tables 1, 2 and 4 and adds 9 to 12. Table 3
    // lies outside the range and stays for its game, which leaves nine records.
    state.firstTable = 5;
    state.lastTable = 12;
    state.singles = true;
    state.regardTTR = true;
    state.autoTables = true;
    state.ruleSet = u("WTTV");
    state.certSingles = u("urkunde.urk");
    Choose(kJuniors);
    CConfigFinish(*doc, state, QDate(2026, 12, 14)).Run();
    // The table with a called game stays with its game.
    EXPECT_EQ(tables(), (QList<long>{3, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(FieldOf(db, "Tables", QStringLiteral("TableNum = 3"), "MatchID").ToLong(), 77);
    EXPECT_TRUE(FieldOf(db, "Tables", QStringLiteral("TableNum = 5"), "MatchID").IsNull());
    CTourneySet* config = doc->GetTourneySet();
    // Reads the record again, so the checks see what the finish stored and not values fetched
    // earlier.
    config->Requery();
    // This is the number of the last table, not the count of records, which is nine here.
    EXPECT_EQ(config->m_TableCount, 12);
    EXPECT_EQ(config->m_TourneyKind, TOURNEY_KIND_INDIVIDUAL);
    EXPECT_EQ(config->m_TablesPerMatch, 1);
    EXPECT_EQ(config->m_DefaultWO, u("WTTV"));
    EXPECT_EQ(config->m_TourneyDocument, u("urkunde.urk"));
    EXPECT_TRUE(config->m_Flags1 & 0x400);
    EXPECT_TRUE(config->m_Flags2 & 0x1);
    EXPECT_EQ(doc->GetTourneyKind(), TOURNEY_KIND_INDIVIDUAL);
    EXPECT_EQ(Classes().size(), 2);
    CRegistry reg;
    // The finish also keeps the range and the rule set in the user's settings, from which a later
    // file without tables takes its proposal.
    EXPECT_EQ(reg.GetProfileInt(u("ViewMatches"), u("FirstTable"), 0), 5u);
    EXPECT_EQ(reg.GetProfileInt(u("ViewMatches"), u("LastTable"), 0), 12u);
    EXPECT_EQ(reg.GetProfileString(u("Settings"), u("DefaultWO")), u("WTTV"));

    // A new file without tables proposes the user's last numbers.
    CConfigAssState fresh;
    doc.reset();
    // Clears what the finish above has just stored, so the 20 written next is the one last table
    // left to propose.
    zortest::ResetSettings();
    SetProfileInt("ViewMatches", "LastTable", 20);
    path = zortest::NewTournamentFile();
    doc = Open();
    fresh.LoadFromDocument(*doc);
    EXPECT_EQ(fresh.firstTable, 1);
    EXPECT_EQ(fresh.lastTable, 20);
}

TEST_F(ConfigGenerationTest, TeamTournamentWritesItsKindAndTablesPerMatch)
{
    // Has to come before the load, which derives the chosen competition type from the kind stored
    // in the file.
    SetKind(TOURNEY_KIND_TEAM);
    state.LoadFromDocument(*doc);
    EXPECT_TRUE(state.team);
    EXPECT_FALSE(state.singles || state.doubles || state.mixed);
    state.tablesPerMatch = 2;
    state.comp.teamPlaySystem = 3;
    Choose(kAdults);
    // Replaces the default rows by one row with men only, so exactly one class and one team
    // competition come out.
    state.groups[kAdults].rows = {{u("A"), true, {true, false, false}}};
    CConfigFinish(*doc, state).Run();
    EXPECT_EQ(CompNames(), QStringList{u("Herren A Mannschaft")});
    EXPECT_EQ(GetLong("Competitions", CompId("Herren A Mannschaft"), "TeamPlaySystem"), 3);
    CTourneySet* config = doc->GetTourneySet();
    config->Requery();
    EXPECT_EQ(config->m_TourneyKind, TOURNEY_KIND_TEAM);
    EXPECT_EQ(config->m_TablesPerMatch, 2);
}

TEST(ConfigStateTest, DefaultsAndSexChoice)
{
    // This test has no fixture to clean the settings for it, so it resets them at both ends.
    // Otherwise the format written below would reach other tests of the same process.
    zortest::ResetSettings();
    {
        const CConfigAssState s;
        for (int g = 0; g < kAgeGroupCount; ++g) {
            // Unter 22 has default templates of its own, because its group word already holds the
            // key 22 and a template with "$2" would cut into it.
            EXPECT_EQ(s.groups[size_t(g)].classTemplate, g == kUnder22 ? 10106u : 10101u) << g;
            EXPECT_EQ(s.groups[size_t(g)].compTemplate, g == kUnder22 ? 10107u : 10109u) << g;
        }
        EXPECT_FALSE(s.AnyTypeChosen());
        const auto& adults = s.groups[kAdults].rows;
        EXPECT_TRUE(adults[3].chosen);
        EXPECT_FALSE(adults[4].chosen);
        EXPECT_EQ(adults[3].ticks, (Ticks{true, false, false}));
        // Row 0 of the play systems is for singles and row 1 for doubles.
        EXPECT_EQ(s.comp.rows[0].choice, cc::kGroupsKo);
        EXPECT_EQ(s.comp.rows[1].choice, cc::kKo);
        EXPECT_EQ(s.comp.teamPlaySystem, 0) << "the team page opens with system 0 chosen";
    }
    // The setting holds the short number of a template, to which 10100 is added: 3 becomes 10103.
    // It is read on construction, so it has to be written before the next state is made.
    SetProfileInt("Formats", "YouthClasses", 3);
    CConfigAssState s;
    EXPECT_EQ(s.groups[kYouth].classTemplate, 10103u);
    // "Weiblich": men off everywhere, adult rows D and E no longer chosen.
    s.sexChoice = kSexFemale;
    // Setting sexChoice alone changes no row; this call carries it to the groups and their rows.
    // Among the seniors, 45 is not chosen by default and keeps both sexes, while the chosen 50
    // turns to women only.
    s.ApplySexChoice();
    EXPECT_EQ(s.groups[kAdults].sexes, (Ticks{false, true, false}));
    EXPECT_EQ(s.groups[kAdults].rows[0].ticks, (Ticks{false, true, false}));
    EXPECT_FALSE(s.groups[kAdults].rows[3].chosen);
    EXPECT_EQ(s.groups[kSeniors].rows[1].ticks, (Ticks{true, true, false})) << "45 does not follow";
    EXPECT_EQ(s.groups[kSeniors].rows[2].ticks, (Ticks{false, true, false}));
    zortest::ResetSettings();
}

}  // namespace
