/*
 * Fixes the entry set to the player table, whatever the tournament kind is.
 */
#include "foundation/sets/CompPlayersSet.h"

CCompPlayersSet::CCompPlayersSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CCompParticipantsSet(pDocument, pDatabase)
{
    m_nFields = 40;
}

QString CCompPlayersSet::GetDefaultSQL()
{
    return QStringLiteral("[CompPlayers]");
}
