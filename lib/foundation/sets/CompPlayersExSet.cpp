/*
 * Fixes the extended entry set to the player query, whatever the tournament kind is.
 */
#include "foundation/sets/CompPlayersExSet.h"

CCompPlayersExSet::CCompPlayersExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CCompParticipantsExSet(pDocument, pDatabase)
{
    m_nFields = 44;
}

QString CCompPlayersExSet::GetDefaultSQL()
{
    return QStringLiteral("[CompPlayersEx]");
}
