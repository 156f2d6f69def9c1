/*
 * Points the inherited match set at the team query; the field exchange is inherited unchanged.
 */
#include "foundation/sets/TeamMatches2Set.h"

CTeamMatches2Set::CTeamMatches2Set(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CMatches2Set(pDocument, pDatabase)
{
    // Replaces the count the base constructor set.
    m_nFields = 64;
}

QString CTeamMatches2Set::GetDefaultSQL()
{
    return QStringLiteral("[TeamMatches2]");
}

QString CTeamMatches2Set::GetKeyTableSQL()
{
    return QStringLiteral("[TeamMatches]");
}
