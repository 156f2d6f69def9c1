/*
 * Maps the play system records to members, with the player and game counts as short values. The
 * inherited m_ID carries the system's code, so whoever adds a record has to set it.
 */
#include "foundation/sets/TeamPlaySystemsSet.h"

#include "dao/DaoFieldExchange.h"

CTeamPlaySystemsSet::CTeamPlaySystemsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CZorSet(pDocument, pDatabase)
{
    // ID, name and five counts, matching the DFX calls below.
    m_nFields = 7;
}

QString CTeamPlaySystemsSet::GetDefaultSQL()
{
    return QStringLiteral("[TeamPlaySystems]");
}

void CTeamPlaySystemsSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, QStringLiteral("[ID]"), m_ID);
    DFX_Text(pFX, QStringLiteral("[Name]"), m_Name);
    DFX_Short(pFX, QStringLiteral("[PlayerCnt]"), m_PlayerCnt);
    DFX_Short(pFX, QStringLiteral("[DoubleCnt]"), m_DoubleCnt);
    DFX_Short(pFX, QStringLiteral("[MixedCnt]"), m_MixedCnt);
    DFX_Short(pFX, QStringLiteral("[FemaleCnt]"), m_FemaleCnt);
    DFX_Short(pFX, QStringLiteral("[FemDblCnt]"), m_FemDblCnt);
}

QString CTeamPlaySystemsSet::GetName()
{
    // Returned as stored, without removing control characters as CRegionsSet does.
    return m_Name;
}
