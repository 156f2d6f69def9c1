// The widget-free rules of the list views: comparison per form and column,
// the stored column order and sets, the chooser's group and block rules,
// shortening texts for printing, page metrics and the "for all" question.

#include "kit/ColumnChooser.h"
#include "kit/ColumnModel.h"
#include "kit/ForAllQuestion.h"
#include "kit/ListPageHeader.h"
#include "kit/ListPrintLayout.h"
#include "kit/ListSort.h"
#include "kit/MsgBoxRequest.h"

#include "canvas/RecordingCanvas.h"
#include "foundation/util/Registry.h"
#include "port/UiPort.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QHash>

#include <ostream>

using namespace listview;

namespace {

// Rows by item data: the texts of list columns 0.. and two sort keys.
class Rows : public ISortRows
{
public:
    QHash<quintptr, QStringList> texts;
    QHash<quintptr, QList<long>> params;
    // An item or column not filled in gives an empty text, and a missing key gives 0, since Qt's
    // value() returns a default. A test therefore fills in only what its rule reads.
    QString CellText(quintptr item, int listColumn) const override { return texts.value(item).value(listColumn); }
    long Param(quintptr item, int index) const override { return params.value(item).value(index); }
};

// The comparisons promise a sign and no particular size, so results are brought to -1, 0 or 1
// before they are compared.
int sgn(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

struct CellCase
{
    int form;
    int column;
    const char* t1;
    const char* t2;
    int ascending;  // sign of the result with d = 1
};

// gtest finds this by argument type and uses it to show the case in its output, so it has to stay
// in the namespace of CellCase.
void PrintTo(const CellCase& c, std::ostream* os)
{
    *os << c.form << "/" << c.column << " " << c.t1 << " vs " << c.t2;
}

class CompareCellsTest : public ::testing::TestWithParam<CellCase>
{};

// The rows are left empty, so the answer comes from the two texts alone; keys read through items 1
// and 2 would both be 0.
TEST_P(CompareCellsTest, GivesTheRuleOfFormAndColumn)
{
    const CellCase c = GetParam();
    Rows rows;
    const QString t1 = QString::fromUtf8(c.t1), t2 = QString::fromUtf8(c.t2);
    EXPECT_EQ(sgn(listsort::CompareCells(c.form, c.column, 1, t1, t2, rows, 1, 2)), c.ascending)
        << c.form << "/" << c.column << " " << c.t1 << " vs " << c.t2;
    // A complemented entry turns every rule round.
    EXPECT_EQ(sgn(listsort::CompareCells(c.form, c.column, -1, t1, t2, rows, 1, 2)), -c.ascending);
}

// Some rows rest on a fallback. "2001" against "03.05.2001" has a dot on one side only, so both
// are read as numbers and 2001 is greater than 3. "7a" counts as 7 and ties with "7". "Finale"
// holds no number and comes before "Gruppe 1". For ratings a positive sign means the first text is
// the smaller number. In the clubs' column 1, "10" comes before "9" because they are compared as
// texts.
INSTANTIATE_TEST_SUITE_P(
    Forms, CompareCellsTest,
    ::testing::Values(
        // German collation: umlauts with their base letter, case ignored.
        CellCase{form::Clubs, 0, "Müller", "Mayer", 1}, CellCase{form::Clubs, 0, "ärger", "Bach", -1},
        CellCase{form::Clubs, 0, "meier", "Meier", 0}, CellCase{form::Clubs, 1, "10", "9", -1},
        // Birth dates as dates when both hold a dot, else as numbers.
        CellCase{form::IndividualPlayers, 7, "03.05.2001", "17.11.1999", 1},
        CellCase{form::TeamPlayers, 7, "01.01.2000", "01.01.2000", 0},
        CellCase{form::IndividualPlayers, 7, "2001", "03.05.2001", 1},
        CellCase{form::Classes, 6, "31.12.2010", "01.01.2011", -1},
        // Start times: empty ones last in either direction.
        CellCase{form::Competitions, 7, "10.05.2025 09:00", "10.05.2025 10:30", -1},
        CellCase{form::Overview, 4, "", "10.05.2025 10:30", 1}, CellCase{form::TimePlan, 0, "10.05.2025 10:30", "", -1},
        CellCase{form::TimePlan, 0, "", "", 0},
        // Numbers.
        CellCase{form::Competitions, 6, "9", "10", -1}, CellCase{form::Classes, 10, "12", "3", 1},
        CellCase{form::IndividualPlayers, 10, "7a", "7", 0},
        // Amounts with a decimal comma.
        CellCase{form::Competitions, 9, "10,50", "9,75", 1}, CellCase{form::Competitions, 9, "5,00", "5,0", 0},
        // Ratings: highest first.
        CellCase{form::IndividualPlayers, 8, "1800", "1500", -1}, CellCase{form::Classes, 12, "3", "4", 1},
        // Rating maxima: empty and "max" above every number.
        CellCase{form::Classes, 9, "max", "2000", -1}, CellCase{form::Teams, 9, "1500", "", 1},
        CellCase{form::Classes, 9, "", "max", 0},
        // Group names by their number.
        CellCase{form::TimePlan, 4, "Gruppe 10", "Gruppe 9", 1}, CellCase{form::TimePlan, 4, "Gruppe 1", "Finale", 1},
        // Positive numbers before texts.
        CellCase{form::TimePlan, 5, "3", "KO", -1}, CellCase{form::TimePlan, 5, "KO", "2", 1},
        CellCase{form::TimePlan, 5, "4", "12", -1},
        // Results and other forms: collation only.
        CellCase{form::Results, 7, "10", "9", -1}));

TEST(CompareRows, TheAppendRowIsLastInBothDirections)
{
    Rows rows;
    rows.texts[1] = {QStringLiteral("Adam")};
    rows.texts[2] = {QStringLiteral("Zander")};
    SortInfo s;
    s.form = form::Clubs;
    s.entries = {0};
    // Item 0 is the append row: it stays behind every other row in both directions and ties with
    // itself. The two real rows do turn: Adam against Zander gives -1 for direction 1 and 1 for
    // direction -1.
    for (int direction : {1, -1}) {
        s.direction = direction;
        EXPECT_GT(listsort::CompareRows(0, 1, &s, &rows), 0);
        EXPECT_LT(listsort::CompareRows(2, 0, &s, &rows), 0);
        EXPECT_EQ(listsort::CompareRows(0, 0, &s, &rows), 0);
        EXPECT_EQ(sgn(listsort::CompareRows(1, 2, &s, &rows)), -direction);
    }
    // A descending column is stored as its complement, not its negative, because column 0 has no
    // negative: ~0 is -1. Adam now comes after Zander.
    s.entries = {~0};
    s.direction = 1;
    EXPECT_GT(listsort::CompareRows(1, 2, &s, &rows), 0);
}

TEST(CompareRows, LaterEntriesDecideTiesAndHiddenColumnsAreSkipped)
{
    Rows rows;
    // List columns: 0 and, with column 1 hidden, column 2 at list column 1.
    rows.texts[1] = {QStringLiteral("Meier"), QStringLiteral("b")};
    rows.texts[2] = {QStringLiteral("Meier"), QStringLiteral("a")};
    SortInfo s;
    s.form = form::Clubs;
    s.hidden = ColumnBit(1);
    s.entries = {0, 1, 2};
    // Column 0 ties on "Meier", column 1 is hidden and passed over, and column 2 decides with "b"
    // after "a". Below, ~2 turns just that last step.
    EXPECT_GT(listsort::CompareRows(1, 2, &s, &rows), 0);
    s.entries = {0, ~2};
    EXPECT_LT(listsort::CompareRows(1, 2, &s, &rows), 0);
    // Results lists hold every column: column 2 is list column 2 there.
    s.form = form::Results;
    EXPECT_EQ(s.GetVisibleColumn(2), 2);
    s.form = form::Clubs;
    // With column 1 hidden, column 2 moves up to list column 1, and the hidden column itself has
    // no place and gives -1. GetColumnOfVisible is the way back.
    EXPECT_EQ(s.GetVisibleColumn(2), 1);
    EXPECT_EQ(s.GetVisibleColumn(1), -1);
    EXPECT_EQ(s.GetColumnOfVisible(1), 2);
}

// Equal names fall through to the two keys of Param. The first keys, 2 against 1, decide although
// the entry is complemented.
TEST(CompareRows, CompetitionNamesTieOnTheirStageKeys)
{
    Rows rows;
    rows.texts[1] = {QStringLiteral("Herren A")};
    rows.texts[2] = {QStringLiteral("Herren A")};
    rows.params[1] = {2, 0};
    rows.params[2] = {1, 0};
    SortInfo s;
    s.form = form::Competitions;
    s.entries = {~0};
    // The first key is not turned by the entry's direction.
    EXPECT_GT(listsort::CompareRows(1, 2, &s, &rows), 0);
    rows.params[2] = {2, 5};
    // Now the first keys tie at 2 and the second decide. 0 against 5 would put row 1 first, but
    // this key does follow the complemented entry, so row 1 comes after.
    EXPECT_GT(listsort::CompareRows(1, 2, &s, &rows), 0);
}

TEST(SortSequence, StoredAsDirectionAndEntries)
{
    // The settings outlive a test, so they are cleared here and again at the end; otherwise a
    // stored sequence could reach another test.
    zortest::ResetSettings();
    SortInfo s;
    s.direction = 1;
    s.entries = {3, 0};
    EXPECT_EQ(s.Format(), QStringLiteral("1;3;0"));
    s.entries = {~2, 0};
    s.direction = -1;
    s.Save(QStringLiteral("ViewTest"));
    SortInfo loaded;
    // The sequence is found again under the column it begins with, here 2, whether or not that
    // entry is complemented. The direction comes back along with the entries.
    EXPECT_TRUE(loaded.Load(QStringLiteral("ViewTest"), 2, {}));
    EXPECT_EQ(loaded.direction, -1);
    EXPECT_EQ(loaded.entries, (QList<int>{~2, 0}));
    // Nothing stored: the column, then column 0.
    EXPECT_FALSE(loaded.Load(QStringLiteral("ViewTest"), 4, {}));
    EXPECT_EQ(loaded.entries, (QList<int>{4, 0}));
    // Column 0 is not added a second time behind itself, so the default sequence has a single
    // entry.
    EXPECT_FALSE(loaded.Load(QStringLiteral("ViewTest"), 0, {}));
    EXPECT_EQ(loaded.entries, (QList<int>{0}));
    zortest::ResetSettings();
}

// --- Column model ---------------------------------------------------------

CColumnModel::Definition fourColumns()
{
    CColumnModel::Definition d;
    // In the masks bit n stands for column n. All four columns exist (0xF), column 0 cannot be
    // hidden (0x1), the standard set is columns 0 to 2 (0x7) and the important one columns 0 and 1
    // (0x3).
    d.columns = 4;
    d.all = 0xF;
    d.fixed = 0x1;
    d.defaultStandard = 0x7;
    d.defaultImportant = 0x3;
    d.defaultOrder = {0, 1, 2, 3};
    return d;
}

class ColumnModelTest : public ::testing::Test
{
protected:
    // Clears the settings before and after each test, as the models here read and write the same
    // section.
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }
    void store(const char* value, const QString& text)
    {
        CRegistry reg;
        reg.WriteProfileString(QStringLiteral("ViewTest"), QString::fromLatin1(value), text);
    }
    void store(const char* value, int number)
    {
        CRegistry reg;
        reg.WriteProfileInt(QStringLiteral("ViewTest"), QString::fromLatin1(value), number);
    }
    // Returns a fresh model that knows only what is stored, so call store() or SaveLayout() first.
    // The section is set before Load, which reads from it.
    CColumnModel load()
    {
        CColumnModel m;
        m.SetSection(QStringLiteral("ViewTest"));
        m.Load(fourColumns());
        return m;
    }
};

TEST_F(ColumnModelTest, FirstStartShowsTheStandardSet)
{
    const CColumnModel m = load();
    EXPECT_EQ(m.ColumnSetInForce(), SetStandard);
    EXPECT_EQ(m.Shown(), 0x7u);
    EXPECT_EQ(m.Order(), (QList<int>{0, 1, 2, 3}));
}

// The mask 0x6 hides columns 1 and 2 and counts only under SetUser, where 0xF without 0x6 leaves
// 0x9. Under the other codes the set itself says what is shown.
TEST_F(ColumnModelTest, TheSetInForceWinsOverTheStoredHiddenMask)
{
    store("HiddenColumns", 0x6);
    store("SpecColumnsCode", SetStandard);
    EXPECT_EQ(load().Shown(), 0x7u);
    store("SpecColumnsCode", SetUser);
    EXPECT_EQ(load().Shown(), 0x9u);
    store("SpecColumnsCode", SetImportant);
    EXPECT_EQ(load().Shown(), 0x3u);
    store("SpecColumnsCode", SetAll);
    EXPECT_EQ(load().Shown(), 0xFu);
}

TEST_F(ColumnModelTest, AStoredOrderOfTheWrongCountIsIgnored)
{
    struct Case
    {
        const char* stored;
        QList<int> expected;
    };
    const Case cases[] = {
        {"3;2;1;0;", {3, 2, 1, 0}},   {"0;2;1;3; ", {0, 2, 1, 3}}, {"2;1;0;", {0, 1, 2, 3}},  // a column fewer
        {"4;3;2;1;0;", {0, 1, 2, 3}},                                                         // a column more
        {"1;1;2;3;", {0, 1, 2, 3}},                                                           // a column twice
        {"", {0, 1, 2, 3}},
    };
    // A stored order is taken only if it names each of the four columns exactly once; a trailing
    // blank does no harm. Anything else is dropped as a whole for the default order, with no
    // attempt to repair it.
    for (const Case& c : cases) {
        store("ColumnSequence", QString::fromLatin1(c.stored));
        EXPECT_EQ(load().Order(), c.expected) << c.stored;
    }
}

TEST_F(ColumnModelTest, LayoutIsStoredWithTheSetTheShownColumnsMake)
{
    struct Case
    {
        unsigned hidden;
        int set;
    };
    // The code saved follows from what is shown: hiding 0x8 leaves 0x7, the standard set, and
    // hiding 0xC leaves 0x3, the important one. Hiding 0x2 leaves 0xD, which matches no set and is
    // saved as the user's own.
    for (const Case& c : {Case{0x0, SetAll}, Case{0x8, SetStandard}, Case{0xC, SetImportant}, Case{0x2, SetUser}}) {
        CColumnModel m = load();
        m.SetHidden(c.hidden);
        m.SetOrder({3, 0, 1, 2});
        m.SaveLayout();
        CRegistry reg;
        // The default of -1 makes a value that was never written fail, instead of passing for one
        // of the sets.
        EXPECT_EQ(int(reg.GetProfileInt(QStringLiteral("ViewTest"), QStringLiteral("SpecColumnsCode"), -1)), c.set);
        EXPECT_EQ(reg.GetProfileString(QStringLiteral("ViewTest"), QStringLiteral("ColumnSequence")),
                  QStringLiteral("3;0;1;2;"));
        EXPECT_EQ(load().Order(), (QList<int>{3, 0, 1, 2}));
    }
}

TEST_F(ColumnModelTest, VisiblePositionsAndDisplayOrderSkipHiddenColumns)
{
    CColumnModel m = load();
    // Columns 0, 2 and 3 remain and take the positions 0, 1 and 2; position 3 is past the end and
    // gives -1.
    m.SetHidden(0x2);
    EXPECT_EQ(m.VisiblePos(0), 0);
    EXPECT_EQ(m.VisiblePos(2), 1);
    EXPECT_EQ(m.VisiblePos(3), 2);
    EXPECT_EQ(m.ColumnFromVisiblePos(1), 2);
    EXPECT_EQ(m.ColumnFromVisiblePos(3), -1);
    m.SetOrder({3, 1, 0, 2});
    // The order 3, 1, 0, 2 without the hidden column 1 is 3, 0, 2. Given as list columns, where 3
    // sits at position 2 and 2 at position 1, that makes 2, 0, 1.
    EXPECT_EQ(m.ListColumnOrder(), (QList<int>{2, 0, 1}));
}

TEST_F(ColumnModelTest, SetsTakenFromTheChoiceKeepImportantInsideStandard)
{
    CColumnModel m = load();
    m.SetHidden(0x2 | 0x8);  // shown 0 and 2
    m.ApplySetChoice(CColumnModel::SetChoice::AsStandard);
    // Columns 0 and 2 are 0x5. The important set, 0x3 before, is cut to what both have in common,
    // 0x1.
    EXPECT_EQ(m.Standard(), 0x5u);
    EXPECT_EQ(m.Important(), 0x1u);  // column 1 left the standard set
    m.SetHidden(0x0);
    m.ApplySetChoice(CColumnModel::SetChoice::AsImportant);
    EXPECT_EQ(m.Important(), 0xFu);
    // The other way round, a larger important set widens the standard set: all four columns are
    // shown, so both become 0xF.
    EXPECT_EQ(m.Standard(), 0xFu);
    m.ApplySetChoice(CColumnModel::SetChoice::ResetStandard);
    EXPECT_EQ(m.Standard(), 0x7u);
    CRegistry reg;
    // After the reset no standard set of the user's is left in the settings: the value reads as 0,
    // and the model is back at the built-in 0x7.
    EXPECT_EQ(reg.GetProfileInt(QStringLiteral("ViewTest"), QStringLiteral("StandardColumns"), 0), 0u);
    EXPECT_EQ(reg.GetProfileInt(QStringLiteral("ViewTest"), QStringLiteral("ImportantColumns"), 0), 0xFu);
}

TEST_F(ColumnModelTest, UnavailableColumnsStayHiddenAndFixed)
{
    CColumnModel::Definition d = fourColumns();
    d.all = 0xB;  // column 2 does not exist for this document
    CColumnModel m;
    m.SetSection(QStringLiteral("ViewTest"));
    m.Load(d);
    // The standard set 0x7 cut to the existing columns 0xB leaves 0x3. The missing column also
    // counts as fixed, so even SetHidden(0), which asks for every column, does not bring it up.
    EXPECT_EQ(m.Shown(), 0x3u);
    EXPECT_TRUE(m.Fixed() & 0x4);
    m.SetHidden(0);
    EXPECT_FALSE(m.IsShown(2));
}

// A withheld column (here 1, in both built-in sets) starts hidden under every set but all,
// is out of the sets, and can still be shown.
TEST_F(ColumnModelTest, AWithheldColumnStartsHiddenOutsideTheSetsAndCanBeShown)
{
    struct Case
    {
        int set;
        unsigned shown;
    };
    // Without column 1 the standard set 0x7 becomes 0x5 and the important set 0x3 becomes 0x1.
    // SetUser goes by the stored mask, 0xF without 0x6, and SetAll shows the column in spite of
    // its being withheld.
    for (const Case& c : {Case{SetStandard, 0x5}, Case{SetImportant, 0x1}, Case{SetUser, 0x9}, Case{SetAll, 0xF}}) {
        store("SpecColumnsCode", c.set);
        store("HiddenColumns", 0x6);  // the stored mask shows the column
        CColumnModel::Definition d = fourColumns();
        d.withheld = 0x2;
        CColumnModel m;
        m.SetSection(QStringLiteral("ViewTest"));
        m.Load(d);
        EXPECT_EQ(m.Shown(), c.shown) << c.set;
        for (unsigned set : {m.Standard(), m.Important(), m.DefaultStandard(), m.DefaultImportant()})
            EXPECT_FALSE(set & 0x2) << c.set;
        // This sets a withheld column apart from an unavailable one: it is not fixed, so clearing
        // its hidden bit shows it.
        EXPECT_FALSE(m.Fixed() & 0x2);
        m.SetHidden(m.Hidden() & ~0x2u);
        EXPECT_TRUE(m.IsShown(1)) << c.set;
    }
}

// --- Column chooser ------------------------------------------------------------

// Rows named by letters; group and block ids per row.
CColumnChooser chooser(const QList<QPair<int, int>>& groupsAndBlocks, unsigned fixed = 0, unsigned locked = 0,
                       QList<ColMask> links = {})
{
    QList<CColumnChooser::Column> columns;
    for (int c = 0; c < groupsAndBlocks.size(); ++c) {
        columns << CColumnChooser::Column{QString(QChar('A' + c)), c};
        // Only a row with a group or block gets a link here; it is added behind the links the
        // caller passed, which carry the ticking rules. A pair of zeros means a row on its own.
        if (groupsAndBlocks[c].first || groupsAndBlocks[c].second)
            links << ColMask{c, 0, 0, groupsAndBlocks[c].first, groupsAndBlocks[c].second};
    }
    CColumnChooser ch;
    ch.Fill(columns, 0, fixed, locked, links);
    return ch;
}

// Joins the titles in their present order, so that a whole arrangement can be compared as one word
// such as "BCA".
QString letters(const CColumnChooser& ch)
{
    QString s;
    for (const auto& r : ch.Rows())
        s += r.title;
    return s;
}

struct MoveCase
{
    const char* name;
    QList<QPair<int, int>> rows;  // (group, block) of A, B, C ...
    int row;
    // Because 1 and -1 stand for the two move buttons, a drag by a single row cannot be written as
    // a case; the drags below go two rows down.
    int step;  // -1 up, 1 down, else a drag to that many rows further
    const char* result;
    int selected;  // where the moved row ends
};

void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChooserMoveTest : public ::testing::TestWithParam<MoveCase>
{};

TEST_P(ChooserMoveTest, KeepsGroupsTogether)
{
    const MoveCase c = GetParam();
    CColumnChooser ch = chooser(c.rows);
    int at = -1;
    // All three moves return the row where the moved one has ended, which need not be its
    // neighbour: a plain row that passes a group of three goes from 0 to 3.
    if (c.step == -1)
        at = ch.MoveUp(c.row);
    else if (c.step == 1)
        at = ch.MoveDown(c.row);
    else
        at = ch.Drag(c.row, c.row + c.step);
    EXPECT_EQ(letters(ch), QString::fromLatin1(c.result)) << c.name;
    EXPECT_EQ(at, c.selected) << c.name;
    // Each row also carries its position, which must be numbered anew after a move to match its
    // place in the list.
    for (int i = 0; i < ch.Count(); ++i)
        EXPECT_EQ(ch.Rows()[i].position, i);
}

// Two cases traced: moving C up in A, B, C with B and C grouped puts the whole group before A,
// giving BCA with C at 1. Dragging A onto the middle of the group B, C, D does not split it; A
// lands behind D, at 3. Only rows that share a block change places inside their group.
INSTANTIATE_TEST_SUITE_P(
    Rules, ChooserMoveTest,
    ::testing::Values(
        MoveCase{"plain rows swap", {{0, 0}, {0, 0}, {0, 0}}, 2, -1, "ACB", 1},
        MoveCase{"first row of a group up takes the group along", {{0, 0}, {1, 0}, {1, 0}}, 1, -1, "BCA", 0},
        MoveCase{"last row of a group up takes the group along", {{0, 0}, {1, 0}, {1, 0}}, 2, -1, "BCA", 1},
        MoveCase{"grouped row down passes the next row", {{1, 0}, {1, 0}, {0, 0}, {0, 0}}, 0, 1, "CABD", 1},
        MoveCase{"a plain row passes a whole group", {{0, 0}, {1, 0}, {1, 0}, {1, 0}, {0, 0}}, 0, 1, "BCDAE", 3},
        MoveCase{"a group passes another group", {{1, 0}, {1, 0}, {2, 0}, {2, 0}}, 2, -1, "CDAB", 0},
        MoveCase{"rows of one block swap freely", {{1, 5}, {1, 5}, {1, 5}, {0, 0}}, 2, -1, "ACBD", 1},
        MoveCase{"a group at the top cannot go up", {{1, 0}, {1, 0}, {0, 0}}, 1, -1, "ABC", 1},
        MoveCase{"a drag into a group lands after it", {{0, 0}, {1, 0}, {1, 0}, {1, 0}}, 0, 2, "BCDA", 3},
        MoveCase{"a drag inside a block stays", {{0, 0}, {1, 7}, {1, 7}, {1, 7}}, 1, 2, "ACDB", 3},
        MoveCase{"a dragged grouped row brings its group", {{1, 0}, {1, 0}, {0, 0}, {0, 0}}, 1, 2, "CDAB", 3}));

TEST(ColumnChooser, FixedLockedAndLinkedColumns)
{
    // A fixed, B locked, C ticks D and E, unticking D unticks C.
    CColumnChooser ch =
        chooser({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0x1, 0x2, {{2, 0x18, 0, 0, 0}, {3, 0, 0x4, 0, 0}});
    ch.SetChecked(0, false);
    // The request to untick the fixed column is passed over, with no error.
    EXPECT_TRUE(ch.Rows()[0].checked);
    ch.SetChecked(1, false);
    ch.SetChecked(1, true);
    // A locked column can be unticked but not ticked again.
    EXPECT_FALSE(ch.Rows()[1].checked);
    ch.SetChecked(2, false);
    ch.SetChecked(3, false);
    ch.SetChecked(4, false);
    // Bits 1 to 4, B to E, are hidden; only the fixed A is left.
    EXPECT_EQ(ch.Hidden(0), 0x1Eu);
    ch.SetChecked(2, true);
    // Ticking C brought D and E along through its mask 0x18, so only the locked B remains hidden.
    EXPECT_EQ(ch.Hidden(0), 0x2u);
    ch.SetChecked(3, false);
    EXPECT_EQ(ch.Hidden(0), 0xEu);  // C went with D, E stays
    // A set: the fixed column stays, the locked one stays out.
    ch.ApplySet(0x2);
    // The set asks for B alone, yet B is locked and A is fixed, so the result is A shown and the
    // rest hidden.
    EXPECT_EQ(ch.Hidden(0), 0x1Eu);
}

TEST(ColumnChooser, WithoutLinksOnlyTheRowChangesAndNothingIsColoured)
{
    CColumnChooser ch = chooser({{0, 0}, {0, 0}, {0, 0}});
    // SetChecked returns the rows it changed; without links that is the row itself.
    EXPECT_EQ(ch.SetChecked(1, false), (QList<int>{1}));
    EXPECT_EQ(ch.GroupColors(), (QList<int>{-1, -1, -1}));
    CColumnChooser grouped = chooser({{1, 0}, {1, 0}, {0, 0}, {2, 0}, {3, 0}, {4, 0}});
    // Groups are coloured in the order they appear with three colours in turn, so the fourth group
    // has colour 0 again; -1 is a row without a group.
    EXPECT_EQ(grouped.GroupColors(), (QList<int>{0, 0, -1, 1, 2, 0}));
}

// --- Printing helpers ----------------------------------------------------------

struct FitCase
{
    const char* text;
    int width;  // ten units per character
    bool shortened;
    const char* result;
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.text << " in " << c.width;
}

class FitTextTest : public ::testing::TestWithParam<FitCase>
{};

TEST_P(FitTextTest, ShortensWithDotsAndAlwaysEnds)
{
    const FitCase c = GetParam();
    QString text = QString::fromLatin1(c.text);
    // The text is changed in place, and the result tells whether it was. The measure is passed in,
    // so the rule can be tested without fonts.
    EXPECT_EQ(listprint::FitTextToWidth(text, c.width, [](const QString& t) { return int(t.size()) * 10; }),
              c.shortened);
    EXPECT_EQ(text, QString::fromLatin1(c.result));
}

// The 18 letters measure 180 and just fit. At 90 there is room for nine characters, six letters
// and the dots. A negative width leaves the text as it is, while 0 shortens it. "..." is the least
// that can remain, even where it is wider than the room or longer than the text, as with "AB".
INSTANTIATE_TEST_SUITE_P(Widths, FitTextTest,
                         ::testing::Values(FitCase{"Kreismeisterschaft", 180, false, "Kreismeisterschaft"},
                                           FitCase{"Kreismeisterschaft", -1, false, "Kreismeisterschaft"},
                                           FitCase{"Kreismeisterschaft", 90, true, "Kreism..."},
                                           FitCase{"Kreismeisterschaft", 40, true, "K..."},
                                           // Narrower than "..." alone: no character is left.
                                           FitCase{"Kreismeisterschaft", 29, true, "..."},
                                           FitCase{"Kreismeisterschaft", 0, true, "..."},
                                           FitCase{"AB", 10, true, "..."}));

TEST(PrintLayout, MarginsAndPaperFollowTheOrientation)
{
    // The paper is passed with its long side first and turned for orientation 1. The printable
    // size is the page less the margin once in each direction: 2000 - 150 and 2870 - 100. In
    // landscape the two margins change places along with the sides.
    const auto portrait = listprint::CalcPrintLayout({2000, 2870}, 1, 2970, 2100);
    EXPECT_EQ(portrait.paper, (listprint::Size{2100, 2970}));
    EXPECT_EQ(portrait.margin, (listprint::Size{150, 100}));
    EXPECT_EQ(portrait.printable, (listprint::Size{1850, 2770}));
    const auto landscape = listprint::CalcPrintLayout({2870, 2000}, 2, 2970, 2100);
    EXPECT_EQ(landscape.paper, (listprint::Size{2970, 2100}));
    EXPECT_EQ(landscape.margin, (listprint::Size{100, 150}));
    EXPECT_EQ(landscape.printable, (listprint::Size{2770, 1850}));
    // Not given and wider than high: the page is taken upright.
    EXPECT_EQ(listprint::CalcPrintLayout({2870, 2000}, 0, 2970, 2100).page, (listprint::Size{2000, 2870}));
}

// The standard page header on a canvas whose letters are a tenth of the font's
// size wide and whose lines are half of it high: the date (17 letters of
// 7 pt: 119) and 20 between leave 861 of 1000 for the name in 12 pt.
TEST(PrintLayout, TheHeaderNeedsASecondLineOnlyWhenTheNameDoesNotFitBesideTheDate)
{
    const QString date = QStringLiteral("01.02.2026  10:00");
    struct Case
    {
        int letters;
        int width;
        int height;
    };
    const Case cases[] = {
        {71, 1000, 0},   // 852 fits
        {72, 1000, 60},  // 864 does not: a line of 12 pt
        {1, 138, 0},     // less than no room beside the date: the name is left as it is
        {1, 139, 60},    // no room: shortened, to "..." alone
        {0, 1000, 0},
    };
    // The widths 138 and 139 leave -1 and 0 beside the date and the gap, the same border between
    // leaving and shortening a text that FitTextToWidth keeps.
    for (const Case& c : cases) {
        zor::canvas::CRecordingCanvas canvas(0, 0);
        const QString name(c.letters, QLatin1Char('W'));
        EXPECT_EQ(listprint::HeaderNameHeight(canvas, name, date, c.width), c.height) << c.letters << " in " << c.width;
        EXPECT_TRUE(canvas.All().isEmpty()) << "measured, not drawn";
        // Measuring leaves the large font selected on the canvas, for an empty name as well.
        EXPECT_EQ(canvas.CurrentFont(), listprint::kLargePrintFont);
    }
}

TEST(PrintLayout, EachPrintFunctionHasItsKey)
{
    EXPECT_STREQ(listprint::PrintFunctionSetup(32870).key, "PrintDocuments");
    EXPECT_EQ(listprint::PrintFunctionSetup(33016).options, 0x145u);
    EXPECT_STREQ(listprint::PrintFunctionSetup(33344).key, "PrintEntryFees");
    // An id without an entry gives an empty key and no options. The key must not be null, because
    // STREQ tells a null pointer from an empty string.
    EXPECT_STREQ(listprint::PrintFunctionSetup(1).key, "");
    EXPECT_EQ(listprint::PrintFunctionSetup(1).options, 0u);
}

// --- The question for all records -------------------------------------------------

TEST(ForAllQuestion, AskedUntilTickedThenTheSameAnswer)
{
    struct Case
    {
        const char* name;
        QList<QPair<int, bool>> answers;  // per box shown
        QList<bool> applied;              // per record while not stopped
        int asked;
    };
    // In the first case the ticked box answers for the records after it: three are applied and one
    // box is shown. A ticked no and a cancel both end the run, and the record they were given for
    // still counts as not applied.
    const Case cases[] = {
        {"yes for all", {{IDYES, true}}, {true, true, true}, 1},
        {"no for all stops", {{IDNO, true}}, {false}, 1},
        {"one by one", {{IDYES, false}, {IDNO, false}, {IDYES, false}}, {true, false, true}, 3},
        {"cancel stops", {{IDYES, false}, {IDCANCEL, true}}, {true, false}, 2},
    };
    for (const Case& c : cases) {
        zortest::ScriptedUiPort ui;
        // Queues one answer for each box expected. The tick is copied into the callback, which
        // runs only after this loop has ended.
        for (const auto& a : c.answers)
            ui.AnswerDialog<MsgBoxRequest>(a.first, [forAll = a.second](MsgBoxRequest& r) { r.forAll = forAll; });
        CForAllQuestion q;
        q.Begin(3);
        // With several records there is a cancel button to leave the run; the second button, No,
        // is the default, so a hasty Enter applies nothing.
        EXPECT_EQ(q.Type(), MB_ICONQUESTION | MB_DEFBUTTON2 | MB_YESNOCANCEL);
        QList<bool> applied;
        // Stopped() is asked before each record, so the answer that stops the run is still added
        // to the list and no later record is.
        for (int record = 0; record < 3 && !q.Stopped(); ++record)
            applied << q.Ask(QStringLiteral("Löschen?"));
        EXPECT_EQ(applied, c.applied) << c.name;
        EXPECT_EQ(q.Asked(), c.asked) << c.name;
    }
    CForAllQuestion one;
    one.Begin(1);
    // For a single record there is nothing left to break off, so the cancel button is dropped.
    EXPECT_EQ(one.Type(), MB_ICONQUESTION | MB_DEFBUTTON2 | MB_YESNO);
}

}  // namespace
