/*
 * Reads a competition's row into cached values, writes its entry count and tells whether it has
 * games; the cached values change only through Read and the two setters, so they can lag behind
 * the file.
 */
#include "drawfields/FieldCompetition.h"
#include "drawfields/FieldRows.h"

#include "document/ZorDoc.h"
#include "foundation/sets/CompetitionsExSet.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"

using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

bool CFieldCompetition::isTeam() const
{
    return m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM;
}

int CFieldCompetition::Read(long compID)
{
    CCompetitionsExSet comp(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(comp, IdCriteria(compID));
    if (comp.IsEOF())
        return -1;
    // The document's kind decides here, not the competition row: a team document takes its win
    // points by play system and clears the top-player flag.
    if (isTeam()) {
        CMatchesAdmin admin(m_pDoc);
        m_winSets = admin.TeamGames().GetWinPoints(int(ValueOf(comp, comp.m_TeamPlaySystem)));
        m_topPlayersQualified = false;
    } else {
        m_winSets = int(ValueOf(comp, comp.m_WinSets));
        m_topPlayersQualified = !comp.IsFieldNull(&comp.m_TopPlayersQualified) && comp.m_TopPlayersQualified != 0;
    }
    m_nextPlayMode = short(ValueOf(comp, comp.m_NextPlayMode));
    m_groupCode = short(ValueOf(comp, comp.m_GroupCode));
    m_status = short(ValueOf(comp, comp.m_Status));
    return int(ValueOf(comp, comp.m_ParticipCnt));
}

void CFieldCompetition::WriteParticipantCount(long compID, int count)
{
    CCompetitionsExSet comp(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(comp, IdCriteria(compID));
    // A missing row or a false EditRow ends the write without a report, so the caller does not
    // learn that the count was not stored.
    if (comp.IsEOF() || !zor::matchadmin::EditRow(comp))
        return;
    comp.SetValue(comp.m_ParticipCnt, short(count));
    comp.Update();
}

bool CFieldCompetition::HasMatches(long compID) const
{
    CMatches2Set games(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(games, QStringLiteral("CompID = %1").arg(compID));
    return !games.IsEOF();
}
