/*
 * Adds four joined columns to the entry columns of the base class and picks the team or player
 * query by tournament kind.
 */
#include "foundation/sets/CompParticipantsExSet.h"

#include "dao/DaoFieldExchange.h"

CCompParticipantsExSet::CCompParticipantsExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CCompParticipantsSet(pDocument, pDatabase)
{
    m_nFields = 44;
}

QString CCompParticipantsExSet::GetDefaultSQL()
{
    return GetTourneyKind() == TOURNEY_KIND_TEAM ? QStringLiteral("[CompTeamsEx]") : QStringLiteral("[CompPlayersEx]");
}

void CCompParticipantsExSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    // Binds the first 40 columns and sets the field type the four calls below rely on.
    CCompParticipantsSet::DoFieldExchange(pFX);
    DFX_Short(pFX, QStringLiteral("[GroupNum]"), m_GroupNum);
    DFX_Short(pFX, QStringLiteral("[RankOffset]"), m_RankOffset);
    DFX_Text(pFX, QStringLiteral("[CompName]"), m_CompName);
    DFX_Short(pFX, QStringLiteral("[PlayMode]"), m_PlayMode);
}
