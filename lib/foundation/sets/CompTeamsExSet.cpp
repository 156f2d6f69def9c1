/*
 * Fixes the extended entry set to the team query, whatever the tournament kind is.
 */
#include "foundation/sets/CompTeamsExSet.h"

CCompTeamsExSet::CCompTeamsExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CCompParticipantsExSet(pDocument, pDatabase)
{
    m_nFields = 44;
}

QString CCompTeamsExSet::GetDefaultSQL()
{
    return QStringLiteral("[CompTeamsEx]");
}
