// The rules of a line-up without a database: which positions must be
// filled, which duplicates are refused, whom a row's drop-down offers, what
// dragging a row does, and how typed names are checked.

#include "games/lineups/LineupLayout.h"
#include "games/lineups/LineupSide.h"

#include "stringids/lineups.h"
#include "support/ScriptedUiPort.h"

#include <gtest/gtest.h>

using namespace zor::lineups;

namespace {

// The women's singles are counted within the singles, not on top of them: Counts(3, 1, 1, 1) gives
// seven rows, three for singles, two for the double and two for the mixed pair.
PlayCounts Counts(int singles, int doubles, int mixed = 0, int women = 0, int womenDoubles = 0)
{
    PlayCounts c;
    c.singles = singles;
    c.doubles = doubles;
    c.mixed = mixed;
    c.womenSingles = women;
    c.womenDoubles = womenDoubles;
    return c;
}

// Gives the result as text so that a failed comparison prints words; "?" is returned for a value
// that no case names.
const char* Name(LineupCheck c)
{
    switch (c) {
    case LineupCheck::Valid: return "valid";
    case LineupCheck::Incomplete: return "incomplete";
    case LineupCheck::SinglesTwice: return "singles twice";
    case LineupCheck::DoublesTwice: return "doubles twice";
    case LineupCheck::MixedTwice: return "mixed twice";
    }
    return "?";
}

}  // namespace

// Each case builds its own layout from the counts and passes a complete line-up to Check, which
// reports one result even where several rules are broken.
TEST(LineupRules, CompletenessAndDuplicates)
{
    struct Case
    {
        const char* what;
        PlayCounts counts;
        // One player ID per row, 0 for an empty row: the singles first, then two rows for each
        // double, then two for each mixed pair. Counts(3, 1) with {1, 2, 0, 1, 3} is players 1 and
        // 2 in singles, the third position empty, and the double 1 with 3.
        std::vector<long> rows;
        // When true, empty doubles rows no longer make the line-up incomplete; the singles are
        // checked as before.
        bool noDoubles;
        LineupCheck expected;
    };
    // The required positions count from the top, so {1, 0, 3} in three singles is incomplete
    // although two are filled. Of 2, 3, 4 and 6 singles the first 2, 2, 3 and 4 must be filled; of
    // 1, 2 and 3 doubles the first 1, 1 and 2. Duplicates matter only within one section: a player
    // may stand in singles, doubles and mixed at once, but not in two pairs of the same kind.
    // Zeros never count as duplicates of each other.
    const Case cases[] = {
        {"2 players: both required", Counts(2, 1), {1, 0, 1, 2}, false, LineupCheck::Incomplete},
        {"2 players and the double", Counts(2, 1), {1, 2, 1, 2}, false, LineupCheck::Valid},
        {"3 players: 1 and 2 suffice", Counts(3, 1), {1, 2, 0, 1, 3}, false, LineupCheck::Valid},
        {"3 players: position 2 missing", Counts(3, 1), {1, 0, 3, 1, 3}, false, LineupCheck::Incomplete},
        {"4 players need three", Counts(4, 2), {1, 2, 0, 0, 1, 2, 3, 4}, false, LineupCheck::Incomplete},
        {"4 players, three and the first double", Counts(4, 2), {1, 2, 3, 0, 1, 2, 0, 0}, false, LineupCheck::Valid},
        {"4 players: the first double is required",
         Counts(4, 2),
         {1, 2, 3, 4, 0, 0, 3, 4},
         false,
         LineupCheck::Incomplete},
        {"6 players need four", Counts(6, 3), {1, 2, 3, 0, 0, 0, 1, 2, 3, 4, 0, 0}, false, LineupCheck::Incomplete},
        {"6 players: four and two doubles",
         Counts(6, 3),
         {1, 2, 3, 4, 0, 0, 1, 2, 3, 4, 0, 0},
         false,
         LineupCheck::Valid},
        {"3 players: every double required", Counts(3, 1), {1, 2, 3, 1, 0}, false, LineupCheck::Incomplete},
        {"one player twice in singles", Counts(3, 1), {1, 2, 1, 1, 2}, false, LineupCheck::SinglesTwice},
        {"empty singles positions are no duplicates",
         Counts(6, 3),
         {1, 2, 3, 4, 0, 0, 1, 2, 3, 4, 5, 6},
         false,
         LineupCheck::Valid},
        {"one person in both rows of a pair", Counts(4, 2), {1, 2, 3, 4, 1, 1, 3, 4}, false, LineupCheck::DoublesTwice},
        {"one person in two pairs", Counts(4, 2), {1, 2, 3, 4, 1, 2, 3, 1}, false, LineupCheck::DoublesTwice},
        {"singles players may play doubles", Counts(4, 2), {1, 2, 3, 4, 4, 3, 2, 1}, false, LineupCheck::Valid},
        {"singles duplicates come before incomplete doubles",
         Counts(4, 2),
         {1, 1, 3, 4, 0, 0, 0, 0},
         false,
         LineupCheck::SinglesTwice},
        {"without doubles an empty doubles section is valid",
         Counts(4, 2),
         {1, 2, 3, 4, 0, 0, 0, 0},
         true,
         LineupCheck::Valid},
        {"without doubles singles still count",
         Counts(4, 2),
         {1, 2, 2, 4, 0, 0, 0, 0},
         true,
         LineupCheck::SinglesTwice},
        {"every mixed pair is required", Counts(3, 1, 1, 1), {1, 2, 9, 1, 2, 1, 0}, false, LineupCheck::Incomplete},
        {"mixed with one person twice", Counts(3, 1, 1, 1), {1, 2, 9, 1, 2, 9, 9}, false, LineupCheck::MixedTwice},
        {"mixed complete", Counts(3, 1, 1, 1), {1, 2, 9, 1, 2, 1, 9}, false, LineupCheck::Valid},
        {"one person in two mixed pairs",
         Counts(3, 1, 2, 1),
         {1, 2, 9, 1, 2, 1, 9, 2, 9},
         false,
         LineupCheck::MixedTwice},
        {"two mixed pairs of four people", Counts(3, 1, 2, 1), {1, 2, 9, 1, 2, 1, 9, 2, 8}, false, LineupCheck::Valid},
    };
    for (const Case& c : cases) {
        const CLineupLayout layout(c.counts);
        // Compares the texts, not the pointers; a failure names the case and lets the remaining
        // ones run.
        EXPECT_STREQ(Name(layout.Check(c.rows, c.noDoubles)), Name(c.expected)) << c.what;
    }
}

TEST(LineupRules, RowLayoutAndCandidatesOfWomensPositions)
{
    // Play system 4: three singles (the third a woman's), one men's double, one mixed.
    const CLineupLayout layout(Counts(3, 1, 1, 1));
    // 3 + 2 * 1 + 2 * 1 rows. The test stops here on another count, because the cases below ask
    // for rows 0 to 6.
    ASSERT_EQ(layout.RowCount(), 7);
    struct Case
    {
        int row;
        Section section;
        // Counted from 1 within the section; both rows of a pair carry the same number.
        int number;
        // The rows, both ends included, whose players are left out of this row's drop-down. For
        // singles they cover only the rows of the same sex: 0 to 1 for the men, 2 alone for the
        // woman.
        int first, last;
        SexRule sex;
    };
    const Case cases[] = {
        {0, Section::Singles, 1, 0, 1, SexRule::MenOnly},   {1, Section::Singles, 2, 0, 1, SexRule::MenOnly},
        {2, Section::Singles, 3, 2, 2, SexRule::WomenOnly}, {3, Section::Doubles, 1, 3, 4, SexRule::MenOnly},
        {4, Section::Doubles, 1, 3, 4, SexRule::MenOnly},   {5, Section::Mixed, 1, 5, 6, SexRule::MenOnly},
        {6, Section::Mixed, 1, 5, 6, SexRule::WomenOnly},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout.SectionOf(c.row), c.section) << c.row;
        EXPECT_EQ(layout.NumberOf(c.row), c.number) << c.row;
        const CLineupLayout::CandidateRule rule = layout.Candidates(c.row);
        EXPECT_EQ(rule.first, c.first) << c.row;
        EXPECT_EQ(rule.last, c.last) << c.row;
        EXPECT_EQ(rule.sex, c.sex) << c.row;
    }
    // Without women's positions nobody is left out by sex.
    const CLineupLayout plain(Counts(4, 2));
    EXPECT_EQ(plain.Candidates(2).sex, SexRule::Any);
    // Row 5 belongs to the first pair, but the range covers both pairs, rows 4 to 7, since nobody
    // may play in two doubles.
    EXPECT_EQ(plain.Candidates(5).first, 4);
    EXPECT_EQ(plain.Candidates(5).last, 7);
}

TEST(LineupRules, DroppingRows)
{
    // Four singles, two doubles: rows 0-3 singles, 4-7 doubles.
    const CLineupLayout layout(Counts(4, 2));
    const std::vector<long> rows{1, 2, 3, 0, 1, 0, 0, 0};
    struct Case
    {
        const char* what;
        // Row indexes from 0 over the whole list, so with eight rows a target of 8 is already
        // outside.
        int source, target;
        DropAction expected;
    };
    // Within a section a drop exchanges the two rows, even if the target is empty. Across sections
    // it copies, and only onto an empty row and only if the player is not in that section yet:
    // player 2 may go from row 1 to row 5, player 1 may not, because row 4 holds him.
    const Case cases[] = {
        {"within singles the rows exchange", 0, 2, DropAction::Exchange},
        {"onto an empty row of the same section too", 1, 3, DropAction::Exchange},
        {"singles player onto an empty doubles row", 1, 5, DropAction::Copy},
        {"not onto a filled row of another section", 1, 4, DropAction::None},
        {"not when he stands in that section already", 0, 5, DropAction::None},
        {"an empty row cannot be dragged", 3, 0, DropAction::None},
        {"onto itself", 2, 2, DropAction::None},
        {"outside the list", 2, 8, DropAction::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layout.Drop(rows, c.source, c.target), c.expected) << c.what;

    // The layout only decides what a drop means; the side carries it out on its own rows.
    CLineupSide side;
    CTeamPlayers players;
    players.Set({{1, "Adam, A", true, "1500"}, {2, "Bauer, B", true, ""}, {3, "Clas, C", true, "1400"}});
    side.Setup(layout, players);
    side.SetRows(rows);
    // A copy: player 2 stays in singles row 1 and also appears in row 5.
    EXPECT_TRUE(side.Drop(1, 5));
    EXPECT_EQ(side.Rows(), (std::vector<long>{1, 2, 3, 0, 1, 2, 0, 0}));
    // Works on the result of the first drop: players 1 and 3 change places, and player 1's doubles
    // row 4 stays as it is.
    EXPECT_TRUE(side.Drop(0, 2));
    EXPECT_EQ(side.Rows(), (std::vector<long>{3, 2, 1, 0, 1, 2, 0, 0}));
    EXPECT_FALSE(side.Drop(3, 0));
}

TEST(LineupRules, TypedNamesAndDropDowns)
{
    zortest::ScriptedUiPort ui;
    // System 4: men Adam and Bauer and Clas, women Dora and Eva.
    CTeamPlayers players;
    players.Set({{1, "Adam, A (TTC)", true, "1600"},
                 {2, "Bauer, B (TTC)", true, "1500"},
                 {3, "Clas, C (TTC)", true, ""},
                 {4, "Dora, D (TTC)", false, "1450"},
                 {5, "Eva, E (TTC)", false, "1300"}});
    CLineupSide side;
    side.Setup(CLineupLayout(Counts(3, 1, 1, 1)), players);
    // Adam stands in the first singles row and in the first row of the double, Dora in the women's
    // singles; the mixed rows are empty.
    side.SetRows({1, 0, 4, 1, 0, 0, 0});

    struct Case
    {
        const char* what;
        int row;
        const char* text;
        CLineupSide::NameCheck expected;
    };
    // Adam is refused in row 4 because row 3, the other half of the same double, already holds
    // him. His singles row does not matter there, as mixed row 5 shows by accepting him.
    const Case cases[] = {
        {"empty is accepted", 1, "  ", CLineupSide::NameCheck::Accepted},
        {"a player of the team, case ignored", 1, "bauer, b (ttc)", CLineupSide::NameCheck::Accepted},
        {"nobody of the team", 1, "Zorn, Z", CLineupSide::NameCheck::Invalid},
        {"the name of another singles row", 1, "Adam, A (TTC)", CLineupSide::NameCheck::Twice},
        {"the same row's own name", 0, "Adam, A (TTC)", CLineupSide::NameCheck::Accepted},
        {"a singles player in the double", 4, "Adam, A (TTC)", CLineupSide::NameCheck::Twice},
        {"a singles player in the mixed", 5, "Adam, A (TTC)", CLineupSide::NameCheck::Accepted},
    };
    for (const Case& c : cases)
        EXPECT_EQ(side.CheckName(c.row, QString::fromUtf8(c.text)), c.expected) << c.what;

    // Unlike CheckName, AcceptName also tells the user why a name is refused, so each box is
    // announced before the call.
    ui.ExpectBox(zortest::Expect::Text(QStringLiteral("Ungültiger Name 'Zorn, Z'.")));
    EXPECT_FALSE(side.AcceptName(1, QStringLiteral("Zorn, Z")));
    ui.ExpectBox(zortest::Expect::Id(IDS_LINEUP_DOUBLES_TWICE));
    EXPECT_FALSE(side.AcceptName(4, QStringLiteral("Adam, A (TTC)")));

    // Keeps the order of the drop-down, so the comparisons below check the order as well as the
    // players.
    auto ids = [&](int row) {
        std::vector<long> out;
        for (const TeamPlayer& p : side.Candidates(row))
            out.push_back(p.id);
        return out;
    };
    EXPECT_EQ(ids(1), (std::vector<long>{2, 3})) << "men's singles: men not yet in the men's rows";
    // Dora is left out although row 2 is her own: a row's present player is not among its
    // candidates.
    EXPECT_EQ(ids(2), (std::vector<long>{5})) << "women's singles: the other woman";
    EXPECT_EQ(ids(4), (std::vector<long>{2, 3})) << "men's double";
    // Adam is offered despite his singles and doubles rows, because only rows 5 and 6 count here
    // and both are empty.
    EXPECT_EQ(ids(5), (std::vector<long>{1, 2, 3})) << "first mixed row: men";
    EXPECT_EQ(ids(6), (std::vector<long>{4, 5})) << "second mixed row: women";

    // Names read back; a person who left the team keeps his row until then.
    side.Set(1, 99);
    // ID 99 belongs to no player of the team, so the row has no name to show.
    EXPECT_EQ(side.NameOf(1), QString());
    EXPECT_EQ(side.TtrOf(0), QStringLiteral("1600"));
    EXPECT_EQ(side.TtrOf(3), QString()) << "no TTR in doubles rows";
    // Takes one name per row and replaces all rows: case is ignored, and an empty or unknown name
    // leaves 0. So 99 in row 1 and Adam in row 3 are gone afterwards, and "nobody" is dropped
    // without a message.
    side.ReadNames({QStringLiteral("adam, a (ttc)"), QString(), QStringLiteral("Dora, D (TTC)"), QString(), QString(),
                    QStringLiteral("nobody"), QString()});
    EXPECT_EQ(side.Rows(), (std::vector<long>{1, 0, 4, 0, 0, 0, 0}));
    ui.VerifyAllUsed();
}
