/*
 * Converts between a ChoiceState, which holds list entries and radio answers, and the nullable
 * StageFields of a record. LoadChoice derives the state from the fields, and ApplyChoice writes it
 * back by way of ModesOf, which splits a choice into its one or two play modes. The remaining
 * functions supply what the lists offer and how one answer changes the others, with Refresh
 * deciding which controls apply. Nothing is kept between calls. Several choices differ only in
 * whether a placement is null or a flag is set, so the reactions and LoadChoice have to use the
 * same distinctions.
 */
#include "competitions/config/CompConfChoice.h"

#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/compconfig.h"

#include <algorithm>
#include <initializer_list>

namespace zor::compconf {

namespace {

bool in(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// True for the placements that include a match for third place. kPlaceConsolation is left out, and
// so are kPlacementKeine and kNone, so callers can pass an unset placement.
bool isPlacementWith3rd(int placement)
{
    return in(placement, {kPlace3rd, kPlace3to8, kPlaceAll, kPlace3rdConsolation});
}

// The first round with the deviating winning sets, by deviation mode.
constexpr int kDevRounds[] = {0, 0, 1, 2, 4, 8};

// Entry 0 gives 2 sets and entry 2 gives 4. Anything else, kNone included, gives null, so an
// unanswered list is stored as no value.
std::optional<int> winSetsOfEntry(int entry)
{
    if (entry < 0 || entry > 2)
        return std::nullopt;
    return entry + kFirstWinSets;
}

// Inverse of winSetsOfEntry: 4 sets give entry 2, while null, 1 or 5 give kNone because the list
// has no entry for them.
int entryOfWinSets(const std::optional<int>& sets)
{
    if (!sets || *sets < kFirstWinSets || *sets > kFirstWinSets + 2)
        return kNone;
    return *sets - kFirstWinSets;
}

QString stageText(int playMode)
{
    switch (playMode) {
    case PLAY_MODE_KO: return zor::LoadString(IDS_CC_STAGE_KO);
    case PLAY_MODE_DOUBLE_KO: return zor::LoadString(IDS_CC_STAGE_DOUBLE_KO);
    case PLAY_MODE_SWISS: return zor::LoadString(IDS_CC_STAGE_SWISS);
    // Groups as a second stage end up here and are named as a round robin. ApplyChoice therefore
    // loads the text for groups as a first stage itself.
    default: return zor::LoadString(IDS_CC_STAGE_ROUND_ROBIN);
    }
}

}  // namespace

// Each "continued" choice shares its modes with the plain one, and kGroupsRanking shares them with
// kGroups. The modes alone cannot be turned back into a choice, so LoadChoice also looks at the
// placement and the flags.
std::optional<StageModes> ModesOf(int choice)
{
    switch (choice) {
    case kKo:
    case kKoContinued: return StageModes{PLAY_MODE_KO, std::nullopt};
    case kDoubleKo: return StageModes{PLAY_MODE_DOUBLE_KO, std::nullopt};
    case kGroups:
    case kGroupsRanking: return StageModes{PLAY_MODE_GROUPS, PLAY_MODE_GROUPS};
    case kGroupsKo:
    case kGroupsKoContinued: return StageModes{PLAY_MODE_GROUPS, PLAY_MODE_KO};
    case kGroupsDoubleKo: return StageModes{PLAY_MODE_GROUPS, PLAY_MODE_DOUBLE_KO};
    case kGroupsSwiss: return StageModes{PLAY_MODE_GROUPS, PLAY_MODE_SWISS};
    case kSwiss: return StageModes{PLAY_MODE_SWISS, std::nullopt};
    case kSwissKo:
    case kSwissKoContinued: return StageModes{PLAY_MODE_SWISS, PLAY_MODE_KO};
    case kSwissDoubleKo: return StageModes{PLAY_MODE_SWISS, PLAY_MODE_DOUBLE_KO};
    case kSwissSwiss: return StageModes{PLAY_MODE_SWISS, PLAY_MODE_SWISS};
    default: return std::nullopt;
    }
}

ChoiceState LoadChoice(const StageFields& r, bool individual)
{
    ChoiceState s;
    const int mode = r.playMode.value_or(-1);
    const std::optional<int>& next = r.nextPlayMode;
    // Only the presence of a value counts, not its size: kPlace3rd is 0 and still makes the choice
    // a continued one.
    const bool continued = r.nextMatchesForRanks.has_value();
    switch (mode) {
    case PLAY_MODE_KO: s.choice = r.matchesForRanks ? kKoContinued : kKo; break;
    case PLAY_MODE_DOUBLE_KO: s.choice = kDoubleKo; break;
    // Groups without a stored second stage load as kGroups, just like groups followed by groups.
    // The ranking choice needs an individual tournament and both flags; with one flag missing it
    // is kGroups too.
    case PLAY_MODE_GROUPS:
        if (!next)
            s.choice = kGroups;
        else if (*next == PLAY_MODE_KO)
            s.choice = continued ? kGroupsKoContinued : kGroupsKo;
        else if (*next == PLAY_MODE_DOUBLE_KO)
            s.choice = kGroupsDoubleKo;
        else if (*next == PLAY_MODE_GROUPS)
            s.choice = individual && r.takeOverResults && r.looserRounds ? kGroupsRanking : kGroups;
        else if (*next == PLAY_MODE_SWISS)
            s.choice = kGroupsSwiss;
        break;
    case PLAY_MODE_SWISS:
        if (!next)
            s.choice = kSwiss;
        else if (*next == PLAY_MODE_KO)
            s.choice = continued ? kSwissKoContinued : kSwissKo;
        else if (*next == PLAY_MODE_DOUBLE_KO)
            s.choice = kSwissDoubleKo;
        else if (*next == PLAY_MODE_SWISS)
            s.choice = kSwissSwiss;
        break;
    // A play mode or second stage not handled above leaves choice at kNone, which ApplyChoice
    // refuses to store.
    default: break;
    }

    s.winSets = entryOfWinSets(r.winSets);

    // A single stage has no final-stage number (it is stored null); its
    // deviation from a round on must survive reopening.
    std::optional<int> number;
    // Differing winning sets in the second stage take precedence over a deviation from a round on.
    // With winSets 3 and nextWinSets 4 the mode is kDevFinalStage and number is 4, which becomes
    // entry 2.
    if (r.nextPlayMode && r.nextWinSets != r.winSets) {
        s.devMode = kDevFinalStage;
        number = r.nextWinSets;
    } else if (!r.devWinSetsCnt) {
        s.devMode = kDevStandard;
    } else {
        // Without a first round the mode stays open (shown as no selection).
        if (r.devWinSetsFromRnd) {
            // The highest of the four bits decides, the reverse of kDevRounds: 4 gives
            // kDevQuarter, and 12 gives kDevLast16 because 8 is tested first.
            const int rounds = *r.devWinSetsFromRnd;
            s.devMode = rounds & 8   ? kDevLast16
                        : rounds & 4 ? kDevQuarter
                        : rounds & 2 ? kDevSemi
                        : rounds & 1 ? kDevFinal
                                     : kNone;
        }
        number = r.devWinSetsCnt;
    }
    s.devNumber = entryOfWinSets(number);
    // A deviation without a number the list can show is dropped. For example, winSets 3 with a
    // null nextWinSets first counts as a final-stage deviation, then falls back to kDevStandard
    // here.
    if (s.devNumber == kNone && s.devMode != kDevStandard) {
        s.devMode = kDevStandard;
        s.devNumber = kNone;
    }

    if (mode == PLAY_MODE_GROUPS)
        s.takeOver = r.takeOverResults ? kYes : kNo;
    if (mode == PLAY_MODE_GROUPS || mode == PLAY_MODE_SWISS)
        s.looserRounds = r.looserRounds ? kYes : kNo;

    // Null is shown as the explicit "Keine" entry. kNone remains for stages without a knockout,
    // where there is no placement to choose.
    const auto placementOf = [](const std::optional<int>& v) { return v ? *v : kPlacementKeine; };
    if (mode == PLAY_MODE_KO || mode == PLAY_MODE_DOUBLE_KO)
        s.placement = placementOf(r.matchesForRanks);
    else if ((mode == PLAY_MODE_GROUPS || mode == PLAY_MODE_SWISS) && next &&
             (*next == PLAY_MODE_KO || *next == PLAY_MODE_DOUBLE_KO))
        s.placement = placementOf(r.nextMatchesForRanks);
    return s;
}

bool ApplyChoice(const ChoiceState& s, StageFields& r)
{
    // The choice is checked before the first assignment to r, which is what keeps the record
    // untouched when false is returned.
    const std::optional<StageModes> modes = ModesOf(s.choice);
    if (!modes)
        return false;
    const int mode = modes->playMode;
    r.playMode = mode;
    // Only a Swiss first stage keeps its stored round count; for other modes an old count would be
    // left behind.
    if (mode != PLAY_MODE_SWISS)
        r.roundCnt.reset();
    r.winSets = winSetsOfEntry(s.winSets);
    const std::optional<int> number = winSetsOfEntry(s.devNumber);
    // Also guards the index into kDevRounds: kNone would be outside the table, and the entries for
    // kDevStandard and kDevFinalStage are only fillers.
    const bool roundMode = s.devMode >= kDevFinal && s.devMode <= kDevLast16;
    r.devWinSetsFromRnd = roundMode ? std::optional<int>(kDevRounds[s.devMode]) : std::nullopt;

    r.nextPlayMode = modes->nextPlayMode;
    // A single stage has nothing to compare winning sets with, so nextWinSets must be null. In
    // both branches an open deviation mode (kNone) leaves the stored devWinSetsCnt as it is.
    if (!modes->nextPlayMode) {
        r.nextWinSets.reset();
        r.groupCnt.reset();
        if (roundMode)
            r.devWinSetsCnt = number;
        else if (s.devMode != kNone)
            r.devWinSetsCnt.reset();
    } else if (s.devMode == kDevStandard) {
        // Equal winning sets in both stages are how LoadChoice recognises that the final stage
        // does not deviate. The round modes below copy them for the same reason; otherwise they
        // would reload as kDevFinalStage.
        r.nextWinSets = r.winSets;
        r.devWinSetsCnt.reset();
    } else if (s.devMode == kDevFinalStage) {
        r.nextWinSets = number;
        r.devWinSetsCnt.reset();
    } else if (roundMode) {
        r.nextWinSets = r.winSets;
        r.devWinSetsCnt = number;
    }

    r.takeOverResults = s.takeOver == kYes;
    r.looserRounds = s.looserRounds == kYes;

    // Both "Keine" (9) and an unset placement (-1) are stored as null, while kPlace3rd is stored
    // as 0.
    const std::optional<int> placement =
        s.placement >= 0 && s.placement != kPlacementKeine ? std::optional<int>(s.placement) : std::nullopt;
    r.match3rdRank = mode == PLAY_MODE_KO && isPlacementWith3rd(s.placement);
    if (mode == PLAY_MODE_KO || mode == PLAY_MODE_DOUBLE_KO) {
        r.matchesForRanks = placement;
        // A knockout in stage 1 loses its stage text and takes the common name, so commonName must
        // be filled in before the call. A null tourneyStage does not match.
        if (r.tourneyStage == 1) {
            r.tourneyStageText.reset();
            r.name = r.commonName;
        }
    } else {
        r.matchesForRanks.reset();
    }
    const std::optional<int> next = modes->nextPlayMode;
    // An empty next compares unequal to each mode, so single-stage choices clear both placement
    // fields of the second stage.
    r.nextMatch3rdRank = next == PLAY_MODE_KO && isPlacementWith3rd(s.placement);
    r.nextMatchesForRanks = next == PLAY_MODE_KO || next == PLAY_MODE_DOUBLE_KO ? placement : std::optional<int>();

    if (mode == PLAY_MODE_GROUPS) {
        r.prelimPlayMode = zor::LoadString(IDS_CC_STAGE_GROUPS);
        // next can be dereferenced unchecked because ModesOf gives every groups choice a second
        // stage. The test below relies on takeOverResults having been set from the state further
        // up.
        QString finalText = stageText(*next);
        if (*next == PLAY_MODE_GROUPS && r.takeOverResults)
            finalText += zor::LoadString(IDS_CC_STAGE_TAKE_OVER);
        r.finalPlayMode = finalText;
    } else if (mode == PLAY_MODE_SWISS && next) {
        r.prelimPlayMode = zor::LoadString(IDS_CC_STAGE_SWISS);
        r.finalPlayMode = stageText(*next);
    } else {
        r.finalPlayMode = stageText(mode);
    }
    return true;
}

// The list order is not the numeric order: an individual tournament gets 0, 1, 2, 3, 7, 4, 5, 6,
// 9, 8, 10 to 13. A row must therefore be matched by its item value, not by its position.
std::vector<int> ChoiceOrder(bool individual)
{
    std::vector<int> order{kKo, kKoContinued, kDoubleKo, kGroups};
    if (individual)
        order.push_back(kGroupsRanking);
    for (int c : {kGroupsKo, kGroupsKoContinued, kGroupsDoubleKo, kGroupsSwiss, kSwiss, kSwissKo, kSwissKoContinued,
                  kSwissDoubleKo, kSwissSwiss})
        order.push_back(c);
    return order;
}

QString ChoiceText(int choice)
{
    // A blank joins a stage to its qualifier, a plus sign joins two stages.
    const auto two = [](unsigned first, const char* joint, unsigned second) {
        return zor::LoadString(first) + QLatin1String(joint) + zor::LoadString(second);
    };
    switch (choice) {
    case kKo: return zor::LoadString(IDS_CC_KO);
    case kKoContinued: return zor::LoadString(IDS_CC_KO_CONTINUED);
    case kDoubleKo: return zor::LoadString(IDS_CC_DOUBLE_KO);
    case kGroups: return two(IDS_CC_GROUPS, " ", IDS_CC_ROUND_ROBIN);
    case kGroupsRanking: return two(IDS_CC_GROUPS, " ", IDS_CC_RANKING);
    case kGroupsKo: return two(IDS_CC_GROUPS, " + ", IDS_CC_KO);
    case kGroupsKoContinued: return two(IDS_CC_GROUPS, " + ", IDS_CC_KO_CONTINUED);
    case kGroupsDoubleKo: return two(IDS_CC_GROUPS, " + ", IDS_CC_DOUBLE_KO);
    case kGroupsSwiss: return two(IDS_CC_GROUPS, " + ", IDS_CC_SWISS);
    case kSwiss: return two(IDS_CC_SWISS, " ", IDS_CC_ONE_GROUP);
    case kSwissKo: return two(IDS_CC_SWISS, " + ", IDS_CC_KO);
    case kSwissKoContinued: return two(IDS_CC_SWISS, " + ", IDS_CC_KO_CONTINUED);
    case kSwissDoubleKo: return two(IDS_CC_SWISS, " + ", IDS_CC_DOUBLE_KO);
    case kSwissSwiss: return two(IDS_CC_SWISS, " + ", IDS_CC_SWISS);
    default: return QString();
    }
}

// A final-stage deviation needs a second stage, and deviations from a round on need a single
// knockout in one of the stages. So kGroupsKo gets all six modes, kKo gets 0, 2, 3, 4, 5, and
// kDoubleKo gets only kDevStandard.
std::vector<int> DeviationModes(int choice, bool takeOverYes)
{
    std::vector<int> modes{kDevStandard};
    if (in(choice, {kGroupsKo, kGroupsKoContinued, kGroupsDoubleKo, kSwissKo, kSwissKoContinued, kSwissDoubleKo,
                    kSwissSwiss}) ||
        (in(choice, {kGroups, kGroupsSwiss}) && !takeOverYes))
        modes.push_back(kDevFinalStage);
    if (in(choice, {kKo, kKoContinued, kGroupsKo, kGroupsKoContinued, kSwissKo, kSwissKoContinued}))
        for (int m : {kDevFinal, kDevSemi, kDevQuarter, kDevLast16})
            modes.push_back(m);
    return modes;
}

QString DeviationText(int mode)
{
    // Indexed by the Deviation value, so the texts must stay in the order of that enum.
    static constexpr unsigned kTexts[] = {IDS_CC_DEV_STANDARD, IDS_CC_DEV_FINAL_STAGE, IDS_CC_DEV_FINAL,
                                          IDS_CC_DEV_SEMI,     IDS_CC_DEV_QUARTER,     IDS_CC_DEV_LAST16};
    return mode >= 0 && mode <= kDevLast16 ? zor::LoadString(kTexts[mode]) : QString();
}

std::vector<PlacementEntry> PlacementEntries(PlacementList list)
{
    const QString none = zor::LoadString(IDS_CC_PLACE_NONE);
    switch (list) {
    case PlacementList::SingleKo:
        return {{kPlacementKeine, none},
                {kPlace3rd, zor::FormatString(IDS_CC_PLACE_ONE, 3)},
                {kPlace3to8, zor::FormatString(IDS_CC_PLACE_RANGE, 3, 8)},
                {kPlaceAll, zor::LoadString(IDS_CC_PLACE_ALL)},
                {kPlaceConsolation, zor::LoadString(IDS_CC_PLACE_CONSOLATION)},
                {kPlace3rdConsolation, zor::LoadString(IDS_CC_PLACE_3RD_CONSOLATION)}};
    case PlacementList::DoubleKo:
        // The double knockout reuses the value kPlace3to8 but shows it as places 5 to 8, so the
        // text for a stored 1 depends on the list.
        return {{kPlacementKeine, none}, {kPlace3to8, zor::FormatString(IDS_CC_PLACE_RANGE, 5, 8)}};
    default: return {};
    }
}

StageView Refresh(int choice, bool takeOverYes)
{
    StageView v;
    // Hidden for exactly those choices where DeviationModes offers nothing but kDevStandard; a
    // change to one list needs the same change in the other.
    v.deviationShown =
        !in(choice, {kDoubleKo, kGroupsRanking, kSwiss}) && !(in(choice, {kGroups, kGroupsSwiss}) && takeOverYes);
    v.takeOverEnabled = in(choice, {kGroups, kGroupsRanking, kGroupsSwiss});
    v.looserRoundsEnabled = !in(choice, {kKo, kKoContinued, kDoubleKo, kSwiss});
    v.placementEnabled = in(choice, {kKo, kKoContinued, kDoubleKo, kGroupsKo, kGroupsKoContinued, kGroupsDoubleKo,
                                     kSwissKo, kSwissKoContinued, kSwissDoubleKo});
    if (in(choice, {kKo, kKoContinued, kGroupsKo, kGroupsKoContinued, kSwissKo, kSwissKoContinued})) {
        v.placementList = PlacementList::SingleKo;
        // A continued choice starts with all places played, a plain one with "Keine", matching how
        // LoadChoice tells the two apart.
        v.defaultPlacement = in(choice, {kKo, kGroupsKo, kSwissKo}) ? kPlacementKeine : kPlaceAll;
    } else if (in(choice, {kDoubleKo, kGroupsDoubleKo, kSwissDoubleKo})) {
        v.placementList = PlacementList::DoubleKo;
        v.defaultPlacement = kPlacementKeine;
    }
    return v;
}

// winSets is the one answer that survives a new choice. kGroupsRanking gets kYes for both flags
// because LoadChoice recognises it by them.
void ChoiceChanged(ChoiceState& s)
{
    const int c = s.choice;
    s.takeOver = in(c, {kGroups, kGroupsSwiss}) ? kNo : c == kGroupsRanking ? kYes : kNone;
    s.looserRounds = in(c, {kGroups, kGroupsKo, kGroupsDoubleKo, kGroupsSwiss, kSwissKo, kSwissDoubleKo, kSwissSwiss})
                         ? kNo
                     : in(c, {kGroupsKoContinued, kGroupsRanking, kSwissKoContinued}) ? kYes
                                                                                      : kNone;
    s.devMode = kDevStandard;
    s.devNumber = kNone;
    s.placement = Refresh(c, s.takeOver == kYes).defaultPlacement;
}

// Keeps the choice in step with the null test in LoadChoice: kKo with kPlaceAll becomes
// kKoContinued. An unset placement (negative) changes nothing.
int ChoiceAfterPlacement(int choice, int placement)
{
    if (placement == kPlacementKeine)
        return choice == kKoContinued ? kKo : choice == kGroupsKoContinued ? kGroupsKo : choice;
    if (placement >= 0)
        return choice == kKo ? kKoContinued : choice == kGroupsKo ? kGroupsKoContinued : choice;
    return choice;
}

// Both answers at "yes" turn kGroups into kGroupsRanking, and withdrawing the take-over turns it
// back. kGroupsSwiss is exempt, since it may have both set and remain itself.
int ChoiceAfterTakeOver(int choice, bool takeOverYes, bool looserRoundsYes)
{
    if (takeOverYes && looserRoundsYes && choice != kGroupsRanking && choice != kGroupsSwiss)
        return kGroupsRanking;
    if (!takeOverYes && choice == kGroupsRanking)
        return kGroups;
    return choice;
}

// The counterpart for the other radio group. The two flags come in the opposite order from
// ChoiceAfterTakeOver, and as both are bool the compiler will not notice a swap.
int ChoiceAfterLooserRounds(int choice, bool looserRoundsYes, bool takeOverYes)
{
    if (looserRoundsYes && takeOverYes && choice != kGroupsRanking && choice != kGroupsSwiss)
        return kGroupsRanking;
    if (!looserRoundsYes && choice == kGroupsRanking)
        return kGroups;
    return choice;
}

}  // namespace zor::compconf
