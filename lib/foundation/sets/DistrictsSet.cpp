/*
 * Binds the districts' two columns and finds a district's ID by its name, opening the set on first
 * use.
 */
#include "foundation/sets/DistrictsSet.h"

#include "dao/DaoFieldExchange.h"
#include "dao/JetSql.h"

CDistrictsSet::CDistrictsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase) : CZorSet(pDocument, pDatabase)
{
    m_nFields = 2;
}

QString CDistrictsSet::GetDefaultSQL()
{
    return QStringLiteral("[Districts]");
}

void CDistrictsSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, QStringLiteral("[ID]"), m_ID);
    DFX_Text(pFX, QStringLiteral("[District]"), m_District);
}

QString CDistrictsSet::GetName()
{
    return WithoutCtrlChars(m_District);
}

// A hit moves the current record to that district; 0 means none was found. CriteriaText prepares
// the name for the quoted literal.
long CDistrictsSet::GetID(const QString& name)
{
    if (!IsOpen())
        Open();
    if (FindFirst(QStringLiteral("District = '%1'").arg(zor::dao::CriteriaText(name))))
        return m_ID;
    return 0;
}
