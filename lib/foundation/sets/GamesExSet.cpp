/*
 * CMatchesExSet fixed to individual games: neither the row source nor the key table depends on the
 * tournament kind.
 */
#include "foundation/sets/GamesExSet.h"

CGamesExSet::CGamesExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase) : CMatchesExSet(pDocument, pDatabase)
{
    m_nFields = 72;
}

QString CGamesExSet::GetDefaultSQL()
{
    return QStringLiteral("[GamesEx]");
}

QString CGamesExSet::GetKeyTableSQL()
{
    return QStringLiteral("[Games]");
}
