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
    out.enabled =
        m.m_commandsEnabled && m.m_field && m.m_hasPrev && !m.IsGroupField() && CDrawSteps(m).HasQualifiersOfRank(0);
    return out;
}

COlderDrawCommands::OlderCommand COlderDrawCommands::GroupWinnersCommand() const
{
    OlderCommand out;
    const bool ready = m.m_commandsEnabled && m.m_field && m.m_entrants.GetItemCount() > 0;
    CDrawSteps steps(m);
    if (m.IsGroupField()) {
        if (!m.m_hasPrev) {
            out.text = IDS_DRAWVIEW_OLD_GROUP_HEADS;
            out.enabled = ready && m.m_drawEmpty && (m.m_pDoc->GetRegardTTRValues() || m.m_seededCount > 0);
        } else {
            out.text = m.m_losersStage ? IDS_DRAWVIEW_OLD_BEST : IDS_DRAWVIEW_OLD_GROUP_WINNERS;
            out.enabled = ready && m.m_drawEmpty;
        }
    } else if (m.m_hasPrev && !m.m_losersStage) {
        out.text = IDS_DRAWVIEW_OLD_GROUP_WINNERS;
        out.enabled = ready && steps.HasQualifiersOfRank(1) && !steps.HasQualifiersOfRank(0);
    } else {
        out.text = IDS_DRAWVIEW_OLD_BEST;
        out.enabled = m.m_hasPrev && ready && steps.HasQualifiersOfRank(1);
    }
    return out;
}

COlderDrawCommands::OlderCommand COlderDrawCommands::RunnersUpCommand() const
{
    OlderCommand out;
    const bool ready = m.m_commandsEnabled && m.m_field && m.m_entrants.GetItemCount() > 0;
    CDrawSteps steps(m);
    if (m.IsGroupField()) {
        out.text = IDS_DRAWVIEW_OLD_SECOND_BEST;
        if (!ready || m.m_drawEmpty)
            return out;
        if (m.m_hasPrev) {
            out.enabled = steps.HasQualifiersOfRank(2);
        } else {
            auto* groups = dynamic_cast<CGroupField*>(m.m_field.get());
            const int g = groups ? groups->GetGroupCount() : 0;
            const int taken = m.m_field->GetPosCount() - m.m_field->CountEmptyPositions(0, m.m_field->GetPosCount());
            out.enabled = g > 0 && taken == g && m.m_placedSeeds < m.m_seededCount;
        }
    } else if (m.m_hasPrev) {
        out.text = m.m_losersStage ? IDS_DRAWVIEW_OLD_SECOND_BEST : IDS_DRAWVIEW_OLD_RUNNERS_UP;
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
    if (!seeding.CheckSettingList())
        seeding.CreateSettingList();
    m.SetSort(kSortSeed, 1);
    CDrawSteps(m).PlaceDirectQualifiers();
    m.m_placedSeeds = CDrawSteps(m).PlacedSeeds();
}

void COlderDrawCommands::PlaceGroupWinnersNow()
{
    if (!GroupWinnersCommand().enabled)
        return;
    zor::WaitCursor wait;
    if (m.m_hasPrev && m.m_playMode == PLAY_MODE_GROUPS) {
        CDrawSeeding(m).ClearSettingList();
        m.m_seededCount = 0;
    } else if (!CDrawSeeding(m).CheckSettingList() && !CDrawSeeding(m).CreateSettingList()) {
        return;
    }
    m.SetSort(kSortSeed, 1);
    CDrawSteps steps(m);
    if (m.m_hasPrev) {
        const bool byFill = m.IsGroupField() || m.m_seedingMode == 2;
        if (!m.m_losersStage) {
            if (byFill)
                steps.FillFromPrevious(true, 1);
            else if (steps.HasQualifiersOfRank(1))
                m.m_field->TopPlayersQualified() ? steps.PlaceRankByRanges(1) : steps.PlaceRankAsTopSeeds(1);
        } else if (byFill) {
            steps.FillFromPrevious(false, 1);
        } else {
            steps.PlaceRankPair(1);
        }
    } else if (auto* groups = dynamic_cast<CGroupField*>(m.m_field.get())) {
        const int g = groups->GetGroupCount();
        CRegistry reg;
        if (reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("EvalEquivPositions"), 0) == 1)
            steps.PlaceSeedsByLayers(g);
        else
            steps.PlaceSeeds(g);
    }
    m.RefillLists();
    m.m_drawEmpty = m.m_field->IsEmpty();
    m.m_placedSeeds = steps.PlacedSeeds();
}

void COlderDrawCommands::PlaceRunnersUpNow()
{
    if (!RunnersUpCommand().enabled)
        return;
    zor::WaitCursor wait;
    CDrawSteps steps(m);
    if (m.m_hasPrev) {
        if (!m.IsGroupField() && m.m_seedingMode != 2)
            steps.PlaceRunnersUp(2);
        else
            steps.FillFromPrevious(!m.m_losersStage, 2);
    } else if (auto* groups = dynamic_cast<CGroupField*>(m.m_field.get())) {
        m.SetSort(kSortSeed, 1);
        steps.DrawSeedLayer(2, 0, std::max(1, groups->GetGroupCount()));
    }
    m.RefillLists();
    m.m_drawEmpty = m.m_field->IsEmpty();
    m.m_placedSeeds = steps.PlacedSeeds();
}

}  // namespace zor::drawview
