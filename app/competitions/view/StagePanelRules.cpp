/*
 * Works out what the stage panel shows, allows and stores, without touching controls or the
 * database. Load turns a record into panel choices, the Changed functions adjust dependent choices
 * after an edit, Arrange decides which controls are shown or disabled, and Apply writes the
 * choices into a copy of the record, which Compare can set against the old one. A choice has three
 * states throughout: nothing chosen, an entry without a value (such as standard or none), and an
 * entry with one.
 */
#include "competitions/view/StagePanelRules.h"

#include "competitions/view/CompCellRules.h"

#include "progress/StageSizes.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/compconfig.h"
#include "stringids/progress.h"
#include "stringids/stagepanel.h"
#include "stringids/tournament.h"

namespace compview::stage {

namespace {

bool isKoMode(std::optional<int> mode)
{
    return mode && (*mode == PLAY_MODE_KO || *mode == PLAY_MODE_DOUBLE_KO);
}

// The entry whose value equals value; the first when none does (placement lists).
Choice pickEntry(const std::vector<Entry>& entries, std::optional<int> value, bool firstWhenNone)
{
    // An empty value matches the entry without a value: a Swiss record with no second stage picks
    // the no-follow-up entry, while a group record, whose list has no such entry, gets no choice.
    for (const Entry& e : entries)
        if (e.value == value)
            return Choice::Of(e.value);
    if (firstWhenNone && !entries.empty())
        return Choice::Of(entries.front().value);
    return Choice::None();
}

// The deviation entry of a stored first round: its highest set bit.
std::optional<int> deviationEntryOf(int rounds)
{
    // Tested from the top, so 12 (8 + 4) gives 8. A number with none of these bits, such as 16,
    // gives no entry, and Load then shows standard.
    for (int bit : {8, 4, 2, 1})
        if (rounds & bit)
            return bit;
    return std::nullopt;
}

bool aboveStandard(const Choice& c)
{
    return c.chosen && c.value.has_value();
}

// The deviation controls of a second stage: shown for a knockout second stage
// whose winning sets equal the first stage's.
void arrangeNextDeviation(const Record& r, Panel& p, bool show, std::optional<int> next, Layout& l)
{
    if (!show || next != PLAY_MODE_KO || p.nextSets != r.winSets)
        return;
    l.shown << IDC_SP_DEV_FROM;
    // The stored deviation belonged to another number of sets, so it falls back to standard, for
    // example with first stage 3, stored second stage 4 and panel 3. The count then stays hidden.
    if (p.nextSets != r.nextWinSets)
        p.devFrom = Choice::Of(std::nullopt);
    if (aboveStandard(p.devFrom))
        l.shown << IDC_SP_DEV_COUNT;
}

void arrangeGroups(const Record& r, Panel& p, const Context& c, bool show, std::optional<int> next, Layout& l)
{
    if (show)
        l.shown << IDC_SP_FOLLOW_UP_LABEL << IDC_SP_FOLLOW_UP << IDC_SP_SETS_LABEL << IDC_SP_NEXT_SETS
                << IDC_SP_LOOSER_ROUNDS;
    arrangeNextDeviation(r, p, show, next, l);
    if (show && (next == PLAY_MODE_GROUPS || (r.playMode == PLAY_MODE_GROUPS && next == PLAY_MODE_SWISS)))
        l.shown << IDC_SP_TAKE_OVER;
    if (show && isKoMode(next))
        l.shown << IDC_SP_NEXT_PLACEMENT_LABEL << IDC_SP_NEXT_PLACEMENT;
    if (show && c.individual && next == PLAY_MODE_KO && !c.isFollowUpOfOther)
        l.shown << IDC_SP_TOP_QUALIFIED;
}

void arrangeSwiss(const Record& r, Panel& p, bool show, std::optional<int> next, Layout& l)
{
    if (show) {
        l.shown << IDC_SP_FOLLOW_UP_LABEL << IDC_SP_FOLLOW_UP;
        if (r.tourneyStage > 1)
            l.disabled << IDC_SP_FOLLOW_UP;
        // Swiss may stand alone, so the sets and loser controls wait for a follow-up; groups show
        // them at once.
        if (next)
            l.shown << IDC_SP_SETS_LABEL << IDC_SP_NEXT_SETS << IDC_SP_LOOSER_ROUNDS;
    }
    arrangeNextDeviation(r, p, show, next, l);
    if (show && isKoMode(next))
        l.shown << IDC_SP_NEXT_PLACEMENT_LABEL << IDC_SP_NEXT_PLACEMENT;
}

}  // namespace

const std::vector<int>& AllControls()
{
    static const std::vector<int> all = {IDC_SP_FOLLOW_UP_LABEL, IDC_SP_FOLLOW_UP,     IDC_SP_PLACEMENT_LABEL,
                                         IDC_SP_PLACEMENT,       IDC_SP_SETS_LABEL,    IDC_SP_DEV_LABEL,
                                         IDC_SP_NEXT_SETS,       IDC_SP_DEV_FROM,      IDC_SP_DEV_COUNT,
                                         IDC_SP_TAKE_OVER,       IDC_SP_LOOSER_ROUNDS, IDC_SP_NEXT_PLACEMENT_LABEL,
                                         IDC_SP_NEXT_PLACEMENT,  IDC_SP_TOP_QUALIFIED};
    return all;
}

std::vector<Entry> FollowUpEntries(int playMode)
{
    const QStringList modes = PlayModeTexts();
    // The mode number is also the index into the texts, so PlayModeTexts must keep the order of
    // the PLAY_MODE constants.
    auto mode = [&](int m) { return Entry{modes.value(m), m}; };
    switch (playMode) {
    case PLAY_MODE_SWISS:
        return {Entry{zor::LoadString(IDS_STAGE_NO_FOLLOW_UP), std::nullopt}, mode(PLAY_MODE_KO),
                mode(PLAY_MODE_DOUBLE_KO), mode(PLAY_MODE_SWISS)};
    case PLAY_MODE_GROUPS:
        return {mode(PLAY_MODE_KO), mode(PLAY_MODE_GROUPS), mode(PLAY_MODE_DOUBLE_KO), mode(PLAY_MODE_SWISS)};
    default: return {mode(PLAY_MODE_KO), mode(PLAY_MODE_DOUBLE_KO), mode(PLAY_MODE_SWISS)};
    }
}

// None comes first because pickEntry falls back to the first entry. The range value is shared: it
// reads 3 to 8 in a knockout and 5 to 8 in a double knockout. Other modes get an empty list and so
// no choice.
std::vector<Entry> PlacementEntries(int playMode)
{
    const Entry none{zor::LoadString(IDS_STAGE_PLACE_NONE), std::nullopt};
    if (playMode == PLAY_MODE_KO)
        return {none,
                {zor::FormatString(IDS_STAGE_PLACE_ONE, 3), kPlaceThird},
                {zor::FormatString(IDS_PLACES_RANGE, 3, 8), kPlaceRange},
                {zor::LoadString(IDS_STAGE_PLACE_ALL), kPlaceAll},
                {zor::LoadString(IDS_ROUND_CONSOLATION), kPlaceConsolation},
                {zor::LoadString(IDS_STAGE_PLACE_THIRD_CONSOLATION), kPlaceThirdConsolation}};
    if (playMode == PLAY_MODE_DOUBLE_KO)
        return {none, {zor::FormatString(IDS_PLACES_RANGE, 5, 8), kPlaceRange}};
    return {};
}

// The values are the single bits that deviationEntryOf looks for; an entry with another value
// would not be found again on loading.
std::vector<Entry> DeviationEntries()
{
    return {{zor::LoadString(IDS_CC_DEV_STANDARD), std::nullopt},
            {zor::LoadString(IDS_CC_DEV_FINAL), 1},
            {zor::LoadString(IDS_CC_DEV_SEMI), 2},
            {zor::LoadString(IDS_CC_DEV_QUARTER), 4},
            {zor::LoadString(IDS_CC_DEV_LAST16), 8}};
}

std::optional<int> NextModeOf(const Panel& p)
{
    return p.followUp.chosen ? p.followUp.value : std::nullopt;
}

// Must run before Load, which reads only the placement and would show none for a record that has
// just the third-place flag. A placement already stored wins over the flag.
bool ConvertThirdPlace(Record& r)
{
    bool changed = false;
    if (r.match3rd && !r.matchesForRanks) {
        r.matchesForRanks = kPlaceThird;
        changed = true;
    }
    if (r.nextMatch3rd && !r.nextMatchesForRanks) {
        r.nextMatchesForRanks = kPlaceThird;
        changed = true;
    }
    return changed;
}

Panel Load(const Record& r)
{
    Panel p;
    // No fallback to the first entry: a group record without a second stage must not appear to
    // have a knockout one.
    p.followUp = pickEntry(FollowUpEntries(r.playMode), r.nextPlayMode, false);
    p.placement = pickEntry(PlacementEntries(r.playMode), r.matchesForRanks, true);
    if (isKoMode(r.nextPlayMode))
        p.nextPlacement = pickEntry(PlacementEntries(*r.nextPlayMode), r.nextMatchesForRanks, true);
    p.nextSets = r.nextWinSets.value_or(kDefaultNextSets);
    if (r.devFrom) {
        p.devFrom = Choice::Of(deviationEntryOf(*r.devFrom));
        if (!p.devFrom.value)
            p.devFrom = Choice::Of(std::nullopt);
        p.devCnt = r.devCnt;
    } else if (r.playMode != PLAY_MODE_KO && r.winSets != r.nextWinSets) {
        // Blank, not standard: for a second stage the deviation is offered only when both stages
        // have equal winning sets.
        p.devFrom = Choice::None();
    } else {
        p.devFrom = Choice::Of(std::nullopt);
    }
    p.takeOver = r.takeOver;
    p.looserRounds = r.looserRounds;
    p.topQualified = r.topQualified;
    return p;
}

// Places 3 to 8 or all places include the game for third, so among the knockout placements
// consolation alone does not count.
bool PlaysThirdPlace(int playMode, const Choice& placement)
{
    return playMode == PLAY_MODE_KO && placement.chosen && placement.value && *placement.value != kPlaceConsolation;
}

Record Apply(const Panel& p, Record r)
{
    r.nextPlayMode = NextModeOf(p);
    if (!r.nextPlayMode)
        r.groupCnt.reset();
    r.matchesForRanks = p.placement.chosen ? p.placement.value : std::nullopt;
    // The flag is derived from the placement, here and for the second stage, so the two cannot
    // disagree.
    r.match3rd = PlaysThirdPlace(r.playMode, p.placement);
    r.nextMatchesForRanks = p.nextPlacement.chosen ? p.nextPlacement.value : std::nullopt;
    r.nextMatch3rd = r.nextPlayMode && PlaysThirdPlace(*r.nextPlayMode, p.nextPlacement);
    r.nextWinSets = p.nextSets.value_or(kDefaultNextSets);
    // Blank and standard are both stored as null; Load tells them apart again by comparing the
    // winning sets.
    r.devFrom = p.devFrom.chosen ? p.devFrom.value : std::nullopt;
    r.devCnt = p.devCnt;
    r.takeOver = p.takeOver;
    r.looserRounds = p.looserRounds;
    r.topQualified = p.topQualified;
    return r;
}

// May change the panel too, as arrangeNextDeviation can put the deviation back to standard. With a
// single group the second-stage controls stay hidden.
Layout Arrange(const Record& r, Panel& p, const Context& c)
{
    Layout l;
    const std::optional<int> next = NextModeOf(p);
    const bool oneGroup = r.groupCnt == 1;
    switch (r.playMode) {
    case PLAY_MODE_KO:
    case PLAY_MODE_DOUBLE_KO:
        l.shown << IDC_SP_PLACEMENT_LABEL << IDC_SP_PLACEMENT;
        if (r.playMode == PLAY_MODE_KO) {
            l.shown << IDC_SP_DEV_LABEL << IDC_SP_DEV_FROM;
            if (aboveStandard(p.devFrom))
                l.shown << IDC_SP_DEV_COUNT;
        }
        // The knockout modes end here, so the locks below are not applied to them.
        return l;
    case PLAY_MODE_GROUPS: arrangeGroups(r, p, c, !oneGroup, next, l); break;
    default: arrangeSwiss(r, p, r.playMode == PLAY_MODE_SWISS && !oneGroup, next, l); break;
    }
    // Controls of a second stage whose follow-up or loser competitions have started stay as they are.
    if (c.individual && r.status != COMP_STATUS_NOT_STARTED)
        l.disabled << IDC_SP_TOP_QUALIFIED;
    // A started follow-up alone locks these but leaves the loser rounds open; a started loser
    // competition locks both.
    if (!c.followUpFree || !c.loserFree)
        l.disabled << IDC_SP_FOLLOW_UP_LABEL << IDC_SP_FOLLOW_UP << IDC_SP_SETS_LABEL << IDC_SP_NEXT_SETS
                   << IDC_SP_NEXT_PLACEMENT_LABEL << IDC_SP_NEXT_PLACEMENT << IDC_SP_TAKE_OVER;
    if (!c.loserFree)
        l.disabled << IDC_SP_LOOSER_ROUNDS;
    return l;
}

Panel Cleared()
{
    Panel p;
    p.devFrom = Choice::None();
    return p;
}

void FollowUpChanged(Panel& p, const Record& r)
{
    const std::optional<int> next = NextModeOf(p);
    if (r.playMode == PLAY_MODE_GROUPS) {
        // Groups followed by groups turn both options on, and another follow-up turns both off,
        // whatever was set before.
        p.takeOver = next == PLAY_MODE_GROUPS;
        p.looserRounds = next == PLAY_MODE_GROUPS;
    } else if (r.playMode == PLAY_MODE_SWISS) {
        p.takeOver = false;
    }
    p.topQualified = false;
    if (!next)
        p.nextSets.reset();
    else if (!p.nextSets)
        p.nextSets = kDefaultNextSets;
    p.devFrom = Choice::Of(std::nullopt);
    p.devCnt.reset();
    // The second stage's placement list is filled anew for the new mode.
    p.nextPlacement = isKoMode(next) ? pickEntry(PlacementEntries(*next), r.nextMatchesForRanks, true) : Choice::None();
}

void NextSetsChanged(Panel& p, const Record& r)
{
    if (NextModeOf(p) != PLAY_MODE_KO)
        return;
    // With 3 sets in the first stage, choosing 4 blanks the deviation and its count. Choosing 3
    // when 4 was stored gives standard; when 3 was stored, the choice is left alone.
    if (p.nextSets != r.winSets) {
        p.devFrom = Choice::None();
        p.devCnt.reset();
    } else if (p.nextSets != r.nextWinSets) {
        p.devFrom = Choice::Of(std::nullopt);
    }
}

void DevFromChanged(Panel& p, const Record& r)
{
    if (!aboveStandard(p.devFrom)) {
        p.devCnt.reset();
        return;
    }
    if (p.devCnt)
        return;
    // An empty count is filled from the stage the deviation belongs to: a knockout's own sets,
    // otherwise the second stage's.
    p.devCnt = r.playMode == PLAY_MODE_KO ? r.winSets : p.nextSets;
}

bool PlacementNeedsRedraw(int status, const Choice& before, const Choice& after)
{
    if (status != COMP_STATUS_STARTED && status != COMP_STATUS_FINISHED)
        return false;
    const std::optional<int> a = before.chosen ? before.value : std::nullopt;
    const std::optional<int> b = after.chosen ? after.value : std::nullopt;
    if (a == b)
        return false;
    // No placement and third place can be swapped without a redraw: none to third gives false,
    // third to places 3 to 8 gives true.
    auto thirdOnly = [](std::optional<int> v) { return !v || *v == kPlaceThird; };
    return !(thirdOnly(a) && thirdOnly(b));
}

Effects Compare(const Record& before, const Record& after)
{
    Effects e;
    e.stageHint = before.nextPlayMode != after.nextPlayMode || before.matchesForRanks != after.matchesForRanks ||
                  before.looserRounds != after.looserRounds || before.nextMatchesForRanks != after.nextMatchesForRanks;
    e.thirdPlace = before.match3rd != after.match3rd;
    e.takeOver = before.takeOver != after.takeOver;
    // Reports only the switch from on to off, unlike the other flags, which react to a change
    // either way.
    e.qualifiedOff = before.topQualified && !after.topQualified;
    e.looserRounds = before.looserRounds != after.looserRounds;
    return e;
}

bool TakeOverKeepsGroupCounts(std::optional<int> groupCnt, std::optional<int> nextGroupCnt)
{
    if (!groupCnt || *groupCnt <= 0)
        return false;
    // Null and 0 both mean the default. 8 groups into 4 gives true; 8 into 3 leaves 2 over and
    // gives false.
    const int next = nextGroupCnt && *nextGroupCnt != 0 ? *nextGroupCnt : DefaultNextGroupCount(*groupCnt);
    // A single group has no default second stage to divide by.
    return next > 0 && *groupCnt % next == 0;
}

}  // namespace compview::stage
