/*
 * Rewrites the stage, name and follow-up fields of one competition row in place; the full reset
 * reuses the first-stage text rule.
 */
#include "competitions/OneStageElimination.h"

#include "foundation/sets/CompetitionsSet.h"

namespace zor::entries {

void DropFirstStageText(CCompetitionsSet& s, bool onlyWithoutGroups)
{
    const bool firstStage = !s.IsFieldNull(&s.m_TourneyStage) && s.m_TourneyStage == 1;
    if (!firstStage)
        return;
    // A null group count does not stop the change: with null or 1 the text goes, with 2 it stays.
    if (onlyWithoutGroups && !s.IsFieldNull(&s.m_GroupCnt) && s.m_GroupCnt >= 2)
        return;
    s.SetNull(s.m_TourneyStageText);
    s.SetValue(s.m_Name, s.m_CommonName);
}

void ResetToOneStageElimination(CCompetitionsSet& s, const OneStageElimination& how)
{
    s.SetNull(s.m_NextPlayMode);
    s.SetNull(s.m_NextWinSets);
    s.SetNull(s.m_GroupCnt);
    s.SetNull(s.m_RoundCnt);
    s.SetValue(s.m_TakeOverResults, 0);
    s.SetValue(s.m_LooserRounds, 0);
    s.SetValue(s.m_NextMatch3rdRank, 0);
    if (how.dropThirdPlace)
        s.SetValue(s.m_Match3rdRank, 0);
    if (how.stage == OneStageElimination::Stage::LeaveChain)
        s.SetNull(s.m_TourneyStage);
    else
        DropFirstStageText(s, false);
    // Matters for LeaveChain and for stages from 2 on, whose name the branch above leaves alone.
    if (how.commonName)
        s.SetValue(s.m_Name, s.m_CommonName);
}

}  // namespace zor::entries
