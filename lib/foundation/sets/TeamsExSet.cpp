/*
 * Reads teams with joined columns by adding six fields to the team set. New identifiers come from
 * a plain team set, not from the query.
 */
#include "foundation/sets/TeamsExSet.h"

#include "dao/DaoFieldExchange.h"

CTeamsExSet::CTeamsExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase) : CTeamsSet(pDocument, pDatabase)
{
    // Counts the base's fields together with the six bound below.
    m_nFields = 39;
}

QString CTeamsExSet::GetDefaultSQL()
{
    return WithDefaultSort(QStringLiteral("[TeamsEx]"), QStringLiteral("Name"));
}

void CTeamsExSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    CTeamsSet::DoFieldExchange(pFX);
    DFX_Text(pFX, QStringLiteral("[District]"), m_District);
    DFX_Text(pFX, QStringLiteral("[Region]"), m_Region);
    DFX_Text(pFX, QStringLiteral("[District2]"), m_District2);
    DFX_Text(pFX, QStringLiteral("[Region2]"), m_Region2);
    DFX_Text(pFX, QStringLiteral("[Class]"), m_Class);
    DFX_Short(pFX, QStringLiteral("[GroupCode]"), m_GroupCode);
}

long CTeamsExSet::GetNextKeyID()
{
    // A temporary set on the same database does the allocation, so this set's position and filter
    // play no part.
    CTeamsSet keys(m_pDocument, SharedDatabase());
    return keys.GetNextKeyID();
}
