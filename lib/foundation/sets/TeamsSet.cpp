/*
 * Names [Teams] as the source of a participants set, sorted by Name unless a sort is already set.
 */
#include "foundation/sets/TeamsSet.h"

CTeamsSet::CTeamsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase) : CParticipantsSet(pDocument, pDatabase)
{
    m_nFields = 33;
}

QString CTeamsSet::GetDefaultSQL()
{
    return WithDefaultSort(QStringLiteral("[Teams]"), QStringLiteral("Name"));
}

QString CTeamsSet::GetName()
{
    return m_Name;
}
