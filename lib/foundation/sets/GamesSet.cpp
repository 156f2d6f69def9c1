/*
 * Fixes the matches set to [Games], whatever the tournament kind.
 */
#include "foundation/sets/GamesSet.h"

CGamesSet::CGamesSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase) : CMatchesSet(pDocument, pDatabase)
{
    m_nFields = 42;
}

QString CGamesSet::GetDefaultSQL()
{
    return QStringLiteral("[Games]");
}
