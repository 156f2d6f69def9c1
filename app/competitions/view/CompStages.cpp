/*
 * Brings the second-stage fields of a competition record into line with its play mode. One
 * function resets them to defaults, one applies a new mode while keeping what still fits, and one
 * only removes what contradicts the stored mode; these write fields and leave saving to the
 * caller. Clearing the qualification marks works differently: it opens its own set of entry rows
 * and saves each changed row itself.
 */
#include "competitions/view/CompStages.h"

#include "competitions/OneStageElimination.h"
#include "competitions/view/CompSetValues.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"

namespace compview {

namespace {
constexpr short kDefaultNextWinSets = 3;
}  // namespace

void ResetStageSettings(CCompetitionsSet& s)
{
    s.SetValue(s.m_Match3rdRank, 0);
    s.SetNull(s.m_MatchesForRanks);
    // A null play mode counts as knockout, so an unset record gets the one-stage defaults.
    const int mode = IsNull(s, s.m_PlayMode) ? PLAY_MODE_KO : s.m_PlayMode;
    // The group count survives only for a group stage, as the round count below does only for
    // Swiss.
    if (mode == PLAY_MODE_GROUPS) {
        s.SetValue(s.m_NextPlayMode, short(PLAY_MODE_KO));
        s.SetValue(s.m_NextWinSets, kDefaultNextWinSets);
    } else {
        s.SetNull(s.m_NextPlayMode);
        s.SetNull(s.m_NextWinSets);
        s.SetNull(s.m_GroupCnt);
    }
    if (mode != PLAY_MODE_SWISS)
        s.SetNull(s.m_RoundCnt);
    s.SetNull(s.m_DevWinSetsFromRnd);
    s.SetNull(s.m_DevWinSetsCnt);
    s.SetValue(s.m_TopPlayersQualified, 0);
    s.SetValue(s.m_NextMatch3rdRank, 0);
    s.SetValue(s.m_TakeOverResults, 0);
    s.SetValue(s.m_LooserRounds, 0);
    s.SetNull(s.m_NextMatchesForRanks);
    zor::entries::DropFirstStageText(s, true);
}

void ApplyPlayModeCommand(CCompetitionsSet& s, int mode)
{
    s.SetValue(s.m_PlayMode, short(mode));
    // Reads the second stage when called, so each case must settle NextPlayMode first. With groups
    // as second stage, TakeOverResults and LooserRounds stay and only NextMatch3rdRank is cleared.
    auto followUps = [&s] {
        const bool none = IsNull(s, s.m_NextPlayMode);
        const int next = none ? -1 : s.m_NextPlayMode;
        if (next != PLAY_MODE_GROUPS)
            s.SetValue(s.m_TakeOverResults, 0);
        if (next == PLAY_MODE_KO || next == PLAY_MODE_DOUBLE_KO)
            s.SetValue(s.m_LooserRounds, 0);
        if (next != PLAY_MODE_KO)
            s.SetValue(s.m_NextMatch3rdRank, 0);
    };
    switch (mode) {
    case PLAY_MODE_GROUPS:
        s.SetNull(s.m_RoundCnt);
        if (IsNull(s, s.m_NextPlayMode))
            s.SetValue(s.m_NextPlayMode, short(PLAY_MODE_KO));
        // Sets already stored for the second stage win; the first stage's are copied only into a
        // null field.
        if (IsNull(s, s.m_NextWinSets) && !IsNull(s, s.m_WinSets))
            s.SetValue(s.m_NextWinSets, s.m_WinSets);
        followUps();
        break;
    case PLAY_MODE_SWISS:
        // Must come before the next test: a dropped group stage then counts as none, so the group
        // count goes too.
        if (!IsNull(s, s.m_NextPlayMode) && s.m_NextPlayMode == PLAY_MODE_GROUPS)
            s.SetNull(s.m_NextPlayMode);
        if (IsNull(s, s.m_NextPlayMode)) {
            s.SetNull(s.m_GroupCnt);
            s.SetNull(s.m_NextWinSets);
            zor::entries::DropFirstStageText(s, false);
        } else if (IsNull(s, s.m_NextWinSets) && !IsNull(s, s.m_WinSets)) {
            s.SetValue(s.m_NextWinSets, s.m_WinSets);
        }
        followUps();
        break;
    default:  // knockout and double knockout: one stage
        // A double knockout has no game for third place; a first stage loses its stage text.
        zor::entries::ResetToOneStageElimination(
            s, {zor::entries::OneStageElimination::Stage::DropFirstStageText, mode == PLAY_MODE_DOUBLE_KO, false});
        break;
    }
}

void SettleConfiguredStages(CCompetitionsSet& s)
{
    const int mode = IsNull(s, s.m_PlayMode) ? PLAY_MODE_KO : s.m_PlayMode;
    const bool swiss = mode == PLAY_MODE_SWISS;
    const bool oneStage = mode == PLAY_MODE_KO || mode == PLAY_MODE_DOUBLE_KO || (swiss && IsNull(s, s.m_NextPlayMode));
    // A competition of a later stage keeps its stage text and groups.
    if (oneStage && !IsNull(s, s.m_TourneyStage) && s.m_TourneyStage == 1) {
        zor::entries::DropFirstStageText(s, false);
        s.SetNull(s.m_GroupCnt);
    }
    if (!swiss)
        s.SetNull(s.m_RoundCnt);
}

bool ResetQualified(CZorDoc& doc, long compID)
{
    CCompPlayersSet rows(&doc, doc.GetDatabase());
    // Filtered by competition only: the rows stay in the set while their mark goes.
    rows.m_strFilter = QStringLiteral("CompID = %1").arg(compID);
    rows.Open();
    bool any = false;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        // Null counts as not set. Such rows are not written, so the result is true only if a mark
        // was really cleared.
        if (rows.IsFieldNull(&rows.m_Qualified) || !rows.m_Qualified)
            continue;
        rows.Edit();
        rows.SetValue(rows.m_Qualified, 0);
        rows.Update();
        any = true;
    }
    return any;
}

}  // namespace compview
