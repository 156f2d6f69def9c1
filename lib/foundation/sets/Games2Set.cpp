/*
 * CMatches2Set fixed to individual games, for rows and key allocation alike, whatever the
 * tournament kind.
 */
#include "foundation/sets/Games2Set.h"

CGames2Set::CGames2Set(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase) : CMatches2Set(pDocument, pDatabase)
{
    m_nFields = 64;
}

QString CGames2Set::GetDefaultSQL()
{
    return QStringLiteral("[Games2]");
}

QString CGames2Set::GetKeyTableSQL()
{
    return QStringLiteral("[Games]");
}
