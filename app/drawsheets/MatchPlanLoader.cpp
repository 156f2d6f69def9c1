/*
 * Reads a competition's row into the sheet's facts, then lets the loader for its play mode fill
 * the tables. That loader calls back into SumsBeforeReading, which recomputes standings and
 * collects what changed; the views are told once, after the loader has ended. Titles and round
 * texts are built from the facts left by the last load, so they need a load first.
 */
#include "drawsheets/MatchPlanLoader.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoDefs.h"
#include "document/ZorDoc.h"
#include "drawsheets/DoubleKoSheetLoader.h"
#include "drawsheets/GroupSheetLoader.h"
#include "drawsheets/KoSheetLoader.h"
#include "drawsheets/SwissSheetLoader.h"
#include "foundation/document/HintObject.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "strings/Sprintf.h"
#include "stringids/drawsheets.h"
#include "stringids/printlists.h"
#include "stringids/tournament.h"

#include <cstdlib>
#include <memory>

namespace zor::drawsheets {

namespace {

// Null reads as 0. The null test goes by the member's address, so pass the set's own field, not a
// copy.
template <class T> long loaderValue(const CDaoRecordset& set, const T& member)
{
    return set.IsFieldNull(&member) ? 0 : long(member);
}

}  // namespace

void CMatchPlanLoader::SumsBeforeReading(long compID, long subCompID, int mode)
{
    // Without a hint word the sums are recomputed only when the user has switched
    // m_OptimizeWindowUpdates off.
    if (m_standingsChecked || (m_choices.m_OptimizeWindowUpdates != 0 && m_hint == 0))
        return;
    // A file open read-only is shown as it holds the sums: nothing may be written to it.
    if (m_pDoc->GetDatabase()->CanUpdate())
        CMatchesAdmin(m_pDoc).CalcSumOfResults(subCompID, mode, 0);
    // A monitor's load recomputes the sums but records nothing to tell.
    if (m_fitToWindow)
        return;
    // Told once for the whole load (tellStandings): a word per group refreshed every view once per group.
    const CHintObject object(compID, subCompID);
    if (m_toldAny)
        m_told.Join(object);
    else
        m_told = object;
    m_toldAny = true;
}

void CMatchPlanLoader::tellStandings()
{
    if (!m_toldAny)
        return;
    // Copied and emptied before the announcement, so a second call has nothing left to tell.
    const CHintObject object = m_told;
    m_toldAny = false;
    m_told.Init();
    m_pDoc->AnnounceChange(m_hint, &object, m_sender);
}

bool CMatchPlanLoader::LoadPlan(long compID, long& subComp, long hint, CViewBase* sender)
{
    // Kept for the callbacks: SumsBeforeReading tests the hint, and tellStandings passes both on.
    m_hint = hint;
    m_sender = sender;
    CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
    comp.m_strFilter = zor::Sprintf(QStringLiteral("ID = %ld"), compID);
    comp.Open(dbOpenSnapshot);
    m_d.m_GroupRoundCnt = -1;
    if (comp.IsEOF())
        return false;

    m_d.m_CompType = int(loaderValue(comp, comp.m_CompType));
    m_d.m_PlayMode = comp.IsFieldNull(&comp.m_PlayMode) ? int(kNoPlan) : int(comp.m_PlayMode);
    m_d.m_HasNextPlayMode = !comp.IsFieldNull(&comp.m_NextPlayMode);
    m_d.m_NextPlayMode = m_d.m_HasNextPlayMode ? comp.m_NextPlayMode : 0;
    m_d.m_HasStatus = !comp.IsFieldNull(&comp.m_Status);
    m_d.m_Status = m_d.m_HasStatus ? comp.m_Status : 0;
    const int groupCnt = int(loaderValue(comp, comp.m_GroupCnt));
    m_d.m_GroupCnt = groupCnt;
    // Written through the reference, so the caller's variable becomes 0 as well and the loader
    // gets 0.
    if (m_d.m_PlayMode == kGroupPlan && loaderValue(comp, comp.m_TourneyStage) > 1)
        subComp = 0;
    m_d.m_bThirdPlace = m_d.m_PlayMode == kKoPlan && loaderValue(comp, comp.m_Match3rdRank) != 0;
    m_d.m_bPlacementGames = m_d.m_PlayMode == kDoubleKoPlan && loaderValue(comp, comp.m_MatchesForRanks) == 1;
    m_d.m_RankOffset = int(loaderValue(comp, comp.m_RankOffset));
    // Emptied before the loader runs, so that what they hold afterwards comes from this load.
    m_outcome.m_LoadMessage.clear();
    m_outcome.m_Unplaced.clear();
    comp.Close();

    bool loaded = false;
    {
        // The block ends the wait cursor before the views are told on the normal path.
        std::unique_ptr<zor::WaitCursor> wait;
        if (!m_waitCursor)
            wait = std::make_unique<zor::WaitCursor>();
        try {
            switch (m_d.m_PlayMode) {
            case kKoPlan: loaded = CKoSheetLoader(*this).LoadKoPlan(compID, subComp); break;
            case kGroupPlan: loaded = CGroupSheetLoader(*this).LoadGroupPlan(compID, subComp, groupCnt); break;
            case kDoubleKoPlan: loaded = CDoubleKoSheetLoader(*this).LoadDoubleKoPlan(compID); break;
            case kSwissPlan: loaded = CSwissSheetLoader(*this).LoadSwissPlan(compID, subComp); break;
            // No play mode, or an unknown one, leaves empty tables and a result of false.
            default: m_d.ClearTables(); break;
            }
        } catch (...) {
            // The sums written before the failure are committed: the views hear of them.
            tellStandings();
            throw;
        }
    }
    tellStandings();
    // Set only once the loader has returned; an exception skips both.
    m_d.m_CompID = compID;
    m_d.m_SubCompID = subComp;
    return loaded;
}

void CMatchPlanLoader::CheckStandings(long compID, long subComp, long hint, CViewBase* sender)
{
    // The loaders ask StandingsOnly() and stop early while this is set. The result of LoadPlan is
    // dropped, and subComp is a copy, so the caller's value stays.
    m_standingsOnly = true;
    LoadPlan(compID, subComp, hint, sender);
    m_standingsOnly = false;
}

const StageGroupRows* CMatchPlanLoader::KnownGroups(long compID) const
{
    if (!m_known || m_known->compID != compID)
        return nullptr;
    // The key is taken afresh and compared with the one the rows were read under; null tells the
    // loader to read the groups itself.
    return m_known->read.IsCurrent(zor::dao::ReadKey::Of(m_pDoc->GetDatabase())) ? m_known : nullptr;
}

void CMatchPlanLoader::Unload(CMatchPlanData& data, long compID)
{
    // The tables keep their contents; kNoPlan alone marks that no sheet is shown.
    data.facts.m_PlayMode = kNoPlan;
    data.facts.m_CompID = compID;
}

QString CMatchPlanLoader::GetSubCompName(long subCompID)
{
    CSubCompetitionsSet sub(m_pDoc, m_pDoc->GetDatabase());
    return sub.FindName(subCompID ? subCompID : m_d.m_SubCompID);
}

QString CMatchPlanLoader::GetCompTitle(long compID, long subCompID)
{
    compID = compID ? compID : m_d.m_CompID;
    subCompID = subCompID ? subCompID : m_d.m_SubCompID;
    CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
    comp.m_strFilter = zor::Sprintf(QStringLiteral("ID = %ld"), compID);
    comp.Open(dbOpenSnapshot);
    // The display name; a competition without one (made by hand) shows its stored name.
    QString title = comp.IsEOF() ? QString() : comp.GetName();
    if (title.isEmpty() && !comp.IsEOF())
        title = comp.m_Name;
    // What is added or cut follows the play mode of the last load, even when another compID is
    // passed.
    if (m_d.m_PlayMode == kSwissPlan) {
        if (m_d.m_HasNextPlayMode)
            title += QStringLiteral(", ") + GetSubCompName(subCompID);
    } else if (m_d.m_PlayMode == kKoPlan) {
        // Only the part after the last comma goes: "Singles, A, Main" becomes "Singles, A".
        const qsizetype comma = title.lastIndexOf(QLatin1Char(','));
        if (comma >= 0)
            title.truncate(comma);
        const QString sub = GetSubCompName(subCompID);
        // A placement bracket's name begins with its first place.
        if (std::atoi(sub.toUtf8().constData()) > 0)
            title += QStringLiteral(", ") + sub;
    }
    return title;
}

QString CMatchPlanLoader::GetRoundText(int round, unsigned fmtRound, unsigned fmtPlace) const
{
    // The round's sign and size select the part of a double-elimination sheet: 1 to 99 main
    // rounds, -1 to -99 consolation rounds, above 100 finals, below -100 placement games. 0, 100
    // and -100 belong to none and give an empty text.
    if (m_d.m_PlayMode == kDoubleKoPlan) {
        if (round >= 1 && round <= 99)
            return zor::FormatString(fmtRound, round, zor::LoadString(IDS_ROUND_MAIN));
        if (round <= -1 && round >= -99)
            return zor::FormatString(fmtRound, -round, zor::LoadString(IDS_ROUND_CONSOLATION));
        if (round > 100)
            return zor::FormatString(fmtPlace, zor::FormatString(IDS_PLAN_FINAL_N, round - 100));
        // Each step down names a place two better: -101 gives 209 - 202 = 7, -102 gives 5 and -103
        // gives 3.
        if (round < -100)
            return zor::FormatString(fmtPlace, zor::FormatString(IDS_PLAN_PLACE_N, 209 - 2 * std::abs(round)));
        return QString();
    }
    // A negative round is the third-place game, counted from the bracket's first place: 1 gives
    // place 3, and 5 gives place 7.
    if (m_d.m_PlayMode == kKoPlan && round < 0)
        return zor::FormatString(fmtPlace, zor::FormatString(IDS_PLAN_PLACE_N, m_d.m_FirstPlace + 2));
    return zor::FormatString(fmtRound, round, zor::LoadString(IDS_ML_ROUND));
}

}  // namespace zor::drawsheets
