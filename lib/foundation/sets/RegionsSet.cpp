/*
 * Binds the region records and finds a region's ID by its name. The lookup opens the set on demand
 * and moves its position.
 */
#include "foundation/sets/RegionsSet.h"

#include "dao/DaoFieldExchange.h"
#include "dao/JetSql.h"

CRegionsSet::CRegionsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase) : CZorSet(pDocument, pDatabase)
{
    m_nFields = 2;
}

QString CRegionsSet::GetDefaultSQL()
{
    return QStringLiteral("[Regions]");
}

void CRegionsSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, QStringLiteral("[ID]"), m_ID);
    DFX_Text(pFX, QStringLiteral("[Region]"), m_Region);
}

QString CRegionsSet::GetName()
{
    return WithoutCtrlChars(m_Region);
}

long CRegionsSet::GetID(const QString& name)
{
    if (!IsOpen())
        Open();
    // The name stands between single quotes in the criterion, so CriteriaText prepares it first.
    if (FindFirst(QStringLiteral("Region = '%1'").arg(zor::dao::CriteriaText(name))))
        return m_ID;
    return 0;
}
