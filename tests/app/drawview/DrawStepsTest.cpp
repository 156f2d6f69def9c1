// The step-by-step draw's plain rules: the step mode of a stage, the steps
// the dialog lists with their numbers and the current one, and how the
// dialog's rows advance. The seed placement itself runs on real files in
// SeedStepsTest.cpp.

#include "drawview/DrawSteps.h"
#include "drawview/SeedPlacement.h"

#include <gtest/gtest.h>

using namespace zor::drawview;

namespace {

// Follows the step-by-step draw from a stage's shape to the finished list. StepModeFor picks a
// mode from field class, stage and round, StepPlanFor turns the inputs into the texts of a plan,
// and CStepList numbers them, finds the current step and ticks rows as it advances. The list has
// to be given a plan through SetSteps before it can be read or advanced. A final test covers the
// positions of Swiss seeds, which need no list.
TEST(StepModes, ByStageAndField)
{
    struct Case
    {
        const char* what;
        FieldClass field;
        bool followUp;
        bool losers;
        bool takesOver;
        int round;
        int mode;
    };
    // For Swiss the follow-up flag counts only together with the take-over, and then only in round
    // 1: round 2 is back to kStepsSwiss. Without a take-over the losers flag changes nothing
    // either.
    const Case cases[] = {
        {"elimination first stage", FieldClass::Ko, false, false, false, 0, kStepsKoFirst},
        {"double elimination first stage", FieldClass::DoubleKo, false, false, false, 0, kStepsKoFirst},
        {"groups first stage", FieldClass::Groups, false, false, false, 0, kStepsGroupsFirst},
        {"Swiss first stage", FieldClass::Swiss, false, false, false, 1, kStepsSwiss},
        {"Swiss in groups first stage", FieldClass::SwissGroups, false, false, false, 1, kStepsSwissGroups},
        {"elimination after groups", FieldClass::Ko, true, false, false, 0, kStepsKoWinners},
        {"elimination of the losers", FieldClass::DoubleKo, true, true, false, 0, kStepsKoLosers},
        {"groups after groups", FieldClass::Groups, true, false, false, 0, kStepsFillWinners},
        {"groups of the losers", FieldClass::Groups, true, true, false, 0, kStepsFillLosers},
        {"Swiss taking results over, round 1", FieldClass::Swiss, true, false, true, 1, kStepsFillWinners},
        {"Swiss taking results over, round 2", FieldClass::Swiss, true, false, true, 2, kStepsSwiss},
        {"Swiss follow-up without take-over", FieldClass::Swiss, true, true, false, 1, kStepsSwiss},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StepInputs in;
        in.field = c.field;
        in.followUp = c.followUp;
        in.losers = c.losers;
        in.takesOverResults = c.takesOver;
        in.shownRound = c.round;
        EXPECT_EQ(StepModeFor(in), c.mode);
    }
}

// Reads the numbers from a CStepList, since that is where the steps get them; the plan is compared
// by its texts.
QList<int> StepNumbers(const StepPlan& plan)
{
    CStepList list;
    list.SetSteps(plan);
    QList<int> numbers;
    for (const CStepList::Row& r : list.Rows())
        numbers << r.step;
    return numbers;
}

TEST(StepPlans, TextsNumbersAndCurrentStep)
{
    struct Case
    {
        const char* what;
        StepInputs in;
        QStringList texts;
        QList<int> numbers;
        int current;
    };
    // Three seeds split into the best two and one more, which leaves five players for the closing
    // step 99.
    StepInputs ko3;  // three seeds among eight
    ko3.seeded = 3;
    ko3.participants = 8;
    // The seeds go out in batches of 2, 2, 4 and the remaining 2. Four placed seeds cover the
    // first two batches, so step 3 is current.
    StepInputs ko10 = ko3;  // ten seeds, four of them placed
    ko10.seeded = 10;
    ko10.participants = 12;
    ko10.placedSeeds = 4;
    // Ten seeds over four groups need three layers: 4, 4 and 2. Of 16 positions 12 are free, so
    // the four heads are set and the second layer is next. The team flag changes the wording of
    // the last step from players to teams.
    StepInputs groups;  // four groups, ten seeds, heads placed
    groups.field = FieldClass::Groups;
    groups.groupCount = 4;
    groups.seeded = 10;
    groups.positions = 16;
    groups.freePositions = 12;
    groups.team = true;
    StepInputs swiss;
    swiss.field = FieldClass::Swiss;
    swiss.shownRound = 1;
    swiss.seeded = 4;
    StepInputs swissLater = swiss;
    swissLater.shownRound = 3;
    StepInputs swissGroups = swiss;
    swissGroups.field = FieldClass::SwissGroups;
    // Four of four seeds are placed, so spreading them over the groups is done and step 2 is
    // current.
    swissGroups.placedSeeds = 4;
    // Direct qualifiers add a step numbered 0 before the ranks 1 to 3. Rank 1 reports no waiting
    // entrants and rank 2 does, so the list opens at step 2.
    StepInputs winners;  // elimination after groups: direct qualifiers, rank 1 placed
    winners.followUp = true;
    winners.hasDirectQualifiers = true;
    winners.maxPrevRank = 3;
    winners.hasEntrantsOfRank = [](int rank) { return rank >= 2; };
    // Copies the direct qualifiers flag as well, yet the losers' list has no step 0 and starts at
    // 1.
    StepInputs losers = winners;
    losers.losers = true;
    losers.hasEntrantsOfRank = [](int) { return true; };

    const QList<Case> cases = {
        {"elimination: two best, one more, the rest",
         ko3,
         {"Die beiden Besten setzen", "Die 1 Nächstbesten auslosen", "Die restlichen Spieler auslosen"},
         {1, 2, 99},
         1},
        {"elimination: the current step follows the placed seeds",
         ko10,
         {"Die beiden Besten setzen", "Die 2 Nächstbesten auslosen", "Die 4 Nächstbesten auslosen",
          "Die 2 Nächstbesten auslosen", "Die restlichen Spieler auslosen"},
         {1, 2, 3, 4, 99},
         3},
        {"groups: heads, two layers, the rest",
         groups,
         {"Die Gruppenköpfe besetzen", "Die 2. Gruppenpositionen auslosen", "Die 3. Gruppenpositionen auslosen",
          "Die restlichen Mannschaften auslosen"},
         {1, 2, 3, 99},
         2},
        {"Swiss round 1",
         swiss,
         {"Die Spieler aufgrund der Setzliste setzen", "Alle Spiele der 1. Runde auslosen"},
         {1, 99},
         1},
        {"Swiss beyond round 1: one step", swissLater, {"Alle Spiele der aktuellen Runde auslosen"}, {99}, 99},
        {"Swiss groups with the seeds placed",
         swissGroups,
         {"Die gesetzten Spieler auf die Gruppen verteilen", "Die Spieler aufgrund der Setzliste setzen",
          "Alle Spiele der 1. Runde auslosen"},
         {1, 2, 99},
         2},
        {"winners' stage starts at the direct qualifiers",
         winners,
         {"Die direkt Qualifizierten setzen bzw. auslosen", "Die Gruppensieger setzen bzw. auslosen",
          "Die 2. der Gruppen setzen bzw. auslosen", "Die 3. der Gruppen setzen bzw. auslosen"},
         {0, 1, 2, 3},
         2},
        {"losers' stage",
         losers,
         {"Die besten Verlierer setzen bzw. auslosen", "Die 2.-Besten Verlierer setzen bzw. auslosen",
          "Die 3.-Besten Verlierer setzen bzw. auslosen"},
         {1, 2, 3},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StepPlan plan = StepPlanFor(c.in);
        // Texts are compared word for word, so rewording a step in the dialog needs the same
        // change in the table.
        EXPECT_EQ(plan.texts, c.texts);
        EXPECT_EQ(StepNumbers(plan), c.numbers);
        CStepList list;
        list.SetSteps(plan);
        EXPECT_EQ(list.CurrentStep(), c.current);
    }
}

TEST(StepList, StepsAreTickedAndTheLastEndsTheList)
{
    StepInputs ko3;
    ko3.seeded = 3;
    ko3.participants = 8;
    CStepList list;
    list.SetSteps(StepPlanFor(ko3));
    EXPECT_EQ(list.CurrentRow(), 0);
    list.Advance();
    EXPECT_TRUE(list.Rows()[0].done);
    EXPECT_EQ(list.CurrentStep(), 2);
    list.Advance();
    // Reaching the closing step does not finish the list; that takes one more Advance, which ticks
    // this step too.
    EXPECT_EQ(list.CurrentStep(), 99);
    EXPECT_FALSE(list.Finished());
    list.Advance();
    EXPECT_TRUE(list.Finished());
    for (const CStepList::Row& r : list.Rows())
        EXPECT_TRUE(r.done);

    // A plan opened with steps already done ticks them.
    ko3.placedSeeds = 2;
    // The list was finished, so the unticked second row shows that SetSteps drops the old ticks
    // and works them out afresh: two placed seeds cover the first step alone.
    list.SetSteps(StepPlanFor(ko3));
    EXPECT_TRUE(list.Rows()[0].done);
    EXPECT_FALSE(list.Rows()[1].done);
}

TEST(SwissSeeds, PositionsPairTheBestWithTheWeakestSeeded)
{
    struct Case
    {
        int participants;
        bool byRanking;
        QList<int> positions;
    };
    // Neighbouring positions 0 and 1, 2 and 3 and so on meet. Among eight, seed index 0 gets
    // position 0 and index 7 gets position 1, so best meets weakest. By ranking the upper half
    // meets the lower in order: with seven, index 0 meets index 4. In both cases of seven, index 3
    // sits on position 6 without an opponent.
    const Case cases[] = {
        {7, false, {0, 2, 4, 6, 5, 3, 1}},
        {8, false, {0, 2, 4, 6, 7, 5, 3, 1}},
        {7, true, {0, 2, 4, 6, 1, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.participants);
        QList<int> got;
        for (int k = 0; k < c.positions.size(); ++k)
            got << zor::drawview::SwissSeedPosition(k, c.participants, c.byRanking);
        EXPECT_EQ(got, c.positions);
    }
}

}  // namespace
