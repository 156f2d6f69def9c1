/*
 * Runs the inherited match set on the team table; only source and field count are set.
 */
#include "foundation/sets/TeamMatchesSet.h"

CTeamMatchesSet::CTeamMatchesSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CMatchesSet(pDocument, pDatabase)
{
    m_nFields = 42;
}

QString CTeamMatchesSet::GetDefaultSQL()
{
    return QStringLiteral("[TeamMatches]");
}
