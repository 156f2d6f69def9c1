/*
 * Fixes the entry set to the team table, whatever the tournament kind is.
 */
#include "foundation/sets/CompTeamsSet.h"

CCompTeamsSet::CCompTeamsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CCompParticipantsSet(pDocument, pDatabase)
{
    m_nFields = 40;
}

QString CCompTeamsSet::GetDefaultSQL()
{
    return QStringLiteral("[CompTeams]");
}
