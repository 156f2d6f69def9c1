/*
 * Extends the sub-competition set with five columns taken from the query, keeping the base's
 * members and list methods usable on it.
 */
#include "foundation/sets/SubCompetitionsExSet.h"

#include "dao/DaoFieldExchange.h"

CSubCompetitionsExSet::CSubCompetitionsExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CSubCompetitionsSet(pDocument, pDatabase)
{
    // The 13 base fields plus the five bound below.
    m_nFields = 18;
}

QString CSubCompetitionsExSet::GetDefaultSQL()
{
    return QStringLiteral("[SubCompetitionsEx]");
}

void CSubCompetitionsExSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    // The base call comes first because it also sets the outputColumn type that the calls below
    // rely on.
    CSubCompetitionsSet::DoFieldExchange(pFX);
    DFX_Short(pFX, QStringLiteral("[PlayMode]"), m_PlayMode);
    DFX_Short(pFX, QStringLiteral("[CompType]"), m_CompType);
    DFX_Short(pFX, QStringLiteral("[GroupCnt]"), m_GroupCnt);
    DFX_Short(pFX, QStringLiteral("[MatchesForRanks]"), m_MatchesForRanks);
    DFX_Short(pFX, QStringLiteral("[NextMatchesForRanks]"), m_NextMatchesForRanks);
}
