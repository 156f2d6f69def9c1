#include "foundation/sets/TeamsSet.h"

CTeamsSet::CTeamsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase) : CParticipantsSet(pDocument, pDatabase)
{
    m_nFields = 33;
}

QString CTeamsSet::GetDefaultSQL()
{
    m_strSort = QStringLiteral("Name");
    return QStringLiteral("[Teams]");
}

QString CTeamsSet::GetName()
{
    return m_Name;
}
