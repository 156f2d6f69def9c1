// The play-system choice and its record: both ways for every choice, the
// stored deviation and placement fields, the stage texts, and which controls a
// choice enables.

#include "competitions/config/CompConfChoice.h"
#include "foundation/vocab/Kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

using namespace zor::compconf;

namespace {

// A typed empty optional rather than std::nullopt itself, so table cells, EXPECT_EQ operands and
// conditional expressions all work with the same std::optional<int>.
constexpr std::optional<int> null = std::nullopt;

// A state as the dialog has it after the user picked choice (default answers)
// and winning sets "3".
ChoiceState Picked(int choice)
{
    // The order matters: ChoiceChanged derives its answers from s.choice, so the choice must be
    // set first. Winning sets are a list index, not the number itself. The record holds index + 2,
    // so index 1 is stored as 3.
    ChoiceState s;
    s.choice = choice;
    ChoiceChanged(s);
    s.winSets = 1;
    return s;
}

// One row per choice: the record fields that ApplyChoice must write for the default answers, then
// the choice that LoadChoice must find in that same record. Rows are filled by position, so
// swapping two members of the same type still compiles but changes what every row means.
struct BothWays
{
    int choice;
    std::optional<int> playMode, nextPlayMode, matchesForRanks, nextMatchesForRanks;
    // Stored as plain booleans, so an answer of kNo and a question that does not apply (kNone)
    // both end up as false.
    bool takeOver, looserRounds;
    // The choice read back with LoadChoice's second argument true and false. They differ for
    // kGroupsRanking alone, which the team side reads as kGroups.
    int loadedIndividual, loadedTeam;
};

// Several choices share their play modes and are told apart by other fields. kKo and kKoContinued
// differ by kPlaceAll in matchesForRanks. With a preceding stage the placement moves to
// nextMatchesForRanks, as in kGroupsKoContinued, which also stores loser rounds. kGroups and
// kGroupsRanking differ only in the two flags. The test loops over this table and not over
// kChoiceCount, so a new choice is covered only once it has a row here.
const BothWays kBothWays[] = {
    {kKo, PLAY_MODE_KO, null, null, null, false, false, kKo, kKo},
    {kKoContinued, PLAY_MODE_KO, null, kPlaceAll, null, false, false, kKoContinued, kKoContinued},
    {kDoubleKo, PLAY_MODE_DOUBLE_KO, null, null, null, false, false, kDoubleKo, kDoubleKo},
    {kGroups, PLAY_MODE_GROUPS, PLAY_MODE_GROUPS, null, null, false, false, kGroups, kGroups},
    {kGroupsKo, PLAY_MODE_GROUPS, PLAY_MODE_KO, null, null, false, false, kGroupsKo, kGroupsKo},
    {kGroupsKoContinued, PLAY_MODE_GROUPS, PLAY_MODE_KO, null, kPlaceAll, false, true, kGroupsKoContinued,
     kGroupsKoContinued},
    {kGroupsDoubleKo, PLAY_MODE_GROUPS, PLAY_MODE_DOUBLE_KO, null, null, false, false, kGroupsDoubleKo,
     kGroupsDoubleKo},
    // Groups with a round-robin final, take-over and loser rounds: a team tournament reads it as 3.
    {kGroupsRanking, PLAY_MODE_GROUPS, PLAY_MODE_GROUPS, null, null, true, true, kGroupsRanking, kGroups},
    {kSwiss, PLAY_MODE_SWISS, null, null, null, false, false, kSwiss, kSwiss},
    {kGroupsSwiss, PLAY_MODE_GROUPS, PLAY_MODE_SWISS, null, null, false, false, kGroupsSwiss, kGroupsSwiss},
    {kSwissKo, PLAY_MODE_SWISS, PLAY_MODE_KO, null, null, false, false, kSwissKo, kSwissKo},
    {kSwissKoContinued, PLAY_MODE_SWISS, PLAY_MODE_KO, null, kPlaceAll, false, true, kSwissKoContinued,
     kSwissKoContinued},
    {kSwissDoubleKo, PLAY_MODE_SWISS, PLAY_MODE_DOUBLE_KO, null, null, false, false, kSwissDoubleKo, kSwissDoubleKo},
    {kSwissSwiss, PLAY_MODE_SWISS, PLAY_MODE_SWISS, null, null, false, false, kSwissSwiss, kSwissSwiss},
};

}  // namespace

TEST(CompConfChoice, EveryChoiceIsStoredAndReadBack)
{
    for (const BothWays& c : kBothWays) {
        SCOPED_TRACE(c.choice);
        StageFields r;
        // ASSERT leaves the whole test at the first choice that cannot be stored, because the
        // field checks below would then compare an unfilled record.
        ASSERT_TRUE(ApplyChoice(Picked(c.choice), r));
        EXPECT_EQ(r.playMode, c.playMode);
        EXPECT_EQ(r.nextPlayMode, c.nextPlayMode);
        EXPECT_EQ(r.matchesForRanks, c.matchesForRanks);
        EXPECT_EQ(r.nextMatchesForRanks, c.nextMatchesForRanks);
        EXPECT_EQ(r.takeOverResults, c.takeOver);
        EXPECT_EQ(r.looserRounds, c.looserRounds);
        EXPECT_EQ(r.winSets, 3);

        // Loading starts from the record just written, so this is a true round trip: winning sets
        // 3 must become index 1 again, and the standard deviation must come back as kDevStandard
        // with no number.
        const ChoiceState individual = LoadChoice(r, true);
        EXPECT_EQ(individual.choice, c.loadedIndividual);
        EXPECT_EQ(LoadChoice(r, false).choice, c.loadedTeam);
        EXPECT_EQ(individual.winSets, 1);
        EXPECT_EQ(individual.devMode, kDevStandard);
        EXPECT_EQ(individual.devNumber, kNone);
    }
}

TEST(CompConfChoice, RecordsWithoutAKnownPlayModeGiveNoChoice)
{
    // A known first mode is not enough, the pair has to match a choice. Groups followed by 7 fails
    // on its second mode, and Swiss followed by groups fails although both modes are known on
    // their own.
    const struct
    {
        std::optional<int> playMode, nextPlayMode;
    } cases[] = {{null, null}, {7, null}, {PLAY_MODE_GROUPS, 7}, {PLAY_MODE_SWISS, PLAY_MODE_GROUPS}};
    for (const auto& c : cases) {
        StageFields r;
        r.playMode = c.playMode;
        r.nextPlayMode = c.nextPlayMode;
        EXPECT_EQ(LoadChoice(r, true).choice, kNone);
    }
    // Without a choice nothing is stored.
    StageFields r;
    // The name gives the record some content, so the comparison of the whole record below shows
    // that a refused ApplyChoice leaves existing data as it was.
    r.name = QStringLiteral("Herren A");
    const StageFields before = r;
    EXPECT_FALSE(ApplyChoice(ChoiceState{}, r));
    EXPECT_EQ(r, before);
}

TEST(CompConfChoice, AnswersArePartOfTheRecordOnlyWhereTheStageHasThem)
{
    StageFields r;
    r.playMode = PLAY_MODE_KO;
    // Both flags stay set through all three steps of this test. What changes is the pair of play
    // modes, so each difference in the loaded answers comes from the stages and not from the
    // flags.
    r.takeOverResults = r.looserRounds = true;
    ChoiceState s = LoadChoice(r, true);
    EXPECT_EQ(s.takeOver, kNone);
    EXPECT_EQ(s.looserRounds, kNone);
    // kPlacementKeine and kNone are different results. The first means there is an elimination
    // stage and no placement games are stored for it, the second that there is no stage to which
    // the question applies.
    EXPECT_EQ(s.placement, kPlacementKeine);

    // With a second stage the loser-rounds flag counts, but take-over is still ignored because the
    // first stage is not a group stage.
    r.playMode = PLAY_MODE_SWISS;
    r.nextPlayMode = PLAY_MODE_SWISS;
    s = LoadChoice(r, true);
    EXPECT_EQ(s.takeOver, kNone);
    EXPECT_EQ(s.looserRounds, kYes);
    EXPECT_EQ(s.placement, kNone);  // no elimination stage

    // A group stage in front makes the take-over flag count when loading, even though a newly
    // picked kGroupsDoubleKo starts with kNone for it. The placement is now read from the field of
    // the second stage.
    r.playMode = PLAY_MODE_GROUPS;
    r.nextPlayMode = PLAY_MODE_DOUBLE_KO;
    r.nextMatchesForRanks = kPlace3to8;
    s = LoadChoice(r, true);
    EXPECT_EQ(s.takeOver, kYes);
    EXPECT_EQ(s.placement, kPlace3to8);
}

TEST(CompConfChoice, PlacementGamesOfSingleElimination)
{
    const struct
    {
        // The placement, the number expected in the record and the separate flag for the
        // third-place match. kPlacementKeine is stored as an empty field, not as a number. The
        // flag is set for each placement here that includes third place, so kPlaceConsolation
        // stores 3 with the flag off while kPlace3rdConsolation stores 4 with it on.
        int placement;
        std::optional<int> stored;
        bool third;
    } cases[] = {
        {kPlacementKeine, null, false}, {kPlace3rd, 0, true},          {kPlace3to8, 1, true},
        {kPlaceAll, 2, true},           {kPlaceConsolation, 3, false}, {kPlace3rdConsolation, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement);
        ChoiceState s = Picked(kKo);
        // The placement is set directly, without ChoiceAfterPlacement, so the choice remains kKo
        // even for kPlaceAll. What is stored therefore follows the placement answer and not the
        // default that belongs to the choice.
        s.placement = c.placement;
        StageFields r;
        ASSERT_TRUE(ApplyChoice(s, r));
        EXPECT_EQ(r.matchesForRanks, c.stored);
        EXPECT_EQ(r.match3rdRank, c.third);
        EXPECT_EQ(r.nextMatchesForRanks, null);
        EXPECT_FALSE(r.nextMatch3rdRank);

        // The same placement in the final stage of groups + elimination.
        s = Picked(kGroupsKo);
        s.placement = c.placement;
        // A fresh record, so that the empty first-stage fields checked below cannot be confused
        // with values left from the single-stage case.
        StageFields g;
        ASSERT_TRUE(ApplyChoice(s, g));
        EXPECT_EQ(g.matchesForRanks, null);
        EXPECT_FALSE(g.match3rdRank);
        EXPECT_EQ(g.nextMatchesForRanks, c.stored);
        EXPECT_EQ(g.nextMatch3rdRank, c.third);
    }
}

TEST(CompConfChoice, DeviatingWinningSets)
{
    const struct
    {
        int choice, devMode, devNumber;
        // The deviating number is also index + 2. kDevFinalStage puts it in nextWinSets: index 2
        // gives 4 and the round fields stay empty. A round mode leaves nextWinSets at the normal 3
        // and fills the other two: kDevQuarter with index 2 gives count 4 from round 4. The round
        // is 1 for the final, 2 for the semi-finals, 4 for the quarter-finals and 8 for the last
        // 16, which equals the number of matches in that round.
        std::optional<int> nextWinSets, devCnt, fromRound;
    } cases[] = {
        // Groups + elimination with winning sets 3.
        {kGroupsKo, kDevStandard, kNone, 3, null, null},
        {kGroupsKo, kDevFinalStage, 2, 4, null, null},
        {kGroupsKo, kDevQuarter, 2, 3, 4, 4},
        {kGroupsKo, kDevFinal, 0, 3, 2, 1},
        // Single elimination has no final stage.
        {kKo, kDevStandard, kNone, null, null, null},
        {kKo, kDevSemi, 2, null, 4, 2},
        {kKo, kDevLast16, 1, null, 3, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.choice << " mode " << c.devMode);
        ChoiceState s = Picked(c.choice);
        s.devMode = c.devMode;
        s.devNumber = c.devNumber;
        StageFields r;
        r.devWinSetsCnt = 4;  // an old value that the mode replaces
        ASSERT_TRUE(ApplyChoice(s, r));
        EXPECT_EQ(r.winSets, 3);
        EXPECT_EQ(r.nextWinSets, c.nextWinSets);
        EXPECT_EQ(r.devWinSetsCnt, c.devCnt);
        EXPECT_EQ(r.devWinSetsFromRnd, c.fromRound);

        const ChoiceState back = LoadChoice(r, true);
        EXPECT_EQ(back.devMode, c.devMode);
        EXPECT_EQ(back.devNumber, c.devNumber);
    }
}

TEST(CompConfChoice, WithoutADeviationModeTheOldNumbersStay)
{
    ChoiceState s = Picked(kGroupsKo);
    // Must come after Picked, whose call to ChoiceChanged sets kDevStandard. The two modes differ
    // when saving: kDevStandard would set nextWinSets to the normal 3 and empty the round fields,
    // while kNone leaves all of them untouched.
    s.devMode = kNone;
    StageFields r;
    r.nextWinSets = 4;
    r.devWinSetsCnt = 2;
    ASSERT_TRUE(ApplyChoice(s, r));
    EXPECT_EQ(r.nextWinSets, 4);
    EXPECT_EQ(r.devWinSetsCnt, 2);
}

TEST(CompConfChoice, LoadingTheDeviation)
{
    const struct
    {
        // The record's numbers and what loading makes of them. A final-stage number that differs
        // from winSets means kDevFinalStage, so 3 and 4 give index 2. A round number wins its mode
        // from the highest bit: 6 is 4 + 2, hence kDevQuarter. Numbers outside the list, 7 or 9
        // here, count as no deviation. A count without a round yields kNone, the mode with which
        // saving leaves the old numbers alone.
        std::optional<int> winSets, nextWinSets, devCnt, fromRound;
        int mode, number;
    } cases[] = {
        {3, null, null, null, kDevStandard, kNone},  // no number in the final stage
        {3, 3, null, null, kDevStandard, kNone},
        {3, 4, null, null, kDevFinalStage, 2},
        {3, 7, null, null, kDevStandard, kNone},  // not a number of the list
        {3, 3, 4, 4, kDevQuarter, 2},
        {3, 3, 4, 6, kDevQuarter, 2},  // the highest bit counts
        {3, 3, 2, 1, kDevFinal, 0},
        {3, 3, 9, 1, kDevStandard, kNone},
        {3, 3, 4, null, kNone, 2},  // a number without its round: no mode
    };
    for (const auto& c : cases) {
        StageFields r;
        r.playMode = PLAY_MODE_GROUPS;
        r.nextPlayMode = PLAY_MODE_KO;
        r.winSets = c.winSets;
        r.nextWinSets = c.nextWinSets;
        r.devWinSetsCnt = c.devCnt;
        r.devWinSetsFromRnd = c.fromRound;
        const ChoiceState s = LoadChoice(r, true);
        // Unset fields print as -1 in the failure text, which names the row by its two deviating
        // numbers.
        EXPECT_EQ(s.devMode, c.mode) << c.nextWinSets.value_or(-1) << " " << c.devCnt.value_or(-1);
        EXPECT_EQ(s.devNumber, c.number) << c.nextWinSets.value_or(-1) << " " << c.devCnt.value_or(-1);
    }
}

TEST(CompConfChoice, ASingleStageKeepsItsRoundDeviationWhenReopened)
{
    // Single elimination stores no final-stage winning sets; its deviation from
    // the semi-finals on must still be there when the dialog opens again.
    StageFields r;
    // nextPlayMode and nextWinSets stay empty. An empty final-stage number must not end the search
    // for a deviation, or the round fields below would be read as kDevStandard and cleared by the
    // next save.
    r.playMode = PLAY_MODE_KO;
    r.winSets = 3;
    r.devWinSetsCnt = 4;
    r.devWinSetsFromRnd = 2;
    ChoiceState s = LoadChoice(r, true);
    EXPECT_EQ(s.devMode, kDevSemi);
    EXPECT_EQ(s.devNumber, 2);
    // Saved again unchanged, the record keeps it.
    ASSERT_TRUE(ApplyChoice(s, r));
    EXPECT_EQ(r.devWinSetsCnt, 4);
    EXPECT_EQ(r.devWinSetsFromRnd, 2);
}

TEST(CompConfChoice, OnlyASwissFirstStageKeepsItsRounds)
{
    // Relies on the choices being numbered from 0 to kChoiceCount - 1 without gaps, each with an
    // entry in ModesOf, since the result is dereferenced below.
    for (int choice = 0; choice < kChoiceCount; ++choice) {
        StageFields r;
        r.roundCnt = 5;
        r.groupCnt = 4;
        ASSERT_TRUE(ApplyChoice(Picked(choice), r));
        const bool swiss = ModesOf(choice)->playMode == PLAY_MODE_SWISS;
        // Only the first stage decides. kGroupsSwiss loses the 5 although its second stage is
        // Swiss, while kSwissKo keeps it.
        EXPECT_EQ(r.roundCnt, swiss ? std::optional<int>(5) : null) << choice;
        // The group count goes with a single stage.
        EXPECT_EQ(r.groupCnt.has_value(), ModesOf(choice)->nextPlayMode.has_value()) << choice;
    }
}

TEST(CompConfChoice, StageTexts)
{
    const struct
    {
        // A single-stage choice writes only the final text and leaves the preliminary one alone,
        // which is why the old "alt" is expected there. kGroupsRanking has the same play modes as
        // kGroups but a longer final text.
        int choice;
        const char* prelim;
        const char* final;
    } cases[] = {
        {kKo, "alt", "Einfaches K.-o.-System"},
        {kDoubleKo, "alt", "Doppeltes K.-o.-System"},
        {kSwiss, "alt", "Schweizer System"},
        {kGroups, "Gruppen Jeder gegen jeden", "Jeder gegen jeden"},
        {kGroupsRanking, "Gruppen Jeder gegen jeden", "Jeder gegen jeden mit Ergebnisübernahme"},
        {kGroupsKo, "Gruppen Jeder gegen jeden", "Einfaches K.-o.-System"},
        {kGroupsSwiss, "Gruppen Jeder gegen jeden", "Schweizer System"},
        {kSwissDoubleKo, "Schweizer System", "Doppeltes K.-o.-System"},
        {kSwissSwiss, "Schweizer System", "Schweizer System"},
    };
    for (const auto& c : cases) {
        StageFields r;
        r.prelimPlayMode = QStringLiteral("alt");
        ASSERT_TRUE(ApplyChoice(Picked(c.choice), r));
        // The expected texts contain an umlaut, so they are decoded as UTF-8 explicitly.
        EXPECT_EQ(r.prelimPlayMode, QString::fromUtf8(c.prelim)) << c.choice;
        EXPECT_EQ(r.finalPlayMode, QString::fromUtf8(c.final)) << c.choice;
    }
}

TEST(CompConfChoice, AnEliminationFirstStageOfStageOneLosesItsStageText)
{
    // The first element spells out std::pair because the element type of the list is deduced from
    // it; the braced pairs after it convert to that type.
    for (const auto& [choice, renamed] : {std::pair{kKo, true}, {kDoubleKo, true}, {kGroupsKo, false}}) {
        StageFields r;
        r.tourneyStage = 1;
        r.name = QStringLiteral("Herren A (Vorrunde)");
        r.commonName = QStringLiteral("Herren A");
        r.tourneyStageText = QStringLiteral("Vorrunde");
        ASSERT_TRUE(ApplyChoice(Picked(choice), r));
        // When the stage text goes, the name falls back to commonName, so "Herren A (Vorrunde)"
        // becomes "Herren A". With groups in front, both name and stage text stay.
        EXPECT_EQ(r.name, renamed ? QStringLiteral("Herren A") : QStringLiteral("Herren A (Vorrunde)")) << choice;
        EXPECT_EQ(r.tourneyStageText.has_value(), !renamed) << choice;
    }
}

// --- What the dialog shows ----------------------------------------------------

TEST(CompConfChoice, StageRefreshEnabling)
{
    using P = PlacementList;
    // These rows must agree with other tables in this file. The first flag is true exactly where
    // DeviationModes offers more than kDevStandard. The next three are true where the default
    // answers for take-over, loser rounds and placement are not kNone, and the last value is that
    // default placement. A change to one rule usually means changing all of these tables.
    const struct
    {
        int choice;
        bool takeOverYes;
        StageView view;
    } cases[] = {
        {kKo, false, {true, false, false, true, P::SingleKo, kPlacementKeine}},
        {kKoContinued, false, {true, false, false, true, P::SingleKo, kPlaceAll}},
        {kDoubleKo, false, {false, false, false, true, P::DoubleKo, kPlacementKeine}},
        {kGroups, false, {true, true, true, false, P::Empty, kNone}},
        {kGroups, true, {false, true, true, false, P::Empty, kNone}},
        {kGroupsKo, false, {true, false, true, true, P::SingleKo, kPlacementKeine}},
        {kGroupsKoContinued, false, {true, false, true, true, P::SingleKo, kPlaceAll}},
        {kGroupsDoubleKo, false, {true, false, true, true, P::DoubleKo, kPlacementKeine}},
        {kGroupsRanking, true, {false, true, true, false, P::Empty, kNone}},
        {kSwiss, false, {false, false, false, false, P::Empty, kNone}},
        {kGroupsSwiss, false, {true, true, true, false, P::Empty, kNone}},
        {kGroupsSwiss, true, {false, true, true, false, P::Empty, kNone}},
        {kSwissKo, false, {true, false, true, true, P::SingleKo, kPlacementKeine}},
        {kSwissKoContinued, false, {true, false, true, true, P::SingleKo, kPlaceAll}},
        {kSwissDoubleKo, false, {true, false, true, true, P::DoubleKo, kPlacementKeine}},
        {kSwissSwiss, false, {true, false, true, false, P::Empty, kNone}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refresh(c.choice, c.takeOverYes), c.view) << c.choice << " take-over " << c.takeOverYes;
}

TEST(CompConfChoice, DeviationModesOffered)
{
    // Round modes need a single elimination stage, and kDevFinalStage needs a second stage, so
    // kGroupsKo gets all entries and kKo only the rounds. Answering yes to take-over removes
    // kDevFinalStage again. The vectors are compared element by element, so the order of the
    // entries is checked too.
    const std::vector<int> all{kDevStandard, kDevFinalStage, kDevFinal, kDevSemi, kDevQuarter, kDevLast16};
    const std::vector<int> rounds{kDevStandard, kDevFinal, kDevSemi, kDevQuarter, kDevLast16};
    const std::vector<int> finalStage{kDevStandard, kDevFinalStage};
    const std::vector<int> standard{kDevStandard};
    const struct
    {
        int choice;
        bool takeOverYes;
        std::vector<int> modes;
    } cases[] = {
        {kKo, false, rounds},
        {kKoContinued, false, rounds},
        {kDoubleKo, false, standard},
        {kGroups, false, finalStage},
        {kGroups, true, standard},
        {kGroupsKo, false, all},
        {kGroupsKoContinued, false, all},
        {kGroupsDoubleKo, false, finalStage},
        {kGroupsRanking, true, standard},
        {kSwiss, false, standard},
        {kGroupsSwiss, false, finalStage},
        {kGroupsSwiss, true, standard},
        {kSwissKo, false, all},
        {kSwissKoContinued, false, all},
        {kSwissDoubleKo, false, finalStage},
        {kSwissSwiss, false, finalStage},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviationModes(c.choice, c.takeOverYes), c.modes) << c.choice;
}

TEST(CompConfChoice, TheTeamListHasNoRankingEntry)
{
    const std::vector<int> individual = ChoiceOrder(true);
    const std::vector<int> team = ChoiceOrder(false);
    // The lists differ by one entry, the ranking choice, which stands at index 4 of the individual
    // list.
    EXPECT_EQ(individual.size(), 14u);
    EXPECT_EQ(team.size(), 13u);
    EXPECT_EQ(individual[4], kGroupsRanking);
    EXPECT_EQ(std::count(team.begin(), team.end(), int(kGroupsRanking)), 0);
    EXPECT_EQ(ChoiceText(kGroupsRanking), QStringLiteral("Gruppensystem für Ranglistenspiele"));
    EXPECT_EQ(ChoiceText(kSwissKoContinued), QStringLiteral("Schweizer System + Fortgesetztes KO-System"));
    EXPECT_EQ(ChoiceText(kSwiss), QStringLiteral("Schweizer System (eine Gruppe)"));
}

TEST(CompConfChoice, DefaultAnswersOfANewChoice)
{
    const struct
    {
        // kNone means the question does not apply to the choice, kNo that it applies and starts
        // with no. So kGroups starts with kNo for take-over, but kGroupsKo with kNone. The
        // two-stage continued choices start with loser rounds and all placement games.
        int choice, takeOver, looser, placement;
    } cases[] = {
        {kKo, kNone, kNone, kPlacementKeine},
        {kKoContinued, kNone, kNone, kPlaceAll},
        {kDoubleKo, kNone, kNone, kPlacementKeine},
        {kGroups, kNo, kNo, kNone},
        {kGroupsKo, kNone, kNo, kPlacementKeine},
        {kGroupsKoContinued, kNone, kYes, kPlaceAll},
        {kGroupsDoubleKo, kNone, kNo, kPlacementKeine},
        {kGroupsRanking, kYes, kYes, kNone},
        {kSwiss, kNone, kNone, kNone},
        {kGroupsSwiss, kNo, kNo, kNone},
        {kSwissKo, kNone, kNo, kPlacementKeine},
        {kSwissKoContinued, kNone, kYes, kPlaceAll},
        {kSwissDoubleKo, kNone, kNo, kPlacementKeine},
        {kSwissSwiss, kNone, kNo, kNone},
    };
    for (const auto& c : cases) {
        ChoiceState s;
        s.choice = c.choice;
        // A leftover deviation from the previous choice, set here to prove that ChoiceChanged
        // clears it: the new choice may not offer that mode at all.
        s.devMode = kDevFinal;
        s.devNumber = 2;
        ChoiceChanged(s);
        EXPECT_EQ(s.takeOver, c.takeOver) << c.choice;
        EXPECT_EQ(s.looserRounds, c.looser) << c.choice;
        EXPECT_EQ(s.placement, c.placement) << c.choice;
        EXPECT_EQ(s.devMode, kDevStandard);
        EXPECT_EQ(s.devNumber, kNone);
    }
}

TEST(CompConfChoice, ReactionsSwitchTheChoice)
{
    // Placement: "Keine" and the others switch between plain and continued elimination.
    const struct
    {
        // The switch covers kKo and kGroupsKo with their continued partners. The Swiss pairs and
        // kDoubleKo keep their choice whatever placement is picked in these rows.
        int choice, placement, after;
    } placements[] = {
        {kKoContinued, kPlacementKeine, kKo},
        {kGroupsKoContinued, kPlacementKeine, kGroupsKo},
        {kKo, kPlace3rd, kKoContinued},
        {kGroupsKo, kPlaceConsolation, kGroupsKoContinued},
        {kKo, kPlacementKeine, kKo},
        {kSwissKo, kPlaceAll, kSwissKo},
        {kSwissKoContinued, kPlacementKeine, kSwissKoContinued},
        {kDoubleKo, kPlace3to8, kDoubleKo},
    };
    for (const auto& c : placements)
        EXPECT_EQ(ChoiceAfterPlacement(c.choice, c.placement), c.after) << c.choice << " " << c.placement;

    // Individual dialog: take-over and loser rounds together make the ranking choice.
    EXPECT_EQ(ChoiceAfterTakeOver(kGroups, true, true), kGroupsRanking);
    // One yes is not enough for the ranking choice, and kGroupsSwiss stays as it is even with
    // both, although it has both questions.
    EXPECT_EQ(ChoiceAfterTakeOver(kGroups, true, false), kGroups);
    EXPECT_EQ(ChoiceAfterTakeOver(kGroupsSwiss, true, true), kGroupsSwiss);
    // Taking back one of the two answers leads from the ranking choice to plain kGroups. Either
    // answer can be the one changed last, so ChoiceAfterLooserRounds has to follow the same rule.
    EXPECT_EQ(ChoiceAfterTakeOver(kGroupsRanking, false, true), kGroups);
    EXPECT_EQ(ChoiceAfterLooserRounds(kGroups, true, true), kGroupsRanking);
    EXPECT_EQ(ChoiceAfterLooserRounds(kGroupsRanking, false, true), kGroups);
    EXPECT_EQ(ChoiceAfterLooserRounds(kGroupsSwiss, true, true), kGroupsSwiss);
}
