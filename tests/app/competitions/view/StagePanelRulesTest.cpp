// The stage panel's rules without a file: what is shown and enabled per
// play mode, the record <-> panel translation, the reactions of the
// controls, and when a change needs the draw again.

#include "competitions/view/StagePanelRules.h"

#include "foundation/vocab/Kinds.h"
#include "support/TextLiteral.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace compview::stage;

namespace {

using zortest::u;

// QSet's range constructor drops duplicates, so an id listed twice in a table row counts once.
QSet<int> panelIds(std::initializer_list<int> list)
{
    return QSet<int>(list.begin(), list.end());
}

// QSet has no fixed iteration order, so the ids are sorted before they are joined: {7, 3} and {3,
// 7} both give "3 7 ". Comparing these strings instead of the sets makes a failed expectation
// print the ids of both sides in the same order, as numbers.
std::string idNames(const QSet<int>& set)
{
    QList<int> sorted(set.begin(), set.end());
    std::sort(sorted.begin(), sorted.end());
    std::string s;
    for (int id : sorted)
        s += std::to_string(id) + " ";
    return s;
}

// The defaults describe a plain stage: no group count and three winning sets in both stages.
// Whether sets and nextSets are equal matters to the tests, because unequal values take away the
// deviation choice of a second knockout stage. Fields not set here keep the defaults of Record.
Record stageRecord(int mode, std::optional<int> next, std::optional<int> groups = std::nullopt, int sets = 3,
                   std::optional<int> nextSets = 3)
{
    Record r;
    r.playMode = mode;
    r.nextPlayMode = next;
    r.groupCnt = groups;
    r.winSets = sets;
    r.nextWinSets = nextSets;
    return r;
}

// An empty optional with a concrete type, usable as an argument, in a table row and in EXPECT_EQ.
// Choice::Of(kNoValue) means that an entry without a value is selected, such as "Standard";
// Choice::None() means that no entry is selected at all. The tests keep these two apart.
constexpr std::optional<int> kNoValue = std::nullopt;

// Each row pairs a record and a context with the complete set of visible controls, so a control
// too many fails just like a missing one. Neighbouring rows mostly differ in one input: "groups,
// knockout" with 3 and 3 sets shows IDC_SP_DEV_FROM, with 3 and 4 sets it does not. A single group
// shows nothing, whichever follow-up is stored.
TEST(StagePanelRules, ShowsTheControlsOfEachPlayMode)
{
    Record devKo = stageRecord(PLAY_MODE_KO, kNoValue);
    // A stored deviation is what brings up IDC_SP_DEV_COUNT beside the round list; the plain
    // knockout row shows the list alone.
    devKo.devFrom = 2;
    devKo.devCnt = 4;
    // This context and the next one each change one default, and each is enough to hide
    // IDC_SP_TOP_QUALIFIED for groups followed by a knockout.
    Context team;
    team.individual = false;
    Context followUp;
    followUp.isFollowUpOfOther = true;
    struct Case
    {
        const char* what;
        Record record;
        Context context;
        QSet<int> shown;
    } cases[] = {
        {"knockout",
         stageRecord(PLAY_MODE_KO, kNoValue),
         {},
         panelIds({IDC_SP_PLACEMENT_LABEL, IDC_SP_PLACEMENT, IDC_SP_DEV_LABEL, IDC_SP_DEV_FROM})},
        {"knockout with deviating sets",
         devKo,
         {},
         panelIds({IDC_SP_PLACEMENT_LABEL, IDC_SP_PLACEMENT, IDC_SP_DEV_LABEL, IDC_SP_DEV_FROM, IDC_SP_DEV_COUNT})},
        {"double knockout",
         stageRecord(PLAY_MODE_DOUBLE_KO, kNoValue),
         {},
         panelIds({IDC_SP_PLACEMENT_LABEL, IDC_SP_PLACEMENT})},
        {"one group", stageRecord(PLAY_MODE_GROUPS, PLAY_MODE_KO, 1), {}, {}},
        {"groups, knockout",
         stageRecord(PLAY_MODE_GROUPS, PLAY_MODE_KO, 4),
         {},
         panelIds({IDC_SP_FOLLOW_UP_LABEL, IDC_SP_FOLLOW_UP, IDC_SP_SETS_LABEL, IDC_SP_NEXT_SETS, IDC_SP_LOOSER_ROUNDS,
                   IDC_SP_DEV_FROM, IDC_SP_NEXT_PLACEMENT_LABEL, IDC_SP_NEXT_PLACEMENT, IDC_SP_TOP_QUALIFIED})},
        {"groups, knockout with other sets",
         stageRecord(PLAY_MODE_GROUPS, PLAY_MODE_KO, 4, 3, 4),
         {},
         panelIds({IDC_SP_FOLLOW_UP_LABEL, IDC_SP_FOLLOW_UP, IDC_SP_SETS_LABEL, IDC_SP_NEXT_SETS, IDC_SP_LOOSER_ROUNDS,
                   IDC_SP_NEXT_PLACEMENT_LABEL, IDC_SP_NEXT_PLACEMENT, IDC_SP_TOP_QUALIFIED})},
        {"groups, knockout, team", stageRecord(PLAY_MODE_GROUPS, PLAY_MODE_KO, 4), team,
         panelIds({IDC_SP_FOLLOW_UP_LABEL, IDC_SP_FOLLOW_UP, IDC_SP_SETS_LABEL, IDC_SP_NEXT_SETS, IDC_SP_LOOSER_ROUNDS,
                   IDC_SP_DEV_FROM, IDC_SP_NEXT_PLACEMENT_LABEL, IDC_SP_NEXT_PLACEMENT})},
        {"groups, knockout, itself a follow-up", stageRecord(PLAY_MODE_GROUPS, PLAY_MODE_KO, 4), followUp,
         panelIds({IDC_SP_FOLLOW_UP_LABEL, IDC_SP_FOLLOW_UP, IDC_SP_SETS_LABEL, IDC_SP_NEXT_SETS, IDC_SP_LOOSER_ROUNDS,
                   IDC_SP_DEV_FROM, IDC_SP_NEXT_PLACEMENT_LABEL, IDC_SP_NEXT_PLACEMENT})},
        {"groups, groups",
         stageRecord(PLAY_MODE_GROUPS, PLAY_MODE_GROUPS, 4),
         {},
         panelIds({IDC_SP_FOLLOW_UP_LABEL, IDC_SP_FOLLOW_UP, IDC_SP_SETS_LABEL, IDC_SP_NEXT_SETS, IDC_SP_LOOSER_ROUNDS,
                   IDC_SP_TAKE_OVER})},
        {"groups, double knockout",
         stageRecord(PLAY_MODE_GROUPS, PLAY_MODE_DOUBLE_KO, 4),
         {},
         panelIds({IDC_SP_FOLLOW_UP_LABEL, IDC_SP_FOLLOW_UP, IDC_SP_SETS_LABEL, IDC_SP_NEXT_SETS, IDC_SP_LOOSER_ROUNDS,
                   IDC_SP_NEXT_PLACEMENT_LABEL, IDC_SP_NEXT_PLACEMENT})},
        {"groups, Swiss",
         stageRecord(PLAY_MODE_GROUPS, PLAY_MODE_SWISS, 4),
         {},
         panelIds({IDC_SP_FOLLOW_UP_LABEL, IDC_SP_FOLLOW_UP, IDC_SP_SETS_LABEL, IDC_SP_NEXT_SETS, IDC_SP_LOOSER_ROUNDS,
                   IDC_SP_TAKE_OVER})},
        {"Swiss alone",
         stageRecord(PLAY_MODE_SWISS, kNoValue),
         {},
         panelIds({IDC_SP_FOLLOW_UP_LABEL, IDC_SP_FOLLOW_UP})},
        {"Swiss, knockout",
         stageRecord(PLAY_MODE_SWISS, PLAY_MODE_KO, 2),
         {},
         panelIds({IDC_SP_FOLLOW_UP_LABEL, IDC_SP_FOLLOW_UP, IDC_SP_SETS_LABEL, IDC_SP_NEXT_SETS, IDC_SP_LOOSER_ROUNDS,
                   IDC_SP_DEV_FROM, IDC_SP_NEXT_PLACEMENT_LABEL, IDC_SP_NEXT_PLACEMENT})},
        {"Swiss, Swiss",
         stageRecord(PLAY_MODE_SWISS, PLAY_MODE_SWISS, 2),
         {},
         panelIds(
             {IDC_SP_FOLLOW_UP_LABEL, IDC_SP_FOLLOW_UP, IDC_SP_SETS_LABEL, IDC_SP_NEXT_SETS, IDC_SP_LOOSER_ROUNDS})},
        {"Swiss in one group", stageRecord(PLAY_MODE_SWISS, PLAY_MODE_KO, 1), {}, {}},
    };
    for (Case& c : cases) {
        Panel p = Load(c.record);
        const Layout l = Arrange(c.record, p, c.context);
        EXPECT_EQ(idNames(l.shown), idNames(c.shown)) << c.what;
        // The contexts here leave followUpFree and loserFree at their defaults, which must not
        // disable anything.
        EXPECT_TRUE(l.disabled.isEmpty()) << c.what;
    }
}

// Disabling is checked apart from visibility: the expected sets hold controls that the same record
// does not show, such as IDC_SP_TAKE_OVER for groups followed by a knockout.
TEST(StagePanelRules, StartedFollowUpsAndLoserCompetitionsDisableTheirControls)
{
    // The loser rounds box is left out because a started follow-up alone does not lock it. A
    // started loser competition locks it and all of these as well, even while followUpFree is
    // still true.
    const QSet<int> followUpControls =
        panelIds({IDC_SP_FOLLOW_UP_LABEL, IDC_SP_FOLLOW_UP, IDC_SP_SETS_LABEL, IDC_SP_NEXT_SETS,
                  IDC_SP_NEXT_PLACEMENT_LABEL, IDC_SP_NEXT_PLACEMENT, IDC_SP_TAKE_OVER});
    struct Case
    {
        const char* what;
        Record record;
        // True means not started yet, so a row with false is the one that expects disabled
        // controls.
        bool followUpFree, loserFree;
        QSet<int> disabled;
    } cases[] = {
        {"nothing started", stageRecord(PLAY_MODE_GROUPS, PLAY_MODE_KO, 4), true, true, {}},
        {"follow-up started", stageRecord(PLAY_MODE_GROUPS, PLAY_MODE_KO, 4), false, true, followUpControls},
        {"loser competition started", stageRecord(PLAY_MODE_GROUPS, PLAY_MODE_KO, 4), true, false,
         followUpControls + panelIds({IDC_SP_LOOSER_ROUNDS})},
        {"Swiss follow-up started", stageRecord(PLAY_MODE_SWISS, PLAY_MODE_KO, 2), false, true, followUpControls},
        // A knockout competition has no second stage to protect.
        {"knockout", stageRecord(PLAY_MODE_KO, kNoValue), false, false, {}},
    };
    for (Case& c : cases) {
        Context context;
        context.followUpFree = c.followUpFree;
        context.loserFree = c.loserFree;
        Panel p = Load(c.record);
        EXPECT_EQ(idNames(Arrange(c.record, p, context).disabled), idNames(c.disabled)) << c.what;
    }
    // The top players' box only while the competition has not started; the
    // follow-up list of a later Swiss stage never.
    Record started = stageRecord(PLAY_MODE_GROUPS, PLAY_MODE_KO, 4);
    // Both context flags stay at their defaults from here on, so the disabled control comes from
    // the record alone: its status here, its tourneyStage below.
    started.status = COMP_STATUS_STARTED;
    Panel p = Load(started);
    EXPECT_EQ(idNames(Arrange(started, p, {}).disabled), idNames(panelIds({IDC_SP_TOP_QUALIFIED})));
    Record later = stageRecord(PLAY_MODE_SWISS, PLAY_MODE_KO, 2);
    later.tourneyStage = 2;
    // The panel is loaded again so that it matches the record handed to Arrange with it.
    p = Load(later);
    EXPECT_EQ(idNames(Arrange(later, p, {}).disabled), idNames(panelIds({IDC_SP_FOLLOW_UP})));
}

TEST(StagePanelRules, ListsOfferTheEntriesOfThePlayMode)
{
    // Flattens a list to "text=value" pairs, with "null" for an entry without a value, so one
    // comparison covers the texts, the stored values and their order.
    auto texts = [](const std::vector<Entry>& entries) {
        QStringList t;
        for (const Entry& e : entries)
            t << e.text + u("=") + (e.value ? QString::number(*e.value) : u("null"));
        return t.join(u(", "));
    };
    // Only the Swiss list has an entry without a value, since a Swiss stage may stand alone.
    EXPECT_EQ(texts(FollowUpEntries(PLAY_MODE_SWISS)), u("Nein=null, KO=0, Doppel-KO=2, Schweizer=3"));
    EXPECT_EQ(texts(FollowUpEntries(PLAY_MODE_GROUPS)), u("KO=0, Gruppen=1, Doppel-KO=2, Schweizer=3"));
    EXPECT_EQ(texts(FollowUpEntries(PLAY_MODE_KO)), u("KO=0, Doppel-KO=2, Schweizer=3"));
    EXPECT_EQ(texts(PlacementEntries(PLAY_MODE_KO)),
              u("Keine=null, 3. Platz=0, 3.-8. Platz=1, Alle Plätze=2, Trostrunde=3, 3.+Trostrunde=4"));
    // The value 1 is shared with the knockout list but covers a different range there. The double
    // knockout range starts at fifth place, which is why it must not set the third place flag.
    EXPECT_EQ(texts(PlacementEntries(PLAY_MODE_DOUBLE_KO)), u("Keine=null, 5.-8. Platz=1"));
    EXPECT_TRUE(PlacementEntries(PLAY_MODE_GROUPS).empty());
    // The values are single bits that double with each earlier round, from 1 for the final to 8
    // for the round of the last sixteen.
    EXPECT_EQ(texts(DeviationEntries()),
              u("Standard=null, Nur im Finale:=1, Ab Halbfinale:=2, Ab Viertelfinale:=4, Ab Achtelfinale:=8"));
}

TEST(StagePanelRules, PlacementDecidesTheThirdPlace)
{
    struct Case
    {
        int mode;
        std::optional<int> value;
        bool third;
    } cases[] = {
        {PLAY_MODE_KO, kNoValue, false},           {PLAY_MODE_KO, kPlaceThird, true},
        {PLAY_MODE_KO, kPlaceRange, true},         {PLAY_MODE_KO, kPlaceAll, true},
        {PLAY_MODE_KO, kPlaceConsolation, false},  {PLAY_MODE_KO, kPlaceThirdConsolation, true},
        {PLAY_MODE_DOUBLE_KO, kPlaceRange, false},
    };
    for (const Case& c : cases) {
        // match3rd is not set here, so a true in the written record can only have been derived
        // from the placement value.
        Record r = stageRecord(c.mode, kNoValue);
        r.matchesForRanks = c.value;
        const Record written = Apply(Load(r), r);
        // An empty placement is printed as -1 in the failure message.
        EXPECT_EQ(written.match3rd, c.third) << c.mode << " " << c.value.value_or(-1);
        EXPECT_EQ(written.matchesForRanks, c.value);
    }
    // A second knockout stage the same way; no second stage, no third place.
    Record groups = stageRecord(PLAY_MODE_GROUPS, PLAY_MODE_KO, 4);
    groups.nextMatchesForRanks = kPlaceAll;
    EXPECT_TRUE(Apply(Load(groups), groups).nextMatch3rd);
    // The placement value of the knockout is still in the record at this point. Writing has to
    // drop it along with the flag, or a group stage would keep a placement it has no list for.
    groups.nextPlayMode = PLAY_MODE_GROUPS;
    EXPECT_FALSE(Apply(Load(groups), groups).nextMatch3rd);
    EXPECT_EQ(Apply(Load(groups), groups).nextMatchesForRanks, kNoValue);
}

TEST(StagePanelRules, RecordAndPanelTranslate)
{
    // A third place stored without its placement value reads as "3. Platz".
    Record old = stageRecord(PLAY_MODE_KO, kNoValue);
    old.match3rd = true;
    EXPECT_TRUE(ConvertThirdPlace(old));
    EXPECT_EQ(old.matchesForRanks, kPlaceThird);
    // The first call filled in the placement value, so a second one finds nothing to convert and
    // reports false. The conversion can be repeated without harm.
    EXPECT_FALSE(ConvertThirdPlace(old));

    // "Nein" of a Swiss stage: no second stage and no group count; the sets fall back to 3.
    Record swiss = stageRecord(PLAY_MODE_SWISS, PLAY_MODE_KO, 2, 3, 4);
    Panel p = Load(swiss);
    // The order is that of the user's action: the new choice goes into the panel first, then the
    // reaction adjusts the dependent fields. The panel's sets become empty, and only Apply puts
    // the default into the record.
    p.followUp = Choice::Of(kNoValue);
    FollowUpChanged(p, swiss);
    EXPECT_EQ(p.nextSets, kNoValue);
    const Record none = Apply(p, swiss);
    EXPECT_EQ(none.nextPlayMode, kNoValue);
    EXPECT_EQ(none.groupCnt, kNoValue);
    EXPECT_EQ(none.nextWinSets, kDefaultNextSets);
    Panel shown = p;
    EXPECT_EQ(idNames(Arrange(none, shown, {}).shown), idNames(panelIds({IDC_SP_FOLLOW_UP_LABEL, IDC_SP_FOLLOW_UP})));

    // The deviation list shows the highest round bit; "Standard" or nothing.
    struct Case
    {
        Record record;
        Choice dev;
    } cases[] = {
        {[] {
             Record r = stageRecord(PLAY_MODE_KO, kNoValue);
             // 6 is 4 + 2, so two round bits are set and the higher one, 4, is the entry to
             // select.
             r.devFrom = 6;
             r.devCnt = 4;
             return r;
         }(),
         Choice::Of(4)},
        {stageRecord(PLAY_MODE_KO, kNoValue, kNoValue, 3, 4), Choice::Of(kNoValue)},
        {stageRecord(PLAY_MODE_GROUPS, PLAY_MODE_KO, 4, 3, 4), Choice::None()},
        {stageRecord(PLAY_MODE_GROUPS, PLAY_MODE_KO, 4, 3, 3), Choice::Of(kNoValue)},
    };
    // Sets of 3 and 4 give "Standard" in a plain knockout, which has no second stage to compare
    // with, but no selection at all when a knockout follows groups.
    for (const Case& c : cases)
        EXPECT_EQ(Load(c.record).devFrom, c.dev) << c.record.playMode;
    // Every loaded field comes back unchanged.
    Record full = stageRecord(PLAY_MODE_GROUPS, PLAY_MODE_KO, 4, 3, 3);
    full.devFrom = 2;
    full.devCnt = 4;
    full.nextMatchesForRanks = kPlaceRange;
    full.nextMatch3rd = true;
    full.looserRounds = true;
    full.topQualified = true;
    EXPECT_EQ(Apply(Load(full), full), full);
}

TEST(StagePanelRules, ControlsReactBeforeTheyAreStored)
{
    // Groups following groups take the results over and play loser rounds.
    Record groups = stageRecord(PLAY_MODE_GROUPS, PLAY_MODE_KO, 4);
    // Set beforehand so that the reaction has something to clear.
    groups.topQualified = true;
    Panel p = Load(groups);
    p.followUp = Choice::Of(PLAY_MODE_GROUPS);
    FollowUpChanged(p, groups);
    EXPECT_TRUE(p.takeOver);
    EXPECT_TRUE(p.looserRounds);
    EXPECT_FALSE(p.topQualified);
    EXPECT_EQ(p.nextPlacement, Choice::None());
    // The same panel goes on from the group choice, so takeOver is true at this point and the
    // check shows that it is reset.
    p.followUp = Choice::Of(PLAY_MODE_DOUBLE_KO);
    FollowUpChanged(p, groups);
    EXPECT_FALSE(p.takeOver);
    EXPECT_EQ(p.nextPlacement, Choice::Of(kNoValue)) << "the double knockout list, first entry";

    // Second-stage sets other than the first stage's: no deviation.
    Record ko = stageRecord(PLAY_MODE_GROUPS, PLAY_MODE_KO, 4, 3, 3);
    ko.devFrom = 2;
    ko.devCnt = 4;
    p = Load(ko);
    // 4 sets against the first stage's 3 clear the stored deviation of round 2 with 4 sets. The
    // result is no selection, not "Standard", the same as loading a record with such sets.
    p.nextSets = 4;
    NextSetsChanged(p, ko);
    EXPECT_EQ(p.devFrom, Choice::None());
    EXPECT_EQ(p.devCnt, kNoValue);

    // A deviating round chosen presets the sets: the first stage's in knockout, the second's otherwise.
    Record plain = stageRecord(PLAY_MODE_KO, kNoValue, kNoValue, 2);
    p = Load(plain);
    p.devFrom = Choice::Of(1);
    DevFromChanged(p, plain);
    EXPECT_EQ(p.devCnt, 2);
    // Loaded afresh because the checks above emptied the deviation. Choosing "Standard" must then
    // remove the stored count of 4.
    p = Load(ko);
    p.devFrom = Choice::Of(kNoValue);
    DevFromChanged(p, ko);
    EXPECT_EQ(p.devCnt, kNoValue);
    Record swiss = stageRecord(PLAY_MODE_SWISS, PLAY_MODE_KO, 2, 3, 4);
    p = Load(swiss);
    p.devFrom = Choice::Of(8);
    DevFromChanged(p, swiss);
    EXPECT_EQ(p.devCnt, 4);
}

// Switching between no placement and third place keeps the draw even after the start. Other
// changes need a new one once the competition is started or finished; before the start, or with
// the same choice on both sides, none is needed.
TEST(StagePanelRules, OnlyPlacementChangesBeyondTheThirdPlaceNeedTheDraw)
{
    struct Case
    {
        int status;
        Choice before, after;
        bool redraw;
    } cases[] = {
        {COMP_STATUS_STARTED, Choice::Of(kNoValue), Choice::Of(kPlaceThird), false},
        {COMP_STATUS_STARTED, Choice::Of(kPlaceThird), Choice::Of(kNoValue), false},
        {COMP_STATUS_STARTED, Choice::Of(kNoValue), Choice::Of(kPlaceAll), true},
        {COMP_STATUS_FINISHED, Choice::Of(kPlaceThird), Choice::Of(kPlaceConsolation), true},
        {COMP_STATUS_STARTED, Choice::Of(kPlaceAll), Choice::Of(kPlaceAll), false},
        {COMP_STATUS_NOT_STARTED, Choice::Of(kNoValue), Choice::Of(kPlaceAll), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlacementNeedsRedraw(c.status, c.before, c.after), c.redraw)
            << c.status << " " << c.before.value.value_or(-1) << " -> " << c.after.value.value_or(-1);
}

// The group count must be divisible by the next one: 8 / 4 leaves nothing, 6 / 4 leaves 2. Without
// a next count half the groups are assumed, so 6 becomes 6 / 3 and passes. An explicit next count
// of 0 passes too and must not be used as a divisor. With 0 or 1 groups the half comes to 0 in
// whole numbers, and the answer is no.
TEST(StagePanelRules, TakeOverKeepsOnlyWholeMultiplesOfGroups)
{
    struct Case
    {
        std::optional<int> groups, next;
        bool keeps;
    } cases[] = {
        {6, 4, false}, {8, 4, true},         {6, kNoValue, true},  // default: half the groups
        {6, 0, true},  {kNoValue, 2, false}, {0, kNoValue, false}, {1, kNoValue, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TakeOverKeepsGroupCounts(c.groups, c.next), c.keeps)
            << c.groups.value_or(-1) << " / " << c.next.value_or(-1);
}

TEST(StagePanelRules, WritingTellsWhatFollows)
{
    Record before = stageRecord(PLAY_MODE_GROUPS, PLAY_MODE_KO, 4);
    // Starts switched on because qualifiedOff reports the change from on to off.
    before.topQualified = true;
    Record after = before;
    // Equal records must give default Effects, so writing an unchanged panel triggers nothing.
    EXPECT_EQ(Compare(before, after), Effects{});
    after.nextMatchesForRanks = kPlaceThird;
    after.nextMatch3rd = true;
    after.topQualified = false;
    Effects e = Compare(before, after);
    EXPECT_TRUE(e.stageHint);
    EXPECT_TRUE(e.qualifiedOff);
    EXPECT_FALSE(e.thirdPlace) << "the second stage's third place is drawn with it";
    // Starting over from the first record keeps the earlier changes out of the second comparison,
    // so the absence of stageHint shows that neither match3rd nor takeOver raises it.
    after = before;
    after.match3rd = true;
    after.takeOver = true;
    e = Compare(before, after);
    EXPECT_TRUE(e.thirdPlace);
    EXPECT_TRUE(e.takeOver);
    EXPECT_FALSE(e.stageHint);
}

}  // namespace
