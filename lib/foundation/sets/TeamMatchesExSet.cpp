/*
 * Points the inherited extended match set at the team query, without binding any field of its own.
 */
#include "foundation/sets/TeamMatchesExSet.h"

CTeamMatchesExSet::CTeamMatchesExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CMatchesExSet(pDocument, pDatabase)
{
    // Must fit the inherited field exchange.
    m_nFields = 72;
}

QString CTeamMatchesExSet::GetDefaultSQL()
{
    return QStringLiteral("[TeamMatchesEx]");
}

QString CTeamMatchesExSet::GetKeyTableSQL()
{
    return QStringLiteral("[TeamMatches]");
}
