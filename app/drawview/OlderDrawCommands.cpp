/*
 * Decides when each of the three older commands is available and under which text, then carries it
 * out through CDrawSteps. The three query methods are also the guards of the actions, so a change
 * to an enabling rule changes what can run. In a knockout follow-up stage outside the losers'
 * side, the guards force an order: rank 0 (directly qualified) must be used up before rank 1, and
 * rank 1 before rank 2. Each action ends by counting the placed seeds anew, which
 * RunnersUpCommand() relies on in a first group stage.
 */
#include "drawview/OlderDrawCommands.h"
#include "drawview/DrawBoard.h"
#include "drawview/DrawSeeding.h"
#include "drawview/DrawSteps.h"
#include "drawview/SeedingList.h"

#include "drawfields/CompField.h"
#include "drawfields/GroupField.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "port/UiPort.h"
#include "stringids/drawview2.h"

#include <algorithm>

using namespace zor::draw;

namespace zor::drawview {

// --- The older single-step commands ---------------------------------------------------------

COlderDrawCommands::OlderCommand COlderDrawCommands::DirectQualifiersCommand() const
{
    OlderCommand out;
    out.text = IDS_DRAWVIEW_OLD_DIRECT;
    out.enabled = m.CommandsEnabled() && m.Field() && m.Stage().followUp && !m.IsGroupField() &&
                  CDrawSteps(m).HasQualifiersOfRank(0);
    return out;
}

COlderDrawCommands::OlderCommand COlderDrawCommands::GroupWinnersCommand() const
{
    OlderCommand out;
    const bool ready = m.CommandsEnabled() && m.Field() && m.Entrants().GetItemCount() > 0;
    CDrawSteps steps(m);
    if (m.IsGroupField()) {
        if (!m.Stage().followUp) {
            out.text = IDS_DRAWVIEW_OLD_GROUP_HEADS;
            // Group heads need an empty board and something to rank by: either the TTR values are
            // regarded or at least one entrant is seeded.
            out.enabled =
                ready && m.State().IsEmpty() && (m.Doc()->GetRegardTTRValues() || m.State().SeededCount() > 0);
        } else {
            out.text = m.Stage().losersStage ? IDS_DRAWVIEW_OLD_BEST : IDS_DRAWVIEW_OLD_GROUP_WINNERS;
            out.enabled = ready && m.State().IsEmpty();
        }
    } else if (m.Stage().followUp && !m.Stage().losersStage) {
        out.text = IDS_DRAWVIEW_OLD_GROUP_WINNERS;
        out.enabled = ready && steps.HasQualifiersOfRank(1) && !steps.HasQualifiersOfRank(0);
    } else {
        // Reached by a losers' stage and by a first knockout stage; the latter gets the text but
        // stays disabled, as followUp is false.
        out.text = IDS_DRAWVIEW_OLD_BEST;
        out.enabled = m.Stage().followUp && ready && steps.HasQualifiersOfRank(1);
    }
    return out;
}

COlderDrawCommands::OlderCommand COlderDrawCommands::RunnersUpCommand() const
{
    OlderCommand out;
    const bool ready = m.CommandsEnabled() && m.Field() && m.Entrants().GetItemCount() > 0;
    CDrawSteps steps(m);
    if (m.IsGroupField()) {
        out.text = IDS_DRAWVIEW_OLD_SECOND_BEST;
        // On an empty board the second best wait, since the group winners or heads have to be
        // placed first.
        if (!ready || m.State().IsEmpty())
            return out;
        if (m.Stage().followUp) {
            out.enabled = steps.HasQualifiersOfRank(2);
        } else {
            auto* groups = dynamic_cast<CGroupField*>(m.Field());
            const int g = groups ? groups->GetGroupCount() : 0;
            // Taken positions must equal the number of groups, as after one head per group: with 8
            // groups and 32 positions, 24 empty ones leave 8 taken. Seeds must also remain
            // unplaced. If the field is no CGroupField, g is 0 and the command stays disabled.
            const int taken = m.Field()->GetPosCount() - m.Field()->CountEmptyPositions(0, m.Field()->GetPosCount());
            out.enabled = g > 0 && taken == g && m.State().PlacedSeeds() < m.State().SeededCount();
        }
    } else if (m.Stage().followUp) {
        out.text = m.Stage().losersStage ? IDS_DRAWVIEW_OLD_SECOND_BEST : IDS_DRAWVIEW_OLD_RUNNERS_UP;
        out.enabled = ready && steps.HasQualifiersOfRank(2) && !steps.HasQualifiersOfRank(1);
    } else {
        out.text = IDS_DRAWVIEW_OLD_SECOND_BEST;
    }
    return out;
}

void COlderDrawCommands::PlaceDirectQualifiersNow()
{
    if (!DirectQualifiersCommand().enabled)
        return;
    zor::WaitCursor wait;
    CDrawSeeding seeding(m);
    // An existing setting list that passes the check is kept; a new one is created only otherwise.
    if (!seeding.CheckSettingList())
        seeding.CreateSettingList();
    m.SetSort(kSortSeed, 1);
    CDrawSteps(m).PlaceDirectQualifiers();
    m.State().CountPlacedSeeds(CDrawSteps(m).PlacedSeeds());
}

void COlderDrawCommands::PlaceGroupWinnersNow()
{
    if (!GroupWinnersCommand().enabled)
        return;
    zor::WaitCursor wait;
    // A follow-up group stage works without a setting list, so it is cleared and the seeded count
    // set to 0. Other stages need a valid list, and if none can be created nothing is placed.
    if (m.Stage().followUp && m.Stage().playMode == PLAY_MODE_GROUPS) {
        CDrawSeeding(m).ClearSettingList();
        m.State().CountSeeded(0);
    } else if (!CDrawSeeding(m).CheckSettingList() && !CDrawSeeding(m).CreateSettingList()) {
        return;
    }
    placeGroupWinners();
}

void COlderDrawCommands::placeGroupWinners()
{
    m.SetSort(kSortSeed, 1);
    CDrawSteps steps(m);
    if (m.Stage().followUp) {
        // Group fields, and knockout fields with seeding mode 2, are filled straight from the
        // previous stage; the other knockout fields place by rank, in ranges when top players are
        // qualified, else as top seeds.
        const bool byFill = m.IsGroupField() || m.Options().seedingMode == 2;
        if (!m.Stage().losersStage) {
            if (byFill)
                steps.FillFromPrevious(true, 1);
            else if (steps.HasQualifiersOfRank(1))
                m.Field()->Competition().TopPlayersQualified() ? steps.PlaceRankByRanges(1)
                                                               : steps.PlaceRankAsTopSeeds(1);
        } else if (byFill) {
            steps.FillFromPrevious(false, 1);
        } else {
            steps.PlaceRankPair(1);
        }
    } else if (auto* groups = dynamic_cast<CGroupField*>(m.Field())) {
        // In a first group stage the group count is also the number of seeds asked for, one per
        // group; the registry setting chooses placing by layers instead.
        const int g = groups->GetGroupCount();
        CRegistry reg;
        if (reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("EvalEquivPositions"), 0) == 1)
            steps.PlaceSeedsByLayers(g);
        else
            steps.PlaceSeeds(g);
    }
    // The lists are refilled from the field before the seeds are counted.
    m.RefillLists();
    m.State().CountPlacedSeeds(steps.PlacedSeeds());
}

void COlderDrawCommands::PlaceRunnersUpNow()
{
    placeRunnersUp();
}

void COlderDrawCommands::placeRunnersUp()
{
    // The guard sits here, so the steps below can count on a filled first rank and, in a first
    // group stage, on at least one group.
    if (!RunnersUpCommand().enabled)
        return;
    zor::WaitCursor wait;
    CDrawSteps steps(m);
    if (m.Stage().followUp) {
        if (!m.IsGroupField() && m.Options().seedingMode != 2)
            steps.PlaceRunnersUp(2);
        else
            steps.FillFromPrevious(!m.Stage().losersStage, 2);
    } else if (auto* groups = dynamic_cast<CGroupField*>(m.Field())) {
        m.SetSort(kSortSeed, 1);
        steps.DrawSeedLayer(2, 0, std::max(1, groups->GetGroupCount()));
    }
    m.RefillLists();
    m.State().CountPlacedSeeds(steps.PlacedSeeds());
}

}  // namespace zor::drawview
