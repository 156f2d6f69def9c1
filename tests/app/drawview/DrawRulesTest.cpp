// The draw view's plain rules: which columns a stage shows, the sort keys of
// the entrant list, the key chosen by a column click, the field class by
// play mode and the enabling of the draw commands.

#include "drawview/DrawColumns.h"
#include "drawview/DrawCommands.h"
#include "drawview/EntrantSort.h"

#include "foundation/vocab/Kinds.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace zor::drawview;
using namespace zor::draw;

namespace {

// Pins the rules of the draw view that work on plain values, without a window or a document. One
// group of tests feeds StageShape values to CDrawColumnChoice and compares the kinds shown in the
// entrant and positions lists. Others run SortEntrants on hand-made rows, follow the sort key and
// direction through column clicks, and map play modes to field classes. The last derives the
// enabled commands from a CommandInputs value. Nearly all are tables of cases built by copying a
// base shape and changing a few members, so a change to a base reaches its copies too.
QSet<int> ShownKinds(const CDrawColumnChoice& c, int side)
{
    QSet<int> kinds;
    // The scan starts behind the name column, which is why COL_NAME appears in none of the
    // expected sets.
    for (int k = COL_REGION; k < COL_KIND_COUNT; ++k)
        if (c.IsShown(k, side))
            kinds.insert(k);
    return kinds;
}

TEST(DrawColumnRules, KindsShownPerStage)
{
    struct Case
    {
        const char* what;
        StageShape stage;
        QSet<int> entrants;
        QSet<int> positions;
    };
    // The default shape is an elimination first stage with TTR regarded; the shapes below state
    // just their differences from it.
    StageShape ko;
    StageShape groups;
    groups.playMode = PLAY_MODE_GROUPS;
    StageShape koNoTTR;
    koNoTTR.regardTTR = false;
    StageShape top;
    top.topPlayersQualified = true;
    StageShape follow;
    follow.followUp = true;
    // Copied from follow, so it stays a follow-up stage. Playing in groups then takes the seed
    // column away from both lists, while the elimination follow-up keeps it.
    StageShape followGroups = follow;
    followGroups.playMode = PLAY_MODE_GROUPS;
    StageShape followKoByPosition = follow;
    // Seeding mode 1 is what brings in the previous-position column; rank and group of the
    // previous stage are shown without it.
    followKoByPosition.seedingMode = 1;
    StageShape swissLater;
    swissLater.playMode = PLAY_MODE_SWISS;
    // Wins appear in round 3 but not in the round 1 cases below, since there is no earlier round
    // to count.
    swissLater.shownRound = 3;
    StageShape swissGroups;
    swissGroups.playMode = PLAY_MODE_SWISS;
    // For Swiss it is the next play mode that makes the stage a grouped one, and the group column
    // then joins the positions list alone.
    swissGroups.hasNextPlayMode = true;
    swissGroups.shownRound = 1;
    StageShape swissTakeOver = follow;
    swissTakeOver.playMode = PLAY_MODE_SWISS;
    swissTakeOver.takesOverResults = true;
    swissTakeOver.shownRound = 1;
    StageShape mini;
    // Shows the previous rank without followUp being set, and without the previous group that a
    // follow-up stage brings along.
    mini.miniAboveFirstLevel = true;

    const Case cases[] = {
        {"elimination", ko, {COL_TTR, COL_SEED}, {COL_TTR, COL_POSITION, COL_SEED}},
        {"groups", groups, {COL_TTR, COL_SEED}, {COL_TTR, COL_GROUP, COL_POSITION, COL_SEED}},
        {"without TTR", koNoTTR, {COL_SEED}, {COL_POSITION, COL_SEED}},
        {"top players", top, {COL_TTR, COL_TOP_PLAYER, COL_SEED}, {COL_TTR, COL_POSITION, COL_SEED}},
        {"follow-up elimination",
         follow,
         {COL_TTR, COL_PREV_RANK, COL_PREV_GROUP, COL_SEED},
         {COL_TTR, COL_POSITION, COL_PREV_RANK, COL_PREV_GROUP, COL_SEED}},
        {"follow-up groups",
         followGroups,
         {COL_TTR, COL_PREV_RANK, COL_PREV_GROUP},
         {COL_TTR, COL_GROUP, COL_POSITION, COL_PREV_RANK, COL_PREV_GROUP}},
        {"follow-up by group position",
         followKoByPosition,
         {COL_TTR, COL_PREV_RANK, COL_PREV_GROUP, COL_PREV_POSITION, COL_SEED},
         {COL_TTR, COL_POSITION, COL_PREV_RANK, COL_PREV_GROUP, COL_PREV_POSITION, COL_SEED}},
        {"Swiss round 3", swissLater, {COL_TTR, COL_WINS, COL_SEED}, {COL_TTR, COL_POSITION, COL_WINS, COL_SEED}},
        {"Swiss in groups", swissGroups, {COL_TTR, COL_SEED}, {COL_TTR, COL_GROUP, COL_POSITION, COL_SEED}},
        {"Swiss taking results over",
         swissTakeOver,
         {COL_TTR, COL_PREV_RANK, COL_PREV_GROUP},
         {COL_TTR, COL_POSITION, COL_PREV_RANK, COL_PREV_GROUP}},
        {"mini championship",
         mini,
         {COL_TTR, COL_PREV_RANK, COL_SEED},
         {COL_TTR, COL_POSITION, COL_PREV_RANK, COL_SEED}},
    };
    for (const Case& c : cases) {
        // The default constructor leaves region and district hidden, so the expected sets don't
        // list them; the next test passes 0 to have them shown.
        CDrawColumnChoice choice;
        // A stage loaded before leaves nothing behind.
        StageShape everything;
        everything.followUp = true;
        everything.playMode = PLAY_MODE_SWISS;
        everything.hasNextPlayMode = true;
        everything.shownRound = 2;
        choice.ApplyStage(everything);
        // ApplyStage must switch kinds off as well as on. Otherwise a column left over from the
        // Swiss follow-up shape would turn up in the plain elimination case, which expects just
        // TTR and seed among the entrants.
        choice.ApplyStage(c.stage);
        EXPECT_EQ(ShownKinds(choice, kEntrantList), c.entrants) << c.what;
        EXPECT_EQ(ShownKinds(choice, kPositionsList), c.positions) << c.what;
    }
}

TEST(DrawColumnRules, IndexesDisplayOrderAndTheAreaColumns)
{
    CDrawColumnChoice choice(0);  // region and district shown
    StageShape groups;
    groups.playMode = PLAY_MODE_GROUPS;
    choice.ApplyStage(groups);
    // Positions: name, region, district, TTR, group, position, seed.
    EXPECT_EQ(choice.GetColumnIndex(COL_NAME, kPositionsList), 0);
    // Indexes count the shown columns alone, so they shift whenever a kind before them is shown or
    // hidden. With region and district visible TTR sits at 3; without them it would be at 1.
    EXPECT_EQ(choice.GetColumnIndex(COL_REGION, kPositionsList), 1);
    EXPECT_EQ(choice.GetColumnIndex(COL_TTR, kPositionsList), 3);
    EXPECT_EQ(choice.GetColumnIndex(COL_GROUP, kPositionsList), 4);
    EXPECT_EQ(choice.GetColumnIndex(COL_SEED, kPositionsList), 6);
    // A hidden kind has no index and gives -1, which callers must not use as a column number.
    EXPECT_EQ(choice.GetColumnIndex(COL_WINS, kPositionsList), -1);
    // KindAt is the way back from index to kind: position is the sixth shown column of this stage,
    // index 5.
    EXPECT_EQ(choice.KindAt(5, kPositionsList), COL_POSITION);
    // Shown in the order group, position, name, region, district, seed, TTR.
    EXPECT_EQ(choice.DisplayOrder(kPositionsList), (QList<int>{4, 5, 0, 1, 2, 6, 3}));
    // A load leaves the user's area columns alone; an empty view hides the field's kinds.
    choice.ShowBoth(COL_DISTRICT, false);
    choice.ApplyStage(StageShape{});
    // One check looks at each list: ShowBoth changed the district for both sides, and the new
    // stage neither brought it back nor touched the region.
    EXPECT_TRUE(choice.IsShown(COL_REGION, kEntrantList));
    EXPECT_FALSE(choice.IsShown(COL_DISTRICT, kPositionsList));
    choice.HideFieldKinds();
    // Name and region are the two left: the district was switched off above, and the rest belong
    // to the field.
    EXPECT_EQ(choice.ShownCount(kPositionsList), 2);
}

// Builds a row with the texts the sort reads, indexed by column kind. Kinds not passed in stay
// empty, which is how the cases express "unseeded" or "no previous rank".
SortRow Row(const QString& name, std::initializer_list<std::pair<int, QString>> cells = {}, bool top = false)
{
    SortRow r;
    r.text[COL_NAME] = name;
    for (const auto& [kind, text] : cells)
        r.text[kind] = text;
    r.topPlayer = top;
    return r;
}

// Reduces the sorted rows to their names for the comparison. Names within a case must therefore
// differ, or two swapped rows would go unnoticed.
QStringList Names(const QList<SortRow>& rows)
{
    QStringList names;
    for (const SortRow& r : rows)
        names << r.text[COL_NAME];
    return names;
}

TEST(EntrantSortKeys, OrderByKey)
{
    struct Case
    {
        const char* what;
        int key;
        int direction;
        SortContext context;
        QList<SortRow> rows;
        QStringList expected;
    };
    SortContext first;
    SortContext grouped;
    // Groups stay ascending even when the direction is -1. The case has A in group 2 and B and C
    // in group 1, and descending names give C, B, then A.
    grouped.groupFirst = true;
    SortContext cities;
    // Takes the text after the last space as the city, so "DJK Köln" and "SV Köln" both give
    // "Köln". In the club case Aachen comes first, then Bonn, then Köln, where DJK stands before
    // SV; a pair counts by its first club, which puts Paar under Aachen.
    cities.city = [](const QString& club) { return club.section(u' ', -1); };
    SortContext followByTTR;
    // With the default seeding mode ties in the previous rank go to the higher TTR: C (rank 1,
    // 1600) stands before B (rank 1, 1400), and A follows in spite of 1900 because its rank is 2.
    followByTTR.followUp = true;
    SortContext followByPosition = followByTTR;
    // Mode 1 replaces TTR by the previous position as the second key. C with position 2 and TTR
    // 1100 comes before B with position 3 and TTR 1900.
    followByPosition.seedingMode = 1;
    SortContext followByGroup = followByTTR;
    // Mode 2 goes from the previous rank straight to the previous group: C (group 2, TTR 1200)
    // stands before A (group 3, TTR 1900), an order mode 0 would turn round.
    followByGroup.seedingMode = 2;
    SortContext miniLevel2;
    // The second level makes the previous rank a usable key without followUp. On a plain first
    // stage the same two rows keep their incoming order B, A; the previous-group key falls back to
    // names there instead.
    miniLevel2.miniLevel = 2;
    SortContext top;
    // Ticks count as a key while this is set. Without it the top-player key sorts by name, and a
    // ticked B lands behind an unticked A.
    top.topPlayersQualified = true;
    top.columnCount = 3;

    // Direction 1 is the natural order of a key, not always the ascending one: TTR and wins put
    // the highest value first. In the first case "Ärmel" has to stand between "Adam" and "berger",
    // which a comparison by character code would not give, as Ä lies behind b even in lower case.
    const Case cases[] = {
        {"name ignores case",
         kSortName,
         1,
         first,
         {Row("berger (TTC A)"), Row("Adam (TTC B)"), Row("Ärmel (TTC C)")},
         {"Adam (TTC B)", "Ärmel (TTC C)", "berger (TTC A)"}},
        {"name descending", kSortName, -1, first, {Row("A"), Row("C"), Row("B")}, {"C", "B", "A"}},
        {"club by city, then club, then name",
         kSortClub,
         1,
         cities,
         {Row("Zorn (SV Köln)"), Row("Abel (TTC Bonn)"), Row("Maier (DJK Köln)"), Row("Berg (DJK Köln)"),
          Row("Paar (TV Aachen / TTC Bonn)")},
         {"Paar (TV Aachen / TTC Bonn)", "Abel (TTC Bonn)", "Berg (DJK Köln)", "Maier (DJK Köln)", "Zorn (SV Köln)"}},
        {"TTR descending, then name",
         kSortTTR,
         1,
         first,
         {Row("B", {{COL_TTR, "1500"}}), Row("A", {{COL_TTR, "1500"}}), Row("C", {{COL_TTR, "1700"}})},
         {"C", "A", "B"}},
        {"seeding position first, the unseeded below",
         kSortSeed,
         1,
         first,
         {Row("A"), Row("B", {{COL_SEED, "2"}}), Row("C", {{COL_SEED, "1"}}), Row("D")},
         {"C", "B", "A", "D"}},
        {"seeding then previous rank and TTR",
         kSortSeed,
         1,
         followByTTR,
         {Row("A", {{COL_PREV_RANK, "2"}, {COL_TTR, "1900"}}), Row("B", {{COL_PREV_RANK, "1"}, {COL_TTR, "1400"}}),
          Row("C", {{COL_PREV_RANK, "1"}, {COL_TTR, "1600"}})},
         {"C", "B", "A"}},
        {"group first whatever the key",
         kSortName,
         -1,
         grouped,
         {Row("A", {{COL_GROUP, "2"}}), Row("B", {{COL_GROUP, "1"}}), Row("C", {{COL_GROUP, "1"}})},
         {"C", "B", "A"}},
        {"ticked top players first, then TTR",
         kSortTopPlayers,
         1,
         top,
         {Row("A", {{COL_TTR, "1800"}}), Row("B", {{COL_TTR, "1200"}}, true), Row("C", {{COL_TTR, "1600"}}, true)},
         {"C", "B", "A"}},
        {"top players without direct qualification sort by name",
         kSortTopPlayers,
         1,
         first,
         {Row("B", {}, true), Row("A")},
         {"A", "B"}},
        {"previous group on a first stage falls back to names",
         kSortPrevGroup,
         1,
         first,
         {Row("B", {{COL_PREV_GROUP, "1"}}), Row("A", {{COL_PREV_GROUP, "2"}})},
         {"A", "B"}},
        {"wins descending",
         kSortWins,
         1,
         first,
         {Row("A", {{COL_WINS, "1"}}), Row("B", {{COL_WINS, "3"}}), Row("C", {{COL_WINS, "2"}})},
         {"B", "C", "A"}},
        {"equal wins by seeding position, the unseeded below",
         kSortWins,
         1,
         first,
         {Row("A", {{COL_WINS, "2"}}), Row("B", {{COL_WINS, "2"}, {COL_SEED, "2"}}),
          Row("C", {{COL_WINS, "2"}, {COL_SEED, "1"}})},
         {"C", "B", "A"}},
        {"district, then club",
         kSortDistrict,
         1,
         cities,
         {Row("A (TTC Köln)", {{COL_DISTRICT, "Süd"}}), Row("B (TTC Bonn)", {{COL_DISTRICT, "Süd"}}),
          Row("C (TTC Aachen)", {{COL_DISTRICT, "Nord"}})},
         {"C (TTC Aachen)", "B (TTC Bonn)", "A (TTC Köln)"}},
        {"region, then district",
         kSortRegion,
         1,
         first,
         {Row("A", {{COL_REGION, "West"}, {COL_DISTRICT, "Süd"}}),
          Row("B", {{COL_REGION, "West"}, {COL_DISTRICT, "Nord"}}),
          Row("C", {{COL_REGION, "Ost"}, {COL_DISTRICT, "Süd"}})},
         {"C", "B", "A"}},
        {"seeding mode 2: previous rank, then previous group",
         kSortSeed,
         1,
         followByGroup,
         {Row("A", {{COL_PREV_RANK, "1"}, {COL_PREV_GROUP, "3"}, {COL_TTR, "1900"}}),
          Row("B", {{COL_PREV_RANK, "2"}, {COL_PREV_GROUP, "1"}}),
          Row("C", {{COL_PREV_RANK, "1"}, {COL_PREV_GROUP, "2"}, {COL_TTR, "1200"}})},
         {"C", "A", "B"}},
        {"previous rank, then TTR (mode 0), then previous group",
         kSortPrevRank,
         1,
         followByTTR,
         {Row("A", {{COL_PREV_RANK, "1"}, {COL_TTR, "1500"}, {COL_PREV_GROUP, "2"}}),
          Row("B", {{COL_PREV_RANK, "1"}, {COL_TTR, "1500"}, {COL_PREV_GROUP, "1"}}),
          Row("C", {{COL_PREV_RANK, "1"}, {COL_TTR, "1700"}, {COL_PREV_GROUP, "3"}}),
          Row("D", {{COL_PREV_RANK, "2"}, {COL_TTR, "2000"}})},
         {"C", "B", "A", "D"}},
        {"previous rank, then previous position (mode 1)",
         kSortPrevRank,
         1,
         followByPosition,
         {Row("A", {{COL_PREV_RANK, "2"}, {COL_PREV_POSITION, "1"}}),
          Row("B", {{COL_PREV_RANK, "1"}, {COL_PREV_POSITION, "3"}, {COL_TTR, "1900"}}),
          Row("C", {{COL_PREV_RANK, "1"}, {COL_PREV_POSITION, "2"}, {COL_TTR, "1100"}})},
         {"C", "B", "A"}},
        {"previous rank on a first stage leaves the order",
         kSortPrevRank,
         1,
         first,
         {Row("B", {{COL_PREV_RANK, "2"}}), Row("A", {{COL_PREV_RANK, "1"}})},
         {"B", "A"}},
        {"previous rank at the second mini-championship level",
         kSortPrevRank,
         1,
         miniLevel2,
         {Row("B", {{COL_PREV_RANK, "2"}}), Row("A", {{COL_PREV_RANK, "1"}})},
         {"A", "B"}},
        {"previous group, then previous rank",
         kSortPrevGroup,
         1,
         followByTTR,
         {Row("A", {{COL_PREV_GROUP, "2"}, {COL_PREV_RANK, "1"}}),
          Row("B", {{COL_PREV_GROUP, "1"}, {COL_PREV_RANK, "2"}}),
          Row("C", {{COL_PREV_GROUP, "1"}, {COL_PREV_RANK, "1"}})},
         {"C", "B", "A"}},
        {"previous position, then previous group",
         kSortPrevPosition,
         1,
         followByTTR,
         {Row("A", {{COL_PREV_POSITION, "2"}, {COL_PREV_GROUP, "1"}}),
          Row("B", {{COL_PREV_POSITION, "1"}, {COL_PREV_GROUP, "2"}}),
          Row("C", {{COL_PREV_POSITION, "1"}, {COL_PREV_GROUP, "1"}})},
         {"C", "B", "A"}},
    };
    for (const Case& c : cases) {
        // SortEntrants reorders the list it is given, so it works on a copy of the constant case.
        QList<SortRow> rows = c.rows;
        SortEntrants(rows, c.key, c.direction, c.context);
        EXPECT_EQ(Names(rows), c.expected) << c.what;
    }
}

TEST(EntrantSortKeys, ClubTextOfANameCell)
{
    EXPECT_EQ(ClubOfName(QStringLiteral("Maier, Hans (TTC Köln)")), QStringLiteral("TTC Köln"));
    // The names hold a " / " too, so the cut at the slash has to apply to the text inside the
    // brackets. For a pair the first club counts.
    EXPECT_EQ(ClubOfName(QStringLiteral("A / B (TTC Bonn / SV Köln)")), QStringLiteral("TTC Bonn"));
    // A name without brackets has no club. In Qt an empty string compares equal to a null one, so
    // either result passes.
    EXPECT_EQ(ClubOfName(QStringLiteral("Ohne Verein")), QString());
}

TEST(EntrantSortKeys, ColumnClicks)
{
    struct Case
    {
        int kind;
        int key, direction;
        int expectedKey, expectedDirection;
    };
    // A click on the column of the current key reverses the direction; a click on another sortable
    // column takes its key and starts again at 1, even from -1. Group and position have no key of
    // their own, so they keep the current key and reverse it.
    const Case cases[] = {
        {COL_NAME, kSortName, 1, kSortName, -1},
        {COL_NAME, kSortClub, 1, kSortClub, -1},  // club order reversed, not names
        {COL_NAME, kSortTTR, -1, kSortName, 1},
        {COL_TTR, kSortName, 1, kSortTTR, 1},
        {COL_TTR, kSortTTR, 1, kSortTTR, -1},
        {COL_REGION, kSortName, 1, kSortRegion, 1},
        {COL_DISTRICT, kSortName, 1, kSortDistrict, 1},
        {COL_SEED, kSortName, -1, kSortSeed, 1},
        {COL_TOP_PLAYER, kSortName, 1, kSortTopPlayers, 1},
        {COL_WINS, kSortName, 1, kSortWins, 1},
        {COL_PREV_RANK, kSortName, 1, kSortPrevRank, 1},
        {COL_GROUP, kSortTTR, 1, kSortTTR, -1},
        {COL_POSITION, kSortTTR, -1, kSortTTR, 1},
    };
    for (const Case& c : cases) {
        // Key and direction are read and overwritten by the call, hence the local copies.
        int key = c.key;
        int direction = c.direction;
        ChooseKeyByColumn(c.kind, key, direction);
        EXPECT_EQ(key, c.expectedKey) << "kind " << c.kind;
        EXPECT_EQ(direction, c.expectedDirection) << "kind " << c.kind;
    }
}

TEST(DrawFieldChoice, FieldClassByPlayMode)
{
    EXPECT_EQ(FieldClassFor(PLAY_MODE_KO, true), FieldClass::Ko);
    // The bare mode 7 ends up as elimination too, without a class of its own.
    EXPECT_EQ(FieldClassFor(7, false), FieldClass::Ko);
    EXPECT_EQ(FieldClassFor(PLAY_MODE_GROUPS, false), FieldClass::Groups);
    EXPECT_EQ(FieldClassFor(PLAY_MODE_DOUBLE_KO, true), FieldClass::DoubleKo);
    // For Swiss the second argument decides: false gives Swiss, true gives SwissGroups.
    // Elimination and double elimination keep their class when it is true.
    EXPECT_EQ(FieldClassFor(PLAY_MODE_SWISS, false), FieldClass::Swiss);
    EXPECT_EQ(FieldClassFor(PLAY_MODE_SWISS, true), FieldClass::SwissGroups);
    EXPECT_TRUE(IsGroupFieldClass(FieldClass::SwissGroups));
    EXPECT_FALSE(IsGroupFieldClass(FieldClass::Swiss));
}

TEST(DrawCommandTable, EnabledCommands)
{
    struct Case
    {
        const char* what;
        CommandInputs in;
        bool start, takeOver, remove, roundCount;
    };
    CommandInputs loaded;
    loaded.hasField = true;
    loaded.entrantRows = true;
    loaded.positionRows = true;
    loaded.hasParticipants = true;
    // After the draw no entrants are left to place and the draw is no longer empty: start goes
    // off, remove comes on, and take-over stays available.
    CommandInputs drawn = loaded;
    drawn.entrantRows = false;
    drawn.drawEmpty = false;
    CommandInputs stepDialog = loaded;
    stepDialog.commandsEnabled = false;
    CommandInputs none;
    CommandInputs swissAhead = loaded;
    // Round 3 is shown while round 2 is current, so starting and taking over are refused although
    // entrants are waiting. The round count stays available, as in the other Swiss cases.
    swissAhead.field = FieldClass::Swiss;
    swissAhead.shownRound = 3;
    swissAhead.currentRound = 2;
    CommandInputs swissPast = drawn;
    swissPast.field = FieldClass::Swiss;
    // The reverse situation: an earlier round that has already been drawn can be neither taken
    // over nor removed.
    swissPast.shownRound = 2;
    swissPast.currentRound = 3;
    CommandInputs swissFilled = drawn;
    swissFilled.field = FieldClass::Swiss;
    // With the shown, current and field round all at 2, the commands match those of an ordinary
    // drawn stage, plus the round count.
    swissFilled.shownRound = swissFilled.currentRound = swissFilled.fieldRound = 2;
    CommandInputs swissGroupRound1 = loaded;
    swissGroupRound1.field = FieldClass::SwissGroups;
    // A single group in round 1 blocks start and take-over, although the rows are the same as in
    // the open case.
    swissGroupRound1.groupIndex = 1;
    swissGroupRound1.shownRound = swissGroupRound1.currentRound = 1;

    const Case cases[] = {
        {"nothing loaded", none, false, false, false, false},
        {"entrants open", loaded, true, true, false, false},
        {"drawn", drawn, false, true, true, false},
        {"step dialog open", stepDialog, false, false, false, false},
        {"Swiss round after the current", swissAhead, false, false, false, true},
        {"Swiss past round", swissPast, false, false, false, true},
        {"Swiss filled later round", swissFilled, false, true, true, true},
        {"Swiss group in round 1", swissGroupRound1, false, false, false, true},
    };
    for (const Case& c : cases) {
        const CommandState st = EnabledCommands(c.in);
        EXPECT_EQ(st.start, c.start) << c.what;
        EXPECT_EQ(st.takeOver, c.takeOver) << c.what;
        EXPECT_EQ(st.remove, c.remove) << c.what;
        EXPECT_EQ(st.roundCount, c.roundCount) << c.what;
    }
    // Refresh has no column in the table, so it is checked here: on with a loaded field, off with
    // nothing loaded.
    EXPECT_TRUE(EnabledCommands(drawn).refresh);
    EXPECT_FALSE(EnabledCommands(none).refresh);
}

}  // namespace
